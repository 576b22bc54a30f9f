// The federation's product schedules on a realistic catalogue: 400 more savings products and loan products up to
// 500 (ProductBenchData.h), each with its schedule's data. The refresh of "Reporte de productos de captación" and
// "Reporte de productos de colocación" for every branch, one row per active product, each against its function
// alone. Goal: within 1.2x.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include "BenchSupport.h"
#include "ProductBenchData.h"
#include "common/report/ReportFilters.h"
#include "reports/regulatory/dlgRProductosCaptacion.h"
#include "reports/regulatory/dlgRProductosColocacion.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const kTag = "cedulas_bench";
const int kRuns = 51;

// A schedule's consolidated refresh against its call, and whether the window sends that call.
template <class Window>
bench::Figures MeasureSchedule(const bench::Bench &b, const char *what, const std::string &call, bool &sent)
{
    auto *window = new Window(nullptr);
    window->Show();
    ShowChoiceText(window->Sucursal(), kConsolidado);
    const auto refresh = [window] { window->Report().Refresh(); };
    bench::Figures f = b.Measure(kRuns, what, call, [&] {
        refresh();
        bench::Bench::Draw(window);
        return window->Report().Grid()->GetNumberRows();
    });
    sent = b.Sends(refresh, call) && sent;
    window->Destroy();
    bench::Bench::DrainEvents();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b(kTag, "zelvo_bench_cedulas");
    if (argc < 1 || !b.Start(argv[0]))
        return 2;
    if (!b.PrepareSaid("400 more savings products and 500 loan products, with their schedules",
                       std::string(bench::SavingsProductsSql()) + bench::LoanProductsSql() +
                           bench::ProductSchedulesSql()))
        return 1;
    if (bench::Bench::PrepareOnly(argc, argv))
        return 0;
    if (!b.OpenSession())
        return 1;
    bench::UseDemoLogin();
    bench::WorkFolder work("cedulas-bench");
    b.EchoInMemory();

    bool sent = true;
    std::vector<bench::Figures> figures;
    figures.push_back(MeasureSchedule<dlgRProductosCaptacion>(b, "Productos de captacion",
                                                              "select * from rproductoscaptacion(0);", sent));
    figures.push_back(MeasureSchedule<dlgRProductosColocacion>(b, "Productos de colocacion",
                                                               "select * from rproductoscolocacion(0);", sent));

    bench::PrintFigures(kRuns, figures);
    int status = 0;
    for (const bench::Figures &f : figures)
        if (f.rows < 250 || f.shown != f.rows) {
            std::fprintf(stderr, "%s: %s: %d rows from the function, %d in the window\n", kTag, f.what.c_str(), f.rows,
                         f.shown);
            status = 1;
        }
    if (!sent) {
        std::fprintf(stderr, "%s: a window sent another call than the one measured\n", kTag);
        status = 1;
    }
    if (b.BoxShown())
        status = 1;
    b.Finish();
    return status;
}
