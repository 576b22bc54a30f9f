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

-- The client search: key, name (or company name), paternal and maternal surname and group (the name of the
-- client's latest group membership), each a prefix when given. Applications without a key and the reserved
-- "not a client" row are not clients to choose.
CREATE OR REPLACE FUNCTION sbusquedacliente(pclave text, pnombre text, ppaterno text, pmaterno text, pgrupo text)
RETURNS TABLE (clave text, nombre text, paterno text, materno text, grupo text, estatus text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT b.clave, b.nombre, b.paterno, b.materno, b.grupo, b.estatus
  FROM (SELECT btrim(c.clave) AS clave,
               CASE WHEN btrim(c.nombre) = '' THEN c.razonsocial ELSE c.nombre END::text AS nombre,
               c.paterno::text AS paterno, c.materno::text AS materno,
               coalesce((SELECT g.nombre::text FROM integrante i JOIN grupo g ON g.grupoid = i.grupoid
                         WHERE i.clienteid = c.clienteid ORDER BY i.integranteid DESC LIMIT 1), '') AS grupo,
               zclienteestatusnombre(c.estatusclienteid)::text AS estatus,
               c.nombre AS n1, c.razonsocial AS n2, c.clienteid
        FROM cliente c
        WHERE c.clienteid <> 1 AND btrim(c.clave) <> '') b
  WHERE (zsinacentos(pclave) = '' OR zsinacentos(b.clave) LIKE zprefijo(pclave))
    AND (zsinacentos(pnombre) = '' OR zsinacentos(b.n1) LIKE zprefijo(pnombre) OR zsinacentos(b.n2) LIKE zprefijo(pnombre))
    AND (zsinacentos(ppaterno) = '' OR zsinacentos(b.paterno) LIKE zprefijo(ppaterno))
    AND (zsinacentos(pmaterno) = '' OR zsinacentos(b.materno) LIKE zprefijo(pmaterno))
    AND (zsinacentos(pgrupo) = '' OR zsinacentos(b.grupo) LIKE zprefijo(pgrupo))
  ORDER BY zsinacentos(b.paterno), zsinacentos(b.materno), zsinacentos(b.nombre), b.clave, b.clienteid;
$$;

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
-- the LIKE wildcards % and _; a blank pattern gives the whole chart.
CREATE OR REPLACE FUNCTION scatalogolike(ppatron text)
RETURNS TABLE (cuenta character(40), acumulaa character(40), nombre varchar, rubro integer, naturaleza integer,
               tipo integer, dato6 integer, dato7 integer, datotexto integer, ctamayor integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.* FROM scatalogo(NULL) s
  WHERE zsinacentos(ppatron) = ''
     OR zsinacentos(s.cuenta) LIKE zsinacentos(ppatron) || '%'
     OR zsinacentos(s.nombre) LIKE zsinacentos(ppatron) || '%'
  ORDER BY s.cuenta;
$$;
