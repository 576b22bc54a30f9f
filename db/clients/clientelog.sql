-- The change log of the client files: every stored state of a file, written by a trigger whatever wrote the
-- row, and slogcliente, which shows the states oldest first with the catalogue ids resolved.

CREATE TABLE IF NOT EXISTS logcliente (
  logclienteid bigserial PRIMARY KEY,
  clienteid    integer NOT NULL,
  fechahora    timestamp NOT NULL DEFAULT clock_timestamp(),
  serie        varchar(3) NOT NULL DEFAULT '',   -- the user whose save produced this state
  datos        jsonb NOT NULL                    -- the whole row as it was stored
);
CREATE INDEX IF NOT EXISTS logcliente_cliente ON logcliente (clienteid, logclienteid);
-- The status of each state, read beside the index by the client-file report: the withdrawals by time, and
-- the state before each.
ALTER TABLE logcliente ADD COLUMN IF NOT EXISTS estatusclienteid integer
  GENERATED ALWAYS AS ((datos->>'estatusclienteid')::integer) STORED;
DROP INDEX IF EXISTS logcliente_baja;
CREATE INDEX IF NOT EXISTS logcliente_estatus ON logcliente (clienteid, logclienteid) INCLUDE (estatusclienteid);
CREATE INDEX IF NOT EXISTS logcliente_bajas ON logcliente (fechahora) INCLUDE (clienteid, logclienteid)
  WHERE estatusclienteid = 3;

-- The serie is the logged-in user's, whatever user the saving window put into the row; with nobody logged
-- in (install scripts) it is the row's.
CREATE OR REPLACE FUNCTION zlogcliente() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO logcliente (clienteid, serie, datos)
  VALUES (NEW.clienteid, coalesce(btrim(zseriesesion()), NEW.usuario, ''), to_jsonb(NEW));
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS cliente_log_alta ON cliente;
CREATE TRIGGER cliente_log_alta AFTER INSERT ON cliente FOR EACH ROW EXECUTE FUNCTION zlogcliente();
DROP TRIGGER IF EXISTS cliente_log_cambio ON cliente;
CREATE TRIGGER cliente_log_cambio AFTER UPDATE ON cliente FOR EACH ROW
  WHEN (OLD IS DISTINCT FROM NEW) EXECUTE FUNCTION zlogcliente();

