-- What a new loan application looks up: an individual product no longer offered (PIA, with no loans) and one
-- that asks for savings of a third of the amount (PIT, tantos 3); Alejandro Cuapio (15) paid his first loan
-- late (three instalments every 20 days, the first paid ten days late, the rest settled after all fell due)
-- and the bureau rated him 640 when he applied; Leticia Vega (16) has a loan in force, disbursed through the engine, whose first
-- instalment falls due two months after its delivery. Like the other loans in force, their dates count back
-- from the install day, and both applications are older than its month (the loan list opens on that month).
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
  ventrega date;
  a record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid IN (15, 16) HAVING count(*) = 2) THEN
    RETURN;
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 15) THEN
    ventrega := zdiahabil(1, current_date - 70);
    vprestamo := iprestamo('PI', 'ADM', 'ADM', 1, 0, 15, 2, 1, 1, 1, '', 3, 36, 72, to_char(ventrega, 'YYYY-MM-DD'),
                           to_char(ventrega + 60, 'YYYY-MM-DD'), to_char(ventrega + 20, 'YYYY-MM-DD'), 1, 20, 2, 0, 0,
                           0, 0, 0, 0, '', 0, 0, '', 0, 1, 640, 'ADM', 9000, to_char(ventrega - 7, 'YYYY-MM-DD'), 0,
                           4, '', '', '', '', 'INSTRUMENTAL MEDICO', '', 1);
    PERFORM fdispersacredito(utransaccionid(1), 15, 0,
                             (SELECT contratoid FROM contrato WHERE clienteid = 15 AND productopid = 'AA'),
                             'ADM', to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vprestamo, 9000);
    -- The first instalment, ten days late ...
    SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
           coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
           coalesce(sum(d.otros), 0) AS otros
    INTO a FROM zadeudo(vprestamo, ventrega + 30) d WHERE d.vencida;
    vn := utransaccionid(1);
    SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
    PERFORM fabonoprestamo(vn, 15, 1, 0, vprestamo, 'CJA', to_char(ventrega + 30, 'YYYY-MM-DD'), a.capital, a.interes,
                           a.moratorio, a.iva, a.capital + a.interes + a.moratorio + a.iva + a.otros,
                           a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros, '', 1);
    -- ... and the rest once all of it was due.
    SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
           coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
           coalesce(sum(d.otros), 0) AS otros
    INTO a FROM zadeudo(vprestamo, current_date - 2, 3) d;
    vn := utransaccionid(1);
    SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
    PERFORM fabonoprestamo(vn, 15, 1, 0, vprestamo, 'CJA', to_char(current_date - 2, 'YYYY-MM-DD'), a.capital,
                           a.interes, a.moratorio, a.iva, a.capital + a.interes + a.moratorio + a.iva + a.otros,
                           a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros, '', 3);
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 16) THEN
    ventrega := greatest(date_trunc('month', current_date)::date, current_date - 5);
    vprestamo := iprestamo('PI', 'ADM', 'ADM', 1, 0, 16, 2, 1, 1, 1, '', 12, 36, 72, to_char(ventrega, 'YYYY-MM-DD'),
                           to_char(ventrega + 60 + 330, 'YYYY-MM-DD'), to_char(ventrega + 60, 'YYYY-MM-DD'), 1, 30, 12,
                           0, 0, 1200, 710, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 12000,
                           to_char(date_trunc('month', current_date)::date - 3, 'YYYY-MM-DD'), 0, 4, '', '', '', '',
                           'DULCES TIPICOS',
                           'PUESTO EN EL ZOCALO', 1);
    PERFORM fdispersacredito(utransaccionid(1), 16, 0,
                             (SELECT contratoid FROM contrato WHERE clienteid = 16 AND productopid = 'AA'),
                             'ADM', to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vprestamo, 12000);
  END IF;
END $demo$;
