-- The product schedules' data of the demo's products (what the federation's schedules show beside the product
-- tables), and the social share every demo member has paid: those whose contribution was still to be paid
-- bring their 500.00 to the till by cheque on 12 November 2026, one transaction each, through the cash desk.
INSERT INTO cedulaproductop (productopid, revisiontasa, aplicacion, diasbase, periodicidad, diaspago) VALUES
  ('AA', 'MENSUAL', 'SOBRE SALDO PROMEDIO DIARIO', 360, 'MENSUAL', 30),
  ('PF', 'FIJA DURANTE EL PLAZO', 'SOBRE EL MONTO INVERTIDO', 360, 'AL VENCIMIENTO', 0)
ON CONFLICT (productopid) DO NOTHING;

INSERT INTO cedulaproductoa (producto, disposicion, tipopago, frecuencia, tipotasa) VALUES
  ('PI', 'UNICA', 'PAGOS PERIODICOS DE CAPITAL E INTERES', 30, 'FIJA'),
  ('PG', 'UNICA', 'PAGOS PERIODICOS DE CAPITAL E INTERES', 7, 'FIJA'),
  ('PIT', 'MULTIPLE', 'PAGOS PERIODICOS DE CAPITAL E INTERES', 30, 'FIJA')
ON CONFLICT (producto) DO NOTHING;

DO $demo$
DECLARE
  v record;
BEGIN
  IF EXISTS (SELECT 1 FROM movimientocontrato m JOIN contrato k ON k.contratoid = m.contratoid
             WHERE k.productopid = 'PS' AND m.fecha = date '2026-11-12') THEN
    RETURN;
  END IF;
  FOR v IN
    SELECT k.contratoid, k.clienteid FROM contrato k JOIN cliente c ON c.clienteid = k.clienteid
    WHERE k.productopid = 'PS' AND k.estatuscontratoid = 1 AND btrim(coalesce(c.clave, '')) <> ''
      AND NOT EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.contratoid = k.contratoid)
    ORDER BY k.clienteid
  LOOP
    PERFORM fdeposito(utransaccionid(1), v.clienteid, 0, v.contratoid, 'ADM', '2026-11-12', 'PS', 500.00, 0,
                      'APORTACION A PARTE SOCIAL', 0);
  END LOOP;
END $demo$;
