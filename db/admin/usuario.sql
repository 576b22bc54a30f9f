-- Users: each one a PostgreSQL login role (SCRAM password, never stored here) with its row, its module
-- permissions, its folio and invoice counters, and the log of module accesses.

-- The modules that menu commands and single actions check.
CREATE TABLE IF NOT EXISTS modulo (
  moduloid       integer PRIMARY KEY,
  departamentoid integer NOT NULL DEFAULT 0,
  descripcion    varchar(83) NOT NULL,
  menuid         integer NOT NULL
);

CREATE TABLE IF NOT EXISTS usuario (
  serie               character(3) PRIMARY KEY,
  sucursalid          integer NOT NULL REFERENCES sucursal,
  clienteid           integer,
  departamentoid      integer NOT NULL,
  cuenta              character(40) NOT NULL,
  usuarioid           varchar(20) NOT NULL UNIQUE,
  nombre              varchar(81) NOT NULL,
  folio               integer NOT NULL DEFAULT 0,
  factura             integer NOT NULL DEFAULT 0,
  fechacambiopassword date,
  activo              integer NOT NULL DEFAULT 1
);
-- The row's rules in one small check, since every folio drawn rebuilds it (see db/install.sh on what a check
-- costs): serie, account and name not blank (a character value of blanks alone equals '', no trim needed), a
-- department, counters not negative, active 0 or 1. A database made before has one check per rule.
SELECT pg_temp.zunacheck('usuario',
  ARRAY['usuario_serie_check', 'usuario_departamentoid_check', 'usuario_cuenta_check', 'usuario_nombre_check',
        'usuario_folio_check', 'usuario_factura_check', 'usuario_activo_check'],
  $r$least(folio, factura) >= 0 AND departamentoid > 0 AND activo IN (0, 1) AND serie <> '' AND cuenta <> ''
    AND btrim(nombre) <> ''$r$);

CREATE TABLE IF NOT EXISTS permisomodulo (
  permisomoduloid serial PRIMARY KEY,
  serie           character(3) NOT NULL REFERENCES usuario ON DELETE CASCADE,
  moduloid        integer NOT NULL REFERENCES modulo,
  permiso         integer NOT NULL DEFAULT 0 CHECK (permiso IN (0, 1)),
  CONSTRAINT permisomodulo_serie_moduloid_key UNIQUE (serie, moduloid) INCLUDE (permiso)
);
-- zllamador's look at a permission, answered from the unique key's index alone, which carries the permission:
-- with the key only, a branch's few hundred rows are read whole on every call instead. A table of a page or so
-- is still read whole (the planner finds that cheaper), so zllamador compares the module, a number, before the
-- serie. A database made before has the key without the permission and a second index that carried it.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_constraint c JOIN pg_index i ON i.indexrelid = c.conindid
             WHERE c.conrelid = 'permisomodulo'::regclass AND c.contype = 'u' AND i.indnatts = 2) THEN
    ALTER TABLE permisomodulo DROP CONSTRAINT permisomodulo_serie_moduloid_key,
      ADD CONSTRAINT permisomodulo_serie_moduloid_key UNIQUE (serie, moduloid) INCLUDE (permiso);
  END IF;
END $$;
DROP INDEX IF EXISTS permisomodulo_permiso;

-- The series of deleted users. Loans, clients, entries and the rest stamp the serie without a key, so a
-- serie once deleted is never given to another user: that user would take over the old one's records.
-- A database made before learns the series that held a module from the access log.
DO $$
BEGIN
  IF to_regclass('seriebaja') IS NULL THEN
    CREATE TABLE seriebaja (
      serie character(3) PRIMARY KEY
    );
    IF to_regclass('logacceso') IS NOT NULL THEN
      INSERT INTO seriebaja (serie)
      SELECT DISTINCT l.serie FROM logacceso l
      WHERE l.acceso = 1 AND l.serie <> '' AND NOT EXISTS (SELECT 1 FROM usuario u WHERE u.serie = l.serie);
    END IF;
  END IF;
END $$;

-- Every permission check leaves one row, kept after the user is gone.
CREATE TABLE IF NOT EXISTS logacceso (
  logaccesoid bigserial PRIMARY KEY,
  serie       character(3) NOT NULL,
  usuarioid   varchar(63) NOT NULL,
  fechahora   timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  moduloid    integer NOT NULL,
  acceso      integer NOT NULL CHECK (acceso IN (0, 1))
);
CREATE INDEX IF NOT EXISTS logacceso_serie_fecha ON logacceso (serie, fechahora);

-- Which modules let a caller run each writing function: one row per function and module, loaded by
-- db/install.sh from db/function-modules.list (module 0: any active user). Holding one of them is enough.
CREATE TABLE IF NOT EXISTS funcionmodulo (
  funcion  text NOT NULL CHECK (funcion ~ '^[a-z_][a-z0-9_]*$'),
  moduloid integer NOT NULL CHECK (moduloid >= 0),
  PRIMARY KEY (funcion, moduloid)
);

-- Module numbers: the users module guards every change of users, roles and permissions.
CREATE OR REPLACE FUNCTION zmodulousuarios() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 102 $$;
-- Holders of the active-connections module may see other sessions' addresses.
CREATE OR REPLACE FUNCTION zmoduloconexiones() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 103 $$;

-- The serie of the active user logged in on this session, NULL for a role without user.
CREATE OR REPLACE FUNCTION zseriesesion() RETURNS character(3)
LANGUAGE sql STABLE AS $$
  SELECT u.serie FROM usuario u WHERE u.usuarioid = session_user::text AND u.activo = 1;
$$;

