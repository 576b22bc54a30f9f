-- The loan portfolio and the credit bureau at the end of November 2026: María de Lourdes Muñoz Ávila, a member
-- of Cholula living on an accented street, holds four individual loans of 2026, each disbursed at the till of
-- the teller CJA and paid through the loan engine. On 30 November 2026:
--   * "TALLER DE COSTURA" (10,000.00, disbursed 14 September) is current: its instalments of 14 October and
--     13 November were paid on their day;
--   * "MAQUINA DE COSER" (7,000.00, disbursed 25 September) owes every instalment since 26 October: 35 days;
--   * "LOCAL COMERCIAL" (15,000.00, disbursed 27 July) owes every instalment since 27 August: 95 days, past
--     the product's 90 transfer days;
--   * "MOBILIARIO" (5,000.00, disbursed 3 August) paid its first two instalments on their day and was settled
--     on 10 November with its third instalment eight days late.
-- Every instalment falls every 30 days from its first. She joined in May 2026; she is found by her CURP, never
-- by her id.
DO $demo$
DECLARE
  vcliente integer;
  vcontrato integer;
  vid integer;
  l record;
  p record;
  a record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'CJA') OR NOT EXISTS (SELECT 1 FROM productoa WHERE producto = 'PI')
     OR EXISTS (SELECT 1 FROM cliente WHERE curp = 'MUAL800915MPLXVR05') THEN
    RETURN;
  END IF;
  vcliente := nextval(pg_get_serial_sequence('cliente', 'clienteid'));
  INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, medioseenteroid, motivoingresoid, municipionacid,
    estadonacid, tipoviviendaid, regimenbienesid, estadocivilid, tipoclienteid, personaid, estatusclienteid,
    localidadid, coloniaid, municipioid, estadoid, ocupacionid, nivelestudioid, nosolicitud, fechasolicitud, clave,
    nombre, paterno, materno, telefonocasa, celular, fechanacimiento, edad, rfc, curp, ife, correo, calle,
    noexterior, nointerior, entrecalles, referenciadomicilio, codigopostal, sexo, tiempovivienda, ingresomensual,
    gastomensual, dependienteseconomicos, edadesdependientes, compromisoahorro, periodoahorro, negociopropio,
    puesto, observaciones, razonsocial, seriealta, fechaalta)
  VALUES (vcliente, 1, 'ADM', 'ADM', 1, 1, 2, 21, 1, 1, 1, 1, 1, 2, 5, 11, 2, 21, 2, 4, vcliente, date '2026-05-18',
    zclavecliente(1, vcliente), 'MARÍA DE LOURDES', 'MUÑOZ', 'ÁVILA', '2222619034', '2226117788', date '1980-09-15',
    date_part('year', age(current_date, date '1980-09-15'))::integer, 'MUAL800915AB1', 'MUAL800915MPLXVR05',
    'MXAVLR80091521M300', '', 'CALLE JOSÉ MARÍA MORELOS', '214', '', 'AV. MIGUEL HIDALGO Y CALLE 5 DE MAYO',
    'PORTÓN DE MADERA JUNTO A LA FONDA', 72840, 1, '12 AÑOS', 15000.00, 8000.00, 2, '14,10', 500.00, 15, 1,
    'COSTURERA', 'Taller de costura en su domicilio', '', 'ADM', timestamp '2026-05-18 10:00');
  -- Her key and application number are her id's; the application series moves past hers, the key series
  -- keeps its place (a key already taken is passed over when the series reaches it).
  UPDATE clientesolicitud SET ultimo = greatest(ultimo, vcliente);
  vcontrato := icontrato(1, 'ADM', 'AA', 0, vcliente, 'ADM', 0, 0, '2026-05-18', '2026-05-18', 0, 1.50, 0, '', 0, 0, 0, 1);
  PERFORM icontrato(1, 'ADM', 'PS', 0, vcliente, 'ADM', 0, 0, '2026-05-18', '2026-05-18', 0, 0, 0, '', 0, 0, 0, 1);

  FOR l IN SELECT * FROM (VALUES
      -- destination, amount, applied, disbursed, first due date, payments (date, instalments paid up to), settlement
      ('LOCAL COMERCIAL', 15000.00, date '2026-07-20', date '2026-07-27', date '2026-08-27', NULL::date[], NULL::date),
      ('MOBILIARIO', 5000.00, date '2026-07-28', date '2026-08-03', date '2026-09-02',
       ARRAY[date '2026-09-02', date '2026-10-02'], date '2026-11-10'),
      ('TALLER DE COSTURA', 10000.00, date '2026-09-08', date '2026-09-14', date '2026-10-14',
       ARRAY[date '2026-10-14', date '2026-11-13'], NULL),
      ('MAQUINA DE COSER', 7000.00, date '2026-09-21', date '2026-09-25', date '2026-10-26', NULL, NULL)
    ) AS v (destino, monto, solicitud, entrega, primero, pagos, liquida) LOOP
    vid := iprestamo('PI', 'ADM', 'ADM', 1, 0, vcliente, 2, 1, 1, 1, '', 6, 36, 72, to_char(l.entrega, 'YYYY-MM-DD'),
                     to_char(l.primero + 150, 'YYYY-MM-DD'), to_char(l.primero, 'YYYY-MM-DD'), 1, 30, 6, 0, 0, 0, 0,
                     0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', l.monto, to_char(l.solicitud, 'YYYY-MM-DD'), 0, 4, '', '',
                     '', '', l.destino, '', 1);
    PERFORM fdispersacredito(utransaccionid(1), vcliente, 0, vcontrato, 'CJA', to_char(l.entrega, 'YYYY-MM-DD'), 'AA',
                             0, 0, vid, l.monto);
    -- Each payment on its day covers the instalment that falls due then.
    FOR p IN SELECT u.fecha, u.n::integer AS nopago FROM unnest(l.pagos) WITH ORDINALITY AS u (fecha, n) LOOP
      SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
             coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
             coalesce(sum(d.otros), 0) AS otros
      INTO a FROM zadeudo(vid, p.fecha, p.nopago) d WHERE d.noamortizacion <= p.nopago;
      PERFORM fabonoprestamo(utransaccionid(1), vcliente, p.nopago, 0, vid, 'CJA', to_char(p.fecha, 'YYYY-MM-DD'),
                             a.capital, a.interes, a.moratorio, a.iva,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros,
                             (SELECT f.factura FROM ffacturasiguiente('CJA') f), 0, 0, 0, a.otros, '', p.nopago);
    END LOOP;
    -- The settlement pays all the capital and what is due, as the settlement window takes it.
    IF l.liquida IS NOT NULL THEN
      SELECT * INTO a FROM zadeudoliquidacion(vid, l.liquida);
      PERFORM fabonoprestamo(utransaccionid(1), vcliente, a.noamortizacion, 0, vid, 'CJA',
                             to_char(l.liquida, 'YYYY-MM-DD'), a.capital, a.interes, a.moratorio, a.iva,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros,
                             (SELECT f.factura FROM ffacturasiguiente('CJA') f), 0, 0, 0, a.otros, '',
                             a.noamortizacion);
    END IF;
  END LOOP;
END $demo$;
