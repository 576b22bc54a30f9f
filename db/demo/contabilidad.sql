-- Demo chart of accounts of a savings-and-loan cooperative, fiscal years from 2026 of the head office
-- (branch 1) with every period open, and the opening entry of 2026.
--
-- Postable accounts the other modules book on:
--   cash          110101 CAJA GENERAL (teller cash), 110102 FONDO FIJO DE CAJA
--   banks         110201 BANORTE (the demo checkbook), 110202 BBVA
--   investments   120101 PAGARES BANCARIOS
--   loans         current 130101 commercial, 130201 personal, 130202 group, 130203 payroll, 130301 housing;
--                 overdue 140101, 140201, 140202, 140203, 140301 (same order)
--   reserves      150101 / 150102 / 150103 allowance (credit nature), 520101 its expense
--   interest rec. 160101 accrued current, 160102 accrued overdue, 160103 late interest receivable
--   savings       210101 ordinary savings, 210102 minors' savings, 210103 interest payable on savings
--   term deposits 210201 term investments, 210202 interest payable on term investments
--   taxes         230101 ISR withheld on interest, 230102 IDE (cash deposits tax), 230103 IVA payable
--   sundry        160201 sundry debtors, 160202 cash shortages, 230201 sundry creditors, 230202 cash overages
--   capital       310101 social share (ordinary certificates), 310102 voluntary certificates, 320101 reserve fund,
--                 320401 result of the year
--   income        410101 / 410102 / 410103 ordinary loan interest (commercial, consumer, housing),
--                 410104 late interest, 410201 investment income, 410202 bank interest,
--                 420101 loan opening fees, 420102 late-payment fees, 420103 other fees, 430101 recoveries,
--                 430102 other income
--   expenses      510101 interest on savings, 510102 interest on term investments, 510201 interest on bank loans,
--                 530101 bank fees, 540101 to 540106 administration
--   memorandum    610101 / 620101 undrawn credit lines, 610102 / 620102 unpaid interest on overdue loans
-- Codes of up to 40 characters; functions return them blank-padded to 40.

INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo, ctamayor)
SELECT v.cuenta, nullif(v.acumulaa, ''), v.nombre, v.rubro, v.naturaleza,
       CASE WHEN length(v.cuenta) = 6 THEN 1 ELSE 0 END,
       CASE length(v.cuenta) WHEN 1 THEN 2 WHEN 2 THEN 3 WHEN 4 THEN 1 ELSE 0 END
