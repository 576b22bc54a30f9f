-- The collection management report: the collection actions (gestion, db/collections/gestion.sql) dated
-- between two dates. Nothing is written.
--
-- Rules:
-- - One row per action whose date (fechagestion) lies in the range, with the promoter (the serie of the user
--   who recorded it), the client's key and name, the loan's number, the action date, the event, the validity
--   date, the text and the result.
-- - Filters (0, -1, '' and '<TODOS>' mean none): the loan's branch, the client's key range (an empty bound is
--   open), the promoter's serie.
-- - Texts never carry the CSV separator or line ends.

CREATE INDEX IF NOT EXISTS gestion_fecha ON gestion (fechagestion);

CREATE OR REPLACE FUNCTION rgestion(psucursalid integer, pdesde text, phasta text, pclavedesde text,
                                    pclavehasta text, ppromotor text)
RETURNS TABLE (promotor text, clave text, nombre text, prestamo text, fechagestion date, evento text,
               fechavigencia date, texto text, resultado text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vdesde date := ztextdate(pdesde);
  vhasta date := ztextdate(phasta);
  vclavedesde text := zclaveclientenorm(pclavedesde);
  vclavehasta text := zclaveclientenorm(pclavehasta);
  vpromotor text := nullif(nullif(upper(btrim(coalesce(ppromotor, ''))), ''), '<TODOS>');
BEGIN
  PERFORM zexigeperiodo(vdesde, vhasta);
  RETURN QUERY
  SELECT zcsv(btrim(g.serie)), zcsv(btrim(c.clave)),
         zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
         zcsv(coalesce(p.noprestamo, '')), g.fechagestion, zcsv(btrim(e.nombre)), g.fechavigencia,
         zcsv(g.texto), zcsv(g.resultado)
  FROM gestion g
  JOIN prestamo p ON p.prestamoid = g.prestamoid
  JOIN cliente c ON c.clienteid = p.clienteid
  LEFT JOIN evento e ON e.eventoid = g.eventoid
  WHERE g.fechagestion BETWEEN vdesde AND vhasta
    AND (coalesce(psucursalid, 0) <= 0 OR p.sucursalid = psucursalid)
    AND zclaveenrango(c.clave, vclavedesde, vclavehasta)
    AND (vpromotor IS NULL OR upper(btrim(g.serie)) = vpromotor)
  ORDER BY g.fechagestion, btrim(g.serie) COLLATE "C", upper(btrim(c.clave)) COLLATE "C", g.gestionid;
END $$;
