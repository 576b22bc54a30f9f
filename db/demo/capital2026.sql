-- Capital movements of the head office's 2026 beside the contributions the year already holds (the voluntary
-- certificates of January, the social shares taken at the till): at the end of October members withdraw
-- 10,000.00 of voluntary certificates, paid by transfer from the SANTANDER account, and the assembly sets
-- 8,000.00 of the prior years' results aside in the reserve fund. Entries of type D through the functions the
-- windows call, on fixed dates; runs once.
DO $demo$
DECLARE
  vperiodo integer;
  vpoliza integer;
  vlinea integer;
  vchequera integer;
BEGIN
  IF EXISTS (SELECT 1 FROM poliza z WHERE z.concepto = 'RETIRO DE CERTIFICADOS VOLUNTARIOS') THEN
    RETURN;
  END IF;
  SELECT q.chequeraid INTO vchequera FROM chequera q WHERE q.nocuenta = '0456123789';
  SELECT f.periodoid INTO vperiodo FROM fperiodoid(1, 2026, 10) f;
  IF vchequera IS NULL OR vperiodo IS NULL THEN
    RETURN;
  END IF;

  vpoliza := ipoliza(1, 'ADM', vperiodo, '2026-10-30', 'D', 0, 0, 'P', 'RETIRO DE CERTIFICADOS VOLUNTARIOS');
  PERFORM imovipoliza(1, vperiodo, vpoliza, '310102', 10000, 0, 'RCV-2026', 'CERTIFICADOS VOLUNTARIOS', 0);
  vlinea := imovipoliza(1, vperiodo, vpoliza, '110203', 0, 10000, 'RCV-2026', 'TRANSFERENCIA A LOS SOCIOS', 0);
  PERFORM imovibancor(0, 0, 0, 'ADM', 0, '2026-10-30', vperiodo, vpoliza, vchequera, 0, vlinea, 'RCV-2026',
                      'RCV-2026-10', 'SOCIOS DE LA CAJA', 'TR', 10000);

  vpoliza := ipoliza(1, 'ADM', vperiodo, '2026-10-30', 'D', 0, 0, 'P', 'CONSTITUCION DE LA RESERVA');
  PERFORM imovipoliza(1, vperiodo, vpoliza, '320301', 8000, 0, 'ASAMBLEA', 'APLICACION DE RESULTADOS', 0);
  PERFORM imovipoliza(1, vperiodo, vpoliza, '320101', 0, 8000, 'ASAMBLEA', 'FONDO DE RESERVA', 0);
END $demo$;
