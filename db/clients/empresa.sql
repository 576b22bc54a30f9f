-- Employer companies of the clients and their spouses, with their address.

CREATE TABLE IF NOT EXISTS empresa (
  empresaid           serial PRIMARY KEY,
  estadoid            integer REFERENCES estado,
  municipioid         integer REFERENCES municipio,
  coloniaid           integer REFERENCES colonia,
  nombre              varchar(100) NOT NULL CHECK (btrim(nombre) <> ''),
  calle               varchar(80) NOT NULL DEFAULT '',
  noexterior          varchar(10) NOT NULL DEFAULT '',
  nointerior          varchar(10) NOT NULL DEFAULT '',
  entrecalles         varchar(80) NOT NULL DEFAULT '',
  referenciadomicilio varchar(80) NOT NULL DEFAULT '',
  codigopostal        integer NOT NULL DEFAULT 0
);
-- One name is one company, whatever its case and the blanks at its ends; names are stored trimmed. A database
-- keyed on the name as typed may hold names with end blanks and twins that differ only by them: the names are
-- trimmed and each later twin gets its id appended, so no company is lost and the lists tell them apart.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = 'public' AND indexname = 'empresa_nombre'
                 AND indexdef LIKE '%btrim%') THEN
    DROP INDEX IF EXISTS empresa_nombre;
    UPDATE empresa e SET nombre = CASE WHEN d.n = 1 THEN btrim(e.nombre)
                                       ELSE left(btrim(e.nombre), 97 - length(e.empresaid::text)) || ' (' || e.empresaid || ')' END
    FROM (SELECT x.empresaid, row_number() OVER (PARTITION BY upper(btrim(x.nombre)) ORDER BY x.empresaid) AS n
          FROM empresa x) d
    WHERE d.empresaid = e.empresaid AND (d.n > 1 OR e.nombre <> btrim(e.nombre));
    CREATE UNIQUE INDEX empresa_nombre ON empresa (upper(btrim(nombre)));
  END IF;
END $$;

-- Company 1 stands for "no employer".
INSERT INTO empresa (empresaid, nombre) VALUES (1, 'SIN EMPRESA') ON CONFLICT (empresaid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('empresa', 'empresaid'), greatest((SELECT max(empresaid) FROM empresa), 1));

-- The clients' employers now have their table.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'cliente_empresaid_fkey') THEN
    ALTER TABLE cliente ADD CONSTRAINT cliente_empresaid_fkey FOREIGN KEY (empresaid) REFERENCES empresa;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'cliente_empresaconyugeid_fkey') THEN
    ALTER TABLE cliente ADD CONSTRAINT cliente_empresaconyugeid_fkey FOREIGN KEY (empresaconyugeid) REFERENCES empresa;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION sempresa(pid integer)
