-- Waivers for the bonuses report: Patrick O'Brien García (5) took an individual loan of 6,000.00 in four weekly
-- instalments, followed by the collector GES, applied for on 1 July 2026, delivered on Monday 6 July and settled
-- on 31 July. Each payment was taken at the till of the teller CJA and posted through the loan engine: on 24
-- July the first two instalments, overdue, with all their late interest waived; on 27 July the third, on its
-- day, without waiver; on 31 July the last one, ahead of its day, settling the loan with half its interest
-- waived. Every waiver carries an authorisation the administrator issued that day and the teller used on the
-- payment. July 2026 already holds demo postings, whose numbers no test takes for granted.
DO $demo$
DECLARE
  vid integer;
  vcontrato integer;
  vfecha date;
  vaut integer;
  vbi numeric;
  vbm numeric;
  vnopago integer;
  a record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 5) OR NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'CJA')
     OR NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'GES')
     OR EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 5 AND p.destino = 'HORNO PARA LA PANADERIA') THEN
    RETURN;
  END IF;
  SELECT c.contratoid INTO vcontrato FROM contrato c
  WHERE c.clienteid = 5 AND c.productopid = 'AA' AND c.estatuscontratoid = 1;
  IF vcontrato IS NULL THEN
    RETURN;
  END IF;

  vid := iprestamo('PI', 'GES', 'ADM', 1, 0, 5, 2, 1, 1, 1, '', 4, 48, 96, '2026-07-06', '2026-08-03', '2026-07-13', 1,
                   7, 1, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, '2026-07-01', 0, 4, '', '', '', '',
                   'HORNO PARA LA PANADERIA', '', 1);
  PERFORM fdispersacredito(utransaccionid(1), 5, 0, vcontrato, 'CJA', '2026-07-06', 'AA', 0, 0, vid, 6000);

  -- Each payment covers what the instalments up to its number owe that day.
  FOR vfecha, vnopago IN VALUES (date '2026-07-24', 2), (date '2026-07-27', 3), (date '2026-07-31', 4) LOOP
    SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
           coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
           coalesce(sum(d.otros), 0) AS otros
    INTO a FROM zadeudo(vid, vfecha, vnopago) d WHERE d.noamortizacion <= vnopago;
    vbm := a.moratorio;
    vbi := CASE WHEN vnopago = 4 THEN round(a.interes / 2, 2) ELSE 0 END;
    vaut := 0;
    IF vbi + vbm > 0 THEN
      vaut := iautorizacion(0, 'ADM', to_char(vfecha, 'DD/MM/YYYY'), vbi, vbm, 0,
                            CASE WHEN vbi > 0 THEN 'BONIFICACION INTERESES' ELSE 'BONIFICACION MORATORIOS' END, 0, 0);
      PERFORM uautorizacionestatus(vaut, 5, vid);
    END IF;
    PERFORM fabonoprestamo(utransaccionid(1), 5, vnopago, 0, vid, 'CJA', to_char(vfecha, 'YYYY-MM-DD'), a.capital,
                           a.interes - vbi, a.moratorio - vbm, a.iva,
                           a.capital + a.interes - vbi + a.moratorio - vbm + a.iva + a.otros,
                           a.capital + a.interes - vbi + a.moratorio - vbm + a.iva + a.otros,
                           (SELECT f.factura FROM ffacturasiguiente('CJA') f), vbi, vbm, vaut, a.otros, '', vnopago);
  END LOOP;
END $demo$;
