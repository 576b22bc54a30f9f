// The loan portfolio of the loan report benches: 50,000 loans (or another count) for half as many more clients
// BL.., delivered through the first half of 2026 and paid in part, on the demo database.
#pragma once
#include <cstdlib>
#include <string>
#include <utility>
#include "BenchSupport.h"

namespace bench {

// The count of loans: 50,000 unless ZELVO_BENCH_LOANS says another.
inline int PortfolioLoans()
{
    const int n = std::atoi(Env("ZELVO_BENCH_LOANS", "50000").c_str());
    return n >= 2 ? n : 50000;
}

// Half as many more clients BL.. (MoreClientsSql) as loans, two loans each: loans BL.. (one per application) of
// 6,000 with 6 instalments of 1,000 capital, 60 interest and its tax; every loan pays its first g % 4
// instalments on their due dates, one payment each with its detail, and the schedule carries what they paid.
// The first loan of each client is guaranteed by the next client, in chains of a thousand clients, so the
// common risk ties the borrowers into groups of a thousand.
inline std::string LoanPortfolioSql(int loans)
{
    std::string sql = MoreClientsSql(loans / 2, "BL") + R"SQL(
    SET session_replication_role = replica;
    INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
    SELECT 1, 200000 + g, 1, 100001 + g % {CLIENTS} FROM generate_series(1, {LOANS}) AS g;
    INSERT INTO prestamo (prestamoid, sucursalid, producto, gestor, usuario, grupoid, clienteid, estatusprestamoid,
                          finalidadid, condicionpagoid, noprestamo, noamortizaciones, tasanormal, tasamoratorio,
                          periododias, monto, saldoinsoluto, fecha, fechaentrega, fechavencimiento, nosolicitud,
                          tipointegrante, destino, usuarioalta, promotor, siguientefolio, clasificacioncreditoid)
    SELECT 200000 + g, 1, 'PI', 'ADM', 'ADM', 1, 100001 + g % {CLIENTS}, 3, 1, 4, 'BL' || lpad(g::text, 8, '0'), 6, 12,
           24, 30, 6000, 6000 - (g % 4) * 1000, date '2026-01-01' + g % 180, date '2026-01-01' + g % 180,
           (date '2026-01-01' + g % 180) + interval '6 month', 200000 + g, 4, 'CAPITAL DE TRABAJO', 'ADM',
           CASE WHEN g % 2 = 0 THEN 'GES' ELSE 'ADM' END, 1 + g % 4, 1
    FROM generate_series(1, {LOANS}) AS g;
    INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva,
                              capitalpagado, interespagado, ivapagado, estatus, fechapago)
    SELECT 200000 + g, k, ((date '2026-01-01' + g % 180) + k * interval '1 month')::date, 6000 - (k - 1) * 1000, 1000,
           60, 9.60, CASE WHEN k <= g % 4 THEN 1000 ELSE 0 END, CASE WHEN k <= g % 4 THEN 60 ELSE 0 END,
           CASE WHEN k <= g % 4 THEN 9.60 ELSE 0 END, CASE WHEN k <= g % 4 THEN 2 ELSE 0 END,
           CASE WHEN k <= g % 4 THEN ((date '2026-01-01' + g % 180) + k * interval '1 month')::date END
    FROM generate_series(1, {LOANS}) AS g CROSS JOIN generate_series(1, 6) AS k;
    INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, folio, serie, fecha, nopago, tipo, capital,
                               interes, moratorio, iva, importe)
    SELECT x.prestamoid, p.clienteid, 0, x.noamortizacion, 'CJA', x.fechavencimiento, x.noamortizacion, 'C', 1000, 60,
           0, 9.60, 1069.60
    FROM amortizacion x JOIN prestamo p ON p.prestamoid = x.prestamoid
    WHERE x.prestamoid > 200000 AND x.estatus = 2;
    INSERT INTO abonoprestamodetalle (abonoprestamoid, amortizacionid, capital, interes, iva)
    SELECT b.abonoprestamoid, x.amortizacionid, 1000, 60, 9.60
    FROM abonoprestamo b JOIN amortizacion x ON x.prestamoid = b.prestamoid AND x.noamortizacion = b.nopago
    WHERE b.prestamoid > 200000;
    INSERT INTO aval (empresaid, prestamoid, clienteid, tipoviviendaid, coloniaid, municipioid, estadoid)
    SELECT 1, 200000 + g, 100001 + (g + 1) % {CLIENTS}, 1, 1, 1, 21
    FROM generate_series(1, {CLIENTS}) AS g WHERE g % 1000 <> 0;
    SET session_replication_role = DEFAULT;
    SELECT setval(pg_get_serial_sequence('prestamo', 'prestamoid'), (SELECT max(prestamoid) FROM prestamo));
    ANALYZE;
)SQL";
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{LOANS}", std::to_string(loans)},
                                      {"{CLIENTS}", std::to_string(loans / 2)}}) {
        for (size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + value.size()))
            sql.replace(at, mark.size(), value);
    }
    return sql;
}

