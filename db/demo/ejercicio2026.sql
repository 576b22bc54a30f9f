-- The head office's fiscal year 2026 month by month, January to November, so the trial balance and the ledger
-- reports have a year to show. Rosa Elena Muñoz (client 6) saves in her ordinary account (contract 11) and
-- takes a loan of 20,000.00 in eight monthly instalments, delivered into that account on 2 February 2026 and
-- paid at the till on each due date; every month she deposits her customers' cheques and withdraws cash for
-- her business. In January the members
-- contribute 150,000.00 of voluntary capital into the branch's SANTANDER account, opened for it; every month
-- to October the teller's cash goes to that account and salaries and rent are paid from it by transfer
-- (November's are left owed), and the interest owed on savings is recognised at the month's end. In June an entry for stationery was captured twice and the copy
-- cancelled. Everything goes through the functions the windows call; the dates are fixed, so every figure is the
-- same on any install day.
INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo, ctamayor)
VALUES ('110203', '1102', 'SANTANDER CTA. 0456123789', 0, 0, 1, 0)
ON CONFLICT (cuenta) DO NOTHING;
INSERT INTO chequera (sucursalid, cuenta, nocuenta, banco, fechainicio, saldoinicial, saldoactual, nocheque,
                      saldoconciliado)
SELECT 1, '110203', '0456123789', 'SANTANDER', '2026-01-02', 0, 0, 0, 0
WHERE NOT EXISTS (SELECT 1 FROM chequera q WHERE q.nocuenta = '0456123789');

