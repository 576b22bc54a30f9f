-- The client's photo and scanned documents, kept as large objects.
-- The program imports a file as a large object of its own and hands it to the application group
-- (zelvo_usuarios); the link functions then take the object over for the owner role and let the users read
-- it, so that only these functions can replace or remove a stored file. Replacing a file unlinks the one it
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

-- Takes an imported large object over for the owner role. Refuses an object that does not exist or that
-- already belongs to the owner (a stored file of someone else).
CREATE OR REPLACE FUNCTION zlotoma(poid oid) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vdueno oid;
BEGIN
  IF poid IS NULL OR poid = 0 THEN
    RAISE EXCEPTION 'No se recibió el archivo';
  END IF;
  SELECT m.lomowner INTO vdueno FROM pg_largeobject_metadata m WHERE m.oid = poid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El archivo % no existe en la base de datos', poid;
  END IF;
  IF vdueno = (SELECT r.oid FROM pg_roles r WHERE r.rolname = current_user) THEN
    RAISE EXCEPTION 'El archivo % ya está guardado en otro expediente', poid;
  END IF;
  BEGIN
    EXECUTE format('ALTER LARGE OBJECT %s OWNER TO %I', poid, current_user);
  EXCEPTION
    WHEN insufficient_privilege THEN
      RAISE EXCEPTION 'El archivo % no fue entregado a la aplicación', poid;
  END;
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
