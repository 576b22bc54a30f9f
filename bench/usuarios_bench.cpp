// The user list and the access log on a database enlarged to 1,000 users and a year (2031) of access-log rows,
// 1,000,000 of them: the list's refresh (the catalogue reloaded and shown) against "SELECT * from
// susuario(NULL);" alone, and the log window's whole refresh of one user, over a month and over the year,
// against its "select * from rlogacceso(...);" alone. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see BenchSupport.h). With --prepare it only builds the
// database and leaves it.
#include "BenchSupport.h"
#include "admin/dlgLogAccesoGrid.h"
#include "admin/dlgUsuarioGrid.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include <fstream>
#include <string>
#include <vector>
#include <wx/filename.h>

namespace {

const char *const kName = "usuarios_bench";
const char *const kDatabase = "zelvo_bench_usuarios";
const int kRuns = 31;

// 996 users besides the demo's four (series 1 to 996), and a million module checks spread over 2031, each
// by one of them, on the modules of the catalogue, one in seven refused.
const char *const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO usuario (serie, sucursalid, departamentoid, cuenta, usuarioid, nombre, folio, factura, activo)
SELECT g::text, 1, 1 + g % 8, '110101', 'usuario' || g, 'USUARIO DE PRUEBA NÚMERO ' || g, 0, 0, 1
FROM generate_series(1, 996) g;
INSERT INTO logacceso (serie, usuarioid, fechahora, moduloid, acceso)
SELECT (1 + g % 996)::text, 'usuario' || (1 + g % 996),
       timestamp '2031-01-01' + make_interval(secs => g * 31.5),
       m.ids[1 + (g * 7) % array_length(m.ids, 1)], CASE WHEN g % 7 = 0 THEN 0 ELSE 1 END
FROM generate_series(1, 1000000) g, (SELECT array_agg(moduloid ORDER BY moduloid) AS ids FROM modulo) m;
ANALYZE;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    if (!bench::StartToolkit(kName, argv[0]))
        return 2;
    std::printf("Preparing %s (1,000 users, 1,000,000 access-log rows)...\n", kDatabase);
    auto prepStart = bench::Clock::now();
    if (!bench::CloneDatabase(kDatabase, kData, kName))
        return 1;
    std::printf("  prepared in %.1f s\n", bench::Seconds(prepStart, bench::Clock::now()));
    if (argc > 1 && std::string(argv[1]) == "--prepare")
        return 0;
    if (!bench::OpenSession(kDatabase, kName))
        return 1;
    gSerie = "ADM";
    gSucursalID = 1;
    // The echo goes beside the program, out of the way.
    std::ofstream quiet(std::string(wxPathOnly(argv[0]).utf8_str()) + "/usuarios-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    bench::NoBoxes boxes(kName);
    boxes.Register();

    std::vector<bench::Figures> figures;
    auto *list = new dlgUsuarioGrid(nullptr);
    figures.push_back(bench::Measure(
        "user list", "SELECT * from susuario(NULL);",
        [list] {
            LoadCatalogUsuarios();
            list->FillGrid();
            return list->List().Grid()->GetNumberRows();
        },
        kRuns, kName));
    list->Destroy();

    auto *log = new dlgLogAccesoGrid(nullptr, "17");
    struct Span
    {
        const char *what;
        wxDateTime from, to;
        const char *call;
    } spans[] = {{"access log of a month", wxDateTime(1, wxDateTime::Mar, 2031), wxDateTime(31, wxDateTime::Mar, 2031),
                  "select * from rlogacceso('17', '2031-03-01', '2031-03-31' );"},
                 {"access log of a year", wxDateTime(1, wxDateTime::Jan, 2031), wxDateTime(31, wxDateTime::Dec, 2031),
                  "select * from rlogacceso('17', '2031-01-01', '2031-12-31' );"}};
    for (const Span &s : spans) {
        log->FechaInicial()->SetValue(s.from);
        log->FechaFinal()->SetValue(s.to);
        figures.push_back(bench::Measure(
            s.what, s.call,
            [log] {
                log->Report().Fill();
                return static_cast<int>(log->Report().Rows().size());
            },
            kRuns, kName));
    }
    log->Destroy();
    SetQueryLogSink(nullptr);
    boxes.Unregister();
    CloseSession();

    bench::PrintFigures(figures, kRuns);
    bench::DropDatabase(kDatabase);
    wxEntryCleanup();
    return boxes.shown ? 1 : 0;
}
