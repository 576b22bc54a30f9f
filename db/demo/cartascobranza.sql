-- Overdue loans for the collection letters, disbursed through the loan engine with dates counted back from
-- the install day, so that the letters' window finds loans in every range (Carmen Rodríguez's, 20 days
-- overdue, stands in the second): José Luis Peña (3) owes his first monthly instalment since about 8 days;
-- Panificadora La Espiga (11) since about 45, with three guarantors (its partner, his wife and a second
-- partner); Ernesto Salgado (12) paid his first instalment on its day and owes the rest since about 75 days;
-- and Abarrotes La Guadalupana (8), which settled its first loan, owes its second since about 125. A due date
-- on a Sunday or a holiday moves to the next working day, so a count may be a day or two shorter. None of
-- them falls due on the install day, and no delivery is earlier than the demo ledger's first year.
DO $$
DECLARE
  vusuario text := 'ADM';
  vid integer;
  ventrega date;
  vvence date;
  vn integer;
  vfactura integer;
  a record;
BEGIN
  IF to_regclass('public.aval') IS NULL OR NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid IN (3, 8, 11, 12)
                                                       HAVING count(*) = 4)
     OR NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'GES') THEN
    RETURN;
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 3 AND p.destino = 'SURTIDO DE LA TIENDA') THEN
    ventrega := greatest(current_date - 38, date '2026-01-02');
    vid := iprestamo('PI', 'GES', vusuario, 1, 0, 3, 2, 1, 1, 1, '', 6, 36, 72, to_char(ventrega, 'YYYY-MM-DD'),
                     to_char(ventrega + 180, 'YYYY-MM-DD'), to_char(ventrega + 30, 'YYYY-MM-DD'), 1, 30, 6, 0, 0, 0,
                     0, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario, 5000, to_char(ventrega - 4, 'YYYY-MM-DD'), 0, 4, '',
                     '', '', '', 'SURTIDO DE LA TIENDA', '', 1);
    PERFORM fdispersacredito(0, 3, 0, 0, vusuario, to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vid, 5000);
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 11 AND p.destino = 'HORNO INDUSTRIAL') THEN
    ventrega := greatest(current_date - 75, date '2026-01-02');
    vid := iprestamo('PI', 'GES', vusuario, 1, 0, 11, 2, 1, 1, 1, '', 12, 36, 72, to_char(ventrega, 'YYYY-MM-DD'),
                     to_char(ventrega + 360, 'YYYY-MM-DD'), to_char(ventrega + 30, 'YYYY-MM-DD'), 1, 30, 12, 0, 0, 0,
                     0, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario, 30000, to_char(ventrega - 6, 'YYYY-MM-DD'), 0, 4, '',
                     '', '', '', 'HORNO INDUSTRIAL', 'AVALADO POR LOS DOS SOCIOS Y LA ESPOSA DEL PRIMERO', 1);
    PERFORM iaval(1, vid, 0, 1, 'RAÚL', 'CASTILLO', 'MORENO', 'AV. 11 SUR', '3302', '', 'CALLE 33 PTE. Y CALLE 35 PTE.',
                  'PANADERÍA EN LA PLANTA BAJA', 72050, '2222339010', '2222339011', '2227781245', '', 1, 1,
                  '05:00 A 14:00', '15:00 A 21:00', 28000, 0, 14000, 'SOCIO ADMINISTRADOR DE LA PANIFICADORA', 'SOCIO',
                  4, 1, 21);
    PERFORM iaval(1, vid, 0, 1, 'GUADALUPE', 'ÁVILA', 'NÚÑEZ', 'AV. 11 SUR', '3302', '', 'CALLE 33 PTE. Y CALLE 35 PTE.',
                  'PANADERÍA EN LA PLANTA BAJA', 72050, '2222339010', '', '2227794410', '', 0, 0, '', '09:00 A 20:00',
                  0, 0, 0, 'ATIENDE EL MOSTRADOR', 'ESPOSA DEL SOCIO', 4, 1, 21);
    PERFORM iaval(1, vid, 0, 1, 'ÓSCAR', 'IBÁÑEZ', 'PEÑA', 'CALLE 9 NORTE', '1402', 'B', 'AV. 14 PTE. Y AV. 16 PTE.',
                  'PORTÓN NEGRO', 72000, '', '2222401588', '2226017733', '', 1, 1, '05:00 A 13:00', '14:00 A 22:00',
                  21000, 0, 12500, 'SOCIO; LLEVA EL REPARTO', 'SOCIO', 1, 1, 21);
    PERFORM fdispersacredito(0, 11, 0, 0, vusuario, to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vid, 30000);
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 12 AND p.destino = 'VAPORERA Y REFRIGERADOR') THEN
    ventrega := greatest(current_date - 135, date '2026-01-02');
    vid := iprestamo('PI', 'GES', vusuario, 1, 0, 12, 2, 1, 1, 1, '', 10, 36, 72, to_char(ventrega, 'YYYY-MM-DD'),
                     to_char(ventrega + 300, 'YYYY-MM-DD'), to_char(ventrega + 30, 'YYYY-MM-DD'), 1, 30, 10, 0, 0, 0,
                     0, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario, 8000, to_char(ventrega - 5, 'YYYY-MM-DD'), 0, 4, '',
                     '', '', '', 'VAPORERA Y REFRIGERADOR', '', 1);
    PERFORM fdispersacredito(0, 12, 0, 0, vusuario, to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vid, 8000);
    -- The first instalment, paid at the till on the day it fell due.
    SELECT x.fechavencimiento INTO vvence FROM amortizacion x WHERE x.prestamoid = vid AND x.noamortizacion = 1;
    IF vvence < current_date THEN
      SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
             coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
             coalesce(sum(d.otros), 0) AS otros
      INTO a FROM zadeudo(vid, vvence) d WHERE d.vencida;
      vn := utransaccionid(1);
      SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
      PERFORM fabonoprestamo(vn, 12, 1, 0, vid, 'CJA', to_char(vvence, 'YYYY-MM-DD'), a.capital, a.interes,
                             a.moratorio, a.iva, a.capital + a.interes + a.moratorio + a.iva + a.otros,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros, '', 1);
    END IF;
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 8 AND p.destino = 'REFRIGERADORES PARA BEBIDAS') THEN
    ventrega := greatest(current_date - 155, date '2026-01-02');
    vid := iprestamo('PI', 'GES', vusuario, 1, 0, 8, 2, 1, 1, 1, '', 6, 36, 72, to_char(ventrega, 'YYYY-MM-DD'),
                     to_char(ventrega + 180, 'YYYY-MM-DD'), to_char(ventrega + 30, 'YYYY-MM-DD'), 1, 30, 6, 0, 0, 0,
                     0, 0, 0, '', 0, 0, '', 0, 2, 0, vusuario, 9000, to_char(ventrega - 7, 'YYYY-MM-DD'), 0, 4, '',
                     '', '', '', 'REFRIGERADORES PARA BEBIDAS', 'SEGUNDO CREDITO', 1);
    PERFORM fdispersacredito(0, 8, 0, 0, vusuario, to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vid, 9000);
  END IF;
END $$;
