-- The demo users, made once. A user the branch already has keeps its password, login, row and modules as the
-- branch left them, and one it deleted (its serie in seriebaja) is not made again: the demo is installed over
-- the branch's database on every run, and would otherwise put the published password back. A role that
-- already exists (roles belong to the cluster, not to one database) is not altered either.
CREATE FUNCTION pg_temp.zdemousuario(pserie text, prol text, pdepartamentoid integer, pnombre text,
                                     pmodulos int4range)
RETURNS void LANGUAGE plpgsql AS $f$
DECLARE
  vrolnuevo boolean;
BEGIN
  IF EXISTS (SELECT 1 FROM usuario u WHERE u.serie = pserie::bpchar OR u.usuarioid = prol)
     OR EXISTS (SELECT 1 FROM seriebaja b WHERE b.serie = pserie::bpchar) THEN
    RETURN;
  END IF;
  vrolnuevo := NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = prol);
  IF vrolnuevo THEN
    -- The password of db/demo/LOGIN_PASSWORD, given only as its SCRAM verifier.
    EXECUTE format('CREATE ROLE %I LOGIN IN ROLE zelvo_usuarios PASSWORD %L', prol,
      'SCRAM-SHA-256$4096:yRr1TMHLRqqVwXM98Ca6Wg==$9OPpuM67bFMPr0l06VF3lbi/DYw08xkJk2L+CzvhyKM=:JFjumvBe2b6DGmJ5rCXKtAYW1loLrqosPxX7KLN62Mw=');
  ELSIF NOT zesrolusuario(prol) THEN
    RAISE EXCEPTION 'The role % exists and is not a ZELVO user role; the demo data leaves it alone', prol;
  END IF;
  INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, folio, factura,
                       fechacambiopassword, activo)
  VALUES (pserie, 1, NULL, pdepartamentoid, '110101', prol, pnombre, 0, 0, current_date, 1);
  INSERT INTO permisomodulo (serie, moduloid, permiso)
  SELECT pserie, m.moduloid, 1 FROM modulo m WHERE pmodulos @> m.moduloid;
  IF vrolnuevo THEN
    PERFORM zsincronizarol(pserie);
  END IF;
END $f$;

-- The demo administrator: login role "administrador", serie ADM at the head office, holding every module.
-- Department 9 is SISTEMAS of the demo catalogues; the account is the teller cash, 110101 CAJA GENERAL of the
-- demo chart.
SELECT pg_temp.zdemousuario('ADM', 'administrador', 9, 'ADMINISTRADOR DEL SISTEMA', '(,)');

-- A collector of the head office: login role "gestor" (the same demo password), serie GES, holding the
-- collections modules. Notices, collection actions and loans are filed under this user.
SELECT pg_temp.zdemousuario('GES', 'gestor', 7, 'MARTHA LUCÍA REYES CAMPOS', '[800,899]');

DROP FUNCTION pg_temp.zdemousuario(text, text, integer, text, int4range);
