// The bulk deposit load and the other item windows of the till on a database enlarged to 50,000 more clients
// (each with an ordinary savings account) and 100,000 more loans:
//  - a 5,000-line file loaded (read, clients and contracts looked up, grid filled) and added to the pending
//    transaction with F10, against the look-ups' own time on the same connection (goal: within 2 s);
//  - those 5,000 deposits registered with cTransaccion::Post;
//  - the investment funding and the two disbursement windows opened, against their stored functions.
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE) and a display (xvfb-run).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include <libpq-fe.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgCargaDepositos.h"
#include "cashdesk/dlgDispercionGrupal.h"
#include "cashdesk/dlgDispercionIndividual.h"
#include "common/Globals.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "model/cTransaccion.h"
#include "savings/dlgInversion.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
const char* const kDatabase = "zelvo_bench_carga";
const int kLines = 5000;
const int kRuns = 7;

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
        std::fprintf(stderr, "cargadepositos_bench: %s\n", PQresultErrorMessage(r));
        v = "!";
    }
    PQclear(r);
    return v;
}

// A clone of the demo database with 50,000 more clients, each with an ordinary savings account copied from
// the first demo client's, and 100,000 more loans of them (disbursed ones, and one in twenty waiting).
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
        SELECT 1, 1, 2, 'BK' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO', '',
               date '2020-01-01', date '2020-01-01', date '1980-01-01', 1000, 0, 500
        FROM generate_series(1, 50000) AS g;
        INSERT INTO contrato
        SELECT (jsonb_populate_record(c, jsonb_build_object(
                  'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
                  'clienteid', k.clienteid, 'nocontrato', 900000 + row_number() OVER ()))).*
        FROM contrato c, (SELECT clienteid FROM cliente WHERE clave LIKE 'BK%') k
        WHERE c.clienteid = 2 AND c.productopid = 'AA';
        INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
        SELECT 1, 500000 + g, 1, k.clienteid
        FROM generate_series(1, 100000) AS g
        JOIN (SELECT clienteid, row_number() OVER (ORDER BY clienteid) AS n FROM cliente WHERE clave LIKE 'BK%') k
          ON k.n = 1 + g % 50000;
        INSERT INTO prestamo
        SELECT (jsonb_populate_record(p, jsonb_build_object(
                  'prestamoid', nextval(pg_get_serial_sequence('prestamo', 'prestamoid')),
                  'clienteid', s.clienteid, 'nosolicitud', s.nosolicitud, 'noprestamo', 'BP' || s.nosolicitud,
                  'estatusprestamoid', CASE WHEN s.nosolicitud % 20 = 0 THEN 2 ELSE 3 END))).*
        FROM prestamo p, solicitudprestamo s
        WHERE p.prestamoid = (SELECT min(prestamoid) FROM prestamo WHERE clienteid = 2 AND grupoid = 1)
          AND s.nosolicitud > 500000;
        ANALYZE;
    )SQL") != "!";
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "cargadepositos_bench: %s", PQerrorMessage(db));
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

void Exec(const std::string& sql) { PQclear(PQexec(SessionConnection, sql.c_str())); }

