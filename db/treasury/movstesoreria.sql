-- The treasury movements report: every posting of one month on a checkbook's ledger account, bank movements and
-- any other entry line on it alike, each with the account's balance before and after it. The balance runs from
-- the account's ledger balance at the start of the month, so the last row closes at its ledger balance at the
-- end of it (zsaldos). An entry cancelled within the month leaves out both itself and its reversal; one
-- cancelled later is still in the month's balance and shows. Branch 0 is every branch. Ordered by date, or by
-- document number (a bank movement's, then the entry's number) when asked. No value holds '|', CR or LF: the
-- rows feed "movstesoreria.csv".
CREATE OR REPLACE FUNCTION rmovstesoreria(pejercicio integer, pperiodo integer, pcuenta text, psucursalid integer,
                                          pordencheque integer)
RETURNS TABLE (fecha date, movimiento varchar, tipomovimiento varchar, saldoinicial numeric, depositos numeric,
               retiros numeric, saldofinal numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH lineas AS (
    SELECT m.movipolizaid, m.cargo, m.abono, p.ejercicio, p.periodo, z.fecha, z.tipo, z.numero,
           z.concepto AS conceptopoliza, m.concepto, z.cancelada, z.cancelaa, z.polizacancelacionid,
           b.tipomovimiento AS tipobanco, b.nodocumento, b.beneficiario
    FROM movipoliza m
    JOIN periodo p ON p.periodoid = m.periodoid
    JOIN poliza z ON z.polizaid = m.polizaid
    LEFT JOIN movibanco b ON b.polizaid = m.polizaid
    WHERE m.cuenta = coalesce(pcuenta, '')::character(40) AND btrim(coalesce(pcuenta, '')) <> ''
      AND (coalesce(psucursalid, 0) <= 0 OR m.sucursalid = psucursalid)
      AND (p.ejercicio, p.periodo) <= (pejercicio, pperiodo)
  ),
  inicial AS MATERIALIZED (
    SELECT coalesce(sum(l.cargo - l.abono) FILTER (WHERE (l.ejercicio, l.periodo) < (pejercicio, pperiodo)), 0) AS saldo
    FROM lineas l
  ),
  mes AS (
    SELECT l.*,
           row_number() OVER (ORDER BY CASE WHEN pordencheque = 1 THEN coalesce(nullif(l.nodocumento, ''),
                                                                               lpad(l.numero::text, 10, '0')) END,
                                       l.fecha, l.movipolizaid) AS n
    FROM lineas l
    WHERE l.ejercicio = pejercicio AND l.periodo = pperiodo
      -- a cancellation within the month: the entry and its reversal, both left out
      AND NOT (l.cancelada AND EXISTS (SELECT 1 FROM poliza r JOIN periodo q ON q.periodoid = r.periodoid
                                       WHERE r.polizaid = l.polizacancelacionid
                                         AND q.ejercicio = pejercicio AND q.periodo = pperiodo))
      AND NOT (l.cancelaa IS NOT NULL AND EXISTS (SELECT 1 FROM poliza o JOIN periodo q ON q.periodoid = o.periodoid
                                                  WHERE o.polizaid = l.cancelaa
                                                    AND q.ejercicio = pejercicio AND q.periodo = pperiodo))
  )
  SELECT s.fecha,
         translate(left(CASE WHEN s.tipobanco IS NOT NULL
                             THEN btrim(s.nodocumento || ' ' || s.beneficiario)
                             ELSE coalesce(nullif(btrim(s.concepto), ''), s.conceptopoliza) END, 100),
                   E'|\r\n', '   ')::varchar,
         translate(CASE s.tipobanco
                     WHEN 'DE' THEN 'DE DEPOSITO'
                     WHEN '01' THEN '01 DEPOSITO A CONTRATO'
                     WHEN 'CH' THEN 'CH CHEQUE'
                     WHEN 'CO' THEN 'CO COMISION'
                     WHEN 'TR' THEN 'TR TRANSFERENCIA'
                     ELSE coalesce(s.tipobanco, 'POLIZA ' || s.tipo) END,
                   E'|\r\n', '   ')::varchar,
         i.saldo + sum(s.cargo - s.abono) OVER w - (s.cargo - s.abono),
         s.cargo, s.abono,
         i.saldo + sum(s.cargo - s.abono) OVER w
  FROM mes s CROSS JOIN inicial i
  WINDOW w AS (ORDER BY s.n)
  ORDER BY s.n;
$$;
