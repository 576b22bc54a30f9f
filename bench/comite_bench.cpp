// The supervision committee's portfolio and deposit windows on a database enlarged to 50,000 loans
// (LoanPortfolioSql, two each for 25,000 more clients) and 100,000 savings and term contracts of those clients
// (ContractsSql), for September 2026: each window's whole refresh against its function alone, then its CSV.
// Goal: within 1.2x. ZELVO_BENCH_LOANS and ZELVO_BENCH_CONTRACTS set other counts.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include "BenchSupport.h"
#include "LoanBenchData.h"
#include "MonthReportBench.h"
#include "reports/regulatory/dlgRCaptacionComite.h"
#include "reports/regulatory/dlgRCarteraComite.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char *const kTag = "comite_bench";
const int kRuns = 3;

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b(kTag, "zelvo_bench_comite");
    if (argc < 1 || !b.Start(argv[0]))
        return 2;
    const int loans = bench::PortfolioLoans();
    const int contracts = bench::ContractCount();
    if (!b.PrepareSaid(std::to_string(loans) + " loans and " + std::to_string(contracts) + " contracts of " +
                           std::to_string(loans / 2) + " more clients",
                       bench::LoanPortfolioSql(loans) + bench::ContractsSql(contracts, loans / 2)))
        return 1;
    if (bench::Bench::PrepareOnly(argc, argv))
        return 0;
    bench::UseDemoLogin();
    bench::WorkFolder work("comite-bench");
    if (!b.OpenSession())
        return 1;
    b.QuietEcho();
    int status = 0;
    std::vector<bench::Figures> figures;
    double csvCartera = 0, csvCaptacion = 0;
    size_t rowsCartera = 0, rowsCaptacion = 0;
    if (!bench::MeasureMonthWindow<dlgRCarteraComite>(b, kRuns, "Cartera comite",
                                                      "select * from rcarteracomite(0, 2026, 9);", 9, figures,
                                                      csvCartera, rowsCartera))
        status = 1;
    if (!bench::MeasureMonthWindow<dlgRCaptacionComite>(b, kRuns, "Captacion comite",
                                                        "select * from rcaptacioncomite(0, 2026, 9);", 9, figures,
                                                        csvCaptacion, rowsCaptacion))
        status = 1;

    bench::PrintFigures(kRuns, figures);
    std::printf("  carteracomite.csv (%zu rows)    %8.2f ms\n", rowsCartera, csvCartera * 1000);
    std::printf("  captacioncomite.csv (%zu rows)  %8.2f ms\n", rowsCaptacion, csvCaptacion * 1000);
    if (static_cast<int>(rowsCartera) < loans || static_cast<int>(rowsCaptacion) < contracts) {
        std::fprintf(stderr, "%s: %zu loans and %zu contracts in the windows, %d and %d built\n", kTag, rowsCartera,
                     rowsCaptacion, loans, contracts);
        status = 1;
    }
    if (b.BoxShown())
        status = 1;
    b.Finish();
    return status;
}
