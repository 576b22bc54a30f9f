// The homonym list on a database enlarged to 100,000 clients with common Mexican names: the whole fill of
// the window (its search sent and its grid written) against the time of "select * from shomonimos(...)"
// alone. Goals: the function within 100 ms, the list within 1.2x of it.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEST_USER, ZELVO_TEST_PASSWORD, ZELVO_TEMPLATE) and a display (xvfb-run).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "BenchSupport.h"
#include "clients/dlgHomonimos.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_homonimos";
const char* const kSelect = "select * from shomonimos(0, 'hernandez', 'lopez', 'maria');";
const int kRuns = 15;
int gClients = 0; // every client of the enlarged database

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

std::string Env(const char* name, const char* fallback = "")
{
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool Admin(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) std::fprintf(stderr, "homonimos_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database with 100,000 more natural persons: surnames and given names drawn from common
// ones, so a frequent name has many namesakes.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "homonimos_bench: %s", PQerrorMessage(admin));
        PQfinish(admin);
        return false;
    }
    bool ok = Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);") &&
              Admin(admin, std::string("CREATE DATABASE ") + kDatabase + " TEMPLATE " +
                               Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;");
    PQfinish(admin);
    if (!ok) return false;

    PGconn* db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    // The names below are written in UTF-8: the connection is told so before it reads them.
    ok = PQstatus(db) == CONNECTION_OK && Admin(db, "SET client_encoding = 'UTF8';") &&
         Admin(db, bench::CommonNamesSql() + R"SQL(
        INSERT INTO cliente (sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid, nosolicitud,
                             clave, nombre, paterno, materno, razonsocial, fechasolicitud, fechaalta)
        SELECT 1, 'ADM', 'ADM', 1, 2, 1, 100000 + g, 'BH' || lpad(g::text, 8, '0'),
               a.nom[1 + g % 30] || CASE WHEN g % 3 = 0 THEN ' ' || a.nom[1 + (g / 30) % 30] ELSE '' END,
               a.ap[1 + g % 50], a.ap[1 + (g / 50) % 50], '', date '2020-01-01' + (g % 3650), now()
        FROM a, generate_series(1, 100000) AS g;
        ANALYZE;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "homonimos_bench: %s", PQerrorMessage(db));
    if (ok) {
        PGresult* r = PQexec(db, "SELECT count(*) FROM cliente");
        if (PQresultStatus(r) == PGRES_TUPLES_OK) gClients = std::atoi(PQgetvalue(r, 0, 0));
        PQclear(r);
    }
    PQfinish(db);
    return ok;
}

void DropDatabase()
{
    CloseSession();
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK)
        Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);");
    PQfinish(admin);
}

// The program's session as a login role, on the demo branch's search path.
bool OpenSession()
{
    CloseSession();
    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "homonimos_bench: %s", PQerrorMessage(SessionConnection));
        return false;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, \"MATRIZ\";"));
    SessionConnected = 1;
    return true;
}

int Count(const char* sql)
{
    RunCommand(sql, Echo::None);
    int n = ResultRows() > 0 ? ResultInt(0, 0) : -1;
    SetSessionResult(nullptr);
    return n;
}

// A box means something failed: say so and answer it.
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
        std::fprintf(stderr, "homonimos_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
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
        std::fprintf(stderr, "homonimos_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "homonimos_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (100,000 more clients of common names)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase() || !OpenSession()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    std::ofstream quiet("homonimos-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    const int found = Count("select count(*) from shomonimos(0, 'hernandez', 'lopez', 'maria')");

    std::vector<double> select, opening, fill;
    int status = 0;
    RunCommand(kSelect, Echo::None); // warm the server's caches and plans once
    SetSessionResult(nullptr);
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        RunCommand(kSelect, Echo::None);
        SetSessionResult(nullptr);
        select.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        auto* dlg = new dlgHomonimos(nullptr, "hernandez", "lopez", "maria");
        opening.push_back(Seconds(start, Clock::now()));
        if (dlg->Grid()->GetNumberRows() != found || boxes.shown) status = 1;
        start = Clock::now();
        dlg->FillGrid();
        fill.push_back(Seconds(start, Clock::now()));
        dlg->Destroy();
        DrainEvents();
    }
    SetQueryLogSink(nullptr);

    const double s = Median(select), o = Median(opening), f = Median(fill);
    std::printf("Clients: %d; homonyms found: %d; runs: %d (medians)\n", gClients, found, kRuns);
    std::printf("  %s alone: %8.1f ms  (goal 100 ms)\n", kSelect, s * 1000);
    std::printf("  opening the list (built and filled):  %8.1f ms\n", o * 1000);
    std::printf("  FillGrid (the list's refill):         %8.1f ms  (%.2fx, goal 1.2x)\n", f * 1000, f / s);
    if (status) std::fprintf(stderr, "homonimos_bench: the list did not show the homonyms\n");

    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
