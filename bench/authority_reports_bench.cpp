// The three reports to the authority over a month of 200,000 operations of 5,000 clients (196,000 savings
// movements and 4,000 loan payments, each with its transaction, folio and cash count, after a February of
// 100,000 more): each stored function alone (ropr, ropi, ropp; goal 2 s) and each window's whole refresh, the
// grid and its rows included (goal 1.2 times its function).
// Needs the test cluster's environment (ZELVO_PGHOST, ZELVO_PGPORT, ZELVO_PGSUPERUSER, ZELVO_PGSUPERPASS,
// ZELVO_TEMPLATE, ZELVO_TEST_USER, ZELVO_TEST_PASSWORD) and a display (xvfb-run). With --prepare it only
// builds the database and leaves it.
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
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/Catalogs.h"
#include "prevention/dlgROPI.h"
#include "prevention/dlgROPP.h"
#include "prevention/dlgROPR.h"
#include "support/DbFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDatabase = "zelvo_bench_pld";
const int kRuns = 5;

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
    if (!ok) std::fprintf(stderr, "authority_reports_bench: %s\n", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

// Operations of one month: pmovimientos savings movements (60 % deposits, 1 % of them large cash amounts,
// 80 % in cash, the rest by cheque) spread over the clients, 40 of whom deposit many times more, and
// ppagos loan payments; every operation with its own transaction, folio and count line.
const char* const kMonth = R"SQL(
CREATE OR REPLACE FUNCTION pg_temp.mes(pinicio date, pmovimientos integer, ppagos integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vdias integer := (pinicio + interval '1 month')::date - pinicio;
  vtx integer := (SELECT coalesce(max(transaccionid), 0) FROM transaccion);
  vfolio integer := (SELECT coalesce(max(folio), 0) FROM folio WHERE serie = 'ADM');
  vpoliza integer := (SELECT polizaid FROM poliza WHERE concepto = 'BANCO DE PRUEBA');
BEGIN
  DROP TABLE IF EXISTS m;
  CREATE TEMP TABLE m AS
  SELECT g, vtx + g AS tx, vfolio + g AS nfolio, pinicio + (g % vdias) AS fecha,
         CASE WHEN g > pmovimientos - 2000 THEN g % 40 ELSE (g * 7919) % 5000 END AS k,
         CASE WHEN (g / 7) % 5 < 3 OR g > pmovimientos - 2000 THEN 'DEP' ELSE 'RET' END AS tipo,
         CASE WHEN g % 100 = 0 THEN 150000 + g % 1000 ELSE 100 + (g * 37) % 20000 END::numeric(18,2) AS importe,
         g % 10 < 8 AS efectivo
  FROM generate_series(1, pmovimientos) g;
  INSERT INTO transaccion (sucursalid, transaccionid, serie, fecha, polizaid)
  SELECT 1, tx, 'ADM', fecha, vpoliza FROM m;
  INSERT INTO folio (sucursalid, transaccionid, serie, folio, tipo, fecha)
  SELECT 1, tx, 'ADM', nfolio, 2, fecha FROM m;
  INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, folioid, tipo, fecha, importe,
                                  efectivo, serie, polizaid)
  SELECT b.contratoid, b.clienteid, 1, m.tx, f.folioid, m.tipo, m.fecha,
         CASE WHEN m.tipo = 'DEP' THEN m.importe ELSE -m.importe END,
         CASE WHEN m.tipo = 'DEP' AND m.efectivo THEN m.importe ELSE 0 END, 'ADM', vpoliza
  FROM m JOIN banco b ON b.k = m.k JOIN folio f ON f.serie = 'ADM' AND f.folio = m.nfolio;
  INSERT INTO tabulacion (sucursalid, instrumentoid, cantidad, valor, importe, transaccionid)
  SELECT 1, CASE WHEN m.efectivo THEN 11 ELSE 16 END,
         CASE WHEN m.efectivo THEN m.importe ELSE 1 END * CASE WHEN m.tipo = 'DEP' THEN 1 ELSE -1 END,
         CASE WHEN m.efectivo THEN 1 ELSE m.importe END,
         CASE WHEN m.tipo = 'DEP' THEN m.importe ELSE -m.importe END, m.tx
  FROM m;
  -- Loan payments: two a loan, one loan in ten settled by its second.
  INSERT INTO transaccion (sucursalid, transaccionid, serie, fecha, polizaid)
  SELECT 1, vtx + pmovimientos + g, 'ADM', pinicio + (g % vdias), vpoliza FROM generate_series(1, ppagos) g;
  INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, folio, serie, fecha, nopago, tipo, capital, importe)
  SELECT p.prestamoid, p.clienteid, vtx + pmovimientos + g, CASE WHEN g <= ppagos / 2 THEN 1 ELSE 2 END, 'ADM', pinicio + (g % vdias), 1, 'C', 500, 500
  FROM generate_series(1, ppagos) g JOIN prestamo p ON p.noprestamo = 'BX' || lpad(((g - 1) % (ppagos / 2) + 1)::text, 5, '0');
  INSERT INTO tabulacion (sucursalid, instrumentoid, cantidad, valor, importe, transaccionid)
  SELECT 1, 11, 500, 1, 500, vtx + pmovimientos + g FROM generate_series(1, ppagos) g;
  UPDATE sucursal SET transaccionid = vtx + pmovimientos + ppagos WHERE sucursalid = 1;
  UPDATE usuario SET folio = vfolio + pmovimientos WHERE serie = 'ADM';