FROM (VALUES
  ('1', '', 'ACTIVO', 0, 0),
  ('11', '1', 'DISPONIBILIDADES', 0, 0),
  ('1101', '11', 'CAJA', 0, 0),
  ('110101', '1101', 'CAJA GENERAL', 0, 0),
  ('110102', '1101', 'FONDO FIJO DE CAJA', 0, 0),
  ('1102', '11', 'BANCOS', 0, 0),
  ('110201', '1102', 'BANORTE CTA. 0123456789', 0, 0),
  ('110202', '1102', 'BBVA CTA. 0198765432', 0, 0),
  ('12', '1', 'INVERSIONES EN VALORES', 0, 0),
  ('1201', '12', 'TITULOS CONSERVADOS A VENCIMIENTO', 0, 0),
  ('120101', '1201', 'PAGARES BANCARIOS CON RENDIMIENTO LIQUIDABLE AL VENCIMIENTO', 0, 0),
  ('13', '1', 'CARTERA DE CREDITO VIGENTE', 0, 0),
  ('1301', '13', 'CREDITOS COMERCIALES VIGENTES', 0, 0),
  ('130101', '1301', 'CREDITOS COMERCIALES INDIVIDUALES VIGENTES', 0, 0),
  ('1302', '13', 'CREDITOS AL CONSUMO VIGENTES', 0, 0),
  ('130201', '1302', 'CREDITOS PERSONALES VIGENTES', 0, 0),
  ('130202', '1302', 'CREDITOS GRUPALES VIGENTES', 0, 0),
  ('130203', '1302', 'CREDITOS DE NOMINA VIGENTES', 0, 0),
  ('1303', '13', 'CREDITOS A LA VIVIENDA VIGENTES', 0, 0),
  ('130301', '1303', 'CREDITOS PARA MEJORA DE VIVIENDA VIGENTES', 0, 0),
  ('14', '1', 'CARTERA DE CREDITO VENCIDA', 0, 0),
  ('1401', '14', 'CREDITOS COMERCIALES VENCIDOS', 0, 0),
  ('140101', '1401', 'CREDITOS COMERCIALES INDIVIDUALES VENCIDOS', 0, 0),
  ('1402', '14', 'CREDITOS AL CONSUMO VENCIDOS', 0, 0),
  ('140201', '1402', 'CREDITOS PERSONALES VENCIDOS', 0, 0),
  ('140202', '1402', 'CREDITOS GRUPALES VENCIDOS', 0, 0),
  ('140203', '1402', 'CREDITOS DE NOMINA VENCIDOS', 0, 0),
  ('1403', '14', 'CREDITOS A LA VIVIENDA VENCIDOS', 0, 0),
  ('140301', '1403', 'CREDITOS PARA MEJORA DE VIVIENDA VENCIDOS', 0, 0),
  ('15', '1', 'ESTIMACION PREVENTIVA PARA RIESGOS CREDITICIOS', 0, 1),
  ('1501', '15', 'ESTIMACION PREVENTIVA', 0, 1),
  ('150101', '1501', 'ESTIMACION PREVENTIVA CARTERA COMERCIAL', 0, 1),
  ('150102', '1501', 'ESTIMACION PREVENTIVA CARTERA DE CONSUMO', 0, 1),
  ('150103', '1501', 'ESTIMACION PREVENTIVA CARTERA DE VIVIENDA', 0, 1),
  ('16', '1', 'OTRAS CUENTAS POR COBRAR', 0, 0),
  ('1601', '16', 'INTERESES DEVENGADOS POR COBRAR', 0, 0),
  ('160101', '1601', 'INTERESES DEVENGADOS CARTERA VIGENTE', 0, 0),
  ('160102', '1601', 'INTERESES DEVENGADOS CARTERA VENCIDA', 0, 0),
  ('160103', '1601', 'INTERESES MORATORIOS POR COBRAR', 0, 0),
  ('1602', '16', 'DEUDORES DIVERSOS', 0, 0),
  ('160201', '1602', 'DEUDORES DIVERSOS', 0, 0),
  ('160202', '1602', 'FALTANTES DE CAJA', 0, 0),
  ('17', '1', 'INMUEBLES, MOBILIARIO Y EQUIPO', 0, 0),
  ('1701', '17', 'MOBILIARIO Y EQUIPO', 0, 0),
  ('170101', '1701', 'MOBILIARIO Y EQUIPO DE OFICINA', 0, 0),
  ('170102', '1701', 'EQUIPO DE COMPUTO', 0, 0),
  ('1702', '17', 'DEPRECIACION ACUMULADA', 0, 1),
  ('170201', '1702', 'DEPRECIACION ACUMULADA DE MOBILIARIO Y EQUIPO', 0, 1),
  ('2', '', 'PASIVO', 1, 1),
  ('21', '2', 'CAPTACION TRADICIONAL', 1, 1),
  ('2101', '21', 'DEPOSITOS DE EXIGIBILIDAD INMEDIATA', 1, 1),
  ('210101', '2101', 'DEPOSITOS DE AHORRO ORDINARIO', 1, 1),
  ('210102', '2101', 'DEPOSITOS DE AHORRO DE MENORES', 1, 1),
  ('210103', '2101', 'INTERESES POR PAGAR SOBRE DEPOSITOS DE AHORRO', 1, 1),
  ('2102', '21', 'DEPOSITOS A PLAZO', 1, 1),
  ('210201', '2102', 'INVERSIONES A PLAZO FIJO', 1, 1),
  ('210202', '2102', 'INTERESES POR PAGAR SOBRE INVERSIONES A PLAZO', 1, 1),
  ('22', '2', 'PRESTAMOS BANCARIOS Y DE OTROS ORGANISMOS', 1, 1),
  ('2201', '22', 'PRESTAMOS DE CORTO PLAZO', 1, 1),
  ('220101', '2201', 'PRESTAMOS DE BANCA DE DESARROLLO', 1, 1),
  ('23', '2', 'OTRAS CUENTAS POR PAGAR', 1, 1),
  ('2301', '23', 'IMPUESTOS POR PAGAR', 1, 1),
  ('230101', '2301', 'ISR RETENIDO SOBRE INTERESES PAGADOS', 1, 1),
  ('230102', '2301', 'IMPUESTO A LOS DEPOSITOS EN EFECTIVO (IDE)', 1, 1),
  ('230103', '2301', 'IVA POR PAGAR', 1, 1),
  ('2302', '23', 'ACREEDORES DIVERSOS', 1, 1),
  ('230201', '2302', 'ACREEDORES DIVERSOS', 1, 1),
  ('230202', '2302', 'SOBRANTES DE CAJA', 1, 1),
  ('230203', '2302', 'CUENTA PUENTE DE TRANSFERENCIAS', 1, 1),
  ('3', '', 'CAPITAL CONTABLE', 2, 1),
  ('31', '3', 'CAPITAL CONTRIBUIDO', 2, 1),
  ('3101', '31', 'CAPITAL SOCIAL', 2, 1),
  ('310101', '3101', 'CERTIFICADOS DE APORTACION ORDINARIOS (PARTE SOCIAL)', 2, 1),
  ('310102', '3101', 'CERTIFICADOS DE APORTACION VOLUNTARIOS', 2, 1),
  ('32', '3', 'CAPITAL GANADO', 2, 1),
  ('3201', '32', 'FONDO DE RESERVA', 2, 1),
  ('320101', '3201', 'FONDO DE RESERVA', 2, 1),
  ('3202', '32', 'FONDO DE PREVISION SOCIAL', 2, 1),
  ('320201', '3202', 'FONDO DE PREVISION SOCIAL', 2, 1),
  ('3203', '32', 'RESULTADO DE EJERCICIOS ANTERIORES', 2, 1),
  ('320301', '3203', 'RESULTADO DE EJERCICIOS ANTERIORES', 2, 1),
  ('3204', '32', 'RESULTADO DEL EJERCICIO', 2, 1),
  ('320401', '3204', 'RESULTADO DEL EJERCICIO', 2, 1),
  ('4', '', 'INGRESOS', 3, 1),
  ('41', '4', 'INGRESOS POR INTERESES', 3, 1),
  ('4101', '41', 'INTERESES DE CARTERA DE CREDITO', 3, 1),
  ('410101', '4101', 'INTERESES ORDINARIOS CARTERA COMERCIAL', 3, 1),
  ('410102', '4101', 'INTERESES ORDINARIOS CARTERA DE CONSUMO', 3, 1),
  ('410103', '4101', 'INTERESES ORDINARIOS CARTERA DE VIVIENDA', 3, 1),
  ('410104', '4101', 'INTERESES MORATORIOS', 3, 1),
  ('4102', '41', 'INTERESES POR INVERSIONES Y DEPOSITOS', 3, 1),
  ('410201', '4102', 'RENDIMIENTOS DE INVERSIONES EN VALORES', 3, 1),
  ('410202', '4102', 'INTERESES POR DEPOSITOS BANCARIOS', 3, 1),
  ('42', '4', 'COMISIONES Y TARIFAS COBRADAS', 3, 1),
  ('4201', '42', 'COMISIONES COBRADAS', 3, 1),
  ('420101', '4201', 'COMISIONES POR APERTURA DE CREDITO', 3, 1),
  ('420102', '4201', 'COMISIONES POR PAGO TARDIO', 3, 1),
  ('420103', '4201', 'OTRAS COMISIONES Y TARIFAS COBRADAS', 3, 1),
  ('43', '4', 'OTROS PRODUCTOS', 3, 1),
  ('4301', '43', 'OTROS PRODUCTOS', 3, 1),
  ('430101', '4301', 'RECUPERACIONES DE CARTERA CASTIGADA', 3, 1),
  ('430102', '4301', 'OTROS PRODUCTOS', 3, 1),
  ('5', '', 'EGRESOS', 4, 0),
  ('51', '5', 'GASTOS POR INTERESES', 4, 0),
  ('5101', '51', 'INTERESES POR CAPTACION', 4, 0),
  ('510101', '5101', 'INTERESES SOBRE DEPOSITOS DE AHORRO', 4, 0),
  ('510102', '5101', 'INTERESES SOBRE INVERSIONES A PLAZO', 4, 0),
  ('5102', '51', 'INTERESES POR PRESTAMOS RECIBIDOS', 4, 0),
  ('510201', '5102', 'INTERESES POR PRESTAMOS BANCARIOS', 4, 0),
  ('52', '5', 'ESTIMACION PREVENTIVA PARA RIESGOS CREDITICIOS', 4, 0),
  ('5201', '52', 'ESTIMACION PREVENTIVA', 4, 0),
  ('520101', '5201', 'CREACION DE ESTIMACION PREVENTIVA', 4, 0),
  ('53', '5', 'COMISIONES Y TARIFAS PAGADAS', 4, 0),
  ('5301', '53', 'COMISIONES PAGADAS', 4, 0),
  ('530101', '5301', 'COMISIONES BANCARIAS', 4, 0),
  ('54', '5', 'GASTOS DE ADMINISTRACION Y PROMOCION', 4, 0),
  ('5401', '54', 'GASTOS DE ADMINISTRACION', 4, 0),
  ('540101', '5401', 'SUELDOS Y SALARIOS', 4, 0),
  ('540102', '5401', 'HONORARIOS', 4, 0),
  ('540103', '5401', 'RENTAS', 4, 0),
  ('540104', '5401', 'PAPELERIA Y UTILES DE OFICINA', 4, 0),
  ('540105', '5401', 'DEPRECIACIONES', 4, 0),
  ('540106', '5401', 'OTROS GASTOS DE ADMINISTRACION', 4, 0),
  ('540107', '5401', 'INTERESES Y MORATORIOS BONIFICADOS', 4, 0),
  ('6', '', 'CUENTAS DE ORDEN', 5, 0),
  ('61', '6', 'CUENTAS DE ORDEN DEUDORAS', 5, 0),
  ('6101', '61', 'CUENTAS DE ORDEN DEUDORAS', 5, 0),
  ('610101', '6101', 'COMPROMISOS CREDITICIOS: LINEAS NO DISPUESTAS', 5, 0),
  ('610102', '6101', 'INTERESES DEVENGADOS NO COBRADOS DE CARTERA VENCIDA', 5, 0),
  ('62', '6', 'CUENTAS DE ORDEN ACREEDORAS', 5, 1),
  ('6201', '62', 'CUENTAS DE ORDEN ACREEDORAS', 5, 1),
  ('620101', '6201', 'COMPROMISOS CREDITICIOS: LINEAS NO DISPUESTAS (CONTRA)', 5, 1),
  ('620102', '6201', 'INTERESES DEVENGADOS NO COBRADOS DE CARTERA VENCIDA (CONTRA)', 5, 1)
) AS v (cuenta, acumulaa, nombre, rubro, naturaleza)
ON CONFLICT (cuenta) DO NOTHING;

