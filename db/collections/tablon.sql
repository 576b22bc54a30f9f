-- The notice board: notices collectors leave about a client, in force while marked so and not expired.
CREATE TABLE IF NOT EXISTS tablon (
  tablonid      serial PRIMARY KEY,
  sucursalid    integer NOT NULL REFERENCES sucursal,
  serie         varchar(3) NOT NULL,
  clienteid     integer NOT NULL REFERENCES cliente,
  fecha         date,
  texto         varchar(2003) NOT NULL DEFAULT '',
  vigencia      integer NOT NULL DEFAULT 0 CHECK (vigencia IN (0, 1)),
  fechavigencia date
);
CREATE INDEX IF NOT EXISTS tablon_cliente ON tablon (clienteid);
CREATE INDEX IF NOT EXISTS tablon_fecha ON tablon (fecha);
-- Tables created before the branch key was declared get it here.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tablon_sucursalid_fkey' AND conrelid = 'tablon'::regclass) THEN
    ALTER TABLE tablon ADD CONSTRAINT tablon_sucursalid_fkey FOREIGN KEY (sucursalid) REFERENCES sucursal;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION stablon(pid integer)
RETURNS TABLE (tablonid integer, sucursalid integer, serie varchar, clienteid integer, fecha date,
               texto varchar, vigencia integer, fechavigencia date)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT t.tablonid, t.sucursalid, t.serie, t.clienteid, t.fecha, t.texto, t.vigencia, t.fechavigencia
  FROM tablon t WHERE pid IS NULL OR pid < 1 OR t.tablonid = pid ORDER BY t.tablonid;
$$;

-- A notice is in force when marked so and its validity date (if any) is today or later.
CREATE OR REPLACE FUNCTION ztablonestatus(pvigencia integer, pfechavigencia date) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN pvigencia <> 1 THEN 'NO VIGENTE'
              WHEN pfechavigencia IS NULL OR pfechavigencia >= current_date THEN 'VIGENTE'
              ELSE 'VENCIDO' END;
$$;

-- The notices of one client, oldest first; client 0 has none.
CREATE OR REPLACE FUNCTION ftablon(pclienteid integer)
RETURNS TABLE (tablonid integer, serie varchar, fecha date, texto varchar, fechavencimiento date, vigente text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT t.tablonid, t.serie, t.fecha, t.texto, t.fechavigencia, ztablonestatus(t.vigencia, t.fechavigencia)
  FROM tablon t WHERE t.clienteid = pclienteid AND pclienteid > 0
  ORDER BY t.fecha, t.tablonid;
$$;

CREATE OR REPLACE FUNCTION ztablonguarda(pid integer, psucursalid integer, pserie text, pclienteid integer,
                                         pfecha text, ptexto text, pvigencia integer, pfechavigencia text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vfecha date := ztextdate(pfecha);
  vvigencia date := ztextdate(pfechavigencia);
  vid integer;
BEGIN
  IF coalesce(psucursalid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la sucursal';
  END IF;
  IF zblank(pserie) THEN
    RAISE EXCEPTION 'No ha especificado la serie';
  END IF;
  IF coalesce(pclienteid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el cliente';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM cliente c WHERE c.clienteid = pclienteid) THEN
    RAISE EXCEPTION 'El cliente % no existe', pclienteid;
  END IF;
  -- The serie is the collector the notice is filed under, not the acting user: any active user will do.
  IF NOT EXISTS (SELECT 1 FROM usuario u WHERE u.serie = rtrim(pserie)::bpchar AND u.activo = 1) THEN
    RAISE EXCEPTION 'El gestor % no es un usuario activo', rtrim(pserie);
  END IF;
  IF coalesce(pvigencia, 0) NOT IN (0, 1) THEN
    RAISE EXCEPTION 'La vigencia del aviso debe ser 0 o 1';
  END IF;
  IF length(rtrim(pserie)) > 3 THEN
    RAISE EXCEPTION 'La serie % no es válida', pserie;
  END IF;
  IF length(coalesce(ptexto, '')) > 2003 THEN
    RAISE EXCEPTION 'El texto del aviso no puede pasar de 2003 caracteres';
  END IF;
  IF pid IS NULL THEN
    INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
    VALUES (psucursalid, rtrim(pserie), pclienteid, vfecha, coalesce(ptexto, ''), coalesce(pvigencia, 0), vvigencia)
    RETURNING tablonid INTO vid;
    RETURN vid;
  END IF;
  UPDATE tablon SET sucursalid = psucursalid, serie = rtrim(pserie), clienteid = pclienteid, fecha = vfecha,
                    texto = coalesce(ptexto, ''), vigencia = coalesce(pvigencia, 0), fechavigencia = vvigencia
  WHERE tablonid = pid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El aviso % no existe', pid;
  END IF;
  RETURN pid;
END $$;

CREATE OR REPLACE FUNCTION itablon(psucursalid integer, pserie text, pclienteid integer, pfecha text,
                                   ptexto text, pvigencia integer, pfechavigencia text)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('itablon');
  SELECT ztextos(pserie, pfecha, ptexto, pfechavigencia);
  SELECT ztablonguarda(NULL, psucursalid, pserie, pclienteid, pfecha, ptexto, pvigencia, pfechavigencia);
$$;

CREATE OR REPLACE FUNCTION utablon(pid integer, psucursalid integer, pserie text, pclienteid integer,
                                   pfecha text, ptexto text, pvigencia integer, pfechavigencia text)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zllamador('utablon');
  SELECT ztextos(pserie, pfecha, ptexto, pfechavigencia);
  SELECT ztablonguarda(pid, psucursalid, pserie, pclienteid, pfecha, ptexto, pvigencia, pfechavigencia);
$$;

-- The notices dated in a span, for the notice board report: branch 0 all branches, empty key bounds open,
-- the promoter (the serie a notice is filed under) '' or '<TODOS>' all. Columns: the collector's name, the
-- client's key and name, the notice's date and expiry, its status and its text; no '|', CR or LF inside.
CREATE OR REPLACE FUNCTION rtablonavisos(psucursalid integer, pfechainicial text, pfechafinal text,
                                         pclavedesde text, pclavehasta text, ppromotor text)
RETURNS TABLE (promotor text, clave text, nombre text, fecha date, fechavigencia date, estatus text, texto text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  desde date := ztextdate(pfechainicial);
  hasta date := ztextdate(pfechafinal);
  vdesde text := zclaveclientenorm(pclavedesde);
  vhasta text := zclaveclientenorm(pclavehasta);
  vpromotor text := nullif(nullif(btrim(coalesce(ppromotor, '')), ''), '<TODOS>');
BEGIN
  PERFORM zexigeperiodo(desde, hasta);
  RETURN QUERY
    SELECT zcsv(coalesce(btrim(u.nombre), t.serie)), zcsv(btrim(c.clave)),
           zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
           t.fecha, t.fechavigencia, ztablonestatus(t.vigencia, t.fechavigencia), zcsv(t.texto)
    FROM tablon t
    JOIN cliente c ON c.clienteid = t.clienteid
    LEFT JOIN usuario u ON u.serie = t.serie::bpchar
    WHERE t.fecha BETWEEN desde AND hasta
      AND (coalesce(psucursalid, 0) <= 0 OR t.sucursalid = psucursalid)
      AND (vpromotor IS NULL OR t.serie = vpromotor)
      AND zclaveenrango(c.clave, vdesde, vhasta)
    ORDER BY t.serie, upper(btrim(c.clave)) COLLATE "C", t.fecha, t.tablonid;
END $$;
