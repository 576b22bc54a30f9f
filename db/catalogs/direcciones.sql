-- Addresses: states, municipalities, neighbourhoods with their postal codes, and localities.
-- The "c" writes and the local ones share one implementation: there is one database.

CREATE TABLE IF NOT EXISTS estado (
  estadoid  serial PRIMARY KEY,
  clave     varchar(10) NOT NULL,        -- the state code of the CURP
  nombre    varchar(80) NOT NULL UNIQUE CHECK (btrim(nombre) <> '')
);

CREATE TABLE IF NOT EXISTS municipio (
  municipioid serial PRIMARY KEY,
  estadoid    integer NOT NULL REFERENCES estado,
  nombre      varchar(80) NOT NULL CHECK (btrim(nombre) <> ''),
  UNIQUE (estadoid, nombre)
);

-- Two neighbourhoods of one municipality may share a name (with different postal codes).
CREATE TABLE IF NOT EXISTS colonia (
  coloniaid    serial PRIMARY KEY,
  estadoid     integer NOT NULL REFERENCES estado,
  municipioid  integer NOT NULL REFERENCES municipio,
  nombre       varchar(83) NOT NULL CHECK (btrim(nombre) <> ''),
  codigopostal integer NOT NULL CHECK (codigopostal BETWEEN 1 AND 99999)
);
CREATE INDEX IF NOT EXISTS colonia_municipio ON colonia (municipioid);

-- Localities with the official four-digit key; ambito 1 urban, 2 rural.
CREATE TABLE IF NOT EXISTS localidad (
  localidadid serial PRIMARY KEY,
  estadoid    integer NOT NULL REFERENCES estado,
  municipioid integer NOT NULL REFERENCES municipio,
  clave       varchar(4) NOT NULL,
  nombre      varchar(82) NOT NULL CHECK (btrim(nombre) <> ''),
  ambito      integer NOT NULL DEFAULT 1,
  UNIQUE (municipioid, clave)
);