-- The fiscal years of a branch from 2026, the demo's history, up to the year after a given day, each with its
-- periods 1 to 13 open; returns the last year. The install gives it the day it runs, so the cash desk can
-- register on any day after the demo is installed.
CREATE OR REPLACE FUNCTION zdemoejercicios(psucursalid integer, phoy date, pserie text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vultimo integer := greatest(2027, extract(year FROM phoy)::integer + 1);
BEGIN
  INSERT INTO ejercicio (sucursalid, ejercicio)
  SELECT psucursalid, e.anio FROM generate_series(2026, vultimo) AS e (anio)
  ON CONFLICT DO NOTHING;
  INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie)
  SELECT psucursalid, e.anio, n.periodo, f.inicial, f.final, true, pserie
  FROM generate_series(2026, vultimo) AS e (anio)
  CROSS JOIN generate_series(1, 13) AS n (periodo)
  CROSS JOIN LATERAL zfechasperiodo(e.anio, n.periodo) AS f
  ON CONFLICT (sucursalid, ejercicio, periodo) DO NOTHING;
  RETURN vultimo;
END $$;

SELECT zdemoejercicios(1, current_date, 'ADM');

-- Opening entry of the head office: cash, bank, furniture against the social share and the reserve fund.
DO $$
DECLARE
  vperiodo integer;
  vnumero integer;
  vid integer;
