// The individual loan payment window's fills on a database enlarged to 30,000 loans in force (180,000
// instalments): each fill (the loan's rows due, the settlement and the settlement with interest for so many
// days) as the window does it, grid and totals included, against its stored function's own time on the same
// connection. The goal is a window within 1.2 times its function.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE, ZELVO_TEST_USER, ZELVO_TEST_PASSWORD) and a display (xvfb-run).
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
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "common/Globals.h"
#include "common/Session.h"
#include "common/cFecha.h"
#include "servicing/dlgAbonoI.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_abonoi";
const int kRuns = 41;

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

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string Value(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    std::string v;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) v = PQgetvalue(r, 0, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "abonoi_bench: %s\n", PQresultErrorMessage(r));
        v = "!";
    }
    PQclear(r);
    return v;
}

// A clone of the demo database with 30,000 more loans in force, each with the demo loan's schedule, for 10,000
// more clients; the demo client holds five of them.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    bool ok = PQstatus(admin) == CONNECTION_OK &&
              Value(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE)") != "!" &&
              Value(admin, std::string("CREATE DATABASE ") + kDatabase + " TEMPLATE " +
                               Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner") != "!";
    PQfinish(admin);
    if (!ok) return false;
    PGconn* db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Value(db, R"SQL(
        INSERT INTO cliente (sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno, razonsocial,
                             fechasolicitud, fechaalta, fechanacimiento, ingresomensual, ingresoextra, gastomensual)
        SELECT 1, 1, 2, 'BA' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO', '',
               date '2020-01-01', date '2020-01-01', date '1980-01-01', 1000, 0, 500
        FROM generate_series(1, 10000) AS g;
        CREATE TEMP TABLE nuevos AS
        SELECT n, CASE WHEN n <= 4 THEN 9 ELSE c.clienteid END AS clienteid
        FROM generate_series(1, 30000) AS n
        JOIN (SELECT clienteid, row_number() OVER (ORDER BY clienteid) - 1 AS k FROM cliente WHERE clave LIKE 'BA%') c
          ON c.k = (n - 1) % 10000;
        CREATE TEMP TABLE mapa AS
        SELECT n.n, nextval(pg_get_serial_sequence('prestamo', 'prestamoid'))::integer AS prestamoid, n.clienteid
        FROM nuevos n;
        INSERT INTO prestamo
        SELECT (jsonb_populate_record(p, jsonb_build_object('prestamoid', m.prestamoid, 'clienteid', m.clienteid,
                                                            'noprestamo', 'BP' || lpad(m.n::text, 7, '0')))).*
        FROM mapa m, prestamo p WHERE p.clienteid = 9 AND p.estatusprestamoid IN (3, 4);
        INSERT INTO amortizacion
        SELECT (jsonb_populate_record(a, jsonb_build_object(
                  'amortizacionid', nextval(pg_get_serial_sequence('amortizacion', 'amortizacionid')),
                  'prestamoid', m.prestamoid))).*
        FROM mapa m, amortizacion a JOIN prestamo p ON p.prestamoid = a.prestamoid
        WHERE p.clienteid = 9 AND p.noprestamo NOT LIKE 'BP%';
        ANALYZE;
    )SQL") != "!";
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "abonoi_bench: %s", PQerrorMessage(db));
    PQfinish(db);
    return ok;
}

void DropDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK) Value(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE)");
    PQfinish(admin);
}

double Time(const std::function<void()>& f)
{
    auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Any box means a fill failed: say so and answer it.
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
        std::fprintf(stderr, "abonoi_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "abonoi_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "abonoi_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (30,000 more loans in force, 180,000 instalments)...\n", kDatabase);
    if (!PrepareDatabase()) return 1;

    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "abonoi_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, \"MATRIZ\""));
    SessionConnected = 1;
    gSucursalID = 1;
    gSerie = "ADM";
    const std::string numero = Value(SessionConnection, "SELECT noprestamo FROM sprestamosvigentes(9) LIMIT 1");
    cFecha hoy;
    hoy.Today();

    // The query echo would dominate the figures on a terminal: it goes to a file.
    std::ofstream quiet("abonoi-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "caja");
    auto* dlg = new dlgAbonoI(frame, 9, "CLAVE", hoy);
    dlg->PrestamoChoice()->SetSelection(0);
    dlg->DiasField()->SetValue("15");
    struct Fill
    {
        const char* name;
        std::string sql;
        std::function<void()> window;
    };
    const std::string fecha = hoy.TextoSQL;
    const Fill fills[] = {
        {"scalculopagoindividual", "select * from scalculopagoindividual(9,'" + numero + "', '" + fecha + "')",
         [dlg] { dlg->LlenaGrid(); }},
        {"scalculopagoindividualliquidar",
         "select * from scalculopagoindividualliquidar(9,'" + numero + "', '" + fecha + "')",
         [dlg] { dlg->LlenaGridLiquidar(); }},
        {"scalculopagoindividualliquidari",
         "select * from scalculopagoindividualliquidari(9,'" + numero + "', '" + fecha + "', 15)",
         [dlg] { dlg->LlenaGridLiquidarInteres(); }},
    };
    int status = 0;
    std::printf("Loans of the client: %d; runs: %d (medians)\n", static_cast<int>(dlg->PrestamoChoice()->GetCount()),
                kRuns);
    for (const Fill& f : fills) {
        std::vector<double> function, window;
        for (int run = 0; run < kRuns; ++run) {
            function.push_back(Time([&] { PQclear(PQexec(SessionConnection, f.sql.c_str())); }));
            window.push_back(Time(f.window));
        }
        const double fn = Median(function), w = Median(window);
        std::printf("  %-34s function %7.2f ms  window %7.2f ms  ratio %.2f\n", f.name, fn * 1000, w * 1000, w / fn);
        if (dlg->Grid()->GetNumberRows() < 2) status = 1;
    }
    std::vector<double> list, open;
    for (int run = 0; run < 11; ++run) {
        list.push_back(Time([] { PQclear(PQexec(SessionConnection, "SELECT * from sprestamosvigentes(9)")); }));
        open.push_back(Time([&] { delete new dlgAbonoI(frame, 9, "CLAVE", hoy); }));
    }
    std::printf("  %-34s function %7.2f ms  window opened %7.2f ms\n", "sprestamosvigentes", Median(list) * 1000,
                Median(open) * 1000);
    if (boxes.shown) status = 1;

    SetQueryLogSink(nullptr);
    dlg->Destroy();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    CloseSession();
    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
