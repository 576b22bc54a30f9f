-- The checks the login runs once connected: program version, workstation date, sessions open per user.

-- System settings kept in the database (one value per key).
CREATE TABLE IF NOT EXISTS parametrosistema (
  clave       varchar(40) PRIMARY KEY,
  valor       varchar(200) NOT NULL,
  descripcion varchar(200) NOT NULL DEFAULT ''
);
INSERT INTO parametrosistema (clave, valor, descripcion)
VALUES ('sesionesporusuario', '3', 'Sesiones abiertas que se permiten a un mismo usuario en la base de datos')
ON CONFLICT (clave) DO NOTHING;

-- 1 when the branch accepts this program version (the version registered on the branch).
CREATE OR REPLACE FUNCTION fversionvalida(psucursalid integer, pversion text)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zflag(EXISTS (SELECT 1 FROM sucursal s
                       WHERE s.sucursalid = psucursalid AND btrim(s.version) <> ''
                         AND upper(btrim(s.version)) = upper(btrim(coalesce(pversion, '')))));
$$;

-- 1 when the workstation's date (yyyy-mm-dd or dd/mm/yyyy) is the server's date.
CREATE OR REPLACE FUNCTION serverdate(pfecha text)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date;
BEGIN
  BEGIN
    vfecha := ztextdate(pfecha);
  EXCEPTION WHEN raise_exception THEN
    RETURN 0;
  END;
  RETURN zflag(vfecha IS NOT DISTINCT FROM current_date);
END $$;

-- 1 while the user's database role has no more live sessions in this database than the setting allows
-- (the caller's own session counts). A serie without user counts the caller's role.
CREATE OR REPLACE FUNCTION flogin(psucursalid integer, pserie text)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vrol text;
  vlimite integer;
  vsesiones integer;
BEGIN
  SELECT u.usuarioid INTO vrol FROM usuario u WHERE u.serie = pserie::bpchar;
  IF vrol IS NULL THEN
    vrol := session_user;
  END IF;
  SELECT CASE WHEN p.valor ~ '^\s*\d+\s*$' THEN btrim(p.valor)::integer END INTO vlimite
  FROM parametrosistema p WHERE p.clave = 'sesionesporusuario';
  IF vlimite IS NULL OR vlimite <= 0 THEN
    RETURN 1;
  END IF;
  SELECT count(*) INTO vsesiones FROM pg_stat_activity a
  WHERE a.usename = vrol AND a.datname = current_database() AND a.backend_type = 'client backend';
  RETURN zflag(vsesiones <= vlimite);
END $$;