-- A value for a '|'-separated file: no separator, CR or LF inside.
CREATE OR REPLACE FUNCTION zcsv(t text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT translate(coalesce(t, ''), E'|\r\n', '   ') $$;

-- The name of a branch, when the branch table is there; else its id.
CREATE OR REPLACE FUNCTION zsucursalnombre(pid integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v text;
BEGIN
  IF to_regclass('public.sucursal') IS NOT NULL THEN
    EXECUTE 'SELECT nombre::text FROM public.sucursal WHERE sucursalid = $1' INTO v USING pid;
  END IF;
  RETURN coalesce(v, pid::text);
EXCEPTION
  WHEN undefined_column THEN
    RETURN pid::text;
END $$;

-- The name of an employer company ('' for none).
CREATE OR REPLACE FUNCTION zempresanombre(pid integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT e.nombre::text FROM empresa e WHERE e.empresaid = pid), '');
$$;

CREATE OR REPLACE FUNCTION slogcliente(pclienteid integer)
RETURNS TABLE (
  fechahora text, serie text, seriealta text, sucursal text, promotor text, persona text, solicitud text,
  fechasolicitud text, clave text, estatus text, paterno text, materno text, nombre text, razonsocial text,
  rfc text, curp text, ife text, fechanacimiento text, edad text, municipionacimiento text,
  estadonacimiento text, calle text, noexterior text, nointerior text, colonia text, localidad text,
  municipio text, estado text, codigopostal text, entrecalles text, referenciadomicilio text,
  telefonocasa text, celular text, telefonorecados text, correo text, tipo text, sexo text, estadocivil text,
  regimenbienes text, nivelestudio text, tipovivienda text, tiempovivienda text, motivoingreso text,
  medioseentero text, ocupacion text, negociopropio text, empresa text, puesto text, telefonotrabajo text,
  horariotrabajo text, horariodomicilio text, ingresomensual text, ingresoextra text, gastomensual text,
  dependienteseconomicos text, edadesdependientes text, compromisoahorro text, periodoahorro text,
  claveconyuge text, paternoconyuge text, maternoconyuge text, nombreconyuge text, ocupacionconyuge text,
  empresaconyuge text, puestoconyuge text, observaciones text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH l AS (
    SELECT g.logclienteid, g.fechahora, g.serie, r.*
    FROM logcliente g, jsonb_populate_record(NULL::cliente, g.datos) r
    WHERE g.clienteid = pclienteid
  )
  SELECT to_char(l.fechahora, 'DD/MM/YYYY HH24:MI:SS'), zcsv(l.serie), zcsv(l.seriealta),
         zcsv(zsucursalnombre(l.sucursalid)), zcsv(l.promotor), zcsv(pe.descripcion),
         coalesce(l.nosolicitud::text, ''), coalesce(to_char(l.fechasolicitud, 'DD/MM/YYYY'), ''),
         zcsv(l.clave), zcsv(ec.descripcion), zcsv(l.paterno), zcsv(l.materno), zcsv(l.nombre),
         zcsv(l.razonsocial), zcsv(l.rfc), zcsv(l.curp), zcsv(l.ife),
         coalesce(to_char(l.fechanacimiento, 'DD/MM/YYYY'), ''), l.edad::text, zcsv(mn.nombre),
         zcsv(en.nombre), zcsv(l.calle), zcsv(l.noexterior), zcsv(l.nointerior), zcsv(co.nombre),
         zcsv(lo.nombre), zcsv(mu.nombre), zcsv(es.nombre), l.codigopostal::text, zcsv(l.entrecalles),
         zcsv(l.referenciadomicilio), zcsv(l.telefonocasa), zcsv(l.celular), zcsv(l.telefonorecados),
         zcsv(l.correo), zcsv(tc.descripcion), CASE l.sexo WHEN 1 THEN 'FEMENINO' ELSE 'MASCULINO' END,
         zcsv(eci.descripcion), zcsv(rb.descripcion), zcsv(ne.descripcion), zcsv(tv.descripcion),
         zcsv(l.tiempovivienda), zcsv(mi.descripcion), zcsv(ms.descripcion), zcsv(oc.nombre),
         CASE l.negociopropio WHEN 1 THEN 'SI' ELSE 'NO' END, zcsv(zempresanombre(l.empresaid)),
         zcsv(l.puesto), zcsv(l.telefonotrabajo), zcsv(l.horariotrabajo), zcsv(l.horariodomicilio),
         to_char(l.ingresomensual, 'FM999999999999990.00'), to_char(l.ingresoextra, 'FM999999999999990.00'),
         to_char(l.gastomensual, 'FM999999999999990.00'), l.dependienteseconomicos::text,
         zcsv(l.edadesdependientes), to_char(l.compromisoahorro, 'FM999999999999990.00'),
         l.periodoahorro::text, zcsv(cy.clave), zcsv(l.paternoconyuge), zcsv(l.maternoconyuge),
         zcsv(l.nombreconyuge), zcsv(ocy.nombre), zcsv(zempresanombre(l.empresaconyugeid)),
         zcsv(l.puestoconyuge), zcsv(l.observaciones)
  FROM l
  LEFT JOIN persona pe ON pe.personaid = l.personaid
  LEFT JOIN estatuscliente ec ON ec.estatusclienteid = l.estatusclienteid
  LEFT JOIN municipio mn ON mn.municipioid = l.municipionacid
  LEFT JOIN estado en ON en.estadoid = l.estadonacid
  LEFT JOIN colonia co ON co.coloniaid = l.coloniaid
  LEFT JOIN localidad lo ON lo.localidadid = l.localidadid
  LEFT JOIN municipio mu ON mu.municipioid = l.municipioid
  LEFT JOIN estado es ON es.estadoid = l.estadoid
  LEFT JOIN tipocliente tc ON tc.tipoclienteid = l.tipoclienteid
  LEFT JOIN estadocivil eci ON eci.estadocivilid = l.estadocivilid
  LEFT JOIN regimenbienes rb ON rb.regimenbienesid = l.regimenbienesid
  LEFT JOIN nivelestudio ne ON ne.nivelestudioid = l.nivelestudioid
  LEFT JOIN tipovivienda tv ON tv.tipoviviendaid = l.tipoviviendaid
  LEFT JOIN motivoingreso mi ON mi.motivoingresoid = l.motivoingresoid
  LEFT JOIN medioseentero ms ON ms.medioseenteroid = l.medioseenteroid
  LEFT JOIN ocupacion oc ON oc.ocupacionid = l.ocupacionid
  LEFT JOIN ocupacion ocy ON ocy.ocupacionid = l.ocupacionconyugeid
  LEFT JOIN cliente cy ON cy.clienteid = l.clienteconyugeid
  ORDER BY l.logclienteid;
$$;
