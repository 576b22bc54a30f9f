// Log-in to a ready main frame on a database enlarged to 50,000 clients (10,000 of them members of 1,000
// groups): the frame built, the user logged in, every catalogue loaded, the window shown and drawn. The
// figure that counts is that time minus the connection itself (a bare connection with the same keys).
// Needs the test cluster's environment and a display (see bench/BenchSupport.h), and ZELVO_SOURCE.
#include "BenchSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "shell/ShellServices.h"
#include "shell/TopFrame.h"
#include "support/DemoLogin.h"
#include <cstdio>
#include <string>
#include <vector>
#include <wx/fileconf.h>
#include <wx/filefn.h>

namespace {

const int kRuns = 7;

// 1,000 groups of ten of the new clients.
const char *const kGroups = R"SQL(
    INSERT INTO grupo (sucursalid, nombre)
    SELECT 1, 'GRUPO BANCO ' || g FROM generate_series(1, 1000) AS g;
    INSERT INTO integrante (clienteid, grupoid, nointegrante)
    SELECT c.clienteid, gr.grupoid, c.n % 10 + 1
    FROM (SELECT clienteid, row_number() OVER (ORDER BY clienteid) - 1 AS n
          FROM cliente WHERE clave LIKE 'BX%' ORDER BY clienteid LIMIT 10000) c
    JOIN (SELECT grupoid, row_number() OVER (ORDER BY grupoid) - 1 AS n
          FROM grupo WHERE nombre LIKE 'GRUPO BANCO %') gr ON gr.n = c.n / 10;
)SQL";

// The connection alone, with the keys the login uses.
double ConnectionSeconds(const std::string &database, const std::string &user, const std::string &password)
{
    const std::string host = bench::Env("ZELVO_PGHOST"), port = bench::Env("ZELVO_PGPORT", "5432");
    const auto start = bench::Clock::now();
    PGconn *c =
        PQsetdbLogin(host.c_str(), port.c_str(), nullptr, nullptr, database.c_str(), user.c_str(), password.c_str());
    const bool ok = PQstatus(c) == CONNECTION_OK;
    const auto end = bench::Clock::now();
    PQfinish(c);
    return ok ? bench::Seconds(start, end) : -1;
}

} // namespace

int main(int, char **argv)
{
    bench::Bench b("login_bench", "zelvo_bench_login");
    if (!b.Start(argv[0]))
        return 2;
    gVersion = "1.0.15";
    if (!b.PrepareSaid("50,000 more clients, 10,000 group members", bench::FiledClientsSql(50000, "BX") + kGroups))
        return 1;

    const std::string user = DemoLogin("LOGIN_USER"), password = DemoLogin("LOGIN_PASSWORD");
    const wxString configFile = wxGetCwd() + "/login-bench.ini";
    if (wxFileExists(configFile))
        wxRemoveFile(configFile);
    auto *config = new wxFileConfig("zelvo", wxEmptyString, configFile, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config->SetRecordDefaults(true);
    delete wxConfigBase::Set(config);
    config->Write("/Login/Usuario", wxString::FromUTF8(user.c_str()));
    config->Write("/Login/Sucursal", wxString::FromUTF8(DemoLogin("LOGIN_BRANCH").c_str()));
    config->Write("/Login/BD", wxString(b.Database()));
    config->Write("/Login/Servidor", wxString::FromUTF8(bench::Env("ZELVO_PGHOST").c_str()));
    config->Write("/Login/Puerto", wxString::FromUTF8(bench::Env("ZELVO_PGPORT", "5432").c_str()));
    config->Flush();

    b.QuietEcho("login-bench-echo.log");

    std::vector<double> ready, connect, catalogs;
    int status = 0;
    for (int run = 0; run < kRuns; ++run) {
        double c = ConnectionSeconds(b.Database(), user, password);
        if (c < 0) {
            std::fprintf(stderr, "login_bench: the demo user cannot connect\n");
            status = 1;
            break;
        }
        connect.push_back(c);

        CloseSession();
        TopFrame *frame = nullptr;
        ready.push_back(bench::Bench::Time(1, [&] {
            frame = new TopFrame(
                [&password](TopFrame *) { return LoginWithPassword(wxString::FromUTF8(password.c_str())); });
            frame->Timer().Stop();
            frame->Show();
            bench::Bench::Draw(frame);
        }));
        if (b.BoxShown() || !SessionConnected || CatalogoSucursales.empty()) {
            std::fprintf(stderr, "login_bench: the login or the catalogue load failed\n");
            status = 1;
        }

        catalogs.push_back(bench::Bench::Time(1, [] { LoadCatalogs(); }));

        frame->Destroy();
        bench::Bench::DrainEvents();
    }
    SetQueryLogSink(nullptr);
    CloseSession();

    if (!ready.empty()) {
        const double r = bench::Median(ready), c = bench::Median(connect), l = bench::Median(catalogs);
        long members = static_cast<long>(CatalogoIntegrantes.size());
        std::printf("Runs: %d (medians)\n", static_cast<int>(ready.size()));
        std::printf("  log-in to a ready frame:        %8.1f ms\n", r * 1000);
        std::printf("  connection alone:               %8.1f ms\n", c * 1000);
        std::printf("  beyond the connection:          %8.1f ms  (limit 1000 ms)\n", (r - c) * 1000);
        std::printf("  LoadCatalogs alone:             %8.1f ms  (%ld group members, %d accounts)\n", l * 1000, members,
                    CatalogRowCounts[1]);
        if (r - c > 1.0)
            status = 1;
    }

    delete wxConfigBase::Set(nullptr);
    if (wxFileExists(configFile))
        wxRemoveFile(configFile);
    b.Finish();
    return status;
}
