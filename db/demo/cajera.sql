-- The head office's teller at the window: login role "cajera" (the demo password, the verifier of
-- db/demo/usuario.sql's administrator) with serie CAJ, holding the cash desk's modules except the one that
-- moves the operation date, so the window always dates a transaction today.
DO $demo$
BEGIN
  -- A user the branch already has keeps its login, row and modules as the branch left them, and one it deleted
  -- is not made again.
  IF EXISTS (SELECT 1 FROM usuario WHERE serie = 'CAJ' OR usuarioid = 'cajera')
     OR EXISTS (SELECT 1 FROM seriebaja WHERE serie = 'CAJ') THEN
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'cajera') THEN
    CREATE ROLE cajera LOGIN IN ROLE zelvo_usuarios;
    ALTER ROLE cajera LOGIN PASSWORD 'SCRAM-SHA-256$4096:yRr1TMHLRqqVwXM98Ca6Wg==$9OPpuM67bFMPr0l06VF3lbi/DYw08xkJk2L+CzvhyKM=:JFjumvBe2b6DGmJ5rCXKtAYW1loLrqosPxX7KLN62Mw=';
  ELSIF NOT zesrolusuario('cajera') THEN
    RAISE EXCEPTION 'The role cajera exists and is not a ZELVO user role; the demo data leaves it alone';
  END IF;
  INSERT INTO usuario (serie, sucursalid, clienteid, departamentoid, cuenta, usuarioid, nombre, folio, factura,
                       fechacambiopassword, activo)
  VALUES ('CAJ', 1, NULL, 9, '110101', 'cajera', 'CAJERA DE VENTANILLA', 0, 0, current_date, 1)
  ON CONFLICT (serie) DO NOTHING;
  INSERT INTO permisomodulo (serie, moduloid, permiso)
  SELECT 'CAJ', m.moduloid, 1 FROM modulo m WHERE m.moduloid BETWEEN 301 AND 316 AND m.moduloid <> 315
  ON CONFLICT (serie, moduloid) DO NOTHING;
  PERFORM zsincronizarol('CAJ');
END $demo$;
