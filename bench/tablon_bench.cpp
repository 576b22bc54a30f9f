// The notice board on a database enlarged to 50,000 clients with 200,000 notices over 2030 and 2031, 2,000 of
// them about one client: a client's list ("Tablón de Avisos", its whole fill) against "SELECT * from
// ftablon(%li);" alone, for an ordinary client and for that one; and the notice board report's whole refresh
// (grid and row store) against its "select * from rtablonavisos(...);" alone, over a month and over a year of
// every branch. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h). With --prepare it only
// builds the database and leaves it.
#include "BenchSupport.h"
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
    if (!b.Start(argv[0]))
        return 2;
    if (!b.PrepareSaid("50,000 clients, 200,000 notices", kData))
        return 1;
    if (bench::Bench::PrepareOnly(argc, argv))
        return 0;
    if (!b.OpenSession())
        return 1;
    gNombreSucursal = "MATRIZ";
    gSucursalID = 1;
    gSerie = "ADM";
    b.QuietEcho("tablon-bench-echo.log");
    LoadCatalogSucursales();
    LoadCatalogUsuarios();

    std::vector<bench::Figures> figures;
    auto *board = new dlgTablonGrid(nullptr);
    for (const char *clave : {"TX00012345", "TX00000001"}) {
        const long id =
            static_cast<long>(bench::Bench::Count(std::string("SELECT * from fclientexclave('") + clave + "');"));
        board->Clave()->ChangeValue(clave);
        board->List().Search();
        if (board->ClienteID() != id)
            std::fprintf(stderr, "tablon_bench: the search did not find %s\n", clave);
        figures.push_back(b.Measure(kRuns, std::string("list of ") + clave,
                                    "SELECT * from ftablon(" + std::to_string(id) + ");", [board] {
                                        board->List().Fill();
                                        return board->Grid()->GetNumberRows();
                                    }));
    }
    board->Destroy();

    auto *report = new dlgRTablonAvisos(nullptr);
    report->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    struct Span
    {
        const char *what;
        wxDateTime from, to;
        const char *call;
    } spans[] = {{"report of a month", wxDateTime(1, wxDateTime::Mar, 2031), wxDateTime(31, wxDateTime::Mar, 2031),
                  "select * from rtablonavisos(0, '2031-03-01', '2031-03-31', '', '', '' );"},
                 {"report of a year", wxDateTime(1, wxDateTime::Jan, 2031), wxDateTime(31, wxDateTime::Dec, 2031),
                  "select * from rtablonavisos(0, '2031-01-01', '2031-12-31', '', '', '' );"}};
    for (const Span &s : spans) {
        report->FechaInicial()->SetValue(s.from);
        report->FechaFinal()->SetValue(s.to);
        figures.push_back(b.Measure(kRuns, s.what, s.call, [report] {
            report->Report().Fill();
            return static_cast<int>(report->Report().Rows().size());
        }));
    }
    report->Destroy();

    bench::PrintFigures(kRuns, figures);
    const int status = b.BoxShown() ? 1 : 0;
    b.Finish();
    return status;
}
