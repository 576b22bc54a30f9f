-- Solidarity groups and their members (one membership per client and group).

CREATE TABLE IF NOT EXISTS grupo (
  grupoid       serial PRIMARY KEY,
  sucursalid    integer NOT NULL,                 -- branch (foreign key below)
  nombre        varchar(51) NOT NULL CHECK (btrim(nombre) <> ''),
  nointegrantes integer NOT NULL DEFAULT 0 CHECK (nointegrantes >= 0),
  horapago      varchar(5) NOT NULL DEFAULT ''
);
-- One name is one group, whatever its case and the blanks at its ends; names are stored trimmed. A database
-- keyed on the name as typed may hold names with end blanks and twins that differ only by them: the names are
-- trimmed and each later twin gets its id appended, so no group is lost and the lists tell them apart.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = 'public' AND indexname = 'grupo_nombre'
                 AND indexdef LIKE '%btrim%') THEN
    DROP INDEX IF EXISTS grupo_nombre;
    UPDATE grupo g SET nombre = CASE WHEN d.n = 1 THEN btrim(g.nombre)
                                     ELSE left(btrim(g.nombre), 48 - length(g.grupoid::text)) || ' (' || g.grupoid || ')' END
    FROM (SELECT x.grupoid, row_number() OVER (PARTITION BY upper(btrim(x.nombre)) ORDER BY x.grupoid) AS n
          FROM grupo x) d
    WHERE d.grupoid = g.grupoid AND (d.n > 1 OR g.nombre <> btrim(g.nombre));
    CREATE UNIQUE INDEX grupo_nombre ON grupo (upper(btrim(nombre)));
  END IF;
END $$;

-- Group 1 stands for "no group": the individual loans carry it.
INSERT INTO grupo (grupoid, sucursalid, nombre, nointegrantes, horapago) VALUES (1, 1, 'SIN GRUPO', 0, '')
ON CONFLICT (grupoid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('grupo', 'grupoid'), greatest((SELECT max(grupoid) FROM grupo), 1));

-- Branch of every group. The reserved row above points at branch 1 before any branch exists on a bare
-- schema, so the key checks new rows at once and is validated once the branch is there.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'grupo_sucursalid_fkey' AND conrelid = 'grupo'::regclass) THEN
    ALTER TABLE grupo ADD CONSTRAINT grupo_sucursalid_fkey FOREIGN KEY (sucursalid) REFERENCES sucursal NOT VALID;
  END IF;
  IF EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'grupo_sucursalid_fkey' AND conrelid = 'grupo'::regclass AND NOT convalidated)
     AND NOT EXISTS (SELECT 1 FROM grupo x WHERE NOT EXISTS (SELECT 1 FROM sucursal s WHERE s.sucursalid = x.sucursalid)) THEN
    ALTER TABLE grupo VALIDATE CONSTRAINT grupo_sucursalid_fkey;
  END IF;
END $$;

CREATE TABLE IF NOT EXISTS integrante (
  integranteid serial PRIMARY KEY,
  clienteid    integer NOT NULL REFERENCES cliente,
  grupoid      integer NOT NULL REFERENCES grupo,
  nointegrante integer NOT NULL DEFAULT 0,
  marca        integer NOT NULL DEFAULT 0 CHECK (marca IN (0, 1)),
  CONSTRAINT integrante_cliente_grupo UNIQUE (grupoid, clienteid)
);
CREATE INDEX IF NOT EXISTS integrante_cliente ON integrante (clienteid);

