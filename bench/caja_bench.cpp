// The teller window's lists on a database enlarged to 100,000 more savings contracts (20,000 more clients
// with five each): the normal deposit's contract list of a client as the window fills it (the window opened)
// against its stored function's own time on the same connection, and the client search's figures; and the
// movement list rebuilt over a transaction of 500 pending items. The goal is a window within 1.2 times its
// function.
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
#include "cashdesk/MovimientosPendientes.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgDepositoNormal.h"
#include "common/Globals.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "model/cTransaccion.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
const char* const kDatabase = "zelvo_bench_caja";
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
        std::fprintf(stderr, "caja_bench: %s\n", PQresultErrorMessage(r));
        v = "!";
    }
    PQclear(r);
    return v;
}

// A clone of the demo database with 20,000 more clients holding five savings accounts each; the demo client
// 2 gets five more accounts too.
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
        SELECT 1, 1, 2, 'BC' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO', '',
               date '2020-01-01', date '2020-01-01', date '1980-01-01', 1000, 0, 500
        FROM generate_series(1, 20000) AS g;
        INSERT INTO contrato
        SELECT (jsonb_populate_record(c, jsonb_build_object(
                  'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
                  'clienteid', k.clienteid, 'nocontrato', 900000 + row_number() OVER ()))).*
        FROM contrato c,
             (SELECT clienteid FROM cliente WHERE clave LIKE 'BC%' OR clienteid = 2) k,
             generate_series(1, 5) AS n
        WHERE c.clienteid = 2 AND c.productopid = 'AA';
        ANALYZE;
    )SQL") != "!";
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "caja_bench: %s", PQerrorMessage(db));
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
        std::fprintf(stderr, "caja_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "caja_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "caja_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();
    std::printf("Preparing %s (100,000 more savings contracts)...\n", kDatabase);
    if (!PrepareDatabase()) return 1;
    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "caja_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, MATRIZ;"));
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
    std::vector<double> function, window;
    size_t listed = 0;
    for (int run = 0; run < kRuns; ++run) {
        function.push_back(Time([] { PQclear(PQexec(SessionConnection, "SELECT * from scontratoxcliente(2);")); }));
        window.push_back(Time([&] {
            auto* d = new dlgDepositoNormal(frame, 2, &t, "CLAVE");
            listed = d->Contratos()->GetCount();
            delete d;
        }));
    }
    double fn = Median(function), w = Median(window);
    std::printf("  %-34s function %7.2f ms  window opened %7.2f ms  (%zu contracts listed)\n", "scontratoxcliente",
                fn * 1000, w * 1000, listed);
    if (listed < 7) status = 1;

    auto* caja = new dlgCaja(frame);
    const std::string key = Value(SessionConnection, "select * from fbuscaclavecliente(2);");
    function.clear();
    window.clear();
    for (int run = 0; run < kRuns; ++run) {
        function.push_back(Time([&] {
            PQclear(PQexec(SessionConnection, ("SELECT * from fclientexclave('" + key + "');").c_str()));
            PQclear(PQexec(SessionConnection, "SELECT * from fdepositomensualefectivo(2);"));
            PQclear(PQexec(SessionConnection, "select texto from ftablon(2) where vigente='VIGENTE';"));
        }));
        window.push_back(Time([&] {
            caja->Clave()->ChangeValue(key);
            wxCommandEvent event(wxEVT_MENU, dlgCaja::kBuscar);
            caja->ProcessWindowEvent(event);
        }));
    }
    fn = Median(function);
    w = Median(window);
    std::printf("  %-34s functions %6.2f ms  window %7.2f ms  ratio %.2f\n", "F3 (key, month, notices)", fn * 1000,
                w * 1000, w / fn);
    if (caja->ClienteID() != 2) status = 1;

    for (int i = 1; i <= 500; ++i) {
        cDeposito d;
        CopyBounded(d.Clave, key);
        CopyBounded(d.Producto, i % 2 ? "AA" : "PS");
        d.Importe = i;
        PendingDeposits[i] = d;
    }
    std::vector<double> lista, grid;
    for (int run = 0; run < kRuns; ++run) {
        lista.push_back(Time([] { ListaMovimientosPendientes(); }));
        grid.push_back(Time([&] { caja->RefreshMovements(); }));
    }
    std::printf("  %-34s list %7.2f ms  grid %7.2f ms\n", "500 pending items", Median(lista) * 1000,
                Median(grid) * 1000);
    t.Clear();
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
