-- One-time authorisation codes a supervisor issues so that a teller may carry out an operation that needs
-- approval (a withdrawal, a loan payment with waived interest). The database makes the code up; using it
-- marks it atomically, so two workstations can never use one code twice.

CREATE TABLE IF NOT EXISTS autorizacion (
  autorizacionid        serial PRIMARY KEY,
  referencia            integer NOT NULL DEFAULT 0,   -- stamped when used (the payment's reference)
  serie                 varchar(3) NOT NULL,          -- the issuing user
  fecha                 date,
  bonificacionnormal    numeric(18,2) NOT NULL DEFAULT 0 CHECK (bonificacionnormal >= 0),
  bonificacionmoratorio numeric(18,2) NOT NULL DEFAULT 0 CHECK (bonificacionmoratorio >= 0),
  tipo                  integer NOT NULL DEFAULT 0,
  motivo                varchar(23) NOT NULL,
  utilizada             integer NOT NULL DEFAULT 0 CHECK (utilizada IN (0, 1)),
  clave                 varchar(11) NOT NULL,
  referencia2           integer NOT NULL DEFAULT 0,   -- stamped when used (the client, for withdrawals)
  emitida               timestamp NOT NULL DEFAULT now(),
  usada                 timestamp,
  usadapor              text
);
CREATE UNIQUE INDEX IF NOT EXISTS autorizacion_clave ON autorizacion (clave);
-- The branch the code was issued at, fixed then: moving or deleting its issuer later does not take it to
-- another branch's list. Codes of a database made before take their issuer's branch of the day it is added
-- (a code whose issuer is gone stays without one).
ALTER TABLE autorizacion ADD COLUMN IF NOT EXISTS sucursalid integer REFERENCES sucursal;
UPDATE autorizacion a SET sucursalid = u.sucursalid
FROM usuario u WHERE a.sucursalid IS NULL AND u.serie = a.serie::bpchar;

-- A code of ten symbols from an alphabet without look-alike letters and digits, from the server's strong
-- random source: about 50 bits, so codes cannot be guessed.
CREATE OR REPLACE FUNCTION zclaveautorizacion() RETURNS text
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  alfabeto constant text := '23456789ABCDEFGHJKLMNPQRSTUVWXYZ';
  bytes bytea := uuid_send(gen_random_uuid()) || uuid_send(gen_random_uuid());
  clave text := '';
  i integer;
BEGIN
  FOR i IN 0..9 LOOP
    -- one random byte per symbol, taken from the random parts of the two identifiers
    clave := clave || substr(alfabeto, (get_byte(bytes, CASE WHEN i < 5 THEN i ELSE i + 11 END) % 32) + 1, 1);
  END LOOP;
  RETURN clave;
END $$;

CREATE OR REPLACE FUNCTION sautorizacion(pid integer)
RETURNS TABLE (autorizacionid integer, referencia integer, serie varchar, fecha date, bonificacionnormal numeric,
               bonificacionmoratorio numeric, tipo integer, motivo varchar, utilizada integer, clave varchar,
               referencia2 integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a.autorizacionid, a.referencia, a.serie, a.fecha, a.bonificacionnormal, a.bonificacionmoratorio, a.tipo,
         a.motivo, a.utilizada, a.clave, a.referencia2
  FROM autorizacion a WHERE a.autorizacionid = pid;
$$;

-- By code, as the teller types it (case and surrounding blanks do not matter).
CREATE OR REPLACE FUNCTION sautorizacion(pclave text)
RETURNS TABLE (autorizacionid integer, referencia integer, serie varchar, fecha date, bonificacionnormal numeric,
               bonificacionmoratorio numeric, tipo integer, motivo varchar, utilizada integer, clave varchar,
               referencia2 integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a.autorizacionid, a.referencia, a.serie, a.fecha, a.bonificacionnormal, a.bonificacionmoratorio, a.tipo,
         a.motivo, a.utilizada, a.clave, a.referencia2
  FROM autorizacion a WHERE a.clave = upper(btrim(coalesce(pclave, '')));
$$;

-- Issues an authorisation; the date arrives as 'dd/mm/yyyy' (or ' ' for none). A new code is never used.
CREATE OR REPLACE FUNCTION iautorizacion(preferencia integer, pserie text, pfecha text, pbonificacionnormal numeric,
  pbonificacionmoratorio numeric, ptipo integer, pmotivo text, putilizada integer, preferencia2 integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vfecha date;
  vsucursal integer;
  vid integer;
  intento integer := 0;
BEGIN
  u := zllamador('iautorizacion');
  PERFORM zimportes(pbonificacionnormal, pbonificacionmoratorio);
  PERFORM ztextos(pserie, pfecha, pmotivo);
  PERFORM zexigeserie(u, pserie);
  vfecha := zdmy(pfecha);
  IF zblank(pserie) THEN
    RAISE EXCEPTION 'No ha especificado la serie';
  END IF;
  IF zblank(pmotivo) THEN
    RAISE EXCEPTION 'No ha especificado el motivo';
  END IF;
  IF length(rtrim(pserie)) > 3 OR length(pmotivo) > 23 THEN
    RAISE EXCEPTION 'La serie (3) o el motivo (23) de la autorización exceden su longitud';
  END IF;
  IF coalesce(pbonificacionnormal, 0) < 0 OR coalesce(pbonificacionmoratorio, 0) < 0 THEN
    RAISE EXCEPTION 'Las bonificaciones no pueden ser negativas';
  END IF;
  IF coalesce(putilizada, 0) <> 0 THEN
    RAISE EXCEPTION 'Una autorización nueva no puede estar utilizada';
  END IF;
  -- The issuer's branch today (the serie is the caller's own, checked above).
  SELECT x.sucursalid INTO vsucursal FROM usuario x WHERE x.serie = rtrim(pserie)::bpchar;
  LOOP
    BEGIN
      INSERT INTO autorizacion (referencia, serie, fecha, bonificacionnormal, bonificacionmoratorio, tipo, motivo,
                                utilizada, clave, referencia2, sucursalid)
      VALUES (coalesce(preferencia, 0), rtrim(pserie), vfecha, round(coalesce(pbonificacionnormal, 0), 2),
              round(coalesce(pbonificacionmoratorio, 0), 2), coalesce(ptipo, 0), pmotivo, 0, zclaveautorizacion(),
              coalesce(preferencia2, 0), vsucursal)
      RETURNING autorizacionid INTO vid;
      RETURN vid;
    EXCEPTION
      WHEN unique_violation THEN
        intento := intento + 1;
        IF intento > 20 THEN
          RAISE;
        END IF;
    END;
  END LOOP;
END $$;

-- Uses a code: marks it and stamps the two references, only if nobody used it before. The row lock makes a
-- second workstation wait, then find the code used.
CREATE OR REPLACE FUNCTION uautorizacionestatus(pid integer, preferencia2 integer, preferencia integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('uautorizacionestatus');
  UPDATE autorizacion SET utilizada = 1, referencia2 = coalesce(preferencia2, 0),
                          referencia = coalesce(preferencia, 0), usada = now(), usadapor = session_user
  WHERE autorizacionid = pid AND utilizada = 0;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe clave de autorización o ya fue utilizada, Verifique !!!';
  END IF;
  RETURN pid;
END $$;

-- The list of authorisations: one month of the codes issued at a branch (0: every branch), in date order, with
-- the issuing user's name, "PENDIENTE" or "UTILIZADA", and the number of the loan a code was used on (empty
-- while unused, and for a code used on a withdrawal). A month outside 1 to 12 matches nothing.
CREATE INDEX IF NOT EXISTS autorizacion_fecha ON autorizacion (fecha, autorizacionid);

CREATE OR REPLACE FUNCTION sautorizaciongrid(psucursalid integer, panio integer, pmes integer)
RETURNS TABLE (autorizacionid integer, fecha date, autorizacion text, estatus text, bonificacionnormal numeric,
               bonificacionmoratorio numeric, motivo varchar, clave varchar, prestamo text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vdesde date;
BEGIN
  IF coalesce(pmes, 0) NOT BETWEEN 1 AND 12 OR coalesce(panio, 0) NOT BETWEEN 1 AND 9999 THEN
    RETURN;
  END IF;
  vdesde := make_date(panio, pmes, 1);
  RETURN QUERY
  SELECT a.autorizacionid, a.fecha, coalesce(u.nombre, a.serie)::text,
         CASE WHEN a.utilizada = 1 THEN 'UTILIZADA' ELSE 'PENDIENTE' END,
         a.bonificacionnormal, a.bonificacionmoratorio, a.motivo, a.clave,
         coalesce(p.noprestamo, '')::text
  FROM autorizacion a
  LEFT JOIN usuario u ON u.serie = a.serie::bpchar
  LEFT JOIN prestamo p ON a.utilizada = 1 AND a.referencia > 0 AND p.prestamoid = a.referencia
  WHERE a.fecha >= vdesde AND a.fecha < (vdesde + interval '1 month')::date
    -- A row written without its branch (by hand) goes by its issuer's.
    AND (coalesce(psucursalid, 0) <= 0 OR coalesce(a.sucursalid, u.sucursalid) = psucursalid)
  ORDER BY a.fecha, a.autorizacionid;
END $$;