// Any box means something failed: say so and answer it.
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
        std::fprintf(stderr, "cargadepositos_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
        return wxID_YES;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "cargadepositos_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "cargadepositos_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();
    std::printf("Preparing %s (50,000 more clients with an account, 100,000 more loans)...\n", kDatabase);
    if (!PrepareDatabase()) return 1;
    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "cargadepositos_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    Exec("SET search_path TO public, MATRIZ;");
    SessionConnected = 1;
    gSucursalID = 1;
    gSerie = "ADM";
    gHomoclave = "MTZ";
    std::ostringstream sink;
    SetQueryLogSink(&sink);
    LoadCatalogProductosP();
    LoadCatalogInstrumentos();
    LoadCatalogChequeras();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    cTransaccion t;
    int status = 0;
    std::printf("Runs: %d (medians)\n", kRuns);

    // Every tenth new client, one deposit each.
    std::string file;
    std::vector<std::string> keys;
    double total = 0;
    for (int i = 1; i <= kLines; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "BK%08d", 10 * i);
        keys.push_back(key);
        const int amount = 100 + i % 900;
        total += amount;
        file += std::string(key) + "|AA|" + std::to_string(amount) + ".50|01/12/2026|NOMINA QUINCENA " +
                std::to_string(i) + "\r\n";
        total += 0.5;
    }
    std::vector<double> function, window;
    size_t added = 0;
    for (int run = 0; run < kRuns; ++run) {
        function.push_back(Time([&] {
            for (const std::string& key : keys) {
                PGresult* r = PQexec(SessionConnection, ("SELECT * FROM scliente('" + key + "');").c_str());
                const std::string id = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "0";
                PQclear(r);
                Exec("select * from fcontratocargadep(" + id + ", 'AA')");
            }
        }));
        t.Clear();
        window.push_back(Time([&] {
            auto* d = new dlgCargaDepositos(frame, 2, "MTZ000001");
            d->LoadBytes(file);
            wxCommandEvent save(wxEVT_MENU, dlgCargaDepositos::kGuardarId);
            d->ProcessWindowEvent(save);
            d->Destroy();
        }));
        added = PendingDeposits.size();
        sink.str("");
    }
    double fn = Median(function), w = Median(window);
    std::printf("  %-36s look-ups %8.1f ms  load + F10 %8.1f ms  ratio %.2f  (%zu deposits pending)\n",
                "5,000-line file", fn * 1000, w * 1000, w / fn, added);
    if (added != static_cast<size_t>(kLines) || w > 2.0) status = 1;

    auto* caja = new dlgCaja(frame);
    const double lista = Time([&] { caja->RefreshMovements(); });
    std::printf("  %-36s teller window's movement list %8.1f ms\n", "5,000 pending deposits", lista * 1000);

    t.Efectivo = total;
    t.SetFecha(cFecha().Today());
    const double post = Time([&] {
        BeginTransaction();
        t.Post();
        CommitTransaction();
    });
    const std::string posted = Value(SessionConnection, "SELECT count(*) FROM movimientocontrato WHERE tipo = 'DEP' "
                                                        "AND transaccionid = " + std::to_string(t.TransaccionID));
    std::printf("  %-36s cTransaccion::Post %8.1f ms  (%s deposits posted, %.2f ms each)\n", "registration", post * 1000,
                posted.c_str(), post * 1000 / kLines);
    if (posted != std::to_string(kLines)) status = 1;
    t.Clear();

    struct Window
    {
        const char* name;
        std::vector<std::string> functions;
        std::function<wxDialog*()> open;
    };
    const std::string group = Value(SessionConnection, "SELECT noprestamo FROM prestamo WHERE grupoid = 2 AND clienteid = 2 "
                                                       "ORDER BY prestamoid DESC LIMIT 1");
    const std::vector<Window> windows = {
        {"dlgInversion", {"SELECT * from scontratoxcliente(2) where estatuscontratoid=4;"},
         [&] { return new dlgInversion(frame, 2, &t, "MTZ000001"); }},
        {"dlgDispercionIndividual",
         {"SELECT * from sprestamosxdispersar(2);", "SELECT * from scontratoxcliente(2) where rtrim(productopid)='AA';"},
         [&] { return new dlgDispercionIndividual(frame, 2, &t, "MTZ000001"); }},
        {"dlgDispercionGrupal", {"SELECT * from sprestamosxdispersar(2);"},
         [&] { return new dlgDispercionGrupal(frame, 2, &t, "MTZ000001"); }},
        {"sprestamosxdispersarg", {"SELECT * from sprestamosxdispersarg('" + group + "');"}, nullptr},
    };
    for (const Window& win : windows) {
        std::vector<double> f, o;
        for (int run = 0; run < 41; ++run) {
            f.push_back(Time([&] {
                for (const std::string& sql : win.functions) Exec(sql);
            }));
            if (win.open) o.push_back(Time([&] { delete win.open(); }));
        }
        if (win.open)
            std::printf("  %-36s functions %7.2f ms  window opened %7.2f ms\n", win.name, Median(f) * 1000,
                        Median(o) * 1000);
        else
            std::printf("  %-36s function %7.2f ms\n", win.name, Median(f) * 1000);
    }
    if (boxes.shown) status = 1;

    SetQueryLogSink(nullptr);
    caja->Destroy();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    CloseSession();
    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
