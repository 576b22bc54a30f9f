-- What the reports by locality need of the demo: the head office's locality (Heroica Puebla de Zaragoza,
-- key 0001 of Puebla's municipality 1 in the demo catalogues) and the concepts the administration expenses
-- 540101 to 540106 are reported under in R09 C-0922. The fees name the external auditor they pay; the
-- stationery and the other expenses share one concept.
INSERT INTO localidadsucursal (sucursalid, localidad) VALUES (1, '210010001')
ON CONFLICT (sucursalid) DO NOTHING;

INSERT INTO gastoregulatorio (cuenta, clasificacion, tipopercepcion, descripcion, nombre, puesto) VALUES
  ('540101', '540101', 'SUELDOS Y SALARIOS', 'REMUNERACIONES AL PERSONAL', '', ''),
  ('540102', '540102', 'HONORARIOS', 'HONORARIOS PROFESIONALES', 'LUIS ALBERTO SOTO REYES', 'AUDITOR EXTERNO'),
  ('540103', '540103', '', 'RENTAS DE INMUEBLES', '', ''),
  ('540104', '540106', '', 'OTROS GASTOS DE ADMINISTRACION Y PROMOCION', '', ''),
  ('540105', '540105', '', 'DEPRECIACIONES Y AMORTIZACIONES', '', ''),
  ('540106', '540106', '', 'OTROS GASTOS DE ADMINISTRACION Y PROMOCION', '', '')
ON CONFLICT (cuenta) DO NOTHING;
