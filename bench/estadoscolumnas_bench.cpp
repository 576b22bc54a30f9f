// The statements in columns on the trial balance's 1,000,000-line ledger spread over ten branches: 500,000
// two-line entries over the twelve months of 2027, the branches in turn. The refresh of the balance sheet through
// the year (thirteen calls: the grid and the row store dealt out of them) for all branches, and of the balance
// sheet and the income statement by branch for June 2027 (ten blocks dealt out into the branches' columns), each
// against its calls alone. Goal: each within 1.2x. Needs the test cluster's environment and a display (see
// BenchSupport.h).
#include "BenchSupport.h"
#include "LedgerBenchData.h"
#include "common/Globals.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "reports/financial/dlgBalanceGralxEjercicioGrid.h"
#include "reports/financial/dlgBalanceGralxSucursalGrid.h"
#include "reports/financial/dlgEdoResultadosSuc.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRuns = 5;

// The refresh of a window; the lines it holds times its value columns, as many as the calls' rows.
template <class D> std::function<int()> Refresh(D *dlg, int id, int cells)
{
    return [dlg, id, cells] {
        SendCommand(dlg, id);
        return static_cast<int>(dlg->Report().Rows().size()) * cells;
    };
}

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("estadoscolumnas_bench", "zelvo_bench_estadoscolumnas");
    int exitCode = 0;
    if (!StartLedgerBench(b, argc, argv, "1,000,000 journal lines in 2027 over ten branches", 41667, 10,
                          &exitCode))
        return exitCode;
    const long long lines = b.AdminCount("select count(*) from movipoliza");
    const long long branches = b.AdminCount("select count(*) from sucursal where estatus = 1");
    std::vector<bench::Figures> figures;

    auto *ejercicio = new dlgBalanceGralxEjercicioGrid(nullptr);
    ShowChoiceText(ejercicio->Sucursal(), "<CONSOLIDADO>");
    ejercicio->Ejercicio()->ChangeValue("2027");
    ejercicio->Show();
    bench::Bench::Draw(ejercicio);
    std::vector<std::string> calls{"select * from rbalancexejercicio(0,2027,0);"};
    for (int p = 2; p <= 13; ++p)
        calls.push_back("select * from rbalance_sdoperiodo(0,2027," + std::to_string(p) + ",0);");
    bench::Bench::Run(calls[0]); // the server's caches and plans warmed once
    // The first call's rows and the twelve periods' amounts of the same lines.
    figures.push_back(
        b.Measure(kRuns, "balance sheet through 2027, all branches", calls, Refresh(ejercicio, 10007, 13)));
    ejercicio->Destroy();

    auto *sucursales = new dlgBalanceGralxSucursalGrid(nullptr);
    sucursales->Ejercicio()->ChangeValue("2027");
    sucursales->Periodo()->ChangeValue("6");
    sucursales->Show();
    const int columns = static_cast<int>(sucursales->BranchIds().size());
    figures.push_back(b.Measure(kRuns, "balance sheet by branch, 06/2027", "select * from rbalancexsuc(2027,6,0);",
                                Refresh(sucursales, 10007, columns)));
    sucursales->Destroy();

    auto *resultados = new dlgEdoResultadosSuc(nullptr);
    resultados->Ejercicio()->ChangeValue("2027");
    resultados->Periodo()->ChangeValue("6");
    resultados->Show();
    figures.push_back(b.Measure(kRuns, "income statement by branch, 06/2027",
                                "select * from redoresultados_suc(2027,6,0);", Refresh(resultados, 0, columns)));
    resultados->Destroy();

    bench::Bench::DrainEvents();
    std::printf("Journal lines: %lld, active branches: %lld\n", lines, branches);
    bench::PrintFigures(kRuns, figures);
    return b.End(lines < 1000000 || branches < 10 ? 1 : 0);
}
