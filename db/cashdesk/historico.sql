-- A client's movement history: every movement of his savings contracts (cash, processes and the contra
-- movements of cancelled folios) and every loan payment (a cancelled one once more, reversed, on the day of its
-- cancellation), by date and folio, with the totals row last. Nothing here writes.

CREATE INDEX IF NOT EXISTS abonoprestamo_cliente ON abonoprestamo (clienteid);
CREATE INDEX IF NOT EXISTS cancelacionfolio_proceso ON cancelacionfolio (procesoid) WHERE procesoid IS NOT NULL;

-- Columns: date, serie, folio, deposit, withdrawal, interest, late interest, IVA, ISR, IDE, total, description.
-- The total is what the row moved: deposit − withdrawal + interest + late interest + IVA − ISR − IDE (an
-- investment funded by a bank deposit is a deposit, and that deposit's cancellation a negative one, as at the
-- till; a withdrawal paid by the bank is a withdrawal, and its cancellation a negative one). A cancellation shows the cancelled folio's serie and number and the reversed amounts.
CREATE OR REPLACE FUNCTION shistoricocliente(pclienteid integer)
RETURNS TABLE (fecha date, serie text, folio text, deposito numeric, retiro numeric, interes numeric,
               moratorio numeric, iva numeric, isr numeric, ide numeric, total numeric, descripcion text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH renglones AS (
    SELECT m.fecha, coalesce(f.serie, x.serie, m.serie)::text AS serie, coalesce(f.folio, x.folio) AS folio,
           1 AS clase, m.movimientocontratoid AS orden, 0 AS paso,
           CASE WHEN m.tipo IN ('DEP', 'INV', 'DIS', 'PAG', 'REI', 'CDE', 'CIN', 'CDI', 'INB', 'CIB') THEN m.importe
                ELSE 0 END AS deposito,
           CASE WHEN m.tipo IN ('RET', 'VEN', 'CRE', 'RTB', 'CRB') THEN -m.importe ELSE 0 END AS retiro,
           CASE WHEN m.tipo = 'INT' THEN m.importe ELSE 0 END AS interes,
           0::numeric AS moratorio, 0::numeric AS iva,
           CASE WHEN m.tipo = 'ISR' THEN -m.importe ELSE 0 END AS isr,
           CASE WHEN m.tipo IN ('IDE', 'CID') THEN -m.importe ELSE 0 END AS ide,
           m.importe AS total,
           t.descripcion || ' ' || btrim(k.productopid) || ' ' || lpad(k.nocontrato::text, 6, '0')
             || CASE WHEN m.tipo IN ('DIS', 'CDI')
                     THEN ' PRESTAMO ' || coalesce((SELECT coalesce(l.noprestamo, l.prestamoid::text) FROM prestamo l
                                                   WHERE l.prestamoid = m.referenciaid), '')
                     ELSE '' END AS descripcion
    FROM movimientocontrato m
    JOIN contrato k ON k.contratoid = m.contratoid
    JOIN tipomovimientocontrato t ON t.tipo = m.tipo
    LEFT JOIN folio f ON f.folioid = m.folioid
    LEFT JOIN cancelacionfolio c ON c.procesoid = m.procesoid AND m.procesoid IS NOT NULL
    LEFT JOIN folio x ON x.folioid = c.folioid
    WHERE m.clienteid = pclienteid
    UNION ALL
    SELECT v.fecha, coalesce(f.serie, b.serie)::text, coalesce(f.folio, b.folio), 2, b.abonoprestamoid, v.paso,
           v.signo * (b.capital + b.otros), 0, v.signo * b.interes, v.signo * b.moratorio,
           v.signo * (b.iva + b.ivaotros), 0, 0, v.signo * b.importe,
           v.texto || coalesce(l.noprestamo, l.prestamoid::text)
    FROM abonoprestamo b
    JOIN prestamo l ON l.prestamoid = b.prestamoid
    LEFT JOIN folio f ON f.folioid = b.folioid
    LEFT JOIN cancelacionfolio c ON c.folioid = b.folioid
    -- A payment cancelled on its own day shares its date, folio and id with its cancellation: it goes first.
    CROSS JOIN LATERAL (VALUES (b.fecha, 1, 'ABONO A PRESTAMO ', 1),
                               (c.fecha, -1, 'CANCELACION ABONO A PRESTAMO ', 2)) AS v(fecha, signo, texto, paso)
    WHERE b.clienteid = pclienteid AND v.fecha IS NOT NULL
  )
  SELECT x.fecha, zcsv(btrim(x.serie)), coalesce(x.folio::text, ''), x.deposito, x.retiro, x.interes, x.moratorio,
         x.iva, x.isr, x.ide, x.total, zcsv(x.descripcion)
  FROM (SELECT r.*, 0 AS ultimo FROM renglones r
        UNION ALL
        SELECT NULL, '', NULL, 9, 0, 0, coalesce(sum(r.deposito), 0), coalesce(sum(r.retiro), 0),
               coalesce(sum(r.interes), 0), coalesce(sum(r.moratorio), 0), coalesce(sum(r.iva), 0),
               coalesce(sum(r.isr), 0), coalesce(sum(r.ide), 0), coalesce(sum(r.total), 0), 'TOTALES', 1
        FROM renglones r HAVING count(*) > 0) x
  ORDER BY x.ultimo, x.fecha, x.folio, x.clase, x.orden, x.paso;
$$;
