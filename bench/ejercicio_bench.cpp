// The fiscal-year close on a year of 1,000,000 journal lines over two branches and 300 accounts (100 each of
// assets, income and expenses): the "Ejercicio" window's " Cerrar" from the question answered to the
// "Registro Exitoso" box, against the close alone ("BEGIN;", "select * from pcierraejercicio(...);",
// "COMMIT;"). Target: the close within 5 s. The window's refresh (one row per branch) is timed beside its
// select. A close can run once per year, so every run works on a fresh copy of the prepared database.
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
#include "accounting/dlgEjercicio.h"
#include "common/Globals.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "support/DbFixture.h"
#include "support/SecondBranch.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kSource = "zelvo_bench_ejercicio";
const char* const kClose = "select * from pcierraejercicio('320401', 'ADM', 2025);";
const char* const kList = "select * from speriodocierreejercicio(2025);";
const int kRuns = 3;
const int kRefreshes = 50;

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
    if (!ok) std::fprintf(stderr, "ejercicio_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

bool AdminOn(const std::string& db, const std::string& sql)
{
    PGconn* c = PQconnectdb(TestConnInfo(db, true).c_str());
    bool ok = PQstatus(c) == CONNECTION_OK && Admin(c, sql);
    if (PQstatus(c) != CONNECTION_OK) std::fprintf(stderr, "ejercicio_bench: %s", PQerrorMessage(c));
    PQfinish(c);
    return ok;
}

std::string Copy(int n) { return std::string(kSource) + "_" + std::to_string(n); }

// The demo database with a second branch and the year 2025: 500,016 balanced two-line entries spread over
// its twelve months in both branches, each line on one of the 300 accounts; periods 1 to 12 then closed.
// The entries are loaded in bulk (triggers off): the figures are about the close, not the load.
bool PrepareDatabase()
{
    if (!AdminOn("postgres", std::string("DROP DATABASE IF EXISTS ") + kSource + " WITH (FORCE);") ||
        !AdminOn("postgres", std::string("CREATE DATABASE ") + kSource + " TEMPLATE " +
                                 Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;"))
        return false;
    AddSecondBranch(kSource);
    return AdminOn(kSource, R"SQL(
        INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo)
        VALUES ('1901', '1', 'ACTIVOS DE PRUEBA', 0, 0, 0), ('4901', '4', 'INGRESOS DE PRUEBA', 3, 1, 0),
               ('5901', '5', 'GASTOS DE PRUEBA', 4, 0, 0);
        INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo)
        SELECT g.raiz || lpad(k::text, 3, '0'), g.raiz, g.nombre || ' ' || k, g.rubro, g.naturaleza, 1
        FROM (VALUES ('1901', 'ACTIVO DE PRUEBA', 0, 0), ('4901', 'INGRESO DE PRUEBA', 3, 1),
                     ('5901', 'GASTO DE PRUEBA', 4, 0)) AS g (raiz, nombre, rubro, naturaleza)
        CROSS JOIN generate_series(1, 100) AS k;
        INSERT INTO ejercicio (sucursalid, ejercicio) VALUES (1, 2025), (2, 2025);
        INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie)
        SELECT s, 2025, n, f.inicial, f.final, true, 'ADM'
        FROM generate_series(1, 2) AS s CROSS JOIN generate_series(1, 13) AS n
        CROSS JOIN LATERAL zfechasperiodo(2025, n) AS f;

        SET session_replication_role = replica;
        CREATE TEMP TABLE cuentas AS
        SELECT row_number() OVER (ORDER BY cuenta) - 1 AS i, cuenta FROM catalogo
        WHERE rtrim(cuenta) LIKE '_901___' AND tipo = 1;
        INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto,
                            seriealta)
        SELECT s, 'ADM', p.periodoid, make_date(2025, m, 1 + n % 28), 'D', n, n, 'P', 'MOVIMIENTO DE PRUEBA ' || n,
               'ADM'
        FROM generate_series(1, 2) AS s CROSS JOIN generate_series(1, 12) AS m
        CROSS JOIN generate_series(1, 20834) AS n
        JOIN periodo p ON p.sucursalid = s AND p.ejercicio = 2025 AND p.periodo = m;
        INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto)
        SELECT z.sucursalid, z.periodoid, z.polizaid, c.cuenta,
               CASE WHEN l = 1 THEN 1 + z.polizaid % 997 ELSE 0 END,
               CASE WHEN l = 2 THEN 1 + z.polizaid % 997 ELSE 0 END,
               'PRUEBA', 'MOVIMIENTO DE PRUEBA'
        FROM poliza z CROSS JOIN generate_series(1, 2) AS l
        JOIN cuentas c ON c.i = (z.polizaid * 7 + l * 131) % 300
        WHERE z.concepto LIKE 'MOVIMIENTO DE PRUEBA %';
        INSERT INTO polizanumero AS x (periodoid, tipo, ultimo)
        SELECT periodoid, tipo, max(numero) FROM poliza GROUP BY periodoid, tipo
        ON CONFLICT (periodoid, tipo) DO UPDATE SET ultimo = greatest(x.ultimo, EXCLUDED.ultimo);
        SET session_replication_role = DEFAULT;
        UPDATE periodo SET abierto = false WHERE ejercicio = 2025 AND periodo <= 12;
        ANALYZE;
    )SQL");
}

bool MakeCopy(int n)
{
    return AdminOn("postgres", "DROP DATABASE IF EXISTS " + Copy(n) + " WITH (FORCE);") &&
           AdminOn("postgres", "CREATE DATABASE " + Copy(n) + " TEMPLATE " + kSource + " OWNER zelvo_owner;");
}

