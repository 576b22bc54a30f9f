// The homonym list on a database enlarged to 100,000 clients with common Mexican names: the whole fill of
// the window (its search sent and its grid written) against the time of "select * from shomonimos(...)"
// alone. Goals: the function within 100 ms, the list within 1.2x of it.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h).
#include "BenchSupport.h"
#include "clients/dlgHomonimos.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const kSelect = "select * from shomonimos(0, 'hernandez', 'lopez', 'maria');";
const int kRuns = 15;

// 100,000 more natural persons: surnames and given names drawn from common ones, so a frequent name has many
// namesakes.
const char *const kClients = R"SQL(
    INSERT INTO cliente (sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid, nosolicitud,
                         clave, nombre, paterno, materno, razonsocial, fechasolicitud, fechaalta)
    SELECT 1, 'ADM', 'ADM', 1, 2, 1, 100000 + g, 'BH' || lpad(g::text, 8, '0'),
           a.nom[1 + g % 30] || CASE WHEN g % 3 = 0 THEN ' ' || a.nom[1 + (g / 30) % 30] ELSE '' END,
           a.ap[1 + g % 50], a.ap[1 + (g / 50) % 50], '', date '2020-01-01' + (g % 3650), now()
    FROM a, generate_series(1, 100000) AS g;
)SQL";

} // namespace

int main(int argc, char **argv)
{
    bench::Bench b("homonimos_bench", "zelvo_bench_homonimos");
    int exitCode = 0;
    if (!bench::StartBench(b, argc, argv, "100,000 more clients of common names", bench::CommonNamesSql() + kClients,
                           &exitCode))
        return exitCode;
    const long long clients = b.AdminCount("SELECT count(*) FROM cliente");

    b.QuietEcho("homonimos-bench-echo.log");
    const long long found = bench::Bench::Count("select count(*) from shomonimos(0, 'hernandez', 'lopez', 'maria')");

    int status = 0;
    bench::Bench::Run(kSelect); // warm the server's caches and plans once
    dlgHomonimos *dlg = nullptr;
    const std::vector<double> t = bench::Bench::TimeByTurns(
        kRuns, {[] { bench::Bench::Run(kSelect); },
                [&] { dlg = new dlgHomonimos(nullptr, "hernandez", "lopez", "maria"); }, [&] { dlg->FillGrid(); },
                [&] {
                    if (dlg->Grid()->GetNumberRows() != found || b.BoxShown())
                        status = 1;
                    dlg->Destroy();
                    bench::Bench::DrainEvents();
                }});

    const double s = t[0], o = t[1], f = t[2];
    std::printf("Clients: %lld; homonyms found: %lld; runs: %d (medians)\n", clients, found, kRuns);
    std::printf("  %s alone: %8.1f ms  (goal 100 ms)\n", kSelect, s * 1000);
    std::printf("  opening the list (built and filled):  %8.1f ms\n", o * 1000);
    std::printf("  FillGrid (the list's refill):         %8.1f ms  (%.2fx, goal 1.2x)\n", f * 1000, f / s);
    if (status)
        std::fprintf(stderr, "homonimos_bench: the list did not show the homonyms\n");
    return b.End(status);
}
