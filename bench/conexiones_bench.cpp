// The active connections window with 200 sessions open on the database: its list fill against "select
// usename, client_addr from pg_stat_activity where datname='...';" alone. Goal: within 1.2x.
// Needs the test cluster's environment and a display (see BenchSupport.h).
#include "BenchSupport.h"
#include "admin/dlgConexionesActivasGrid.h"
#include "common/Globals.h"
#include <string>
#include <vector>

namespace {

const char *const kDatabase = "zelvo_bench_conexiones";
const int kRuns = 31;
const int kSessions = 200;

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("conexiones_bench", kDatabase);
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, [&] { return b.Prepare(std::string()); }, &exitCode))
        return exitCode;
    // Half of them the superuser's, half the demo administrator's.
    std::vector<PGconn *> sessions;
    for (int i = 0; i < kSessions; ++i) {
        PGconn *c = PQconnectdb(TestConnInfo(kDatabase, i % 2 == 0).c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::fprintf(stderr, "conexiones_bench: %s", PQerrorMessage(c));
            PQfinish(c);
            break;
        }
        sessions.push_back(c);
    }
    b.QuietEcho();
    gBD = kDatabase;

    auto *window = new dlgConexionesActivasGrid(nullptr);
    const std::string select =
        std::string("select usename, client_addr from pg_stat_activity where datname='") + kDatabase + "';";
    RunCommand(select, Echo::None);
    const int rows = ResultRows();
    SetSessionResult(nullptr);
    const double s = bench::Bench::Time(kRuns, [&] { bench::Bench::Run(select); });
    const double w = bench::Bench::Time(kRuns, [window] { window->FillGrid(); });
    const bool ok = window->Grid()->GetNumberRows() == rows && static_cast<int>(sessions.size()) == kSessions;
    window->Destroy();
    bench::Bench::DrainEvents();
    for (PGconn *c : sessions)
        PQfinish(c);

    std::printf("Sessions on the database: %d; runs: %d (medians)\n", rows, kRuns);
    std::printf("  select alone: %7.2f ms\n", s * 1000);
    std::printf("  list fill:    %7.2f ms  (%.2fx, goal 1.2x)\n", w * 1000, w / s);
    if (!ok)
        std::fprintf(stderr, "conexiones_bench: the list did not show every session\n");
    return b.End(ok ? 0 : 1);
}
