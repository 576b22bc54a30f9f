// The account statement on the demo database enlarged to 50,000 more clients with 100,000 contracts (a
// deposit in every month of 2026 each) and 20,000 loans, and a client with ten accounts moved twice a week
// through 2026 and three loans paid month by month: the automatic statement's fill of June (both stores, before
// anything is drawn) against "select * from sestadocuentaencabezado(%i, %li, %i, %i);" and "select * from
// sestadocuenta(%i, %li, %i, %i);" alone. Goal: within 1.2x. The whole statement, drawn and saved, is shown
// beside it. Needs the environment bench/BenchSupport.h names.
#include "BenchSupport.h"
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Seams.h"
#include "model/Catalogs.h"
#include "reports/cash/dlgEstadoCuenta.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kTag = "estadocuenta_bench";
const char* const kDatabase = "zelvo_bench_estadocuenta";
const int kRuns = 41;
const long kCliente = 100001; // key EC00000001
const int kEjercicio = 2026, kPeriodo = 6;

// Every new client an ordinary savings and a social share account with a deposit each month of 2026; the
// first client eight accounts more, and on his ten a deposit every Monday and a withdrawal every Thursday.
// The first 20,000 clients a loan of twelve monthly instalments from February, the first five paid; the first
// client two more, from March and from April, paid as they fell due up to June.
std::string EnlargeSql()
{
    return bench::MoreClientsSql(50000, "EC") + R"SQL(
    INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato,
                          estatuscontratoid)
    SELECT 1, 'ADM', t.producto, 100000 + g, 'ADM', 1000000 + g * 2 + t.n, date '2025-06-01', 1
    FROM generate_series(1, 50000) AS g CROSS JOIN (VALUES (0, 'AA'), (1, 'PS')) AS t(n, producto);
    INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato,
                          estatuscontratoid)
    SELECT 1, 'ADM', 'AA', 100001, 'ADM', 3000000 + k, date '2025-06-01', 1 FROM generate_series(1, 8) AS k;
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, serie,
                                    concepto)
    SELECT c.contratoid, c.clienteid, 1, 1, 'DEP', date '2026-01-15' + make_interval(months => m - 1),
           CASE WHEN c.productopid = 'AA' THEN 100 + m * 10 ELSE 50 END, 'ADM', 'DEPOSITO EN EFECTIVO'
    FROM contrato c CROSS JOIN generate_series(1, 12) AS m
    WHERE c.clienteid > 100000 AND c.nocontrato < 3000000;
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, serie,
                                    concepto)
    SELECT c.contratoid, c.clienteid, 1, 1, CASE WHEN d.n % 2 = 0 THEN 'DEP' ELSE 'RET' END, d.dia,
           CASE WHEN d.n % 2 = 0 THEN 300 ELSE -120 END, 'ADM',
           CASE WHEN d.n % 2 = 0 THEN 'DEPOSITO EN EFECTIVO' ELSE 'RETIRO EN EFECTIVO' END
    FROM contrato c
    CROSS JOIN (SELECT x::date AS dia, row_number() OVER (ORDER BY x) AS n
                FROM generate_series(date '2026-01-05', date '2026-12-31', interval '1 day') AS x
                WHERE extract(isodow FROM x) IN (1, 4)) d
    WHERE c.clienteid = 100001 AND c.productopid = 'AA';
    UPDATE contrato c SET saldo = s.saldo
    FROM (SELECT contratoid, sum(importe) AS saldo FROM movimientocontrato WHERE clienteid > 100000
          GROUP BY contratoid) s
    WHERE s.contratoid = c.contratoid;

    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 100000 + g, 1, 100000 + g FROM generate_series(1, 20002) AS g;
    INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid, finalidadid,
                          condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio, monto, fecha,
                          nosolicitud, tipointegrante, destino, usuarioalta, promotor, periododias, fechaentrega,
                          fechaprimerpago, fechavencimiento, saldoinsoluto, siguientefolio)
    SELECT 1, 'PI', 'ADM', 'ADM', 1, CASE WHEN g <= 20000 THEN 100000 + g ELSE 100001 END, 3, 1, 4,
           'EC' || lpad(g::text, 8, '0'), 12, 36, 72, 12000, date '2026-01-02', 100000 + g, 4, 'CAPITAL DE TRABAJO',
           'ADM', 'ADM', 30, e.entrega, (e.entrega + interval '1 month')::date, (e.entrega + interval '12 months')::date,
           12000, 1
    FROM generate_series(1, 20002) AS g
    CROSS JOIN LATERAL (SELECT CASE WHEN g <= 20000 THEN date '2026-01-05'
                                    ELSE date '2026-01-05' + make_interval(months => g - 20000) END::date AS entrega) e;
    INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva)
    SELECT p.prestamoid, k, (p.fechaentrega + make_interval(months => k))::date, 13000 - k * 1000, 1000,
           (13000 - k * 1000) * 0.03, round((13000 - k * 1000) * 0.03 * 0.16, 2)
    FROM prestamo p CROSS JOIN generate_series(1, 12) AS k
    WHERE p.noprestamo LIKE 'EC%';
    UPDATE amortizacion x SET capitalpagado = x.capital, interespagado = x.interes, ivapagado = x.iva, estatus = 2,
           fechapago = x.fechavencimiento
    FROM prestamo p
    WHERE p.prestamoid = x.prestamoid AND p.noprestamo LIKE 'EC%'
      AND (x.noamortizacion <= 5 OR (p.clienteid = 100001 AND x.fechavencimiento <= date '2026-06-30'));
    INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, factura, folio, serie, fecha, nopago, tipo,
                               capital, interes, iva, importe)
    SELECT x.prestamoid, p.clienteid, 0, 0, x.noamortizacion, 'ADM', x.fechapago, x.noamortizacion, 'C',
           x.capitalpagado, x.interespagado, x.ivapagado, x.capitalpagado + x.interespagado + x.ivapagado
    FROM amortizacion x JOIN prestamo p ON p.prestamoid = x.prestamoid
    WHERE p.noprestamo LIKE 'EC%' AND x.estatus = 2;
    UPDATE prestamo p SET saldoinsoluto = p.monto - s.pagado, siguientefolio = s.pagos + 1
    FROM (SELECT prestamoid, sum(capitalpagado) AS pagado, count(*) FILTER (WHERE estatus = 2) AS pagos
          FROM amortizacion GROUP BY prestamoid) s
    WHERE s.prestamoid = p.prestamoid AND p.noprestamo LIKE 'EC%';
)SQL";
}

} // namespace

