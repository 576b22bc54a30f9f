-- The client file (expediente): the row, its numbering (application numbers and client keys), the withdrawal
-- reasons, and the select, insert and update functions the client record calls.

CREATE TABLE IF NOT EXISTS cliente (
  clienteid              serial PRIMARY KEY,
  sucursalid             integer NOT NULL,            -- branch (foreign key below)
  promotor               varchar(3) NOT NULL DEFAULT '',
  usuario                varchar(3) NOT NULL DEFAULT '',
  medioseenteroid        integer REFERENCES medioseentero,
  motivoingresoid        integer REFERENCES motivoingreso,
  municipionacid         integer REFERENCES municipio,
  estadonacid            integer REFERENCES estado,
  tipoviviendaid         integer REFERENCES tipovivienda,
  regimenbienesid        integer REFERENCES regimenbienes,
  estadocivilid          integer REFERENCES estadocivil,
  tipoclienteid          integer REFERENCES tipocliente,
  personaid              integer NOT NULL REFERENCES persona,
  estatusclienteid       integer NOT NULL REFERENCES estatuscliente,
  localidadid            integer REFERENCES localidad,
  coloniaid              integer REFERENCES colonia,
  municipioid            integer REFERENCES municipio,
  estadoid               integer REFERENCES estado,
  ocupacionid            integer REFERENCES ocupacion,
  nivelestudioid         integer REFERENCES nivelestudio,
  clienteconyugeid       integer REFERENCES cliente,
  empresaid              integer,                     -- employer companies: foreign key with their table
  ocupacionconyugeid     integer REFERENCES ocupacion,
  empresaconyugeid       integer,
  nosolicitud            integer CONSTRAINT cliente_nosolicitud_key UNIQUE,
  fechasolicitud         date,
  clave                  varchar(20) NOT NULL DEFAULT '',
  nombre                 varchar(80) NOT NULL DEFAULT '',
  paterno                varchar(20) NOT NULL DEFAULT '',
  materno                varchar(20) NOT NULL DEFAULT '',
  telefonocasa           varchar(20) NOT NULL DEFAULT '',
  telefonotrabajo        varchar(20) NOT NULL DEFAULT '',
  celular                varchar(20) NOT NULL DEFAULT '',
  telefonorecados        varchar(20) NOT NULL DEFAULT '',
  fechanacimiento        date,
  edad                   integer NOT NULL DEFAULT 0,
  rfc                    varchar(20) NOT NULL DEFAULT '',
  curp                   varchar(20) NOT NULL DEFAULT '',
  ife                    varchar(20) NOT NULL DEFAULT '',
  correo                 varchar(80) NOT NULL DEFAULT '',
  calle                  varchar(80) NOT NULL DEFAULT '',
  noexterior             varchar(10) NOT NULL DEFAULT '',
  nointerior             varchar(10) NOT NULL DEFAULT '',
  entrecalles            varchar(80) NOT NULL DEFAULT '',
  referenciadomicilio    varchar(80) NOT NULL DEFAULT '',
  codigopostal           integer NOT NULL DEFAULT 0,
  sexo                   integer NOT NULL DEFAULT 0 CHECK (sexo IN (0, 1)),
  tiempovivienda         varchar(15) NOT NULL DEFAULT '',
  ingresomensual         numeric(18,2) NOT NULL DEFAULT 0,
  ingresoextra           numeric(18,2) NOT NULL DEFAULT 0,
  gastomensual           numeric(18,2) NOT NULL DEFAULT 0,
  dependienteseconomicos integer NOT NULL DEFAULT 0,
  edadesdependientes     varchar(20) NOT NULL DEFAULT '',
  nombreconyuge          varchar(80) NOT NULL DEFAULT '',
  paternoconyuge         varchar(20) NOT NULL DEFAULT '',
  maternoconyuge         varchar(20) NOT NULL DEFAULT '',
  compromisoahorro       numeric(18,2) NOT NULL DEFAULT 0,
  periodoahorro          integer NOT NULL DEFAULT 0,
  negociopropio          integer NOT NULL DEFAULT 0 CHECK (negociopropio IN (0, 1)),
  horariotrabajo         varchar(20) NOT NULL DEFAULT '',
  horariodomicilio       varchar(20) NOT NULL DEFAULT '',
  puesto                 varchar(40) NOT NULL DEFAULT '',
  puestoconyuge          varchar(40) NOT NULL DEFAULT '',
  observaciones          varchar(254) NOT NULL DEFAULT '',
  razonsocial            varchar(100) NOT NULL DEFAULT '',
  seriealta              varchar(3) NOT NULL DEFAULT '',  -- who opened the file, and when
  fechaalta              timestamp NOT NULL DEFAULT now()
);
-- Applications and withdrawn files keep a blank key; a real key belongs to one client only.
CREATE UNIQUE INDEX IF NOT EXISTS cliente_clave ON cliente (upper(btrim(clave))) WHERE btrim(clave) <> '';
CREATE INDEX IF NOT EXISTS cliente_fechasolicitud ON cliente (fechasolicitud);

