-- Branches of the institution: one row each, an empty schema named by its key, and its transaction counter.

CREATE TABLE IF NOT EXISTS sucursal (
  sucursalid           serial PRIMARY KEY,
  estadoid             integer NOT NULL DEFAULT 0,
  municipioid          integer NOT NULL DEFAULT 0,
  coloniaid            integer NOT NULL DEFAULT 0,
  regionid             integer NOT NULL DEFAULT 0,
  nombre               varchar(50) NOT NULL UNIQUE CHECK (nombre = upper(nombre) AND btrim(nombre) <> ''),
  host                 varchar(50) NOT NULL DEFAULT '',
  basedatos            varchar(50) NOT NULL DEFAULT '',
  -- The branch key: the login names it, and the session's search path reaches the schema of that name.
  esquema              varchar(50) NOT NULL UNIQUE CHECK (esquema ~ '^[A-Z_][A-Z0-9_]*$'),
  calle                varchar(80) NOT NULL DEFAULT '',
  noexterior           varchar(10) NOT NULL DEFAULT '',
  nointerior           varchar(11) NOT NULL DEFAULT '',
  codigopostal         integer NOT NULL DEFAULT 0,
  razonsocial          varchar(80) NOT NULL DEFAULT '',
  rfc                  varchar(20) NOT NULL DEFAULT '',
  gerente              varchar(80) NOT NULL DEFAULT '',
  contador             varchar(80) NOT NULL DEFAULT '',
  homoclave            varchar(7) NOT NULL DEFAULT '',
  niveloperaciones     integer NOT NULL DEFAULT 0,
  nivelprudencial      integer NOT NULL DEFAULT 0,
  tasaisr              numeric NOT NULL DEFAULT 0,
  tasaiva              numeric NOT NULL DEFAULT 0,
  tasaide              numeric NOT NULL DEFAULT 0,
  parteexentaisr       numeric(18,2) NOT NULL DEFAULT 0,
  parteexentaide       numeric(18,2) NOT NULL DEFAULT 0,
  -- Highest transaction number put in the branch's pool (see ztransaccionsiguiente); the program never writes it.
  transaccionid        integer NOT NULL DEFAULT 0,
  montopartesocial     numeric(18,2) NOT NULL DEFAULT 0,
  leyendarecibo        varchar(203) NOT NULL DEFAULT '',
  centralizado         integer NOT NULL DEFAULT 0 CHECK (centralizado IN (0, 1)),
  version              varchar(23) NOT NULL DEFAULT '',
  estatus              integer NOT NULL DEFAULT 1 CHECK (estatus IN (0, 1)),
  gerentegeneral       varchar(80) NOT NULL DEFAULT '',
  contadorgeneral      varchar(80) NOT NULL DEFAULT '',
  presidenteconsejo    varchar(80) NOT NULL DEFAULT '',
  presidentevigilancia varchar(80) NOT NULL DEFAULT '',
  telefono             varchar(23) NOT NULL DEFAULT '',
  diascambiopassword   integer NOT NULL DEFAULT 0,
  intentosfallidos     integer NOT NULL DEFAULT 0,
  minutosinactividad   integer NOT NULL DEFAULT 0,
  porcentajereserva    numeric(18,2) NOT NULL DEFAULT 0
);

-- The header a branch's receipts print (name, legal name, receipt legend), each state it was saved with: a
-- receipt printed again says what it said when it was posted. A branch that had none logged yet (a database
-- older than the log) starts with its state of then, in force since always.
CREATE TABLE IF NOT EXISTS logsucursal (
  logsucursalid bigserial PRIMARY KEY,
  sucursalid    integer NOT NULL,
  fechahora     timestamp NOT NULL DEFAULT clock_timestamp(),
  nombre        text NOT NULL,
  razonsocial   text NOT NULL,
  leyendarecibo text NOT NULL
);
CREATE INDEX IF NOT EXISTS logsucursal_sucursal ON logsucursal (sucursalid, logsucursalid);
INSERT INTO logsucursal (sucursalid, fechahora, nombre, razonsocial, leyendarecibo)
SELECT s.sucursalid, '-infinity', s.nombre, s.razonsocial, s.leyendarecibo FROM sucursal s
WHERE NOT EXISTS (SELECT 1 FROM logsucursal l WHERE l.sucursalid = s.sucursalid);

