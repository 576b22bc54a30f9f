-- The lines of the demo's financial statements on its chart of accounts (db/demo/contabilidad.sql): the balance
-- sheet 'B' and the income statement 'R' of a savings-and-loan cooperative. Every postable account of the
-- balance sheet's groups (1 to 3) falls in exactly one detail line of the balance sheet, and every result
-- account (4 and 5) in exactly one of the income statement; the balance sheet's result of the year takes them
-- all, so it equals the income statement's net result.

INSERT INTO estadolinea (estado, orden, concepto, clase) VALUES
  ('B', 10, 'ACTIVO', 3),
  ('B', 20, 'DISPONIBILIDADES', 0),
  ('B', 30, 'INVERSIONES EN VALORES', 0),
  ('B', 40, 'CARTERA DE CRÉDITO VIGENTE', 0),
  ('B', 50, 'CARTERA DE CRÉDITO VENCIDA', 0),
  ('B', 60, 'TOTAL CARTERA DE CRÉDITO', 1),
  ('B', 70, '(-) ESTIMACIÓN PREVENTIVA PARA RIESGOS CREDITICIOS', 0),
  ('B', 80, 'CARTERA DE CRÉDITO (NETO)', 1),
  ('B', 90, 'OTRAS CUENTAS POR COBRAR', 0),
  ('B', 100, 'INMUEBLES, MOBILIARIO Y EQUIPO (NETO)', 0),
  ('B', 110, 'OTROS ACTIVOS', 0),
  ('B', 120, 'TOTAL ACTIVO', 2),
  ('B', 130, 'PASIVO', 3),
  ('B', 140, 'DEPÓSITOS DE EXIGIBILIDAD INMEDIATA', 0),
  ('B', 150, 'DEPÓSITOS A PLAZO', 0),
  ('B', 160, 'CAPTACIÓN TRADICIONAL', 1),
  ('B', 170, 'PRÉSTAMOS BANCARIOS Y DE OTROS ORGANISMOS', 0),
  ('B', 180, 'OTRAS CUENTAS POR PAGAR', 0),
  ('B', 190, 'TOTAL PASIVO', 2),
  ('B', 200, 'CAPITAL CONTABLE', 3),
  ('B', 210, 'CAPITAL SOCIAL', 0),
  ('B', 220, 'RESERVAS', 0),
  ('B', 230, 'RESULTADO DE EJERCICIOS ANTERIORES', 0),
  ('B', 240, 'RESULTADO DEL EJERCICIO', 0),
  ('B', 250, 'TOTAL CAPITAL CONTABLE', 2),
  ('B', 260, 'TOTAL PASIVO Y CAPITAL CONTABLE', 2),
  ('R', 10, 'INGRESOS POR INTERESES', 0),
  ('R', 20, 'GASTOS POR INTERESES', 0),
  ('R', 30, 'MARGEN FINANCIERO', 1),
  ('R', 40, 'ESTIMACIÓN PREVENTIVA PARA RIESGOS CREDITICIOS', 0),
  ('R', 50, 'MARGEN FINANCIERO AJUSTADO POR RIESGOS CREDITICIOS', 1),
  ('R', 60, 'COMISIONES Y TARIFAS COBRADAS', 0),
  ('R', 70, 'COMISIONES Y TARIFAS PAGADAS', 0),
  ('R', 80, 'OTROS INGRESOS DE LA OPERACIÓN', 0),
  ('R', 90, 'OTROS EGRESOS DE LA OPERACIÓN', 0),
  ('R', 100, 'GASTOS DE ADMINISTRACIÓN Y PROMOCIÓN', 0),
  ('R', 110, 'RESULTADO DE LA OPERACIÓN', 1),
  ('R', 120, 'IMPUESTOS A LA UTILIDAD', 0),
  ('R', 130, 'RESULTADO NETO', 2)
ON CONFLICT DO NOTHING;

INSERT INTO estadolineacuenta (estado, orden, cuentainicial, cuentafinal, signo) VALUES
  ('B', 20, '11', '11', 1),
  ('B', 30, '12', '12', 1),
  ('B', 40, '13', '13', 1),
  ('B', 50, '14', '14', 1),
  ('B', 70, '15', '15', 1),
  ('B', 90, '16', '16', 1),
  ('B', 100, '1701', '1701', 1),
  ('B', 100, '1702', '1702', -1),
  ('B', 100, '1703', '1799', 1),
  ('B', 110, '18', '19', 1),
  ('B', 140, '2101', '2101', 1),
  ('B', 150, '2102', '2109', 1),
  ('B', 150, '2110', '2199', 1),
  ('B', 170, '22', '22', 1),
  ('B', 180, '23', '29', 1),
  ('B', 210, '31', '31', 1),
  ('B', 220, '3201', '3202', 1),
  ('B', 230, '3203', '3299', 1),
  ('B', 230, '33', '39', 1),
  ('B', 240, '4', '4', 1),
  ('B', 240, '5', '5', -1),
  ('R', 10, '41', '41', 1),
  ('R', 20, '51', '51', 1),
  ('R', 40, '52', '52', 1),
  ('R', 60, '42', '42', 1),
  ('R', 70, '53', '53', 1),
  ('R', 80, '43', '49', 1),
  ('R', 90, '55', '57', 1),
  ('R', 100, '54', '54', 1),
  ('R', 120, '58', '59', 1)
ON CONFLICT DO NOTHING;

INSERT INTO estadolineasuma (estado, orden, sumando, signo) VALUES
  ('B', 60, 40, 1), ('B', 60, 50, 1),
  ('B', 80, 60, 1), ('B', 80, 70, -1),
  ('B', 120, 20, 1), ('B', 120, 30, 1), ('B', 120, 80, 1), ('B', 120, 90, 1), ('B', 120, 100, 1),
  ('B', 120, 110, 1),
  ('B', 160, 140, 1), ('B', 160, 150, 1),
  ('B', 190, 160, 1), ('B', 190, 170, 1), ('B', 190, 180, 1),
  ('B', 250, 210, 1), ('B', 250, 220, 1), ('B', 250, 230, 1), ('B', 250, 240, 1),
  ('B', 260, 190, 1), ('B', 260, 250, 1),
  ('R', 30, 10, 1), ('R', 30, 20, -1),
  ('R', 50, 30, 1), ('R', 50, 40, -1),
  ('R', 110, 50, 1), ('R', 110, 60, 1), ('R', 110, 70, -1), ('R', 110, 80, 1), ('R', 110, 90, -1),
  ('R', 110, 100, -1),
  ('R', 130, 110, 1), ('R', 130, 120, -1)
ON CONFLICT DO NOTHING;

-- The head office's budget for 2026, month by month, for the lines the figures validation compares: the
-- portfolio and deposits growing each month, the income statement's margins for the year to date.
INSERT INTO presupuesto (estado, orden, sucursalid, ejercicio, periodo, importe)
SELECT b.estado, b.orden, 1, 2026, p, b.base + b.mes * p
FROM generate_series(1, 12) AS p
CROSS JOIN (VALUES ('B', 60, 1800000, 25000), ('B', 80, 1740000, 24000), ('B', 120, 3000000, 30000),
                   ('B', 160, 2100000, 22000), ('B', 190, 2150000, 22000), ('B', 250, 850000, 8000),
                   ('B', 260, 3000000, 30000), ('R', 30, 0, 30000), ('R', 50, 0, 27000), ('R', 110, 0, 9000),
                   ('R', 130, 0, 8000)) AS b (estado, orden, base, mes)
ON CONFLICT DO NOTHING;
