-- The product schedules' data of the demo's products: what the federation's schedules show beside the product
-- tables.
INSERT INTO cedulaproductop (productopid, revisiontasa, aplicacion, diasbase, periodicidad, diaspago) VALUES
  ('AA', 'MENSUAL', 'SOBRE SALDO PROMEDIO DIARIO', 360, 'MENSUAL', 30),
  ('PF', 'FIJA DURANTE EL PLAZO', 'SOBRE EL MONTO INVERTIDO', 360, 'AL VENCIMIENTO', 0)
ON CONFLICT (productopid) DO NOTHING;

INSERT INTO cedulaproductoa (producto, disposicion, tipopago, frecuencia, tipotasa) VALUES
  ('PI', 'UNICA', 'PAGOS PERIODICOS DE CAPITAL E INTERES', 30, 'FIJA'),
  ('PG', 'UNICA', 'PAGOS PERIODICOS DE CAPITAL E INTERES', 7, 'FIJA'),
  ('PIT', 'MULTIPLE', 'PAGOS PERIODICOS DE CAPITAL E INTERES', 30, 'FIJA')
ON CONFLICT (producto) DO NOTHING;
