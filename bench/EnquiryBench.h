// What the benchmarks of the balance enquiry and its enquiry windows share: the toolkit without a main window,
// the demo database enlarged to a realistic size, the program's session on it, medians of timed runs, and the
// failure boxes reported instead of waited for.
// The enlarged database: 50,000 more clients (keys "BQ00000001" on); the first 20,000 with a loan of twelve
// monthly instalments of 2026 (240,000 instalments) whose first five are paid, one payment each (100,000
// payments); every one of them with an ordinary savings account and a social share account (100,000
// contracts) holding a deposit in every month of 2026 (1,200,000 movements).
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEST_USER, ZELVO_TEST_PASSWORD, ZELVO_TEMPLATE) and a display (xvfb-run).
#pragma once
#include "common/Result.h"
#include "common/Session.h"
#include "support/DbFixture.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace enquiry_bench {

using Clock = std::chrono::steady_clock;

// The first client of the enlargement: a loan, two accounts with a year of movements each.
const char* const kClave = "BQ00000001";
const long kCliente = 200001;

inline std::string Env(const char* name, const char* fallback = "")
{
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

inline double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

// The toolkit started without a main window; false (said on stderr) without a display.
inline bool StartToolkit(const char* tag, char* program)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "%s: set the test cluster's environment (see EnquiryBench.h)\n", tag);
        return false;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    static int argc = 1;
    static char* argv[] = {program, nullptr};
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "%s: cannot start the toolkit (is DISPLAY set?)\n", tag);
        return false;
    }
    wxTheApp->CallOnInit();
    return true;
}

