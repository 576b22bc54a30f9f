-- The regulatory form reports: R03 C-0331, R04 A-0411, R04 B-0417, R08 A-0811, R08 A-0815, R20 A-2011 and
-- R21 A-2111. Each function takes (branch, year, period, thousands), checks the year and period as the ledger
-- reports do, and returns one row: the whole FDF document that fills its blank form (resources/forms, the
-- field names of resources/forms/fields/<form>.form), figures at the end of the period. Posts nothing.
--
-- Where the figures come from:
--   - the ledger: the closing balances of the period (zsaldosposicion), gathered by the regulator's minimum
--     catalogue (zcuentasminimo: the leaf each postable account is carried into);
--   - the loan portfolio at the period's last day (cartera_al), its type (ztipocartera) and its preventive
--     estimate bands (zestimacion);
--   - the deposits at that day (captacion_al).
-- "En Miles" (thousands 1): every line is divided by 1,000 and rounded to the unit first; subtotals and totals
-- are added up from the rounded lines. Percentages and rates are never scaled.

-- A figure of a line: in thousands rounded to the unit, or in pesos to the cent. The forms print it as the
-- statements do (zimporteestado, db/accounting/estados.sql).
CREATE OR REPLACE FUNCTION zcifra(pimporte numeric, pmiles integer) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN pmiles = 1 THEN round(coalesce(pimporte, 0) / 1000, 0) ELSE round(coalesce(pimporte, 0), 2) END;
$$;

