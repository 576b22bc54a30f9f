// The chart of accounts "Cuentas" on a chart enlarged to 5,000 accounts: the list drawn from CatalogoCuentas
// (its refresh after every editor, and its whole opening), against the time of the chart's select
// "SELECT * from scatalogo(NULL);" alone, which fills that map at login. Goal: within 1.2x. The account
// editor, whose parent choice lists the whole chart, is timed beside it.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "accounting/dlgCatalogo.h"
#include "accounting/dlgCatalogoGrid.h"
#include "model/Catalogs.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const kSelect = "SELECT * from scatalogo(NULL);";
const int kRuns = 9;

// The chart grown to 5,000 accounts: 50 summary accounts under ACTIVO, each with its postable sub-accounts.
const char *const kAccounts = R"SQL(
    INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo)
    SELECT '19' || lpad(s::text, 2, '0'), '1', 'GRUPO DE CUENTAS DE PRUEBA ' || s, 0, 0, 0
    FROM generate_series(1, 50) AS s;
    INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo)
    SELECT '19' || lpad(s::text, 2, '0') || lpad(k::text, 3, '0'), '19' || lpad(s::text, 2, '0'),
           'CUENTA AFECTABLE DE PRUEBA NÚMERO ' || s || '-' || k || ' CON UN NOMBRE LARGO', 0, 0, 1
    FROM generate_series(1, 50) AS s CROSS JOIN generate_series(1, 200) AS k
    WHERE (SELECT count(*) FROM catalogo) + (s - 1) * 200 + k <= 5000;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("catalogo_bench", "zelvo_bench_catalogo");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "a chart of 5,000 accounts", kAccounts, &exitCode))
        return exitCode;

    b.QuietEcho("catalogo-bench-echo.log");
    LoadCatalogCuentas();
    const int accounts = static_cast<int>(CatalogoCuentas.size());

    int status = 0;
    bench::Bench::Run(kSelect); // warm the server's caches and plans once
    dlgCatalogoGrid *list = nullptr;
    const std::vector<double> t =
        bench::Bench::TimeByTurns(kRuns, {[] { bench::Bench::Run(kSelect); }, [] { LoadCatalogCuentas(); },
                                          [&] { list = new dlgCatalogoGrid(nullptr); },
                                          [&] {
                                              list->Show();
                                              bench::Bench::Draw(list);
                                          },
                                          [&] {
                                              list->LlenaGrid();
                                              list->Update();
                                          },
                                          [&] { dlgCatalogo edit(list, accounts / 2); },
                                          [&] {
                                              if (list->Grid()->GetNumberRows() != accounts || b.BoxShown())
                                                  status = 1;
                                              list->Destroy();
                                              bench::Bench::DrainEvents();
                                          }});

    const double s = t[0], r = t[4], o = t[2];
    std::printf("Accounts: %d; runs: %d (medians)\n", accounts, kRuns);
    std::printf("  %s alone:     %8.1f ms\n", kSelect, s * 1000);
    std::printf("  list refresh from the map (LlenaGrid):  %8.1f ms  (%.2fx, goal 1.2x)\n", r * 1000, r / s);
    std::printf("  list opening (built and filled):        %8.1f ms  (%.2fx)\n", o * 1000, o / s);
    std::printf("  list opening, shown and drawn:          %8.1f ms\n", (t[2] + t[3]) * 1000);
    std::printf("  the map loaded as at login:             %8.1f ms\n", t[1] * 1000);
    std::printf("  account editor with the whole chart:    %8.1f ms\n", t[5] * 1000);
    if (status)
        std::fprintf(stderr, "catalogo_bench: the list did not show the whole chart\n");
    return b.End(status);
}