END $$;
)SQL";

const char* const kData = R"SQL(
SET client_min_messages = warning;
INSERT INTO ejercicio (sucursalid, ejercicio) VALUES (1, 2016) ON CONFLICT DO NOTHING;
INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie)
SELECT 1, 2016, n, f.inicial, f.final, true, 'ADM' FROM generate_series(1, 13) n
CROSS JOIN LATERAL zfechasperiodo(2016, n) f ON CONFLICT DO NOTHING;
INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto)
SELECT 1, 'ADM', periodoid, '2016-02-01', 'D', 9999, 9999, 'P', 'BANCO DE PRUEBA' FROM periodo
WHERE sucursalid = 1 AND ejercicio = 2016 AND periodo = 2;
INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto)
SELECT z.sucursalid, z.periodoid, z.polizaid, v.cuenta, v.cargo, v.abono, 'BANCO', 'BANCO DE PRUEBA'
FROM poliza z CROSS JOIN (VALUES ('110102', 1, 0), ('310101', 0, 1)) AS v (cuenta, cargo, abono)
WHERE z.concepto = 'BANCO DE PRUEBA';
INSERT INTO tipocambio (fecha, tipocambio)
SELECT d::date, 20 + (extract(day FROM d) - 15) / 100 FROM generate_series(date '2016-02-01', date '2016-03-31',
                                                                      interval '1 day') d
ON CONFLICT DO NOTHING;
UPDATE parametropld SET montousd = 7500, abonosperiodo = 30, liquidacionperiodoentrega = 1,
                        considerarnivelriesgo = 1, validarusuarios = 1 WHERE parametropldid = 1;

INSERT INTO cliente (sucursalid, personaid, estatusclienteid, clave, nombre, paterno, materno, razonsocial,
                     fechasolicitud, fechaalta, fechanacimiento, rfc, curp, calle, noexterior, coloniaid, localidadid,
                     ocupacionid, telefonocasa)
SELECT 1, 1 + (g % 20 = 0)::integer, 2, 'PX' || lpad(g::text, 8, '0'), 'NOMBRE ' || g, 'PATERNO ' || (g % 997),
       'MATERNO ' || (g % 991), CASE WHEN g % 20 = 0 THEN 'EMPRESA ' || g || ', S.A.' ELSE '' END,
       date '2010-01-01' + g % 2000, date '2010-01-01' + g % 2000, date '1950-01-01' + (g % 18000),
       'RFC' || lpad(g::text, 10, '0'), 'CURP' || lpad(g::text, 14, '0'), 'CALLE ' || g, (g % 900)::text, 1 + g % 30,
       1 + g % 13, 1 + g % 26, '222' || lpad(g::text, 7, '0')