void DropDatabases(int copies)
{
    CloseSession();
    for (int n = 0; n < copies; ++n) AdminOn("postgres", "DROP DATABASE IF EXISTS " + Copy(n) + " WITH (FORCE);");
    AdminOn("postgres", std::string("DROP DATABASE IF EXISTS ") + kSource + " WITH (FORCE);");
}

// The program's session as the demo administrator, on the demo branch's search path.
bool OpenSession(const std::string& db)
{
    CloseSession();
    SessionConnection = PQconnectdb(TestConnInfo(db, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "ejercicio_bench: %s", PQerrorMessage(SessionConnection));
        return false;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, \"MATRIZ\";"));
    SessionConnected = 1;
    return true;
}

// The question is answered Yes, the success box OK; any other box means something failed.
class Answers : public wxModalDialogHook
{
public:
    bool failed = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dialog->GetTitle() == "Pregunta") return wxID_YES;
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (box && box->GetMessage() == "Registro Exitoso") return wxID_OK;
        failed = true;
        wxString text = dialog->GetTitle();
        if (box) text += ": " + box->GetMessage();
        std::fprintf(stderr, "ejercicio_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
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

// The entries the close posted and whether the year is closed, "2 true" when all went well (read as the
// superuser: login roles read no table).
std::string Outcome(const std::string& db)
{
    PGconn* c = PQconnectdb(TestConnInfo(db, true).c_str());
    PGresult* r = PQexec(c, "SELECT (SELECT count(*) FROM poliza WHERE origen = 'CIERRE') || ' ' || "
                            "(SELECT bool_and(cerrado) FROM ejercicio WHERE ejercicio = 2025)");
    std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    PQfinish(c);
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "ejercicio_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "ejercicio_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    Answers answers;
    answers.Register();
    gSerie = "ADM";
    gSucursalID = 1;

    std::printf("Preparing %s (1,000,032 lines of 2025 over two branches and 300 accounts)...\n", kSource);
    auto prepStart = Clock::now();
    if (!PrepareDatabase()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));

    std::ofstream quiet("ejercicio-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    std::vector<double> alone, window, list, refresh;
    int status = 0;
    for (int run = 0; run < kRuns; ++run) {
        // The close alone, as the window's transaction sends it.
        if (!MakeCopy(2 * run) || !OpenSession(Copy(2 * run))) return 1;
        auto start = Clock::now();
        BeginTransaction();
        RunCommand(kClose, Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
        alone.push_back(Seconds(start, Clock::now()));
        std::string outcome = Outcome(Copy(2 * run));
        if (outcome != "2 true") {
            std::fprintf(stderr, "ejercicio_bench: the close alone left %s\n", outcome.c_str());
            status = 1;
        }

        // The window on another copy: filled, rows marked, the account chosen; then " Cerrar".
        if (!MakeCopy(2 * run + 1) || !OpenSession(Copy(2 * run + 1))) return 1;
        LoadCatalogCuentas();
        auto* dlg = new dlgEjercicio(nullptr);
        dlg->Ejercicio()->SetValue("2025");
        // The list holds one row per branch: each figure is the mean of many refreshes.
        start = Clock::now();
        for (int i = 0; i < kRefreshes; ++i) {
            RunCommand(kList, Echo::None);
            SetSessionResult(nullptr);
        }
        list.push_back(Seconds(start, Clock::now()) / kRefreshes);
        start = Clock::now();
        for (int i = 0; i < kRefreshes; ++i) dlg->LlenaGrid();
        refresh.push_back(Seconds(start, Clock::now()) / kRefreshes);
        for (int r = 0; r < dlg->Table().RowCount(); ++r)
            dlg->Table().Table()->SetCellValue(r, PeriodTable::ColMarca, "1");
        dlg->Cuenta()->SetText("320401");
        wxCommandEvent cerrar(wxEVT_MENU, 10006);
        start = Clock::now();
        dlg->OnCerrar(cerrar);
        window.push_back(Seconds(start, Clock::now()));
        outcome = Outcome(Copy(2 * run + 1));
        if (outcome != "2 true" || answers.failed) {
            std::fprintf(stderr, "ejercicio_bench: the window's close left %s\n", outcome.c_str());
            status = 1;
        }
        dlg->Destroy();
        DrainEvents();
        CloseSession();
        AdminOn("postgres", "DROP DATABASE IF EXISTS " + Copy(2 * run) + " WITH (FORCE);");
        AdminOn("postgres", "DROP DATABASE IF EXISTS " + Copy(2 * run + 1) + " WITH (FORCE);");
    }
    SetQueryLogSink(nullptr);

    const double a = Median(alone), w = Median(window), l = Median(list), r = Median(refresh);
    std::printf("Runs: %d (medians), each on a fresh copy\n", kRuns);
    std::printf("  the close alone (BEGIN, pcierraejercicio, COMMIT): %8.1f ms\n", a * 1000);
    std::printf("  the window's close, question to success box:      %8.1f ms  (%.2fx; target 5 s)\n", w * 1000,
                w / a);
    std::printf("  %s alone:    %8.2f ms\n", kList, l * 1000);
    std::printf("  the window's refresh (LlenaGrid):                   %8.2f ms  (%.2fx, goal 1.2x)\n", r * 1000,
                r / l);
    if (status) std::fprintf(stderr, "ejercicio_bench: a close did not post its two entries and close the year\n");

    answers.Unregister();
    DropDatabases(2 * kRuns);
    wxEntryCleanup();
    return status;
}
