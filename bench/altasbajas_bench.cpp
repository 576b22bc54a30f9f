// The client-file report "Reporte de expedientes" and the change log "Log expediente" on a database enlarged
// to 100,000 more clients (10,000 filed in each year from 2021 to 2030, one in 25 withdrawn in 2030) and one
// client with 200 logged states: the report's whole refresh of the year 2030 against rabrclientes alone,
// its PDF, and the log window's fill against slogcliente alone. Goal: within 1.2x.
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
#include "clients/dlgAltasBajasGrid.h"
#include "clients/dlgLogCliente.h"
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/cCliente.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_altasbajas";
const int kRuns = 9;
int gClients = 0; // every client of the enlarged database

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
    if (!ok) std::fprintf(stderr, "altasbajas_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

const char* const kReport = "select * from rabrclientes(0,'2030-01-01', '2030-12-31',0,0, '<TODOS>',2);";
int32_t gLogClient = 0; // the client with 200 logged states

// A clone of the demo database with the clients of the banner; the client of the long log changes his
// street 199 times.
bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "altasbajas_bench: %s", PQerrorMessage(admin));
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
        INSERT INTO cliente (sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid, nosolicitud,
                             clave, nombre, paterno, materno, razonsocial, fechasolicitud, fechaalta, fechanacimiento,
                             calle, noexterior, coloniaid, municipioid, estadoid, codigopostal, ocupacionid, sexo,
                             rfc, curp, ingresomensual, gastomensual)
        SELECT 1, 'ADM', 'ADM', CASE WHEN g % 20 = 0 THEN 2 ELSE 1 END, CASE WHEN g % 7 = 0 THEN 1 ELSE 2 END,
               1 + g % 3, 100000 + g, CASE WHEN g % 7 = 0 THEN ' ' ELSE 'BG' || lpad(g::text, 8, '0') END,
               'NOMBRE ' || g, 'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991),
               CASE WHEN g % 20 = 0 THEN 'EMPRESA ' || g || ', S.A. DE C.V.' ELSE '' END,
               date '2021-01-01' + (g % 3652), now(), date '1950-01-01' + (g % 18000), 'CALLE ' || (g % 500),
               (g % 900)::text, 1, 1, 21, 72000, 1 + g % 30, g % 2, 'RFC' || g, 'CURP' || g, 1000 + g % 9000,
               500 + g % 700
        FROM generate_series(1, 100000) AS g;
        INSERT INTO clientebaja (clienteid, motivobajaid, serie)
        SELECT c.clienteid, 1 + c.clienteid % 5, 'ADM' FROM cliente c
        WHERE c.nosolicitud > 100000 AND c.nosolicitud % 25 = 0 AND c.estatusclienteid = 2;
        UPDATE cliente SET estatusclienteid = 3 WHERE nosolicitud > 100000 AND nosolicitud % 25 = 0
          AND estatusclienteid = 2;
        UPDATE logcliente g SET fechahora = timestamp '2030-01-01 10:00' + (g.clienteid % 365) * interval '1 day'
        WHERE (g.datos->>'estatusclienteid') = '3' AND g.fechahora > now() - interval '1 hour'
          AND g.clienteid IN (SELECT clienteid FROM cliente WHERE nosolicitud > 100000);
        DO $$
        DECLARE
          v integer := (SELECT clienteid FROM cliente WHERE nosolicitud = 100001);
        BEGIN
          FOR i IN 1..199 LOOP
            UPDATE cliente SET calle = 'CALLE ' || i, observaciones = 'CAMBIO ' || i WHERE clienteid = v;
          END LOOP;
        END $$;
        ANALYZE;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "altasbajas_bench: %s", PQerrorMessage(db));
    if (ok) {
        PGresult* r = PQexec(db, "SELECT count(*), (SELECT clienteid FROM cliente WHERE nosolicitud = 100001) FROM cliente");
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            gClients = std::atoi(PQgetvalue(r, 0, 0));
            gLogClient = std::atoi(PQgetvalue(r, 0, 1));
        }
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
        std::fprintf(stderr, "altasbajas_bench: %s", PQerrorMessage(SessionConnection));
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
        std::fprintf(stderr, "altasbajas_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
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

void SetDay(wxDatePickerCtrl* picker, int y, int m, int d)
{
    picker->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d), static_cast<wxDateTime::Month>(m - 1), y));
}