-- Client 1 stands for "not a client" (beneficiaries without a file, the clearing contract).
INSERT INTO cliente (clienteid, sucursalid, personaid, estatusclienteid, nombre, clave)
VALUES (1, 1, 1, 2, 'NO ES CLIENTE', '') ON CONFLICT (clienteid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('cliente', 'clienteid'), greatest((SELECT max(clienteid) FROM cliente), 1));

-- Branch of every client file. The reserved row above points at branch 1 before any branch exists on a bare
-- schema, so the key checks new rows at once and is validated once the branch is there.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'cliente_sucursalid_fkey' AND conrelid = 'cliente'::regclass) THEN
    ALTER TABLE cliente ADD CONSTRAINT cliente_sucursalid_fkey FOREIGN KEY (sucursalid) REFERENCES sucursal NOT VALID;
  END IF;
  IF EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'cliente_sucursalid_fkey' AND conrelid = 'cliente'::regclass AND NOT convalidated)
     AND NOT EXISTS (SELECT 1 FROM cliente x WHERE NOT EXISTS (SELECT 1 FROM sucursal s WHERE s.sucursalid = x.sucursalid)) THEN
    ALTER TABLE cliente VALIDATE CONSTRAINT cliente_sucursalid_fkey;
  END IF;
END $$;

-- Counters. Numbers shown before a save only peek at them; the save takes its number under the lock of the
-- counter row and the unique constraints refuse a number another file took first.
CREATE TABLE IF NOT EXISTS clientesolicitud (
  unico  boolean PRIMARY KEY DEFAULT true CHECK (unico),
  ultimo integer NOT NULL DEFAULT 0
);
INSERT INTO clientesolicitud (unico, ultimo) VALUES (true, 0) ON CONFLICT DO NOTHING;

CREATE TABLE IF NOT EXISTS clienteclave (
  sucursalid integer PRIMARY KEY,
  ultimo     integer NOT NULL DEFAULT 0
);

