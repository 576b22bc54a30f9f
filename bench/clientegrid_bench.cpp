// The client list "Expedientes" on a database enlarged to 100,000 clients, 5,000 of them filed in the listed
// month: the whole opening of the window (the month's clients loaded into CatalogoClientes and written into
// the grid), against the time of its select "select * from scliente(year,month);" alone. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "clients/dlgClienteGrid.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "model/Catalogs.h"
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

const char *const kSelect = "select * from scliente(2030,3);";
const int kRuns = 15;

// 100,000 more clients, filed over ten years; 5,000 of them in March 2030, a month the demo itself leaves
// empty.
const char *const kClients = R"SQL(
    INSERT INTO cliente (sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid, nosolicitud,
                         clave, nombre, paterno, materno, razonsocial, fechasolicitud, fechaalta, fechanacimiento,
                         calle, noexterior, rfc, curp, ingresomensual, gastomensual)
    SELECT 1, 'ADM', 'ADM', CASE WHEN g % 20 = 0 THEN 2 ELSE 1 END, CASE WHEN g % 7 = 0 THEN 1 ELSE 2 END,
           1 + g % 3, 100000 + g, CASE WHEN g % 7 = 0 THEN ' ' ELSE 'BG' || lpad(g::text, 8, '0') END,
           'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991),
           CASE WHEN g % 20 = 0 THEN 'EMPRESA ' || g || ', S.A. DE C.V.' ELSE '' END,
           CASE WHEN g <= 5000 THEN date '2030-03-01' + (g % 31) -- March 2030
                ELSE date '2020-01-01' + (g % 3650) END,            -- 2020 to 2029
           now(), date '1950-01-01' + (g % 18000), 'CALLE ' || (g % 500), (g % 900)::text,
           'RFC' || g, 'CURP' || g, 1000 + g % 9000, 500 + g % 700
    FROM generate_series(1, 100000) AS g;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("clientegrid_bench", "zelvo_bench_clientegrid");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "100,000 more clients, 5,000 of them in March 2030", kClients, &exitCode))
        return exitCode;
    const long long clients = b.AdminCount("SELECT count(*) FROM cliente");

    b.QuietEcho("clientegrid-bench-echo.log");
    LoadCatalogs();
    gNombreSucursal = "MATRIZ";
    SetClockHook([] { return wxDateTime(15, wxDateTime::Mar, 2030, 10, 0, 0); });
    const long long month = bench::Bench::Count("select count(*) from scliente(2030,3)");

    int status = 0;
    bench::Bench::Run(kSelect); // warm the server's caches and plans once
    dlgClienteGrid *dlg = nullptr;
    const bench::Bench::TurnTimes turns = bench::Bench::TimeByTurnsWithBest(
        kRuns, {[] { bench::Bench::Run(kSelect); }, [&] { dlg = new dlgClienteGrid(nullptr); },
                [&] {
                    dlg->Show();
                    bench::Bench::Draw(dlg);
                },
                [] { LoadCatalogClientes(2030, 3); },
                [&] {
                    dlg->Grid()->DeleteRows(0, dlg->Grid()->GetNumberRows());
                    dlg->FillGrid();
                },
                [&] {
                    if (dlg->Grid()->GetNumberRows() != month || b.BoxShown())
                        status = 1;
                    dlg->Destroy();
                    bench::Bench::DrainEvents();
                }});

    const std::vector<double>& t = turns.median;
    const std::vector<double>& best = turns.best;
    const double s = t[0], o = t[1], w = t[1] + t[2];
    std::printf("Clients: %lld, %lld in the month; runs: %d (medians, best runs in brackets); machine: %u cores, "
                "load %s\n",
                clients, month, kRuns, std::thread::hardware_concurrency(), bench::Load().c_str());
    std::printf("  %s alone:      %8.1f ms  [%6.1f]\n", kSelect, s * 1000, best[0] * 1000);
    std::printf("  opening (load and fill):              %8.1f ms  [%6.1f]  (%.2fx [%.2fx], goal 1.2x)\n", o * 1000,
                best[1] * 1000, o / s, best[1] / best[0]);
    std::printf("  opening, shown and drawn:             %8.1f ms\n", w * 1000);
    std::printf("  of which LoadCatalogClientes:         %8.1f ms  [%6.1f]  (%.2fx [%.2fx] the select)\n", t[3] * 1000,
                best[3] * 1000, t[3] / s, best[3] / best[0]);
    std::printf("  of which FillGrid:                    %8.1f ms  [%6.1f]\n", t[4] * 1000, best[4] * 1000);
    if (status)
        std::fprintf(stderr, "clientegrid_bench: the list did not show the month's clients\n");

    SetClockHook(nullptr);
    return b.End(status);
}
