// Log-in to a ready main frame on a database enlarged to 50,000 clients (10,000 of them members of 1,000
// groups): the frame built, the user logged in, every catalogue loaded, the window shown and drawn, against its
// floor: a bare connection with the same keys sending the same statements (read from the log-in's own echo)
// one after another. Runs interleave the two; the goal is the log-in within 1.5 times its floor.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE, ZELVO_SOURCE) and a display (xvfb-run).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "BenchSupport.h"
#include "common/Globals.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "shell/ShellServices.h"
#include "shell/TopFrame.h"
#include "support/DbFixture.h"
#include "support/DemoLogin.h"

namespace {

using bench::Clock;
using bench::Env;
using bench::Median;
using bench::Seconds;

const char* const kDatabase = "zelvo_bench_login";
const int kRuns = 9;

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

bool Admin(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) std::fprintf(stderr, "login_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database with 50,000 more clients, 10,000 of them in 1,000 groups.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "login_bench: %s", PQerrorMessage(admin));
        PQfinish(admin);
        return false;
    }
    bool ok = Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);") &&
              Admin(admin, std::string("CREATE DATABASE ") + kDatabase + " TEMPLATE " +
                               Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;");
    PQfinish(admin);
    if (!ok) return false;

    PGconn* db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Admin(db, R"SQL(
        INSERT INTO cliente (sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno, razonsocial,
                             fechasolicitud, fechaalta, fechanacimiento, ingresomensual, ingresoextra, gastomensual)
        SELECT 1, 1, 2, 'BX' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997),
               'MATERNO ' || (g % 991), '', date '2015-01-01' + (g % 3650), date '2015-01-01' + (g % 3650),
               date '1950-01-01' + (g % 18000), 1000 + g % 9000, 0, 500 + g % 700
        FROM generate_series(1, 50000) AS g;
    )SQL" + bench::GroupsSql("BX") + "ANALYZE;");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "login_bench: %s", PQerrorMessage(db));
    PQfinish(db);
    return ok;
}

void DropDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK) Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);");
    PQfinish(admin);
}

