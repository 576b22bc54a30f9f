// The active connections window with 200 sessions open on the database: its list fill against "select
// usename, client_addr from pg_stat_activity where datname='...';" alone. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see BenchSupport.h).
#include "BenchSupport.h"
#include "admin/dlgConexionesActivasGrid.h"
#include "common/Globals.h"
#include <fstream>
#include <string>
#include <vector>
#include <wx/filename.h>

namespace {

const char *const kName = "conexiones_bench";
const char *const kDatabase = "zelvo_bench_conexiones";
const int kRuns = 31;
const int kSessions = 200;

} // namespace

int main(int, char **argv)
{
    if (!bench::StartToolkit(kName, argv[0]))
        return 2;
    if (!bench::CloneDatabase(kDatabase, "SELECT 1;", kName))
        return 1;
    std::printf("Opening %d sessions on %s...\n", kSessions, kDatabase);
    std::vector<PGconn *> sessions;
    for (int i = 0; i < kSessions; ++i) {
        PGconn *c = PQconnectdb(TestConnInfo(kDatabase, i % 2 == 0).c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::fprintf(stderr, "%s: %s", kName, PQerrorMessage(c));
            PQfinish(c);
            break;
        }
        sessions.push_back(c);
    }
    if (!bench::OpenSession(kDatabase, kName))
        return 1;
    gBD = kDatabase;
    // The echo goes beside the program, out of the way.
    std::ofstream quiet(std::string(wxPathOnly(argv[0]).utf8_str()) + "/conexiones-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    bench::NoBoxes boxes(kName);
    boxes.Register();

    auto *window = new dlgConexionesActivasGrid(nullptr);
    std::vector<bench::Figures> figures;
    figures.push_back(bench::Measure(
        "connections list",
        std::string("select usename, client_addr from pg_stat_activity where datname='") + kDatabase + "';",
        [window] {
            window->FillGrid();
            return window->Grid()->GetNumberRows();
        },
        kRuns, kName));
    window->Destroy();
    SetQueryLogSink(nullptr);
    boxes.Unregister();
    CloseSession();
    for (PGconn *c : sessions)
        PQfinish(c);

    bench::PrintFigures(figures, kRuns);
    bench::DropDatabase(kDatabase);
    wxEntryCleanup();
    return boxes.shown || static_cast<int>(sessions.size()) < kSessions ? 1 : 0;
}