-- A percentage of two figures to two decimals, "N/A" when the denominator is 0.
CREATE OR REPLACE FUNCTION zporcientotexto(pnumerador numeric, pdenominador numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT coalesce(to_char(round(coalesce(pnumerador, 0) * 100 / nullif(pdenominador, 0), 2), 'FM999,999,990.00'),
                  'N/A');
$$;

-- The fields of a table of figures (a matrix, rows by columns, already rounded by zcifra): NAME_<row>_<col>,
-- counted from 1, in pairs for zfdf.
CREATE OR REPLACE FUNCTION zfdftabla(pnombre text, pcifras numeric[], pmiles integer) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  r text[] := '{}';
BEGIN
  FOR i IN 1 .. coalesce(array_length(pcifras, 1), 0) LOOP
    FOR j IN 1 .. coalesce(array_length(pcifras, 2), 0) LOOP
      r := r || ARRAY[pnombre || '_' || i || '_' || j, zimporteestado(pcifras[i][j], pmiles)];
    END LOOP;
  END LOOP;
  RETURN r;
END $$;

-- A table's row pdestino made the sum of rows porigenes, in columns 1 to pcolumnas.
CREATE OR REPLACE FUNCTION zsumarenglones(pcifras numeric[], pdestino integer, porigenes integer[], pcolumnas integer)
RETURNS numeric[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v numeric;
BEGIN
  FOR j IN 1 .. pcolumnas LOOP
    v := pcifras[porigenes[1]][j];
    FOR k IN 2 .. array_length(porigenes, 1) LOOP
      v := v + pcifras[porigenes[k]][j];
    END LOOP;
    pcifras[pdestino][j] := v;
  END LOOP;
  RETURN pcifras;
END $$;

-- A table's column pdestino made the sum of columns porigenes, in rows 1 to prenglones.
CREATE OR REPLACE FUNCTION zsumacolumnas(pcifras numeric[], pdestino integer, porigenes integer[], prenglones integer)
RETURNS numeric[] LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v numeric;
BEGIN
  FOR i IN 1 .. prenglones LOOP
    v := pcifras[i][porigenes[1]];
    FOR k IN 2 .. array_length(porigenes, 1) LOOP
      v := v + pcifras[i][porigenes[k]];
    END LOOP;
    pcifras[i][pdestino] := v;
  END LOOP;
  RETURN pcifras;
END $$;

-- The period a form reports on, checked as the ledger reports check it ('Ejercicio inválido: %', 'Periodo
-- inválido: %'): its last day.
CREATE OR REPLACE FUNCTION zfinperiodoregulatorio(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS date LANGUAGE plpgsql STABLE AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  RETURN (zfechasperiodo(pejercicio, pperiodo)).final;
END $$;

-- The heading every regulatory form shares (resources/forms/fields/_regulatorio.inc): the institution and
-- the branch as the statements head them (zestadoencabezado), the institution's key, year, month and the
-- unit of the figures.
CREATE OR REPLACE FUNCTION zencabezadoregulatorio(psucursalid integer, pejercicio integer, pperiodo integer,
                                                  pmiles integer) RETURNS text[]
LANGUAGE sql STABLE AS $$
  SELECT ARRAY['entidad', coalesce(e.institucion, ''), 'claveentidad', zclaveentidad(),
               'sucursal', coalesce(e.sucursal, ''),
               'ejercicio', pejercicio::text,
               'periodo', (ARRAY['ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO', 'AGOSTO',
                                 'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE', 'CIERRE'])[pperiodo],
               'cifras', CASE WHEN pmiles = 1 THEN 'MILES DE PESOS' ELSE 'PESOS' END]
  FROM (SELECT 1) x LEFT JOIN zestadoencabezado(psucursalid) e ON true;
$$;

-- The ledger's closing balances of the period (debit-positive) by leaf of the minimum catalogue: one row an
-- account carried into a leaf (zcuentasminimo), the leaf's code and the account's balance, as the position at
-- the period's end takes it (an earlier year not closed yet has its result in capital). A heading's balance is
-- the sum over the leaves its code starts (rtrim of its zeros: '110200000000' is '1102%').
CREATE OR REPLACE FUNCTION zsaldosregulatorios(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (clave text, saldo numeric)
LANGUAGE sql STABLE AS $$
  SELECT m.clave::text, s.saldofinal
  FROM zcuentasminimo() m
  JOIN zsaldosposicion(psucursalid, pejercicio, pperiodo) s ON s.cuenta = m.cuenta;
$$;

-- ---- R03 C-0331: results of securities at fair value and held to maturity.
-- The securities of the minimum catalogue are held to maturity (12 06); the interest they earned in the year
-- up to the period is the income of leaf 51 04 01 (yields of securities), as the income statement takes it:
-- period 13 without the closing entry, which brings the income to zero. Nothing is valued at fair value,
-- traded or impaired: those lines are 0.
CREATE OR REPLACE FUNCTION r03c0331(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (fdf text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vinteres numeric;
  t numeric[];
BEGIN
  PERFORM zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  -- Each account's own balance, reaching the leaf through the carried account it hangs from (a carried account
  -- turned into a heading carries its sub-accounts).
  SELECT zcifra(-coalesce(sum(s.saldo), 0), pmiles) INTO vinteres
  FROM zsaldosestado(psucursalid, pejercicio, pperiodo) s
  JOIN zcuentasacumuladas() a ON a.cuenta = s.cuenta
  JOIN zcuentasminimo() m ON m.cuenta = a.acumuladora
  WHERE m.clave LIKE '510401%';
  t := array_fill(0::numeric, ARRAY[6, 4]);
  t[1][3] := vinteres;
  t := zsumacolumnas(t, 4, '{1,2,3}', 5);
  t := zsumarenglones(t, 6, '{1,2,3,4,5}', 4);
  RETURN QUERY SELECT zfdf(VARIADIC zencabezadoregulatorio(psucursalid, pejercicio, pperiodo, pmiles)
                                    || zfdftabla('titulo', t, pmiles));
END $$;

-- ---- R04 A-0411: the portfolio by credit type at the period's end (cartera_al).
-- Rows: 1 commercial, 2 financial entities (none lent), 3 consumer (4 to 7), 4 personal (every consumer
-- loan), 5 payroll, 6 car, 7 other consumer, 8 housing (9 and 10), 9 middle and residential (every housing
-- loan), 10 social housing, 11 total (1, 2, 3, 8). Columns: current principal and interest, overdue principal
-- and interest, total. A loan is current or overdue as cartera_al's status says (vencido), principal and
-- interest alike: its outstanding principal and the ordinary interest accrued and not collected. The number
-- of loans and borrowers count the loans with principal outstanding; the rate is their yearly rate weighted
-- by that principal.
CREATE OR REPLACE FUNCTION r04a0411(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (fdf text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfin date := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  t numeric[] := array_fill(0::numeric, ARRAY[11, 5]);
  r record;
  vrenglon integer;
  vcreditos bigint := 0;
  vacreditados bigint := 0;
  vtasa text := '0.00';
BEGIN
  -- One pass over the portfolio: a line per type, and the whole for the counts and the rate.
  FOR r IN SELECT g.tipo, sum(g.capital) FILTER (WHERE g.vencido = 0) AS capvig,
                  sum(g.interes) FILTER (WHERE g.vencido = 0) AS intvig,
                  sum(g.capital) FILTER (WHERE g.vencido = 1) AS capven,
                  sum(g.interes) FILTER (WHERE g.vencido = 1) AS intven,
                  count(*) AS creditos, count(DISTINCT g.clienteid) AS acreditados,
                  round(sum(g.capital * g.tasa) / nullif(sum(g.capital), 0), 2) AS tasa
           FROM (SELECT ztipocartera(c.producto, l.personaid) AS tipo, c.vencido, c.saldoinsoluto AS capital,
                        c.interesdevengado AS interes, c.clienteid, p.tasanormal AS tasa
                 FROM cartera_al(vfin, psucursalid) c
                 -- The rate the loan had then: a payout taken back since may have paid it out again at another.
                 JOIN zprestamosal(vfin) p ON p.prestamoid = c.prestamoid
                 JOIN cliente l ON l.clienteid = c.clienteid
                 WHERE c.saldoinsoluto > 0) g
           GROUP BY GROUPING SETS ((g.tipo), ()) LOOP
    IF r.tipo IS NULL THEN
      vcreditos := r.creditos;
      vacreditados := r.acreditados;
      vtasa := coalesce(to_char(r.tasa, 'FM990.00'), '0.00');
      CONTINUE;
    END IF;
    vrenglon := CASE r.tipo WHEN 2 THEN 1 WHEN 1 THEN 4 ELSE 9 END;
    t[vrenglon][1] := zcifra(r.capvig, pmiles);
    t[vrenglon][2] := zcifra(r.intvig, pmiles);
    t[vrenglon][3] := zcifra(r.capven, pmiles);
    t[vrenglon][4] := zcifra(r.intven, pmiles);
  END LOOP;
  t := zsumarenglones(t, 3, '{4,5,6,7}', 4);
  t := zsumarenglones(t, 8, '{9,10}', 4);
  t := zsumarenglones(t, 11, '{1,2,3,8}', 4);
  t := zsumacolumnas(t, 5, '{1,2,3,4}', 11);
  RETURN QUERY SELECT zfdf(VARIADIC zencabezadoregulatorio(psucursalid, pejercicio, pperiodo, pmiles)
                                    || zfdftabla('cartera', t, pmiles)
                                    || ARRAY['numerocreditos', vcreditos::text, 'numeroacreditados', vacreditados::text,
                                             'tasapromedio', vtasa]);
END $$;

-- ---- R04 B-0417: the portfolio by rating grade and the preventive estimates it requires.
-- Each loan with principal outstanding at the period's end falls in the band of its portfolio type that its
-- days overdue reach (estimacionpreventiva); the grade's line shows the principal by type and the estimate:
-- each loan's principal times its band's percentage, to the cent, added up, so that the grade's estimate is the
-- sum of the loans' estimates R04 C-0451 reports.
-- Rows A-1, A-2, B-1, B-2, B-3, C-1, C-2, D, E and the total; columns commercial, consumer, housing, total
-- and estimate. The estimate constituted is the credit balance of the products' reserve accounts
-- (cuentaactivoreserva) in the ledger; excess (shortfall) = constituted less required.
CREATE OR REPLACE FUNCTION r04b0417(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (fdf text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfin date := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  vgrados text[] := ARRAY['A-1', 'A-2', 'B-1', 'B-2', 'B-3', 'C-1', 'C-2', 'D', 'E'];
  t numeric[] := array_fill(0::numeric, ARRAY[10, 5]);
  r record;
  i integer;
  vcolumna integer;
  vconstituida numeric;
BEGIN
  FOR r IN SELECT g.tipo, e.grado, sum(g.capital) AS capital, sum(round(g.capital * e.porcentaje / 100, 2)) AS estimacion
           FROM (SELECT ztipocartera(c.producto, l.personaid) AS tipo, c.diasatraso, c.saldoinsoluto AS capital
                 FROM cartera_al(vfin, psucursalid) c
                 JOIN cliente l ON l.clienteid = c.clienteid
                 WHERE c.saldoinsoluto > 0) g
           CROSS JOIN LATERAL zestimacion(g.tipo, g.diasatraso) e
           GROUP BY g.tipo, e.grado LOOP
    i := array_position(vgrados, r.grado);
    vcolumna := CASE r.tipo WHEN 2 THEN 1 WHEN 1 THEN 2 ELSE 3 END;
    t[i][vcolumna] := t[i][vcolumna] + zcifra(r.capital, pmiles);
    t[i][5] := t[i][5] + r.estimacion;
  END LOOP;
  FOR i IN 1 .. 9 LOOP
    t[i][5] := zcifra(t[i][5], pmiles);
  END LOOP;
  t := zsumacolumnas(t, 4, '{1,2,3}', 9);
  t := zsumarenglones(t, 10, '{1,2,3,4,5,6,7,8,9}', 5);
  SELECT zcifra(-coalesce(sum(s.saldofinal), 0), pmiles) INTO vconstituida
  FROM zsaldosperiodos(psucursalid, pejercicio, pperiodo, pperiodo) s
  WHERE s.cuenta IN (SELECT DISTINCT a.cuentaactivoreserva FROM productoa a WHERE a.cuentaactivoreserva IS NOT NULL);
  RETURN QUERY SELECT zfdf(VARIADIC zencabezadoregulatorio(psucursalid, pejercicio, pperiodo, pmiles)
                                    || zfdftabla('calificacion', t, pmiles)
                                    || ARRAY['estimacionrequerida', zimporteestado(t[10][5], pmiles),
                                             'estimacionconstituida', zimporteestado(vconstituida, pmiles),
                                             'excesoinsuficiencia', zimporteestado(vconstituida - t[10][5], pmiles)]);
END $$;

-- ---- Deposits and borrowings of R08 A-0811, R08 A-0815 and R20 A-2011.

-- The deposits at the period's end by kind (1 savings, the demand deposits; 2 term) and band of days to
-- maturity: 1 up to 7 days (a matured term deposit still held counts here), 2 8 to 30, 3 31 to 90, 4 91 to
-- 180, 5 181 to 365, 6 over 365, 7 without term (demand). Other contracts of the reserved non-client (1)
-- add their balance but are not counted as accounts (its clearing contract is no deposit: captacion_al leaves
-- it out). Social share is capital, not a deposit.
CREATE OR REPLACE FUNCTION zcaptacionregulatoria(pfecha date, psucursalid integer)
RETURNS TABLE (clasificacion integer, banda integer, cuentas bigint, saldo numeric, interes numeric,
               saldotasa numeric)
LANGUAGE sql STABLE AS $$
  SELECT c.clasificacion,
         CASE WHEN c.clasificacion = 1 OR c.fechavencimiento IS NULL THEN 7
              WHEN c.diasvencimiento <= 7 THEN 1 WHEN c.diasvencimiento <= 30 THEN 2
              WHEN c.diasvencimiento <= 90 THEN 3 WHEN c.diasvencimiento <= 180 THEN 4
              WHEN c.diasvencimiento <= 365 THEN 5 ELSE 6 END,
         count(*) FILTER (WHERE c.clienteid > 1 AND c.saldo <> 0), sum(c.saldo), sum(c.interesdevengado),
         sum(c.saldo * c.tasa)
  FROM captacion_al(pfecha, psucursalid) c
  WHERE c.clasificacion IN (1, 2)
  GROUP BY 1, 2;
$$;

-- The borrowings in the ledger: the credit balance of the catalogue's heading 23 (bank and other borrowings)
-- at the period's end, and the number of its accounts holding one. The ledger carries no maturity for them.
CREATE OR REPLACE FUNCTION zprestamosrecibidos(psucursalid integer, pejercicio integer, pperiodo integer,
                                               OUT saldo numeric, OUT cuentas bigint)
LANGUAGE sql STABLE AS $$
  SELECT -coalesce(sum(s.saldo), 0), count(*) FILTER (WHERE s.saldo <> 0)
  FROM zsaldosregulatorios(psucursalid, pejercicio, pperiodo) s
  WHERE s.clave LIKE '23%';
$$;

-- ---- R08 A-0811: deposits and borrowings.
-- Rows: 1 demand deposits (= 2), 2 savings deposits (classification 1), 3 term deposits (4 and 5), 4
-- withdrawable on set days (none), 5 fixed term (classification 2), 6 total deposits (1 and 3), 7 bank
-- borrowings, 8 other borrowings (none), 9 total borrowings. Columns: accounts, balance, interest accrued
-- and not paid (captacion_al), the rate weighted by balance (never scaled).
CREATE OR REPLACE FUNCTION r08a0811(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (fdf text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfin date := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  t numeric[] := array_fill(0::numeric, ARRAY[9, 3]);
  vtasa numeric[] := array_fill(0::numeric, ARRAY[9, 2]); -- balance x rate, balance
  r record;
  p record;
  vcampos text[] := '{}';
BEGIN
  FOR r IN SELECT c.clasificacion, sum(c.cuentas) AS cuentas, sum(c.saldo) AS saldo, sum(c.interes) AS interes,
                  sum(c.saldotasa) AS saldotasa
           FROM zcaptacionregulatoria(vfin, psucursalid) c GROUP BY 1 LOOP
    IF r.clasificacion = 1 THEN
      t[2][1] := r.cuentas; t[2][2] := zcifra(r.saldo, pmiles); t[2][3] := zcifra(r.interes, pmiles);
      vtasa[2][1] := r.saldotasa; vtasa[2][2] := r.saldo;
    ELSE
      t[5][1] := r.cuentas; t[5][2] := zcifra(r.saldo, pmiles); t[5][3] := zcifra(r.interes, pmiles);
      vtasa[5][1] := r.saldotasa; vtasa[5][2] := r.saldo;
    END IF;
  END LOOP;
  p := zprestamosrecibidos(psucursalid, pejercicio, pperiodo);
  t[7][1] := p.cuentas;
  t[7][2] := zcifra(p.saldo, pmiles);
  t := zsumarenglones(t, 1, '{2}', 3);
  t := zsumarenglones(t, 3, '{4,5}', 3);
  t := zsumarenglones(t, 6, '{1,3}', 3);
  t := zsumarenglones(t, 9, '{7,8}', 3);
  vtasa := zsumarenglones(vtasa, 1, '{2}', 2);
  vtasa := zsumarenglones(vtasa, 3, '{4,5}', 2);
  vtasa := zsumarenglones(vtasa, 6, '{1,3}', 2);
  FOR i IN 1 .. 9 LOOP
    vcampos := vcampos || ARRAY['captacion_' || i || '_1', t[i][1]::bigint::text,
                                'captacion_' || i || '_2', zimporteestado(t[i][2], pmiles),
                                'captacion_' || i || '_3', zimporteestado(t[i][3], pmiles),
                                'captacion_' || i || '_4',
                                coalesce(to_char(round(vtasa[i][1] / nullif(vtasa[i][2], 0), 2), 'FM990.00'), '0.00')];
  END LOOP;
  RETURN QUERY SELECT zfdf(VARIADIC zencabezadoregulatorio(psucursalid, pejercicio, pperiodo, pmiles) || vcampos);
END $$;

-- ---- R08 A-0815: the same balances by days to maturity.
-- Rows: 1 demand deposits (= 2), 2 savings deposits, 3 term deposits, 4 total deposits (1 and 3), 5 bank
-- borrowings, 6 other borrowings (none), 7 total borrowings, 8 grand total. Columns: 1 to 7 days, 8 to 30,
-- 31 to 90, 91 to 180, 181 to 365, over 365, without term, total. Demand deposits have no term; the ledger
-- gives the borrowings none either.
CREATE OR REPLACE FUNCTION r08a0815(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (fdf text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfin date := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  t numeric[] := array_fill(0::numeric, ARRAY[8, 8]);
  r record;
BEGIN
  FOR r IN SELECT c.clasificacion, c.banda, c.saldo FROM zcaptacionregulatoria(vfin, psucursalid) c LOOP
    t[CASE WHEN r.clasificacion = 1 THEN 2 ELSE 3 END][r.banda] := zcifra(r.saldo, pmiles);
  END LOOP;
  t[5][7] := zcifra((zprestamosrecibidos(psucursalid, pejercicio, pperiodo)).saldo, pmiles);
  t := zsumarenglones(t, 1, '{2}', 7);
  t := zsumarenglones(t, 4, '{1,3}', 7);
  t := zsumarenglones(t, 7, '{5,6}', 7);
  t := zsumarenglones(t, 8, '{4,7}', 7);
  t := zsumacolumnas(t, 8, '{1,2,3,4,5,6,7}', 8);
  RETURN QUERY SELECT zfdf(VARIADIC zencabezadoregulatorio(psucursalid, pejercicio, pperiodo, pmiles)
                                    || zfdftabla('plazo', t, pmiles));
END $$;

-- ---- R20 A-2011: liquidity coefficient.
-- Liquid assets: cash (11 02) and banks (11 04) from the ledger, and the securities (12), which the ledger
-- holds without a maturity and the catalogue holds to maturity as short bank notes. Short-term liabilities:
-- the demand deposits, the term deposits maturing within 30 days (captacion_al) and the borrowings (23),
-- all of them since the ledger gives them no maturity. Coefficient = liquid assets over short-term
-- liabilities, percent ("N/A" without liabilities); the minimum required is 10 %.
CREATE OR REPLACE FUNCTION r20a2011(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (fdf text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfin date := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  vcaja numeric; vbancos numeric; vvalores numeric; vprestamos numeric;
  vvista numeric; vplazo numeric;
  vactivos numeric; vpasivos numeric;
BEGIN
  SELECT zcifra(sum(s.saldo) FILTER (WHERE s.clave LIKE '1102%'), pmiles),
         zcifra(sum(s.saldo) FILTER (WHERE s.clave LIKE '1104%'), pmiles),
         zcifra(sum(s.saldo) FILTER (WHERE s.clave LIKE '12%'), pmiles),
         zcifra(-sum(s.saldo) FILTER (WHERE s.clave LIKE '23%'), pmiles)
    INTO vcaja, vbancos, vvalores, vprestamos
  FROM zsaldosregulatorios(psucursalid, pejercicio, pperiodo) s;
  SELECT zcifra(sum(c.saldo) FILTER (WHERE c.clasificacion = 1), pmiles),
         zcifra(sum(c.saldo) FILTER (WHERE c.clasificacion = 2 AND c.banda IN (1, 2)), pmiles)
    INTO vvista, vplazo
  FROM zcaptacionregulatoria(vfin, psucursalid) c;
  vactivos := vcaja + vbancos + vvalores;
  vpasivos := vvista + vplazo + vprestamos;
  RETURN QUERY SELECT zfdf(VARIADIC zencabezadoregulatorio(psucursalid, pejercicio, pperiodo, pmiles)
    || ARRAY['liquidez_1_1', zimporteestado(vcaja, pmiles), 'liquidez_2_1', zimporteestado(vbancos, pmiles),
             'liquidez_3_1', zimporteestado(vvalores, pmiles), 'liquidez_4_1', zimporteestado(vactivos, pmiles),
             'liquidez_5_1', zimporteestado(vvista, pmiles), 'liquidez_6_1', zimporteestado(vplazo, pmiles),
             'liquidez_7_1', zimporteestado(vprestamos, pmiles), 'liquidez_8_1', zimporteestado(vpasivos, pmiles),
             'liquidez_9_1', zporcientotexto(vactivos, vpasivos), 'liquidez_10_1', '10.00']);
END $$;

-- ---- R21 A-2111: capital requirement for credit and market risk against net capital.
-- Risk-weighted assets from the ledger's closing balances: credit risk, the loan portfolio (13 and 13 5)
-- net of its estimates (13 9) at 100 %, and the other assets, bank deposits (11 04) at 20 % and the other
-- receivables (14) and fixed assets net (16) at 100 %; cash weighs nothing. Market risk: the positions at a
-- fixed rate, the securities (12) and the term deposits (captacion_al), at 10 %. Operational risk: 10 % of
-- the credit and market risk weighted. Each requirement is 8 % of its weighted assets. Net capital is the
-- equity (4, an earlier year's result not closed yet included) with the year's result (income 5 less
-- expenses 6); the capitalisation level is net capital over the total requirement, percent, and its category
-- I from 150 %, II from 100 %, III from 80 %, IV below.
CREATE OR REPLACE FUNCTION r21a2111(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (fdf text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfin date := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  t numeric[] := array_fill(0::numeric, ARRAY[6, 2]);
  s record;
  vplazo numeric;
  vcapital numeric;
  vnicap numeric;
BEGIN
  SELECT coalesce(sum(x.saldo) FILTER (WHERE x.clave LIKE '13%'), 0) AS cartera,
         coalesce(sum(x.saldo) FILTER (WHERE x.clave LIKE '1104%'), 0) AS bancos,
         coalesce(sum(x.saldo) FILTER (WHERE x.clave LIKE '14%' OR x.clave LIKE '16%'), 0) AS otros,
         coalesce(sum(x.saldo) FILTER (WHERE x.clave LIKE '12%'), 0) AS valores,
         -coalesce(sum(x.saldo) FILTER (WHERE x.clave ~ '^[456]'), 0) AS capital
    INTO s
  FROM zsaldosregulatorios(psucursalid, pejercicio, pperiodo) x;
  SELECT coalesce(sum(c.saldo), 0) INTO vplazo FROM zcaptacionregulatoria(vfin, psucursalid) c WHERE c.clasificacion = 2;
  t[2][1] := zcifra(s.cartera, pmiles);
  t[3][1] := zcifra(s.bancos * 0.20 + s.otros, pmiles);
  t[4][1] := zcifra((s.valores + vplazo) * 0.10, pmiles);
  t[5][1] := zcifra((s.cartera + s.bancos * 0.20 + s.otros + (s.valores + vplazo) * 0.10) * 0.10, pmiles);
  FOR i IN 2 .. 5 LOOP
    t[i][2] := round(t[i][1] * 0.08, CASE WHEN pmiles = 1 THEN 0 ELSE 2 END);
  END LOOP;
  t := zsumarenglones(t, 1, '{2,3}', 2);
  t := zsumarenglones(t, 6, '{1,4,5}', 2);
  vcapital := zcifra(s.capital, pmiles);
  vnicap := round(vcapital * 100 / nullif(t[6][2], 0), 2);
  RETURN QUERY SELECT zfdf(VARIADIC zencabezadoregulatorio(psucursalid, pejercicio, pperiodo, pmiles)
    || zfdftabla('requerimiento', t, pmiles)
    || ARRAY['capitalneto', zimporteestado(vcapital, pmiles), 'nicap', zporcientotexto(vcapital, t[6][2]),
             'categoria', CASE WHEN vnicap IS NULL OR vnicap >= 150 THEN 'I' WHEN vnicap >= 100 THEN 'II'
                               WHEN vnicap >= 80 THEN 'III' ELSE 'IV' END]);
END $$;
