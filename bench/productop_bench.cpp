// The savings product list's refill on a catalogue enlarged to 400 products: LoadCatalogProductosP and the
// rebuilt rows of the window, against the time of "SELECT * from sproductop(NULL);" alone on the same
// connection. Prints both medians and their ratio; fails above 1.2.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "ProductBenchData.h"
#include "model/Catalogs.h"
#include "savings/dlgProductopGrid.h"
#include <cstdio>
#include <vector>

namespace {

const int kProducts = 400; // besides the demo's
const int kRuns = 101;
} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("productop_bench", "zelvo_bench_productop");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "400 more savings products", bench::SavingsProductsSql(), &exitCode))
        return exitCode;
    b.QuietEcho("productop-bench-echo.log");
    LoadCatalogClasificacionProducto();
    LoadCatalogProductosP();

    auto *list = new dlgProductopGrid(nullptr);
    list->Show();
    // Alternating the two, so both see the same state of the server and its caches.
    const std::vector<double> t =
        bench::Bench::TimeByTurns(kRuns, {[] {
                                              RunCommand("SELECT * from sproductop(NULL);", Echo::Bare);
                                              SetSessionResult(nullptr);
                                          },
                                          [list] { list->FillGrid(); }});
    const int rows = list->List().Grid()->GetNumberRows();
    list->Destroy();
    wxTheApp->ProcessIdle();

    const double s = t[0] * 1000, r = t[1] * 1000;
    std::printf("Runs: %d (medians), %d products listed\n", kRuns, rows);
    std::printf("  sproductop(NULL) alone:         %8.2f ms\n", s);
    std::printf("  list refill (load and rows):    %8.2f ms\n", r);
    std::printf("  ratio:                          %8.2f   (goal 1.2)\n", r / s);
    int status = 0;
    if (b.BoxShown() || rows != static_cast<int>(CatalogoProductosP.size()) || rows < kProducts)
        status = 1;
    if (r / s > 1.2)
        status = 1;
    return b.End(status);
}
