// The accrual windows on a database enlarged to 10,000 more loans in force (monthly, disbursed over the last
// year, one in five in arrears since its second instalment), 10,000 more savings accounts with a year of
// movements and 5,000 more investments: each window's whole refresh against its function alone (the savings
// and investments of this month, the loans of the last 30 days); goal within 1.2x, and the loans' function
// within 2 s. Then the loan accrual process ("F10-Guardar") over the loans listed for a day 200 days ago, each
// loan's last 30 days accrued, one transaction per loan: goal at least 200 loans a second; beside it the same
// calls over as many other loans without the window.
// Needs the environment bench/BenchSupport.h names. With --prepare it only builds the database and leaves it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "BenchSupport.h"
#include "accounting/dlgDevengamientoAhorro.h"
#include "accounting/dlgDevengamientoInversion.h"
#include "accounting/dlgDevengamientoPrestamo.h"
#include "common/Globals.h"
#include "common/Command.h"
#include "common/Session.h"
#include "common/cFecha.h"
#include "model/Catalogs.h"

namespace {

const char* const kName = "devengamiento_bench";
const char* const kDatabase = "zelvo_bench_devengamiento";
const int kRuns = 9;

// Clients 100,001 on; loans "PD" disbursed from a year ago to yesterday on the engine's schedule, paid on time
// (every fifth one only its first instalment), with their payments, and accrued up to a month ago; an ordinary
// savings account each with a deposit or a withdrawal every month; every second of the first 10,000 clients
// an investment funded in the last half year.
std::string EnlargeSql()
{
    return bench::MoreClientsSql(10000, "BD") + R"SQL(
SET client_min_messages = warning;
INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
SELECT 1, 300000 + g, 1, 100000 + g FROM generate_series(1, 10000) g;
INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid, noprestamo,
                      noamortizaciones, tasanormal, tasamoratorio, periododias, monto, fecha, nosolicitud,
                      tipointegrante, fechaentrega, fechaprimerpago, usuarioalta)
SELECT 1, 'PI', 'ADM', 'ADM', 1, 100000 + g, 3, 'PD' || lpad(g::text, 8, '0'), 12, 36, 72, 30,
       1000 + (g % 150) * 100, current_date - 1 - g % 360, 300000 + g, 4, current_date - 1 - g % 360,
       current_date + 29 - g % 360, 'ADM'
FROM generate_series(1, 10000) g;
INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva, seguro)
SELECT p.prestamoid, t.noamortizacion, t.fechavencimiento, t.saldoinicial, t.capital, t.interes, t.iva, t.seguro
FROM prestamo p
CROSS JOIN LATERAL zcalculatabla(1, p.monto, p.tasanormal, 12, 0, 30, false, 0, p.fechaprimerpago, 1, 16, 0) t
WHERE p.noprestamo LIKE 'PD%';
UPDATE amortizacion a SET capitalpagado = a.capital, interespagado = a.interes, ivapagado = a.iva, estatus = 2,
  fechapago = a.fechavencimiento
FROM prestamo p
WHERE p.prestamoid = a.prestamoid AND p.noprestamo LIKE 'PD%' AND a.fechavencimiento <= current_date
  AND (p.prestamoid % 5 <> 0 OR a.noamortizacion = 1);
INSERT INTO abonoprestamo (prestamoid, clienteid, folio, serie, fecha, nopago, capital, interes, iva, importe)
SELECT a.prestamoid, p.clienteid, a.noamortizacion, 'ADM', a.fechapago, a.noamortizacion, a.capital, a.interes,
       a.iva, a.capital + a.interes + a.iva
FROM amortizacion a JOIN prestamo p ON p.prestamoid = a.prestamoid
WHERE p.noprestamo LIKE 'PD%' AND a.estatus = 2;
UPDATE prestamo p SET fechavencimiento = s.ultimo, saldoinsoluto = p.monto - s.pagado, siguientefolio = 13,
  fechadevengo = greatest(p.fechaentrega, current_date - 31)
FROM (SELECT a.prestamoid, max(a.fechavencimiento) AS ultimo, sum(a.capitalpagado) AS pagado
      FROM amortizacion a GROUP BY a.prestamoid) s
WHERE s.prestamoid = p.prestamoid AND p.noprestamo LIKE 'PD%';

INSERT INTO contrato
SELECT (jsonb_populate_record(c, jsonb_build_object(
          'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
          'clienteid', k.clienteid, 'nocontrato', 900000 + k.clienteid))).*
FROM contrato c, (SELECT clienteid FROM cliente WHERE clave LIKE 'BD%') k
WHERE c.clienteid = 2 AND c.productopid = 'AA';
INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, serie)
SELECT c.contratoid, c.clienteid, 1, 1, CASE WHEN m % 4 = 3 THEN 'RET' ELSE 'DEP' END,
       current_date - m * 30 - c.contratoid % 28, CASE WHEN m % 4 = 3 THEN -300 ELSE 500 + c.contratoid % 900 END,
       'ADM'
FROM contrato c CROSS JOIN generate_series(0, 11) m
WHERE c.nocontrato > 900000;
INSERT INTO contrato
SELECT (jsonb_populate_record(c, jsonb_build_object(
          'contratoid', nextval(pg_get_serial_sequence('contrato', 'contratoid')),
          'clienteid', k.clienteid, 'nocontrato', 1900000 + k.clienteid, 'estatuscontratoid', 1,
          'fechacontrato', current_date - k.clienteid % 180, 'fechaultimopagointeres', current_date - k.clienteid % 180,
          'fechavencimiento', current_date - k.clienteid % 180 + 90 + (k.clienteid % 4) * 90,
          'monto', 1000 + (k.clienteid % 300) * 100, 'saldo', 1000 + (k.clienteid % 300) * 100))).*
