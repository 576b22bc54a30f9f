-- Overdue loans for the collection letters, disbursed through the loan engine with dates counted back from
-- the install day, so that the letters' window finds loans in several ranges beside Carmen Rodríguez's (20
-- days, the second): Ernesto Salgado (12) owes his first monthly instalment since about 8 days; María
-- Guadalupe Hernández (2) paid her first one on its day and owes the rest since about 45; Abarrotes La
-- Guadalupana (8), which settled its first loan, owes its second since about 125 days, a loan with three
-- guarantors (its two partners and the wife of the first). A due date on a Sunday or a holiday moves to the
-- next working day, so a count may be a day or two shorter. None of them falls due on the install day; they
-- were applied for more than a month before Carmen Rodríguez's loan or after it, never in the install month,
-- and none is paid out before the demo ledger's first year.
DO $$
DECLARE
  vusuario text := 'ADM';
  vid integer;
  vsolicitud date;
  ventrega date;
  vvence date;
  vn integer;
  vfactura integer;
  a record;
BEGIN
  IF to_regclass('public.aval') IS NULL OR NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid IN (2, 8, 12)
                                                       HAVING count(*) = 3)
     OR NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'GES') THEN
    RETURN;
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 12 AND p.destino = 'VAPORERA Y REFRIGERADOR') THEN
    vsolicitud := greatest(current_date - 85, date '2026-01-01');
    ventrega := greatest(current_date - 38, vsolicitud + 3);
    vid := iprestamo('PI', 'GES', vusuario, 1, 0, 12, 2, 1, 1, 1, '', 6, 36, 72, to_char(ventrega, 'YYYY-MM-DD'),
                     to_char(ventrega + 180, 'YYYY-MM-DD'), to_char(ventrega + 30, 'YYYY-MM-DD'), 1, 30, 6, 0, 0, 0,
                     0, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario, 5000, to_char(vsolicitud, 'YYYY-MM-DD'), 0, 4, '', '',
                     '', '', 'VAPORERA Y REFRIGERADOR', '', 1);
    PERFORM fdispersacredito(0, 12, 0, 0, vusuario, to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vid, 5000);
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 2 AND p.destino = 'MAQUINA DE COSER') THEN
    vsolicitud := greatest(current_date - 110, date '2026-01-01');
    ventrega := greatest(current_date - 105, vsolicitud + 3);
    vid := iprestamo('PI', 'GES', vusuario, 1, 0, 2, 2, 1, 1, 1, '', 10, 36, 72, to_char(ventrega, 'YYYY-MM-DD'),
                     to_char(ventrega + 300, 'YYYY-MM-DD'), to_char(ventrega + 30, 'YYYY-MM-DD'), 1, 30, 10, 0, 0, 0,
                     0, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario, 8000, to_char(vsolicitud, 'YYYY-MM-DD'), 0, 4, '', '',
                     '', '', 'MAQUINA DE COSER', '', 1);
    PERFORM fdispersacredito(0, 2, 0, 0, vusuario, to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vid, 8000);
    -- The first instalment, paid at the till on the day it fell due.
    SELECT x.fechavencimiento INTO vvence FROM amortizacion x WHERE x.prestamoid = vid AND x.noamortizacion = 1;
    IF vvence < current_date THEN
      SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
             coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
             coalesce(sum(d.otros), 0) AS otros
      INTO a FROM zadeudo(vid, vvence) d WHERE d.vencida;
      vn := utransaccionid(1);
      SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
      PERFORM fabonoprestamo(vn, 2, 1, 0, vid, 'CJA', to_char(vvence, 'YYYY-MM-DD'), a.capital, a.interes,
                             a.moratorio, a.iva, a.capital + a.interes + a.moratorio + a.iva + a.otros,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros, '', 1);
    END IF;
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 8 AND p.destino = 'REFRIGERADORES PARA BEBIDAS') THEN
    vsolicitud := greatest(current_date - 160, date '2026-01-01');
    ventrega := greatest(current_date - 155, vsolicitud + 3);
    vid := iprestamo('PI', 'GES', vusuario, 1, 0, 8, 2, 1, 1, 1, '', 12, 36, 72, to_char(ventrega, 'YYYY-MM-DD'),
                     to_char(ventrega + 360, 'YYYY-MM-DD'), to_char(ventrega + 30, 'YYYY-MM-DD'), 1, 30, 12, 0, 0, 0,
                     0, 0, 0, '', 0, 0, '', 0, 2, 0, vusuario, 30000, to_char(vsolicitud, 'YYYY-MM-DD'), 0, 4, '', '',
                     '', '', 'REFRIGERADORES PARA BEBIDAS', 'SEGUNDO CREDITO; LO AVALAN LOS DOS SOCIOS Y LA ESPOSA DEL PRIMERO', 1);
    PERFORM iaval(1, vid, 0, 1, 'JORGE', 'GÓMEZ', 'FLORES', 'AV. 18 PONIENTE', '502', '', 'CALLE 5 NTE. Y CALLE 7 NTE.',
                  'TIENDA DE ABARROTES EN LA ESQUINA', 72000, '2222487766', '2222487767', '2221102030', '', 1, 1,
                  '07:00 A 15:00', '16:00 A 22:00', 28000, 0, 14000, 'SOCIO ADMINISTRADOR DE LA TIENDA', 'SOCIO', 7, 1,
                  21);
    PERFORM iaval(1, vid, 0, 1, 'GUADALUPE', 'ÁVILA', 'NÚÑEZ', 'AV. 18 PONIENTE', '502', '', 'CALLE 5 NTE. Y CALLE 7 NTE.',
                  'TIENDA DE ABARROTES EN LA ESQUINA', 72000, '2222487766', '', '2227794410', '', 0, 0, '',
                  '09:00 A 20:00', 0, 0, 0, 'ATIENDE EL MOSTRADOR', 'ESPOSA DEL SOCIO', 7, 1, 21);
    PERFORM iaval(1, vid, 0, 1, 'ÓSCAR', 'IBÁÑEZ', 'PEÑA', 'CALLE 9 NORTE', '1402', 'B', 'AV. 14 PTE. Y AV. 16 PTE.',
                  'PORTÓN NEGRO', 72000, '', '2222401588', '2226017733', '', 1, 1, '05:00 A 13:00', '14:00 A 22:00',
                  21000, 0, 12500, 'SOCIO; LLEVA EL REPARTO', 'SOCIO', 1, 1, 21);
    PERFORM fdispersacredito(0, 8, 0, 0, vusuario, to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vid, 30000);
  END IF;
END $$;
