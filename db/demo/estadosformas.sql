-- The statement lines the demo's statement forms read (db/accounting/estadosformas.sql), on the lines of its
-- balance sheet and income statement (db/demo/estados.sql).
INSERT INTO estadoformalinea (clave, estado, orden) VALUES
  ('disponibilidades', 'B', 20),
  ('cartera', 'B', 60),
  ('estimacion', 'B', 70),
  ('inmuebles', 'B', 100),
  ('activo', 'B', 120),
  ('vista', 'B', 140),
  ('captacion', 'B', 160),
  ('prestamos', 'B', 170),
  ('pasivo', 'B', 190),
  ('capitalsocial', 'B', 210),
  ('reservas', 'B', 220),
  ('anteriores', 'B', 230),
  ('resultado', 'B', 240),
  ('capital', 'B', 250),
  ('ingresosintereses', 'R', 10),
  ('margen', 'R', 30),
  ('comisiones', 'R', 60),
  ('otrosingresos', 'R', 80),
  ('gastosadministracion', 'R', 100)
ON CONFLICT DO NOTHING;
