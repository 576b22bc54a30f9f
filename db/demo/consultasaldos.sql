-- What the balance enquiry shows of Francesca D'Angelo (10), whose loan in force of the install month
-- (prestamosmes.sql) has twelve instalments: two notices in force, an earlier loan in arrears (four
-- instalments every 15 days, the first paid in part five days late at the teller CJA's window, the second
-- left unpaid), and the movements of her savings and social share accounts. Everything is posted through the
-- cash desk's and the loan engine's functions, with dates that count back from the install day; the loan was
-- applied for in August 2026, a month that holds no other demo loan.
DO $demo$
DECLARE
  vusuario text := 'ADM';
  vaa integer;
  vps integer;
  ventrega date;
  vpago date;
  vprestamo integer;
  vfactura integer;
  vn integer;
  a record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 10) OR NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'CJA')
     OR NOT EXISTS (SELECT 1 FROM prestamo WHERE clienteid = 10 AND noamortizaciones = 12) THEN
    RETURN;
  END IF;
  SELECT contratoid INTO vaa FROM contrato WHERE clienteid = 10 AND productopid = 'AA';
  SELECT contratoid INTO vps FROM contrato WHERE clienteid = 10 AND productopid = 'PS';

  -- The notices, left the day her file was opened; the first is shown first.
  IF NOT EXISTS (SELECT 1 FROM tablon t WHERE t.clienteid = 10) THEN
    INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
    SELECT 1, vusuario, 10, c.fechasolicitud,
           'LA SOCIA TIENE UN PRÉSTAMO CON AMORTIZACIONES VENCIDAS; INVITARLA A PONERSE AL CORRIENTE.', 1, NULL
    FROM cliente c WHERE c.clienteid = 10;
    INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
    SELECT 1, vusuario, 10, c.fechasolicitud, 'PIDE QUE LA LLAMEN DESPUÉS DE LAS 14:00 (DA CLASES EN LA MAÑANA).',
           1, NULL
    FROM cliente c WHERE c.clienteid = 10;
  END IF;

  -- Once: her loan in arrears is the only four-instalment loan she has.
  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 10 AND p.noamortizaciones = 4)
     AND vaa IS NOT NULL AND vps IS NOT NULL THEN
    ventrega := current_date - 40;
    WHILE zdiahabil(1, ventrega) <> ventrega LOOP
      ventrega := ventrega - 1;
    END LOOP;

    -- Her social share, paid in when she took the loan.
    PERFORM fdeposito(utransaccionid(1), 10, 0, vps, vusuario, to_char(ventrega, 'YYYY-MM-DD'), 'PS', 500, 500,
                      'APORTACION A PARTE SOCIAL', 0);

    vprestamo := iprestamo('PI', vusuario, vusuario, 1, 0, 10, 2, 1, 1, 1, '', 4, 36, 72,
                           to_char(ventrega, 'YYYY-MM-DD'), to_char(ventrega + 60, 'YYYY-MM-DD'),
                           to_char(ventrega + 15, 'YYYY-MM-DD'), 1, 15, 2, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0,
                           vusuario, 4000, '2026-08-17', 0, 4, '', '', '', '',
                           'LIBROS Y MATERIAL ESCOLAR', '', 1);
    PERFORM fdispersacredito(utransaccionid(1), 10, 0, vaa, vusuario, to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0,
                             vprestamo, 4000);

    -- Five days after the first instalment fell due: its interest, late interest and tax, and half of its
    -- capital; she deposits into her savings at the same visit.
    SELECT x.fechavencimiento + 5 INTO vpago FROM amortizacion x
    WHERE x.prestamoid = vprestamo AND x.noamortizacion = 1;
    SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
           coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
           coalesce(sum(d.otros), 0) AS otros
    INTO a FROM zadeudo(vprestamo, vpago) d WHERE d.vencida;
    vn := utransaccionid(1);
    SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
    PERFORM fabonoprestamo(vn, 10, 1, 0, vprestamo, 'CJA', to_char(vpago, 'YYYY-MM-DD'), round(a.capital / 2, 2),
                           a.interes, a.moratorio, a.iva,
                           round(a.capital / 2, 2) + a.interes + a.moratorio + a.iva + a.otros,
                           round(a.capital / 2, 2) + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0,
                           a.otros, '', 1);
    PERFORM fdeposito(vn, 10, 0, vaa, 'CJA', to_char(vpago, 'YYYY-MM-DD'), 'AA', 1500, 1500,
                      'DEPOSITO EN EFECTIVO', 0);

    -- A withdrawal from her savings a few days ago.
    PERFORM fretiro(utransaccionid(1), 10, 0, vaa, vusuario, to_char(current_date - 3, 'YYYY-MM-DD'), 'AA', 700,
                    700, 'RETIRO EN EFECTIVO', 0);
  END IF;
END $demo$;
