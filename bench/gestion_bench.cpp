// The collection actions and the collection alert on a database enlarged to 20,000 clients, 2,000 groups,
// 20,000 loans in force with 240,000 weekly instalments and 100,000 collection actions, 5,000 of them about one
// client: a client's list ("Gestion de cobranza", its whole fill) against "SELECT * from sgestioncliente(%li);"
// alone, for an ordinary client and for that one; and the alert's fill against "select * from
// ralerta('%s','%s');" alone, on a day when a seventh of the loans have an instalment due. Goal: within 1.2x.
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
#include "collections/dlgAlerta.h"
#include "collections/dlgGGestion.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_gestion";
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
    if (!ok) std::fprintf(stderr, "gestion_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// Clients BG00000001.., ten to a group (groups 101 to 2100, half of them collected by ADM, half by GES), one
// loan each of twelve weekly instalments from January 2031 (a seventh of the loans fall due on any weekday),
// five actions a client and 5,000 more about the first.
const char* const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                     nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud)
SELECT 200000 + g, 1, 'ADM', 'ADM', 1, 2, 1, 200000 + g, 'BG' || lpad(g::text, 8, '0'), 'NOMBRE ' || g,
       'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), '', date '2020-01-01'
FROM generate_series(1, 20000) AS g;
INSERT INTO grupo (grupoid, sucursalid, nombre, nointegrantes, horapago)
SELECT 100 + k, 1, 'GRUPO DE PRUEBA ' || k, 10, lpad((8 + k % 10)::text, 2, '0') || ':' || CASE WHEN k % 2 = 0 THEN '00' ELSE '30' END
FROM generate_series(1, 2000) AS k;
INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
SELECT 1, 200000 + g, 100 + 1 + (g - 1) / 10, 200000 + g FROM generate_series(1, 20000) AS g;
INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                      finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                      periododias, monto, saldoinsoluto, fecha, fechaentrega, nosolicitud, tipointegrante, destino,
                      usuarioalta)
SELECT 200000 + g, 1, 'PG', CASE WHEN ((g - 1) / 10) % 2 = 0 THEN 'ADM' ELSE 'GES' END, 'ADM', 100 + 1 + (g - 1) / 10,
       200000 + g, 3, 1, 4, 'PB' || lpad(g::text, 8, '0'), 12, 48, 96, 7, 6000, 6000, date '2030-12-25',
       date '2030-12-25' + g % 7, 200000 + g, 1, 'CAPITAL DE TRABAJO', 'ADM'
FROM generate_series(1, 20000) AS g;
INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva)
SELECT 200000 + g, k, date '2031-01-01' + g % 7 + 7 * k, 6000 - 500 * (k - 1), 500, round((6000 - 500 * (k - 1)) * 48 * 7 / 36000.0, 2),
       round(round((6000 - 500 * (k - 1)) * 48 * 7 / 36000.0, 2) * 0.16, 2)
FROM generate_series(1, 20000) AS g CROSS JOIN generate_series(1, 12) AS k;
INSERT INTO gestion (tipo, eventoid, clienteid, serie, prestamoid, fechagestion, texto, resultado, fechavigencia)
SELECT 0, 1 + g % 7, 200000 + 1 + g % 20000, CASE WHEN g % 3 = 0 THEN 'GES' ELSE 'ADM' END, 200000 + 1 + g % 20000,
       date '2031-01-01' + g % 365, 'GESTION ' || g, 'RESULTADO ' || g, CASE WHEN g % 4 = 0 THEN NULL ELSE date '2031-06-30' END
FROM generate_series(1, 95000) AS g;
INSERT INTO gestion (tipo, eventoid, clienteid, serie, prestamoid, fechagestion, texto, resultado, fechavigencia)
SELECT 0, 1 + g % 7, 200001, 'GES', 200001, date '2031-01-01' + g % 365, 'GESTION FRECUENTE ' || g, '', NULL
FROM generate_series(1, 5000) AS g;
ANALYZE;
)SQL";

bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "gestion_bench: %s", PQerrorMessage(admin));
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
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "gestion_bench: %s", PQerrorMessage(db));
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
        std::fprintf(stderr, "gestion_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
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
            std::fprintf(stderr, "gestion_bench: %s\n", e.Text().c_str());
        }
        SetSessionResult(nullptr);
        alone.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        const int rows = fill();
        window.push_back(Seconds(start, Clock::now()));
        if (rows != f.rows)
            std::fprintf(stderr, "gestion_bench: %s: the window holds %d rows, the function %d\n", what.c_str(), rows,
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
        std::fprintf(stderr, "gestion_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "gestion_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();

    std::printf("Preparing %s (20,000 loans, 2,000 groups, 240,000 instalments, 100,000 actions)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));
    if (argc > 1 && std::string(argv[1]) == "--prepare") return 0;

    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "gestion_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, MATRIZ;"));
    SessionConnected = 1;
    gNombreSucursal = "MATRIZ";
    gSucursalID = 1;
    gSerie = "ADM";
    std::ofstream quiet("gestion-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogSucursales();
    LoadCatalogUsuarios();
    LoadCatalogEventos();
    NoBoxes boxes;
    boxes.Register();

    std::vector<Figures> figures;
    auto* list = new dlgGGestion(nullptr);
    for (const char* clave : {"BG00012345", "BG00000001"}) {
        const long id = ClientOf(clave);
        list->Clave()->ChangeValue(clave);
        wxCommandEvent search(wxEVT_MENU, 10005);
        list->OnBuscar(search);
        if (list->ClienteID() != id) std::fprintf(stderr, "gestion_bench: the search did not find %s\n", clave);
        figures.push_back(Measure(std::string("list of ") + clave,
                                  "SELECT * from sgestioncliente(" + std::to_string(id) + ");", [list] {
                                      list->FillList();
                                      return list->Grid()->GetNumberRows();
                                  }));
    }
    list->Destroy();

    // Wednesday 5 February 2031: the instalments of a seventh of the loans fall due.
    SetClockHook([] { return wxDateTime(5, wxDateTime::Feb, 2031, 9, 0, 0); });
    auto* alert = new dlgAlerta(nullptr, "ADM");
    figures.push_back(Measure("alert of a day", "select * from ralerta('ADM','05/02/2031');", [alert] {
        alert->FillGrid();
        return alert->Grid()->GetNumberRows();
    }));
    alert->Destroy();
    SetClockHook(nullptr);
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
