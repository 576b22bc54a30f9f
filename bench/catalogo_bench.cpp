// The chart of accounts "Cuentas" on a chart enlarged to 5,000 accounts: the list drawn from CatalogoCuentas
// (its refresh after every editor, and its whole opening), against the time of the chart's select
// "SELECT * from scatalogo(NULL);" alone, which fills that map at login. Goal: within 1.2x. The account
// editor, whose parent choice lists the whole chart, is timed beside it.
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
#include "accounting/dlgCatalogo.h"
#include "accounting/dlgCatalogoGrid.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_catalogo";
const char* const kSelect = "SELECT * from scatalogo(NULL);";
const int kRuns = 9;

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
    if (!ok) std::fprintf(stderr, "catalogo_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database whose chart grows to 5,000 accounts: 50 summary accounts under ACTIVO, each
// with its postable sub-accounts.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "catalogo_bench: %s", PQerrorMessage(admin));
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
        INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo)
        SELECT '19' || lpad(s::text, 2, '0'), '1', 'GRUPO DE CUENTAS DE PRUEBA ' || s, 0, 0, 0
        FROM generate_series(1, 50) AS s;
        INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo)
        SELECT '19' || lpad(s::text, 2, '0') || lpad(k::text, 3, '0'), '19' || lpad(s::text, 2, '0'),
               'CUENTA AFECTABLE DE PRUEBA NÚMERO ' || s || '-' || k || ' CON UN NOMBRE LARGO', 0, 0, 1
        FROM generate_series(1, 50) AS s CROSS JOIN generate_series(1, 200) AS k
        WHERE (SELECT count(*) FROM catalogo) + (s - 1) * 200 + k <= 5000;
        ANALYZE;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "catalogo_bench: %s", PQerrorMessage(db));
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
        std::fprintf(stderr, "catalogo_bench: %s", PQerrorMessage(SessionConnection));
        return false;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, \"MATRIZ\";"));
    SessionConnected = 1;
    return true;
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
        std::fprintf(stderr, "catalogo_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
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
        std::fprintf(stderr, "catalogo_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "catalogo_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (a chart of 5,000 accounts)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase() || !OpenSession()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    // The query echo would dominate the figures on a terminal: it goes to a file.
    std::ofstream quiet("catalogo-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogCuentas();
    const int accounts = static_cast<int>(CatalogoCuentas.size());

    std::vector<double> select, load, refresh, opening, shown, editor;
    int status = 0;
    RunCommand(kSelect, Echo::None); // warm the server's caches and plans once
    SetSessionResult(nullptr);
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        RunCommand(kSelect, Echo::None);
        SetSessionResult(nullptr);
        select.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        LoadCatalogCuentas();
        load.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        auto* list = new dlgCatalogoGrid(nullptr);
        opening.push_back(Seconds(start, Clock::now()));
        list->Show();
        list->Update();
        DrainEvents();
        shown.push_back(Seconds(start, Clock::now()));
        if (list->Grid()->GetNumberRows() != accounts || boxes.shown) status = 1;

        start = Clock::now();
        list->LlenaGrid();
        list->Update();
        refresh.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        {
            dlgCatalogo edit(list, accounts / 2);
        }
        editor.push_back(Seconds(start, Clock::now()));
        list->Destroy();
        DrainEvents();
    }
    SetQueryLogSink(nullptr);

    const double s = Median(select), r = Median(refresh), o = Median(opening);
    std::printf("Accounts: %d; runs: %d (medians)\n", accounts, kRuns);
    std::printf("  %s alone:     %8.1f ms\n", kSelect, s * 1000);
    std::printf("  list refresh from the map (LlenaGrid):  %8.1f ms  (%.2fx, goal 1.2x)\n", r * 1000, r / s);
    std::printf("  list opening (built and filled):        %8.1f ms  (%.2fx)\n", o * 1000, o / s);
    std::printf("  list opening, shown and drawn:          %8.1f ms\n", Median(shown) * 1000);
    std::printf("  the map loaded as at login:             %8.1f ms\n", Median(load) * 1000);
    std::printf("  account editor with the whole chart:    %8.1f ms\n", Median(editor) * 1000);
    if (status) std::fprintf(stderr, "catalogo_bench: the list did not show the whole chart\n");

    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
