// "Ministrados", the loans given in tranches, on a database enlarged to 100,000 loans of which 2,000 are given
// in three tranches each (their 6,000 tranche loans among the 100,000, a third of them delivered): the refill
// of the window (F2: the select, the grid made to hold exactly its rows, drawn) against the time of
// "select * from sprestamogridm();" alone. Goal: within 1.2x.
#include <cstdio>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "servicing/dlgPrestamoGridM.h"
#include "support/DialogInput.h"

namespace {

const int kRuns = 15;
const char* const kSelect = "select * from sprestamogridm();";

// Loans 1 to 92,000 are single loans; 92,001 to 94,000 are given in three tranches, and 94,001 to 100,000
// are their tranche loans, the first of every three delivered.
const char* const kEnlarge = R"SQL(
    SET session_replication_role = replica;  -- the change log's triggers are not what is measured
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 100000 + g, 1, 100000 + 1 + g % 20000 FROM generate_series(1, 94000) AS g;
    INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                          finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                          monto, fecha, nosolicitud, tipointegrante, usuarioalta, noministraciones)
    SELECT 100000 + g, 1, 'PI', 'ADM', 'ADM', 1, 100000 + 1 + g % 20000,
           CASE WHEN g > 92000 THEN 2 ELSE 1 + g % 7 END, 1, 4, 'PM' || lpad(g::text, 8, '0'), 12, 36, 72,
           CASE WHEN g > 92000 THEN 30000 ELSE 1000 + (g % 150) * 100 END, date '2020-01-01' + (g % 3650),
           100000 + g, 4, 'ADM', CASE WHEN g > 92000 THEN 3 ELSE 1 END
    FROM generate_series(1, 94000) AS g;
    INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                          finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                          monto, fecha, nosolicitud, tipointegrante, usuarioalta, noministraciones, prestamopadreid)
    SELECT 200000 + 3 * g + k, 1, 'PI', 'ADM', 'ADM', 1, p.clienteid, CASE WHEN k = 1 THEN 3 ELSE 2 END, 1, 4,
           p.noprestamo || '-M0' || k, 12, 36, 72, 10000, p.fecha, p.nosolicitud, 4, 'ADM', 1, p.prestamoid
    FROM generate_series(1, 2000) AS g
    CROSS JOIN generate_series(1, 3) AS k
    JOIN prestamo p ON p.prestamoid = 192000 + g;
    INSERT INTO ministracion (prestamoid, noministracion, fecha, monto, estatusid, prestamopadreid)
    SELECT t.prestamoid, right(t.noprestamo, 1)::integer, t.fecha, t.monto, 2, t.prestamopadreid
    FROM prestamo t WHERE t.prestamoid > 200000;
    SET session_replication_role = DEFAULT;
    SELECT setval(pg_get_serial_sequence('prestamo', 'prestamoid'), (SELECT max(prestamoid) FROM prestamo));
)SQL";

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b("prestamogridm_bench", "zelvo_bench_prestamogridm");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "100,000 more loans, 2,000 of them in three tranches",
                           bench::MoreClientsSql(20000, "BM") + kEnlarge, &exitCode))
        return exitCode;
    b.QuietEcho();
    LoadCatalogs();
    gNombreSucursal = "MATRIZ";
    gSucursalID = 1;
    const long long rows = bench::Bench::Count("select count(*) from sprestamogridm()");

    auto* dlg = new dlgPrestamoGridM(nullptr);
    dlg->Show();
    bench::Bench::Draw(dlg);
    int status = dlg->Grid()->GetNumberRows() == rows ? 0 : 1;
    bench::Bench::Run(kSelect); // warm the server's caches and plans once
    const double s = bench::Bench::Time(kRuns, [] { bench::Bench::Run(kSelect); });
    // F2 as the user presses it: the command and the fill, then the grid drawn.
    auto refresh = [dlg] { SendCommand(dlg, 1); };
    const double f = bench::Bench::Time(kRuns, refresh);
    const double d = bench::Bench::Time(kRuns, [&] {
        refresh();
        bench::Bench::Draw(dlg->Grid());
    });
    if (dlg->Grid()->GetNumberRows() != rows || b.BoxShown()) status = 1;
    dlg->Destroy();
    bench::Bench::DrainEvents();

    std::printf("Loans in tranches listed: %lld; runs: %d (medians)\n", rows, kRuns);
    std::printf("  %s alone:  %8.1f ms\n", kSelect, s * 1000);
    std::printf("  refill (F2, select and grid):          %8.1f ms  (%.2fx, goal 1.2x)\n", f * 1000, f / s);
    std::printf("  refill, drawn:                         %8.1f ms  (%.2fx)\n", d * 1000, d / s);
    if (status) std::fprintf(stderr, "prestamogridm_bench: the list did not show the loans in tranches\n");
    return b.End(status);
}
