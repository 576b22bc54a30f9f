// The loan product catalogue on 500 products: LoadCatalogProductosA against "SELECT * from sproductoa(NULL);"
// alone on the same connection (goal: within 1.2x), and the list's fill from the loaded catalogue (goal:
// under 50 ms). Prints the medians; fails when a goal is missed.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "ProductBenchData.h"
#include "loans/dlgProductoaGrid.h"
#include "model/Catalogs.h"
#include <cstdio>
#include <vector>

namespace {

const int kProducts = 500; // in all, the demo's included
const int kRuns = 101;

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("productoa_bench", "zelvo_bench_productoa");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "500 loan products", bench::LoanProductsSql(), &exitCode))
        return exitCode;
    b.QuietEcho("productoa-bench-echo.log");

    // Alternating the two, so both see the same state of the server and its caches.
    const std::vector<double> load =
        bench::Bench::TimeByTurns(kRuns, {[] {
                                              RunCommand("SELECT * from sproductoa(NULL);", Echo::Bare);
                                              SetSessionResult(nullptr);
                                          },
                                          [] { LoadCatalogProductosA(); }});
    auto *list = new dlgProductoaGrid(nullptr);
    list->Show();
    const double f = bench::Bench::Time(kRuns, [list] { list->FillGrid(); });
    const int rows = list->List().Grid()->GetNumberRows();
    list->Destroy();
    wxTheApp->ProcessIdle();

    const double s = load[0] * 1000, l = load[1] * 1000, fill = f * 1000;
    std::printf("Runs: %d (medians), %d products loaded, %d listed\n", kRuns, CatalogRowCounts[36], rows);
    std::printf("  sproductoa(NULL) alone:         %8.2f ms\n", s);
    std::printf("  LoadCatalogProductosA:          %8.2f ms\n", l);
    std::printf("  ratio:                          %8.2f   (goal 1.2)\n", l / s);
    std::printf("  list fill from the catalogue:   %8.2f ms (goal 50)\n", fill);
    int status = 0;
    if (b.BoxShown() || rows != kProducts || CatalogRowCounts[36] != kProducts)
        status = 1;
    if (l / s > 1.2 || fill > 50)
        status = 1;
    return b.End(status);
}
