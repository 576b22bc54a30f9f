// The savings accounts the savings report benches enlarge the demo with: 25,000 more clients, each with
// ordinary savings moved twice a month through 2026 and a social share paid in one to three parts.
#pragma once
#include "BenchSupport.h"
#include <string>

namespace bench {

// Each client's two accounts written whole; the savings account takes a deposit early and a withdrawal late in
// every month of 2026 up to November, the share 1 to 3 payments that make it whole for two clients in three.
// Balances are the movements' sums, as the cash desk keeps them.
inline std::string MovedSavingsSql()
{
    return bench::MoreClientsSql(25000, "BS") + R"SQL(
    SET client_min_messages = warning;
    INSERT INTO contrato (sucursalid, promotor, productopid, clienteid, usuario, nocontrato, fechacontrato,
                          estatuscontratoid)
    SELECT 1, 'ADM', p.producto, c.clienteid, 'ADM', 900000 + 2 * (c.clienteid - 100000) + p.n, date '2026-01-05', 1
    FROM cliente c CROSS JOIN (VALUES ('AA', 0), ('PS', 1)) AS p(producto, n)
    WHERE c.clave LIKE 'BS%';
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, efectivo,
                                    concepto, serie)
    SELECT k.contratoid, k.clienteid, 1, 3000000 + k.nocontrato, m.tipo, make_date(2026, mes, m.dia), m.importe,
           abs(m.importe), 'MOVIMIENTO', 'ADM'
    FROM contrato k CROSS JOIN generate_series(1, 11) AS mes
    CROSS JOIN LATERAL (VALUES ('DEP', 3 + k.contratoid % 10, 500 + (k.contratoid * 7 + mes * 13) % 2000),
                               ('RET', 18 + k.contratoid % 10, -(100 + (k.contratoid * 11 + mes * 17) % 400)))
         AS m(tipo, dia, importe)
    WHERE k.nocontrato >= 900000 AND k.productopid = 'AA';
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, tipo, fecha, importe, efectivo,
                                    concepto, serie)
    SELECT k.contratoid, k.clienteid, 1, 3000000 + k.nocontrato, 'DEP', make_date(2026, 1 + (k.contratoid + n) % 11, 10),
           CASE WHEN k.contratoid % 3 = 0 THEN 100 ELSE round(500.0 / (1 + k.contratoid % 3), 2) END, 0,
           'APORTACION A PARTE SOCIAL', 'ADM'
    FROM contrato k CROSS JOIN generate_series(1, 3) AS n
    WHERE k.nocontrato >= 900000 AND k.productopid = 'PS' AND n <= 1 + k.contratoid % 3;
    UPDATE contrato k SET saldo = s.saldo
    FROM (SELECT contratoid, sum(importe) AS saldo FROM movimientocontrato GROUP BY contratoid) s
    WHERE s.contratoid = k.contratoid AND k.nocontrato >= 900000;
    UPDATE contadorcontrato SET siguiente = (SELECT max(nocontrato) + 1 FROM contrato);
)SQL";
}

} // namespace bench
