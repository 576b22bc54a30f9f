-- What the group and employer payment windows of the cash desk take, with dates taken from the install day:
--   "COMERCIANTES DEL PORTAL" has a group loan in force of three members, José Luis Peña (3), Francesca
--   D'Angelo (10) and Ernesto Salgado (12), weekly from ten days before the install day (a day or two fewer
--   when that day is not a working day). José Luis and Francesca paid the two instalments due so far on their
--   dates; Ernesto has paid nothing and is ten days in arrears. The group's application of July waits apart.
--   Two nurses of the HOSPITAL SAN JOSÉ DE CHOLULA, Beatriz Tepox and Omar Xochipa, members since 2024, hold
--   payroll loans paid every fortnight whose first instalment falls due at the end of the install day's
--   fortnight (the 15th or the last day of the month, or the next working day). Their colleague Alejandro
--   Cuapio (15) has settled his loan and has nothing to pay.
-- The loans are disbursed and paid through the engine's own functions.

DO $demo$
DECLARE
  vprimero date;
  ventrega date;
  vdia date;
  vsolicitud integer := 0;
  vid integer;
  vfactura integer;
  k integer;
  m record;
  a record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM productoa WHERE producto = 'PG')
     OR (SELECT count(*) FROM integrante i WHERE i.grupoid = 3 AND i.clienteid IN (3, 10, 12)) <> 3
     OR EXISTS (SELECT 1 FROM prestamo p WHERE p.grupoid = 3 AND p.estatusprestamoid IN (3, 4, 6)) THEN
    RETURN;
  END IF;
  vprimero := current_date - 10;
  WHILE zdiahabil(1, vprimero) <> vprimero LOOP
    vprimero := vprimero + 1;
  END LOOP;
  ventrega := vprimero - 7;
  FOR m IN SELECT i.integranteid, i.clienteid, btrim(c.clave) AS clave, x.monto, x.tipo, x.paga
           FROM integrante i JOIN cliente c ON c.clienteid = i.clienteid
           JOIN (VALUES (3, 7000, 1, true), (10, 6000, 3, true), (12, 5000, 4, false))
             AS x (clienteid, monto, tipo, paga) ON x.clienteid = i.clienteid
           WHERE i.grupoid = 3 ORDER BY i.nointegrante LOOP
    vid := iprestamo('PG', 'ADM', 'ADM', 3, m.integranteid, m.clienteid, 2, 1, 1, 1, '', 16, 48, 96,
                     to_char(ventrega, 'YYYY-MM-DD'), '', to_char(vprimero, 'YYYY-MM-DD'), 1, 7, 4, 0, 0,
                     freciprocidadsolicitud('PG', m.clave, m.monto), fcalificacionscoring(m.clienteid), 0, 0, '', 0, 0,
                     '', 0, fcicloprestamo(m.clienteid), fcalificacionburo(m.clienteid), 'ADM', m.monto,
                     to_char(ventrega, 'YYYY-MM-DD'), vsolicitud, m.tipo, '', '', '', '', 'CAPITAL DE TRABAJO',
                     'REUNION LOS JUEVES EN EL PORTAL', 1);
    IF vsolicitud = 0 THEN
      SELECT p.nosolicitud INTO vsolicitud FROM prestamo p WHERE p.prestamoid = vid;
    END IF;
    PERFORM fdispersacredito(0, m.clienteid, 0, 0, 'ADM', to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vid, m.monto);
    -- The instalments due so far, each paid on its date by those who pay.
    k := 1;
    WHILE m.paga LOOP
      SELECT x.fechavencimiento INTO vdia FROM amortizacion x WHERE x.prestamoid = vid AND x.noamortizacion = k;
      EXIT WHEN vdia IS NULL OR vdia > current_date;
      SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
             coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
             coalesce(sum(d.otros), 0) AS otros
      INTO a FROM zadeudo(vid, vdia, k) d WHERE d.noamortizacion <= k;
      SELECT f.factura INTO vfactura FROM ffacturasiguiente('ADM') f;
      PERFORM fabonoprestamo(utransaccionid(1), m.clienteid, 1, 0, vid, 'ADM', to_char(vdia, 'YYYY-MM-DD'),
                             a.capital, a.interes, a.moratorio, a.iva,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros,
                             'ABONO SEMANAL DEL GRUPO', k);
      k := k + 1;
    END LOOP;
  END LOOP;
END $demo$;

