// The balance sheet and the income statement on the trial balance's ledger: 1,000,000 journal lines more, 500,000
// two-line entries of the head office over the twelve months of 2027 and every postable account. Each window's
// PDF command (the call, the markup drawn on A4, the file saved) for June 2027 of the head office and of all
// branches, against its function alone; then the refresh of the income statement through 2027 (thirteen blocks
// dealt out into the periods' columns) and of the figures validation for December 2027 (six periods beside the
// year's budget), of the head office, each against its call alone. Goal: each within 1.2x. Needs the test
// cluster's environment and a display (see BenchSupport.h).
#include "BenchSupport.h"
#include "LedgerBenchData.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "reports/financial/dlgBalanceGeneralGrid.h"
#include "reports/financial/dlgEdoResultadosEj.h"
#include "reports/financial/dlgEdoResultadosGrid.h"
#include "reports/financial/dlgRValidacionCifras.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRuns = 11;

// The PDF command of a statement window: 1 when it opened its file.
template <class D> std::function<int()> Pdf(D *dlg)
{
    return [dlg] {
        ClearOpenedDocuments();
        SendCommand(dlg, D::kPdf);
        return static_cast<int>(OpenedDocuments().size());
    };
}

template <class D> void Filters(D *dlg, const char *branch)
{
    ShowChoiceText(dlg->BranchChoice(), branch);
    dlg->Ejercicio()->ChangeValue("2027");
    dlg->Periodo()->ChangeValue("6");
}

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("estados_bench", "zelvo_bench_estados");
    int exitCode = 0;
    if (!StartLedgerBench(b, argc, argv, "1,000,000 journal lines in 2027", 41667, 1, &exitCode)) return exitCode;
    b.EchoInMemory();
    const long long lines = b.AdminCount("select count(*) from movipoliza");
    const bench::WorkFolder folder("estados-bench-work");
    std::vector<bench::Figures> figures;

    auto *balance = new dlgBalanceGeneralGrid(nullptr);
    balance->Show();
    bench::Bench::Draw(balance);
    const std::string matriz = "SELECT * FROM fbalancegeneralxml(1, 2027, 6, 0);";
    bench::Bench::Run(matriz); // the server's caches and plans warmed once
    Filters(balance, "MATRIZ");
    figures.push_back(b.Measure(kRuns, "balance sheet PDF, 06/2027, head office", matriz, Pdf(balance)));
    Filters(balance, "<CONSOLIDADO>");
    figures.push_back(b.Measure(kRuns, "balance sheet PDF, 06/2027, all branches",
                                "SELECT * FROM fbalancegeneralxml(0, 2027, 6, 0);", Pdf(balance)));
    balance->Destroy();

    auto *resultados = new dlgEdoResultadosGrid(nullptr);
    resultados->Show();
    Filters(resultados, "MATRIZ");
    figures.push_back(b.Measure(kRuns, "income statement PDF, 06/2027, head office",
                                "SELECT * FROM festadoderesultadosxml(1, 2027, 6, 0);", Pdf(resultados)));
    Filters(resultados, "<CONSOLIDADO>");
    figures.push_back(b.Measure(kRuns, "income statement PDF, 06/2027, all branches",
                                "SELECT * FROM festadoderesultadosxml(0, 2027, 6, 0);", Pdf(resultados)));
    resultados->Destroy();

    // The year's statement: the thirteen blocks of the call, dealt out into one line a concept.
    auto *ejercicio = new dlgEdoResultadosEj(nullptr);
    ejercicio->Show();
    ShowChoiceText(ejercicio->Sucursal(), "MATRIZ");
    ejercicio->Ejercicio()->ChangeValue("2027");
    const std::string year = "select * from redoresultados_ej(1,2027,0);";
    const auto refreshYear = [ejercicio] { ejercicio->Report().Refresh(); };
    figures.push_back(b.Measure(kRuns, "income statement through 2027, head office", year, [&] {
        refreshYear();
        bench::Bench::Draw(ejercicio);
        return static_cast<int>(ejercicio->Report().Rows().size()) * 13;
    }));
    bool sent = b.Sends(refreshYear, year);
    ejercicio->Destroy();

    auto *validacion = new dlgRValidacionCifras(nullptr);
    validacion->Show();
    PickEntry(validacion->Sucursal(), 1);
    validacion->Ejercicio()->ChangeValue("2027");
    validacion->Periodo()->ChangeValue("12");
    const std::string figuresCall = "select * from rvalidacioncifras(1,2027,12);";
    const auto refreshFigures = [validacion] { validacion->Report().Refresh(); };
    figures.push_back(b.Measure(kRuns, "figures validation, 12/2027, head office", figuresCall, [&] {
        refreshFigures();
        bench::Bench::Draw(validacion);
        return validacion->Report().Grid()->GetNumberRows();
    }));
    sent = b.Sends(refreshFigures, figuresCall) && sent;
    validacion->Destroy();

    bench::Bench::DrainEvents();
    std::printf("Journal lines: %lld\n", lines);
    bench::PrintFigures(kRuns, figures);
    if (!sent)
        std::fprintf(stderr, "estados_bench: a window sent another call than the one measured\n");
    return b.End(lines < 1000000 || !sent ? 1 : 0);
}