FROM generate_series(1, 5000) g;
CREATE TABLE banco AS
SELECT c.clienteid, row_number() OVER (ORDER BY c.clienteid) - 1 AS k, 0 AS contratoid
FROM cliente c WHERE c.clave LIKE 'PX%';
INSERT INTO contrato (sucursalid, productopid, clienteid, nocontrato, fechacontrato, estatuscontratoid)
SELECT 1, 'AA', b.clienteid, 900000 + b.k, '2015-01-05', 1 FROM banco b;
UPDATE banco b SET contratoid = k.contratoid FROM contrato k WHERE k.nocontrato = 900000 + b.k AND k.sucursalid = 1;
CREATE INDEX ON banco (k);

-- 2,000 loans delivered in January, falling due in April.
INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
SELECT 1, 800000 + b.k, 1, b.clienteid FROM banco b WHERE b.k < 2000;
INSERT INTO prestamo (sucursalid, producto, grupoid, clienteid, estatusprestamoid, noprestamo, monto, nosolicitud,
                      fechaentrega, fechaprimerpago, noamortizaciones, saldoinsoluto)
SELECT 1, 'PI', 1, b.clienteid, 3, 'BX' || lpad((b.k + 1)::text, 5, '0'), 10000, 800000 + b.k, '2016-01-15',
       '2016-04-15', 1, 10000
FROM banco b WHERE b.k < 2000;
INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital)
SELECT p.prestamoid, 1, '2016-04-15', 10000, 10000 FROM prestamo p WHERE p.noprestamo LIKE 'BX%';

SELECT pg_temp.mes('2016-02-01', 100000, 0);
SELECT pg_temp.mes('2016-03-01', 196000, 4000);
-- One loan in ten settled by its March payment.
UPDATE prestamo p SET estatusprestamoid = 6,
       fechaliquidacion = (SELECT max(a.fecha) FROM abonoprestamo a WHERE a.prestamoid = p.prestamoid)
WHERE p.noprestamo LIKE 'BX%' AND p.prestamoid % 10 = 0;

-- Marks, the highest risk level for a few clients, and tellers who are clients.
INSERT INTO alertapld (operacionid, alerta, serie)
SELECT m.movimientocontratoid * 10 + 1, 1, 'ADM' FROM movimientocontrato m
WHERE m.fecha >= '2016-03-01' AND m.movimientocontratoid % 196 = 0;
INSERT INTO clientepld (clienteid, nivelriesgoid) SELECT b.clienteid, 3 FROM banco b WHERE b.k % 50 = 7;
INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, activo)
SELECT 'U' || lpad(b.k::text, 2, '0'), 1, b.clienteid, 6, '110101', 'banco_usuario_' || b.k, 'USUARIO ' || b.k, 1
FROM banco b WHERE b.k BETWEEN 50 AND 69;
DROP TABLE banco;
ANALYZE;
)SQL";

