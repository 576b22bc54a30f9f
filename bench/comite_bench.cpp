// The supervision committee's portfolio and deposit windows on a database enlarged to 50,000 loans
// (LoanPortfolioSql, two each for 25,000 more clients) and 100,000 savings and term contracts of those clients
// (ContractsSql), and its social capital window on one of 25,000 more members with ordinary savings and a social
// share paid in parts through 2026 (MovedSavingsSql), for September 2026: each window's whole refresh against its
// function alone, then its CSV. Goal: within 1.2x. ZELVO_BENCH_LOANS and ZELVO_BENCH_CONTRACTS set other counts.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include "BenchSupport.h"
#include "LoanBenchData.h"
#include "MonthReportBench.h"
#include "SavingsBenchData.h"
#include "reports/regulatory/dlgRCaptacionComite.h"
#include "reports/regulatory/dlgRCaptacionSocial.h"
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
    bench::Bench social(kTag, "zelvo_bench_comitesocial");
    const int loans = bench::PortfolioLoans();
    const int contracts = bench::ContractCount();
    int exitCode = 0;
    if (!bench::StartBench(b, social, argc, argv,
                           std::to_string(loans) + " loans and " + std::to_string(contracts) + " contracts of " +
                               std::to_string(loans / 2) + " more clients",
                           bench::LoanPortfolioSql(loans) + bench::ContractsSql(contracts, loans / 2),
                           "25,000 more members with savings and a social share moved through 2026",
                           bench::MovedSavingsSql(), &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    bench::WorkFolder work("comite-bench");
    b.EchoInMemory();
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

    double csvSocial = 0;
    size_t rowsSocial = 0;
    if (!b.OpenSession(social.Database()))
        return 1;
    social.EchoInMemory();
    if (!bench::MeasureMonthWindow<dlgRCaptacionSocial>(social, kRuns, "Captacion social",
                                                        "select * from rcaptacionsocial(0, 2026, 9);", 9, figures,
                                                        csvSocial, rowsSocial))
        status = 1;

    bench::PrintFigures(kRuns, figures);
    std::printf("  carteracomite.csv (%zu rows)    %8.2f ms\n", rowsCartera, csvCartera * 1000);
    std::printf("  captacioncomite.csv (%zu rows)  %8.2f ms\n", rowsCaptacion, csvCaptacion * 1000);
    std::printf("  captacionsocial.csv (%zu rows)  %8.2f ms\n", rowsSocial, csvSocial * 1000);
    if (static_cast<int>(rowsCartera) < loans || static_cast<int>(rowsCaptacion) < contracts) {
        std::fprintf(stderr, "%s: %zu loans and %zu contracts in the windows, %d and %d built\n", kTag, rowsCartera,
                     rowsCaptacion, loans, contracts);
        status = 1;
    }
    // Most of the 25,000 members have paid into their share by September.
    if (rowsSocial < 20000) {
        std::fprintf(stderr, "%s: %zu social shares in the window\n", kTag, rowsSocial);
        status = 1;
    }
    social.Finish();
    return b.End(status);
}
