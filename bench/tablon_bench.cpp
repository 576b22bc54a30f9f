// The notice board on a database enlarged to 50,000 clients with 200,000 notices over 2030 and 2031, 2,000 of
// them about one client: a client's list ("Tablón de Avisos", its whole fill) against "SELECT * from
// ftablon(%li);" alone, for an ordinary client and for that one; and the notice board report's whole refresh
// (grid and row store) against its "select * from rtablonavisos(...);" alone, over a month and over a year of
// every branch. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h). With --prepare it only
// builds the database and leaves it.
#include "BenchSupport.h"
#include "ReportBench.h"
#include "collections/dlgRTablonAvisos.h"
#include "collections/dlgTablonGrid.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kRuns = 9;

// Notices of 2030 and 2031, four for each of 50,000 clients (texts of 40 to 400 characters, one in five
// expired, one in ten no longer in force, filed under the two demo collectors), and 2,000 more about the
// first of them.
const char *const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO cliente (sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno, razonsocial,
                     fechasolicitud, fechaalta)
SELECT 1, 1, 2, 'TX' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991),
       '', date '2020-01-01' + g % 3000, date '2020-01-01' + g % 3000
FROM generate_series(1, 50000) g;
INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
SELECT 1, CASE WHEN g % 3 = 0 THEN 'GES' ELSE 'ADM' END, c.clienteid, date '2030-01-01' + (g * 7) % 730,
       left(repeat('AVISO ' || g || ' PARA EL SOCIO, LLAMAR ANTES DE VISITAR. ', 10), 40 + (g * 13) % 360),
       CASE WHEN g % 10 = 0 THEN 0 ELSE 1 END,
       CASE WHEN g % 5 = 0 THEN date '2029-12-31' ELSE date '2032-12-31' END
FROM generate_series(1, 198000) g
JOIN cliente c ON c.clave = 'TX' || lpad((1 + (g - 1) % 50000)::text, 8, '0');
INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
SELECT 1, 'GES', c.clienteid, date '2030-01-01' + g % 730, 'AVISO FRECUENTE ' || g, 1, NULL
FROM generate_series(1, 2000) g JOIN cliente c ON c.clave = 'TX00000001';
ANALYZE;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("tablon_bench", "zelvo_bench_tablon");
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "50,000 clients, 200,000 notices", kData, &exitCode,
                                     "tablon-bench-echo.log"))
        return exitCode;
    LoadCatalogUsuarios();

    std::vector<bench::Figures> figures =
        b.MeasureClientLists(kRuns, new dlgTablonGrid(nullptr), {"TX00012345", "TX00000001"}, "ftablon");

    auto *report = new dlgRTablonAvisos(nullptr);
    report->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    bench::MeasureSpans(
        b, kRuns, report,
        {{"report of a month", wxDateTime(1, wxDateTime::Mar, 2031), wxDateTime(31, wxDateTime::Mar, 2031),
          "select * from rtablonavisos(0, '2031-03-01', '2031-03-31', '', '', '' );"},
         {"report of a year", wxDateTime(1, wxDateTime::Jan, 2031), wxDateTime(31, wxDateTime::Dec, 2031),
          "select * from rtablonavisos(0, '2031-01-01', '2031-12-31', '', '', '' );"}},
        [](dlgRTablonAvisos &w) { return static_cast<int>(w.Report().Rows().size()); }, figures);
    report->Destroy();

    bench::PrintFigures(kRuns, figures);
    return b.End();
}
