-- The bonuses report: the interest and late-interest waivers granted on loan payments. The loan engine records
-- them with each payment (fabonoprestamo, abonoprestamo); they post no ledger line, so the report reads the
-- payments and never the ledger.

CREATE INDEX IF NOT EXISTS abonoprestamo_bonificacion ON abonoprestamo (fecha)
  WHERE bonificacioninteres > 0 OR bonificacionmoratorio > 0;

-- What a payment was: taken at the cash desk, or the settlement of a renewed or restructured loan.
CREATE OR REPLACE FUNCTION zformapagoabono(ptipo text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE ptipo WHEN 'R' THEN 'RENOVACION' WHEN 'E' THEN 'REESTRUCTURA' ELSE 'CAJA' END;
$$;

-- The payments dated in a span (yyyy-mm-dd) that waived interest or late interest, of the loans of a branch
-- (0: all), of a collector (the loan's; '' or '<TODOS>': all) and in a range of client keys (empty bounds
-- open); a payment whose folio was cancelled by the end of the span is left out (one cancelled later stood
-- in it). Grouping 1 lists them by group and loan, 0 by date
-- and folio. Columns: the client's key and name, the loan's group and number, the date, the folio and its
-- serie (the cash desk's folio, or the loan's own receipt number when there is none), capital, interest and
-- its waiver, late interest and its waiver, the tax, the amount paid and the form of payment; no '|', CR or
-- LF inside a text.
CREATE OR REPLACE FUNCTION rbonificaciones(psucursalid integer, pfechainicial text, pfechafinal text,
                                           pclavedesde text, pclavehasta text, pgestor text, pagrupar integer)
RETURNS TABLE (clave text, nombre text, grupo text, prestamo text, fecha date, folio integer, serie text,
               capital numeric, interes numeric, bonificacioninteres numeric, moratorio numeric,
               bonificacionmoratorio numeric, iva numeric, total numeric, formapago text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  desde date := ztextdate(pfechainicial);
  hasta date := ztextdate(pfechafinal);
  vdesde text := zclaveclientenorm(pclavedesde);
  vhasta text := zclaveclientenorm(pclavehasta);
  vgestor text := nullif(nullif(btrim(coalesce(pgestor, '')), ''), '<TODOS>');
  vagrupar boolean := coalesce(pagrupar, 0) = 1;
BEGIN
  PERFORM zexigeperiodo(desde, hasta);
  RETURN QUERY
    SELECT zcsv(btrim(c.clave)), zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
           zcsv(g.nombre), zcsv(p.noprestamo), b.fecha, coalesce(f.folio, b.folio), zcsv(rtrim(coalesce(f.serie, b.serie))),
           b.capital, b.interes, b.bonificacioninteres, b.moratorio, b.bonificacionmoratorio, b.iva + b.ivaotros,
           b.importe, zformapagoabono(b.tipo)
    FROM abonoprestamo b
    JOIN prestamo p ON p.prestamoid = b.prestamoid
    JOIN cliente c ON c.clienteid = b.clienteid
    LEFT JOIN grupo g ON g.grupoid = p.grupoid
    LEFT JOIN folio f ON f.folioid = b.folioid
    WHERE b.fecha BETWEEN desde AND hasta
      AND (b.bonificacioninteres > 0 OR b.bonificacionmoratorio > 0)
      AND NOT EXISTS (SELECT 1 FROM zfolioscanceladosal(hasta) z WHERE z.folioid = b.folioid)
      AND (coalesce(psucursalid, 0) <= 0 OR p.sucursalid = psucursalid)
      AND (vgestor IS NULL OR p.gestor = vgestor)
      AND (vdesde IS NULL OR upper(btrim(c.clave)) COLLATE "C" >= vdesde COLLATE "C")
      AND (vhasta IS NULL OR upper(btrim(c.clave)) COLLATE "C" <= vhasta COLLATE "C")
    ORDER BY CASE WHEN vagrupar THEN g.nombre END, CASE WHEN vagrupar THEN p.grupoid END,
             CASE WHEN vagrupar THEN p.noprestamo END, CASE WHEN vagrupar THEN p.prestamoid END,
             b.fecha, coalesce(f.folio, b.folio), b.abonoprestamoid;
END $$;
