-- Document types of the client files and of the loans.
INSERT INTO tipodocumento (tipodocumentoid, descripcion, indicador1, indicador2, codigo, indicador3) VALUES
  (1, 'SOLICITUD DE INGRESO', 1, 0, 'SOL', 1),
  (2, 'IDENTIFICACIÓN OFICIAL (INE)', 1, 1, 'INE', 1),
  (3, 'COMPROBANTE DE DOMICILIO', 1, 1, 'DOM', 1),
  (4, 'ACTA DE NACIMIENTO', 1, 0, 'ACT', 0),
  (5, 'CURP', 1, 0, 'CURP', 1),
  (6, 'CONSTANCIA DE SITUACIÓN FISCAL', 1, 0, 'RFC', 0),
  (7, 'FOTOGRAFÍA', 1, 0, 'FOT', 0),
  (8, 'SOLICITUD DE CRÉDITO', 0, 1, 'SCR', 1),
  (9, 'PAGARÉ', 0, 1, 'PAG', 1),
  (10, 'CONTRATO DE CRÉDITO', 0, 1, 'CON', 1),
  (11, 'IDENTIFICACIÓN DEL AVAL', 0, 1, 'IAV', 0),
  (12, 'COMPROBANTE DE INGRESOS', 0, 1, 'ING', 0)
ON CONFLICT (tipodocumentoid) DO NOTHING;
-- The appraisal of a loan's guarantee.
INSERT INTO tipodocumento (tipodocumentoid, descripcion, indicador1, indicador2, codigo, indicador3) VALUES
  (13, 'AVALÚO DE LA GARANTÍA', 0, 1, 'AVG', 0)
ON CONFLICT (tipodocumentoid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('tipodocumento', 'tipodocumentoid'),
              greatest((SELECT max(tipodocumentoid) FROM tipodocumento), 1));
