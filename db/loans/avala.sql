-- The loans a person already backs as guarantor, found by the person's names. Loaded after the name rules
-- of the client files (znombrehomonimo), which the indexes below are built on.

CREATE INDEX IF NOT EXISTS aval_paterno ON aval (znombrehomonimo(paterno));
CREATE INDEX IF NOT EXISTS aval_materno ON aval (znombrehomonimo(materno));
CREATE INDEX IF NOT EXISTS aval_nombre ON aval (znombrehomonimo(nombre));

-- The loans in which a guarantor carries the names given, once case, accents, punctuation and extra blanks
-- are ignored: each name given is equal, a name left empty matches any, and nothing given finds nothing.
-- Branch 0 (or less) means every branch. A tranche loan carries its loan's guarantors and is left out: the
-- loan itself is listed once, with the status of its most pressing part (zestatusprestamo). Columns: the
-- borrower's key, the loan number, the status; oldest loan first.
CREATE OR REPLACE FUNCTION saval_avala(psucursalid integer, ppaterno text, pmaterno text, pnombre text)
RETURNS TABLE (clave text, noprestamo text, estatus text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p text := znombrehomonimo(ppaterno);
  m text := znombrehomonimo(pmaterno);
  n text := znombrehomonimo(pnombre);
  condiciones text := '';
BEGIN
  IF p = '' AND m = '' AND n = '' THEN
    RETURN;
  END IF;
  -- Only the names given, so each can use its index.
  IF p <> '' THEN
    condiciones := condiciones || ' AND znombrehomonimo(a.paterno) = $1';
  END IF;
  IF m <> '' THEN
    condiciones := condiciones || ' AND znombrehomonimo(a.materno) = $2';
  END IF;
  IF n <> '' THEN
    condiciones := condiciones || ' AND znombrehomonimo(a.nombre) = $3';
  END IF;
  IF coalesce(psucursalid, 0) > 0 THEN
    condiciones := condiciones || ' AND l.sucursalid = $4';
  END IF;
  RETURN QUERY EXECUTE
    'SELECT btrim(c.clave)::text, coalesce(l.noprestamo, '''')::text, coalesce(e.descripcion, '''')::text'
    '  FROM prestamo l'
    '  JOIN cliente c ON c.clienteid = l.clienteid'
    '  LEFT JOIN estatusprestamo e ON e.estatusprestamoid = zestatusprestamo(l.prestamoid)'
    ' WHERE l.prestamopadreid IS NULL'
    '   AND EXISTS (SELECT 1 FROM aval a WHERE a.prestamoid = l.prestamoid' || condiciones || ')'
    ' ORDER BY l.prestamoid'
    USING p, m, n, psucursalid;
END $$;