CREATE OR REPLACE FUNCTION sgrupo(pid integer)
RETURNS TABLE (grupoid integer, sucursalid integer, nombre varchar, nointegrantes integer, horapago varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT g.grupoid, g.sucursalid, g.nombre, g.nointegrantes, g.horapago FROM grupo g
  WHERE pid IS NULL OR pid < 1 OR g.grupoid = pid ORDER BY g.grupoid;
$$;

CREATE OR REPLACE FUNCTION zgrupoguarda(pid integer, psucursalid integer, pnombre text, pnointegrantes integer,
                                        phorapago text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vid integer;
BEGIN
  IF pid = 1 THEN
    RAISE EXCEPTION 'El grupo 1 está reservado (sin grupo) y no se modifica';
  END IF;
  pnombre := btrim(pnombre);
  IF coalesce(psucursalid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la Sucursal';
  END IF;
  IF zblank(pnombre) THEN
    RAISE EXCEPTION 'No ha especificado el Nombre del Grupo';
  END IF;
  IF zblank(phorapago) THEN
    RAISE EXCEPTION 'No ha especificado la Hora de Pago';
  END IF;
  IF length(pnombre) > 51 OR length(phorapago) > 5 THEN
    RAISE EXCEPTION 'El nombre (51) o la hora de pago (5) del grupo exceden su longitud';
  END IF;
  IF coalesce(pnointegrantes, 0) < 0 THEN
    RAISE EXCEPTION 'El número de integrantes no puede ser negativo';
  END IF;
  IF EXISTS (SELECT 1 FROM grupo g WHERE upper(btrim(g.nombre)) = upper(pnombre) AND g.grupoid <> coalesce(pid, 0)) THEN
    RAISE EXCEPTION 'El grupo % ya existe', pnombre;
  END IF;
  IF pid IS NULL THEN
    INSERT INTO grupo (sucursalid, nombre, nointegrantes, horapago)
    VALUES (psucursalid, pnombre, coalesce(pnointegrantes, 0), phorapago) RETURNING grupoid INTO vid;
    RETURN vid;
  END IF;
  UPDATE grupo SET sucursalid = psucursalid, nombre = pnombre, nointegrantes = coalesce(pnointegrantes, 0),
                   horapago = phorapago
  WHERE grupoid = pid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El grupo % no existe', pid;
  END IF;
  RETURN pid;
EXCEPTION
  -- The same name saved at the same time by two users: the second waits on the index, then is refused.
  WHEN unique_violation THEN
    RAISE EXCEPTION 'El grupo % ya existe', pnombre;
END $$;

CREATE OR REPLACE FUNCTION igrupo(psucursalid integer, pnombre text, pnointegrantes integer, phorapago text)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('igrupo');
  SELECT ztextos(pnombre, phorapago);
  SELECT zgrupoguarda(NULL, psucursalid, pnombre, pnointegrantes, phorapago);
$$;

CREATE OR REPLACE FUNCTION ugrupo(pid integer, psucursalid integer, pnombre text, pnointegrantes integer,
                                  phorapago text)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('ugrupo');
  SELECT ztextos(pnombre, phorapago);
  SELECT zgrupoguarda(pid, psucursalid, pnombre, pnointegrantes, phorapago);
$$;

-- A group goes with its memberships; a group that loans or loan applications name stays.
CREATE OR REPLACE FUNCTION dgrupo(pid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vprestamos boolean := false;
BEGIN
  PERFORM zllamador('dgrupo');
  IF pid = 1 THEN
    RAISE EXCEPTION 'El grupo 1 está reservado (sin grupo) y no se elimina';
  END IF;
  IF EXISTS (SELECT 1 FROM pg_attribute a
             WHERE a.attrelid = to_regclass('public.prestamo') AND a.attname = 'grupoid' AND NOT a.attisdropped) THEN
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM public.prestamo WHERE grupoid = $1)' INTO vprestamos USING pid;
  END IF;
  IF vprestamos THEN
    RAISE EXCEPTION 'El grupo tiene préstamos; no se puede eliminar';
  END IF;
  -- An application number stays its group's even when its loans are gone (the loans are installed later).
  IF to_regclass('public.solicitudprestamo') IS NOT NULL THEN
    EXECUTE 'SELECT EXISTS (SELECT 1 FROM public.solicitudprestamo WHERE grupoid = $1)' INTO vprestamos USING pid;
  END IF;
  IF vprestamos THEN
    RAISE EXCEPTION 'El grupo tiene solicitudes de préstamo; no se puede eliminar';
  END IF;
  DELETE FROM integrante WHERE grupoid = pid;
  DELETE FROM grupo WHERE grupoid = pid;
  RETURN pid;
EXCEPTION
  WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'El grupo tiene préstamos; no se puede eliminar';
END $$;

CREATE OR REPLACE FUNCTION sintegrante(pid integer)
RETURNS TABLE (integranteid integer, clienteid integer, grupoid integer, nointegrante integer, marca integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT i.integranteid, i.clienteid, i.grupoid, i.nointegrante, i.marca FROM integrante i
  WHERE pid IS NULL OR pid < 1 OR i.integranteid = pid ORDER BY i.integranteid;
$$;

-- A membership needs a real client (not 1, "not a client") and a real group (not 1, "no group"). Once stored
-- it stays that client's membership of that group: loans and group payments point at it by id.
CREATE OR REPLACE FUNCTION zintegranteguarda(pid integer, pclienteid integer, pgrupoid integer,
                                             pnointegrante integer, pmarca integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vid integer;
  anterior integrante;
BEGIN
  IF coalesce(pclienteid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el cliente del integrante';
  END IF;
  IF pclienteid = 1 OR NOT EXISTS (SELECT 1 FROM cliente c WHERE c.clienteid = pclienteid) THEN
    RAISE EXCEPTION 'El cliente % no existe', pclienteid;
  END IF;
  IF coalesce(pgrupoid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el grupo del integrante';
  END IF;
  IF pgrupoid = 1 OR NOT EXISTS (SELECT 1 FROM grupo g WHERE g.grupoid = pgrupoid) THEN
    RAISE EXCEPTION 'El grupo % no existe', pgrupoid;
  END IF;
  IF coalesce(pmarca, 0) NOT IN (0, 1) THEN
    RAISE EXCEPTION 'La marca del integrante debe ser 0 o 1';
  END IF;
  IF pid IS NULL THEN
    INSERT INTO integrante (clienteid, grupoid, nointegrante, marca)
    VALUES (pclienteid, pgrupoid, coalesce(pnointegrante, 0), coalesce(pmarca, 0)) RETURNING integranteid INTO vid;
    RETURN vid;
  END IF;
  -- The lock the update takes anyway, taken before the comparison.
  SELECT * INTO anterior FROM integrante i WHERE i.integranteid = pid FOR NO KEY UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El integrante % no existe', pid;
  END IF;
  IF anterior.grupoid <> pgrupoid THEN
    RAISE EXCEPTION 'El integrante % no pertenece al grupo %', pid, pgrupoid;
  END IF;
  IF anterior.clienteid <> pclienteid THEN
    RAISE EXCEPTION 'El integrante % no es el cliente %', pid, pclienteid;
  END IF;
  UPDATE integrante SET nointegrante = coalesce(pnointegrante, 0), marca = coalesce(pmarca, 0)
  WHERE integranteid = pid;
  RETURN pid;
EXCEPTION
  WHEN unique_violation THEN
    RAISE EXCEPTION 'El cliente % ya es integrante del grupo', pclienteid;
END $$;

CREATE OR REPLACE FUNCTION iintegrante(pclienteid integer, pgrupoid integer, pnointegrante integer, pmarca integer)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('iintegrante');
  SELECT zintegranteguarda(NULL, pclienteid, pgrupoid, pnointegrante, pmarca);
$$;

CREATE OR REPLACE FUNCTION uintegrante(pid integer, pclienteid integer, pgrupoid integer, pnointegrante integer,
                                       pmarca integer)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('uintegrante');
  SELECT zintegranteguarda(pid, pclienteid, pgrupoid, pnointegrante, pmarca);
$$;

-- The members of a group as the group window lists them: membership id, number, key, the name the windows
-- show for a client (a company's razón social, not its legal representative), mark. Mode 1 lists only the
-- members marked.
CREATE OR REPLACE FUNCTION sintegrantesgrupo(pgrupoid integer, pmodo integer)
RETURNS TABLE (integranteid integer, nointegrante integer, clave varchar, nombre text, marca integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT i.integranteid, i.nointegrante, c.clave,
         zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), i.marca
  FROM integrante i JOIN cliente c ON c.clienteid = i.clienteid
  WHERE i.grupoid = pgrupoid AND (pmodo <> 1 OR i.marca = 1)
  ORDER BY i.nointegrante, i.integranteid;
$$;

-- The group named by the client search's group text, which is a group's name (never its id: a group named
-- "12" is not group 12); an empty text names none.
CREATE OR REPLACE FUNCTION sgrupobusqueda(ptexto text)
RETURNS TABLE (grupoid integer, sucursalid integer, nombre varchar, nointegrantes integer, horapago varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT g.grupoid, g.sucursalid, g.nombre, g.nointegrantes, g.horapago FROM grupo g
  WHERE btrim(coalesce(ptexto, '')) <> '' AND upper(btrim(g.nombre)) = upper(btrim(ptexto))
  ORDER BY g.grupoid;
$$;

-- The membership of a client in a group (its integranteid); no row when the client is not a member.
CREATE OR REPLACE FUNCTION fbuscaintegranteid(pgrupoid integer, pclienteid integer)
RETURNS TABLE (integranteid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT i.integranteid FROM integrante i WHERE i.grupoid = pgrupoid AND i.clienteid = pclienteid;
$$;