BEGIN
  SELECT p.periodoid INTO vperiodo FROM periodo p WHERE p.sucursalid = 1 AND p.ejercicio = 2026 AND p.periodo = 1;
  IF EXISTS (SELECT 1 FROM poliza z WHERE z.periodoid = vperiodo AND z.concepto = 'SALDOS INICIALES') THEN
    RETURN;
  END IF;
  vnumero := ztomanumeropoliza(vperiodo, 'D');
  INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto, seriealta)
  VALUES (1, 'ADM', vperiodo, '2026-01-01', 'D', vnumero, vnumero, 'P', 'SALDOS INICIALES', 'ADM')
  RETURNING polizaid INTO vid;
  INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto)
  VALUES (1, vperiodo, vid, '110102', 20000, 0, 'APERTURA', 'FONDO FIJO DE CAJA'),
         (1, vperiodo, vid, '110201', 250000, 0, 'APERTURA', 'SALDO EN BANORTE'),
         (1, vperiodo, vid, '170101', 80000, 0, 'APERTURA', 'MOBILIARIO DE OFICINA'),
         (1, vperiodo, vid, '310101', 0, 270000, 'APERTURA', 'CERTIFICADOS DE APORTACION'),
         (1, vperiodo, vid, '320101', 0, 80000, 'APERTURA', 'FONDO DE RESERVA');
END $$;
