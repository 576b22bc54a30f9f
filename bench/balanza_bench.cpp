// The trial balance ("Balanza de Comprobación") on a ledger of 1,000,000 journal lines more: 500,000 two-line
// entries of the head office spread over the twelve months of 2027 and every postable account. The window's
// refresh (F2: the command, the grid, the sums row and the signature block) for June 2027 of the head office
// and of all branches, by period and by the month's dates, and the account balances and an account's ledger
// on the same data, each against its function alone. Goals: sbalanza within 500 ms, each window within 1.2x.
// Needs the test cluster's environment and a display (see BenchSupport.h).
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "LedgerBenchData.h"
#include "common/Globals.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "reports/financial/dlgAuxiliarGrid.h"
#include "reports/financial/dlgBalanzaGrid.h"
#include "reports/financial/dlgSaldoCtasGrid.h"
#include "support/DialogInput.h"

namespace {

const int kRuns = 11;
const int kActualizar = 10007;

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("balanza_bench", "zelvo_bench_balanza");
    int exitCode = 0;
    long long lines = 0;
    if (!StartLedgerBench(b, argc, argv, "1,000,000 journal lines in 2027", 41667, 1, &exitCode, &lines))
        return exitCode;

    std::vector<bench::Figures> figures;
    auto* dlg = new dlgBalanzaGrid(nullptr);
    // The window holds the accounts and its sums row; the store five rows more.
    const auto refresh = MeasureLedgerMonth(b, kRuns, dlg, kActualizar, "trial balance",
                                            "select * from sbalanza(2027,6,'0','99999',0,1);",
                                            "select * from sbalanza(2027,6,'0','99999',0,0);", figures);
    dlg->PorFechas()->SetValue(true);
    dlg->FechaInicial()->SetValue(wxDateTime(1, wxDateTime::Jun, 2027));
    dlg->FechaFinal()->SetValue(wxDateTime(30, wxDateTime::Jun, 2027));
    figures.push_back(b.Measure(
        kRuns, "trial balance, 01/06 to 30/06/2027",
        "select * from sbalanza(cast('01/06/2027' as date),cast('30/06/2027' as date),'0','99999',0,0);", refresh));
    dlg->Destroy();

    auto* saldos = new dlgSaldoCtasGrid(nullptr);
    saldos->Ejercicio()->ChangeValue("2027");
    saldos->Periodo()->ChangeValue("6");
    saldos->Show();
    figures.push_back(b.Measure(kRuns, "account balances, 06/2027", "select * from rsaldoctas(2027,6,'0','99999',0,1);",
                                [saldos] {
                                    SendCommand(saldos, kActualizar);
                                    return saldos->Report().Grid()->GetNumberRows() - 1;
                                }));
    saldos->Destroy();

    // The ledger of the cash account for June: built, filled and shown, as the double click opens it.
    const std::string caja = "select * from sauxiliar(2027,6,'110101',1);";
    figures.push_back(b.Measure(kRuns, "ledger of 110101, 06/2027", caja, [] {
        auto* a = new dlgAuxiliarGrid(nullptr, "110101", 2027, 6, 1);
        const int rows = a->Report().Grid()->GetNumberRows() - 1;
        a->Destroy();
        bench::Bench::DrainEvents();
        return rows;
    }));

    PrintLedgerFigures(kRuns, figures, lines);
    const bool slow = figures[0].alone > 0.5;
    if (slow) std::fprintf(stderr, "balanza_bench: sbalanza took %.0f ms (goal 500 ms)\n", figures[0].alone * 1000);
    return b.End(lines < 1000000 ? 1 : 0);
}
