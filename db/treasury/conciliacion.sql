-- The bank reconciliation of a checkbook (the last of the account number, as the windows choose it; the branch
-- asked has its own first, as another branch may hold an account of the same number) in one month: its
-- movements not cancelled, each with the deposit and the withdrawal its bank line books and its
-- reconciled mark (0/1), for a branch (0 all) and a user (''/'<TODOS>' all). Column 11 carries, on every row, the
-- checkbook's reconciled balance at the start of the month (its opening balance and every movement reconciled
-- before the month) plus the month's reconciled movements that the branch and user leave off the list, so that
-- the window's final balance (that plus the listed rows marked) is the balance the bank's statement should show
-- whichever branch and user are asked. A month without movements listed still gives that balance, on one row
-- with movement id 0.
-- Ordered by date, or by document number (cheque number first) when asked.
CREATE OR REPLACE FUNCTION sconciliacionbancaria(psucursalid integer, pejercicio integer, pperiodo integer,
                                                 pserie text, pnocuenta text, pordencheque integer)
RETURNS TABLE (movibancoid integer, sucursalid integer, fecha date, serie varchar, tipomovimiento varchar,
               nodocumento varchar, beneficiario varchar, referencia varchar, deposito numeric, retiro numeric,
               conciliado integer, saldoinicial numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH q AS (
    SELECT c.chequeraid, c.cuenta, c.saldoinicial FROM chequera c
    WHERE c.nocuenta = coalesce(pnocuenta, '')
    ORDER BY c.sucursalid = psucursalid DESC, c.chequeraid DESC LIMIT 1
  ),
  movimientos AS (
    SELECT b.movibancoid, z.sucursalid, b.fecha, b.serie, b.tipomovimiento, b.nodocumento, b.beneficiario,
           b.referencia, b.nocheque, b.conciliado, p.ejercicio, p.periodo,
           coalesce(sum(m.cargo), 0) AS cargo, coalesce(sum(m.abono), 0) AS abono,
           (p.ejercicio, p.periodo) = (pejercicio, pperiodo)
             AND (coalesce(psucursalid, 0) <= 0 OR z.sucursalid = psucursalid)
             AND (coalesce(pserie, '') IN ('', '<TODOS>') OR b.serie = pserie) AS listado
    FROM q
    JOIN movibanco b ON b.chequeraid = q.chequeraid AND NOT b.cancelado
    JOIN poliza z ON z.polizaid = b.polizaid
    JOIN periodo p ON p.periodoid = b.periodoid
    LEFT JOIN movipoliza m ON m.polizaid = b.polizaid AND m.cuenta = q.cuenta
    WHERE (p.ejercicio, p.periodo) <= (pejercicio, pperiodo)
    GROUP BY b.movibancoid, z.sucursalid, p.ejercicio, p.periodo
  ),
  inicial AS MATERIALIZED (
    SELECT q.saldoinicial + coalesce((SELECT sum(x.cargo - x.abono) FROM movimientos x
                                      WHERE x.conciliado AND ((x.ejercicio, x.periodo) < (pejercicio, pperiodo)
                                                              OR NOT x.listado)), 0)
             AS saldo
    FROM q
  ),
  mes AS (
    SELECT x.*,
           row_number() OVER (ORDER BY CASE WHEN pordencheque = 1 THEN x.nocheque END NULLS LAST,
                                       CASE WHEN pordencheque = 1 THEN x.nodocumento END, x.fecha, x.movibancoid) AS n
    FROM movimientos x
    WHERE x.listado
  )
  SELECT r.movibancoid, r.sucursalid, r.fecha, r.serie, r.tipomovimiento, r.nodocumento, r.beneficiario,
         r.referencia, r.deposito, r.retiro, r.conciliado, r.saldoinicial
  FROM (
    SELECT x.n, x.movibancoid, x.sucursalid, x.fecha, x.serie::varchar AS serie,
           x.tipomovimiento::varchar AS tipomovimiento, x.nodocumento::varchar AS nodocumento,
           x.beneficiario::varchar AS beneficiario, x.referencia::varchar AS referencia, x.cargo AS deposito,
           x.abono AS retiro, x.conciliado::integer AS conciliado, i.saldo AS saldoinicial
    FROM mes x CROSS JOIN inicial i
    UNION ALL
    SELECT 0, 0, NULL::integer, NULL::date, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, i.saldo
    FROM inicial i WHERE NOT EXISTS (SELECT 1 FROM mes)
  ) r
  ORDER BY r.n;
$$;