-- Withdrawal reasons of a client, newest last.
CREATE TABLE IF NOT EXISTS clientebaja (
  clientebajaid serial PRIMARY KEY,
  clienteid     integer NOT NULL REFERENCES cliente,
  motivobajaid  integer NOT NULL REFERENCES motivobaja,
  fecha         timestamp NOT NULL DEFAULT now(),
  serie         varchar(3) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS clientebaja_cliente ON clientebaja (clienteid, clientebajaid);

-- The row as the client record reads it: column 0 the id, then the 64 values of the insert in order.
CREATE OR REPLACE VIEW vcliente AS
SELECT c.clienteid, c.sucursalid, c.promotor, c.usuario,
       coalesce(c.medioseenteroid, 0) AS medioseenteroid, coalesce(c.motivoingresoid, 0) AS motivoingresoid,
       coalesce(c.municipionacid, 0) AS municipionacid, coalesce(c.estadonacid, 0) AS estadonacid,
       coalesce(c.tipoviviendaid, 0) AS tipoviviendaid, coalesce(c.regimenbienesid, 0) AS regimenbienesid,
       coalesce(c.estadocivilid, 0) AS estadocivilid, coalesce(c.tipoclienteid, 0) AS tipoclienteid,
       c.personaid, c.estatusclienteid, coalesce(c.localidadid, 0) AS localidadid,
       coalesce(c.coloniaid, 0) AS coloniaid, coalesce(c.municipioid, 0) AS municipioid,
       coalesce(c.estadoid, 0) AS estadoid, coalesce(c.ocupacionid, 0) AS ocupacionid,
       coalesce(c.nivelestudioid, 0) AS nivelestudioid, coalesce(c.clienteconyugeid, 0) AS clienteconyugeid,
       coalesce(c.empresaid, 0) AS empresaid, coalesce(c.ocupacionconyugeid, 0) AS ocupacionconyugeid,
       coalesce(c.empresaconyugeid, 0) AS empresaconyugeid, coalesce(c.nosolicitud, 0) AS nosolicitud,
       c.fechasolicitud, c.clave, c.nombre, c.paterno, c.materno, c.telefonocasa, c.telefonotrabajo,
       c.celular, c.telefonorecados, c.fechanacimiento, c.edad, c.rfc, c.curp, c.ife, c.correo, c.calle,
       c.noexterior, c.nointerior, c.entrecalles, c.referenciadomicilio, c.codigopostal, c.sexo,
       c.tiempovivienda, c.ingresomensual, c.ingresoextra, c.gastomensual, c.dependienteseconomicos,
       c.edadesdependientes, c.nombreconyuge, c.paternoconyuge, c.maternoconyuge, c.compromisoahorro,
       c.periodoahorro, c.negociopropio, c.horariotrabajo, c.horariodomicilio, c.puesto, c.puestoconyuge,
       c.observaciones, c.razonsocial
FROM cliente c;

-- The one-client selects are PL/pgSQL: a SQL function with a SET clause is never inlined and plans its query
-- again on every call, which cost five times the look-up itself (a deposit file looks up thousands of keys).
CREATE OR REPLACE FUNCTION scliente(pclienteid integer)
RETURNS SETOF vcliente LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN QUERY SELECT * FROM vcliente v WHERE v.clienteid = pclienteid;
END $$;

-- By key, ignoring case and surrounding blanks; a blank key names nobody.
CREATE OR REPLACE FUNCTION scliente(pclave text)
RETURNS SETOF vcliente LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN QUERY SELECT * FROM vcliente v
  WHERE btrim(coalesce(pclave, '')) <> '' AND btrim(v.clave) <> '' AND upper(btrim(v.clave)) = upper(btrim(pclave));
END $$;

-- The files opened (by application date) in a year and month; month 0 or below means the whole year.
CREATE OR REPLACE FUNCTION scliente(pejercicio integer, pperiodo integer)
RETURNS SETOF vcliente LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  desde date;
  hasta date;
BEGIN
  IF pejercicio IS NULL OR pejercicio NOT BETWEEN 1 AND 9998 THEN
    RETURN;
  END IF;
  IF pperiodo BETWEEN 1 AND 12 THEN
    desde := make_date(pejercicio, pperiodo, 1);
    hasta := (desde + interval '1 month')::date;
  ELSE
    desde := make_date(pejercicio, 1, 1);
    hasta := make_date(pejercicio + 1, 1, 1);
  END IF;
  RETURN QUERY SELECT * FROM vcliente v
    WHERE v.clienteid <> 1 AND v.fechasolicitud >= desde AND v.fechasolicitud < hasta
    ORDER BY v.clienteid;
END $$;

-- Numbering --------------------------------------------------------------------------------------------------

-- The branch's client-key prefix: the branch's own when the branch table carries one, else "nnn-".
CREATE OR REPLACE FUNCTION zclaveprefijo(psucursalid integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v text;
BEGIN
  IF EXISTS (SELECT 1 FROM pg_attribute a
             WHERE a.attrelid = to_regclass('public.sucursal') AND a.attname = 'homoclave' AND NOT a.attisdropped) THEN
    EXECUTE 'SELECT btrim(homoclave) FROM public.sucursal WHERE sucursalid = $1' INTO v USING psucursalid;
  END IF;
  RETURN coalesce(nullif(v, ''), lpad(psucursalid::text, 3, '0') || '-');
END $$;

CREATE OR REPLACE FUNCTION zclavecliente(psucursalid integer, pnumero integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT zclaveprefijo(psucursalid) || lpad(pnumero::text, 6, '0');
$$;

CREATE OR REPLACE FUNCTION fnosolicitudsiguiente()
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  n integer;
BEGIN
  SELECT s.ultimo + 1 INTO n FROM clientesolicitud s;
  n := coalesce(n, 1);
  WHILE EXISTS (SELECT 1 FROM cliente c WHERE c.nosolicitud = n) LOOP
    n := n + 1;
  END LOOP;
  RETURN n;
END $$;

CREATE OR REPLACE FUNCTION fclaveclientesiguiente(psucursalid integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  n integer;
BEGIN
  IF coalesce(psucursalid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la Sucursal';
  END IF;
  SELECT k.ultimo + 1 INTO n FROM clienteclave k WHERE k.sucursalid = psucursalid;
  n := coalesce(n, 1);
  WHILE EXISTS (SELECT 1 FROM cliente c
                WHERE btrim(c.clave) <> '' AND upper(btrim(c.clave)) = upper(zclavecliente(psucursalid, n))) LOOP
    n := n + 1;
  END LOOP;
  RETURN zclavecliente(psucursalid, n);
END $$;

-- Takes an application number for a save: 0 draws the next one; a number shown earlier is taken as it is,
-- one never shown is refused. The counter row stays locked until the save commits.
CREATE OR REPLACE FUNCTION ztomasolicitud(pnumero integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  IF coalesce(pnumero, 0) < 1 THEN
    UPDATE clientesolicitud SET ultimo = ultimo + 1 RETURNING ultimo INTO n;
    WHILE EXISTS (SELECT 1 FROM cliente c WHERE c.nosolicitud = n) LOOP
      UPDATE clientesolicitud SET ultimo = ultimo + 1 RETURNING ultimo INTO n;
    END LOOP;
    RETURN n;
  END IF;
  PERFORM 1 FROM clientesolicitud FOR UPDATE;
  IF pnumero > fnosolicitudsiguiente() THEN
    RAISE EXCEPTION 'El número de solicitud % no ha sido asignado', pnumero;
  END IF;
  UPDATE clientesolicitud SET ultimo = greatest(ultimo, pnumero);
  RETURN pnumero;
END $$;

-- A key of the branch's own form advances the branch's counter (under its row lock).
CREATE OR REPLACE FUNCTION ztomaclave(psucursalid integer, pclave text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vprefijo text := upper(zclaveprefijo(psucursalid));
  m text[];
BEGIN
  IF zblank(pclave) THEN
    RETURN;
  END IF;
  IF left(upper(btrim(pclave)), length(vprefijo)) = vprefijo THEN
    m := regexp_match(substr(btrim(pclave), length(vprefijo) + 1), '^(\d{1,9})$');
  END IF;
  IF m IS NOT NULL THEN
    INSERT INTO clienteclave (sucursalid, ultimo) VALUES (psucursalid, m[1]::integer)
    ON CONFLICT (sucursalid) DO UPDATE SET ultimo = greatest(clienteclave.ultimo, excluded.ultimo);
  ELSE
    INSERT INTO clienteclave (sucursalid, ultimo) VALUES (psucursalid, 0)
    ON CONFLICT (sucursalid) DO UPDATE SET ultimo = clienteclave.ultimo;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION fultimomotivobajaid(pclienteid integer)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce((SELECT b.motivobajaid FROM clientebaja b WHERE b.clienteid = pclienteid
                   ORDER BY b.clientebajaid DESC LIMIT 1), 0);
$$;

-- Writes ----------------------------------------------------------------------------------------------------

CREATE OR REPLACE FUNCTION zclienteestatusnombre(pid integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT e.descripcion FROM estatuscliente e WHERE e.estatusclienteid = pid), pid::text);
$$;

-- The checks shared by insert and update, on the row about to be written.
CREATE OR REPLACE FUNCTION zclientecheck(c cliente) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vfalta text;
BEGIN
  IF btrim(c.promotor) = '' THEN
    RAISE EXCEPTION 'No ha especificado el Promotor';
  END IF;
  IF coalesce(c.sucursalid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la Sucursal';
  END IF;
  IF c.personaid IS NULL THEN
    RAISE EXCEPTION 'No ha especificado el Tipo de Persona';
  END IF;
  IF c.estatusclienteid IS NULL THEN
    RAISE EXCEPTION 'No ha especificado el Estatus para la Solicitud';
  END IF;
  -- The texts the client record requires of every file, in its order and with its messages: a direct call
  -- must not store a member without a surname, CURP, RFC, ID document or address either.
  SELECT v.mensaje INTO vfalta
  FROM (VALUES (1, c.paterno, 'el Apellido Paterno'), (2, c.nombre, 'el Nombre'), (3, c.curp, 'la CURP'),
               (4, c.calle, 'la Calle'), (5, c.noexterior, 'el Numero Exterior'), (6, c.rfc, 'el RFC'),
               (7, c.ife, 'el No. de IFE')) v(n, texto, mensaje)
  WHERE zblank(v.texto) ORDER BY v.n LIMIT 1;
  IF vfalta IS NOT NULL THEN
    RAISE EXCEPTION 'No ha especificado %', vfalta;
  END IF;
  IF c.estatusclienteid = 2 AND btrim(c.clave) = '' THEN
    RAISE EXCEPTION 'No ha especificado la Clave del socio';
  END IF;
  IF c.sexo NOT IN (0, 1) THEN
    RAISE EXCEPTION 'El sexo debe ser 0 (masculino) o 1 (femenino)';
  END IF;
  IF c.negociopropio NOT IN (0, 1) THEN
    RAISE EXCEPTION 'Negocio propio debe ser 0 o 1';
  END IF;
  IF c.clienteconyugeid = c.clienteid THEN
    RAISE EXCEPTION 'El cónyuge no puede ser el mismo cliente';
  END IF;
  -- An address is one chain: neighbourhood and locality of the municipality, municipality of the state.
  -- (An id that does not exist at all is left to its foreign key.)
  IF EXISTS (SELECT 1 FROM municipio m WHERE m.municipioid = c.municipioid AND m.estadoid <> c.estadoid) THEN
    RAISE EXCEPTION 'El municipio no pertenece al estado del domicilio';
  END IF;
  IF EXISTS (SELECT 1 FROM colonia k WHERE k.coloniaid = c.coloniaid AND k.municipioid <> c.municipioid) THEN
    RAISE EXCEPTION 'La colonia no pertenece al municipio del domicilio';
  END IF;
  IF EXISTS (SELECT 1 FROM localidad l WHERE l.localidadid = c.localidadid AND l.municipioid <> c.municipioid) THEN
    RAISE EXCEPTION 'La localidad no pertenece al municipio del domicilio';
  END IF;
  IF EXISTS (SELECT 1 FROM municipio m WHERE m.municipioid = c.municipionacid AND m.estadoid <> c.estadonacid) THEN
    RAISE EXCEPTION 'El municipio de nacimiento no pertenece al estado de nacimiento';
  END IF;
END $$;

-- The Spanish text of a refused write, from the constraint that refused it.
CREATE OR REPLACE FUNCTION zclienterechazo(pconstraint text, c cliente) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE pconstraint
    WHEN 'cliente_nosolicitud_key' THEN format('El número de solicitud %s ya fue asignado a otro expediente', c.nosolicitud)
    WHEN 'cliente_clave' THEN format('La clave %s ya está asignada a otro cliente', btrim(c.clave))
    WHEN 'cliente_medioseenteroid_fkey' THEN 'No existe el medio por el que se enteró indicado'
    WHEN 'cliente_motivoingresoid_fkey' THEN 'No existe el motivo de ingreso indicado'
    WHEN 'cliente_municipionacid_fkey' THEN 'No existe el municipio de nacimiento indicado'
    WHEN 'cliente_estadonacid_fkey' THEN 'No existe el estado de nacimiento indicado'
    WHEN 'cliente_tipoviviendaid_fkey' THEN 'No existe el tipo de vivienda indicado'
    WHEN 'cliente_regimenbienesid_fkey' THEN 'No existe el régimen de bienes indicado'
    WHEN 'cliente_estadocivilid_fkey' THEN 'No existe el estado civil indicado'
    WHEN 'cliente_tipoclienteid_fkey' THEN 'No existe el tipo de cliente indicado'
    WHEN 'cliente_personaid_fkey' THEN 'No existe el tipo de persona indicado'
    WHEN 'cliente_estatusclienteid_fkey' THEN 'No existe el estatus indicado'
    WHEN 'cliente_localidadid_fkey' THEN 'No existe la localidad indicada'
    WHEN 'cliente_coloniaid_fkey' THEN 'No existe la colonia indicada'
    WHEN 'cliente_municipioid_fkey' THEN 'No existe el municipio indicado'
    WHEN 'cliente_estadoid_fkey' THEN 'No existe el estado indicado'
    WHEN 'cliente_ocupacionid_fkey' THEN 'No existe la ocupación indicada'
    WHEN 'cliente_nivelestudioid_fkey' THEN 'No existe el nivel de estudios indicado'
    WHEN 'cliente_clienteconyugeid_fkey' THEN 'No existe el cliente cónyuge indicado'
    WHEN 'cliente_empresaid_fkey' THEN 'No existe la empresa indicada'
    WHEN 'cliente_ocupacionconyugeid_fkey' THEN 'No existe la ocupación del cónyuge indicada'
    WHEN 'cliente_empresaconyugeid_fkey' THEN 'No existe la empresa del cónyuge indicada'
    ELSE format('El expediente no se pudo guardar (%s)', pconstraint) END;
$$;

-- The row builder of earlier installs: zclienteguarda builds the row itself now.
DROP FUNCTION IF EXISTS zclientefila(integer, integer, text, text, integer, integer, integer, integer, integer,
  integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer,
  integer, integer, integer, integer, text, text, text, text, text, text, text, text, text, text, integer, text,
  text, text, text, text, text, text, text, text, integer, integer, text, numeric, numeric, numeric, integer, text,
  text, text, text, numeric, integer, integer, text, text, text, text, text, text);

-- A client file inserted (pnuevo) or updated from the 64 values the client record sends (columns 1 to 64 of
-- its select) and, on update, the withdrawal reason. MotivoBajaID 0 leaves the withdrawal reason as it is;
-- another reason is recorded with the date and user.
CREATE OR REPLACE FUNCTION zclienteguarda(pnuevo boolean,
  pclienteid integer, psucursalid integer, ppromotor text, pusuario text, pmedioseenteroid integer,
  pmotivoingresoid integer, pmunicipionacid integer, pestadonacid integer, ptipoviviendaid integer,
  pregimenbienesid integer, pestadocivilid integer, ptipoclienteid integer, ppersonaid integer,
  pestatusclienteid integer, plocalidadid integer, pcoloniaid integer, pmunicipioid integer, pestadoid integer,
  pocupacionid integer, pnivelestudioid integer, pclienteconyugeid integer, pempresaid integer,
  pocupacionconyugeid integer, pempresaconyugeid integer, pnosolicitud integer, pfechasolicitud text,
  pclave text, pnombre text, ppaterno text, pmaterno text, ptelefonocasa text, ptelefonotrabajo text,
  pcelular text, ptelefonorecados text, pfechanacimiento text, pedad integer, prfc text, pcurp text, pife text,
  pcorreo text, pcalle text, pnoexterior text, pnointerior text, pentrecalles text, preferenciadomicilio text,
  pcodigopostal integer, psexo integer, ptiempovivienda text, pingresomensual numeric, pingresoextra numeric,
  pgastomensual numeric, pdependienteseconomicos integer, pedadesdependientes text, pnombreconyuge text,
  ppaternoconyuge text, pmaternoconyuge text, pcompromisoahorro numeric, pperiodoahorro integer,
  pnegociopropio integer, phorariotrabajo text, phorariodomicilio text, ppuesto text, ppuestoconyuge text,
  pobservaciones text, prazonsocial text, pmotivobajaid integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  c cliente;
  anterior cliente;
  vmotivo integer;
  vprestamos text;
  vconstraint text;
BEGIN
  PERFORM zimportes(pingresomensual, pingresoextra, pgastomensual, pcompromisoahorro);
  PERFORM ztextos(ppromotor, pusuario, pfechasolicitud, pclave, pnombre, ppaterno, pmaterno, ptelefonocasa,
                  ptelefonotrabajo, pcelular, ptelefonorecados, pfechanacimiento, prfc, pcurp, pife, pcorreo, pcalle,
                  pnoexterior, pnointerior, pentrecalles, preferenciadomicilio, ptiempovivienda, pedadesdependientes,
                  pnombreconyuge, ppaternoconyuge, pmaternoconyuge, phorariotrabajo, phorariodomicilio, ppuesto,
                  ppuestoconyuge, pobservaciones, prazonsocial);
  IF NOT pnuevo THEN
    vmotivo := zid(pmotivobajaid);
    IF pclienteid = 1 THEN
      RAISE EXCEPTION 'El cliente 1 está reservado (no es cliente) y no se modifica';
    END IF;
    SELECT * INTO anterior FROM cliente k WHERE k.clienteid = pclienteid FOR UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'El cliente % no existe', pclienteid;
    END IF;
  END IF;
  c.clienteid := pclienteid;
  c.sucursalid := psucursalid;
  c.promotor := rtrim(coalesce(ppromotor, ''));
  c.usuario := rtrim(coalesce(pusuario, ''));
  c.medioseenteroid := zid(pmedioseenteroid);
  c.motivoingresoid := zid(pmotivoingresoid);
  c.municipionacid := zid(pmunicipionacid);
  c.estadonacid := zid(pestadonacid);
  c.tipoviviendaid := zid(ptipoviviendaid);
  c.regimenbienesid := zid(pregimenbienesid);
  c.estadocivilid := zid(pestadocivilid);
  c.tipoclienteid := zid(ptipoclienteid);
  c.personaid := zid(ppersonaid);
  c.estatusclienteid := zid(pestatusclienteid);
  c.localidadid := zid(plocalidadid);
  c.coloniaid := zid(pcoloniaid);
  c.municipioid := zid(pmunicipioid);
  c.estadoid := zid(pestadoid);
  c.ocupacionid := zid(pocupacionid);
  c.nivelestudioid := zid(pnivelestudioid);
  c.clienteconyugeid := zid(pclienteconyugeid);
  c.empresaid := zid(pempresaid);
  c.ocupacionconyugeid := zid(pocupacionconyugeid);
  c.empresaconyugeid := zid(pempresaconyugeid);
  c.nosolicitud := zid(pnosolicitud);
  c.fechasolicitud := ztextdate(pfechasolicitud);
  c.clave := coalesce(pclave, '');
  c.nombre := coalesce(pnombre, '');
  c.paterno := coalesce(ppaterno, '');
  c.materno := coalesce(pmaterno, '');
  c.telefonocasa := coalesce(ptelefonocasa, '');
  c.telefonotrabajo := coalesce(ptelefonotrabajo, '');
  c.celular := coalesce(pcelular, '');
  c.telefonorecados := coalesce(ptelefonorecados, '');
  c.fechanacimiento := ztextdate(pfechanacimiento);
  c.edad := coalesce(pedad, 0);
  c.rfc := coalesce(prfc, '');
  c.curp := coalesce(pcurp, '');
  c.ife := coalesce(pife, '');
  c.correo := coalesce(pcorreo, '');
  c.calle := coalesce(pcalle, '');
  c.noexterior := coalesce(pnoexterior, '');
  c.nointerior := coalesce(pnointerior, '');
  c.entrecalles := coalesce(pentrecalles, '');
  c.referenciadomicilio := coalesce(preferenciadomicilio, '');
  c.codigopostal := coalesce(pcodigopostal, 0);
  c.sexo := coalesce(psexo, 0);
  c.tiempovivienda := coalesce(ptiempovivienda, '');
  c.ingresomensual := round(coalesce(pingresomensual, 0), 2);
  c.ingresoextra := round(coalesce(pingresoextra, 0), 2);
  c.gastomensual := round(coalesce(pgastomensual, 0), 2);
  c.dependienteseconomicos := coalesce(pdependienteseconomicos, 0);
  c.edadesdependientes := coalesce(pedadesdependientes, '');
  c.nombreconyuge := coalesce(pnombreconyuge, '');
  c.paternoconyuge := coalesce(ppaternoconyuge, '');
  c.maternoconyuge := coalesce(pmaternoconyuge, '');
  c.compromisoahorro := round(coalesce(pcompromisoahorro, 0), 2);
  c.periodoahorro := coalesce(pperiodoahorro, 0);
  c.negociopropio := coalesce(pnegociopropio, 0);
  c.horariotrabajo := coalesce(phorariotrabajo, '');
  c.horariodomicilio := coalesce(phorariodomicilio, '');
  c.puesto := coalesce(ppuesto, '');
  c.puestoconyuge := coalesce(ppuestoconyuge, '');
  c.observaciones := coalesce(pobservaciones, '');
  c.razonsocial := coalesce(prazonsocial, '');
  IF pnuevo THEN
    PERFORM zclientecheck(c);
    IF c.estatusclienteid NOT IN (1, 2) THEN
      RAISE EXCEPTION 'Un expediente nuevo se registra como % o como %',
        zclienteestatusnombre(1), zclienteestatusnombre(2);
    END IF;
    c.clienteid := nextval(pg_get_serial_sequence('cliente', 'clienteid'));
    c.nosolicitud := ztomasolicitud(c.nosolicitud);
    PERFORM ztomaclave(c.sucursalid, c.clave);
    c.seriealta := c.usuario;
    c.fechaalta := now();
    INSERT INTO cliente VALUES (c.*);
    RETURN c.clienteid;
  END IF;
  c.seriealta := anterior.seriealta;
  c.fechaalta := anterior.fechaalta;
  PERFORM zclientecheck(c);
  -- The status moves only as the client files allow: 1 -> 2 or 4, 2 -> 3, 3 -> 2; 4 stays.
  IF c.estatusclienteid <> anterior.estatusclienteid
     AND (anterior.estatusclienteid, c.estatusclienteid) NOT IN ((1, 2), (1, 4), (2, 3), (3, 2)) THEN
    RAISE EXCEPTION 'No se permite cambiar el estatus del cliente de % a %',
      zclienteestatusnombre(anterior.estatusclienteid), zclienteestatusnombre(c.estatusclienteid);
  END IF;
  IF c.estatusclienteid = 3 AND anterior.estatusclienteid <> 3 AND vmotivo IS NULL THEN
    RAISE EXCEPTION 'No ha especificado el Motivo de Baja';
  END IF;
  IF vmotivo IS NOT NULL AND NOT EXISTS (SELECT 1 FROM motivobaja m WHERE m.motivobajaid = vmotivo) THEN
    RAISE EXCEPTION 'El motivo de baja % no existe', vmotivo;
  END IF;
  -- A member does not leave while he owes the cooperative or backs what another member owes: authorised,
  -- in force and past-due loans, a loan in tranches while a part of it is (zprestamoadeudado), each loan named
  -- once by the loan granted. His savings and shares stay his to withdraw and do not hold him.
  IF c.estatusclienteid = 3 AND anterior.estatusclienteid <> 3 THEN
    SELECT string_agg(coalesce(p.noprestamo, p.prestamoid::text), ', ' ORDER BY p.prestamoid) INTO vprestamos
    FROM prestamo p WHERE p.clienteid = pclienteid AND p.prestamopadreid IS NULL AND zprestamoadeudado(p.prestamoid);
    IF vprestamos IS NOT NULL THEN
      RAISE EXCEPTION 'El socio tiene préstamos sin liquidar (%), no puede darse de baja', vprestamos;
    END IF;
    SELECT string_agg(DISTINCT coalesce(p.noprestamo, p.prestamoid::text), ', '
                      ORDER BY coalesce(p.noprestamo, p.prestamoid::text)) INTO vprestamos
    FROM aval a JOIN prestamo p ON p.prestamoid = a.prestamoid
    WHERE a.clienteid = pclienteid AND p.prestamopadreid IS NULL AND zprestamoadeudado(p.prestamoid);
    IF vprestamos IS NOT NULL THEN
      RAISE EXCEPTION 'El socio es aval de préstamos sin liquidar (%), no puede darse de baja', vprestamos;
    END IF;
  END IF;
  -- The application number never goes away: 0 keeps the one the file has.
  IF c.nosolicitud IS NULL THEN
    c.nosolicitud := anterior.nosolicitud;
  ELSIF c.nosolicitud IS DISTINCT FROM anterior.nosolicitud THEN
    c.nosolicitud := ztomasolicitud(c.nosolicitud);
  END IF;
  IF upper(btrim(c.clave)) <> upper(btrim(anterior.clave)) THEN
    PERFORM ztomaclave(c.sucursalid, c.clave);
  END IF;
  UPDATE cliente k SET
    sucursalid = c.sucursalid, promotor = c.promotor, usuario = c.usuario,
    medioseenteroid = c.medioseenteroid, motivoingresoid = c.motivoingresoid,
    municipionacid = c.municipionacid, estadonacid = c.estadonacid, tipoviviendaid = c.tipoviviendaid,
    regimenbienesid = c.regimenbienesid, estadocivilid = c.estadocivilid, tipoclienteid = c.tipoclienteid,
    personaid = c.personaid, estatusclienteid = c.estatusclienteid, localidadid = c.localidadid,
    coloniaid = c.coloniaid, municipioid = c.municipioid, estadoid = c.estadoid, ocupacionid = c.ocupacionid,
    nivelestudioid = c.nivelestudioid, clienteconyugeid = c.clienteconyugeid, empresaid = c.empresaid,
    ocupacionconyugeid = c.ocupacionconyugeid, empresaconyugeid = c.empresaconyugeid,
    nosolicitud = c.nosolicitud, fechasolicitud = c.fechasolicitud, clave = c.clave, nombre = c.nombre,
    paterno = c.paterno, materno = c.materno, telefonocasa = c.telefonocasa,
    telefonotrabajo = c.telefonotrabajo, celular = c.celular, telefonorecados = c.telefonorecados,
    fechanacimiento = c.fechanacimiento, edad = c.edad, rfc = c.rfc, curp = c.curp, ife = c.ife,
    correo = c.correo, calle = c.calle, noexterior = c.noexterior, nointerior = c.nointerior,
    entrecalles = c.entrecalles, referenciadomicilio = c.referenciadomicilio, codigopostal = c.codigopostal,
    sexo = c.sexo, tiempovivienda = c.tiempovivienda, ingresomensual = c.ingresomensual,
    ingresoextra = c.ingresoextra, gastomensual = c.gastomensual,
    dependienteseconomicos = c.dependienteseconomicos, edadesdependientes = c.edadesdependientes,
    nombreconyuge = c.nombreconyuge, paternoconyuge = c.paternoconyuge, maternoconyuge = c.maternoconyuge,
    compromisoahorro = c.compromisoahorro, periodoahorro = c.periodoahorro, negociopropio = c.negociopropio,
    horariotrabajo = c.horariotrabajo, horariodomicilio = c.horariodomicilio, puesto = c.puesto,
    puestoconyuge = c.puestoconyuge, observaciones = c.observaciones, razonsocial = c.razonsocial
  WHERE k.clienteid = pclienteid;
  IF vmotivo IS NOT NULL AND vmotivo <> fultimomotivobajaid(pclienteid) THEN
    INSERT INTO clientebaja (clienteid, motivobajaid, serie) VALUES (pclienteid, vmotivo, c.usuario);
  END IF;
  RETURN pclienteid;
EXCEPTION
  WHEN unique_violation OR foreign_key_violation THEN
    GET STACKED DIAGNOSTICS vconstraint = CONSTRAINT_NAME;
    RAISE EXCEPTION '%', zclienterechazo(vconstraint, c);
  WHEN string_data_right_truncation THEN
    RAISE EXCEPTION 'Un dato del expediente excede la longitud de su campo';
END $$;

-- icliente takes the 64 values, ucliente the client id, the same values and the withdrawal reason: both
-- signatures are zclienteguarda's, so the list of values is written once. The user stored as the one who
-- captured the file (and a withdrawal's) is the caller's own serie: the change log shows it as "Serie alta".
DO $do$
DECLARE
  a record := zargumentos('zclienteguarda', 3, 1);
BEGIN
  EXECUTE format($f$CREATE OR REPLACE FUNCTION icliente(%s)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
DECLARE
  u usuario%%ROWTYPE;
BEGIN
  u := zllamador('icliente');
  PERFORM ztextos(pusuario);
  PERFORM zexigeserie(u, pusuario);
  RETURN zclienteguarda(true, NULL, %s, NULL);
END $b$$f$, a.firma, a.nombres);
  EXECUTE format($f$CREATE OR REPLACE FUNCTION ucliente(pclienteid integer, %s, pmotivobajaid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
DECLARE
  u usuario%%ROWTYPE;
BEGIN
  u := zllamador('ucliente');
  PERFORM ztextos(pusuario);
  PERFORM zexigeserie(u, pusuario);
  RETURN zclienteguarda(false, pclienteid, %s, pmotivobajaid);
END $b$$f$, a.firma, a.nombres);
END $do$;

-- A save of a file locks its row before comparing it with the row its window read, inside the save's
-- transaction: a second save of the same file waits here until the first commits, then sees its change and
-- is refused instead of writing over it. The lock ucliente takes, so the save asks for no stronger one later.
-- The number of rows locked (0 for a file that no longer exists).
CREATE OR REPLACE FUNCTION fbloqueacliente(pclienteid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  n integer;
BEGIN
  PERFORM zllamador('fbloqueacliente');
  PERFORM 1 FROM cliente k WHERE k.clienteid = pclienteid FOR UPDATE;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END $$;
