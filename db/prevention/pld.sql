-- Prevention of money laundering: the clients' risk profiles, the watch lists and the institution's
-- parameters.

-- Risk levels of the profiles.
INSERT INTO nivelriesgo (nivelriesgoid, descripcion) VALUES (1, 'BAJO'), (2, 'MEDIO'), (3, 'ALTO')
ON CONFLICT (nivelriesgoid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('nivelriesgo', 'nivelriesgoid'),
              greatest((SELECT max(nivelriesgoid) FROM nivelriesgo), 1));

-- Risk profiles: one per client.
CREATE TABLE IF NOT EXISTS clientepld (
  clientepldid  serial PRIMARY KEY,
  clienteid     integer NOT NULL REFERENCES cliente,
  nivelriesgoid integer NOT NULL REFERENCES nivelriesgo,
  actualizado   timestamp NOT NULL DEFAULT now(),
  usuario       text NOT NULL DEFAULT session_user,
  CONSTRAINT clientepld_cliente UNIQUE (clienteid)
);

CREATE OR REPLACE FUNCTION sclientepld(pid integer)
RETURNS TABLE (clientepldid integer, clienteid integer, nivelriesgo integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.clientepldid, p.clienteid, p.nivelriesgoid FROM clientepld p WHERE p.clientepldid = pid;
$$;

CREATE OR REPLACE FUNCTION zclientepldcheck(pclienteid integer, pnivel integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(pclienteid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la clave';
  END IF;
  IF coalesce(pnivel, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el nivel de riesgo';
  END IF;
  IF pclienteid = 1 OR NOT EXISTS (SELECT 1 FROM cliente c WHERE c.clienteid = pclienteid) THEN
    RAISE EXCEPTION 'El cliente % no existe', pclienteid;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM nivelriesgo n WHERE n.nivelriesgoid = pnivel) THEN
    RAISE EXCEPTION 'El nivel de riesgo % no existe', pnivel;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION iclientepld(pclienteid integer, pnivel integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vid integer;
BEGIN
  PERFORM zllamador('iclientepld');
  PERFORM zclientepldcheck(pclienteid, pnivel);
  INSERT INTO clientepld (clienteid, nivelriesgoid) VALUES (pclienteid, pnivel) RETURNING clientepldid INTO vid;
  RETURN vid;
EXCEPTION
  WHEN unique_violation THEN
    RAISE EXCEPTION 'El cliente ya tiene un perfil de riesgo';
END $$;

-- A profile's client is fixed; its level changes.
CREATE OR REPLACE FUNCTION uclientepld(pid integer, pclienteid integer, pnivel integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vcliente integer;
BEGIN
  PERFORM zllamador('uclientepld');
  PERFORM zclientepldcheck(pclienteid, pnivel);
  SELECT p.clienteid INTO vcliente FROM clientepld p WHERE p.clientepldid = pid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El perfil de riesgo % no existe', pid;
  END IF;
  IF vcliente <> pclienteid THEN
    RAISE EXCEPTION 'El perfil de riesgo % es de otro cliente', pid;
  END IF;
  UPDATE clientepld SET nivelriesgoid = pnivel, actualizado = now(), usuario = session_user WHERE clientepldid = pid;
  RETURN pid;
END $$;

-- Each level a profile has had, from when it held (desde) until the next one took its place (hasta; NULL for
-- the level in force): the list of a past month shows the level then in force. Written by a trigger on every
-- insert and every change of level, whatever writes the profile.
CREATE TABLE IF NOT EXISTS clientepldhistoria (
  clientepldhistoriaid serial PRIMARY KEY,
  clientepldid         integer NOT NULL REFERENCES clientepld ON DELETE CASCADE,
  nivelriesgoid        integer NOT NULL REFERENCES nivelriesgo,
  desde                timestamp NOT NULL,
  hasta                timestamp,
  usuario              text NOT NULL
);
CREATE INDEX IF NOT EXISTS clientepldhistoria_perfil ON clientepldhistoria (clientepldid, desde, clientepldhistoriaid);

CREATE OR REPLACE FUNCTION zclientepldhistoria() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' OR NEW.nivelriesgoid <> OLD.nivelriesgoid THEN
    UPDATE clientepldhistoria SET hasta = NEW.actualizado WHERE clientepldid = NEW.clientepldid AND hasta IS NULL;
    INSERT INTO clientepldhistoria (clientepldid, nivelriesgoid, desde, usuario)
    VALUES (NEW.clientepldid, NEW.nivelriesgoid, NEW.actualizado, NEW.usuario);
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS clientepld_historia ON clientepld;
CREATE TRIGGER clientepld_historia AFTER INSERT OR UPDATE OF nivelriesgoid ON clientepld
FOR EACH ROW EXECUTE FUNCTION zclientepldhistoria();

-- Profiles written before the history existed start it with their current level.
INSERT INTO clientepldhistoria (clientepldid, nivelriesgoid, desde, usuario)
SELECT p.clientepldid, p.nivelriesgoid, p.actualizado, p.usuario FROM clientepld p
WHERE NOT EXISTS (SELECT 1 FROM clientepldhistoria h WHERE h.clientepldid = p.clientepldid);

-- The profiles that existed at the end of a month, each with the level then in force (its description),
-- ordered by client key: id, key, name, level. A month's list holds every profile of the institution: it is
-- sorted in memory.
CREATE OR REPLACE FUNCTION sclientepldgrid(panio integer, pmes integer)
RETURNS TABLE (clientepldid integer, clave text, nombre text, nivelriesgo text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET work_mem = '32MB' AS $$
DECLARE
  vhasta timestamp;
BEGIN
  IF coalesce(pmes, 0) NOT BETWEEN 1 AND 12 OR coalesce(panio, 0) NOT BETWEEN 1900 AND 9999 THEN
    RAISE EXCEPTION 'El periodo % del ejercicio % no es válido', coalesce(pmes, 0), coalesce(panio, 0);
  END IF;
  vhasta := make_date(panio, pmes, 1) + interval '1 month';
  RETURN QUERY
  SELECT p.clientepldid, btrim(c.clave)::text,
         zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), n.descripcion::text
  FROM clientepldhistoria h
  JOIN clientepld p ON p.clientepldid = h.clientepldid
  JOIN cliente c ON c.clienteid = p.clienteid
  JOIN nivelriesgo n ON n.nivelriesgoid = h.nivelriesgoid
  WHERE h.desde < vhasta AND (h.hasta IS NULL OR h.hasta >= vhasta)
  ORDER BY btrim(c.clave), p.clientepldid;
END $$;

-- The profile of the client of a key, with its current level; nothing for an empty or unknown key.
CREATE OR REPLACE FUNCTION sclientepldgrid(pclave text)
RETURNS TABLE (clientepldid integer, clave text, nombre text, nivelriesgo text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.clientepldid, btrim(c.clave)::text,
         zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), n.descripcion::text
  FROM cliente c
  JOIN clientepld p ON p.clienteid = c.clienteid
  JOIN nivelriesgo n ON n.nivelriesgoid = p.nivelriesgoid
  WHERE upper(btrim(c.clave)) = zclaveclientenorm(pclave) AND btrim(c.clave) <> '' AND c.clienteid <> 1;
$$;

-- Watch lists ---------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS tipolistapld (
  tipolistapldid serial PRIMARY KEY,
  descripcion    varchar(80) NOT NULL CHECK (btrim(descripcion) <> '')
);
INSERT INTO tipolistapld (tipolistapldid, descripcion) VALUES
  (1, 'PERSONAS POLITICAMENTE EXPUESTAS'), (2, 'LISTA DE PERSONAS BLOQUEADAS'), (3, 'LISTA OFAC'),
  (4, 'LISTA DEL CONSEJO DE SEGURIDAD DE LA ONU'), (5, 'LISTA INTERNA DE LA INSTITUCION')
ON CONFLICT (tipolistapldid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('tipolistapld', 'tipolistapldid'),
              greatest((SELECT max(tipolistapldid) FROM tipolistapld), 1));

CREATE OR REPLACE FUNCTION stipolistapld()
RETURNS TABLE (tipolistapldid integer, descripcion varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT t.tipolistapldid, t.descripcion FROM tipolistapld t ORDER BY t.tipolistapldid;
$$;

CREATE TABLE IF NOT EXISTS listapld (
  listapldid     serial PRIMARY KEY,
  tipolistapldid integer NOT NULL REFERENCES tipolistapld,
  nombre         varchar(140) NOT NULL CHECK (btrim(nombre) <> ''),
  paterno        varchar(40) NOT NULL DEFAULT '',
  materno        varchar(40) NOT NULL DEFAULT '',
  rfc            varchar(15) NOT NULL DEFAULT '',
  alias          varchar(199) NOT NULL DEFAULT '',
  direccion      varchar(440) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS listapld_nombre ON listapld (upper(paterno), upper(materno), upper(nombre));

CREATE OR REPLACE FUNCTION slistapld(pid integer)
RETURNS TABLE (listapldid integer, tipolistaid integer, nombre varchar, paterno varchar, materno varchar,
               rfc varchar, alias varchar, direccion varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT l.listapldid, l.tipolistapldid, l.nombre, l.paterno, l.materno, l.rfc, l.alias, l.direccion
  FROM listapld l WHERE l.listapldid = pid;
$$;

CREATE OR REPLACE FUNCTION zlistapldguarda(pid integer, ptipo integer, pnombre text, ppaterno text, pmaterno text,
                                           prfc text, palias text, pdireccion text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vid integer;
BEGIN
  IF zblank(pnombre) THEN
    RAISE EXCEPTION 'No ha especificado el nombre';
  END IF;
  IF coalesce(ptipo, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el tipo de lista';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM tipolistapld t WHERE t.tipolistapldid = ptipo) THEN
    RAISE EXCEPTION 'El tipo de lista % no existe', ptipo;
  END IF;
  IF pid IS NULL THEN
    INSERT INTO listapld (tipolistapldid, nombre, paterno, materno, rfc, alias, direccion)
    VALUES (ptipo, pnombre, coalesce(ppaterno, ''), coalesce(pmaterno, ''), coalesce(prfc, ''), coalesce(palias, ''),
            coalesce(pdireccion, ''))
    RETURNING listapldid INTO vid;
    RETURN vid;
  END IF;
  UPDATE listapld SET tipolistapldid = ptipo, nombre = pnombre, paterno = coalesce(ppaterno, ''),
                      materno = coalesce(pmaterno, ''), rfc = coalesce(prfc, ''), alias = coalesce(palias, ''),
                      direccion = coalesce(pdireccion, '')
  WHERE listapldid = pid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La persona % no está en las listas', pid;
  END IF;
  RETURN pid;
EXCEPTION
  WHEN string_data_right_truncation THEN
    RAISE EXCEPTION 'Un dato de la persona excede la longitud de su campo';
END $$;

CREATE OR REPLACE FUNCTION ilistapld(ptipo integer, pnombre text, ppaterno text, pmaterno text, prfc text,
                                     palias text, pdireccion text)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('ilistapld');
  SELECT ztextos(pnombre, ppaterno, pmaterno, prfc, palias, pdireccion);
  SELECT zlistapldguarda(NULL, ptipo, pnombre, ppaterno, pmaterno, prfc, palias, pdireccion);
$$;

CREATE OR REPLACE FUNCTION ulistapld(pid integer, ptipo integer, pnombre text, ppaterno text, pmaterno text,
                                     prfc text, palias text, pdireccion text)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('ulistapld');
  SELECT ztextos(pnombre, ppaterno, pmaterno, prfc, palias, pdireccion);
  SELECT zlistapldguarda(pid, ptipo, pnombre, ppaterno, pmaterno, prfc, palias, pdireccion);
$$;

CREATE OR REPLACE FUNCTION dlistapld(pid integer)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('dlistapld');
  DELETE FROM listapld WHERE listapldid = pid RETURNING pid;
$$;

-- Parameters: one row, id 1, which the authority files read ------------------------------------------------

CREATE TABLE IF NOT EXISTS parametropld (
  parametropldid            integer PRIMARY KEY DEFAULT 1 CHECK (parametropldid = 1),
  claveorganosupervisor     varchar(20) NOT NULL CHECK (btrim(claveorganosupervisor) <> ''),
  nombreagente              varchar(40) NOT NULL DEFAULT '',
  paternoagente             varchar(20) NOT NULL DEFAULT '',
  maternoagente             varchar(20) NOT NULL DEFAULT '',
  rfcagente                 varchar(15) NOT NULL DEFAULT '',
  curpagente                varchar(27) NOT NULL DEFAULT '',
  montousd                  numeric(18,2) NOT NULL DEFAULT 0 CHECK (montousd >= 0),
  claveentidad              varchar(23) NOT NULL DEFAULT '',
  abonosperiodo             integer NOT NULL DEFAULT 0 CHECK (abonosperiodo >= 0),
  liquidacionperiodoentrega integer NOT NULL DEFAULT 0 CHECK (liquidacionperiodoentrega IN (0, 1)),
  considerarnivelriesgo     integer NOT NULL DEFAULT 0 CHECK (considerarnivelriesgo IN (0, 1)),
  validarusuarios           integer NOT NULL DEFAULT 0 CHECK (validarusuarios IN (0, 1))
);

-- Columns as the insert takes them: the switch "validar usuarios" is column 12.
CREATE OR REPLACE FUNCTION sparametropld(pid integer)
RETURNS TABLE (parametropldid integer, claveorganosupervisor varchar, nombreagente varchar, paternoagente varchar,
               maternoagente varchar, rfcagente varchar, curpagente varchar, montousd numeric,
               claveentidad varchar, abonosperiodo integer, liquidacionperiodoentrega integer,
               considerarnivelriesgo integer, validarusuarios integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.parametropldid, p.claveorganosupervisor, p.nombreagente, p.paternoagente, p.maternoagente, p.rfcagente,
         p.curpagente, p.montousd, p.claveentidad, p.abonosperiodo, p.liquidacionperiodoentrega,
         p.considerarnivelriesgo, p.validarusuarios
  FROM parametropld p WHERE pid IS NULL OR pid < 1 OR p.parametropldid = pid ORDER BY p.parametropldid;
$$;

-- The prevention parameters, record 1, that the reports and the monitoring read; refused while they were
-- never registered.
CREATE OR REPLACE FUNCTION zparametrospld() RETURNS parametropld
LANGUAGE plpgsql STABLE AS $$
DECLARE
  par parametropld%ROWTYPE;
BEGIN
  SELECT * INTO par FROM parametropld p WHERE p.parametropldid = 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No se han registrado los parámetros de prevención';
  END IF;
  RETURN par;
END $$;

CREATE OR REPLACE FUNCTION zparametropldguarda(pid integer, pclave text, pnombre text, ppaterno text, pmaterno text,
  prfc text, pcurp text, pmontousd numeric, pentidad text, pabonos integer, pliquidacion integer,
  pnivelriesgo integer, pvalidar integer)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  IF zblank(pclave) THEN
    RAISE EXCEPTION 'No ha especificado la clave del organismo';
  END IF;
  IF coalesce(pmontousd, 0) < 0 OR coalesce(pabonos, 0) < 0 THEN
    RAISE EXCEPTION 'El monto en dólares y los abonos del periodo no pueden ser negativos';
  END IF;
  IF coalesce(pliquidacion, 0) NOT IN (0, 1) OR coalesce(pnivelriesgo, 0) NOT IN (0, 1)
     OR coalesce(pvalidar, 0) NOT IN (0, 1) THEN
    RAISE EXCEPTION 'Los indicadores de los parámetros deben ser 0 o 1';
  END IF;
  IF pid IS NULL THEN
    IF EXISTS (SELECT 1 FROM parametropld) THEN
      RAISE EXCEPTION 'Los parámetros de prevención ya están registrados';
    END IF;
    INSERT INTO parametropld (parametropldid, claveorganosupervisor, nombreagente, paternoagente, maternoagente,
                              rfcagente, curpagente, montousd, claveentidad, abonosperiodo, liquidacionperiodoentrega,
                              considerarnivelriesgo, validarusuarios)
    VALUES (1, pclave, coalesce(pnombre, ''), coalesce(ppaterno, ''), coalesce(pmaterno, ''), coalesce(prfc, ''),
            coalesce(pcurp, ''), round(coalesce(pmontousd, 0), 2), coalesce(pentidad, ''), coalesce(pabonos, 0),
            coalesce(pliquidacion, 0), coalesce(pnivelriesgo, 0), coalesce(pvalidar, 0));
    RETURN 1;
  END IF;
  UPDATE parametropld SET claveorganosupervisor = pclave, nombreagente = coalesce(pnombre, ''),
                          paternoagente = coalesce(ppaterno, ''), maternoagente = coalesce(pmaterno, ''),
                          rfcagente = coalesce(prfc, ''), curpagente = coalesce(pcurp, ''),
                          montousd = round(coalesce(pmontousd, 0), 2), claveentidad = coalesce(pentidad, ''),
                          abonosperiodo = coalesce(pabonos, 0), liquidacionperiodoentrega = coalesce(pliquidacion, 0),
                          considerarnivelriesgo = coalesce(pnivelriesgo, 0), validarusuarios = coalesce(pvalidar, 0)
  WHERE parametropldid = pid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Los parámetros de prevención % no existen', pid;
  END IF;
  RETURN pid;
EXCEPTION
  WHEN string_data_right_truncation THEN
    RAISE EXCEPTION 'Un dato de los parámetros excede la longitud de su campo';
END $$;

CREATE OR REPLACE FUNCTION iparametropld(pclave text, pnombre text, ppaterno text, pmaterno text, prfc text,
  pcurp text, pmontousd numeric, pentidad text, pabonos integer, pliquidacion integer, pnivelriesgo integer,
  pvalidar integer)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('iparametropld');
  SELECT zimportes(pmontousd);
  SELECT ztextos(pclave, pnombre, ppaterno, pmaterno, prfc, pcurp, pentidad);
  SELECT zparametropldguarda(NULL, pclave, pnombre, ppaterno, pmaterno, prfc, pcurp, pmontousd, pentidad, pabonos,
                             pliquidacion, pnivelriesgo, pvalidar);
$$;

CREATE OR REPLACE FUNCTION uparametropld(pid integer, pclave text, pnombre text, ppaterno text, pmaterno text,
  prfc text, pcurp text, pmontousd numeric, pentidad text, pabonos integer, pliquidacion integer,
  pnivelriesgo integer, pvalidar integer)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('uparametropld');
  SELECT zimportes(pmontousd);
  SELECT ztextos(pclave, pnombre, ppaterno, pmaterno, prfc, pcurp, pentidad);
  SELECT zparametropldguarda(pid, pclave, pnombre, ppaterno, pmaterno, prfc, pcurp, pmontousd, pentidad, pabonos,
                             pliquidacion, pnivelriesgo, pvalidar);
$$;
