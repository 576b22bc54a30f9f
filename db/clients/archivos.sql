-- The client's photo and scanned documents, kept as large objects.
-- The program hands a file's bytes to fimportaarchivo, which makes the large object as the owner role and
-- grants nobody anything: until it is linked only these functions can touch it. The link functions take a
-- pending import of the same user, link it and let the users read it; replacing a file unlinks the one it
-- replaces; removing the link unlinks the object in the same transaction.

CREATE TABLE IF NOT EXISTS clientefoto (
  clienteid integer PRIMARY KEY REFERENCES cliente,
  loid      oid NOT NULL UNIQUE
);

CREATE TABLE IF NOT EXISTS clientedoc (
  clienteid       integer NOT NULL REFERENCES cliente,
  tipodocumentoid integer NOT NULL,           -- document types: foreign key with their table
  loid            oid NOT NULL UNIQUE,
  PRIMARY KEY (clienteid, tipodocumentoid)
);

-- Large objects imported and not yet linked, with the user who imported them.
CREATE TABLE IF NOT EXISTS archivoimportado (
  loid      oid PRIMARY KEY,
  serie     character(3) REFERENCES usuario ON DELETE CASCADE,
  fechaalta timestamptz NOT NULL DEFAULT now()
);

-- A file's bytes as a new large object of the owner role, pending until a link function takes it.
CREATE OR REPLACE FUNCTION fimportaarchivo(pcontenido bytea)
RETURNS oid LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  v oid;
BEGIN
  u := zllamador('fimportaarchivo');
  IF pcontenido IS NULL THEN
    RAISE EXCEPTION 'No se recibió el archivo';
  END IF;
  v := lo_from_bytea(0, pcontenido);
  INSERT INTO archivoimportado (loid, serie) VALUES (v, u.serie);
  RETURN v;
END $$;

-- Removes an import of the caller that was never linked (its link failed).
CREATE OR REPLACE FUNCTION dimportaarchivo(poid oid)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
BEGIN
  u := zllamador('dimportaarchivo');
  DELETE FROM archivoimportado a WHERE a.loid = poid AND a.serie IS NOT DISTINCT FROM u.serie;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  PERFORM lo_unlink(poid);
  RETURN 1;
END $$;

-- Takes a pending import of the caller for a file row and lets the users read it. Refuses an object that is
-- not one (a stored file of someone else, or an object the functions did not make).
CREATE OR REPLACE FUNCTION zlotoma(poid oid) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vserie character(3) := zseriesesion();
BEGIN
  IF poid IS NULL OR poid = 0 THEN
    RAISE EXCEPTION 'No se recibió el archivo';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_largeobject_metadata m WHERE m.oid = poid) THEN
    RAISE EXCEPTION 'El archivo % no existe en la base de datos', poid;
  END IF;
  DELETE FROM archivoimportado a
  WHERE a.loid = poid AND (a.serie IS NOT DISTINCT FROM vserie
                           OR EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = session_user AND r.rolsuper));
  IF NOT FOUND THEN
    IF EXISTS (SELECT 1 FROM archivoimportado a WHERE a.loid = poid) THEN
      RAISE EXCEPTION 'El archivo % lo importó otro usuario', poid;
    END IF;
    RAISE EXCEPTION 'El archivo % ya está guardado en otro expediente', poid;
  END IF;
  EXECUTE format('GRANT SELECT ON LARGE OBJECT %s TO zelvo_usuarios', poid);
END $$;

-- Links an imported file to a row of a file table (keyed by one or two integer columns), taking the object
-- over and unlinking the one it replaces; with pquitar, removes the row and unlinks its object instead
-- (1 when there was one, 0 otherwise). Shared by the client and loan file functions.
CREATE OR REPLACE FUNCTION zloarchivo(ptabla text, pllave text, pid integer, psubllave text, psubid integer,
                                      poid oid, pquitar boolean) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vllaves text := format('%I', pllave) || CASE WHEN psubllave IS NULL THEN '' ELSE format(', %I', psubllave) END;
  vdonde text := format('%I = $1', pllave)
                 || CASE WHEN psubllave IS NULL THEN '' ELSE format(' AND %I = $2', psubllave) END;
  v oid;
BEGIN
  IF pquitar THEN
    EXECUTE format('DELETE FROM %I WHERE %s RETURNING loid', ptabla, vdonde) INTO v USING pid, psubid;
    IF v IS NULL THEN
      RETURN 0;
    END IF;
    PERFORM lo_unlink(v);
    RETURN 1;
  END IF;
  PERFORM zlotoma(poid);
  EXECUTE format('SELECT loid FROM %I WHERE %s FOR UPDATE', ptabla, vdonde) INTO v USING pid, psubid;
  EXECUTE format('INSERT INTO %I (%s, loid) VALUES ($1%s, $3) ON CONFLICT (%s) DO UPDATE SET loid = excluded.loid',
                 ptabla, vllaves, CASE WHEN psubllave IS NULL THEN '' ELSE ', $2' END, vllaves)
  USING pid, psubid, poid;
  IF v IS NOT NULL AND v <> poid THEN
    PERFORM lo_unlink(v);
  END IF;
  RETURN 0;
END $$;

CREATE OR REPLACE FUNCTION zclienteexiste(pclienteid integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(pclienteid, 0) < 2 OR NOT EXISTS (SELECT 1 FROM cliente c WHERE c.clienteid = pclienteid) THEN
    RAISE EXCEPTION 'El cliente % no existe', pclienteid;
  END IF;
END $$;

-- Photo ------------------------------------------------------------------------------------------------------

CREATE OR REPLACE FUNCTION ifoto(poid oid, pclienteid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('ifoto');
  PERFORM zclienteexiste(pclienteid);
  PERFORM zloarchivo('clientefoto', 'clienteid', pclienteid, NULL, NULL, poid, false);
  RETURN pclienteid;
END $$;

CREATE OR REPLACE FUNCTION sfoto(pclienteid integer)
RETURNS TABLE (loid oid) LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT f.loid FROM clientefoto f WHERE f.clienteid = pclienteid;
$$;

CREATE OR REPLACE FUNCTION dfoto(pclienteid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('dfoto');
  RETURN zloarchivo('clientefoto', 'clienteid', pclienteid, NULL, NULL, NULL, true);
END $$;

-- Scanned documents, one per client and document type ----------------------------------------------------

CREATE OR REPLACE FUNCTION udoc(poid oid, pclienteid integer, ptipodocumentoid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('udoc');
  PERFORM zclienteexiste(pclienteid);
  IF coalesce(ptipodocumentoid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el tipo de documento';
  END IF;
  PERFORM zloarchivo('clientedoc', 'clienteid', pclienteid, 'tipodocumentoid', ptipodocumentoid, poid, false);
  RETURN pclienteid;
END $$;

CREATE OR REPLACE FUNCTION sdoc(pclienteid integer, ptipodocumentoid integer)
RETURNS TABLE (loid oid) LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT d.loid FROM clientedoc d WHERE d.clienteid = pclienteid AND d.tipodocumentoid = ptipodocumentoid;
$$;

CREATE OR REPLACE FUNCTION ddoc(pclienteid integer, ptipodocumentoid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('ddoc');
  RETURN zloarchivo('clientedoc', 'clienteid', pclienteid, 'tipodocumentoid', ptipodocumentoid, NULL, true);
END $$;