int main(int argc, char** argv)
{
    bench::Bench b(kTag, kDatabase);
    int exitCode = 0;
    if (!bench::StartHeadOfficeBench(b, argc, argv, "50,000 more clients, 100,000 contracts, 20,000 loans",
                                     EnlargeSql(), &exitCode))
        return exitCode;
    int status = 0;
    {
        const bench::WorkFolder folder("estadocuenta-bench-work"); // the statement's file goes there
        const long long contratos =
            bench::Bench::Count("select count(*) from scontratoxcliente(" + std::to_string(kCliente) + ");");

        auto* d = new dlgEstadoCuenta(nullptr);
        d->ClientKey()->ChangeValue("EC00000001");
        wxCommandEvent lookup(wxEVT_MENU, dlgEstadoCuenta::kBuscarCliente);
        d->ProcessWindowEvent(lookup);
        d->Ejercicio()->ChangeValue(wxString::Format("%d", kEjercicio));
        d->Periodo()->ChangeValue(wxString::Format("%d", kPeriodo));
        d->FillEstadoCuenta(); // the server's caches and plans, once

        const std::vector<std::string> calls = {
            FormatCommand("select * from sestadocuentaencabezado(%i, %li, %i, %i);", 1, kCliente, kEjercicio, kPeriodo),
            FormatCommand("select * from sestadocuenta(%i, %li, %i, %i);", 1, kCliente, kEjercicio, kPeriodo)};
        const bench::Figures fill = b.Measure(kRuns, "automatic statement's fill", calls, [&] {
            d->FillEstadoCuenta();
            return static_cast<int>(d->Headings().size() + d->Movements().size());
        });
        bench::PrintFigures(kRuns, {fill});
        const double whole = bench::Bench::Time(kRuns, [&] { d->EstadoCuentaAutomatico(); });
        std::printf("  client with %lld accounts, %zu heading and %zu statement lines of June\n", contratos,
                    d->Headings().size(), d->Movements().size());
        std::printf("  %-28s %8.2f ms  (%.2fx the functions)\n", "whole statement, drawn and saved", whole * 1000,
                    whole / fill.alone);
        status = contratos != 10 || d->Movements().size() < 100 ? 1 : 0;
        d->Destroy();
        bench::Bench::DrainEvents();
    }
    return b.End(status);
}
