-- The searches behind the client search window, the client-key lookups and the ledger account picker.
-- Texts are compared without accents and without regard to case; each search field matches the start of
-- its column.

-- A text as the searches compare it: no accents, capitals, no surrounding blanks.
CREATE OR REPLACE FUNCTION zsinacentos(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT upper(btrim(public.unaccent('public.unaccent'::regdictionary, coalesce(t, ''))));
$$;

-- A typed search text as a LIKE pattern matching the values that start with it; the user's own % _ and \
-- are taken literally.
CREATE OR REPLACE FUNCTION zprefijo(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT replace(replace(replace(zsinacentos(t), '\', '\\'), '%', '\%'), '_', '\_') || '%';
$$;

-- The accent-blind forms the client search compares, indexed so that a prefix reads only the clients that
-- start with it (text_pattern_ops: LIKE 'ABC%' becomes a range of the index whatever the collation).
CREATE INDEX IF NOT EXISTS cliente_paterno_sinacentos ON cliente (zsinacentos(paterno) text_pattern_ops);
CREATE INDEX IF NOT EXISTS cliente_materno_sinacentos ON cliente (zsinacentos(materno) text_pattern_ops);
CREATE INDEX IF NOT EXISTS cliente_nombre_sinacentos ON cliente (zsinacentos(nombre) text_pattern_ops);
CREATE INDEX IF NOT EXISTS cliente_razonsocial_sinacentos ON cliente (zsinacentos(razonsocial) text_pattern_ops);
CREATE INDEX IF NOT EXISTS cliente_clave_sinacentos ON cliente (zsinacentos(clave) text_pattern_ops);
CREATE INDEX IF NOT EXISTS grupo_nombre_sinacentos ON grupo (zsinacentos(nombre) text_pattern_ops);

-- The client search: key, name (or company name), paternal and maternal surname and group (the name of the
-- client's latest group membership), each a prefix when given. Applications without a key and the reserved
-- "not a client" row are not clients to choose. The patterns are made once and only the fields given become
-- conditions, planned with their values, so each reaches its index; the few rows found are then sorted.
-- (A compiled plan brings nothing to a query that reads a few hundred rows: no JIT.)
CREATE OR REPLACE FUNCTION sbusquedacliente(pclave text, pnombre text, ppaterno text, pmaterno text, pgrupo text)
RETURNS TABLE (clave text, nombre text, paterno text, materno text, grupo text, estatus text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off AS $$
DECLARE
  vcondiciones text := '';
BEGIN
  IF zsinacentos(pclave) <> '' THEN
    vcondiciones := vcondiciones || ' AND zsinacentos(c.clave) LIKE $1';
  END IF;
  IF zsinacentos(pnombre) <> '' THEN
    vcondiciones := vcondiciones || ' AND (zsinacentos(c.nombre) LIKE $2 OR zsinacentos(c.razonsocial) LIKE $2)';
  END IF;
  IF zsinacentos(ppaterno) <> '' THEN
    vcondiciones := vcondiciones || ' AND zsinacentos(c.paterno) LIKE $3';
  END IF;
  IF zsinacentos(pmaterno) <> '' THEN
    vcondiciones := vcondiciones || ' AND zsinacentos(c.materno) LIKE $4';
  END IF;
  IF zsinacentos(pgrupo) <> '' THEN
    -- The members of the groups that match, then whether that group is the client's latest.
    vcondiciones := vcondiciones || ' AND c.clienteid IN (SELECT i.clienteid FROM grupo g JOIN integrante i'
                    ' ON i.grupoid = g.grupoid WHERE zsinacentos(g.nombre) LIKE $5)'
                    ' AND zsinacentos(u.grupo) LIKE $5';
  END IF;
  RETURN QUERY EXECUTE
    'SELECT btrim(c.clave), CASE WHEN btrim(c.nombre) = '''' THEN c.razonsocial ELSE c.nombre END::text,'
    '       c.paterno::text, c.materno::text, coalesce(u.grupo, ''''),'
    '       zclienteestatusnombre(c.estatusclienteid)::text'
    ' FROM cliente c'
    ' LEFT JOIN LATERAL (SELECT g.nombre::text AS grupo FROM integrante i JOIN grupo g ON g.grupoid = i.grupoid'
    '                    WHERE i.clienteid = c.clienteid ORDER BY i.integranteid DESC LIMIT 1) u ON true'
    ' WHERE c.clienteid <> 1 AND btrim(c.clave) <> ''''' || vcondiciones ||
    ' ORDER BY zsinacentos(c.paterno), zsinacentos(c.materno),'
    '          zsinacentos(CASE WHEN btrim(c.nombre) = '''' THEN c.razonsocial ELSE c.nombre END), btrim(c.clave),'
    '          c.clienteid'
  USING zprefijo(pclave), zprefijo(pnombre), zprefijo(ppaterno), zprefijo(pmaterno), zprefijo(pgrupo);
END $$;

-- The name a window shows for a client: the razón social of a legal person (persona 2), else the surnames
-- and given names, blanks between the parts that are there. Written with immutable operators only (not
-- concat_ws, which is stable) so that the planner inlines it into the lists that name thousands of clients.
CREATE OR REPLACE FUNCTION zclientenombre(ppersonaid integer, prazonsocial text, ppaterno text, pmaterno text,
                                          pnombre text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN ppersonaid = 2 AND btrim(coalesce(prazonsocial, '')) <> '' THEN btrim(prazonsocial)
              ELSE btrim(coalesce(nullif(btrim(ppaterno), '') || ' ', '') || coalesce(nullif(btrim(pmaterno), '') || ' ', '')
                         || coalesce(nullif(btrim(pnombre), ''), ''))
         END;
$$;

-- A key as the lookups compare it: capitals, no surrounding blanks; a blank key names nobody.
CREATE OR REPLACE FUNCTION zclaveclientenorm(pclave text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(upper(btrim(coalesce(pclave, ''))), '');
$$;

-- Whether a client key lies in a report's key range, whose bounds zclaveclientenorm gave (NULL: no bound):
-- compared in capitals, byte for byte.
CREATE OR REPLACE FUNCTION zclaveenrango(pclave text, pdesde text, phasta text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (pdesde IS NULL OR upper(btrim(pclave)) COLLATE "C" >= pdesde COLLATE "C")
     AND (phasta IS NULL OR upper(btrim(pclave)) COLLATE "C" <= phasta COLLATE "C");
$$;

-- The client of a typed key (case and surrounding blanks ignored): column 0 the id, column 1 the name the
-- windows show, column 2 the RFC the teller checks against the client's papers. No row when there is none.
-- Earlier installs returned fewer columns, and a result type cannot be replaced in place.
DROP FUNCTION IF EXISTS fclientexclave(text);
CREATE FUNCTION fclientexclave(pclave text)
RETURNS TABLE (clienteid integer, nombre text, rfc text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT c.clienteid, zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre),
         btrim(c.rfc)::text
  FROM cliente c
  WHERE upper(btrim(c.clave)) = zclaveclientenorm(pclave) AND btrim(c.clave) <> '' AND c.clienteid <> 1;
$$;

-- The key of a client id; no row for an unknown id, the reserved "not a client" row and files without a key.
CREATE OR REPLACE FUNCTION fbuscaclavecliente(pclienteid integer)
RETURNS TABLE (clave text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT btrim(c.clave)::text FROM cliente c
  WHERE c.clienteid = pclienteid AND c.clienteid <> 1 AND btrim(c.clave) <> '';
$$;

-- The client id of a key (case and surrounding blanks ignored); no row when no client has it.
CREATE OR REPLACE FUNCTION fbuscaclienteid(pclave text)
RETURNS TABLE (clienteid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT c.clienteid FROM cliente c
  WHERE upper(btrim(c.clave)) = zclaveclientenorm(pclave) AND btrim(c.clave) <> '' AND c.clienteid <> 1;
$$;

-- The accounts whose code or name starts with the pattern (the rows of scatalogo). The pattern may hold
-- the LIKE wildcards % and _, but a backslash is a character of the name like any other (LIKE would take it
-- as an escape, and a name holding one would not find itself); a blank pattern gives the whole chart.
-- Planned with the pattern's value, so a pattern that starts with a letter or digit reads the indexes below.
CREATE INDEX IF NOT EXISTS catalogo_cuenta_sinacentos ON catalogo (zsinacentos(cuenta) text_pattern_ops);
CREATE INDEX IF NOT EXISTS catalogo_nombre_sinacentos ON catalogo (zsinacentos(nombre) text_pattern_ops);

CREATE OR REPLACE FUNCTION scatalogolike(ppatron text)
RETURNS TABLE (cuenta character(40), acumulaa character(40), nombre varchar, rubro integer, naturaleza integer,
               tipo integer, dato6 integer, dato7 integer, datotexto integer, ctamayor integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off AS $$
BEGIN
  IF zsinacentos(ppatron) = '' THEN
    RETURN QUERY SELECT s.* FROM scatalogo(NULL) s;
    RETURN;
  END IF;
  RETURN QUERY EXECUTE
    'SELECT s.* FROM scatalogo(NULL) s'
    ' WHERE s.cuenta IN (SELECT c.cuenta FROM catalogo c'
    '                    WHERE zsinacentos(c.cuenta) LIKE $1 OR zsinacentos(c.nombre) LIKE $1)'
    ' ORDER BY s.cuenta'
  USING replace(zsinacentos(ppatron), '\', '\\') || '%';
END $$;