RETURNS TABLE (empresaid integer, estadoid integer, municipioid integer, coloniaid integer, nombre varchar,
               calle varchar, noexterior varchar, nointerior varchar, entrecalles varchar,
               referenciadomicilio varchar, codigopostal integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT e.empresaid, coalesce(e.estadoid, 0), coalesce(e.municipioid, 0), coalesce(e.coloniaid, 0), e.nombre,
         e.calle, e.noexterior, e.nointerior, e.entrecalles, e.referenciadomicilio, e.codigopostal
  FROM empresa e WHERE pid IS NULL OR pid < 1 OR e.empresaid = pid ORDER BY e.empresaid;
$$;

CREATE OR REPLACE FUNCTION zempresaguarda(pid integer, pestadoid integer, pmunicipioid integer, pcoloniaid integer,
  pnombre text, pcalle text, pnoexterior text, pnointerior text, pentrecalles text, preferencia text,
  pcodigopostal integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vid integer;
BEGIN
  IF pid = 1 THEN
    RAISE EXCEPTION 'La empresa 1 está reservada (sin empresa) y no se modifica';
  END IF;
  pnombre := btrim(pnombre);
  IF coalesce(pestadoid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el Estado';
  END IF;
  IF coalesce(pmunicipioid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el Municipio';
  END IF;
  IF coalesce(pcoloniaid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la Colonia';
  END IF;
  IF zblank(pnombre) THEN
    RAISE EXCEPTION 'No ha especificado el nombre del Empresa';
  END IF;
  IF zblank(pcalle) THEN
    RAISE EXCEPTION 'No ha especificado la Calle';
  END IF;
  IF zblank(pnoexterior) THEN
    RAISE EXCEPTION 'No ha especificado el No. Exterior';
  END IF;
  PERFORM zdomiciliocompleto(pestadoid, pmunicipioid, pcoloniaid);
  IF EXISTS (SELECT 1 FROM empresa e WHERE upper(btrim(e.nombre)) = upper(pnombre) AND e.empresaid <> coalesce(pid, 0)) THEN
    RAISE EXCEPTION 'La empresa % ya existe', pnombre;
  END IF;
  IF pid IS NULL THEN
    INSERT INTO empresa (estadoid, municipioid, coloniaid, nombre, calle, noexterior, nointerior, entrecalles,
                         referenciadomicilio, codigopostal)
    VALUES (pestadoid, pmunicipioid, pcoloniaid, pnombre, pcalle, coalesce(pnoexterior, ''), coalesce(pnointerior, ''),
            coalesce(pentrecalles, ''), coalesce(preferencia, ''), coalesce(pcodigopostal, 0))
    RETURNING empresaid INTO vid;
    RETURN vid;
  END IF;
  UPDATE empresa SET estadoid = pestadoid, municipioid = pmunicipioid, coloniaid = pcoloniaid, nombre = pnombre,
                     calle = pcalle, noexterior = coalesce(pnoexterior, ''), nointerior = coalesce(pnointerior, ''),
                     entrecalles = coalesce(pentrecalles, ''), referenciadomicilio = coalesce(preferencia, ''),
                     codigopostal = coalesce(pcodigopostal, 0)
  WHERE empresaid = pid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La empresa % no existe', pid;
  END IF;
  RETURN pid;
EXCEPTION
  -- The same name saved at the same time by two users: the second waits on the index, then is refused.
  WHEN unique_violation THEN
    RAISE EXCEPTION 'La empresa % ya existe', pnombre;
  WHEN string_data_right_truncation THEN
    RAISE EXCEPTION 'Un dato de la empresa excede la longitud de su campo';
END $$;

CREATE OR REPLACE FUNCTION iempresa(pestadoid integer, pmunicipioid integer, pcoloniaid integer, pnombre text,
  pcalle text, pnoexterior text, pnointerior text, pentrecalles text, preferencia text, pcodigopostal integer)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('iempresa');
  SELECT ztextos(pnombre, pcalle, pnoexterior, pnointerior, pentrecalles, preferencia);
  SELECT zempresaguarda(NULL, pestadoid, pmunicipioid, pcoloniaid, pnombre, pcalle, pnoexterior, pnointerior,
                        pentrecalles, preferencia, pcodigopostal);
$$;

CREATE OR REPLACE FUNCTION uempresa(pid integer, pestadoid integer, pmunicipioid integer, pcoloniaid integer,
  pnombre text, pcalle text, pnoexterior text, pnointerior text, pentrecalles text, preferencia text,
  pcodigopostal integer)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('uempresa');
  SELECT ztextos(pnombre, pcalle, pnoexterior, pnointerior, pentrecalles, preferencia);
  SELECT zempresaguarda(pid, pestadoid, pmunicipioid, pcoloniaid, pnombre, pcalle, pnoexterior, pnointerior,
                        pentrecalles, preferencia, pcodigopostal);
$$;

-- A company that clients or loan guarantors name as employer stays; the guarantors' column has no foreign
-- key, so they are looked at here.
CREATE OR REPLACE FUNCTION dempresa(pid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('dempresa');
  IF pid = 1 THEN
    RAISE EXCEPTION 'La empresa 1 está reservada (sin empresa) y no se elimina';
  END IF;
  IF EXISTS (SELECT 1 FROM cliente c WHERE c.empresaid = pid OR c.empresaconyugeid = pid) THEN
    RAISE EXCEPTION 'La empresa es el empleo de clientes; no se puede eliminar';
  END IF;
  IF EXISTS (SELECT 1 FROM aval a WHERE a.empresaid = pid) THEN
    RAISE EXCEPTION 'La empresa es el empleo de avales de préstamos; no se puede eliminar';
  END IF;
  DELETE FROM empresa WHERE empresaid = pid;
  RETURN pid;
EXCEPTION
  WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'La empresa es el empleo de clientes o avales; no se puede eliminar';
END $$;