bool PrepareDatabase()
{
    PGconn* admin = PQconnectdb(TestConnInfo("postgres", true).c_str());
    if (PQstatus(admin) != CONNECTION_OK) {
        std::fprintf(stderr, "authority_reports_bench: %s", PQerrorMessage(admin));
        PQfinish(admin);
        return false;
    }
    bool ok = Admin(admin, std::string("DROP DATABASE IF EXISTS ") + kDatabase + " WITH (FORCE);") &&
              Admin(admin, std::string("CREATE DATABASE ") + kDatabase + " TEMPLATE " +
                               Env("ZELVO_TEMPLATE", "zelvo_template") + " OWNER zelvo_owner;");
    PQfinish(admin);
    if (!ok) return false;
    PGconn* db = PQconnectdb(TestConnInfo(kDatabase, true).c_str());
    // The month's function needs the bank table, which the data creates first: both in one session.
    std::string data = kData;
    const std::string marker = "SELECT pg_temp.mes(";
    const size_t at = data.find(marker);
    ok = PQstatus(db) == CONNECTION_OK && Admin(db, "BEGIN;" + data.substr(0, at)) && Admin(db, kMonth) &&
         Admin(db, data.substr(at, data.find("ANALYZE;") - at) + "COMMIT;") && Admin(db, "ANALYZE;");
    if (PQstatus(db) != CONNECTION_OK) std::fprintf(stderr, "authority_reports_bench: %s", PQerrorMessage(db));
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

// A box during a refresh means it failed: say so and answer it.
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
        std::fprintf(stderr, "authority_reports_bench: box %s\n", static_cast<const char*>(text.utf8_str()));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

struct Figures
{
    const char* function;
    int rows = 0;
    double alone = 0, window = 0;
};

template <class D> Figures Measure(const char* function)
{
    Figures f;
    f.function = function;
    const std::string call = std::string("select * from ") + function + "(0,'2016-03-01', '2016-03-31');";
    std::vector<double> alone, window;
    auto* dlg = new D(nullptr);
    AuthorityFilters& filters = dlg->Filters();
    filters.sucursal->SetValue("<CONSOLIDADO>");
    filters.desde->SetValue(wxDateTime(1, wxDateTime::Mar, 2016));
    filters.hasta->SetValue(wxDateTime(31, wxDateTime::Mar, 2016));
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        try {
            RunCommand(call, Echo::Bare);
            f.rows = ResultRows();
        } catch (const ZelvoError& e) {
            std::fprintf(stderr, "authority_reports_bench: %s\n", e.Text().c_str());
        }
        SetSessionResult(nullptr);
        alone.push_back(Seconds(start, Clock::now()));

        start = Clock::now();
        dlg->FillGrid();
        window.push_back(Seconds(start, Clock::now()));
        if (static_cast<int>(dlg->Report().Rows().size()) != f.rows)
            std::fprintf(stderr, "authority_reports_bench: the window holds %d rows, the function %d\n",
                         static_cast<int>(dlg->Report().Rows().size()), f.rows);
    }
    dlg->Destroy();
    f.alone = Median(alone);
    f.window = Median(window);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (Env("ZELVO_PGHOST").empty()) {
        std::fprintf(stderr, "authority_reports_bench: set the test cluster's environment (see the file's banner)\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (argc < 1 || !wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "authority_reports_bench: cannot start the toolkit (is DISPLAY set?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();

    std::printf("Preparing %s (5,000 clients, 200,000 operations in March 2016 and 100,000 in February)...\n",
                kDatabase);
    auto prepStart = Clock::now();
    if (!PrepareDatabase()) return 1;
    std::printf("  prepared in %.1f s\n", Seconds(prepStart, Clock::now()));
    // --prepare leaves the database for a study of its plans.
    if (argc > 1 && std::string(argv[1]) == "--prepare") return 0;

    SessionConnection = PQconnectdb(TestConnInfo(kDatabase, false).c_str());
    if (PQstatus(SessionConnection) != CONNECTION_OK) {
        std::fprintf(stderr, "authority_reports_bench: %s", PQerrorMessage(SessionConnection));
        return 1;
    }
    PQclear(PQexec(SessionConnection, "SET search_path TO public, MATRIZ;"));
    SessionConnected = 1;
    gNombreSucursal = "MATRIZ";
    std::ofstream quiet("authority-reports-bench-echo.log", std::ios::trunc);
    SetQueryLogSink(&quiet);
    LoadCatalogSucursales();
    NoBoxes boxes;
    boxes.Register();

    std::vector<Figures> figures = {Measure<dlgROPR>("ropr"), Measure<dlgROPI>("ropi"), Measure<dlgROPP>("ropp")};
    SetQueryLogSink(nullptr);
    boxes.Unregister();
    CloseSession();

    int status = boxes.shown ? 1 : 0;
    std::printf("Runs: %d (medians)\n", kRuns);
    for (const Figures& f : figures) {
        const double ratio = f.alone > 0 ? f.window / f.alone : 0;
        std::printf("  %s: %6d rows  function %7.1f ms (limit 2000)  window %7.1f ms  ratio %.2f (goal 1.20)\n",
                    f.function, f.rows, f.alone * 1000, f.window * 1000, ratio);
        if (f.alone > 2.0) status = 1;
    }
    DropDatabase();
    wxEntryCleanup();
    return status;
}
