// The contract list of the account opening window on a database enlarged to 100,000 more contracts (20,000 more
// clients with five each) and a client with fifty: FillContratos writing his fifty contracts into the window's
// list, against the time of its select "SELECT * from scontratoxcliente(%li);" alone on the same connection.
// Goal: within 1.2x. The search's list step (emptied to ten rows, then filled) is shown beside it.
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
#include "common/Globals.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "savings/dlgApertura.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
const char* const kDatabase = "zelvo_bench_contratos";
const int kRuns = 41;
const int kContratos = 50;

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
        std::fprintf(stderr, "contratos_bench: %s\n", PQresultErrorMessage(r));
        v = "!";
    }
    PQclear(r);
    return v;
}

// A clone of the demo database with 20,000 more clients holding five savings accounts each, and the demo
// client 5 holding fifty accounts and investments in all.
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
        FROM generate_series(1, 20000) AS g;
        INSERT INTO contrato
        SELECT (jsonb_populate_record(c, jsonb_build_object(
                  'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
                  'clienteid', k.clienteid, 'nocontrato', 900000 + row_number() OVER ()))).*
        FROM contrato c, (SELECT clienteid FROM cliente WHERE clave LIKE 'BK%') k, generate_series(1, 5) AS n
        WHERE c.clienteid = 2 AND c.productopid = 'AA';
        -- Client 5: his two accounts, 24 more savings accounts and 24 investments.
        INSERT INTO contrato
        SELECT (jsonb_populate_record(c, jsonb_build_object(
                  'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
                  'clienteid', 5, 'nocontrato', 2000000 + row_number() OVER ()))).*
        FROM contrato c, generate_series(1, 24) AS n
        WHERE c.clienteid = 2 AND c.productopid IN ('AA', 'PF');
        ANALYZE;
    )SQL") != "!";
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "contratos_bench: %s", PQerrorMessage(db));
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
        std::fprintf(stderr, "contratos_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "contratos_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "contratos_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();
    std::printf("Preparing %s (100,000 more contracts, a client with %d)...\n", kDatabase, kContratos);
    if (!PrepareDatabase()) return 1;
    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "contratos_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, MATRIZ;"));
    SessionConnected = 1;
    gSucursalID = 1;
    gSerie = "ADM";
    gHomoclave = "MTZ";
    std::ostringstream sink;
    SetQueryLogSink(&sink);
    LoadCatalogEstatusContrato();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* apertura = new dlgApertura(frame);

    int status = 0;
    std::printf("Runs: %d (medians)\n", kRuns);
    std::vector<double> function, fill, search;
    apertura->FillContratos(5);
    for (int run = 0; run < kRuns; ++run) {
        function.push_back(Time([] { PQclear(PQexec(SessionConnection, "SELECT * from scontratoxcliente(5);")); }));
        fill.push_back(Time([&] { apertura->FillContratos(5); }));
        search.push_back(Time([&] {
            apertura->Lista().Reset(10);
            apertura->FillContratos(5);
        }));
        sink.str("");
    }
    const double fn = Median(function), w = Median(fill), s = Median(search);
    const int listed = apertura->Grid()->GetNumberRows();
    std::printf("  %-34s function %7.3f ms  FillContratos %7.3f ms  ratio %.2f  (%d contracts listed)\n",
                "scontratoxcliente(5)", fn * 1000, w * 1000, w / fn, listed);
    std::printf("  %-34s %7.3f ms  ratio %.2f\n", "emptied to ten rows, then filled", s * 1000, s / fn);
    if (listed != kContratos) status = 1;
    if (boxes.shown) status = 1;

    SetQueryLogSink(nullptr);
    apertura->Destroy();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    CloseSession();
    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