double Timed(const std::string& command)
{
    auto start = Clock::now();
    RunCommand(command, Echo::None);
    SetSessionResult(nullptr);
    return Seconds(start, Clock::now());
}

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "altasbajas_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "altasbajas_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    NoBoxes boxes;
    boxes.Register();

    std::printf("Preparing %s (100,000 more clients, a log of 200 states)...\n", kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase() || !OpenSession()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    std::ofstream quiet("altasbajas-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogs();
    gNombreSucursal = "MATRIZ";
    gRazonSocial = "CAJA POPULAR DE PRUEBA";
    setenv("ZELVO_NO_OPEN", "1", 1); // the PDF is recorded, never opened
    int status = 0;

    // The report: a year's refresh.
    auto* report = new dlgAltasBajasGrid(nullptr);
    report->Sucursal()->SetSelection(0);
    for (wxOwnerDrawnComboBox* list : {report->Promotor(), report->Tipo(), report->Estatus()}) list->SetSelection(0);
    report->Sexo()->SetSelection(2);
    SetDay(report->FechaInicial(), 2030, 1, 1);
    SetDay(report->FechaFinal(), 2030, 12, 31);
    report->Show();
    DrainEvents();
    std::vector<double> select, refresh, pdf;
    Timed(kReport); // warm the caches and plans once
    for (int run = 0; run < kRuns; ++run) {
        select.push_back(Timed(kReport));
        auto start = Clock::now();
        report->FillGrid();
        refresh.push_back(Seconds(start, Clock::now()));
        start = Clock::now();
        if (!report->OnPDF()) status = 1;
        pdf.push_back(Seconds(start, Clock::now()));
    }
    const size_t rows = report->Report().Rows().size();
    report->Destroy();
    DrainEvents();

    // The log window of the client with 200 states.
    const std::string log = "select * from slogcliente(" + std::to_string(gLogClient) + ");";
    cCliente client;
    client.Clear();
    client.ClienteID = gLogClient;
    CatalogoClientes.clear();
    CatalogoClientes.emplace(gLogClient, client);
    std::vector<double> logSelect, logOpen, logFill;
    int logRows = 0;
    Timed(log);
    for (int run = 0; run < kRuns; ++run) {
        logSelect.push_back(Timed(log));
        auto start = Clock::now();
        auto* dlg = new dlgLogCliente(nullptr, 0);
        logOpen.push_back(Seconds(start, Clock::now()));
        start = Clock::now();
        dlg->FillGrid();
        logFill.push_back(Seconds(start, Clock::now()));
        logRows = dlg->Grid()->GetNumberRows();
        dlg->Destroy();
        DrainEvents();
    }
    SetQueryLogSink(nullptr);
    if (boxes.shown || rows == 0 || logRows != 200) status = 1;

    const double s = Median(select), r = Median(refresh), ls = Median(logSelect), lf = Median(logFill);
    std::printf("Clients: %d; report rows: %zu; log rows: %d; runs: %d (medians)\n", gClients, rows, logRows, kRuns);
    std::printf("  rabrclientes alone (year 2030):       %8.1f ms\n", s * 1000);
    std::printf("  report refresh:                       %8.1f ms  (%.2fx, goal 1.2x)\n", r * 1000, r / s);
    std::printf("  altasbajas.pdf:                       %8.1f ms\n", Median(pdf) * 1000);
    std::printf("  slogcliente alone (200 states):       %8.1f ms\n", ls * 1000);
    std::printf("  log window fill:                      %8.1f ms  (%.2fx, goal 1.2x)\n", lf * 1000, lf / ls);
    std::printf("  log window opening (built and filled):%8.1f ms\n", Median(logOpen) * 1000);
    if (status) std::fprintf(stderr, "altasbajas_bench: the windows did not show the expected rows\n");

    boxes.Unregister();
    DropDatabase();
    wxEntryCleanup();
    return status;
}
