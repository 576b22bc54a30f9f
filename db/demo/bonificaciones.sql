-- Waivers for the bonuses report: Patrick O'Brien García (5) took an individual loan of 6,000.00 in four weekly
-- instalments, followed by the collector GES, delivered on Monday 11 May 2026 and settled on 12 June. Each
-- payment was taken at the till of the teller CJA and posted through the loan engine: on 29 May the first two
-- instalments, overdue, with all their late interest waived; on 1 June the third, on its day, without waiver;
-- on 12 June the last one, four days late, with half its interest and its late interest waived. Every waiver
-- carries an authorisation the administrator issued that day and the teller used on the payment. The loan
-- was applied for in May 2026 and its payments fall in May and June, months that hold no other demo loan or
-- posting.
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

  vid := iprestamo('PI', 'GES', 'ADM', 1, 0, 5, 2, 1, 1, 1, '', 4, 48, 96, '2026-05-11', '2026-06-08', '2026-05-18', 1,
                   7, 1, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, '2026-05-04', 0, 4, '', '', '', '',
                   'HORNO PARA LA PANADERIA', '', 1);
  PERFORM fdispersacredito(utransaccionid(1), 5, 0, vcontrato, 'CJA', '2026-05-11', 'AA', 0, 0, vid, 6000);

  FOR vfecha, vnopago IN VALUES (date '2026-05-29', 2), (date '2026-06-01', 3), (date '2026-06-12', 4) LOOP
    SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
           coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
           coalesce(sum(d.otros), 0) AS otros
    INTO a FROM zadeudo(vid, vfecha) d WHERE d.vencida;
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
