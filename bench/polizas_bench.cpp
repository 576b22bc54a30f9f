// The journal entry list "Polizas" on a month of 20,000 entries (March 2027, all types, two lines each) and a
// year of 240,000 around it: the refill of the window (F2: the select, the grid made to hold its rows,
// drawn), against the time of its select "select * from spolizas(1,2027,3,'ADM','<');" alone. Goal: within
// 1.2x.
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
#include "accounting/dlgPolizas.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_polizas";
const char* const kSelect = "select * from spolizas(1,2027,3,'ADM','<');";
const int kRuns = 15;
const int kMonth = 20000; // entries of the listed month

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
    if (!ok) std::fprintf(stderr, "polizas_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database with 20,000 entries in every month of 2027 (types D, I, E and O in turn), two
// balanced lines each, numbered per period and type as the counters say.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "polizas_bench: %s", PQerrorMessage(admin));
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
        SET session_replication_role = replica;
        INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto,
                            seriealta)
        SELECT 1, 'ADM', p.periodoid, make_date(2027, m, 1 + n % 28), (ARRAY['D', 'I', 'E', 'O'])[1 + n % 4],
               1 + n / 4, 1 + n / 4, 'P', 'MOVIMIENTO DE PRUEBA ' || n || ' DEL MES ' || m, 'ADM'
        FROM generate_series(1, 12) AS m CROSS JOIN generate_series(0, 19999) AS n
        JOIN periodo p ON p.sucursalid = 1 AND p.ejercicio = 2027 AND p.periodo = m;
        INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto)
        SELECT z.sucursalid, z.periodoid, z.polizaid, CASE WHEN l = 1 THEN '540104' ELSE '110102' END,
               CASE WHEN l = 1 THEN 1 + z.polizaid % 997 ELSE 0 END,
               CASE WHEN l = 2 THEN 1 + z.polizaid % 997 ELSE 0 END, 'PRUEBA', 'MOVIMIENTO DE PRUEBA'
        FROM poliza z CROSS JOIN generate_series(1, 2) AS l
        WHERE z.concepto LIKE 'MOVIMIENTO DE PRUEBA %';
        INSERT INTO polizanumero AS x (periodoid, tipo, ultimo)
        SELECT periodoid, tipo, max(numero) FROM poliza GROUP BY periodoid, tipo
        ON CONFLICT (periodoid, tipo) DO UPDATE SET ultimo = greatest(x.ultimo, EXCLUDED.ultimo);
        SET session_replication_role = DEFAULT;
        ANALYZE;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "polizas_bench: %s", PQerrorMessage(db));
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
        std::fprintf(stderr, "polizas_bench: %s", PQerrorMessage(SessionConnection));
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
        std::fprintf(stderr, "polizas_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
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
        std::fprintf(stderr, "polizas_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "polizas_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (240,000 entries in 2027, 20,000 of them in March)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase() || !OpenSession()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    // The query echo would dominate the figures on a terminal: it goes to a file.
    std::ofstream quiet("polizas-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogs();
    gNombreSucursal = "MATRIZ";
    gSucursalID = 1;
    gSerie = "ADM";
    SetClockHook([] { return wxDateTime(15, wxDateTime::Mar, 2027, 10, 0, 0); });
    const int month = Count("select count(*) from spolizas(1,2027,3,'ADM','<')");

    auto* dlg = new dlgPolizas(nullptr);
    ShowChoiceText(dlg->Tipo(), "<TODAS>");
    dlg->Show();
    dlg->Update();
    DrainEvents();

    std::vector<double> select, fill, drawn, repaint;
    int status = month == kMonth ? 0 : 1;
    RunCommand(kSelect, Echo::None); // warm the server's caches and plans once
    SetSessionResult(nullptr);
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        RunCommand(kSelect, Echo::None);
        SetSessionResult(nullptr);
        select.push_back(Seconds(start, Clock::now()));

        // F2 as the user presses it: the command, the fill, then the grid drawn.
        start = Clock::now();
        wxCommandEvent refresh(wxEVT_MENU, 0);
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
        if (dlg->Grid()->GetNumberRows() != month || boxes.shown) status = 1;
    }
    SetQueryLogSink(nullptr);
    dlg->Destroy();
    DrainEvents();

    const double s = Median(select), f = Median(fill), d = Median(drawn);
    std::printf("Entries in the month: %d; runs: %d (medians)\n", month, kRuns);
    std::printf("  %s alone: %8.1f ms\n", kSelect, s * 1000);
    std::printf("  refill (F2, select and grid):                     %8.1f ms  (%.2fx)\n", f * 1000, f / s);
    std::printf("  refill, drawn:                                    %8.1f ms  (%.2fx, goal 1.2x)\n", d * 1000, d / s);
    std::printf("  of which drawing the rows shown (a repaint alone): %7.1f ms\n", Median(repaint) * 1000);
    if (status) std::fprintf(stderr, "polizas_bench: the list did not show the month's entries\n");

    SetClockHook(nullptr);
    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
