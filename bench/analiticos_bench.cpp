// The federation's analytic reports on enlarged databases: the loans' window over 50,000 loans (two each for
// 25,000 more clients, delivered through the first half of 2026, paid in part; ZELVO_BENCH_LOANS sets another
// count) at the end of September 2026, its whole refresh against ranaliticocreditos alone, then its CSV; the
// deposits' window over 50,000 accounts moved through 2026 (25,000 more clients' savings and social share) at
// the end of June, against ranaliticocaptacion alone, then its CSV. Goal: within 1.2x.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the databases and leaves them.
#include "BenchSupport.h"
#include "SavingsBenchData.h"
#include "common/report/ReportFilters.h"
#include "reports/regulatory/dlgRAnaliticoCaptacion.h"
#include "reports/regulatory/dlgRAnaliticoCreditos.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char *const kTag = "analiticos_bench";
const int kRuns = 3;

int Loans()
{
    const int n = std::atoi(bench::Env("ZELVO_BENCH_LOANS", "50000").c_str());
    return n >= 2 ? n : 50000;
}

// One window's refresh measured against its function, then its CSV timed; false when a step failed.
template <class Window>
bool MeasureWindow(const bench::Bench &b, const std::string &what, const char *call, int periodo,
                   std::vector<bench::Figures> &figures, double &csv, size_t &rows)
{
    auto *window = new Window(nullptr);
    ShowChoiceText(window->Sucursal(), kConsolidado);
    window->Ejercicio()->ChangeValue("2026");
    window->Periodo()->ChangeValue(std::to_string(periodo));
    bool ok = true;
    figures.push_back(b.Measure(kRuns, what, call, [&] {
        if (!window->Report().Fill())
            ok = false;
        return window->Report().Grid()->GetNumberRows();
    }));
    csv = bench::Bench::Time(kRuns, [&] {
        if (!window->Report().ExportCsv())
            ok = false;
    });
    rows = window->Report().Rows().size();
    window->Destroy();
    bench::Bench::DrainEvents();
    return ok && static_cast<int>(rows) == figures.back().rows;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Bench creditos(kTag, "zelvo_bench_analiticocreditos");
    bench::Bench captacion(kTag, "zelvo_bench_analiticocaptacion");
    if (argc < 1 || !creditos.Start(argv[0]))
        return 2;
    const int loans = Loans();
    if (!creditos.PrepareSaid(std::to_string(loans) + " loans of " + std::to_string(loans / 2) +
                                  " more clients, paid in part through 2026",
                              bench::MoreClientsSql(loans / 2, "BL") + bench::LoansOf2026Sql(loans)) ||
        !captacion.PrepareSaid("50,000 accounts of 25,000 more clients, moved through 2026", bench::MovedSavingsSql()))
        return 1;
    if (bench::Bench::PrepareOnly(argc, argv))
        return 0;
    bench::UseDemoLogin();
    bench::WorkFolder work("analiticos-bench");
    int status = 0;
    std::vector<bench::Figures> figures;
    double csvCreditos = 0, csvCaptacion = 0;
    size_t rowsCreditos = 0, rowsCaptacion = 0;

    if (!creditos.OpenSession())
        return 1;
    creditos.QuietEcho();
    if (!MeasureWindow<dlgRAnaliticoCreditos>(creditos, "Analitico de creditos",
                                              "select * from ranaliticocreditos(0, 2026, 9);", 9, figures, csvCreditos,
                                              rowsCreditos))
        status = 1;
    if (!creditos.OpenSession(captacion.Database()))
        return 1;
    if (!MeasureWindow<dlgRAnaliticoCaptacion>(captacion, "Analitico de captacion",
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
    if (creditos.BoxShown())
        status = 1;
    creditos.Finish();
    return status;
}
