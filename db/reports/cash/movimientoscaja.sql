-- The cash desk reports: the cash count lines of a day (rtabulacion), the analytic movements of a period
-- (summary by type, count by instrument and detail) and the folios of a period. Every figure comes from the
-- posted records: contract movements, loan payments, count lines and folios; db/reports/cash/REGLAS.md says
-- what each counts. Nothing here writes; no value holds '|', CR or LF.

CREATE INDEX IF NOT EXISTS cancelacionfolio_proceso ON cancelacionfolio (procesoid) WHERE procesoid IS NOT NULL;

-- The serie a report keeps: NULL (every serie) for '', blanks or '<TODOS>', else the serie in capitals.
CREATE OR REPLACE FUNCTION zseriefiltro(pserie text) RETURNS character(3)
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN zblank(pserie) OR btrim(pserie) = '<TODOS>' THEN NULL
              ELSE left(upper(btrim(pserie)), 3)::character(3) END;
$$;

-- The count lines of a day's transactions of a branch (0 every branch) and a teller serie ('' every serie):
-- transaction, quantity, value, total, instrument, cheque (texto1), account (texto2), bank (texto3) and the
-- transaction's folio numbers; by transaction, then line.
CREATE OR REPLACE FUNCTION rtabulacion(psucursalid integer, pfecha text, pserie text)
RETURNS TABLE (transaccion integer, cantidad numeric, valor numeric, total numeric, instrumento text, cheque text,
               cuenta text, banco text, folio text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT t.transaccionid, k.cantidad, k.valor, k.importe, zcsv(i.descripcion), zcsv(k.texto1), zcsv(k.texto2),
         zcsv(k.texto3),
         coalesce((SELECT string_agg(f.folio::text, ',' ORDER BY f.folio) FROM folio f
                   WHERE f.sucursalid = t.sucursalid AND f.transaccionid = t.transaccionid), '')
  FROM transaccion t
  JOIN tabulacion k ON k.sucursalid = t.sucursalid AND k.transaccionid = t.transaccionid
  JOIN instrumento i ON i.instrumentoid = k.instrumentoid
  WHERE t.fecha = ztextdate(pfecha) AND (coalesce(psucursalid, 0) <= 0 OR t.sucursalid = psucursalid)
    AND (zseriefiltro(pserie) IS NULL OR t.serie = zseriefiltro(pserie))
  ORDER BY t.sucursalid, t.transaccionid, k.tabulacionid;
$$;

-- Every movement of a period, one row each, with its parts: the contract movements of every origin (a
-- cancelled folio's contra movements carry that folio) and the loan payments, a cancelled payment once more
-- as 'CAB' with its parts turned round on the day it was cancelled. A cancellation goes under the serie of the
-- folio's teller, whoever cancelled it: the reversing entry books it on that teller's cash account. A contract
-- movement puts its amount under IDE (the cash-deposit tax and its return), ISR (the tax withheld) or else
-- under deposit when it raises the balance and withdrawal when it lowers it; a payment puts its capital and
-- other charges under deposit, its interest, late interest and tax in their columns. total = deposit -
-- withdrawal + interest + late interest + IVA - ISR - IDE, which is the movement's signed amount.
CREATE OR REPLACE FUNCTION zanaliticomovs(psucursalid integer, pdesde date, phasta date, pserie text)
RETURNS TABLE (tp text, descripcion text, clienteid integer, serie text, folio integer, factura integer,
               polizaid integer, deposito numeric, retiro numeric, interes numeric, moratorio numeric, iva numeric,
               isr numeric, ide numeric, total numeric, fecha date, orden bigint)
LANGUAGE sql STABLE AS $$
  SELECT m.tipo::text, t.descripcion::text, m.clienteid, btrim(coalesce(fc.serie, m.serie)),
         coalesce(f.folio, fc.folio), NULL::integer, m.polizaid,
         CASE WHEN m.tipo IN ('IDE', 'CID', 'ISR') OR m.importe < 0 THEN 0 ELSE m.importe END,
         CASE WHEN m.tipo IN ('IDE', 'CID', 'ISR') OR m.importe > 0 THEN 0 ELSE -m.importe END,
         0::numeric, 0::numeric, 0::numeric,
         CASE WHEN m.tipo = 'ISR' THEN -m.importe ELSE 0 END,
         CASE WHEN m.tipo IN ('IDE', 'CID') THEN -m.importe ELSE 0 END,
         m.importe, m.fecha, m.movimientocontratoid
  FROM movimientocontrato m
  JOIN tipomovimientocontrato t ON t.tipo = m.tipo
  LEFT JOIN folio f ON f.folioid = m.folioid
  LEFT JOIN cancelacionfolio c ON m.folioid IS NULL AND m.procesoid IS NOT NULL AND c.procesoid = m.procesoid
  LEFT JOIN folio fc ON fc.folioid = c.folioid
  WHERE m.fecha BETWEEN pdesde AND phasta AND (coalesce(psucursalid, 0) <= 0 OR m.sucursalid = psucursalid)
    AND (zseriefiltro(pserie) IS NULL OR coalesce(fc.serie, m.serie) = zseriefiltro(pserie))
  UNION ALL
  SELECT 'ABO', 'ABONO A PRESTAMO', b.clienteid, b.serie, coalesce(f.folio, b.folio), nullif(b.factura, 0),
         b.polizaid, b.capital + b.otros, 0, b.interes, b.moratorio, b.iva + b.ivaotros, 0, 0, b.importe, b.fecha,
         b.abonoprestamoid
  FROM abonoprestamo b
  JOIN prestamo p ON p.prestamoid = b.prestamoid
  LEFT JOIN folio f ON f.folioid = b.folioid
  WHERE b.fecha BETWEEN pdesde AND phasta
    AND (coalesce(psucursalid, 0) <= 0 OR coalesce(f.sucursalid, p.sucursalid) = psucursalid)
    AND (zseriefiltro(pserie) IS NULL OR upper(b.serie) = btrim(zseriefiltro(pserie)))
  UNION ALL
  SELECT 'CAB', 'CANCELACION DE ABONO A PRESTAMO', b.clienteid, btrim(f.serie), f.folio, nullif(b.factura, 0),
         c.polizaid, -(b.capital + b.otros), 0, -b.interes, -b.moratorio, -(b.iva + b.ivaotros), 0, 0, -b.importe,
         c.fecha, b.abonoprestamoid
  FROM cancelacionfolio c
  JOIN folio f ON f.folioid = c.folioid
  JOIN abonoprestamo b ON b.folioid = c.folioid
  WHERE c.fecha BETWEEN pdesde AND phasta AND (coalesce(psucursalid, 0) <= 0 OR c.sucursalid = psucursalid)
    AND (zseriefiltro(pserie) IS NULL OR f.serie = zseriefiltro(pserie));
$$;

-- The summary of a period: per movement type (in type order) its description, what came in (the movements
-- whose total is positive), what went out (those whose total is negative, as a positive amount) and the
-- difference. A cancelled folio's contra movements count under their own types, so they net the folio out.
CREATE OR REPLACE FUNCTION ranaliticomovsresumen(psucursalid integer, pdesde text, phasta text, pserie text)
RETURNS TABLE (tp text, descripcion text, deposito numeric, retiro numeric, saldo numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET work_mem = '32MB' AS $$
  SELECT d.tp, zcsv(d.descripcion), coalesce(sum(d.total) FILTER (WHERE d.total > 0), 0),
         coalesce(-sum(d.total) FILTER (WHERE d.total < 0), 0), sum(d.total)
  FROM zanaliticomovs(psucursalid, ztextdate(pdesde), ztextdate(phasta), pserie) d
  GROUP BY d.tp, d.descripcion
  ORDER BY d.tp COLLATE "C";
$$;

-- The count of a period: per instrument (in instrument order) the net pieces counted and their total, from
-- the count lines of the period's transactions.
CREATE OR REPLACE FUNCTION ranaliticomovstabulacion(psucursalid integer, pdesde text, phasta text, pserie text)
RETURNS TABLE (instrumento text, cantidad numeric, total numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET work_mem = '32MB' AS $$
  SELECT zcsv(i.descripcion), sum(k.cantidad), sum(k.importe)
  FROM transaccion t
  JOIN tabulacion k ON k.sucursalid = t.sucursalid AND k.transaccionid = t.transaccionid
  JOIN instrumento i ON i.instrumentoid = k.instrumentoid
  WHERE t.fecha BETWEEN ztextdate(pdesde) AND ztextdate(phasta)
    AND (coalesce(psucursalid, 0) <= 0 OR t.sucursalid = psucursalid)
    AND (zseriefiltro(pserie) IS NULL OR t.serie = zseriefiltro(pserie))
  GROUP BY i.instrumentoid, i.descripcion
  ORDER BY i.instrumentoid;
$$;

-- The detail of a period: every movement with type, client key, serie, folio, invoice, entry number, its
-- parts, total and date; by date, serie, folio and movement.
CREATE OR REPLACE FUNCTION ranaliticomovsdetalle(psucursalid integer, pdesde text, phasta text, pserie text)
RETURNS TABLE (tp text, clave text, serie text, folio text, factura text, poliza text, deposito numeric,
               retiro numeric, interes numeric, moratorio numeric, iva numeric, isr numeric, ide numeric,
               total numeric, fecha date)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET work_mem = '32MB' AS $$
  SELECT d.tp, zcsv(btrim(k.clave)), zcsv(d.serie), coalesce(d.folio::text, ''), coalesce(d.factura::text, ''),
         coalesce(z.numero::text, ''), d.deposito, d.retiro, d.interes, d.moratorio, d.iva, d.isr, d.ide, d.total,
         d.fecha
  FROM zanaliticomovs(psucursalid, ztextdate(pdesde), ztextdate(phasta), pserie) d
  LEFT JOIN cliente k ON k.clienteid = d.clienteid
  LEFT JOIN poliza z ON z.polizaid = d.polizaid
  ORDER BY d.fecha, d.serie COLLATE "C", d.folio NULLS LAST, d.tp COLLATE "C", d.orden;
$$;

-- The folios of a period: folio, serie, date, entry number of its transaction, client key, concept (what it
-- moved) and amount (the signed sum of what it moved: its contract movements and loan payments, as posted; a
-- cancellation does not change it). Branch 0 all; serie '' or '<TODOS>' all; status 1 current, 2 cancelled,
-- 0 and -1 all. By serie and folio. The key is the client's: the clearing offset of a registration sent to a
-- bank account, client 1's, counts in the amount but does not name the folio (zclientefolio).
CREATE OR REPLACE FUNCTION rfolios(psucursalid integer, pdesde text, phasta text, pserie text, pestatus integer)
RETURNS TABLE (folio integer, serie text, fecha date, poliza text, clave text, concepto text, monto numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET work_mem = '32MB' AS $$
  -- Planned without the arguments' values, a month of folios looks like a few rows: the movements are grouped
  -- in the query that reads the folios, not grouped apart and joined to them, which the planner would redo for
  -- each folio.
  SELECT g.folio, btrim(g.serie), g.fecha, coalesce(z.numero::text, ''), zcsv(coalesce(btrim(k.clave), '')),
         zcsv(left(coalesce(g.concepto, ''), 255)), coalesce(g.monto, 0)
  FROM (
    SELECT f.folioid, f.folio, f.serie, f.fecha, f.sucursalid, f.transaccionid, sum(y.importe) AS monto,
           min(y.clienteid) FILTER (WHERE y.clienteid <> 1) AS clienteid,
           string_agg(DISTINCT y.concepto, ', ') AS concepto
    FROM folio f
    LEFT JOIN (
      SELECT m.folioid, m.importe, m.clienteid, tm.descripcion::text AS concepto
      FROM movimientocontrato m JOIN tipomovimientocontrato tm ON tm.tipo = m.tipo
      UNION ALL
      SELECT b.folioid, b.importe, b.clienteid, 'ABONO A PRESTAMO ' || coalesce(p.noprestamo, p.prestamoid::text)
      FROM abonoprestamo b JOIN prestamo p ON p.prestamoid = b.prestamoid
    ) y ON y.folioid = f.folioid
    WHERE f.fecha BETWEEN ztextdate(pdesde) AND ztextdate(phasta) AND f.folio IS NOT NULL
      AND (coalesce(psucursalid, 0) <= 0 OR f.sucursalid = psucursalid)
      AND (zseriefiltro(pserie) IS NULL OR f.serie = zseriefiltro(pserie))
      AND (coalesce(pestatus, 0) NOT IN (1, 2) OR f.cancelado = pestatus - 1)
    GROUP BY f.folioid
  ) g
  JOIN transaccion t ON t.sucursalid = g.sucursalid AND t.transaccionid = g.transaccionid
  LEFT JOIN poliza z ON z.polizaid = t.polizaid
  LEFT JOIN cliente k ON k.clienteid = coalesce(g.clienteid, zclientefolio(g.folioid))
  ORDER BY g.serie, g.folio;
$$;
