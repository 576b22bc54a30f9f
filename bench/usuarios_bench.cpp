// The user list and the access log on a database enlarged to 1,000 users and a year (2031) of access-log rows,
// 1,000,000 of them: the list's refresh (the catalogue reloaded and shown) against "SELECT * from
// susuario(NULL);" alone, and the log window's whole refresh of one user, over a month and over the year,
// against its "select * from rlogacceso(...);" alone. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see BenchSupport.h).
#include "BenchSupport.h"
#include "ReportBench.h"
#include "admin/dlgLogAccesoGrid.h"
#include "admin/dlgUsuarioGrid.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include <string>
#include <vector>

namespace {

const int kRuns = 31;

// 996 users besides the demo's four (series 1 to 996), and a million module checks spread over 2031, each
// by one of them, on the modules of the catalogue, one in seven refused.
const char *const kEnlarge = R"SQL(
INSERT INTO usuario (serie, sucursalid, departamentoid, cuenta, usuarioid, nombre, folio, factura, activo)
SELECT g::text, 1, 1 + g % 8, '110101', 'usuario' || g, 'USUARIO DE PRUEBA NÚMERO ' || g, 0, 0, 1
FROM generate_series(1, 996) g;
INSERT INTO logacceso (serie, usuarioid, fechahora, moduloid, acceso)
SELECT (1 + g % 996)::text, 'usuario' || (1 + g % 996),
       timestamp '2031-01-01' + make_interval(secs => g * 31.5),
       m.ids[1 + (g * 7) % array_length(m.ids, 1)], CASE WHEN g % 7 = 0 THEN 0 ELSE 1 END
FROM generate_series(1, 1000000) g, (SELECT array_agg(moduloid ORDER BY moduloid) AS ids FROM modulo) m;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("usuarios_bench", "zelvo_bench_usuarios");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "1,000 users, 1,000,000 access-log rows", kEnlarge, &exitCode))
        return exitCode;
    b.QuietEcho();
    gSerie = "ADM";
    gSucursalID = 1;

    std::vector<bench::Figures> figures;
    auto *list = new dlgUsuarioGrid(nullptr);
    figures.push_back(b.Measure(kRuns, "user list", "SELECT * from susuario(NULL);", [list] {
        LoadCatalogUsuarios();
        list->FillGrid();
        return list->List().Grid()->GetNumberRows();
    }));
    list->Destroy();

    auto *log = new dlgLogAccesoGrid(nullptr, "17");
    bench::MeasureSpans(
        b, kRuns, log,
        {{"access log of a month", wxDateTime(1, wxDateTime::Mar, 2031), wxDateTime(31, wxDateTime::Mar, 2031),
          "select * from rlogacceso('17', '2031-03-01', '2031-03-31' );"},
         {"access log of a year", wxDateTime(1, wxDateTime::Jan, 2031), wxDateTime(31, wxDateTime::Dec, 2031),
          "select * from rlogacceso('17', '2031-01-01', '2031-12-31' );"}},
        [](dlgLogAccesoGrid &w) { return static_cast<int>(w.Report().Rows().size()); }, figures);
    log->Destroy();
    bench::Bench::DrainEvents();
    bench::PrintFigures(kRuns, figures);
    bool ok = true;
    for (const bench::Figures &f : figures)
        ok &= f.shown == f.rows;
    if (!ok)
        std::fprintf(stderr, "usuarios_bench: a window did not show its select's rows\n");
    return b.End(ok ? 0 : 1);
}
