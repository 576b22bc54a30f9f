-- The recovery by dates report: the loan payments received between two dates, each with the parts the loan
-- engine recorded for it (abonoprestamo, db/loans/motor.sql). Nothing is written.
--
-- Rules:
-- - A payment is a row of abonoprestamo dated in the range. A payment whose folio was cancelled (its own mark,
--   or the cash folio's) is not one.
-- - The parts are those the payment recorded: capital, interest, late interest, VAT on interest, other
--   charges and the VAT on other charges (abonoprestamo.ivaotros); the total is their sum, which is the
--   payment's amount.
-- - Folio: the cash desk's receipt folio, or the loan's own numbering when the payment was not taken at the
--   till; serie: the teller's.
-- - Filters (0, -1, '' and '<TODOS>' mean none): the loan's branch, the borrower's key range (an empty bound
--   is open), the loan's collector (prestamo.gestor), the borrower's employer company (none stored: company 1,
--   "sin empresa", as in the expected collections).
-- - Grouped: the payments of the members of one group loan taken in one cash transaction are one row, their
--   amounts summed (the loans' amounts too), with the group's name in NOMBRE and GRUPO, no key or RFC, the
--   first member loan's number and the first folio. Individual loans keep their rows.
-- - Texts never carry the CSV separator or line ends.

-- The payments are found by date (index abonoprestamo_fecha).
-- The payments of the range that pass the filters, one row each, with what groups them.
CREATE OR REPLACE FUNCTION zrecuperacionfecha(psucursalid integer, pdesde date, phasta date, pclavedesde text,
                                              pclavehasta text, pgestor text, pempresaid integer)
RETURNS TABLE (abonoprestamoid integer, clave text, nombre text, grupoid integer, grupo text, rfc text,
               prestamo text, monto numeric, tipo text, fecha date, folio integer, serie text, capital numeric,
               interes numeric, moratorio numeric, iva numeric, otros numeric, ivaotros numeric, total numeric,
               pago text)
LANGUAGE sql STABLE AS $$
  SELECT b.abonoprestamoid, btrim(c.clave), zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre),
         p.grupoid, CASE WHEN p.grupoid > 1 THEN btrim(g.nombre) ELSE '' END, btrim(c.rfc),
         coalesce(p.noprestamo, ''), p.monto, b.tipo::text, b.fecha, coalesce(f.folio, b.folio), btrim(b.serie),
         b.capital, b.interes, b.moratorio, b.iva, b.otros, b.ivaotros, b.importe,
         -- one payment of a group: its members' payments of one application in one transaction
         CASE WHEN p.grupoid > 1 AND b.transaccionid > 0
              THEN concat_ws('-', p.sucursalid, p.grupoid, p.nosolicitud, b.transaccionid, b.fecha, b.serie)
              ELSE 'A' || b.abonoprestamoid END
  FROM abonoprestamo b
  JOIN prestamo p ON p.prestamoid = b.prestamoid
  JOIN cliente c ON c.clienteid = p.clienteid
  LEFT JOIN grupo g ON g.grupoid = p.grupoid
  LEFT JOIN folio f ON f.folioid = b.folioid
  WHERE b.fecha BETWEEN pdesde AND phasta
    AND b.cancelado = 0 AND coalesce(f.cancelado, 0) = 0
    AND (coalesce(psucursalid, 0) <= 0 OR p.sucursalid = psucursalid)
    AND zclaveenrango(c.clave, zclaveclientenorm(pclavedesde), zclaveclientenorm(pclavehasta))
    AND (nullif(nullif(upper(btrim(coalesce(pgestor, ''))), ''), '<TODOS>') IS NULL
         OR upper(btrim(p.gestor)) = upper(btrim(pgestor)))
    AND (coalesce(pempresaid, 0) <= 0 OR coalesce(c.empresaid, 1) = pempresaid);
$$;

CREATE OR REPLACE FUNCTION rrecuperacionfecha(psucursalid integer, pdesde text, phasta text, pclavedesde text,
                                              pclavehasta text, pgestor text, pagrupar integer, pempresaid integer)
RETURNS TABLE (clave text, nombre text, grupo text, rfc text, prestamo text, monto numeric, tipo text, fecha date,
               folio text, serie text, capital numeric, interes numeric, moratorio numeric, iva numeric,
               otros numeric, ivaotros numeric, total numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vdesde date := ztextdate(pdesde);
  vhasta date := ztextdate(phasta);
BEGIN
  PERFORM zexigeperiodo(vdesde, vhasta);
  IF coalesce(pagrupar, 0) = 1 THEN
    RETURN QUERY
    SELECT zcsv(CASE WHEN r.pago LIKE 'A%' THEN min(r.clave) ELSE '' END),
           zcsv(CASE WHEN r.pago LIKE 'A%' THEN min(r.nombre) ELSE min(r.grupo) END), zcsv(min(r.grupo)),
           zcsv(CASE WHEN r.pago LIKE 'A%' THEN min(r.rfc) ELSE '' END), zcsv(min(r.prestamo)), sum(r.monto),
           min(r.tipo), min(r.fecha), min(r.folio)::text, zcsv(min(r.serie)), sum(r.capital), sum(r.interes),
           sum(r.moratorio), sum(r.iva), sum(r.otros), sum(r.ivaotros), sum(r.total)
    FROM zrecuperacionfecha(psucursalid, vdesde, vhasta, pclavedesde, pclavehasta, pgestor, pempresaid) r
    GROUP BY r.pago
    ORDER BY min(r.fecha), min(r.folio), min(r.serie) COLLATE "C", min(r.abonoprestamoid);
  ELSE
    RETURN QUERY
    SELECT zcsv(r.clave), zcsv(r.nombre), zcsv(r.grupo), zcsv(r.rfc), zcsv(r.prestamo), r.monto, r.tipo, r.fecha,
           r.folio::text, zcsv(r.serie), r.capital, r.interes, r.moratorio, r.iva, r.otros, r.ivaotros, r.total
    FROM zrecuperacionfecha(psucursalid, vdesde, vhasta, pclavedesde, pclavehasta, pgestor, pempresaid) r
    ORDER BY r.fecha, r.folio, r.serie COLLATE "C", r.abonoprestamoid;
  END IF;
END $$;