FROM contrato c, (SELECT clienteid FROM cliente WHERE clave LIKE 'BD%' AND clienteid % 2 = 0) k
WHERE c.clienteid = 2 AND c.productopid = 'PF';
ANALYZE;
)SQL";
}

template <class Window> bench::Figures MonthWindow(const bench::Bench& b, const char* what, const char* function)
{
    cFecha hoy;
    hoy.Today();
    auto* w = new Window(nullptr);
    w->Show();
    const std::string call = std::string("select * from ") + function + "(1, " + std::to_string(hoy.Anio) + ", " +
                             std::to_string(hoy.Mes) + ");";
    bench::Figures f = b.Measure(kRuns, what, call, [w] {
        wxCommandEvent refresh(wxEVT_MENU, devengamiento::kActualizar);
        w->ProcessWindowEvent(refresh);
        w->Report().Grid()->Update();
        bench::Bench::DrainEvents();
        return w->Report().Grid()->GetNumberRows();
    });
    w->Destroy();
    bench::Bench::DrainEvents();
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kName, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "10,000 more loans, savings accounts and 5,000 investments",
                                     EnlargeSql(), &exitCode))
        return exitCode;

    std::vector<bench::Figures> figures;
    figures.push_back(MonthWindow<dlgDevengamientoAhorro>(b, "savings, this month", "sdevengamientoahorro"));
    figures.push_back(MonthWindow<dlgDevengamientoInversion>(b, "investments, this month", "sdevengamientoinversion"));

    // The loans of the last 30 days.
    cFecha hoy, desde;
    hoy.Today();
    desde = hoy.SubtractDays(29);
    auto* loans = new dlgDevengamientoPrestamo(nullptr);
    loans->Show();
    loans->Fecha()->SetValue(wxDateTime(desde.Dia, static_cast<wxDateTime::Month>(desde.Mes - 1), desde.Anio));
    const std::string call =
        std::string("select * from sdevengamientoprestamo('") + desde.Texto + "','" + hoy.Texto + "');";
    figures.push_back(b.Measure(kRuns, "loans, last 30 days", call, [loans] {
        wxCommandEvent refresh(wxEVT_MENU, devengamiento::kActualizar);
        loans->ProcessWindowEvent(refresh);
        loans->Report().Grid()->Update();
        bench::Bench::DrainEvents();
        return loans->Report().Grid()->GetNumberRows();
    }));
    bench::PrintFigures(kRuns, figures);
    const double loanFunction = figures.back().alone;
    std::printf("  sdevengamientoprestamo over 30 days: %.2f s (goal at most 2 s)\n", loanFunction);

    // The process over the loans listed for a day 200 days ago (those older than that), each accruing its last
    // 30 days; and beforehand, as many of the other loans accrued by the same calls without the window, one
    // transaction each.
    const cFecha antes = hoy.SubtractDays(200);
    loans->Fecha()->SetValue(wxDateTime(antes.Dia, static_cast<wxDateTime::Month>(antes.Mes - 1), antes.Anio));
    loans->FechaFinal()->SetValue(loans->Fecha()->GetValue());
    wxCommandEvent refresh(wxEVT_MENU, devengamiento::kActualizar);
    loans->ProcessWindowEvent(refresh);
    const int listed = loans->Report().Grid()->GetNumberRows();
    RunCommand(std::string("select prestamoid from sdevengamientoprestamo('") + hoy.Texto + "','" + hoy.Texto +
                   "') except select prestamoid from sdevengamientoprestamo('" + antes.Texto + "','" + antes.Texto +
                   "') limit " + std::to_string(listed) + ";",
               Echo::None);
    std::vector<long> others;
    for (int r = 0; r < ResultRows(); ++r) others.push_back(ResultInt(r, 0));
    SetSessionResult(nullptr);
    auto start = bench::Clock::now();
    for (long id : others) {
        BeginTransaction();
        RunCommand(FormatCommand("select * from devengaprestamo(%li);", id), Echo::Bare);
        SetSessionResult(nullptr);
        CommitTransaction();
    }
    const double alone = bench::Seconds(start, bench::Clock::now());

    // The accruals recorded, read as the superuser (the program's role reads no table).
    const std::string accruals = "SELECT count(*) FROM devengoprestamo";
    const long long before = b.AdminCount(accruals);
    // The accrual question answered Yes and its closing box OK; any other box is a failure.
    b.Expect("Procesar devengamiento ?", wxID_YES);
    b.Expect("Registro Exitoso", wxID_OK);
    start = bench::Clock::now();
    wxCommandEvent guardar(wxEVT_MENU, devengamiento::kGuardar);
    loans->ProcessWindowEvent(guardar);
    const double process = bench::Seconds(start, bench::Clock::now());
    const long long accrued = b.AdminCount(accruals) - before;
    const double rate = process > 0 ? accrued / process : 0;
    std::printf("  the same calls without the window: %zu loans in %.1f s, %.0f loans a second\n", others.size(), alone,
                alone > 0 ? others.size() / alone : 0);
    std::printf("  accrual process: %lld of %d loans in %.1f s, %.0f loans a second (goal at least 200)\n", accrued,
                listed, process, rate);
    loans->Destroy();
    bench::Bench::DrainEvents();

    return b.End(b.Answered("Registro Exitoso") == 0 || accrued != listed ? 1 : 0);
}
