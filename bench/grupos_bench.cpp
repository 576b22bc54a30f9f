// The lists "Grupos" and "Empresas" on the demo enlarged to 1,000 groups of ten members (as the log-in bench
// enlarges it) and 1,000 employer companies: each list's refresh (the catalogue reloaded and the grid
// refilled) against the catalogue's select alone, "SELECT * from sgrupo(NULL);" and
// "SELECT * from sempresa(null);". Goal: within 1.2x.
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
#include "clients/dlgEmpresasGrid.h"
#include "clients/dlgGrupoGrid.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_grupos";
const char* const kGrupos = "SELECT * from sgrupo(NULL);";
const char* const kEmpresas = "SELECT * from sempresa(null);";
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
    if (!ok) std::fprintf(stderr, "grupos_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database with 10,000 more clients in 1,000 groups of ten, and 1,000 more companies.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "grupos_bench: %s", PQerrorMessage(admin));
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
        SELECT 1, 1, 2, 'GX' || lpad(g::text, 8, '0'), 'SOCIA ' || g, 'PATERNO ' || (g % 997),
               'MATERNO ' || (g % 991), '', date '2015-01-01' + (g % 3650), date '2015-01-01' + (g % 3650),
               date '1950-01-01' + (g % 18000), 1000 + g % 9000, 0, 500 + g % 700
        FROM generate_series(1, 10000) AS g;
        INSERT INTO grupo (sucursalid, nombre, nointegrantes, horapago)
        SELECT 1, 'GRUPO SOLIDARIO DE PRUEBA ' || g, 10, lpad((8 + g % 10)::text, 2, '0') || ':00'
        FROM generate_series(1, 1000) AS g;
        INSERT INTO integrante (clienteid, grupoid, nointegrante, marca)
        SELECT c.clienteid, gr.grupoid, c.n % 10 + 1, 1
        FROM (SELECT clienteid, row_number() OVER (ORDER BY clienteid) - 1 AS n
              FROM cliente WHERE clave LIKE 'GX%') c
        JOIN (SELECT grupoid, row_number() OVER (ORDER BY grupoid) - 1 AS n
              FROM grupo WHERE nombre LIKE 'GRUPO SOLIDARIO DE PRUEBA %') gr ON gr.n = c.n / 10;
        INSERT INTO empresa (estadoid, municipioid, coloniaid, nombre, calle, noexterior, nointerior, entrecalles,
                             referenciadomicilio, codigopostal)
        SELECT 21, 1, 1 + g % 9, 'EMPRESA EMPLEADORA DE PRUEBA NÚMERO ' || g || ', S.A. DE C.V.', 'AV. REFORMA',
               (100 + g)::text, '', 'CALLE 7 NTE. Y CALLE 9 NTE.', 'EDIFICIO DE OFICINAS', 72000
        FROM generate_series(1, 1000) AS g;
        ANALYZE;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "grupos_bench: %s", PQerrorMessage(db));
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
        std::fprintf(stderr, "grupos_bench: %s", PQerrorMessage(SessionConnection));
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
        std::fprintf(stderr, "grupos_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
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
        std::fprintf(stderr, "grupos_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "grupos_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (1,000 groups of ten, 1,000 companies)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase() || !OpenSession()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    // The query echo would dominate the figures on a terminal: it goes to a file.
    std::ofstream quiet("grupos-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogGrupos();
    LoadCatalogEmpresas();
    const size_t grupos = CatalogoGrupos.size(), empresas = CatalogoEmpresas.size();
    auto* grupoList = new dlgGrupoGrid(nullptr);
    auto* empresaList = new dlgEmpresasGrid(nullptr);
    grupoList->Show();
    empresaList->Show();
    DrainEvents();

    std::vector<double> grupoSelect, grupoRefresh, empresaSelect, empresaRefresh;
    for (const char* select : {kGrupos, kEmpresas}) { // warm the server's caches and plans once
        RunCommand(select, Echo::None);
        SetSessionResult(nullptr);
    }
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        RunCommand(kGrupos, Echo::None);
        SetSessionResult(nullptr);
        grupoSelect.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        grupoList->FillGrid();
        grupoList->Update();
        grupoRefresh.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        RunCommand(kEmpresas, Echo::None);
        SetSessionResult(nullptr);
        empresaSelect.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        empresaList->FillGrid();
        empresaList->Update();
        empresaRefresh.push_back(Seconds(start, Clock::now()));
    }
    SetQueryLogSink(nullptr);
    int status = 0;
    if (static_cast<size_t>(grupoList->List().Grid()->GetNumberRows()) != grupos ||
        static_cast<size_t>(empresaList->List().Grid()->GetNumberRows()) != empresas || boxes.shown)
        status = 1;

    const double gs = Median(grupoSelect), gr = Median(grupoRefresh);
    const double es = Median(empresaSelect), er = Median(empresaRefresh);
    std::printf("Groups: %zu; companies: %zu; runs: %d (medians)\n", grupos, empresas, kRuns);
    std::printf("  %s alone:           %8.2f ms\n", kGrupos, gs * 1000);
    std::printf("  group list refresh (FillGrid):        %8.2f ms  (%.2fx, goal 1.2x)\n", gr * 1000, gr / gs);
    std::printf("  %s alone:         %8.2f ms\n", kEmpresas, es * 1000);
    std::printf("  company list refresh (FillGrid):      %8.2f ms  (%.2fx, goal 1.2x)\n", er * 1000, er / es);
    if (status) std::fprintf(stderr, "grupos_bench: a list did not show its whole catalogue\n");

    grupoList->Destroy();
    empresaList->Destroy();
    DrainEvents();
    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