// SQL recording the portfolio's accruals (LoanPortfolioSql) as the loan accrual process ("Devengamiento de
// préstamos") records them when it runs on the last day of every month of 2026 up to the month of the date given
// ('yyyy-mm-dd'): one record per loan and run, from the day after the loan's accrual date (its delivery the first
// time) to the run's day or its maturity, with what those days accrued current, in arrears and past due by the
// process's daily rule (zdevengos); each instalment carries what it accrued, matched against the interest it paid,
// and each loan its accrual date. The journal entries of those accruals are left out: no report bench reads them.
inline std::string LoanAccrualsSql(const char* through)
{
    std::string sql = R"SQL(
    SET session_replication_role = replica;
    CREATE TEMP TABLE devengomes AS
    SELECT z.prestamoid, z.amortizacionid, date_trunc('month', z.fecha)::date AS mes,
           coalesce(sum(z.interes) FILTER (WHERE z.clase = 0), 0.00) AS vigente,
           coalesce(sum(z.interes) FILTER (WHERE z.clase = 1), 0.00) AS vencido,
           coalesce(sum(z.interes) FILTER (WHERE z.clase = 2), 0.00) AS orden
    FROM zdevengos(date '2026-01-01', (date_trunc('month', date '{THROUGH}') + interval '1 month - 1 day')::date) z
    WHERE z.prestamoid > 200000
    GROUP BY z.prestamoid, z.amortizacionid, date_trunc('month', z.fecha);
    INSERT INTO devengoprestamo (prestamoid, fechainicial, fechafinal, vigente, vencido, orden, serie, fechaalta)
    SELECT d.prestamoid, greatest(d.mes, p.fechaentrega + 1),
           least((d.mes + interval '1 month - 1 day')::date, p.fechavencimiento), sum(d.vigente), sum(d.vencido),
           sum(d.orden), 'ADM', (d.mes + interval '1 month - 1 day') + time '22:00'
    FROM devengomes d JOIN prestamo p ON p.prestamoid = d.prestamoid
    GROUP BY d.prestamoid, d.mes, p.fechaentrega, p.fechavencimiento;
    UPDATE amortizacion x SET interesdevengado = s.devengado, interesorden = s.orden,
           devengadosaldado = least(s.devengado, x.interespagado),
           ordensaldado = least(s.orden, greatest(x.interespagado - s.devengado, 0))
    FROM (SELECT amortizacionid, sum(vigente + vencido) AS devengado, sum(orden) AS orden FROM devengomes
          GROUP BY amortizacionid) s
    WHERE x.amortizacionid = s.amortizacionid;
    UPDATE prestamo p SET fechadevengo = d.hasta
    FROM (SELECT prestamoid, max(fechafinal) AS hasta FROM devengoprestamo WHERE prestamoid > 200000
          GROUP BY prestamoid) d
    WHERE d.prestamoid = p.prestamoid;
    DROP TABLE devengomes;
    SET session_replication_role = DEFAULT;
    ANALYZE devengoprestamo;
    ANALYZE amortizacion;
    ANALYZE prestamo;
)SQL";
    const std::string mark = "{THROUGH}";
    sql.replace(sql.find(mark), mark.size(), through);
    return sql;
}

} // namespace bench