DO $demo$
DECLARE
  vcontrato constant integer := 11;
  vchequera integer;
  vprestamo integer;
  vmes integer;
  vperiodo integer;
  vdia date;
  vpoliza integer;
  vlinea integer;
  vnombre text;
  vfactura integer;
  vduplicada integer;
  a record;
  x record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM contrato c WHERE c.contratoid = vcontrato AND c.clienteid = 6 AND c.productopid = 'AA')
     OR NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'CJA')
     OR EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 6 AND p.destino = 'AMPLIACION DE LA COCINA ECONOMICA') THEN
    RETURN;
  END IF;
  SELECT q.chequeraid INTO vchequera FROM chequera q WHERE q.nocuenta = '0456123789';

  vprestamo := iprestamo('PI', 'ADM', 'ADM', 1, 0, 6, 2, 1, 1, 1, '', 8, 36, 72, '2026-02-02', '2026-09-29',
                         '2026-03-04', 1, 30, 8, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, fcicloprestamo(6), 0, 'ADM', 20000,
                         '2026-01-27', 0, 4, '', '', '', '', 'AMPLIACION DE LA COCINA ECONOMICA', '', 1);

  FOR vmes IN 1 .. 11 LOOP
    SELECT f.periodoid INTO vperiodo FROM fperiodoid(1, 2026, vmes) f;
    vnombre := (ARRAY['ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO', 'AGOSTO', 'SEPTIEMBRE',
                      'OCTUBRE', 'NOVIEMBRE'])[vmes];

    IF vmes = 2 THEN
      PERFORM fdispersacredito(utransaccionid(1), 6, 0, vcontrato, 'CJA', '2026-02-02', 'AA', 0, 0, vprestamo, 20000);
    END IF;
    -- Her customers' cheques at the till (no cash, so no cash-deposit tax), and a withdrawal for the business
    -- later in the month (weekdays).
    vdia := zdiahabil(1, make_date(2026, vmes, 6));
    PERFORM fdeposito(utransaccionid(1), 6, 0, vcontrato, 'CJA', to_char(vdia, 'YYYY-MM-DD'), 'AA', 1000 + 50 * vmes,
                      0, 'DEPOSITO DE CHEQUES', 0);
    vdia := zdiahabil(1, make_date(2026, vmes, 23));
    PERFORM fretiro(utransaccionid(1), 6, 0, vcontrato, 'CJA', to_char(vdia, 'YYYY-MM-DD'), 'AA',
                    CASE WHEN vmes = 2 THEN 15000 ELSE 500 END, CASE WHEN vmes = 2 THEN 15000 ELSE 500 END,
                    'RETIRO PARA MERCANCIA', 0);

    -- The instalments due this month, paid at the till on their day.
    FOR x IN SELECT m.noamortizacion, m.fechavencimiento FROM amortizacion m
             WHERE m.prestamoid = vprestamo AND extract(month FROM m.fechavencimiento) = vmes
               AND extract(year FROM m.fechavencimiento) = 2026
             ORDER BY m.noamortizacion LOOP
      SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
             coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
             coalesce(sum(d.otros), 0) AS otros
      INTO a FROM zadeudo(vprestamo, x.fechavencimiento) d WHERE d.vencida;
      SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
      PERFORM fabonoprestamo(utransaccionid(1), 6, x.noamortizacion, 0, vprestamo, 'CJA',
                             to_char(x.fechavencimiento, 'YYYY-MM-DD'), a.capital, a.interes, a.moratorio, a.iva,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros, '',
                             x.noamortizacion);
    END LOOP;

    IF vmes = 1 THEN
      vdia := date '2026-01-12';
      vpoliza := ipoliza(1, 'ADM', vperiodo, '2026-01-12', 'I', 0, 0, 'P', 'APORTACION DE CAPITAL VOLUNTARIO');
      vlinea := imovipoliza(1, vperiodo, vpoliza, '110203', 150000, 0, 'CAP-2026', 'APORTACION DE LOS SOCIOS', 0);
      PERFORM imovipoliza(1, vperiodo, vpoliza, '310102', 0, 150000, 'CAP-2026', 'CERTIFICADOS VOLUNTARIOS', 0);
      PERFORM imovibanco(0, 0, 0, 'ADM', 0, vdia, vperiodo, vpoliza, vchequera, vlinea, 0, 'CAP-2026', 'CAP-2026',
                         'SOCIOS DE LA CAJA', 'DE', 150000, 0);
    END IF;

    -- The teller's cash deposited at the bank, and salaries and rent paid by transfer from it on the month's
    -- last weekday; November's are left owed to be paid in December.
    IF vmes < 11 THEN
      vdia := zdiahabil(1, make_date(2026, vmes, 10));
      vpoliza := ipoliza(1, 'ADM', vperiodo, to_char(vdia, 'YYYY-MM-DD'), 'D', 0, 0, 'P',
                         'DEPOSITO DE CAJA A SANTANDER ' || vnombre);
      vlinea := imovipoliza(1, vperiodo, vpoliza, '110203', 3000, 0, 'DC-' || vmes, 'DEPOSITO DE CAJA', 0);
      PERFORM imovipoliza(1, vperiodo, vpoliza, '110101', 0, 3000, 'DC-' || vmes, 'DEPOSITO DE CAJA', 0);
      PERFORM imovibanco(0, 0, 0, 'ADM', 0, vdia, vperiodo, vpoliza, vchequera, vlinea, 0, 'DC-' || vmes,
                         'DC-2026-' || lpad(vmes::text, 2, '0'), 'CAJA POPULAR MATRIZ', 'DE', 3000, 0);
    END IF;
    vdia := (make_date(2026, vmes, 1) + interval '1 month - 1 day')::date;
    WHILE zdiahabil(1, vdia) <> vdia LOOP
      vdia := vdia - 1;
    END LOOP;
    vpoliza := ipoliza(1, 'ADM', vperiodo, to_char(vdia, 'YYYY-MM-DD'), 'D', 0, 0, 'P',
                       'SUELDOS Y RENTA DE ' || vnombre || CASE WHEN vmes = 11 THEN ' POR PAGAR' ELSE '' END);
    PERFORM imovipoliza(1, vperiodo, vpoliza, '540101', 9000, 0, 'NOM-' || vmes, 'SUELDOS DE ' || vnombre, 0);
    PERFORM imovipoliza(1, vperiodo, vpoliza, '540103', 3500, 0, 'REN-' || vmes, 'RENTA DE ' || vnombre, 0);
    IF vmes = 11 THEN
      PERFORM imovipoliza(1, vperiodo, vpoliza, '230201', 0, 12500, 'NOM-' || vmes, 'POR PAGAR EN DICIEMBRE', 0);
    ELSE
      vlinea := imovipoliza(1, vperiodo, vpoliza, '110203', 0, 12500, 'TR-' || vmes, 'TRANSFERENCIA', 0);
      PERFORM imovibancor(0, 0, 0, 'ADM', 0, vdia, vperiodo, vpoliza, vchequera, 0, vlinea, 'TR-' || vmes,
                          'TR-2026-' || lpad(vmes::text, 2, '0'), 'NOMINA Y ARRENDADOR', 'TR', 12500);
    END IF;

    -- The interest owed on savings, recognised at the month's end.
    vdia := (make_date(2026, vmes, 1) + interval '1 month - 1 day')::date;
    vpoliza := ipoliza(1, 'ADM', vperiodo, to_char(vdia, 'YYYY-MM-DD'), 'O', 0, 0, 'P',
                       'INTERESES SOBRE AHORRO DE ' || vnombre);
    PERFORM imovipoliza(1, vperiodo, vpoliza, '510101', 180 + 15 * vmes, 0, '', 'INTERES DEL MES', 0);
    PERFORM imovipoliza(1, vperiodo, vpoliza, '210103', 0, 180 + 15 * vmes, '', 'INTERES POR PAGAR', 0);

    IF vmes = 6 THEN
      FOR vlinea IN 1 .. 2 LOOP
        vpoliza := ipoliza(1, 'ADM', vperiodo, '2026-06-10', 'D', 0, 0, 'P', 'PAPELERIA DE JUNIO');
        PERFORM imovipoliza(1, vperiodo, vpoliza, '540104', 1350, 0, 'PAP-06', 'PAPELERIA Y TONER', 0);
        PERFORM imovipoliza(1, vperiodo, vpoliza, '230201', 0, 1350, 'PAP-06', 'PAPELERIA POR PAGAR', 0);
        vduplicada := vpoliza;
      END LOOP;
      PERFORM pcancelapoliza(vduplicada, 'ADM');
    END IF;
  END LOOP;
END $demo$;
