-- What a new loan application looks up, in the demo's fixed 2026 history: an individual product no longer
-- offered (PIA, with no loans) and one that asks for savings of a third of the amount (PIT, tantos 3);
-- Alejandro Cuapio (15) paid his first loan late (May to August, each instalment 15 to 48 days behind,
-- settled on 20 August) and the bureau rated him 640 when he applied; Leticia Vega (16) has a loan in force
-- since 7 September, disbursed through the engine.
CREATE TEMP TABLE zdemoproducto ON COMMIT DROP AS SELECT * FROM productoa WHERE producto = 'PI';
UPDATE zdemoproducto SET producto = 'PIA', descripcion = 'CREDITO INDIVIDUAL ANTERIOR', activo = false;
INSERT INTO productoa SELECT * FROM zdemoproducto ON CONFLICT (producto) DO NOTHING;
UPDATE zdemoproducto SET producto = 'PIT', descripcion = 'CREDITO CON AHORRO', tantos = 3, montofinal = 60000,
                         plazomaximo = 12, activo = true;
INSERT INTO productoa SELECT * FROM zdemoproducto ON CONFLICT (producto) DO NOTHING;

DO $demo$
DECLARE
  vprestamo integer;
  vn integer;
  vfactura integer;
  a record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid IN (15, 16) HAVING count(*) = 2) THEN
    RETURN;
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 15) THEN
    vprestamo := iprestamo('PI', 'ADM', 'ADM', 1, 0, 15, 2, 1, 1, 1, '', 3, 36, 72, '2026-05-04', '2026-08-02',
                           '2026-06-03', 1, 30, 3, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 640, 'ADM', 9000,
                           '2026-04-27', 0, 4, '', '', '', '', 'INSTRUMENTAL MEDICO', '', 1);
    PERFORM fdispersacredito(utransaccionid(1), 15, 0,
                             (SELECT contratoid FROM contrato WHERE clienteid = 15 AND productopid = 'AA'),
                             'ADM', '2026-05-04', 'AA', 0, 0, vprestamo, 9000);
    -- The first instalment, 15 days late ...
    SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
           coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
           coalesce(sum(d.otros), 0) AS otros
    INTO a FROM zadeudo(vprestamo, '2026-06-18') d WHERE d.vencida;
    vn := utransaccionid(1);
    SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
    PERFORM fabonoprestamo(vn, 15, 1, 0, vprestamo, 'CJA', '2026-06-18', a.capital, a.interes, a.moratorio, a.iva,
                           a.capital + a.interes + a.moratorio + a.iva + a.otros,
                           a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros, '', 1);
    -- ... and the rest once all of it was due.
    SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
           coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
           coalesce(sum(d.otros), 0) AS otros
    INTO a FROM zadeudo(vprestamo, '2026-08-20', 3) d;
    vn := utransaccionid(1);
    SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
    PERFORM fabonoprestamo(vn, 15, 1, 0, vprestamo, 'CJA', '2026-08-20', a.capital, a.interes, a.moratorio, a.iva,
                           a.capital + a.interes + a.moratorio + a.iva + a.otros,
                           a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros, '', 3);
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 16) THEN
    vprestamo := iprestamo('PI', 'ADM', 'ADM', 1, 0, 16, 2, 1, 1, 1, '', 12, 36, 72, '2026-09-07', '2027-09-02',
                           '2026-10-07', 1, 30, 12, 0, 0, 1200, 710, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 12000,
                           '2026-09-01', 0, 4, '', '', '', '', 'DULCES TIPICOS', 'PUESTO EN EL ZOCALO', 1);
    PERFORM fdispersacredito(utransaccionid(1), 16, 0,
                             (SELECT contratoid FROM contrato WHERE clienteid = 16 AND productopid = 'AA'),
                             'ADM', '2026-09-07', 'AA', 0, 0, vprestamo, 12000);
  END IF;
END $demo$;
