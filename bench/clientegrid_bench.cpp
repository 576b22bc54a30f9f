// The client list "Expedientes" on a database enlarged to 100,000 clients, 5,000 of them filed in the listed
// month: the whole opening of the window (the month's clients loaded into CatalogoClientes and written into
// the grid), against the time of its select "select * from scliente(year,month);" alone. Goal: within 1.2x.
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
#include "clients/dlgClienteGrid.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_clientegrid";
const char* const kSelect = "select * from scliente(2030,3);";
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
    if (!ok) std::fprintf(stderr, "clientegrid_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database with 100,000 more clients, filed over ten years; 5,000 of them in March 2030,
// a month the demo itself leaves empty.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "clientegrid_bench: %s", PQerrorMessage(admin));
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
        INSERT INTO cliente (sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid, nosolicitud,
                             clave, nombre, paterno, materno, razonsocial, fechasolicitud, fechaalta, fechanacimiento,
                             calle, noexterior, rfc, curp, ingresomensual, gastomensual)
        SELECT 1, 'ADM', 'ADM', CASE WHEN g % 20 = 0 THEN 2 ELSE 1 END, CASE WHEN g % 7 = 0 THEN 1 ELSE 2 END,
               1 + g % 3, 100000 + g, CASE WHEN g % 7 = 0 THEN ' ' ELSE 'BG' || lpad(g::text, 8, '0') END,
               'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991),
               CASE WHEN g % 20 = 0 THEN 'EMPRESA ' || g || ', S.A. DE C.V.' ELSE '' END,
               CASE WHEN g <= 5000 THEN date '2030-03-01' + (g % 31) -- March 2030
                    ELSE date '2020-01-01' + (g % 3650) END,            -- 2020 to 2029
               now(), date '1950-01-01' + (g % 18000), 'CALLE ' || (g % 500), (g % 900)::text,
               'RFC' || g, 'CURP' || g, 1000 + g % 9000, 500 + g % 700
        FROM generate_series(1, 100000) AS g;
        ANALYZE;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "clientegrid_bench: %s", PQerrorMessage(db));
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
        std::fprintf(stderr, "clientegrid_bench: %s", PQerrorMessage(SessionConnection));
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
        std::fprintf(stderr, "clientegrid_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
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
        std::fprintf(stderr, "clientegrid_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "clientegrid_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (100,000 more clients, 5,000 of them in March 2030)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase() || !OpenSession()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    // The query echo would dominate the figures on a terminal: it goes to a file.
    std::ofstream quiet("clientegrid-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogs();
    gNombreSucursal = "MATRIZ";
    SetClockHook([] { return wxDateTime(15, wxDateTime::Mar, 2030, 10, 0, 0); });
    const int month = Count("select count(*) from scliente(2030,3)");

    std::vector<double> select, opening, shown, load, fill;
    int status = 0;
    RunCommand(kSelect, Echo::None); // warm the server's caches and plans once
    SetSessionResult(nullptr);
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        RunCommand(kSelect, Echo::None);
        SetSessionResult(nullptr);
        select.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        auto* dlg = new dlgClienteGrid(nullptr);
        opening.push_back(Seconds(start, Clock::now()));
        dlg->Show();
        dlg->Update();
        DrainEvents();
        shown.push_back(Seconds(start, Clock::now()));
        if (dlg->Grid()->GetNumberRows() != month || boxes.shown) status = 1;
        start = Clock::now();
        LoadCatalogClientes(2030, 3);
        load.push_back(Seconds(start, Clock::now()));
        start = Clock::now();
        dlg->Grid()->DeleteRows(0, dlg->Grid()->GetNumberRows());
        dlg->FillGrid();
        fill.push_back(Seconds(start, Clock::now()));
        dlg->Destroy();
        DrainEvents();
    }
    SetQueryLogSink(nullptr);

    const double s = Median(select), o = Median(opening), w = Median(shown);
    std::printf("Clients: %d, %d in the month; runs: %d (medians)\n", gClients, month, kRuns);
    std::printf("  %s alone:      %8.1f ms\n", kSelect, s * 1000);
    std::printf("  opening (load and fill):              %8.1f ms  (%.2fx, goal 1.2x)\n", o * 1000, o / s);
    std::printf("  opening, shown and drawn:             %8.1f ms\n", w * 1000);
    std::printf("  of which LoadCatalogClientes:         %8.1f ms\n", Median(load) * 1000);
    std::printf("  of which FillGrid:                    %8.1f ms\n", Median(fill) * 1000);
    if (status) std::fprintf(stderr, "clientegrid_bench: the list did not show the month's clients\n");

    SetClockHook(nullptr);
    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