-- True when the session's user (or a superuser, as at install) holds the module.
CREATE OR REPLACE FUNCTION ztienemodulo(pmodulo integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = session_user AND r.rolsuper)
      OR EXISTS (SELECT 1 FROM usuario u JOIN permisomodulo p ON p.serie = u.serie
                 WHERE u.usuarioid = session_user::text AND u.activo = 1
                   AND p.moduloid = pmodulo AND p.permiso = 1);
$$;

-- The caller of a writing function: the active user row of session_user, after checking that it holds a
-- module that runs pfuncion (db/function-modules.list). Every writing function calls it first, with its own
-- name. A superuser session (the install and its demo data) gets a row of NULLs and may act for anyone.
CREATE OR REPLACE FUNCTION zllamador(pfuncion text) RETURNS usuario
LANGUAGE plpgsql STABLE AS $$
DECLARE
  u usuario%ROWTYPE;
  v record;
  vmodulos text;
  -- Read once: in a filter session_user is read again for every row the scan looks at.
  vnombre name := session_user;
BEGIN
  -- One look at the role, its user row and the modules: every writing call of every window starts here, a
  -- posting five times. Shaped so that each part is a probe (no join builds a hash table on every call).
  SELECT (SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = vnombre) AS rolsuper, x AS usuario,
         x.serie IS NOT NULL AS existe,
         EXISTS (SELECT 1 FROM funcionmodulo f
                 WHERE f.funcion = pfuncion
                   AND (f.moduloid = 0 OR (SELECT p.permiso FROM permisomodulo p
                                           WHERE p.moduloid = f.moduloid AND p.serie = x.serie) = 1)) AS permitido
  INTO v
  FROM (SELECT vnombre::text AS nombre) s LEFT JOIN usuario x ON x.usuarioid = s.nombre AND x.activo = 1;
  IF v.rolsuper THEN
    RETURN u;
  END IF;
  IF NOT coalesce(v.existe, false) THEN
    RAISE EXCEPTION 'El usuario de base de datos % no es un usuario activo del sistema', session_user;
  END IF;
  u := v.usuario;
  IF v.permitido THEN
    RETURN u;
  END IF;
  SELECT string_agg(f.moduloid || ' ' || coalesce(m.descripcion, ''), ', ' ORDER BY f.moduloid) INTO vmodulos
  FROM funcionmodulo f LEFT JOIN modulo m ON m.moduloid = f.moduloid WHERE f.funcion = pfuncion;
  IF vmodulos IS NULL THEN
    RAISE EXCEPTION 'La operación % no tiene módulo asignado', pfuncion;
  END IF;
  RAISE EXCEPTION 'No tiene acceso a la opción: requiere el módulo %', vmodulos;
END $$;

-- A serie the caller sends as its own (the user doing the operation): it must be the caller's, unless the
-- caller holds pmodulootros (the module that lets it act for other users). A blank serie is left to the
-- function's own check of a missing serie.
CREATE OR REPLACE FUNCTION zexigeserie(u usuario, pserie text, pmodulootros integer DEFAULT NULL) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF u.serie IS NULL OR zblank(pserie) OR rtrim(pserie) = rtrim(u.serie) THEN
    RETURN;
  END IF;
  IF pmodulootros IS NOT NULL AND EXISTS (SELECT 1 FROM permisomodulo p WHERE p.serie = u.serie
                                          AND p.moduloid = pmodulootros AND p.permiso = 1) THEN
    RETURN;
  END IF;
  RAISE EXCEPTION 'No puede operar con la serie % de otro usuario; su serie es %', rtrim(coalesce(pserie, '')),
    rtrim(u.serie);
END $$;

