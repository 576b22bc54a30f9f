-- The cash cut of a day: the summary by kind of movement, the cash count by instrument and the detail by folio,
-- for one branch (0 every branch) and one teller serie ('' every serie). A folio cancelled that day shows again
-- as a cancellation of its own, reversed, so it nets out of the totals. A cancellation counts in the cut of
-- the folio's teller, whoever cancelled it: the reversing entry gives the money back through that teller's
-- cash account. Nothing here writes; no value holds '|', CR or LF.

CREATE INDEX IF NOT EXISTS folio_fecha ON folio (fecha, sucursalid);
CREATE INDEX IF NOT EXISTS transaccion_fecha ON transaccion (fecha, sucursalid);

-- Every folio of the day and every cancellation of the day, one row each with its amounts: kind ('DIS', 'REC',
-- 'ABO', or 'CAN' for a cancellation), client key, serie, folio, invoice, entry number, deposit, withdrawal,
-- interest, late interest, IVA, ISR, IDE and total (deposit − withdrawal + interest + late interest + IVA −
-- ISR − IDE). The amounts are all the folio moved, the clearing offset of a registration sent to a bank account
-- included (the till took no cash for it); the key is the client's (zclientefolio), never client 1's.
CREATE OR REPLACE FUNCTION zcortecajafolios(psucursalid integer, pfecha date, pserie text)
RETURNS TABLE (tp text, orden integer, clave text, serie text, folio integer, factura integer, poliza integer,
               deposito numeric, retiro numeric, interes numeric, moratorio numeric, iva numeric, isr numeric,
               ide numeric, total numeric)
LANGUAGE sql STABLE AS $$
  WITH folios AS (
    SELECT f.*, false AS cancelacion, t.polizaid FROM folio f
    JOIN transaccion t ON t.sucursalid = f.sucursalid AND t.transaccionid = f.transaccionid
    WHERE f.fecha = pfecha AND (coalesce(psucursalid, 0) <= 0 OR f.sucursalid = psucursalid)
      AND (zblank(pserie) OR f.serie = upper(btrim(pserie))::bpchar)
    UNION ALL
    SELECT f.*, true, c.polizaid FROM cancelacionfolio c JOIN folio f ON f.folioid = c.folioid
    WHERE c.fecha = pfecha AND (coalesce(psucursalid, 0) <= 0 OR c.sucursalid = psucursalid)
      AND (zblank(pserie) OR f.serie = upper(btrim(pserie))::bpchar)
  ),
  importes AS (
    SELECT x.folioid, x.cancelacion,
           coalesce(sum(m.importe) FILTER (WHERE m.tipo IN ('DEP', 'INV', 'DIS')), 0) AS deposito,
           coalesce(-sum(m.importe) FILTER (WHERE m.tipo = 'RET'), 0) AS retiro,
           0::numeric AS interes, 0::numeric AS moratorio, 0::numeric AS iva,
           coalesce(-sum(m.importe) FILTER (WHERE m.tipo = 'IDE'), 0) AS ide,
           min(m.clienteid) FILTER (WHERE m.clienteid <> 1) AS clienteid, 0 AS factura
    FROM folios x JOIN movimientocontrato m ON m.folioid = x.folioid
    GROUP BY x.folioid, x.cancelacion
    UNION ALL
    SELECT x.folioid, x.cancelacion, sum(b.capital + b.otros), 0, sum(b.interes), sum(b.moratorio),
           sum(b.iva + b.ivaotros), 0, min(b.clienteid), max(b.factura)
    FROM folios x JOIN abonoprestamo b ON b.folioid = x.folioid
    GROUP BY x.folioid, x.cancelacion
  )
  SELECT CASE WHEN x.cancelacion THEN 'CAN' WHEN x.tipo = 1 THEN 'DIS' WHEN x.tipo = 3 THEN 'ABO' ELSE 'REC' END,
         CASE WHEN x.cancelacion THEN 4 ELSE x.tipo END,
         zcsv(btrim(k.clave)), btrim(x.serie), x.folio, i.factura, z.numero,
         s.signo * i.deposito, s.signo * i.retiro, s.signo * i.interes, s.signo * i.moratorio, s.signo * i.iva,
         0::numeric, s.signo * i.ide,
         s.signo * (i.deposito - i.retiro + i.interes + i.moratorio + i.iva - i.ide)
  FROM folios x
  JOIN importes i ON i.folioid = x.folioid AND i.cancelacion = x.cancelacion
  CROSS JOIN LATERAL (SELECT CASE WHEN x.cancelacion THEN -1 ELSE 1 END AS signo) s
  LEFT JOIN cliente k ON k.clienteid = coalesce(i.clienteid, zclientefolio(x.folioid))
  LEFT JOIN poliza z ON z.polizaid = x.polizaid;
$$;

