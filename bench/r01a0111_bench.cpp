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
    long long lines = 0;
    if (!StartLedgerBench(b, argc, argv, "1,000,000 journal lines in 2027", 41667, 1, &exitCode, &lines))
        return exitCode;

    std::vector<bench::Figures> figures;
    auto* dlg = new dlgR01A0111(nullptr);
    MeasureLedgerMonth(b, kRuns, dlg, kActualizar, "R01 A-0111", "select * from r01a0111(1, 2027,6);",
                       "select * from r01a0111(0, 2027,6);", figures);
    dlg->Destroy();

    PrintLedgerFigures(kRuns, figures, lines);
    return b.End(lines < 1000000 ? 1 : 0);
}
