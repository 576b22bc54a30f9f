-- The loan portfolio at a date (rules in REGLAS.md, "Cartera a una fecha"): every loan report reads it.

-- One row per loan disbursed up to pfecha (settled ones included), as at the end of that day: payments dated
-- later, and payments cancelled by then, do not count (one cancelled later stood at the date, as the ledger
-- keeps it until the reversal, and so did a payout taken back later, with the loan and schedule it had then);
-- interest a later settlement cancelled still accrues. Branch 0 (or less) is every branch. Posts nothing.
-- Columns, in the order the reports read them (new ones go at the end):
--   prestamoid        the loan
--   sucursalid        its branch
--   clienteid         the borrower
--   grupoid           its group (1: an individual loan)
--   noprestamo        the loan number
--   producto          the loan product
--   monto             the amount disbursed
--   fechaentrega      the disbursement date
--   fechavencimiento  the due date of its last instalment
--   fechaliquidacion  the day it was settled, when that is on or before pfecha; NULL otherwise
--   estatus           3 current, 4 overdue, 6 settled, as at pfecha
--   vencido           1 when overdue: days overdue beyond the product's diastraspaso (90 when it is 0)
--   saldoinsoluto     outstanding principal: disbursed less the capital paid up to pfecha
--   capitalvigente    the part of saldoinsoluto not yet due
--   capitalvencido    the part of saldoinsoluto already due (instalments due on or before pfecha)
--   interes           ordinary interest due and unpaid (instalments due on or before pfecha)
--   iva               tax due and unpaid on that interest and on the late interest, and the tax the till
--                     charges on the other charges below (ztasaivaotros: an individual loan's)
--   moratorio         late interest accrued and unpaid
--   otros             insurance and other charges due and unpaid
--   amortizacionesvencidas  instalments due before pfecha and not paid in full
--   fechaatraso       the oldest due date, on or before pfecha, of an instalment not paid in full
--   diasatraso        days overdue: pfecha less fechaatraso (0 when none)
--   fechaultimopago   the day of the last payment up to pfecha (NULL: none)
--   montoultimopago   what was paid that day
--   interesdevengado  ordinary interest accrued up to pfecha by the daily accrual rule and not collected
--   capitalpagado     capital paid up to pfecha
--   montovencido      what the instalments due before pfecha owe: capital, interest, other charges, late
--                     interest and their tax (one due on pfecha is not past due yet, as amortizacionesvencidas)
CREATE OR REPLACE FUNCTION cartera_al(pfecha date, psucursalid integer)
RETURNS TABLE (prestamoid integer, sucursalid integer, clienteid integer, grupoid integer, noprestamo text,
               producto text, monto numeric, fechaentrega date, fechavencimiento date, fechaliquidacion date,
               estatus integer, vencido integer, saldoinsoluto numeric, capitalvigente numeric,
               capitalvencido numeric, interes numeric, iva numeric, moratorio numeric, otros numeric,
               amortizacionesvencidas integer, fechaatraso date, diasatraso integer, fechaultimopago date,
               montoultimopago numeric, interesdevengado numeric, capitalpagado numeric, montovencido numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
-- The planner's estimates of the late interest rebuild run to billions, and compiling the query would take
-- longer than running it.
SET jit = off AS $$
BEGIN
  IF pfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha de la cartera';
  END IF;
  RETURN QUERY
  WITH p AS MATERIALIZED (
    SELECT p.prestamoid, p.sucursalid, p.clienteid, p.grupoid, p.noprestamo, p.producto, p.monto,
           p.fechaentrega, p.fechavencimiento, p.tasamoratorio,
           CASE WHEN p.estatusprestamoid = 6 AND p.fechaliquidacion <= pfecha THEN p.fechaliquidacion END AS liquidado,
           a.diastraspaso AS traspaso,
           CASE WHEN a.aplicaiva THEN coalesce(s.tasaiva, 0) ELSE 0 END AS tasaiva,
           ztasaivaotros(p.grupoid, a.aplicaiva, s.tasaiva) AS tasaivaotros, p.tabla
    FROM (SELECT x.*, NULL::jsonb AS tabla FROM prestamo x
          WHERE x.estatusprestamoid IN (3, 4, 6) AND x.fechaentrega <= pfecha
          UNION ALL
          -- A payout taken back since stood at the date, as the ledger keeps it until the reversal: the loan
          -- as it was then, on the schedule kept with it (zregresaentrega).
          SELECT x.*, e.amortizaciones FROM entregacancelada e
          CROSS JOIN LATERAL jsonb_populate_record(NULL::prestamo, e.prestamo) x
          WHERE e.fechaentrega <= pfecha AND e.fechacancelacion > pfecha) p
    JOIN productoa a ON a.producto = p.producto
    LEFT JOIN sucursal s ON s.sucursalid = p.sucursalid
    WHERE coalesce(psucursalid, 0) <= 0 OR p.sucursalid = psucursalid
  ),
  -- Each loan's schedule at the date: a payout taken back since stood on the one kept with it.
  tablas AS NOT MATERIALIZED (
    SELECT x.* FROM p JOIN amortizacion x ON x.prestamoid = p.prestamoid WHERE p.tabla IS NULL
    UNION ALL
    SELECT x.* FROM p CROSS JOIN LATERAL jsonb_populate_recordset(NULL::amortizacion, p.tabla) x
  ),
  -- The payments that count at the date, read once for everything below. Only a cancelled one looks up its
  -- cancellation.
  b AS MATERIALIZED (
    SELECT b.abonoprestamoid, b.prestamoid, b.fecha, b.importe, b.capital, b.cancelado
    FROM p JOIN abonoprestamo b ON b.prestamoid = p.prestamoid
    WHERE b.fecha <= pfecha
      AND (b.cancelado = 0 OR EXISTS (SELECT 1 FROM cancelacionfolio c WHERE c.folioid = b.folioid AND c.fecha > pfecha))
  ),
  -- The last of those cancelled since, per loan: their cancellation took back the late interest they accrued,
  -- which stood at the date.
  cancelados AS MATERIALIZED (
    SELECT b.prestamoid, max(b.fecha) AS fecha FROM b WHERE b.cancelado = 1 GROUP BY b.prestamoid
  ),
  -- What those payments applied to each instalment.
  pagado AS (
    SELECT d.amortizacionid, sum(d.capital) AS capital, sum(d.interes + d.bonificacioninteres) AS interes,
           sum(d.moratorio + d.bonificacionmoratorio) AS moratorio, sum(d.iva) AS iva, sum(d.otros) AS otros
    FROM b JOIN abonoprestamodetalle d ON d.abonoprestamoid = b.abonoprestamoid
    GROUP BY d.amortizacionid
  ),
  -- Late interest last accrued after the date, or accrued by a payment that stood at the date and was
  -- cancelled since: rebuilt from the due date, accrued at each payment of the loan that counts at the date,
  -- as the engine did.
  rehecho AS (
    SELECT x.amortizacionid, q.moratorio, q.ivamoratorio
    FROM p
    JOIN tablas x ON x.prestamoid = p.prestamoid
    CROSS JOIN LATERAL (
      SELECT coalesce(sum(t.importe), 0.00) AS moratorio,
             coalesce(sum(round(t.importe * p.tasaiva / 100, 2)), 0.00) AS ivamoratorio
      FROM (SELECT round(greatest(x.capital - coalesce((
                     SELECT sum(d.capital) FROM abonoprestamo b
                     JOIN abonoprestamodetalle d ON d.abonoprestamoid = b.abonoprestamoid
                     WHERE d.amortizacionid = x.amortizacionid AND b.fecha <= c.desde
                       AND (b.cancelado = 0 OR EXISTS (SELECT 1 FROM cancelacionfolio k
                                                       WHERE k.folioid = b.folioid AND k.fecha > pfecha))), 0), 0)
                   * p.tasamoratorio * (c.hasta - c.desde) / 36000, 2) AS importe
            FROM (SELECT f.dia AS desde, lead(f.dia) OVER (ORDER BY f.dia) AS hasta
                  FROM (SELECT x.fechavencimiento AS dia
                        UNION
                        SELECT b.fecha FROM abonoprestamo b
                        WHERE b.prestamoid = x.prestamoid AND b.fecha > x.fechavencimiento AND b.fecha < pfecha
                          AND (b.cancelado = 0 OR EXISTS (SELECT 1 FROM cancelacionfolio k
                                                          WHERE k.folioid = b.folioid AND k.fecha > pfecha))
                        UNION
                        SELECT pfecha WHERE pfecha > x.fechavencimiento) f) c
            WHERE c.hasta IS NOT NULL) t
    ) q
    WHERE x.fechamoratorio > pfecha
       OR EXISTS (SELECT 1 FROM cancelados k WHERE k.prestamoid = x.prestamoid AND k.fecha > x.fechavencimiento)
  ),
  -- Each instalment as scheduled, with its late interest (what the schedule holds plus what accrues to the
  -- date while it was last accrued on or before the date, otherwise rebuilt) and its accrual by the daily
  -- rule (db/accounting/devengamiento.sql), from the previous due date in the row before, on the interest it
  -- held at the date (a later settlement's cancellation aside).
  x AS (
    SELECT x.prestamoid, x.amortizacionid, x.fechavencimiento AS vence, x.fechavencimiento <= pfecha AS exigible,
           x.capital, x.interes, x.interes + x.interescancelado AS devenga, x.otros + x.seguro AS otros,
           x.iva + coalesce(v.iva, 0) AS iva,
           CASE WHEN r.amortizacionid IS NOT NULL THEN r.moratorio ELSE x.moratorio + m.nuevo END AS moratorio,
           CASE WHEN r.amortizacionid IS NOT NULL THEN r.ivamoratorio
                ELSE x.ivamoratorio + coalesce(v.ivamoratorio, 0) + round(m.nuevo * p.tasaiva / 100, 2) END
             AS ivamoratorio,
           zinicioperiodo(CASE WHEN lag(x.noamortizacion) OVER w = x.noamortizacion - 1
                               THEN lag(x.fechavencimiento) OVER w END,
                          x.fechavencimiento, p.fechaentrega) AS inicio,
           g.capital AS pcapital, g.interes AS pinteres, g.moratorio AS pmoratorio, g.iva AS piva, g.otros AS potros
    FROM p
    JOIN tablas x ON x.prestamoid = p.prestamoid
    LEFT JOIN pagado g ON g.amortizacionid = x.amortizacionid
    -- What accrued from the last accrual to the date, by the engine's rule but on the capital unpaid at the
    -- date: a payment cancelled later had paid some of it then.
    CROSS JOIN LATERAL (SELECT zmoratorionuevo(x::amortizacion, p.tasamoratorio, pfecha, coalesce(g.capital, 0))
                                 AS nuevo) m
    LEFT JOIN rehecho r ON r.amortizacionid = x.amortizacionid
    -- The tax a later payment forgave was still owed at the date.
    LEFT JOIN zivaperdonadoal(pfecha) v ON v.amortizacionid = x.amortizacionid
    WINDOW w AS (PARTITION BY x.prestamoid ORDER BY x.noamortizacion)
  ),
  -- What each instalment owes at the date, in loan order as the window left them, so that the totals below
  -- add them up as they come.
  debe AS (
    SELECT x.prestamoid, x.vence, x.exigible, x.capital - coalesce(x.pcapital, 0) AS capital,
           CASE WHEN x.exigible THEN x.interes - coalesce(x.pinteres, 0) ELSE 0.00 END AS interes,
           CASE WHEN x.exigible THEN x.otros - coalesce(x.potros, 0) ELSE 0.00 END AS otros,
           greatest(CASE WHEN x.exigible THEN x.iva ELSE 0.00 END + x.ivamoratorio - coalesce(x.piva, 0.00), 0.00) AS iva,
           greatest(x.moratorio - coalesce(x.pmoratorio, 0.00), 0.00) AS moratorio,
           greatest(zdevengadoal(x.devenga, x.inicio, x.vence, pfecha) - coalesce(x.pinteres, 0.00), 0.00) AS devengado
    FROM x
  ),
  saldo AS (
    SELECT d.prestamoid, sum(d.capital) AS saldo,
           sum(d.capital) FILTER (WHERE d.exigible) AS capitalvencido,
           sum(d.interes) AS interes, sum(d.iva) AS iva, sum(d.moratorio) AS moratorio, sum(d.otros) AS otros,
           count(*) FILTER (WHERE d.vence < pfecha
                              AND d.capital + d.interes + d.otros + d.iva + d.moratorio > 0) AS vencidas,
           min(d.vence) FILTER (WHERE d.exigible
                                  AND d.capital + d.interes + d.otros + d.iva + d.moratorio > 0) AS atraso,
           sum(d.devengado) AS devengado,
           sum(d.capital + d.interes + d.otros + d.iva + d.moratorio) FILTER (WHERE d.vence < pfecha) AS montovencido,
           sum(d.otros) FILTER (WHERE d.vence < pfecha) AS otrosvencidos
    FROM debe d
    GROUP BY d.prestamoid
  ),
  -- The capital paid, and the last day with a payment of some amount.
  abonos AS (
    SELECT b.prestamoid, sum(b.capital) AS capital, max(b.fecha) FILTER (WHERE b.importe > 0) AS ultimo
    FROM b
    GROUP BY b.prestamoid
  ),
  ultimo AS (
    SELECT a.prestamoid, a.ultimo AS fecha, sum(b.importe) AS importe
    FROM abonos a JOIN b ON b.prestamoid = a.prestamoid AND b.fecha = a.ultimo AND b.importe > 0
    GROUP BY a.prestamoid, a.ultimo
  )
  SELECT p.prestamoid, p.sucursalid, p.clienteid, p.grupoid, coalesce(p.noprestamo, '')::text, p.producto::text,
         p.monto, p.fechaentrega, p.fechavencimiento, p.liquidado,
         CASE WHEN p.liquidado IS NOT NULL THEN 6 WHEN zprestamovencido(r.dias, p.traspaso) THEN 4 ELSE 3 END,
         CASE WHEN p.liquidado IS NULL AND zprestamovencido(r.dias, p.traspaso) THEN 1 ELSE 0 END,
         r.saldo, r.saldo - r.capitalvencido, r.capitalvencido, r.interes, r.iva, r.moratorio, r.otros,
         r.vencidas, r.atraso, r.dias, u.fecha, coalesce(u.importe, 0.00), r.devengado,
         coalesce(k.capital, 0.00), r.montovencido
  FROM p
  LEFT JOIN ultimo u ON u.prestamoid = p.prestamoid
  LEFT JOIN abonos k ON k.prestamoid = p.prestamoid
  -- Joined here rather than inside the lateral below, where it would reckon every loan once per loan.
  LEFT JOIN saldo s ON s.prestamoid = p.prestamoid
  -- A loan settled by the date owes nothing.
  CROSS JOIN LATERAL (
    SELECT CASE WHEN p.liquidado IS NULL THEN coalesce(s.saldo, 0.00) ELSE 0.00 END AS saldo,
           CASE WHEN p.liquidado IS NULL THEN coalesce(s.capitalvencido, 0.00) ELSE 0.00 END AS capitalvencido,
           CASE WHEN p.liquidado IS NULL THEN coalesce(s.interes, 0.00) ELSE 0.00 END AS interes,
           -- The tax on the other charges on their total, as the till's row of everything due takes it.
           CASE WHEN p.liquidado IS NULL THEN coalesce(s.iva, 0.00) + zivaotros(s.otros, p.tasaivaotros)
                ELSE 0.00 END AS iva,
           CASE WHEN p.liquidado IS NULL THEN coalesce(s.moratorio, 0.00) ELSE 0.00 END AS moratorio,
           CASE WHEN p.liquidado IS NULL THEN coalesce(s.otros, 0.00) ELSE 0.00 END AS otros,
           CASE WHEN p.liquidado IS NULL THEN coalesce(s.vencidas, 0)::integer ELSE 0 END AS vencidas,
           CASE WHEN p.liquidado IS NULL THEN s.atraso END AS atraso,
           CASE WHEN p.liquidado IS NULL THEN coalesce(pfecha - s.atraso, 0) ELSE 0 END AS dias,
           CASE WHEN p.liquidado IS NULL THEN coalesce(s.devengado, 0.00) ELSE 0.00 END AS devengado,
           CASE WHEN p.liquidado IS NULL
                THEN coalesce(s.montovencido, 0.00) + zivaotros(s.otrosvencidos, p.tasaivaotros)
                ELSE 0.00 END AS montovencido
    OFFSET 0
  ) r
  ORDER BY p.sucursalid, p.noprestamo COLLATE "C", p.prestamoid;
END $$;
