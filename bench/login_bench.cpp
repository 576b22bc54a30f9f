// Log-in to a ready main frame on a database enlarged to 50,000 clients (10,000 of them members of 1,000
// groups): the frame built, the user logged in, every catalogue loaded, the window shown and drawn, against its
// floor: a bare connection with the same keys sending the same statements (read from the log-in's own echo)
// one after another. Runs interleave the two; the goal is the log-in within 1.5 times its floor.
// Needs the test cluster's environment and a display (see bench/BenchSupport.h), and ZELVO_SOURCE.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "model/Catalogs.h"
#include "shell/ShellServices.h"
#include "shell/TopFrame.h"
#include "support/DemoLogin.h"

namespace {

const int kRuns = 9;

// The connection alone, with the keys the login uses.
double ConnectionSeconds(const std::string& database, const std::string& user, const std::string& password)
{
    const std::string host = bench::Env("ZELVO_PGHOST"), port = bench::Env("ZELVO_PGPORT", "5432");
    const auto start = bench::Clock::now();
    PGconn* c =
        PQsetdbLogin(host.c_str(), port.c_str(), nullptr, nullptr, database.c_str(), user.c_str(), password.c_str());
    const bool ok = PQstatus(c) == CONNECTION_OK;
    const auto end = bench::Clock::now();
    PQfinish(c);
    return ok ? bench::Seconds(start, end) : -1;
}

// The statements a log-in sent, read from its echo: the lines that are commands ("query " and bare ones).
std::vector<std::string> EchoedCommands(const std::string& echo)
{
    std::vector<std::string> commands;
    size_t start = 0;
    while (start < echo.size()) {
        size_t end = echo.find('\n', start);
        if (end == std::string::npos) end = echo.size();
        std::string line = echo.substr(start, end - start);
        start = end + 1;
        if (line.rfind("query ", 0) == 0) line = line.substr(6);
        std::string head = line.substr(0, 7);
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == "select ") commands.push_back(line);
    }
    return commands;
}

// The floor: a bare connection with the log-in's keys and its statements, each result read and freed.
double FloorSeconds(const std::string& database, const std::string& user, const std::string& password,
                    const std::vector<std::string>& commands)
{
    const std::string host = bench::Env("ZELVO_PGHOST"), port = bench::Env("ZELVO_PGPORT", "5432");
    const auto start = bench::Clock::now();
    PGconn* c =
        PQsetdbLogin(host.c_str(), port.c_str(), nullptr, nullptr, database.c_str(), user.c_str(), password.c_str());
    const bool ok = PQstatus(c) == CONNECTION_OK && PQsetClientEncoding(c, "LATIN1") == 0;
    PQclear(PQexec(c, "SET search_path TO public, \"MATRIZ\";"));
    for (const std::string& command : commands) {
        PGresult* r = PQexec(c, command.c_str());
        for (int row = 0; row < PQntuples(r); ++row)
            for (int col = 0; col < PQnfields(r); ++col) (void)PQgetvalue(r, row, col);
        PQclear(r);
    }
    const auto end = bench::Clock::now();
    PQfinish(c);
    return ok ? bench::Seconds(start, end) : -1;
}

} // namespace

int main(int, char** argv)
{
    bench::Bench b("login_bench", "zelvo_bench_login");
    if (!b.Start(argv[0])) return 2;
    gVersion = "1.0.15";
    if (!b.PrepareSaid("50,000 more clients, 10,000 group members",
                       bench::FiledClientsSql(50000, "BX") + bench::GroupsSql("BX")))
        return 1;

    const std::string user = DemoLogin("LOGIN_USER"), password = DemoLogin("LOGIN_PASSWORD");
    const wxString configFile = wxGetCwd() + "/login-bench.ini";
    if (wxFileExists(configFile)) wxRemoveFile(configFile);
    auto* config = new wxFileConfig("zelvo", wxEmptyString, configFile, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config->SetRecordDefaults(true);
    delete wxConfigBase::Set(config);
    config->Write("/Login/Usuario", wxString::FromUTF8(user.c_str()));
    config->Write("/Login/Sucursal", wxString::FromUTF8(DemoLogin("LOGIN_BRANCH").c_str()));
    config->Write("/Login/BD", wxString(b.Database()));
    config->Write("/Login/Servidor", wxString::FromUTF8(bench::Env("ZELVO_PGHOST").c_str()));
    config->Write("/Login/Puerto", wxString::FromUTF8(bench::Env("ZELVO_PGPORT", "5432").c_str()));
    config->Flush();

    // The first log-in's echo gives the floor its statements.
    b.EchoInMemory();

    std::vector<double> ready, built, drawn, connect, catalogs, floor;
    std::vector<std::string> commands;
    int status = 0;
    for (int run = 0; run < kRuns; ++run) {
        double c = ConnectionSeconds(b.Database(), user, password);
        if (c < 0) {
            std::fprintf(stderr, "login_bench: the demo user cannot connect\n");
            status = 1;
            break;
        }
        connect.push_back(c);

        if (!commands.empty()) floor.push_back(FloorSeconds(b.Database(), user, password, commands));

        CloseSession();
        b.ClearEcho();
        TopFrame* frame = nullptr;
        ready.push_back(bench::Bench::Time(1, [&] {
            const auto start = bench::Clock::now();
            frame = new TopFrame(
                [&password](TopFrame*) { return LoginWithPassword(wxString::FromUTF8(password.c_str())); });
            built.push_back(bench::Seconds(start, bench::Clock::now()));
            frame->Timer().Stop();
            frame->Show();
            bench::Bench::Draw(frame);
            drawn.push_back(bench::Seconds(start, bench::Clock::now()) - built.back());
        }));
        if (commands.empty()) commands = EchoedCommands(b.EchoText());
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

    if (!ready.empty() && !floor.empty()) {
        // The first log-in only read the statements; the others ran beside their floor.
        ready.erase(ready.begin());
        built.erase(built.begin());
        drawn.erase(drawn.begin());
        const double r = bench::Median(ready), c = bench::Median(connect), l = bench::Median(catalogs),
                     f = bench::Median(floor);
        long members = static_cast<long>(CatalogoIntegrantes.size());
        std::printf("Runs: %d (medians)\n", static_cast<int>(ready.size()));
        std::printf("  log-in to a ready frame:        %8.1f ms (best %.1f)\n", r * 1000,
                    *std::min_element(ready.begin(), ready.end()) * 1000);
        // Where the log-in's time goes: the frame built with the log-in and the catalogues, then shown and drawn.
        std::printf("    of which the frame built:     %8.1f ms; shown and drawn %.1f ms\n",
                    bench::Median(built) * 1000, bench::Median(drawn) * 1000);
        std::printf("  floor: connection and its %zu statements %8.1f ms (best %.1f)  ratio %.2f (goal 1.50)\n",
                    commands.size(), f * 1000, *std::min_element(floor.begin(), floor.end()) * 1000, r / f);
        std::printf("  connection alone:               %8.1f ms\n", c * 1000);
        std::printf("  LoadCatalogs alone:             %8.1f ms  (%ld group members, %d accounts)\n", l * 1000, members,
                    CatalogRowCounts[1]);
        if (r - c > 1.0) status = 1;
    }

    delete wxConfigBase::Set(nullptr);
    if (wxFileExists(configFile)) wxRemoveFile(configFile);
    b.Finish();
    return status;
}