CREATE OR REPLACE FUNCTION sestado(pid integer)
RETURNS TABLE (estadoid integer, clave varchar, nombre varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT e.estadoid, e.clave, e.nombre FROM estado e
  WHERE pid IS NULL OR pid < 1 OR e.estadoid = pid ORDER BY e.estadoid;
$$;

CREATE OR REPLACE FUNCTION smunicipio(pestadoid integer)
RETURNS TABLE (municipioid integer, estadoid integer, nombremunicipio varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.municipioid, m.estadoid, m.nombre FROM municipio m WHERE m.estadoid = pestadoid;
$$;

CREATE OR REPLACE FUNCTION scolonia(pmunicipioid integer)
RETURNS TABLE (coloniaid integer, estadoid integer, municipioid integer, nombrecolonia varchar,
               codigopostal integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT c.coloniaid, c.estadoid, c.municipioid, c.nombre, c.codigopostal FROM colonia c
  WHERE c.municipioid = pmunicipioid;
$$;

CREATE OR REPLACE FUNCTION slocalidad(pmunicipioid integer)
RETURNS TABLE (localidadid integer, estadoid integer, municipioid integer, clave varchar,
               nombrelocalidad varchar, ambito integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT l.localidadid, l.estadoid, l.municipioid, l.clave, l.nombre, l.ambito FROM localidad l
  WHERE l.municipioid = pmunicipioid;
$$;

-- The address of a record whose state, municipality and neighbourhood are all required (a company, a branch):
-- one chain, the neighbourhood of the municipality and the municipality of the state.
CREATE OR REPLACE FUNCTION zdomiciliocompleto(pestadoid integer, pmunicipioid integer, pcoloniaid integer)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM municipio m WHERE m.municipioid = pmunicipioid AND m.estadoid = pestadoid) THEN
    RAISE EXCEPTION 'El municipio no pertenece al estado del domicilio';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM colonia c WHERE c.coloniaid = pcoloniaid AND c.municipioid = pmunicipioid) THEN
    RAISE EXCEPTION 'La colonia no pertenece al municipio del domicilio';
  END IF;
END $$;

-- Municipalities ------------------------------------------------------------------------------------------

CREATE OR REPLACE FUNCTION zmunicipioguarda(pid integer, pestadoid integer, pnombre text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vid integer := pid;
  vestado integer;
BEGIN
  IF coalesce(pestadoid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el Estado';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM estado e WHERE e.estadoid = pestadoid) THEN
    RAISE EXCEPTION 'El estado % no existe', pestadoid;
  END IF;
  IF zblank(pnombre) THEN
    RAISE EXCEPTION 'No ha especificado el Nombre del Municipio';
  END IF;
  IF length(pnombre) > 80 THEN
    RAISE EXCEPTION 'El nombre del municipio no puede pasar de 80 caracteres';
  END IF;
  IF EXISTS (SELECT 1 FROM municipio m WHERE m.estadoid = pestadoid AND upper(btrim(m.nombre)) = upper(btrim(pnombre))
             AND m.municipioid <> coalesce(pid, 0)) THEN
    RAISE EXCEPTION 'El municipio % ya existe en el estado', btrim(pnombre);
  END IF;
  IF pid IS NULL THEN
    INSERT INTO municipio (estadoid, nombre) VALUES (pestadoid, pnombre) RETURNING municipioid INTO vid;
    RETURN vid;
  END IF;
  SELECT m.estadoid INTO vestado FROM municipio m WHERE m.municipioid = pid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El municipio % no existe', pid;
  END IF;
  -- Neighbourhoods, localities and addresses hang on the pair (state, municipality).
  IF vestado <> pestadoid AND (EXISTS (SELECT 1 FROM colonia c WHERE c.municipioid = pid)
                               OR EXISTS (SELECT 1 FROM localidad l WHERE l.municipioid = pid)
                               OR EXISTS (SELECT 1 FROM cliente k WHERE k.municipioid = pid OR k.municipionacid = pid)) THEN
    RAISE EXCEPTION 'El municipio tiene colonias, localidades o clientes; no se puede cambiar de estado';
  END IF;
  UPDATE municipio SET estadoid = pestadoid, nombre = pnombre WHERE municipioid = pid;
  RETURN pid;
END $$;

-- Neighbourhoods ------------------------------------------------------------------------------------------

-- The state stored is always the municipality's: the state the caller sends is not trusted.
CREATE OR REPLACE FUNCTION zcoloniaguarda(pid integer, pmunicipioid integer, pnombre text, pcp integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vid integer;
  vestado integer;
BEGIN
  IF coalesce(pmunicipioid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el Municipio';
  END IF;
  SELECT m.estadoid INTO vestado FROM municipio m WHERE m.municipioid = pmunicipioid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El municipio % no existe', pmunicipioid;
  END IF;
  IF coalesce(pcp, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el C.P.';
  END IF;
  IF pcp > 99999 THEN
    RAISE EXCEPTION 'El C.P. % no es válido', pcp;
  END IF;
  IF zblank(pnombre) THEN
    RAISE EXCEPTION 'No ha especificado el Nombre de la Colonia';
  END IF;
  IF length(pnombre) > 83 THEN
    RAISE EXCEPTION 'El nombre de la colonia no puede pasar de 83 caracteres';
  END IF;
  IF pid IS NULL THEN
    INSERT INTO colonia (estadoid, municipioid, nombre, codigopostal)
    VALUES (vestado, pmunicipioid, pnombre, pcp) RETURNING coloniaid INTO vid;
    RETURN vid;
  END IF;
  -- Addresses keep the municipality and state beside the neighbourhood, and the branch and company saves
  -- require that chain: a neighbourhood in use stays where it is.
  IF EXISTS (SELECT 1 FROM colonia c WHERE c.coloniaid = pid AND c.municipioid <> pmunicipioid) THEN
    IF EXISTS (SELECT 1 FROM cliente k WHERE k.coloniaid = pid) THEN
      RAISE EXCEPTION 'La colonia está en domicilios de clientes; no se puede cambiar de municipio';
    END IF;
    IF EXISTS (SELECT 1 FROM sucursal s WHERE s.coloniaid = pid) THEN
      RAISE EXCEPTION 'La colonia está en domicilios de sucursales; no se puede cambiar de municipio';
    END IF;
    IF EXISTS (SELECT 1 FROM empresa e WHERE e.coloniaid = pid) THEN
      RAISE EXCEPTION 'La colonia está en domicilios de empresas; no se puede cambiar de municipio';
    END IF;
  END IF;
  UPDATE colonia SET estadoid = vestado, municipioid = pmunicipioid, nombre = pnombre, codigopostal = pcp
  WHERE coloniaid = pid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La colonia % no existe', pid;
  END IF;
  RETURN pid;
END $$;

-- The "c" and the local writes of municipalities and neighbourhoods (imunicipio, imunicipioc, umunicipio,
-- umunicipioc, icolonia, icoloniac, ucolonia, ucoloniac) are alike: each checks its caller and the text it
-- stores, then hands over to the save.
DO $do$
DECLARE
  f record;
BEGIN
  FOR f IN
    SELECT n.nombre, v.firma, v.guarda
    FROM (VALUES ('imunicipio', 'pestadoid integer, pnombre text', 'zmunicipioguarda(NULL, pestadoid, pnombre)'),
                 ('umunicipio', 'pid integer, pestadoid integer, pnombre text',
                  'zmunicipioguarda(pid, pestadoid, pnombre)'),
                 ('icolonia', 'pestadoid integer, pmunicipioid integer, pnombre text, pcp integer',
                  'zcoloniaguarda(NULL, pmunicipioid, pnombre, pcp)'),
                 ('ucolonia', 'pid integer, pestadoid integer, pmunicipioid integer, pnombre text, pcp integer',
                  'zcoloniaguarda(pid, pmunicipioid, pnombre, pcp)')) v(base, firma, guarda)
    CROSS JOIN LATERAL (VALUES (v.base || 'c'), (v.base)) n(nombre)
  LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %I(%s)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
  SELECT zllamador(%L);
  SELECT ztextos(pnombre);
  SELECT %s;
$b$$f$, f.nombre, f.firma, f.nombre, f.guarda);
  END LOOP;
END $do$;
