-- What the group and employer payment windows of the cash desk take, with dates taken from the install day:
--   "COMERCIANTES DEL PORTAL" has a group loan in force of two members, its president José Luis Peña (3) and
--   Ernesto Salgado (12), weekly from ten days before the install day (a day or two fewer when that day is not
--   a working day). Both took their loan in cash from their savings on the day it was credited. José Luis paid
--   the two instalments due so far on their dates at the teller CJA's window; Ernesto has paid nothing and is
--   ten days in arrears. The group's application of July waits apart.
--   The consultancy SERVICIOS DE INGENIERÍA NARVARTE, S.C., where the engineer Carmen Rodríguez (9) works, has
--   the consultant Patrick O'Brien (5) on its staff too. Carmen's loan has an instalment in arrears and the
--   next due within a week (prestamos.sql); Patrick holds a payroll loan paid every fortnight, delivered three
--   days before the install day (and taken in cash), whose first instalment falls due at the end of the install
--   day's fortnight (the 15th or the last day of the month, or the next working day).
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
     OR (SELECT count(*) FROM integrante i WHERE i.grupoid = 3 AND i.clienteid IN (3, 12)) <> 2
     OR EXISTS (SELECT 1 FROM prestamo p WHERE p.grupoid = 3 AND p.estatusprestamoid IN (3, 4, 6)) THEN
    RETURN;
  END IF;
  vprimero := current_date - 10;
  WHILE zdiahabil(1, vprimero) <> vprimero LOOP
    vprimero := vprimero + 1;
  END LOOP;
  ventrega := vprimero - 7;
  FOR m IN SELECT i.integranteid, i.clienteid, x.monto, x.tipo, x.paga
           FROM integrante i
           JOIN (VALUES (3, 7000, 1, true), (12, 5000, 4, false))
             AS x (clienteid, monto, tipo, paga) ON x.clienteid = i.clienteid
           WHERE i.grupoid = 3 ORDER BY i.nointegrante LOOP
    vid := iprestamo('PG', 'ADM', 'ADM', 3, m.integranteid, m.clienteid, 2, 1, 1, 1, '', 16, 48, 96,
                     to_char(ventrega, 'YYYY-MM-DD'), '', to_char(vprimero, 'YYYY-MM-DD'), 1, 7, 4, 0, 0,
                     0, fcalificacionscoring(m.clienteid), 0, 0, '', 0, 0,
                     '', 0, fcicloprestamo(m.clienteid), fcalificacionburo(m.clienteid), 'ADM', m.monto,
                     to_char(ventrega, 'YYYY-MM-DD'), vsolicitud, m.tipo, '', '', '', '', 'CAPITAL DE TRABAJO',
                     'REUNION LOS JUEVES EN EL PORTAL', 1);
    IF vsolicitud = 0 THEN
      SELECT p.nosolicitud INTO vsolicitud FROM prestamo p WHERE p.prestamoid = vid;
    END IF;
    PERFORM fdispersacredito(0, m.clienteid, 0, 0, 'ADM', to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vid, m.monto);
    -- The members take their loan in cash at the same visit.
    PERFORM fretiro(utransaccionid(1), m.clienteid, 0,
                    (SELECT ct.contratoid FROM contrato ct WHERE ct.clienteid = m.clienteid AND ct.productopid = 'AA'
                     AND ct.estatuscontratoid = 1 ORDER BY ct.contratoid LIMIT 1),
                    'CJA', to_char(ventrega, 'YYYY-MM-DD'), 'AA', m.monto, m.monto, 'RETIRO DEL PRESTAMO GRUPAL', 0);
    -- The instalments due so far, each paid on its date by those who pay.
    k := 1;
    WHILE m.paga LOOP
      SELECT x.fechavencimiento INTO vdia FROM amortizacion x WHERE x.prestamoid = vid AND x.noamortizacion = k;
      EXIT WHEN vdia IS NULL OR vdia > current_date;
      SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
             coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
             coalesce(sum(d.otros), 0) AS otros
      INTO a FROM zadeudo(vid, vdia, k) d WHERE d.noamortizacion <= k;
      SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
      PERFORM fabonoprestamo(utransaccionid(1), m.clienteid, 1, 0, vid, 'CJA', to_char(vdia, 'YYYY-MM-DD'),
                             a.capital, a.interes, a.moratorio, a.iva,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros,
                             'ABONO SEMANAL DEL GRUPO', k);
      k := k + 1;
    END LOOP;
  END LOOP;
END $demo$;

-- Patrick joins the engineering consultancy's staff with a payroll loan.
DO $demo$
DECLARE
  vfin date;
  ventrega date := current_date - 3;
  vprestamo integer;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM empresa WHERE empresaid = 5) OR NOT EXISTS (SELECT 1 FROM productoa WHERE producto = 'PI')
     OR NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 5)
     OR EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 5 AND p.quincenal) THEN
    RETURN;
  END IF;
  UPDATE cliente SET empresaid = 5 WHERE clienteid = 5 AND empresaid IS NULL;
  -- The first end of a fortnight after the install day: an instalment due on the install day itself would
  -- leave interest due that the recovery demo's payment ahead of time must cover first.
  vfin := CASE WHEN extract(day FROM current_date + 1) <= 15 THEN date_trunc('month', current_date + 1)::date + 14
               ELSE (date_trunc('month', current_date + 1) + interval '1 month - 1 day')::date END;
  vprestamo := iprestamo('PI', 'ADM', 'ADM', 1, 0, 5, 2, 2, 3, 1, '', 24, 36, 72, to_char(ventrega, 'YYYY-MM-DD'), '',
                         to_char(vfin, 'YYYY-MM-DD'), 1, 15, 12, 0, 1, 0, 0, 0, 0, '', 0, 0, '', 0, fcicloprestamo(5), 0,
                         'ADM', 12000, to_char(ventrega - 2, 'YYYY-MM-DD'), 0, 4, '', '', '', '', 'EQUIPO DE COMPUTO',
                         'DESCUENTO POR NOMINA', 1);
  PERFORM fdispersacredito(0, 5, 0, 0, 'ADM', to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vprestamo, 12000);
  PERFORM fretiro(utransaccionid(1), 5, 0,
                  (SELECT ct.contratoid FROM contrato ct WHERE ct.clienteid = 5 AND ct.productopid = 'AA'
                   AND ct.estatuscontratoid = 1 ORDER BY ct.contratoid LIMIT 1),
                  'CJA', to_char(ventrega, 'YYYY-MM-DD'), 'AA', 12000, 12000, 'RETIRO DEL PRESTAMO', 0);
  -- For recuperacion.sql, which pays on it in this install only.
  PERFORM set_config('zelvo.demo_prestamonomina', vprestamo::text, true);
END $demo$;
