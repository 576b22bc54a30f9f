-- The search of the watch lists: entries whose name and surnames contain the texts typed, ignoring case and
-- accents. Every non-empty filter must be contained in its field, both sides through zsinacentos; an empty
-- one matches all. Each field is kept unaccented beside it (a generated column, so that neither the search's
-- recheck nor its order computes it again), with a trigram index on it: "contained" cannot use an index of
-- prefixes (pg_trgm is created by db/install.sh).
ALTER TABLE listapld ADD COLUMN IF NOT EXISTS nombrebusqueda text GENERATED ALWAYS AS (zsinacentos(nombre)) STORED;
ALTER TABLE listapld ADD COLUMN IF NOT EXISTS paternobusqueda text GENERATED ALWAYS AS (zsinacentos(paterno)) STORED;
ALTER TABLE listapld ADD COLUMN IF NOT EXISTS maternobusqueda text GENERATED ALWAYS AS (zsinacentos(materno)) STORED;
CREATE INDEX IF NOT EXISTS listapld_nombre_trgm ON listapld USING gin (nombrebusqueda gin_trgm_ops);
CREATE INDEX IF NOT EXISTS listapld_paterno_trgm ON listapld USING gin (paternobusqueda gin_trgm_ops);
CREATE INDEX IF NOT EXISTS listapld_materno_trgm ON listapld USING gin (maternobusqueda gin_trgm_ops);

-- A typed text as a LIKE pattern matching the values that contain it (its own % _ and \ taken literally).
CREATE OR REPLACE FUNCTION zcontiene(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT '%' || zprefijo(t) $$;

-- Columns: id, name, paternal and maternal surname, RFC, alias, address, the list type's name; ordered by
-- surnames and name. Only the filters given become conditions, so that each is planned with its own index.
CREATE OR REPLACE FUNCTION spersonasexpuestas(pnombre text, ppaterno text, pmaterno text)
RETURNS TABLE (listapldid integer, nombre varchar, paterno varchar, materno varchar, rfc varchar, alias varchar,
               direccion varchar, tipolista varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  q text := 'SELECT l.listapldid, l.nombre, l.paterno, l.materno, l.rfc, l.alias, l.direccion, t.descripcion '
            'FROM listapld l JOIN tipolistapld t ON t.tipolistapldid = l.tipolistapldid WHERE true';
BEGIN
  IF zsinacentos(pnombre) <> '' THEN
    q := q || ' AND l.nombrebusqueda LIKE $1';
  END IF;
  IF zsinacentos(ppaterno) <> '' THEN
    q := q || ' AND l.paternobusqueda LIKE $2';
  END IF;
  IF zsinacentos(pmaterno) <> '' THEN
    q := q || ' AND l.maternobusqueda LIKE $3';
  END IF;
  q := q || ' ORDER BY l.paternobusqueda, l.maternobusqueda, l.nombrebusqueda, l.listapldid';
  RETURN QUERY EXECUTE q USING zcontiene(pnombre), zcontiene(ppaterno), zcontiene(pmaterno);
END $$;
