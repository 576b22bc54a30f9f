-- Ledger balances, always derived from the journal lines (debit-positive: debits minus credits), and the
-- consistency check of the whole ledger that every test posting entries runs afterwards.

-- Every account with the accounts it accumulates into (itself included).
CREATE OR REPLACE FUNCTION zcuentasacumuladas()
RETURNS TABLE (cuenta character(40), acumuladora character(40))
LANGUAGE sql STABLE AS $$
  WITH RECURSIVE arbol (cuenta, acumuladora, nivel) AS (
    SELECT c.cuenta, c.cuenta, 0 FROM catalogo c
    UNION ALL
    SELECT a.cuenta, c.acumulaa, a.nivel + 1 FROM arbol a JOIN catalogo c ON c.cuenta = a.acumuladora
    WHERE c.acumulaa IS NOT NULL AND a.nivel < 100
  )
  SELECT a.cuenta, a.acumuladora FROM arbol a;
$$;

-- Balances of every account for one period of a branch (0: all branches): the opening balance is the sum
-- of all earlier periods, accumulating accounts add up their sub-accounts.
CREATE OR REPLACE FUNCTION zsaldos(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (cuenta character(40), saldoinicial numeric, cargos numeric, abonos numeric, saldofinal numeric)
LANGUAGE sql STABLE AS $$
  WITH lineas AS (
    SELECT m.cuenta,
           sum(m.cargo - m.abono) FILTER (WHERE (p.ejercicio, p.periodo) < (pejercicio, pperiodo)) AS inicial,
           sum(m.cargo) FILTER (WHERE p.ejercicio = pejercicio AND p.periodo = pperiodo) AS cargos,
           sum(m.abono) FILTER (WHERE p.ejercicio = pejercicio AND p.periodo = pperiodo) AS abonos
    FROM movipoliza m JOIN periodo p ON p.periodoid = m.periodoid
    WHERE (psucursalid = 0 OR m.sucursalid = psucursalid) AND (p.ejercicio, p.periodo) <= (pejercicio, pperiodo)
    GROUP BY m.cuenta
  )
  SELECT c.cuenta, coalesce(sum(l.inicial), 0), coalesce(sum(l.cargos), 0), coalesce(sum(l.abonos), 0),
         coalesce(sum(l.inicial), 0) + coalesce(sum(l.cargos), 0) - coalesce(sum(l.abonos), 0)
  FROM catalogo c
  LEFT JOIN zcuentasacumuladas() a ON a.acumuladora = c.cuenta
  LEFT JOIN lineas l ON l.cuenta = a.cuenta
  GROUP BY c.cuenta
  ORDER BY c.cuenta;
$$;

-- The rules that tie the ledger to the loans (the accrued interest against what the loans owe of it). The
-- loan tables come later in the install: the accrual's file re-defines this with them; until then, none.
CREATE OR REPLACE FUNCTION zverificacontabilidadprestamos()
RETURNS TABLE (problema text, detalle text)
LANGUAGE sql STABLE AS $$
  SELECT NULL::text, NULL::text WHERE false;
$$;

-- Every rule of the ledger that must hold after any committed work. No row means consistent.
CREATE OR REPLACE FUNCTION zverificacontabilidad()
RETURNS TABLE (problema text, detalle text)
LANGUAGE sql STABLE AS $$
  -- Every entry balances.
  SELECT 'POLIZA DESCUADRADA', format('poliza %s (%s-%s)', z.polizaid, z.tipo, z.numero)
  FROM poliza z WHERE NOT zcuadrada(z.polizaid)
  UNION ALL
  -- The trial balance of every branch and period: debits equal credits.
  SELECT 'BALANZA DESCUADRADA', format('sucursal %s periodo %s: cargos %s abonos %s', p.sucursalid,
         ztextoperiodo(p.periodoid), sum(m.cargo), sum(m.abono))
  FROM movipoliza m JOIN periodo p ON p.periodoid = m.periodoid
  GROUP BY p.sucursalid, p.periodoid HAVING sum(m.cargo) <> sum(m.abono)
  UNION ALL
  -- The same through the account tree: the top accounts' balances add up to zero.
  SELECT 'BALANZA ACUMULADA DESCUADRADA', format('sucursal %s periodo %s: %s', p.sucursalid,
         ztextoperiodo(p.periodoid), s.total)
  FROM periodo p
  CROSS JOIN LATERAL (
    SELECT coalesce(sum(b.saldofinal) FILTER (WHERE c.acumulaa IS NULL), 0) AS total,
           coalesce(sum(b.cargos) FILTER (WHERE c.tipo = 1), 0) AS cargos,
           coalesce(sum(b.abonos) FILTER (WHERE c.tipo = 1), 0) AS abonos,
           coalesce(sum(b.saldofinal) FILTER (WHERE c.tipo = 1), 0) AS afectables
    FROM zsaldos(p.sucursalid, p.ejercicio, p.periodo) b JOIN catalogo c ON c.cuenta = b.cuenta
  ) s
  WHERE EXISTS (SELECT 1 FROM movipoliza m WHERE m.periodoid = p.periodoid)
    AND (s.total <> 0 OR s.cargos <> s.abonos OR s.afectables <> 0)
  UNION ALL
  -- Lines only on postable accounts, and with their entry's branch and period.
  SELECT 'CUENTA NO AFECTABLE', format('movimiento %s cuenta %s', m.movipolizaid, rtrim(m.cuenta))
  FROM movipoliza m JOIN catalogo c ON c.cuenta = m.cuenta WHERE c.tipo <> 1
  UNION ALL
  SELECT 'MOVIMIENTO FUERA DE SU POLIZA', format('movimiento %s poliza %s', m.movipolizaid, m.polizaid)
  FROM movipoliza m JOIN poliza z ON z.polizaid = m.polizaid
  WHERE m.periodoid <> z.periodoid OR m.sucursalid <> z.sucursalid
  UNION ALL
  -- Entries lie in a period of their branch that covers their date.
  SELECT 'POLIZA FUERA DE SU PERIODO', format('poliza %s', z.polizaid)
  FROM poliza z JOIN periodo p ON p.periodoid = z.periodoid
  WHERE p.sucursalid <> z.sucursalid OR z.fecha NOT BETWEEN p.fechainicial AND p.fechafinal
  UNION ALL
  -- A cancelled entry and its reversal cancel out account by account.
  SELECT 'CANCELACION INCOMPLETA', format('poliza %s', z.polizaid)
  FROM poliza z
  WHERE z.cancelada AND (
    NOT EXISTS (SELECT 1 FROM poliza r WHERE r.polizaid = z.polizacancelacionid AND r.cancelaa = z.polizaid)
    OR EXISTS (SELECT m.cuenta FROM movipoliza m WHERE m.polizaid IN (z.polizaid, z.polizacancelacionid)
               GROUP BY m.cuenta HAVING sum(m.cargo - m.abono) <> 0))
  UNION ALL
  -- Entry numbers never pass their counter, so the next draw cannot collide.
  SELECT 'NUMERO FUERA DE FOLIO', format('periodo %s tipo %s', z.periodoid, z.tipo)
  FROM poliza z LEFT JOIN polizanumero n ON n.periodoid = z.periodoid AND n.tipo = z.tipo
  GROUP BY z.periodoid, z.tipo, n.ultimo HAVING max(z.numero) > coalesce(n.ultimo, 0)
  UNION ALL
  -- Every committed entry has its number, and no number an entry holds is still free to be drawn.
  SELECT 'POLIZA SIN NUMERO', format('poliza %s', z.polizaid)
  FROM poliza z WHERE z.numero IS NULL OR z.numerointerno IS NULL
  UNION ALL
  SELECT 'NUMERO LIBRE USADO', format('poliza %s (%s-%s)', z.polizaid, z.tipo, z.numero)
  FROM poliza z JOIN numerolibre l ON l.contador = 'poliza ' || z.periodoid || ' ' || z.tipo AND l.numero = z.numero
  UNION ALL
  -- Checkbook balances equal what their movements' lines say.
  SELECT 'SALDO DE CHEQUERA', format('chequera %s: actual %s (%s), conciliado %s (%s)', q.chequeraid, q.saldoactual,
         s.actual, q.saldoconciliado, s.conciliado)
  FROM chequera q CROSS JOIN LATERAL zsaldoschequera(q.chequeraid) s
  WHERE q.saldoactual <> s.actual OR q.saldoconciliado <> s.conciliado
  UNION ALL
  -- A movement books in its entry's period; a cheque's number never passes its checkbook's counter.
  SELECT 'MOVIMIENTO BANCARIO', format('movimiento %s', b.movibancoid)
  FROM movibanco b JOIN poliza z ON z.polizaid = b.polizaid JOIN chequera q ON q.chequeraid = b.chequeraid
  WHERE b.periodoid <> z.periodoid OR b.nocheque > q.nocheque
     OR (b.cancelado AND NOT z.cancelada) OR (z.cancelada AND NOT b.cancelado)
  UNION ALL
  SELECT * FROM zverificacontabilidadprestamos();
$$;