// The connection alone, with the keys the login uses.
double ConnectionSeconds(const std::string& user, const std::string& password)
{
    const std::string host = Env("ZELVO_PGHOST"), port = Env("ZELVO_PGPORT", "5432");
    auto start = Clock::now();
    PGconn* c = PQsetdbLogin(host.c_str(), port.c_str(), nullptr, nullptr, kDatabase, user.c_str(), password.c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    auto end = Clock::now();
    PQfinish(c);
    return ok ? Seconds(start, end) : -1;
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
double FloorSeconds(const std::string& user, const std::string& password, const std::vector<std::string>& commands)
{
    const std::string host = Env("ZELVO_PGHOST"), port = Env("ZELVO_PGPORT", "5432");
    auto start = Clock::now();
    PGconn* c = PQsetdbLogin(host.c_str(), port.c_str(), nullptr, nullptr, kDatabase, user.c_str(), password.c_str());
    bool ok = PQstatus(c) == CONNECTION_OK && PQsetClientEncoding(c, "LATIN1") == 0;
    PQclear(PQexec(c, "SET search_path TO public, \"MATRIZ\";"));
    for (const std::string& command : commands) {
        PGresult* r = PQexec(c, command.c_str());
        for (int row = 0; row < PQntuples(r); ++row)
            for (int col = 0; col < PQnfields(r); ++col) (void)PQgetvalue(r, row, col);
        PQclear(r);
    }
    auto end = Clock::now();
    PQfinish(c);
    return ok ? Seconds(start, end) : -1;
}

// A box during the log-in means it failed: say so and answer it instead of waiting for a user.
class NoBoxes : public wxModalDialogHook
{
public:
    bool shown = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        shown = true;
        wxString text = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) text += ": " + box->GetMessage();
        std::fprintf(stderr, "login_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

void DrainEvents()
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (loop.Pending()) loop.Dispatch();
    wxTheApp->ProcessIdle();
}

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "login_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "login_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    gVersion = "1.0.15";
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (50,000 more clients, 10,000 group members)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    const std::string user = DemoLogin("LOGIN_USER"), password = DemoLogin("LOGIN_PASSWORD");
    const wxString configFile = wxGetCwd() + "/login-bench.ini";
    if (wxFileExists(configFile)) wxRemoveFile(configFile);
    auto* config = new wxFileConfig("zelvo", wxEmptyString, configFile, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config->SetRecordDefaults(true);
    delete wxConfigBase::Set(config);
    config->Write("/Login/Usuario", wxString::FromUTF8(user.c_str()));
    config->Write("/Login/Sucursal", wxString::FromUTF8(DemoLogin("LOGIN_BRANCH").c_str()));
    config->Write("/Login/BD", kDatabase);
    config->Write("/Login/Servidor", wxString::FromUTF8(Env("ZELVO_PGHOST").c_str()));
    config->Write("/Login/Puerto", wxString::FromUTF8(Env("ZELVO_PGPORT", "5432").c_str()));
    config->Flush();

    // The query echo would dominate the figures on a terminal: it goes to memory.
    std::ostringstream quiet;
    SetQueryLogSink(&quiet);

    std::vector<double> ready, connect, catalogs, floor;
    std::vector<std::string> commands;
    int status = 0;
    for (int run = 0; run < kRuns; ++run) {
        double c = ConnectionSeconds(user, password);
        if (c < 0) {
            std::fprintf(stderr, "login_bench: the demo user cannot connect\n");
            status = 1;
            break;
        }
        connect.push_back(c);

        if (!commands.empty()) floor.push_back(FloorSeconds(user, password, commands));

        CloseSession();
        quiet.str("");
        auto start = Clock::now();
        auto* frame = new TopFrame([&password](TopFrame*) { return LoginWithPassword(wxString::FromUTF8(password.c_str())); });
        frame->Timer().Stop();
        frame->Show();
        frame->Update();
        DrainEvents();
        auto end = Clock::now();
        ready.push_back(Seconds(start, end));
        if (commands.empty()) commands = EchoedCommands(quiet.str());
        if (boxes.shown || !SessionConnected || CatalogoSucursales.empty()) {
            std::fprintf(stderr, "login_bench: the login or the catalogue load failed\n");
            status = 1;
        }

        auto loadStart = Clock::now();
        LoadCatalogs();
        catalogs.push_back(Seconds(loadStart, Clock::now()));

        frame->Destroy();
        DrainEvents();
    }
    SetQueryLogSink(nullptr);
    CloseSession();
    boxes.Unregister();

    if (!ready.empty() && !floor.empty()) {
        // The first log-in only read the statements; the others ran beside their floor.
        ready.erase(ready.begin());
        const double r = Median(ready), c = Median(connect), l = Median(catalogs), f = Median(floor);
        long members = static_cast<long>(CatalogoIntegrantes.size());
        std::printf("Runs: %d (medians)\n", static_cast<int>(ready.size()));
        std::printf("  log-in to a ready frame:        %8.1f ms (best %.1f)\n", r * 1000,
                    *std::min_element(ready.begin(), ready.end()) * 1000);
        std::printf("  floor: connection and its %zu statements %8.1f ms (best %.1f)  ratio %.2f (goal 1.50)\n",
                    commands.size(), f * 1000, *std::min_element(floor.begin(), floor.end()) * 1000, r / f);
        std::printf("  connection alone:               %8.1f ms\n", c * 1000);
        std::printf("  LoadCatalogs alone:             %8.1f ms  (%ld group members, %d accounts)\n", l * 1000, members,
                    CatalogRowCounts[1]);
        if (r - c > 1.0) status = 1;
    }

    delete wxConfigBase::Set(nullptr);
    if (wxFileExists(configFile)) wxRemoveFile(configFile);
    DropDatabase();
    wxEntryCleanup();
    return status;
}
