-- Occupations, activities and lines of business. The program reads this table directly by id, so its
-- columns stay (ocupacionid, c1, c2, nombre) in that order; c1 and c2 are codes the program carries.
CREATE TABLE IF NOT EXISTS ocupacion (
  ocupacionid serial PRIMARY KEY,
  c1          integer NOT NULL DEFAULT 0,
  c2          integer NOT NULL DEFAULT 0,
  nombre      varchar(80) NOT NULL CHECK (btrim(nombre) <> '')
);
-- The client files list occupations by name: one name, one occupation.
CREATE UNIQUE INDEX IF NOT EXISTS ocupacion_nombre ON ocupacion (upper(nombre));

CREATE OR REPLACE FUNCTION socupacion(pid integer)
RETURNS TABLE (ocupacionid integer, c1 integer, c2 integer, nombre varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT o.ocupacionid, o.c1, o.c2, o.nombre FROM ocupacion o
  WHERE pid IS NULL OR pid < 1 OR o.ocupacionid = pid ORDER BY o.ocupacionid;
$$;

CREATE OR REPLACE FUNCTION zocupacioncheck(pid integer, pnombre text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF zblank(pnombre) THEN
    RAISE EXCEPTION 'No ha especificado el Nombre del Ocupacion';
  END IF;
  IF length(pnombre) > 80 THEN
    RAISE EXCEPTION 'El nombre de la ocupación no puede pasar de 80 caracteres';
  END IF;
  IF EXISTS (SELECT 1 FROM ocupacion o WHERE upper(btrim(o.nombre)) = upper(btrim(pnombre)) AND o.ocupacionid <> coalesce(pid, 0)) THEN
    RAISE EXCEPTION 'La ocupación % ya existe', btrim(pnombre);
  END IF;
END $$;

CREATE OR REPLACE FUNCTION iocupacionc(pnombre text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vid integer;
BEGIN
  PERFORM zllamador('iocupacionc');
  PERFORM ztextos(pnombre);
  PERFORM zocupacioncheck(NULL, pnombre);
  INSERT INTO ocupacion (nombre) VALUES (pnombre) RETURNING ocupacionid INTO vid;
  RETURN vid;
END $$;

CREATE OR REPLACE FUNCTION uocupacionc(pid integer, pnombre text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('uocupacionc');
  PERFORM ztextos(pnombre);
  PERFORM zocupacioncheck(pid, pnombre);
  UPDATE ocupacion SET nombre = pnombre WHERE ocupacionid = pid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La ocupación % no existe', pid;
  END IF;
  RETURN pid;
END $$;

CREATE OR REPLACE FUNCTION docupacionc(pid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('docupacionc');
  DELETE FROM ocupacion WHERE ocupacionid = pid;
  RETURN pid;
EXCEPTION
  WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'La ocupación está asignada a clientes; no se puede eliminar';
END $$;
