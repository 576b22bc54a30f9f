// The client document checklist "Check-List Documentación" on a database enlarged to 50,000 more clients,
// each with its checklist (350,000 checklist rows): the whole fill of the demo client's checklist (select,
// rows written into the table, cell kinds), against the time of its select
// "SELECT * from sdocumentoingreso(10);" alone. Goal: within 1.2x.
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
#include "clients/dlgDocumentos.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_documentos";
const char* const kSelect = "SELECT * from sdocumentoingreso(10);";
const int kRuns = 41;
int gChecklist = 0; // every checklist row of the enlarged database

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
    if (!ok) std::fprintf(stderr, "documentos_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database with 50,000 more clients (as the log-in benchmark enlarges it), each with
// the checklist the window would have created, a third of it delivered.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "documentos_bench: %s", PQerrorMessage(admin));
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
        INSERT INTO documento (usuario, clienteid, tipodocumentoid, entregado, fecha)
        SELECT CASE WHEN (c.clienteid + t.tipodocumentoid) % 3 = 0 THEN 'ADM' ELSE '' END, c.clienteid,
               t.tipodocumentoid, CASE WHEN (c.clienteid + t.tipodocumentoid) % 3 = 0 THEN 1 ELSE 0 END,
               CASE WHEN (c.clienteid + t.tipodocumentoid) % 3 = 0 THEN c.fechasolicitud END
        FROM cliente c CROSS JOIN tipodocumento t
        WHERE c.clave LIKE 'BX%' AND t.indicador1 <> 0;
        ANALYZE;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "documentos_bench: %s", PQerrorMessage(db));
    if (ok) {
        PGresult* r = PQexec(db, "SELECT count(*) FROM documento");
        if (PQresultStatus(r) == PGRES_TUPLES_OK) gChecklist = std::atoi(PQgetvalue(r, 0, 0));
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
        std::fprintf(stderr, "documentos_bench: %s", PQerrorMessage(SessionConnection));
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
        std::fprintf(stderr, "documentos_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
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
        std::fprintf(stderr, "documentos_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "documentos_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (50,000 more clients, each with a checklist)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase() || !OpenSession()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    // The query echo would dominate the figures on a terminal: it goes to a file.
    std::ofstream quiet("documentos-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogs();
    gSerie = "ADM";
    // The demo client alone in the client list, at row 0.
    CatalogoClientes.clear();
    cCliente& demo = CatalogoClientes[10];
    demo.Clear();
    demo.ClienteID = 10;

    int status = 0;
    auto* dlg = new dlgDocumentos(nullptr, 0);
    dlg->Show();
    DrainEvents();
    if (dlg->Checklist().RowCount() != 7 || boxes.shown) status = 1;

    std::vector<double> select, fill;
    RunCommand(kSelect, Echo::None); // warm the server's caches and plans once
    SetSessionResult(nullptr);
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        RunCommand(kSelect, Echo::None);
        SetSessionResult(nullptr);
        select.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        dlg->FillGrid();
        fill.push_back(Seconds(start, Clock::now()));
        if (dlg->Checklist().RowCount() != 7) status = 1;
        DrainEvents();
    }
    dlg->Destroy();
    DrainEvents();
    SetQueryLogSink(nullptr);

    const double s = Median(select), f = Median(fill);
    std::printf("Checklist rows: %d; runs: %d (medians)\n", gChecklist, kRuns);
    std::printf("  %s alone:  %8.3f ms\n", kSelect, s * 1000);
    std::printf("  FillGrid (select and table):             %8.3f ms  (%.2fx, goal 1.2x)\n", f * 1000, f / s);
    if (status) std::fprintf(stderr, "documentos_bench: the checklist did not show the demo client's 7 documents\n");

    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
