// The collection actions and the collection alert on a database enlarged to 20,000 clients, 2,000 groups,
// 20,000 loans in force with 240,000 weekly instalments and 100,000 collection actions, 5,000 of them about one
// client: a client's list ("Gestion de cobranza", its whole fill) against "SELECT * from sgestioncliente(%li);"
// alone, for an ordinary client and for that one; and the alert's fill against "select * from
// ralerta('%s','%s');" alone, on a day when a seventh of the loans have an instalment due. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h). With --prepare it only
// builds the database and leaves it.
#include "BenchSupport.h"
#include "collections/dlgAlerta.h"
#include "collections/dlgGGestion.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "model/Catalogs.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRuns = 9;

// Clients BG00000001.., ten to a group (groups 101 to 2100, half of them collected by ADM, half by GES), one
// loan each of twelve weekly instalments from January 2031 (a seventh of the loans fall due on any weekday),
// five actions a client and 5,000 more about the first.
const char *const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                     nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud)
SELECT 200000 + g, 1, 'ADM', 'ADM', 1, 2, 1, 200000 + g, 'BG' || lpad(g::text, 8, '0'), 'NOMBRE ' || g,
       'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), '', date '2020-01-01'
FROM generate_series(1, 20000) AS g;
INSERT INTO grupo (grupoid, sucursalid, nombre, nointegrantes, horapago)
SELECT 100 + k, 1, 'GRUPO DE PRUEBA ' || k, 10, lpad((8 + k % 10)::text, 2, '0') || ':' || CASE WHEN k % 2 = 0 THEN '00' ELSE '30' END
FROM generate_series(1, 2000) AS k;
INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
SELECT 1, 200000 + g, 100 + 1 + (g - 1) / 10, 200000 + g FROM generate_series(1, 20000) AS g;
INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                      finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                      periododias, monto, saldoinsoluto, fecha, fechaentrega, nosolicitud, tipointegrante, destino,
                      usuarioalta)
SELECT 200000 + g, 1, 'PG', CASE WHEN ((g - 1) / 10) % 2 = 0 THEN 'ADM' ELSE 'GES' END, 'ADM', 100 + 1 + (g - 1) / 10,
       200000 + g, 3, 1, 4, 'PB' || lpad(g::text, 8, '0'), 12, 48, 96, 7, 6000, 6000, date '2030-12-25',
       date '2030-12-25' + g % 7, 200000 + g, 1, 'CAPITAL DE TRABAJO', 'ADM'
FROM generate_series(1, 20000) AS g;
INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva)
SELECT 200000 + g, k, date '2031-01-01' + g % 7 + 7 * k, 6000 - 500 * (k - 1), 500, round((6000 - 500 * (k - 1)) * 48 * 7 / 36000.0, 2),
       round(round((6000 - 500 * (k - 1)) * 48 * 7 / 36000.0, 2) * 0.16, 2)
FROM generate_series(1, 20000) AS g CROSS JOIN generate_series(1, 12) AS k;
INSERT INTO gestion (tipo, eventoid, clienteid, serie, prestamoid, fechagestion, texto, resultado, fechavigencia)
SELECT 0, 1 + g % 7, 200000 + 1 + g % 20000, CASE WHEN g % 3 = 0 THEN 'GES' ELSE 'ADM' END, 200000 + 1 + g % 20000,
       date '2031-01-01' + g % 365, 'GESTION ' || g, 'RESULTADO ' || g, CASE WHEN g % 4 = 0 THEN NULL ELSE date '2031-06-30' END
FROM generate_series(1, 95000) AS g;
INSERT INTO gestion (tipo, eventoid, clienteid, serie, prestamoid, fechagestion, texto, resultado, fechavigencia)
SELECT 0, 1 + g % 7, 200001, 'GES', 200001, date '2031-01-01' + g % 365, 'GESTION FRECUENTE ' || g, '', NULL
FROM generate_series(1, 5000) AS g;
ANALYZE;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("gestion_bench", "zelvo_bench_gestion");
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "20,000 loans, 2,000 groups, 240,000 instalments, 100,000 actions",
                                     kData, &exitCode, "gestion-bench-echo.log"))
        return exitCode;
    LoadCatalogUsuarios();
    LoadCatalogEventos();

    std::vector<bench::Figures> figures =
        b.MeasureClientLists(kRuns, new dlgGGestion(nullptr), {"BG00012345", "BG00000001"}, "sgestioncliente");

    // Wednesday 5 February 2031: the instalments of a seventh of the loans fall due.
    SetClockHook([] { return wxDateTime(5, wxDateTime::Feb, 2031, 9, 0, 0); });
    auto *alert = new dlgAlerta(nullptr, "ADM");
    figures.push_back(b.Measure(kRuns, "alert of a day", "select * from ralerta('ADM','05/02/2031');", [alert] {
        alert->FillGrid();
        return alert->Grid()->GetNumberRows();
    }));
    alert->Destroy();
    SetClockHook(nullptr);

    bench::PrintFigures(kRuns, figures);
    return b.End();
}
