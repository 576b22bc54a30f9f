// The loan list "Prestamos" on a database enlarged to 100,000 loans, 4,000 of them applied for in the listed
// month: the refill of the window (F2: the select, the grid made to hold exactly its rows, drawn), against the
// time of its select "select * from sprestamogrid(1, 2030, 3);" alone. Goal: within 1.2x. Also a refill to
// another month of as many loans (April 2030), where every row shown changes and is drawn again.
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
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "servicing/dlgPrestamoGrid.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_prestamogrid";
const char* const kSelect = "select * from sprestamogrid(1, 2030, 3);";
const int kRuns = 15;
int gLoans = 0; // every loan of the enlarged database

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
    if (!ok) std::fprintf(stderr, "prestamogrid_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database with 20,000 more clients and 100,000 more loans applied for over ten years;
// 4,000 of them in March 2030 and 4,000 in April 2030, months the demo itself leaves empty. Individual loans and group members'
// loans, of every status. The change log's trigger writes each loan's first snapshot, as it would.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "prestamogrid_bench: %s", PQerrorMessage(admin));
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
        INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                             nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud)
        SELECT 100000 + g, 1, 'ADM', 'ADM', CASE WHEN g % 20 = 0 THEN 2 ELSE 1 END, 2, 1, 100000 + g,
               'BL' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991),
               CASE WHEN g % 20 = 0 THEN 'EMPRESA ' || g || ', S.A. DE C.V.' ELSE '' END, date '2020-01-01'
        FROM generate_series(1, 20000) AS g;
        INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
        SELECT 1, 100000 + g, CASE WHEN g % 4 = 0 THEN 2 ELSE 1 END, 100000 + 1 + g % 20000
        FROM generate_series(1, 100000) AS g;
        INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                              finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                              monto, fecha, nosolicitud, tipointegrante, destino, usuarioalta)
        SELECT 1, CASE WHEN g % 4 = 0 THEN 'PG' ELSE 'PI' END, 'ADM', 'ADM', CASE WHEN g % 4 = 0 THEN 2 ELSE 1 END,
               100000 + 1 + g % 20000, 1 + g % 7, 1, 4,
               CASE WHEN g % 7 = 0 THEN NULL ELSE 'PB' || lpad(g::text, 8, '0') END, 12, 36, 72,
               1000 + (g % 150) * 100 + 0.5,
               CASE WHEN g <= 4000 THEN date '2030-03-01' + (g % 31)   -- March 2030
                    WHEN g <= 8000 THEN date '2030-04-01' + (g % 30)   -- April 2030
                    ELSE date '2020-01-01' + (g % 3650) END,            -- 2020 to 2029
               100000 + g, 4, 'DESTINO ' || g, 'ADM'
        FROM generate_series(1, 100000) AS g;
        ANALYZE;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "prestamogrid_bench: %s", PQerrorMessage(db));
    if (ok) {
        PGresult* r = PQexec(db, "SELECT count(*) FROM prestamo");
        if (PQresultStatus(r) == PGRES_TUPLES_OK) gLoans = std::atoi(PQgetvalue(r, 0, 0));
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
        std::fprintf(stderr, "prestamogrid_bench: %s", PQerrorMessage(SessionConnection));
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
        std::fprintf(stderr, "prestamogrid_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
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
        std::fprintf(stderr, "prestamogrid_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "prestamogrid_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (100,000 more loans, 4,000 of them in March 2030)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase() || !OpenSession()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    // The query echo would dominate the figures on a terminal: it goes to a file.
    std::ofstream quiet("prestamogrid-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogs();
    gNombreSucursal = "MATRIZ";
    gSucursalID = 1;
    SetClockHook([] { return wxDateTime(15, wxDateTime::Mar, 2030, 10, 0, 0); });
    const int month = Count("select count(*) from sprestamogrid(1, 2030, 3)");

    auto* dlg = new dlgPrestamoGrid(nullptr);
    dlg->Show();
    dlg->Update();
    DrainEvents();

    std::vector<double> select, fill, drawn, repaint, other;
    int status = dlg->Grid()->GetNumberRows() == month ? 0 : 1;
    RunCommand(kSelect, Echo::None); // warm the server's caches and plans once
    SetSessionResult(nullptr);
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        RunCommand(kSelect, Echo::None);
        SetSessionResult(nullptr);
        select.push_back(Seconds(start, Clock::now()));

        // F2 as the user presses it: the command, the fill, then the grid drawn.
        start = Clock::now();
        wxCommandEvent refresh(wxEVT_MENU, 2);
        dlg->ProcessWindowEvent(refresh);
        fill.push_back(Seconds(start, Clock::now()));
        dlg->Grid()->Update();
        DrainEvents();
        drawn.push_back(Seconds(start, Clock::now()));
        start = Clock::now();
        dlg->Grid()->Refresh();
        dlg->Grid()->Update();
        DrainEvents();
        repaint.push_back(Seconds(start, Clock::now()));

        // Another month of as many loans, and back: every row shown is new.
        for (const char* periodo : {"4", "3"}) {
            dlg->Periodo()->ChangeValue(periodo);
            start = Clock::now();
            wxCommandEvent change(wxEVT_MENU, 2);
            dlg->ProcessWindowEvent(change);
            dlg->Grid()->Update();
            DrainEvents();
            other.push_back(Seconds(start, Clock::now()));
            if (dlg->Grid()->GetNumberRows() != month) status = 1;
        }
        if (dlg->Grid()->GetNumberRows() != month || boxes.shown) status = 1;
    }
    SetQueryLogSink(nullptr);
    dlg->Destroy();
    DrainEvents();

    const double s = Median(select), f = Median(fill), d = Median(drawn);
    std::printf("Loans: %d, %d in the month; runs: %d (medians)\n", gLoans, month, kRuns);
    std::printf("  %s alone: %8.1f ms\n", kSelect, s * 1000);
    std::printf("  refill (F2, select and grid):                     %8.1f ms  (%.2fx)\n", f * 1000, f / s);
    std::printf("  refill, drawn:                                    %8.1f ms  (%.2fx, goal 1.2x)\n", d * 1000, d / s);
    std::printf("  refill to another month, drawn:                   %8.1f ms  (%.2fx)\n", Median(other) * 1000,
                Median(other) / s);
    std::printf("  of which drawing the rows shown (a repaint alone): %7.1f ms\n", Median(repaint) * 1000);
    if (status) std::fprintf(stderr, "prestamogrid_bench: the list did not show the month's loans\n");

    SetClockHook(nullptr);
    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
