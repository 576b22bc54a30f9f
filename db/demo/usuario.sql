-- The demo administrator: login role "administrador" (the password of db/demo/LOGIN_PASSWORD, given here only
-- as its SCRAM verifier) with serie ADM at the head office, holding every module.
DO $demo$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'administrador') THEN
    CREATE ROLE administrador LOGIN IN ROLE zelvo_usuarios;
  ELSIF NOT zesrolusuario('administrador') THEN
    RAISE EXCEPTION 'The role administrador exists and is not a ZELVO user role; the demo data leaves it alone';
  END IF;
  -- Back to the known demo password on every install, so the printed demo login always works.
  ALTER ROLE administrador LOGIN PASSWORD 'SCRAM-SHA-256$4096:yRr1TMHLRqqVwXM98Ca6Wg==$9OPpuM67bFMPr0l06VF3lbi/DYw08xkJk2L+CzvhyKM=:JFjumvBe2b6DGmJ5rCXKtAYW1loLrqosPxX7KLN62Mw=';
END $demo$;

INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, folio, factura,
                     fechacambiopassword, activo)
VALUES ('ADM', 1, NULL, 6, '110101', 'administrador', 'ADMINISTRADOR DEL SISTEMA', 0, 0, current_date, 1)
ON CONFLICT (serie) DO NOTHING;
-- Department 6 is SISTEMAS of the demo catalogues; the account is the teller cash, 110101 CAJA GENERAL of the
-- demo chart. Earlier demo installs left the administrator in department 1.
UPDATE usuario SET departamentoid = 6 WHERE serie = 'ADM' AND departamentoid = 1;

INSERT INTO permisomodulo (serie, moduloid, permiso)
SELECT 'ADM', m.moduloid, 1 FROM modulo m
ON CONFLICT (serie, moduloid) DO UPDATE SET permiso = 1;

SELECT zsincronizarol('ADM');

-- A collector of the head office: login role "gestor" (the same demo password), serie GES, holding the
-- collections modules. Notices, collection actions and loans are filed under this user.
DO $demo$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'gestor') THEN
    CREATE ROLE gestor LOGIN IN ROLE zelvo_usuarios;
  ELSIF NOT zesrolusuario('gestor') THEN
    RAISE EXCEPTION 'The role gestor exists and is not a ZELVO user role; the demo data leaves it alone';
  END IF;
  ALTER ROLE gestor LOGIN PASSWORD 'SCRAM-SHA-256$4096:yRr1TMHLRqqVwXM98Ca6Wg==$9OPpuM67bFMPr0l06VF3lbi/DYw08xkJk2L+CzvhyKM=:JFjumvBe2b6DGmJ5rCXKtAYW1loLrqosPxX7KLN62Mw=';
END $demo$;

INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, folio, factura,
                     fechacambiopassword, activo)
VALUES ('GES', 1, NULL, 4, '110101', 'gestor', 'MARTHA LUCÍA REYES CAMPOS', 0, 0, current_date, 1)
ON CONFLICT (serie) DO NOTHING;

-- The collections modules.
INSERT INTO permisomodulo (serie, moduloid, permiso)
SELECT 'GES', m.moduloid, 1 FROM modulo m WHERE m.moduloid BETWEEN 800 AND 899
ON CONFLICT (serie, moduloid) DO NOTHING;

SELECT zsincronizarol('GES');
