// The federation's analytic reports on enlarged databases: the loans' window over 50,000 loans (two each for
// 25,000 more clients, delivered through the first half of 2026, paid in part; ZELVO_BENCH_LOANS sets another
// count) at the end of September 2026, its whole refresh against ranaliticocreditos alone, then its CSV; the
// deposits' window over 50,000 accounts moved through 2026 (25,000 more clients' savings and social share) at
// the end of June, against ranaliticocaptacion alone, then its CSV. Goal: within 1.2x.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the databases and leaves them.
#include "BenchSupport.h"
#include "LoanBenchData.h"
#include "MonthReportBench.h"
#include "SavingsBenchData.h"
#include "reports/regulatory/dlgRAnaliticoCaptacion.h"
#include "reports/regulatory/dlgRAnaliticoCreditos.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char *const kTag = "analiticos_bench";
const int kRuns = 3;

} // namespace

int main(int argc, char **argv)
{
    bench::Bench creditos(kTag, "zelvo_bench_analiticocreditos");
    bench::Bench captacion(kTag, "zelvo_bench_analiticocaptacion");
    const int loans = bench::PortfolioLoans();
    int exitCode = 0;
    if (!bench::StartBench(creditos, captacion, argc, argv,
                           std::to_string(loans) + " loans of " + std::to_string(loans / 2) +
                               " more clients, paid in part through 2026",
                           bench::LoanPortfolioSql(loans), "50,000 accounts of 25,000 more clients, moved through 2026",
                           bench::MovedSavingsSql(), &exitCode))
        return exitCode;
    bench::UseDemoLogin();
    bench::WorkFolder work("analiticos-bench");
    int status = 0;
    std::vector<bench::Figures> figures;
    double csvCreditos = 0, csvCaptacion = 0;
    size_t rowsCreditos = 0, rowsCaptacion = 0;

    creditos.EchoInMemory();
    if (!bench::MeasureMonthWindow<dlgRAnaliticoCreditos>(creditos, kRuns, "Analitico de creditos",
                                                          "select * from ranaliticocreditos(0, 2026, 9);", 9, figures,
                                                          csvCreditos, rowsCreditos))
        status = 1;
    if (!creditos.OpenSession(captacion.Database()))
        return 1;
    captacion.EchoInMemory();
    if (!bench::MeasureMonthWindow<dlgRAnaliticoCaptacion>(captacion, kRuns, "Analitico de captacion",
                                                           "select * from ranaliticocaptacion(0, 2026, 6);", 6, figures,
                                                           csvCaptacion, rowsCaptacion))
        status = 1;

    bench::PrintFigures(kRuns, figures);
    std::printf("  analiticocreditos.csv (%zu rows)   %8.2f ms\n", rowsCreditos, csvCreditos * 1000);
    std::printf("  analiticocaptacion.csv (%zu rows)  %8.2f ms\n", rowsCaptacion, csvCaptacion * 1000);
    if (static_cast<int>(rowsCreditos) < loans) {
        std::fprintf(stderr, "%s: %zu loans in the window, %d built\n", kTag, rowsCreditos, loans);
        status = 1;
    }
    captacion.Finish();
    return creditos.End(status);
}
