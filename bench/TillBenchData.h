// The month of the head office's tills the cash desk report benches enlarge the demo with: transactions of
// October 2026 from 100,001 on, each with its folio and its count line, moving the demo's ordinary accounts.
#pragma once
#include <string>

namespace bench {

// So many transactions from 100,001 on (every third of serie CJA, the others of ADM), the day of each 2026-10-01
// plus its number modulo the days given; each with one folio numbered 1,000,000 above it, of the type the SQL
// expression on the transaction t gives.
inline std::string TillFoliosSql(int count, int days, const std::string& folioType)
{
    return R"SQL(
    INSERT INTO transaccion (sucursalid, transaccionid, serie, fecha, polizaid)
    SELECT 1, 100000 + g, CASE WHEN g % 3 = 0 THEN 'CJA' ELSE 'ADM' END, date '2026-10-01' + g % )SQL" +
           std::to_string(days) + R"SQL(,
           (SELECT min(polizaid) FROM poliza)
    FROM generate_series(1, )SQL" +
           std::to_string(count) + R"SQL() AS g;
    INSERT INTO folio (sucursalid, transaccionid, serie, folio, tipo, fecha)
    SELECT t.sucursalid, t.transaccionid, t.serie, 1000000 + t.transaccionid, )SQL" +
           folioType + R"SQL(, t.fecha
    FROM transaccion t WHERE t.transaccionid > 100000;
)SQL";
}

// A movement of one of the demo's open ordinary accounts, the accounts in turn, for each folio f that the
// condition picks: the folio's transaction and the columns named after it (from tipo on), of the values given.
inline std::string FolioMovementsSql(const std::string& columns, const std::string& values, const std::string& where)
{
    return R"SQL(
    WITH cuentas AS (SELECT row_number() OVER (ORDER BY contratoid) - 1 AS n, contratoid, clienteid FROM contrato
                     WHERE productopid = 'AA' AND estatuscontratoid = 1),
         total AS (SELECT count(*) AS c FROM cuentas)
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, folioid, )SQL" +
           columns + R"SQL()
    SELECT k.contratoid, k.clienteid, 1, f.transaccionid, f.folioid, )SQL" +
           values + R"SQL(
    FROM folio f CROSS JOIN total
    JOIN cuentas k ON k.n = f.transaccionid % total.c
    WHERE )SQL" + where +
           R"SQL(;
)SQL";
}

// One count line of cash for every transaction from 100,001 on, and the accounts' balances made the sums of their
// movements.
inline const char* TillCountsSql()
{
    return R"SQL(
    INSERT INTO tabulacion (sucursalid, instrumentoid, cantidad, valor, importe, transaccionid)
    SELECT 1, 15, 1, 100 + t.transaccionid % 900, 100 + t.transaccionid % 900, t.transaccionid
    FROM transaccion t WHERE t.transaccionid > 100000;
    UPDATE contrato c SET saldo = s.saldo
    FROM (SELECT contratoid, sum(importe) AS saldo FROM movimientocontrato GROUP BY contratoid) s
    WHERE s.contratoid = c.contratoid;
)SQL";
}

} // namespace bench
