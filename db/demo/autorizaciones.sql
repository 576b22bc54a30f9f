-- A savings product whose withdrawals need a supervisor's one-time authorisation code: the minors' savings
-- account "SM", which takes deposits and withdrawals. José Luis (client 3) holds one, its balance paid in by
-- a deposit registered at the till on 15 July 2026 (as the demo's other postings, without a cash count).
INSERT INTO productop (productopid, cuentamovimiento, cuentaisr, cuentaide, cuentaintpagado, cuentaordendeudor,
                       cuentaordenacreedor, clasificacionproductoid, productorendimiento, descripcion, manejasaldo,
                       aceptadepositos, aceptaretiros, aplicaide, aplicaisr, manejacuentaorden, tasa, plazoinicial,
                       plazofinal, montoinicial, montofinal, plazodefault, retirorendimientomensual,
                       cuentaintdevengado, cuentaintdevnopagado, autorizacionretiro, activo)
VALUES ('SM', '210102', NULL, NULL, NULL, NULL, NULL, 1, NULL, 'AHORRO DE MENORES', true, true, true, false, false,
        false, 0, 0, 0, 0, 0, 0, false, NULL, NULL, true, true)
ON CONFLICT (productopid) DO NOTHING;

DO $demo$
DECLARE
  vcontrato integer;
  vn integer;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 3) THEN
    RETURN;
  END IF;
  SELECT c.contratoid INTO vcontrato FROM contrato c WHERE c.clienteid = 3 AND c.productopid = 'SM';
  IF NOT FOUND THEN
    vcontrato := icontrato(1, 'ADM', 'SM', 0, 3, 'ADM', 0, 0, '2026-07-15', '2026-07-15', 0, 0, 0, '', 0, 0, 0, 1);
  END IF;
  IF EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.contratoid = vcontrato) THEN
    RETURN;
  END IF;
  vn := utransaccionid(1);
  PERFORM fdeposito(vn, 3, 0, vcontrato, 'ADM', '2026-07-15', 'SM', 2500, 0, 'DEPOSITO INICIAL', 0);
END $demo$;