-- The summary: one row per kind of movement of the day (type, description, deposits, withdrawals, balance),
-- from the posted movements; the cancellations of the day in rows of their own, under the folio's teller.
CREATE OR REPLACE FUNCTION rcortecajaresumen(psucursalid integer, pfecha text, pserie text)
RETURNS TABLE (tp text, descripcion text, deposito numeric, retiro numeric, saldo numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH movimientos AS (
    SELECT m.tipo::text AS tp, t.descripcion::text AS descripcion, m.importe
    FROM movimientocontrato m
    JOIN tipomovimientocontrato t ON t.tipo = m.tipo
    JOIN folio f ON f.folioid = m.folioid
    WHERE f.fecha = ztextdate(pfecha) AND (coalesce(psucursalid, 0) <= 0 OR f.sucursalid = psucursalid)
      AND (zblank(pserie) OR f.serie = upper(btrim(pserie))::bpchar)
    UNION ALL
    SELECT m.tipo, t.descripcion, m.importe
    FROM cancelacionfolio c
    JOIN folio f ON f.folioid = c.folioid
    JOIN movimientocontrato m ON m.procesoid = c.procesoid
    JOIN tipomovimientocontrato t ON t.tipo = m.tipo
    WHERE c.fecha = ztextdate(pfecha) AND (coalesce(psucursalid, 0) <= 0 OR c.sucursalid = psucursalid)
      AND (zblank(pserie) OR f.serie = upper(btrim(pserie))::bpchar)
    UNION ALL
    SELECT 'ABO', 'ABONO A PRESTAMO', b.importe
    FROM abonoprestamo b JOIN folio f ON f.folioid = b.folioid
    WHERE f.fecha = ztextdate(pfecha) AND (coalesce(psucursalid, 0) <= 0 OR f.sucursalid = psucursalid)
      AND (zblank(pserie) OR f.serie = upper(btrim(pserie))::bpchar)
    UNION ALL
    SELECT 'CAB', 'CANCELACION DE ABONO A PRESTAMO', -b.importe
    FROM cancelacionfolio c JOIN folio f ON f.folioid = c.folioid JOIN abonoprestamo b ON b.folioid = c.folioid
    WHERE c.fecha = ztextdate(pfecha) AND (coalesce(psucursalid, 0) <= 0 OR c.sucursalid = psucursalid)
      AND (zblank(pserie) OR f.serie = upper(btrim(pserie))::bpchar)
  )
  SELECT x.tp, zcsv(x.descripcion), coalesce(sum(x.importe) FILTER (WHERE x.importe > 0), 0),
         coalesce(-sum(x.importe) FILTER (WHERE x.importe < 0), 0), sum(x.importe)
  FROM movimientos x
  GROUP BY x.tp, x.descripcion
  ORDER BY x.tp;
$$;

-- The instruments counted that day: description, net pieces and total, from the count lines (the analytic
-- report's count of a one-day period, db/reports/cash/movimientoscaja.sql).
CREATE OR REPLACE FUNCTION rcortecajatabulacion(psucursalid integer, pfecha text, pserie text)
RETURNS TABLE (instrumento text, cantidad numeric, total numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM ranaliticomovstabulacion(psucursalid, pfecha, pfecha, pserie);
$$;

-- The detail: one row per folio by kind, a sub-total row after each kind ("SUB-TOTAL" in the second column)
-- and the totals row last.
CREATE OR REPLACE FUNCTION rcortecajadetalle(psucursalid integer, pfecha text, pserie text)
RETURNS TABLE (tp text, clave text, serie text, folio text, factura text, poliza text, deposito numeric,
               retiro numeric, interes numeric, moratorio numeric, iva numeric, isr numeric, ide numeric,
               total numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH d AS (SELECT * FROM zcortecajafolios(psucursalid, ztextdate(pfecha), pserie))
  SELECT y.tp, y.clave, y.serie, y.folio, y.factura, y.poliza, y.deposito, y.retiro, y.interes, y.moratorio, y.iva,
         y.isr, y.ide, y.total
  FROM (
    SELECT d.tp, d.clave, d.serie, d.folio::text AS folio, CASE WHEN d.factura > 0 THEN d.factura::text ELSE '' END
             AS factura, coalesce(d.poliza::text, '') AS poliza, d.deposito, d.retiro, d.interes, d.moratorio, d.iva,
           d.isr, d.ide, d.total, d.orden, 0 AS nivel, d.serie AS s, d.folio AS f
    FROM d
    UNION ALL
    SELECT '', 'SUB-TOTAL', '', '', '', '', sum(d.deposito), sum(d.retiro), sum(d.interes), sum(d.moratorio),
           sum(d.iva), sum(d.isr), sum(d.ide), sum(d.total), d.orden, 1, NULL, NULL
    FROM d GROUP BY d.orden
    UNION ALL
    SELECT '', 'TOTAL', '', '', '', '', coalesce(sum(d.deposito), 0), coalesce(sum(d.retiro), 0),
           coalesce(sum(d.interes), 0), coalesce(sum(d.moratorio), 0), coalesce(sum(d.iva), 0),
           coalesce(sum(d.isr), 0), coalesce(sum(d.ide), 0), coalesce(sum(d.total), 0), 9, 2, NULL, NULL
    FROM d HAVING count(*) > 0
  ) y
  ORDER BY y.orden, y.nivel, y.s, y.f;
$$;
