// The loan list "Prestamos" on a database enlarged to 100,000 loans, 4,000 of them applied for in the listed
// month: the refill of the window (F2: the select, the grid made to hold exactly its rows, drawn), against the
// time of its select "select * from sprestamogrid(1, 2030, 3);" alone. Goal: within 1.2x. Also a refill to
// another month of as many loans (April 2030), where every row shown changes and is drawn again.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "model/Catalogs.h"
#include "servicing/dlgPrestamoGrid.h"
#include "support/DialogInput.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const kSelect = "select * from sprestamogrid(1, 2030, 3);";
const int kRuns = 15;

// 20,000 more clients and 100,000 more loans applied for over ten years; 4,000 of them in March 2030 and
// 4,000 in April 2030, months the demo itself leaves empty. Individual loans and group members' loans, of
// every status. The change log's trigger writes each loan's first snapshot, as it would.
const char *const kLoans = R"SQL(
    INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                         nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud)
    SELECT 100000 + g, 1, 'ADM', 'ADM', CASE WHEN g % 20 = 0 THEN 2 ELSE 1 END, 2, 1, 100000 + g,
           'BL' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991),
           CASE WHEN g % 20 = 0 THEN 'EMPRESA ' || g || ', S.A. DE C.V.' ELSE '' END, date '2020-01-01'
    FROM generate_series(1, 20000) AS g;
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 100000 + g, CASE WHEN g % 4 = 0 THEN 2 ELSE 1 END, 100000 + 1 + g % 20000
    FROM generate_series(1, 100000) AS g;
    INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                          finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                          monto, fecha, nosolicitud, tipointegrante, destino, usuarioalta)
    SELECT 1, CASE WHEN g % 4 = 0 THEN 'PG' ELSE 'PI' END, 'ADM', 'ADM', CASE WHEN g % 4 = 0 THEN 2 ELSE 1 END,
           100000 + 1 + g % 20000, 1 + g % 7, 1, 4,
           CASE WHEN g % 7 = 0 THEN NULL ELSE 'PB' || lpad(g::text, 8, '0') END, 12, 36, 72,
           1000 + (g % 150) * 100 + 0.5,
           CASE WHEN g <= 4000 THEN date '2030-03-01' + (g % 31)   -- March 2030
                WHEN g <= 8000 THEN date '2030-04-01' + (g % 30)   -- April 2030
                ELSE date '2020-01-01' + (g % 3650) END,            -- 2020 to 2029
           100000 + g, 4, 'DESTINO ' || g, 'ADM'
    FROM generate_series(1, 100000) AS g;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("prestamogrid_bench", "zelvo_bench_prestamogrid");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "100,000 more loans, 4,000 of them in March 2030", kLoans, &exitCode))
        return exitCode;
    const long long loans = b.AdminCount("SELECT count(*) FROM prestamo");

    b.QuietEcho("prestamogrid-bench-echo.log");
    LoadCatalogs();
    gNombreSucursal = "MATRIZ";
    gSucursalID = 1;
    SetClockHook([] { return wxDateTime(15, wxDateTime::Mar, 2030, 10, 0, 0); });
    const long long month = bench::Bench::Count("select count(*) from sprestamogrid(1, 2030, 3)");

    auto *dlg = new dlgPrestamoGrid(nullptr);
    dlg->Show();
    bench::Bench::Draw(dlg);

    int status = dlg->Grid()->GetNumberRows() == month ? 0 : 1;
    bench::Bench::Run(kSelect); // warm the server's caches and plans once
    // F2 as the user presses it: the command and the fill; then the grid drawn.
    auto refresh = [dlg] { SendCommand(dlg, 2); };
    auto draw = [dlg] { bench::Bench::Draw(dlg->Grid()); };
    // Another month of as many loans, and back: every row shown is new.
    auto refreshMonth = [&](const char *periodo) {
        dlg->Periodo()->ChangeValue(periodo);
        refresh();
        draw();
        if (dlg->Grid()->GetNumberRows() != month)
            status = 1;
    };
    const std::vector<double> t =
        bench::Bench::TimeByTurns(kRuns, {[] { bench::Bench::Run(kSelect); }, refresh, draw,
                                          [&] {
                                              dlg->Grid()->Refresh();
                                              draw();
                                          },
                                          [&] { refreshMonth("4"); }, [&] { refreshMonth("3"); }});
    if (dlg->Grid()->GetNumberRows() != month || b.BoxShown())
        status = 1;
    dlg->Destroy();
    bench::Bench::DrainEvents();

    std::printf("Loans: %lld, %lld in the month; runs: %d (medians)\n", loans, month, kRuns);
    bench::PrintRefillFigures(kSelect, t, (t[4] + t[5]) / 2);
    if (status)
        std::fprintf(stderr, "prestamogrid_bench: the list did not show the month's loans\n");

    SetClockHook(nullptr);
    return b.End(status);
}