CREATE OR REPLACE FUNCTION zlogsucursal() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO logsucursal (sucursalid, nombre, razonsocial, leyendarecibo)
  VALUES (NEW.sucursalid, NEW.nombre, NEW.razonsocial, NEW.leyendarecibo);
  RETURN NULL;
END $$;

-- Only the header: the transaction counter moves with every posting.
DROP TRIGGER IF EXISTS sucursal_log_alta ON sucursal;
CREATE TRIGGER sucursal_log_alta AFTER INSERT ON sucursal FOR EACH ROW EXECUTE FUNCTION zlogsucursal();
DROP TRIGGER IF EXISTS sucursal_log_cambio ON sucursal;
CREATE TRIGGER sucursal_log_cambio AFTER UPDATE ON sucursal FOR EACH ROW
  WHEN ((OLD.nombre, OLD.razonsocial, OLD.leyendarecibo)
        IS DISTINCT FROM (NEW.nombre, NEW.razonsocial, NEW.leyendarecibo))
  EXECUTE FUNCTION zlogsucursal();

-- The branch's header as it stood at a time: its latest state saved by then, or its first one when it was
-- saved only later (the state of the posting's own transaction).
CREATE OR REPLACE FUNCTION zsucursalal(psucursalid integer, pmomento timestamptz)
RETURNS TABLE (nombre text, razonsocial text, leyendarecibo text)
LANGUAGE sql STABLE AS $$
  SELECT l.nombre, l.razonsocial, l.leyendarecibo FROM logsucursal l
  WHERE l.sucursalid = psucursalid
  ORDER BY l.fechahora <= pmomento DESC, CASE WHEN l.fechahora <= pmomento THEN l.logsucursalid END DESC NULLS LAST,
           l.logsucursalid
  LIMIT 1;
$$;

-- The schema of a branch key: unquoted in the search path, so it is the key in lower case.
CREATE OR REPLACE FUNCTION zesquemasucursal(pclave text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT lower(btrim(pclave)) $$;

-- Creates the (empty) schema of a branch key when it is missing.
CREATE OR REPLACE FUNCTION zcreaesquema(pclave text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('CREATE SCHEMA IF NOT EXISTS %I', zesquemasucursal(pclave));
  EXECUTE format('GRANT USAGE ON SCHEMA %I TO zelvo_usuarios', zesquemasucursal(pclave));
END $$;

-- Checks and writes one branch: pid NULL inserts, otherwise updates that branch. Texts are stored in capitals.
-- The rates keep the scale they are worth, not the six decimals the window sends them with: a branch saved
-- unchanged reads back as it was.
CREATE OR REPLACE FUNCTION zsucursalguarda(
  pid integer, pestadoid integer, pmunicipioid integer, pcoloniaid integer, pregionid integer,
  pnombre text, phost text, pbasedatos text, pesquema text, pcalle text, pnoexterior text, pnointerior text,
  pcodigopostal integer, prazonsocial text, prfc text, pgerente text, pcontador text, phomoclave text,
  pniveloperaciones integer, pnivelprudencial integer, ptasaisr numeric, ptasaiva numeric, ptasaide numeric,
  pparteexentaisr numeric, pparteexentaide numeric, pmontopartesocial numeric, pleyendarecibo text,
  pcentralizado integer, pversion text, pestatus integer, pgerentegeneral text, pcontadorgeneral text,
  ppresidenteconsejo text, ppresidentevigilancia text, ptelefono text, pdiascambiopassword integer,
  pintentosfallidos integer, pminutosinactividad integer, pporcentajereserva numeric)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vesquema text := upper(btrim(coalesce(pesquema, '')));
  vanterior text;
  vid integer;
BEGIN
  IF coalesce(pestadoid, 0) <= 0 THEN RAISE EXCEPTION 'No ha especificado el Estado'; END IF;
  IF coalesce(pmunicipioid, 0) <= 0 THEN RAISE EXCEPTION 'No ha especificado el Municipio'; END IF;
  IF coalesce(pcoloniaid, 0) <= 0 THEN RAISE EXCEPTION 'No ha especificado la Colonia'; END IF;
  IF zblank(pnombre) THEN RAISE EXCEPTION 'No ha especificado el nombre del Sucursal'; END IF;
  IF zblank(phost) THEN RAISE EXCEPTION 'No ha especificado el Host'; END IF;
  IF zblank(pbasedatos) THEN RAISE EXCEPTION 'No ha especificado el nombre de la Base de Datos'; END IF;
  IF vesquema = '' THEN RAISE EXCEPTION 'No ha especificado el Esquema'; END IF;
  IF zblank(pcalle) THEN RAISE EXCEPTION 'No ha especificado la Calle'; END IF;
  IF zblank(pnoexterior) THEN RAISE EXCEPTION 'No ha especificado el No. Exterior'; END IF;
  IF zblank(prazonsocial) THEN RAISE EXCEPTION 'No ha especificado la Razon Social'; END IF;
  IF zblank(prfc) THEN RAISE EXCEPTION 'No ha especificado el RFC'; END IF;
  IF zblank(pgerente) THEN RAISE EXCEPTION 'No ha especificado el Nombre del Gerente'; END IF;
  IF zblank(pcontador) THEN RAISE EXCEPTION 'No ha especificado el Nombre del Contador'; END IF;
  IF zblank(phomoclave) THEN RAISE EXCEPTION 'No ha especificado la Homoclave'; END IF;
  IF vesquema !~ '^[A-Z_][A-Z0-9_]*$' THEN
    RAISE EXCEPTION 'El esquema % solo admite letras sin acento, números y guion bajo, y no puede empezar con número', vesquema;
  END IF;
  -- The schema is the branch key a workstation's preferences carry into the log-in, which holds 30 characters.
  IF length(vesquema) > 30 THEN
    RAISE EXCEPTION 'El esquema % pasa de 30 caracteres, los que admite la sucursal al entrar al sistema', vesquema;
  END IF;
  IF vesquema IN ('PUBLIC', 'INFORMATION_SCHEMA') OR vesquema LIKE 'PG\_%' THEN
    RAISE EXCEPTION 'El esquema % está reservado', vesquema;
  END IF;
  IF EXISTS (SELECT 1 FROM sucursal s WHERE s.esquema = vesquema AND s.sucursalid IS DISTINCT FROM pid) THEN
    RAISE EXCEPTION 'Ya existe una sucursal con el esquema %', vesquema;
  END IF;
  IF EXISTS (SELECT 1 FROM sucursal s WHERE upper(btrim(s.nombre)) = upper(btrim(pnombre)) AND s.sucursalid IS DISTINCT FROM pid) THEN
    RAISE EXCEPTION 'Ya existe una sucursal con el nombre %', upper(btrim(pnombre));
  END IF;
  -- A branch never keeps a state with another state's municipality, or a neighbourhood of another.
  PERFORM zdomiciliocompleto(pestadoid, pmunicipioid, pcoloniaid);
  IF coalesce(pcentralizado, 0) NOT IN (0, 1) OR coalesce(pestatus, 0) NOT IN (0, 1) THEN
    RAISE EXCEPTION 'Centralizado y Estatus solo admiten 0 o 1';
  END IF;
  -- A negative tax would be paid to the member instead of withheld (an investment's ISR above its gross
  -- interest), and a negative exempt part taxes more than the capital.
  IF ptasaisr < 0 OR ptasaiva < 0 OR ptasaide < 0 THEN
    RAISE EXCEPTION 'Las tasas de ISR, IVA e IDE no pueden ser negativas';
  END IF;
  IF round(pparteexentaisr, 2) < 0 OR round(pparteexentaide, 2) < 0 THEN
    RAISE EXCEPTION 'Las partes exentas de ISR e IDE no pueden ser negativas';
  END IF;

  IF pid IS NULL THEN
    INSERT INTO sucursal (estadoid, municipioid, coloniaid, regionid, nombre, host, basedatos, esquema, calle,
      noexterior, nointerior, codigopostal, razonsocial, rfc, gerente, contador, homoclave, niveloperaciones,
      nivelprudencial, tasaisr, tasaiva, tasaide, parteexentaisr, parteexentaide, montopartesocial,
      leyendarecibo, centralizado, version, estatus, gerentegeneral, contadorgeneral, presidenteconsejo,
      presidentevigilancia, telefono, diascambiopassword, intentosfallidos, minutosinactividad, porcentajereserva)
    VALUES (pestadoid, pmunicipioid, pcoloniaid, coalesce(pregionid, 0), upper(pnombre), upper(phost),
      upper(pbasedatos), vesquema, upper(pcalle), upper(pnoexterior), upper(coalesce(pnointerior, '')),
      coalesce(pcodigopostal, 0), upper(prazonsocial), upper(prfc), upper(pgerente), upper(pcontador),
      upper(phomoclave), coalesce(pniveloperaciones, 0), coalesce(pnivelprudencial, 0), trim_scale(coalesce(ptasaisr, 0)),
      trim_scale(coalesce(ptasaiva, 0)), trim_scale(coalesce(ptasaide, 0)), round(coalesce(pparteexentaisr, 0), 2),
      round(coalesce(pparteexentaide, 0), 2), round(coalesce(pmontopartesocial, 0), 2),
      upper(coalesce(pleyendarecibo, '')), coalesce(pcentralizado, 0), upper(coalesce(pversion, '')),
      coalesce(pestatus, 0), upper(coalesce(pgerentegeneral, '')), upper(coalesce(pcontadorgeneral, '')),
      upper(coalesce(ppresidenteconsejo, '')), upper(coalesce(ppresidentevigilancia, '')),
      upper(coalesce(ptelefono, '')), coalesce(pdiascambiopassword, 0), coalesce(pintentosfallidos, 0),
      coalesce(pminutosinactividad, 0), round(coalesce(pporcentajereserva, 0), 2))
    RETURNING sucursalid INTO vid;
    PERFORM zcreaesquema(vesquema);
    RETURN vid;
  END IF;

  SELECT s.esquema INTO vanterior FROM sucursal s WHERE s.sucursalid = pid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La sucursal % no existe', pid;
  END IF;
  UPDATE sucursal SET estadoid = pestadoid, municipioid = pmunicipioid, coloniaid = pcoloniaid,
    regionid = coalesce(pregionid, 0), nombre = upper(pnombre), host = upper(phost), basedatos = upper(pbasedatos),
    esquema = vesquema, calle = upper(pcalle), noexterior = upper(pnoexterior),
    nointerior = upper(coalesce(pnointerior, '')), codigopostal = coalesce(pcodigopostal, 0),
    razonsocial = upper(prazonsocial), rfc = upper(prfc), gerente = upper(pgerente), contador = upper(pcontador),
    homoclave = upper(phomoclave), niveloperaciones = coalesce(pniveloperaciones, 0),
    nivelprudencial = coalesce(pnivelprudencial, 0), tasaisr = trim_scale(coalesce(ptasaisr, 0)),
    tasaiva = trim_scale(coalesce(ptasaiva, 0)), tasaide = trim_scale(coalesce(ptasaide, 0)),
    parteexentaisr = round(coalesce(pparteexentaisr, 0), 2), parteexentaide = round(coalesce(pparteexentaide, 0), 2),
    montopartesocial = round(coalesce(pmontopartesocial, 0), 2), leyendarecibo = upper(coalesce(pleyendarecibo, '')),
    centralizado = coalesce(pcentralizado, 0), version = upper(coalesce(pversion, '')),
    estatus = coalesce(pestatus, 0), gerentegeneral = upper(coalesce(pgerentegeneral, '')),
    contadorgeneral = upper(coalesce(pcontadorgeneral, '')),
    presidenteconsejo = upper(coalesce(ppresidenteconsejo, '')),
    presidentevigilancia = upper(coalesce(ppresidentevigilancia, '')), telefono = upper(coalesce(ptelefono, '')),
    diascambiopassword = coalesce(pdiascambiopassword, 0), intentosfallidos = coalesce(pintentosfallidos, 0),
    minutosinactividad = coalesce(pminutosinactividad, 0),
    porcentajereserva = round(coalesce(pporcentajereserva, 0), 2)
  WHERE sucursalid = pid;
  -- A new key takes the branch's schema with it (or creates it when the old one is gone).
  IF vanterior <> vesquema THEN
    IF EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = zesquemasucursal(vanterior))
       AND NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = zesquemasucursal(vesquema)) THEN
      EXECUTE format('ALTER SCHEMA %I RENAME TO %I', zesquemasucursal(vanterior), zesquemasucursal(vesquema));
    END IF;
    PERFORM zcreaesquema(vesquema);
  END IF;
  RETURN pid;
END $$;

-- The branch an update names; none (0 or less) is refused.
CREATE OR REPLACE FUNCTION zsucursalindicada(psucursalid integer) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(psucursalid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado la Sucursal';
  END IF;
  RETURN psucursalid;
END $$;

-- isucursalc and usucursalc take zsucursalguarda's values (usucursalc the branch first) and check them in the
-- same order: amounts, texts, then the branch an update names.
DO $do$
DECLARE
  a record := zargumentos('zsucursalguarda', 2);
  f record;
BEGIN
  FOR f IN SELECT * FROM (VALUES ('isucursalc', '', 'NULL'),
                                 ('usucursalc', 'psucursalid integer, ', 'zsucursalindicada(psucursalid)'))
                           AS t (nombre, id, guarda) LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$I(%2$s%3$s)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
BEGIN
  PERFORM zllamador(%1$L);
  PERFORM zimportes(ptasaisr, ptasaiva, ptasaide, pparteexentaisr, pparteexentaide, pmontopartesocial,
                    pporcentajereserva);
  PERFORM ztextos(pnombre, phost, pbasedatos, pesquema, pcalle, pnoexterior, pnointerior, prazonsocial, prfc,
                  pgerente, pcontador, phomoclave, pleyendarecibo, pversion, pgerentegeneral, pcontadorgeneral,
                  ppresidenteconsejo, ppresidentevigilancia, ptelefono);
  RETURN zsucursalguarda(%4$s, %5$s);
END $b$$f$,
      f.nombre, f.id, a.firma, f.guarda, a.nombres);
  END LOOP;
END $do$;

-- Deletes a branch; its schema goes with it only while it is still empty. Refused for the caller's own
-- branch, and while the branch has non-working days (they are the branch's calendar: the administrator
-- deletes them first, so none goes unnoticed), users, clients or operations. Journal entries and checkbooks
-- name their branch without a key, so they are looked for here; the branch's fiscal years and periods, empty
-- then, go with it: an open period of a branch that is gone would stop every year close.
CREATE OR REPLACE FUNCTION dsucursalc(psucursalid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vesquema text;
BEGIN
  u := zllamador('dsucursalc');
  IF u.sucursalid = psucursalid THEN
    RAISE EXCEPTION 'No puede eliminar la sucursal en la que trabaja';
  END IF;
  IF EXISTS (SELECT 1 FROM inhabil i WHERE i.sucursalid = psucursalid) THEN
    RAISE EXCEPTION 'La sucursal tiene días inhábiles registrados; elimínelos antes de eliminar la sucursal';
  END IF;
  -- The row goes first: its lock makes writers that name the branch by a key wait, and the keys refuse.
  DELETE FROM sucursal WHERE sucursalid = psucursalid RETURNING esquema INTO vesquema;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La sucursal % no existe', psucursalid;
  END IF;
  IF EXISTS (SELECT 1 FROM poliza z WHERE z.sucursalid = psucursalid) THEN
    RAISE EXCEPTION 'La sucursal tiene pólizas registradas; no se puede eliminar';
  END IF;
  IF EXISTS (SELECT 1 FROM chequera q WHERE q.sucursalid = psucursalid) THEN
    RAISE EXCEPTION 'La sucursal tiene chequeras registradas; no se puede eliminar';
  END IF;
  -- No entry was numbered in its periods, so their counters hold nothing; an entry posted meanwhile holds
  -- its period through the key, and the delete is refused.
  DELETE FROM numerolibre l USING polizanumero n, periodo p
  WHERE p.sucursalid = psucursalid AND n.periodoid = p.periodoid
    AND l.contador = 'poliza ' || n.periodoid || ' ' || n.tipo;
  DELETE FROM numeropiso l USING polizanumero n, periodo p
  WHERE p.sucursalid = psucursalid AND n.periodoid = p.periodoid
    AND l.contador = 'poliza ' || n.periodoid || ' ' || n.tipo;
  DELETE FROM polizanumero n USING periodo p WHERE p.sucursalid = psucursalid AND n.periodoid = p.periodoid;
  DELETE FROM periodo p WHERE p.sucursalid = psucursalid;
  DELETE FROM ejercicio e WHERE e.sucursalid = psucursalid;
  DELETE FROM numerolibre l WHERE l.contador = 'transaccion ' || psucursalid;
  DELETE FROM numeropiso n WHERE n.contador = 'transaccion ' || psucursalid;
  DELETE FROM clienteclave k WHERE k.sucursalid = psucursalid;
  -- Its receipt headers: a branch that posted nothing has no receipt to print again.
  DELETE FROM logsucursal l WHERE l.sucursalid = psucursalid;
  BEGIN
    EXECUTE format('DROP SCHEMA IF EXISTS %I RESTRICT', zesquemasucursal(vesquema));
  EXCEPTION WHEN dependent_objects_still_exist OR insufficient_privilege THEN
    NULL; -- a schema with objects, or one another role made, stays
  END;
  RETURN psucursalid;
EXCEPTION WHEN foreign_key_violation THEN
  RAISE EXCEPTION 'La sucursal tiene usuarios u operaciones registradas; no se puede eliminar';
END $$;

-- The branch select: the table's columns are the 40 columns the program reads, in order.
CREATE OR REPLACE FUNCTION ssucursal(psucursalid integer)
RETURNS SETOF sucursal LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.* FROM sucursal s WHERE s.sucursalid = psucursalid;
$$;

-- A branch by its key; NULL lists every branch.
CREATE OR REPLACE FUNCTION ssucursal(pclave text)
RETURNS SETOF sucursal LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.* FROM sucursal s WHERE pclave IS NULL OR s.esquema = upper(btrim(pclave)) ORDER BY s.sucursalid;
$$;

-- The branch's next transaction number, drawn in the caller's transaction.
CREATE OR REPLACE FUNCTION utransaccionid(psucursalid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
BEGIN
  u := zllamador('utransaccionid');
  -- zexigesucursal is called only to raise.
  IF u.serie IS NOT NULL AND psucursalid IS DISTINCT FROM u.sucursalid THEN
    PERFORM zexigesucursal(u, psucursalid);
  END IF;
  RETURN ztransaccionsiguiente(psucursalid);
END $$;

-- The draw itself, for the functions that draw a number of their own after their own checks. Numbers come
-- from the branch's pool (db/core/numeros.sql), so a posting does not hold the branch's row while it runs
-- (but for the one in five hundred that tops the pool up, and only when no other is doing so): unique and
-- without gaps, though not always in the order the postings commit. sucursal.transaccionid is the highest
-- number put in the pool.
CREATE OR REPLACE FUNCTION ztransaccionsiguiente(psucursalid integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  kbloque constant integer := 1000;
  vcontador constant text := 'transaccion ' || psucursalid;
  vnumero integer;
  vtope integer;
BEGIN
  vnumero := ztomanumerolibre(vcontador);
  IF vnumero IS NOT NULL THEN
    IF zanticipar(vnumero, kbloque) THEN
      SELECT s.transaccionid INTO vtope FROM sucursal s WHERE s.sucursalid = psucursalid
      FOR NO KEY UPDATE SKIP LOCKED;
      IF FOUND AND zanticipanumeros(vcontador, vnumero, vtope, kbloque) THEN
        PERFORM zreponenumeros(vcontador);
        UPDATE sucursal s SET transaccionid = s.transaccionid + kbloque WHERE s.sucursalid = psucursalid
        RETURNING s.transaccionid INTO vtope;
        PERFORM zagreganumerosanticipados(vcontador, vtope, kbloque);
      END IF;
    END IF;
    RETURN vnumero;
  END IF;
  -- An empty pool: the branch row, then one more look, since a draw that waited here for another block to
  -- commit takes from that one.
  PERFORM 1 FROM sucursal s WHERE s.sucursalid = psucursalid FOR NO KEY UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La sucursal % no existe', psucursalid;
  END IF;
  vnumero := ztomanumerolibre(vcontador);
  IF vnumero IS NOT NULL THEN
    RETURN vnumero;
  END IF;
  PERFORM zreponenumeros(vcontador);
  UPDATE sucursal s SET transaccionid = s.transaccionid + kbloque WHERE s.sucursalid = psucursalid
  RETURNING s.transaccionid INTO vtope;
  RETURN zagreganumeroslibres(vcontador, vtope, kbloque);
END $$;

CREATE OR REPLACE FUNCTION zsucursalcontador() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zcontadorfijado('transaccion ' || NEW.sucursalid);
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS sucursal_contador ON sucursal;
CREATE TRIGGER sucursal_contador AFTER UPDATE OF transaccionid ON sucursal
  FOR EACH ROW WHEN (NEW.transaccionid IS DISTINCT FROM OLD.transaccionid) EXECUTE FUNCTION zsucursalcontador();

-- The number the branch's next draw would take now (a look only: nothing is held).
CREATE OR REPLACE FUNCTION ztransaccionproxima(psucursalid integer) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce(zproximonumerolibre('transaccion ' || psucursalid),
                  (SELECT s.transaccionid + 1 FROM sucursal s WHERE s.sucursalid = psucursalid));
$$;