-- A branch the caller sends as the one it works in: it must be the caller's, unless the caller holds
-- pmodulootros.
CREATE OR REPLACE FUNCTION zexigesucursal(u usuario, psucursalid integer, pmodulootros integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF u.serie IS NULL OR psucursalid IS NOT DISTINCT FROM u.sucursalid THEN
    RETURN;
  END IF;
  IF pmodulootros IS NOT NULL AND EXISTS (SELECT 1 FROM permisomodulo p WHERE p.serie = u.serie
                                          AND p.moduloid = pmodulootros AND p.permiso = 1) THEN
    RETURN;
  END IF;
  RAISE EXCEPTION 'No puede operar en la sucursal %; su sucursal es %', coalesce(psucursalid, 0), u.sucursalid;
END $$;

CREATE OR REPLACE FUNCTION zexigemodulousuarios() RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF NOT ztienemodulo(zmodulousuarios()) THEN
    RAISE EXCEPTION 'No tiene permiso para administrar usuarios';
  END IF;
END $$;

-- A login name this system may create: plain letters, digits, '.', '_' and '-', not reserved.
CREATE OR REPLACE FUNCTION zvalidanombrerol(prol text) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF zblank(prol) THEN
    RAISE EXCEPTION 'No se ha especificado el UsuarioID';
  END IF;
  IF prol !~ '^[A-Za-z][A-Za-z0-9._-]{0,19}$' THEN
    RAISE EXCEPTION 'El usuario % solo admite letras sin acento, números, punto, guion y guion bajo (hasta 20, empezando con letra)', prol;
  END IF;
  IF lower(prol) LIKE 'pg\_%' OR lower(prol) LIKE 'zelvo\_%' OR lower(prol) IN ('postgres', 'public') THEN
    RAISE EXCEPTION 'El usuario % está reservado', prol;
  END IF;
END $$;

-- True for a role that is one of this system's user roles: an ordinary login role under zelvo_usuarios.
-- Only such roles are ever altered or dropped here.
CREATE OR REPLACE FUNCTION zesrolusuario(prol text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (
    SELECT 1 FROM pg_roles r
    JOIN pg_auth_members m ON m.member = r.oid
    JOIN pg_roles g ON g.oid = m.roleid AND g.rolname = 'zelvo_usuarios'
    WHERE r.rolname = prol AND NOT r.rolsuper AND NOT r.rolcreaterole AND NOT r.rolcreatedb
      AND NOT r.rolreplication AND NOT r.rolbypassrls AND r.rolname NOT LIKE 'zelvo\_%');
$$;

-- Sets a user role's password. The text travels only inside this function; a failure is reported without
-- the statement, so it never reaches the client or the server log.
CREATE OR REPLACE FUNCTION zfijapassword(prol text, ppassword text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT zesrolusuario(prol) THEN
    RAISE EXCEPTION 'El usuario de base de datos % no pertenece a este sistema', prol;
  END IF;
  BEGIN
    EXECUTE format('ALTER ROLE %I PASSWORD %L', prol, ppassword);
  EXCEPTION WHEN OTHERS THEN
    RAISE EXCEPTION 'No se pudo cambiar el password del usuario %', prol;
  END;
END $$;

-- Keeps a user's role in step with its row: no login while inactive; the active-connections module lets
-- it read other sessions' addresses.
CREATE OR REPLACE FUNCTION zsincronizarol(pserie text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  u usuario%ROWTYPE;
  vconexiones boolean;
  vtiene boolean;
BEGIN
  SELECT * INTO u FROM usuario WHERE serie = pserie::bpchar;
  IF NOT FOUND OR NOT zesrolusuario(u.usuarioid) THEN
    RETURN;
  END IF;
  EXECUTE format('ALTER ROLE %I %s', u.usuarioid, CASE WHEN u.activo = 1 THEN 'LOGIN' ELSE 'NOLOGIN' END);
  vconexiones := u.activo = 1 AND EXISTS (SELECT 1 FROM permisomodulo p WHERE p.serie = u.serie
                                          AND p.moduloid = zmoduloconexiones() AND p.permiso = 1);
  vtiene := pg_has_role(u.usuarioid, 'pg_read_all_stats', 'MEMBER');
  IF vconexiones AND NOT vtiene THEN
    EXECUTE format('GRANT pg_read_all_stats TO %I', u.usuarioid);
  ELSIF NOT vconexiones AND vtiene THEN
    EXECUTE format('REVOKE pg_read_all_stats FROM %I', u.usuarioid);
  END IF;
END $$;

-- The database and the branch schema a user's role is sent with: each, when given, must be this session's
-- database and a branch's schema.
CREATE OR REPLACE FUNCTION zexigebaseesquema(pbasedatos text, pesquema text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF NOT zblank(pbasedatos) AND lower(btrim(pbasedatos)) <> lower(current_database()) THEN
    RAISE EXCEPTION 'La base de datos % no es la de esta sesión', pbasedatos;
  END IF;
  IF NOT zblank(pesquema) AND NOT EXISTS (SELECT 1 FROM sucursal s WHERE s.esquema = upper(btrim(pesquema))) THEN
    RAISE EXCEPTION 'No existe la sucursal %', pesquema;
  END IF;
END $$;

-- Creates the user's login role (a member of zelvo_usuarios) with its password.
CREATE OR REPLACE FUNCTION iusuarioenpostgresc(pusuarioid text, ppassword text, pbasedatos text, pesquema text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
SET password_encryption = 'scram-sha-256' AS $$
BEGIN
  PERFORM zllamador('iusuarioenpostgresc');
  PERFORM ztextos(pusuarioid, pbasedatos, pesquema);
  PERFORM zexigemodulousuarios();
  PERFORM zvalidanombrerol(pusuarioid);
  IF coalesce(ppassword, '') = '' THEN
    RAISE EXCEPTION 'No se ha especificado el Password';
  END IF;
  PERFORM zexigebaseesquema(pbasedatos, pesquema);
  IF EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = pusuarioid) THEN
    RAISE EXCEPTION 'El usuario de base de datos % ya existe', pusuarioid;
  END IF;
  EXECUTE format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE IN ROLE zelvo_usuarios', pusuarioid);
  PERFORM zfijapassword(pusuarioid, ppassword);
  RETURN 1;
END $$;

-- Changes a user's login role: an empty password keeps the current one.
CREATE OR REPLACE FUNCTION uusuarioenpostgresc(pusuarioid text, ppassword text, pbasedatos text, pesquema text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
SET password_encryption = 'scram-sha-256' AS $$
BEGIN
  PERFORM zllamador('uusuarioenpostgresc');
  PERFORM ztextos(pusuarioid, pbasedatos, pesquema);
  PERFORM zexigemodulousuarios();
  IF NOT EXISTS (SELECT 1 FROM usuario u WHERE u.usuarioid = pusuarioid) THEN
    RAISE EXCEPTION 'El usuario % no está registrado', pusuarioid;
  END IF;
  PERFORM zexigebaseesquema(pbasedatos, pesquema);
  IF NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = pusuarioid) THEN
    -- The row outlived its role: it comes back with the password given now.
    IF coalesce(ppassword, '') = '' THEN
      RAISE EXCEPTION 'El usuario de base de datos % no existe; capture su Password', pusuarioid;
    END IF;
    PERFORM zvalidanombrerol(pusuarioid);
    EXECUTE format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE IN ROLE zelvo_usuarios', pusuarioid);
  END IF;
  IF coalesce(ppassword, '') <> '' THEN
    PERFORM zfijapassword(pusuarioid, ppassword);
    UPDATE usuario SET fechacambiopassword = current_date WHERE usuarioid = pusuarioid;
  ELSIF NOT zesrolusuario(pusuarioid) THEN
    RAISE EXCEPTION 'El usuario de base de datos % no pertenece a este sistema', pusuarioid;
  END IF;
  RETURN 1;
END $$;

-- Checks and writes a user's row; pnuevo tells insert from update.
CREATE OR REPLACE FUNCTION zusuarioguarda(pnuevo boolean, pserie text, psucursalid integer, pclienteid integer,
  pdepartamentoid integer, pcuenta text, pusuarioid text, pnombre text, pfolio integer, pfactura integer,
  pfechacambiopassword text, pactivo integer)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  vserie character(3);
  vanterior usuario%ROWTYPE;
BEGIN
  PERFORM zexigemodulousuarios();
  IF coalesce(psucursalid, 0) <= 0 THEN RAISE EXCEPTION 'No se ha especificado la Sucursal'; END IF;
  IF coalesce(pdepartamentoid, 0) <= 0 THEN RAISE EXCEPTION 'No se ha especificado el Departamento'; END IF;
  IF zblank(pusuarioid) THEN RAISE EXCEPTION 'No se ha especificado el UsuarioID'; END IF;
  IF zblank(pcuenta) THEN RAISE EXCEPTION 'No se ha especificado la cuenta'; END IF;
  IF zblank(pnombre) THEN RAISE EXCEPTION 'No se ha especificado el nombre del Usuario'; END IF;
  IF coalesce(pfolio, 0) < 0 THEN RAISE EXCEPTION 'No se ha especificado el Folio'; END IF;
  IF zblank(pserie) THEN RAISE EXCEPTION 'No se ha especificado la Serie'; END IF;
  IF length(rtrim(pserie)) > 3 THEN RAISE EXCEPTION 'La serie % tiene más de tres caracteres', pserie; END IF;
  IF coalesce(pactivo, 0) NOT IN (0, 1) THEN RAISE EXCEPTION 'Activo solo admite 0 o 1'; END IF;
  IF NOT EXISTS (SELECT 1 FROM sucursal s WHERE s.sucursalid = psucursalid) THEN
    RAISE EXCEPTION 'La sucursal % no existe', psucursalid;
  END IF;
  vserie := pserie::character(3);

  IF pnuevo THEN
    IF EXISTS (SELECT 1 FROM usuario u WHERE u.serie = vserie) THEN
      RAISE EXCEPTION 'La serie % ya está asignada a otro usuario', rtrim(vserie);
    END IF;
    -- After the look at the users: a delete that look no longer sees has committed, and its mark with it.
    IF EXISTS (SELECT 1 FROM seriebaja b WHERE b.serie = vserie) THEN
      RAISE EXCEPTION 'La serie % fue de un usuario eliminado', rtrim(vserie);
    END IF;
    IF EXISTS (SELECT 1 FROM usuario u WHERE u.usuarioid = pusuarioid) THEN
      RAISE EXCEPTION 'El usuario % ya está registrado', pusuarioid;
    END IF;
    IF NOT zesrolusuario(pusuarioid) THEN
      RAISE EXCEPTION 'El usuario de base de datos % no existe o no pertenece a este sistema', pusuarioid;
    END IF;
    INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, folio, factura,
                         fechacambiopassword, activo)
    VALUES (vserie, psucursalid, zid(pclienteid), pdepartamentoid, btrim(pcuenta), pusuarioid, pnombre,
            coalesce(pfolio, 0), greatest(coalesce(pfactura, 0), 0),
            coalesce(ztextdate(pfechacambiopassword), current_date), coalesce(pactivo, 0));
  ELSE
    SELECT * INTO vanterior FROM usuario u WHERE u.serie = vserie FOR UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'El usuario con serie % no existe', rtrim(vserie);
    END IF;
    IF vanterior.usuarioid <> pusuarioid THEN
      RAISE EXCEPTION 'El usuario de base de datos de la serie % no se puede cambiar', rtrim(vserie);
    END IF;
    -- As with deleting it: a user who locks himself out may leave nobody able to administer users.
    IF vanterior.usuarioid = session_user::text AND coalesce(pactivo, 0) <> 1 THEN
      RAISE EXCEPTION 'No puede desactivar su propio usuario';
    END IF;
    -- The date of the last password change is kept by the password functions, not by the form. The folio and
    -- invoice counters are the cash desk's: the window sends what it read when its list opened, and the teller
    -- may have drawn numbers since.
    UPDATE usuario SET sucursalid = psucursalid, clienteid = zid(pclienteid), departamentoid = pdepartamentoid,
      cuenta = btrim(pcuenta), nombre = pnombre, activo = coalesce(pactivo, 0)
    WHERE serie = vserie;
  END IF;
  PERFORM zsincronizarol(vserie);
  RETURN vserie;
END $$;

-- iusuarioc inserts and uusuarioc updates, with the same arguments.
DO $do$
DECLARE
  f record;
BEGIN
  FOR f IN SELECT * FROM (VALUES ('iusuarioc', 'true'), ('uusuarioc', 'false')) v(nombre, nuevo) LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %I(pserie text, psucursalid integer, pclienteid integer, pdepartamentoid integer,
  pcuenta text, pusuarioid text, pnombre text, pfolio integer, pfactura integer, pfechacambiopassword text,
  pactivo integer)
RETURNS text LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
  SELECT zllamador(%L);
  SELECT ztextos(pserie, pcuenta, pusuarioid, pnombre, pfechacambiopassword);
  SELECT zusuarioguarda(%s, pserie, psucursalid, pclienteid, pdepartamentoid, pcuenta, pusuarioid, pnombre,
                        pfolio, pfactura, pfechacambiopassword, pactivo);
$b$$f$, f.nombre, f.nombre, f.nuevo);
  END LOOP;
END $do$;

-- Whether a row of any table but the user's own names the user: a column of a serie (serie, seriealta...) or
-- of a user (usuario, usuarioalta, usuarioid...), holding its serie or its role.
CREATE OR REPLACE FUNCTION zusuarionombrado(pserie character(3), prol text) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
DECLARE
  c record;
  v boolean;
BEGIN
  FOR c IN
    SELECT a.attrelid::regclass AS tabla, a.attname AS columna
    FROM pg_attribute a JOIN pg_class k ON k.oid = a.attrelid JOIN pg_namespace n ON n.oid = k.relnamespace
    WHERE n.nspname = 'public' AND k.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped
      AND (a.attname ~ '^serie' OR a.attname ~ '^usuario')
      AND a.atttypid IN ('bpchar'::regtype, 'varchar'::regtype, 'text'::regtype)
      -- the user's own rows, and the series kept as used
      AND k.relname NOT IN ('usuario', 'permisomodulo', 'archivoimportado', 'seriebaja')
  LOOP
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE rtrim(%I::text) IN ($1, $2))', c.tabla, c.columna)
      INTO v USING rtrim(pserie), prol;
    IF v THEN
      RETURN true;
    END IF;
  END LOOP;
  RETURN false;
END $$;

-- Deletes a user with its permissions, and its login role (or, when the role cannot go, locks it).
CREATE OR REPLACE FUNCTION dusuario(pserie text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vrol text;
BEGIN
  PERFORM zllamador('dusuario');
  PERFORM ztextos(pserie);
  PERFORM zexigemodulousuarios();
  SELECT u.usuarioid INTO vrol FROM usuario u WHERE u.serie = pserie::bpchar;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El usuario con serie % no existe', pserie;
  END IF;
  IF vrol = session_user::text THEN
    RAISE EXCEPTION 'No puede eliminar su propio usuario';
  END IF;
  -- Operations, logs and follow-ups name their user by serie (or by role) and mostly without a key: a user
  -- any of them names stays, to be deactivated instead.
  IF zusuarionombrado(pserie::bpchar, vrol) THEN
    RAISE EXCEPTION 'El usuario % tiene operaciones registradas; no se puede eliminar, desactívelo', rtrim(pserie);
  END IF;
  BEGIN
    DELETE FROM usuario WHERE serie = pserie::bpchar;
  EXCEPTION WHEN foreign_key_violation THEN
    RAISE EXCEPTION 'El usuario % tiene operaciones registradas; no se puede eliminar, desactívelo', rtrim(pserie);
  END;
  INSERT INTO seriebaja (serie) VALUES (pserie::bpchar) ON CONFLICT DO NOTHING;
  IF zesrolusuario(vrol) THEN
    BEGIN
      EXECUTE format('DROP ROLE %I', vrol);
    EXCEPTION WHEN OTHERS THEN
      EXECUTE format('ALTER ROLE %I NOLOGIN', vrol);
    END;
  END IF;
  RETURN 1;
END $$;

-- The users: one by serie, or all of them for NULL.
CREATE OR REPLACE FUNCTION susuario(pserie text)
RETURNS TABLE (serie character(3), sucursalid integer, clienteid integer, departamentoid integer,
  cuenta character(40), usuarioid varchar, nombre varchar, folio integer, factura integer,
  fechacambiopassword date, activo integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT u.serie, u.sucursalid, coalesce(u.clienteid, 0), u.departamentoid, u.cuenta, u.usuarioid, u.nombre,
         u.folio, u.factura, u.fechacambiopassword, u.activo
  FROM usuario u WHERE pserie IS NULL OR u.serie = pserie::bpchar ORDER BY u.serie;
$$;

-- Passwords are never readable: a stored user answers an empty text.
CREATE OR REPLACE FUNCTION susuariopassword(pserie text)
RETURNS TABLE (password text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT ''::text FROM usuario u WHERE u.serie = pserie::bpchar;
$$;

-- The serie of a login name.
CREATE OR REPLACE FUNCTION fbuscaserie(pusuarioid text)
RETURNS TABLE (serie character(3))
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT u.serie FROM usuario u WHERE u.usuarioid = pusuarioid;
$$;

-- The serie a new user would get: the lowest number neither in use nor of a deleted user. Only a peek: the
-- insert takes it under the key.
CREATE OR REPLACE FUNCTION fseriesiguiente()
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vserie text;
BEGIN
  -- Ordered by the number: ordered as text, 10 would come before 7.
  SELECT g.n::text INTO vserie FROM generate_series(1, 999) AS g(n)
  WHERE NOT EXISTS (SELECT 1 FROM usuario u WHERE u.serie = g.n::text::bpchar)
    AND NOT EXISTS (SELECT 1 FROM seriebaja b WHERE b.serie = g.n::text::bpchar)
  ORDER BY g.n LIMIT 1;
  IF vserie IS NULL THEN
    RAISE EXCEPTION 'No quedan series disponibles para nuevos usuarios';
  END IF;
  RETURN vserie;
END $$;

-- The folio the user's next cash transaction will carry (a peek; the posting draws it).
CREATE OR REPLACE FUNCTION sfoliosiguiente(pserie text)
RETURNS TABLE (folio text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT (u.folio + 1)::text FROM usuario u WHERE u.serie = pserie::bpchar;
$$;

-- Draws the user's next invoice number under the row lock of the caller's transaction.
CREATE OR REPLACE FUNCTION ffacturasiguiente(pserie text)
RETURNS TABLE (factura integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vfactura integer;
BEGIN
  u := zllamador('ffacturasiguiente');
  PERFORM ztextos(pserie);
  PERFORM zexigeserie(u, pserie);
  UPDATE usuario x SET factura = x.factura + 1 WHERE x.serie = pserie::bpchar RETURNING x.factura INTO vfactura;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El usuario con serie % no existe', pserie;
  END IF;
  RETURN QUERY SELECT vfactura;
END $$;

-- The module catalogue: one module, or all of them for NULL.
CREATE OR REPLACE FUNCTION smodulo(pmoduloid integer)
RETURNS TABLE (moduloid integer, departamentoid integer, descripcion varchar, menuid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.moduloid, m.departamentoid, m.descripcion, m.menuid FROM modulo m
  WHERE pmoduloid IS NULL OR m.moduloid = pmoduloid ORDER BY m.moduloid;
$$;

CREATE OR REPLACE FUNCTION spermisomodulo(pserie text)
RETURNS TABLE (permisomoduloid integer, serie character(3), moduloid integer, permiso integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.permisomoduloid, p.serie, p.moduloid, p.permiso FROM permisomodulo p
  WHERE p.serie = pserie::bpchar ORDER BY p.moduloid;
$$;

CREATE OR REPLACE FUNCTION ipermisomodulo(pserie text, pmoduloid integer, ppermiso integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vid integer;
BEGIN
  PERFORM zllamador('ipermisomodulo');
  PERFORM ztextos(pserie);
  PERFORM zexigemodulousuarios();
  IF zblank(pserie) THEN
    RAISE EXCEPTION 'No se ha especificado la Serie.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM usuario u WHERE u.serie = pserie::bpchar) THEN
    RAISE EXCEPTION 'El usuario con serie % no existe', pserie;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM modulo m WHERE m.moduloid = pmoduloid) THEN
    RAISE EXCEPTION 'El módulo % no existe', pmoduloid;
  END IF;
  IF EXISTS (SELECT 1 FROM permisomodulo p WHERE p.serie = pserie::bpchar AND p.moduloid = pmoduloid) THEN
    RAISE EXCEPTION 'El usuario % ya tiene registrado el módulo %', rtrim(pserie), pmoduloid;
  END IF;
  INSERT INTO permisomodulo (serie, moduloid, permiso)
  VALUES (pserie::character(3), pmoduloid, zflag(coalesce(ppermiso, 0) > 0))
  RETURNING permisomoduloid INTO vid;
  PERFORM zsincronizarol(pserie);
  RETURN vid;
END $$;

CREATE OR REPLACE FUNCTION upermisomodulo(ppermisomoduloid integer, ppermiso integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vserie character(3);
  vmodulo integer;
  vpermiso integer;
BEGIN
  PERFORM zllamador('upermisomodulo');
  PERFORM zexigemodulousuarios();
  UPDATE permisomodulo SET permiso = zflag(coalesce(ppermiso, 0) > 0) WHERE permisomoduloid = ppermisomoduloid
  RETURNING serie, moduloid, permiso INTO vserie, vmodulo, vpermiso;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El permiso % no existe', ppermisomoduloid;
  END IF;
  -- As with deleting his own user: he may be the last one who can give the users module back.
  IF vpermiso = 0 AND vmodulo = zmodulousuarios() AND vserie = zseriesesion() THEN
    RAISE EXCEPTION 'No puede quitar a su propio usuario el módulo % %', vmodulo,
      (SELECT m.descripcion FROM modulo m WHERE m.moduloid = vmodulo);
  END IF;
  PERFORM zsincronizarol(vserie);
  RETURN ppermisomoduloid;
END $$;

CREATE OR REPLACE FUNCTION dpermisomodulo(ppermisomoduloid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vserie character(3);
  vmodulo integer;
BEGIN
  PERFORM zllamador('dpermisomodulo');
  PERFORM zexigemodulousuarios();
  DELETE FROM permisomodulo WHERE permisomoduloid = ppermisomoduloid RETURNING serie, moduloid INTO vserie, vmodulo;
  IF FOUND THEN
    IF vmodulo = zmodulousuarios() AND vserie = zseriesesion() THEN
      RAISE EXCEPTION 'No puede quitar a su propio usuario el módulo % %', vmodulo,
        (SELECT m.descripcion FROM modulo m WHERE m.moduloid = vmodulo);
    END IF;
    PERFORM zsincronizarol(vserie);
  END IF;
  RETURN ppermisomoduloid;
END $$;

-- Completes a user's permissions: a denied row for every module the user has none for.
CREATE OR REPLACE FUNCTION ipermisomoduloc(pserie text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfilas integer;
BEGIN
  PERFORM zllamador('ipermisomoduloc');
  PERFORM ztextos(pserie);
  PERFORM zexigemodulousuarios();
  IF NOT EXISTS (SELECT 1 FROM usuario u WHERE u.serie = pserie::bpchar) THEN
    RAISE EXCEPTION 'El usuario con serie % no existe', pserie;
  END IF;
  INSERT INTO permisomodulo (serie, moduloid, permiso)
  SELECT pserie::character(3), m.moduloid, 0 FROM modulo m
  WHERE NOT EXISTS (SELECT 1 FROM permisomodulo p WHERE p.serie = pserie::bpchar AND p.moduloid = m.moduloid);
  GET DIAGNOSTICS vfilas = ROW_COUNT;
  PERFORM zsincronizarol(pserie);
  RETURN vfilas;
END $$;

-- Whether a user may use a module (1) or not (0); always one row, and every answer is logged.
CREATE OR REPLACE FUNCTION fpermisomodulo(pserie text, pmoduloid integer)
RETURNS TABLE (permiso integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vacceso integer;
BEGIN
  u := zllamador('fpermisomodulo');
  PERFORM ztextos(pserie);
  PERFORM zexigeserie(u, pserie, zmodulousuarios());
  vacceso := zflag(EXISTS (SELECT 1 FROM usuario x JOIN permisomodulo p ON p.serie = x.serie
                           WHERE x.serie = coalesce(pserie, '')::bpchar AND x.activo = 1
                             AND p.moduloid = pmoduloid AND p.permiso = 1));
  INSERT INTO logacceso (serie, usuarioid, moduloid, acceso)
  VALUES (left(coalesce(pserie, ''), 3)::character(3), session_user::text, coalesce(pmoduloid, 0), vacceso);
  RETURN QUERY SELECT vacceso;
END $$;

-- The access log of a user over a span of days, oldest first: the login name that asked, the time
-- ("yyyy-mm-dd hh:mi:ss"), the module (its number and description) and 1 when access was granted, else 0.
-- No '|', CR or LF inside a text. A span that ends before it starts has no rows. A user may read its own
-- log; another user's needs the users module.
CREATE OR REPLACE FUNCTION rlogacceso(pserie text, pdesde text, phasta text)
RETURNS TABLE (usuario text, fechahora text, modulo text, acceso integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vdesde date := ztextdate(pdesde);
  vhasta date := ztextdate(phasta);
BEGIN
  IF vdesde IS NULL OR vhasta IS NULL THEN
    RAISE EXCEPTION 'No ha especificado el periodo del reporte';
  END IF;
  IF rtrim(coalesce(pserie, '')) IS DISTINCT FROM rtrim(coalesce(zseriesesion(), ''))
     AND NOT ztienemodulo(zmodulousuarios()) THEN
    RAISE EXCEPTION 'No tiene permiso para consultar los accesos de otro usuario';
  END IF;
  RETURN QUERY
    SELECT zcsv(l.usuarioid), to_char(l.fechahora, 'YYYY-MM-DD HH24:MI:SS'),
           zcsv(rtrim(l.moduloid || ' ' || coalesce(m.descripcion, ''))), l.acceso
    FROM logacceso l
    LEFT JOIN modulo m ON m.moduloid = l.moduloid
    WHERE l.serie = left(coalesce(pserie, ''), 3)::character(3)
      AND l.fechahora >= vdesde AND l.fechahora < vhasta + 1
    ORDER BY l.fechahora, l.logaccesoid;
END $$;

-- The password change of the calling user, its own only (another user's password is set in the users
-- window, by uusuarioenpostgresc). The current password is checked by the program, which opens a connection
-- with it; here the new one must be given, agree with its confirmation and differ from the current one.
-- A superuser session (the install) may change any active user's.
CREATE OR REPLACE FUNCTION ucambiopasswordc(psucursalid integer, pserie text, pactual text, pnueva text,
  pconfirmacion text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
SET password_encryption = 'scram-sha-256' AS $$
DECLARE
  u usuario%ROWTYPE;
BEGIN
  u := zllamador('ucambiopasswordc');
  PERFORM ztextos(pserie);
  IF u.serie IS NULL THEN
    SELECT * INTO u FROM usuario x WHERE x.serie = left(coalesce(pserie, ''), 3)::bpchar;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'El usuario con serie % no existe', pserie;
    END IF;
    IF u.activo <> 1 THEN
      RAISE EXCEPTION 'El usuario con serie % no está activo', rtrim(u.serie);
    END IF;
  ELSIF rtrim(coalesce(pserie, '')) <> rtrim(u.serie) THEN
    RAISE EXCEPTION 'Solo puede cambiar su propia contraseña';
  END IF;
  IF coalesce(pnueva, '') = '' THEN
    RAISE EXCEPTION 'No ha especificado la contraseña nueva';
  END IF;
  IF pnueva IS DISTINCT FROM pconfirmacion THEN
    RAISE EXCEPTION 'La contraseña nueva y su confirmación no coinciden';
  END IF;
  IF pnueva = pactual THEN
    RAISE EXCEPTION 'La contraseña nueva debe ser distinta de la actual';
  END IF;
  PERFORM zfijapassword(u.usuarioid, pnueva);
  UPDATE usuario SET fechacambiopassword = current_date WHERE serie = u.serie;
  RETURN 1;
END $$;

-- The modules, each shown on the permission tab of its menu and preset for one department's new users.
INSERT INTO modulo (moduloid, departamentoid, descripcion, menuid) VALUES
  (101, 1, 'Catálogo de sucursales', 1),
  (102, 1, 'Catálogo de usuarios', 1),
  (103, 1, 'Conexiones activas', 1),
  (104, 1, 'Catálogo de días inhábiles', 1),
  (106, 1, 'Colonias', 1),
  (107, 1, 'Municipios', 1),
  (108, 1, 'Cambio de password', 1),
  (110, 1, 'Ocupaciones', 1),
  (200, 2, 'Expedientes', 2),
  (201, 2, 'Grupos', 2),
  (202, 2, 'Empresas', 2),
  (203, 2, 'Simulador de productos', 2),
  (204, 2, 'Apertura de cuentas', 2),
  (205, 2, 'Reporte de expedientes', 2),
  (300, 3, 'Tipo de movimientos', 3),
  (301, 3, 'Registro de movimientos', 3),
  (302, 3, 'Corte de caja', 3),
  (303, 3, 'Tabulación', 3),
  (304, 3, 'Estadístico de cuentas', 3),
  (305, 3, 'Folios', 3),
  (306, 3, 'Parte social', 3),
  (307, 3, 'Saldos de movimientos', 3),
  (308, 3, 'Estado de cuenta', 3),
  (309, 3, 'Consulta de saldos de préstamos en caja', 3),
  (310, 3, 'Consulta de saldos de ahorro en caja', 3),
  (311, 3, 'Cancelación de folios', 3),
  (312, 3, 'Registrar transacciones de caja', 3),
  (313, 3, 'Analítico de movimientos', 3),
  (315, 3, 'Cambiar la fecha de operación en caja', 3),
  (316, 3, 'Autorizaciones', 3),
  (400, 4, 'Chequeras', 4),
  (401, 4, 'Movimientos de tesorería', 4),
  (402, 4, 'Conciliación', 4),
  (403, 4, 'Reporte de movimientos de tesorería', 4),
  (500, 5, 'Catálogo de productos de préstamo', 5),
  (501, 5, 'Préstamos', 5),
  (502, 5, 'Saldos de préstamos', 5),
  (503, 5, 'Reporte de préstamos', 5),
  (504, 5, 'Círculo de crédito personas físicas', 5),
  (505, 5, 'Autorizar solicitudes de préstamo', 5),
  (507, 5, 'Saldos de préstamos por estatus', 5),
  (508, 5, 'Préstamos para aseguradora', 5),
  (509, 5, 'Préstamos para financiera', 5),
  (510, 5, 'Préstamos ministrados', 5),
  (511, 5, 'Renovación de préstamos', 5),
  (512, 5, 'Reestructura de préstamos', 5),
  (513, 5, 'Patmir', 5),
  (514, 5, 'Buró de crédito personas físicas', 5),
  (515, 5, 'Buró de crédito personas morales', 5),
  (600, 6, 'Catálogo de cuentas', 6),
  (601, 6, 'Pólizas', 6),
  (602, 6, 'Periodos', 6),
  (603, 6, 'Traspaso de saldos de cuentas', 6),
  (605, 6, 'Ejercicio', 6),
  (606, 6, 'Estado de la entidad', 6),
  (608, 6, 'Balanza de comprobación', 6),
  (609, 6, 'Balance general', 6),
  (610, 6, 'Estado de resultados', 6),
  (611, 6, 'Origen y aplicación', 6),
  (612, 6, 'Cambios en el capital', 6),
  (613, 6, 'Razones financieras', 6),
  (614, 6, 'Balance general por ejercicio', 6),
  (615, 6, 'Balance general por sucursales', 6),
  (616, 6, 'Estado de resultados por ejercicio', 6),
  (617, 6, 'Estado de resultados por sucursales', 6),
  (618, 6, 'Reporte del catálogo de cuentas', 6),
  (619, 6, 'Auxiliar de movimientos', 6),
  (620, 6, 'Reporte de diario', 6),
  (621, 6, 'Anexos del catálogo', 6),
  (622, 6, 'Mayor general', 6),
  (623, 6, 'Saldos de cuentas', 6),
  (625, 6, 'R01 A-0111 Catálogo mínimo', 6),
  (626, 6, 'R03 C-0331 Resultados de títulos valuados a valor razonable', 6),
  (627, 6, 'R04 A-0411 Cartera por tipo de crédito', 6),
  (628, 6, 'R04 B-0417 Calificación de la cartera de crédito', 6),
  (629, 6, 'R04 C-0451 Desagregado de créditos', 6),
  (630, 6, 'R08 A-0811 Captación tradicional y préstamos bancarios', 6),
  (631, 6, 'R08 A-0815 Captación tradicional estratificada por plazos', 6),
  (632, 6, 'R08 B-0821 Captación tradicional por localidad', 6),
  (633, 6, 'R09 C-0922 Desagregado de gastos de operación y promoción', 6),
  (634, 6, 'R20 A-2011 Coeficiente de liquidez y validación de cifras', 6),
  (635, 6, 'R21 A-2111 Requerimiento de capital por riesgos', 6),
  (638, 6, 'Devengamiento de intereses', 6),
  (641, 6, 'Productos de captación', 6),
  (642, 6, 'Analítico de captación', 6),
  (643, 6, 'Captación comité de supervisión', 6),
  (644, 6, 'Productos de colocación', 6),
  (645, 6, 'Analítico de crédito', 6),
  (646, 6, 'Cartera comité de supervisión', 6),
  (647, 6, 'Captación social', 6),
  (648, 6, 'Captación comité de supervisión por sucursal', 6),
  (649, 6, 'Cartera comité de supervisión por sucursal', 6),
  (654, 6, 'Auxiliar de movimientos para auditoría', 6),
  (700, 3, 'Procesar vencimientos de inversiones', 7),
  (701, 3, 'Saldos de inversiones', 7),
  (702, 3, 'Reporte de inversiones', 7),
  (800, 7, 'Consulta de saldos', 8),
  (801, 7, 'Gestión de cobranza', 8),
  (802, 7, 'Tablón de avisos', 8),
  (804, 7, 'Recuperación por fechas', 8),
  (805, 7, 'Cobranza esperada', 8),
  (806, 7, 'Cartera en mora', 8),
  (807, 7, 'Alerta de cobranza', 8),
  (808, 7, 'Cartas para cobranza', 8),
  (809, 7, 'Asignación de gestores', 8),
  (810, 7, 'Reporte del tablón de avisos', 8),
  (811, 7, 'Bonificaciones', 8),
  (812, 7, 'Reporte de gestión', 8),
  (1100, 8, 'Parámetros de prevención', 11),
  (1101, 8, 'Conoce a tu cliente', 11),
  (1102, 8, 'Análisis de alertas', 11),
  (1103, 8, 'Listas de personas', 11),
  (1104, 8, 'Monitoreo de operaciones', 11),
  (1105, 8, 'Riesgo común', 11),
  (1106, 8, 'Operaciones relevantes', 11),
  (1107, 8, 'Operaciones inusuales', 11),
  (1108, 8, 'Operaciones preocupantes', 11),
  (1109, 8, 'Valor del dólar', 11)
ON CONFLICT (moduloid) DO NOTHING;