inline bool Admin(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) std::fprintf(stderr, "enquiry bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// A clone of the demo database, enlarged as the banner says.
inline bool PrepareDatabase(const std::string& database)
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    bool ok = PQstatus(admin) == CONNECTION_OK &&
              Admin(admin, "DROP DATABASE IF EXISTS " + database + " WITH (FORCE);") &&
              Admin(admin, "CREATE DATABASE " + database + " TEMPLATE " + Env("ZELVO_TEMPLATE", "zelvo_template") +
                               " OWNER zelvo_owner;");
    if (PQstatus(admin) != CONNECTION_OK) std::fprintf(stderr, "enquiry bench: %s", PQerrorMessage(admin));
    PQfinish(admin);
    if (!ok) return false;

    PGconn* db = PQconnectdb(TestConnInfo(database, true).c_str());
    ok = PQstatus(db) == CONNECTION_OK && Admin(db, R"SQL(
        INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid,
                             nosolicitud, clave, nombre, paterno, materno, razonsocial, fechasolicitud)
        SELECT 200000 + g, 1, 'ADM', 'ADM', 1, 2, 1, 200000 + g, 'BQ' || lpad(g::text, 8, '0'), 'NOMBRE ' || g,
               'PATERNO ' || (g % 997), 'MATERNO ' || (g % 991), '', date '2025-06-01'
        FROM generate_series(1, 50000) AS g;

        INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
        SELECT 1, 200000 + g, 1, 200000 + g FROM generate_series(1, 20000) AS g;
        INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid, finalidadid,
                              condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio, monto, fecha,
                              nosolicitud, tipointegrante, destino, usuarioalta, promotor, periododias, fechaentrega,
                              fechaprimerpago, fechavencimiento, saldoinsoluto, siguientefolio)
        SELECT 1, 'PI', 'ADM', 'ADM', 1, 200000 + g, 3, 1, 4, 'BQ' || lpad(g::text, 8, '0'), 12, 36, 72, 12000,
               date '2026-01-02', 200000 + g, 4, 'CAPITAL DE TRABAJO', 'ADM', 'ADM', 30, date '2026-01-05',
               date '2026-02-05', date '2027-01-05', 7000, 6
        FROM generate_series(1, 20000) AS g;
        INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva,
                                  capitalpagado, interespagado, ivapagado, estatus, fechapago)
        SELECT p.prestamoid, k, (date '2026-02-05' + make_interval(months => k - 1))::date, 13000 - k * 1000, 1000,
               (13000 - k * 1000) * 0.03, round((13000 - k * 1000) * 0.03 * 0.16, 2),
               CASE WHEN k <= 5 THEN 1000 ELSE 0 END, CASE WHEN k <= 5 THEN (13000 - k * 1000) * 0.03 ELSE 0 END,
               CASE WHEN k <= 5 THEN round((13000 - k * 1000) * 0.03 * 0.16, 2) ELSE 0 END,
               CASE WHEN k <= 5 THEN 2 ELSE 0 END,
               CASE WHEN k <= 5 THEN (date '2026-02-05' + make_interval(months => k - 1))::date END
        FROM prestamo p CROSS JOIN generate_series(1, 12) AS k
        WHERE p.noprestamo LIKE 'BQ%';
        INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, factura, folio, serie, fecha, nopago, tipo,
                                   capital, interes, iva, importe)
        SELECT x.prestamoid, p.clienteid, 0, 0, x.noamortizacion, 'ADM', x.fechapago, x.noamortizacion, 'C',
               x.capitalpagado, x.interespagado, x.ivapagado, x.capitalpagado + x.interespagado + x.ivapagado
        FROM amortizacion x JOIN prestamo p ON p.prestamoid = x.prestamoid
        WHERE p.noprestamo LIKE 'BQ%' AND x.estatus = 2;

        INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato,
                              estatuscontratoid)
        SELECT 1, 'ADM', t.producto, 200000 + g, 'ADM', 1000000 + g * 2 + t.n, date '2026-01-05', 1
        FROM generate_series(1, 50000) AS g CROSS JOIN (VALUES (0, 'AA'), (1, 'PS')) AS t(n, producto);
        INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, serie,
                                        concepto)
        SELECT c.contratoid, c.clienteid, 1, 1, 'DEP', date '2026-01-15' + make_interval(months => m - 1),
               CASE WHEN c.productopid = 'AA' THEN 100 + m * 10 ELSE 50 END, 'ADM', 'DEPOSITO EN EFECTIVO'
        FROM contrato c CROSS JOIN generate_series(1, 12) AS m
        WHERE c.clienteid > 200000;
        UPDATE contrato c SET saldo = s.saldo
        FROM (SELECT contratoid, sum(importe) AS saldo FROM movimientocontrato WHERE clienteid > 200000
              GROUP BY contratoid) s
        WHERE s.contratoid = c.contratoid;
        ANALYZE;
    )SQL");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "enquiry bench: %s", PQerrorMessage(db));
    PQfinish(db);
    return ok;
}

inline void DropDatabase(const std::string& database)
{
    CloseSession();
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) == CONNECTION_OK) Admin(admin, "DROP DATABASE IF EXISTS " + database + " WITH (FORCE);");
    PQfinish(admin);
}

// The program's session as a login role, set as the login sets it (branch search path, day-first dates).
inline bool OpenSession(const std::string& database)
{
    CloseSession();
    SessionConnection = PQconnectdb(TestConnInfo(database, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "enquiry bench: %s", PQerrorMessage(SessionConnection));
        return false;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, \"MATRIZ\";"));
    PQclear(PQexec(SessionConnection, "SET DateStyle = 'ISO, DMY';"));
    SessionConnected = 1;
    return true;
}

// The time of the commands alone, one after another, each result freed.
inline double TimeCommands(const std::vector<std::string>& commands)
{
    const auto start = Clock::now();
    for (const std::string& c : commands) {
        RunCommand(c, Echo::None);
        SetSessionResult(nullptr);
    }
    return Seconds(start, Clock::now());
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
        std::fprintf(stderr, "enquiry bench: box %s\n", static_cast<const char*>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Lets the toolkit draw what is pending.
inline void DrainEvents()
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (loop.Pending()) loop.Dispatch();
    wxTheApp->ProcessIdle();
}

} // namespace enquiry_bench
