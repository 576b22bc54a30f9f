// The loan portfolio of the loan report benchmarks: the demo enlarged to 50,000 loans (two each for 25,000 more
// clients, delivered through the first half of 2026 with six monthly instalments, none to three of them paid on
// their due dates); ZELVO_BENCH_LOANS sets another count, the clients half of it. The rest comes from
// bench/BenchSupport.h.
#pragma once
#include <cstdlib>
#include <string>
#include <utility>
#include "BenchSupport.h"

namespace loan_bench {

inline int Loans()
{
    const int n = std::atoi(bench::Env("ZELVO_BENCH_LOANS", "50000").c_str());
    return n >= 2 ? n : 50000;
}

// Loans BL.. (one per application) of 6,000 with 6 instalments of 1,000 capital, 60 interest and its tax; every loan pays its first
// g % 4 instalments on their due dates, one payment each with its detail, and the schedule carries what they paid.
inline std::string EnlargeSql(int loans)
{
    std::string sql = R"SQL(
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

// The whole enlargement: the clients and their loans.
inline std::string EnlargeAllSql(int loans) { return bench::MoreClientsSql(loans / 2, "BL") + EnlargeSql(loans); }

// Starts a bench on the loans (and what else the SQL given adds, said as moreWhat) and opens the program's
// session on it as the demo administrator's login leaves it: -1 to go on, else the status to end with (the
// database left built with --prepare).
inline int StartOnLoans(bench::Bench& b, int argc, char** argv, const std::string& moreWhat, const std::string& moreSql)
{
    if (argc < 1 || !b.Start(argv[0])) return 2;
    const int loans = Loans();
    if (!b.PrepareSaid(std::to_string(loans) + " loans of " + std::to_string(loans / 2) + " more clients" + moreWhat,
                       EnlargeAllSql(loans) + moreSql))
        return 1;
    if (bench::Bench::PrepareOnly(argc, argv)) return 0;
    if (!b.OpenSession()) return 1;
    bench::UseDemoLogin();
    return -1;
}

} // namespace loan_bench
