// The minimum catalogue R01 A-0111 on the ledger of the trial-balance bench: 1,000,000 journal lines more,
// 500,000 two-line entries of the head office over the twelve months of 2027 on every postable account. The
// window's refresh (F2: the command, the leaves with their colours and the sums row) for June 2027 of the head
// office and of all branches, each against r01a0111 alone. Goal: each refresh within 1.2x of its function.
// Needs the test cluster's environment and a display (see BenchSupport.h).
#include <cstdio>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "LedgerBenchData.h"
#include "common/Globals.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "reports/regulatory/dlgR01A0111.h"
#include "support/DialogInput.h"

namespace {

const int kRuns = 11;
const int kActualizar = 0;

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("r01a0111_bench", "zelvo_bench_r01a0111");
    int exitCode = 0;
    if (!StartLedgerBench(b, argc, argv, "1,000,000 journal lines in 2027", 41667, 1, &exitCode)) return exitCode;
    const long long lines = b.AdminCount("select count(*) from movipoliza");

    auto* dlg = new dlgR01A0111(nullptr);
    dlg->Ejercicio()->ChangeValue("2027");
    dlg->Periodo()->ChangeValue("6");
    dlg->Show();
    bench::Bench::Draw(dlg);
    auto refresh = [dlg] {
        SendCommand(dlg, kActualizar);
        return dlg->Report().Grid()->GetNumberRows() - 1;
    };
    const std::string matriz = "select * from r01a0111(1, 2027,6);";
    bench::Bench::Run(matriz); // the server's caches and plans warmed once
    std::vector<bench::Figures> figures;
    figures.push_back(b.Measure(kRuns, "R01 A-0111, 06/2027, head office", matriz, refresh));
    ShowChoiceText(dlg->Sucursal(), "<CONSOLIDADO>");
    figures.push_back(
        b.Measure(kRuns, "R01 A-0111, 06/2027, all branches", "select * from r01a0111(0, 2027,6);", refresh));
    dlg->Destroy();

    bench::Bench::DrainEvents();
    std::printf("Journal lines: %lld\n", lines);
    bench::PrintFigures(kRuns, figures);
    const bool failed = b.BoxShown() || lines < 1000000;
    b.Finish();
    return failed ? 1 : 0;
}