-- The two nurses: their files, their ordinary savings account and social share, and their payroll loans.
DO $demo$
DECLARE
  vfin date;
  ventrega date := current_date - 3;
  vid integer;
  vprestamo integer;
  n record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM empresa WHERE empresaid = 4) OR NOT EXISTS (SELECT 1 FROM productoa WHERE producto = 'PI')
     OR EXISTS (SELECT 1 FROM cliente WHERE curp = fcurp('TEPOX', 'ZEMPOALTECA', 'BEATRIZ ADRIANA', '1989-05-17', 1, 21)) THEN
    RETURN;
  END IF;
  -- The end of the install day's fortnight.
  vfin := CASE WHEN extract(day FROM current_date) <= 15 THEN date_trunc('month', current_date)::date + 14
               ELSE (date_trunc('month', current_date) + interval '1 month - 1 day')::date END;
  FOR n IN SELECT * FROM (VALUES
             ('BEATRIZ ADRIANA', 'TEPOX', 'ZEMPOALTECA', date '1989-05-17', 1, 'ENFERMERA', date '2024-02-12',
              14500.00, 12000, 24),
             ('OMAR', 'XOCHIPA', 'TECUANHUEY', date '1985-10-02', 0, 'ENFERMERO', date '2024-06-03', 13800.00, 8000, 12))
             AS x (nombre, paterno, materno, nacimiento, sexo, puesto, alta, ingreso, monto, quincenas) LOOP
    vid := nextval(pg_get_serial_sequence('cliente', 'clienteid'));
    INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, medioseenteroid, motivoingresoid, municipionacid,
      estadonacid, tipoviviendaid, regimenbienesid, estadocivilid, tipoclienteid, personaid, estatusclienteid,
      localidadid, coloniaid, municipioid, estadoid, ocupacionid, nivelestudioid, nosolicitud, fechasolicitud, clave,
      nombre, paterno, materno, celular, fechanacimiento, edad, rfc, curp, ife, calle, noexterior, entrecalles,
      codigopostal, sexo, tiempovivienda, ingresomensual, gastomensual, puesto, observaciones, razonsocial,
      empresaid, seriealta, fechaalta)
    VALUES (vid, 1, 'ADM', 'ADM', 1, 1, 2, 21, 1, 1, 1, 1, 1, 2, 1, 10, 2, 21, 2, 4, vid, n.alta,
      zclavecliente(1, vid), n.nombre, n.paterno, n.materno, '22261' || lpad((vid * 37 % 100000)::text, 5, '0'),
      n.nacimiento, date_part('year', age(current_date, n.nacimiento))::integer,
      frfc(n.paterno, n.materno, n.nombre, n.nacimiento), fcurp(n.paterno, n.materno, n.nombre, n.nacimiento, n.sexo, 21),
      '', 'CALLE 14 ORIENTE', '1310', '5 DE MAYO Y 16 DE SEPTIEMBRE', 72810, n.sexo, '6 AÑOS', n.ingreso,
      round(n.ingreso * 0.6, 2), n.puesto, 'Le descuentan por nómina cada quincena', '', 4, 'ADM',
      n.alta::timestamp + interval '10 hours');
    PERFORM icontrato(1, 'ADM', 'AA', 0, vid, 'ADM', 0, 0, to_char(n.alta, 'YYYY-MM-DD'), to_char(n.alta, 'YYYY-MM-DD'),
                      0, 1.50, 0, '', 0, 0, 0, 1);
    PERFORM icontrato(1, 'ADM', 'PS', 0, vid, 'ADM', 0, 0, to_char(n.alta, 'YYYY-MM-DD'), to_char(n.alta, 'YYYY-MM-DD'),
                      0, 0, 0, '', 0, 0, 0, 1);
    vprestamo := iprestamo('PI', 'ADM', 'ADM', 1, 0, vid, 2, 2, 3, 1, '', n.quincenas, 36, 72,
                           to_char(ventrega, 'YYYY-MM-DD'), '', to_char(vfin, 'YYYY-MM-DD'), 1, 15, n.quincenas / 2,
                           0, 1, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', n.monto,
                           to_char(ventrega - 2, 'YYYY-MM-DD'), 0, 4, '', '', '', '', 'GASTOS FAMILIARES',
                           'DESCUENTO POR NOMINA DEL HOSPITAL', 1);
    PERFORM fdispersacredito(0, vid, 0, 0, 'ADM', to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vprestamo, n.monto);
  END LOOP;
END $demo$;
