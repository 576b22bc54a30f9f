// The notice board on a database enlarged to 50,000 clients with 200,000 notices over 2030 and 2031, 2,000 of
// them about one client: a client's list ("Tablón de Avisos", its whole fill) against "SELECT * from
// ftablon(%li);" alone, for an ordinary client and for that one; and the notice board report's whole refresh
// (grid and row store) against its "select * from rtablonavisos(...);" alone, over a month and over a year of
// every branch. Goal: within 1.2x.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE) and a display (xvfb-run). With --prepare it only builds the database and leaves it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "collections/dlgRTablonAvisos.h"
#include "collections/dlgTablonGrid.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_tablon";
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
    if (!ok) std::fprintf(stderr, "tablon_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// Notices of 2030 and 2031, four for each of 50,000 clients (texts of 40 to 400 characters, one in five
// expired, one in ten no longer in force, filed under the two demo collectors), and 2,000 more about the
// first of them.
const char* const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO cliente (sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno, razonsocial,
                     fechasolicitud, fechaalta)
SELECT 1, 1, 2, 'TX' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991),
       '', date '2020-01-01' + g % 3000, date '2020-01-01' + g % 3000
FROM generate_series(1, 50000) g;
INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
SELECT 1, CASE WHEN g % 3 = 0 THEN 'GES' ELSE 'ADM' END, c.clienteid, date '2030-01-01' + (g * 7) % 730,
       left(repeat('AVISO ' || g || ' PARA EL SOCIO, LLAMAR ANTES DE VISITAR. ', 10), 40 + (g * 13) % 360),
       CASE WHEN g % 10 = 0 THEN 0 ELSE 1 END,
       CASE WHEN g % 5 = 0 THEN date '2029-12-31' ELSE date '2032-12-31' END
FROM generate_series(1, 198000) g
JOIN cliente c ON c.clave = 'TX' || lpad((1 + (g - 1) % 50000)::text, 8, '0');
INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
SELECT 1, 'GES', c.clienteid, date '2030-01-01' + g % 730, 'AVISO FRECUENTE ' || g, 1, NULL
FROM generate_series(1, 2000) g JOIN cliente c ON c.clave = 'TX00000001';
ANALYZE;
)SQL";

bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "tablon_bench: %s", PQerrorMessage(admin));
        PQfinish(admin);
        return false;
    }
    bool ok = Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);") &&
              Admin(admin, std::string("CREATE DATABASE ") + kDatabase + " TEMPLATE " +
                               Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;");
    PQfinish(admin);
    if (!ok) return false;
    PGconn* db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Admin(db, kData);
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "tablon_bench: %s", PQerrorMessage(db));
    PQfinish(db);
    return ok;
}

void DropDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK)
        Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);");
    PQfinish(admin);
}

// A box means a refresh failed: say so and answer it.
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
        std::fprintf(stderr, "tablon_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

struct Figures
{
    std::string what;
    int rows = 0;
    double alone = 0, window = 0;
};

// The function alone (its rows read and let go), then the window's whole fill, run after run.
Figures Measure(const std::string& what, const std::string& call, const std::function<int()>& fill)
{
    Figures f;
    f.what = what;
    std::vector<double> alone, window;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        try {
            RunCommand(call, Echo::Bare);
            f.rows = ResultRows();
        } catch (const ZelvoError& e) {
            std::fprintf(stderr, "tablon_bench: %s\n", e.Text().c_str());
        }
        SetSessionResult(nullptr);
        alone.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        const int rows = fill();
        window.push_back(Seconds(start, Clock::now()));
        if (rows != f.rows)
            std::fprintf(stderr, "tablon_bench: %s: the window holds %d rows, the function %d\n", what.c_str(), rows,
                         f.rows);
    }
    f.alone = Median(alone);
    f.window = Median(window);
    return f;
}

long ClientOf(const char* clave)
{
    RunCommand(std::string("SELECT * from fclientexclave('") + clave + "');", Echo::None);
    const long id = ResultRows() > 0 ? static_cast<long>(ResultInt64(0, 0)) : 0;
    SetSessionResult(nullptr);
    return id;
}

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "tablon_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "tablon_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();

    std::printf("Preparing %s (50,000 clients, 200,000 notices)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));
    if (argc > 1 && std::string(argv[1]) == "--prepare") return 0;

    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "tablon_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, MATRIZ;"));
    SessionConnected = 1;
    gNombreSucursal = "MATRIZ";
    gSucursalID = 1;
    gSerie = "ADM";
    std::ofstream quiet("tablon-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogSucursales();
    LoadCatalogUsuarios();
    NoBoxes boxes;
    boxes.Register();

    std::vector<Figures> figures;
    auto* board = new dlgTablonGrid(nullptr);
    for (const char* clave : {"TX00012345", "TX00000001"}) {
        const long id = ClientOf(clave);
        board->Clave()->ChangeValue(clave);
        wxCommandEvent search(wxEVT_MENU, 10005);
        board->OnBuscar(search);
        if (board->ClienteID() != id) std::fprintf(stderr, "tablon_bench: the search did not find %s\n", clave);
        figures.push_back(Measure(std::string("list of ") + clave,
                                  "SELECT * from ftablon(" + std::to_string(id) + ");", [board] {
                                      board->FillList();
                                      return board->Grid()->GetNumberRows();
                                  }));
    }
    board->Destroy();

    auto* report = new dlgRTablonAvisos(nullptr);
    report->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    struct Span
    {
        const char* what;
        wxDateTime from, to;
        const char* call;
    } spans[] = {{"report of a month", wxDateTime(1, wxDateTime::Mar, 2031), wxDateTime(31, wxDateTime::Mar, 2031),
                  "select * from rtablonavisos(0, '2031-03-01', '2031-03-31', '', '', '' );"},
                 {"report of a year", wxDateTime(1, wxDateTime::Jan, 2031), wxDateTime(31, wxDateTime::Dec, 2031),
                  "select * from rtablonavisos(0, '2031-01-01', '2031-12-31', '', '', '' );"}};
    for (const Span& s : spans) {
        report->FechaInicial()->SetValue(s.from);
        report->FechaFinal()->SetValue(s.to);
        figures.push_back(Measure(s.what, s.call, [report] {
            report->Report().Fill();
            return static_cast<int>(report->Report().Rows().size());
        }));
    }
    report->Destroy();
    SetQueryLogSink(nullptr);
    boxes.Unregister();
    CloseSession();

    int status = boxes.shown ? 1 : 0;
    std::printf("Runs: %d (medians)\n", kRuns);
    for (const Figures& f : figures) {
        const double ratio = f.alone > 0 ? f.window / f.alone : 0;
        std::printf("  %-22s %6d rows  function %8.2f ms  window %8.2f ms  ratio %.2f (goal 1.20)\n", f.what.c_str(),
                    f.rows, f.alone * 1000, f.window * 1000, ratio);
    }
    DropDatabase();
    wxEntryCleanup();
    return status;
}
