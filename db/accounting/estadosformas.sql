-- The financial statements delivered as filled forms: changes in capital (rcambioscapital), sources and uses
-- of funds (rorigen_aplicacion) and financial ratios (rrazones). Each returns, in one row and column, the FDF
-- of its blank form (resources/forms/fields/<form>.form), built from the ledger's balances (balanza.sql) on the
-- rules of db/accounting/ESTADOS.md. Read-only: they post nothing.

-- The ledger groups the three forms read. A group is every postable account whose code starts with one of its
-- patterns (all of them when it has none) and whose rubro is one of its rubros (any when it has none), less
-- the codes of its exclusions. The capital groups 10 to 13 split rubro 2 between them.
CREATE OR REPLACE FUNCTION zgruposestado()
RETURNS TABLE (grupo integer, nombre text, patrones text[], rubros integer[], excluidos text[])
LANGUAGE sql IMMUTABLE AS $$
  VALUES
    (1, 'DISPONIBILIDADES', ARRAY['11%'], NULL::integer[], '{}'::text[]),
    (2, 'CARTERA VIGENTE', ARRAY['13%'], NULL, '{}'),
    (3, 'CARTERA VENCIDA', ARRAY['14%'], NULL, '{}'),
    (4, 'ESTIMACION PREVENTIVA', ARRAY['15%'], NULL, '{}'),
    (5, 'INMUEBLES, MOBILIARIO Y EQUIPO', ARRAY['17%'], NULL, ARRAY['1702%']),
    (6, 'DEPRECIACION ACUMULADA', ARRAY['1702%'], NULL, '{}'),
    (7, 'CAPTACION TRADICIONAL', ARRAY['21%'], NULL, '{}'),
    (8, 'DEPOSITOS DE EXIGIBILIDAD INMEDIATA', ARRAY['2101%'], NULL, '{}'),
    (9, 'PRESTAMOS BANCARIOS Y DE OTROS ORGANISMOS', ARRAY['22%'], NULL, '{}'),
    (10, 'CAPITAL SOCIAL', ARRAY['31%'], ARRAY[2], '{}'),
    (11, 'RESERVAS DE CAPITAL', NULL, ARRAY[2], ARRAY['31%', '3203%', '3204%']),
    (12, 'RESULTADO DE EJERCICIOS ANTERIORES', ARRAY['3203%'], ARRAY[2], '{}'),
    (13, 'RESULTADO DEL EJERCICIO', ARRAY['3204%'], ARRAY[2], '{}'),
    (14, 'ACTIVO', NULL, ARRAY[0], '{}'),
    (15, 'PASIVO', NULL, ARRAY[1], '{}'),
    (16, 'CAPITAL CONTABLE', NULL, ARRAY[2], '{}'),
    (17, 'RESULTADOS', NULL, ARRAY[3, 4], '{}'),
    (18, 'INGRESOS', NULL, ARRAY[3], '{}'),
    (19, 'INGRESOS POR INTERESES', ARRAY['41%'], ARRAY[3], '{}'),
    (20, 'GASTOS POR INTERESES', ARRAY['51%'], ARRAY[4], '{}'),
    (21, 'GASTOS DE ADMINISTRACION', ARRAY['54%'], ARRAY[4], '{}'),
    (22, 'CUENTAS DE ORDEN', NULL, ARRAY[5, 6], '{}')
$$;

-- The groups' opening balance, debits, credits and closing balance (debit-positive) for a branch (0: all) and
-- the periods pperiodoinicial..pperiodofinal of a year, each an array indexed by the group's number. From
-- period 1 the opening is the previous year's end and the result accounts open at 0.
CREATE OR REPLACE FUNCTION zsaldosgruposestado(psucursalid integer, pejercicio integer, pperiodoinicial integer,
                                               pperiodofinal integer, OUT inicial numeric[], OUT cargos numeric[],
                                               OUT abonos numeric[], OUT final numeric[])
LANGUAGE sql STABLE AS $$
  WITH l AS (
    SELECT rtrim(l.cuenta) AS cuenta, c.rubro, l.saldoinicial, l.cargos, l.abonos
    FROM zsaldoslineas(psucursalid, pejercicio, pperiodoinicial, pperiodofinal, NULL, NULL) l
    JOIN catalogo c ON c.cuenta = l.cuenta
  ),
  s AS (
    SELECT g.grupo, coalesce(sum(l.saldoinicial), 0) AS i, coalesce(sum(l.cargos), 0) AS c,
           coalesce(sum(l.abonos), 0) AS a
    FROM zgruposestado() g
    LEFT JOIN l ON (g.patrones IS NULL OR l.cuenta LIKE ANY (g.patrones))
               AND (g.rubros IS NULL OR l.rubro = ANY (g.rubros))
               AND NOT (l.cuenta LIKE ANY (g.excluidos))
    GROUP BY g.grupo
  )
  SELECT array_agg(s.i ORDER BY s.grupo), array_agg(s.c ORDER BY s.grupo), array_agg(s.a ORDER BY s.grupo),
         array_agg(s.i + s.c - s.a ORDER BY s.grupo)
  FROM s;
$$;

-- The year's closing entries, which the result below looks up.
CREATE INDEX IF NOT EXISTS poliza_cierre ON poliza (periodoid) WHERE origen = 'CIERRE';

-- The net result of a year up to a period (credit-positive: income less expenses): the balances of the result
-- accounts, plus what the year's closing entry (period 13) carried from them to capital, so that the closed
-- year still shows its result.
CREATE OR REPLACE FUNCTION zresultadoestado(psucursalid integer, pejercicio integer, pperiodo integer,
                                            presultados numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT -presultados + coalesce((
    SELECT sum(m.cargo - m.abono)
    FROM poliza z
    JOIN periodo p ON p.periodoid = z.periodoid
    JOIN movipoliza m ON m.polizaid = z.polizaid
    JOIN catalogo c ON c.cuenta = m.cuenta
    WHERE z.origen = 'CIERRE' AND NOT z.cancelada AND z.cancelaa IS NULL
      AND p.ejercicio = pejercicio AND p.periodo <= pperiodo AND c.rubro IN (3, 4)
      AND (coalesce(psucursalid, 0) = 0 OR z.sucursalid = psucursalid)), 0);
$$;

-- The heading fields of the statement forms (_estadofinanciero.inc), as zfdf pairs: the institution (the
-- branch's, or the head office's for all branches), the branch ("CONSOLIDADO" for all), the span from the
-- year's first day to the period's last, the cut date, the unit and the day it was issued.
CREATE OR REPLACE FUNCTION zencabezadoestado(psucursalid integer, pejercicio integer, pperiodo integer,
                                             pmiles integer)
RETURNS text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY['institucion', coalesce((SELECT btrim(s.razonsocial) FROM sucursal s
                                        WHERE coalesce(psucursalid, 0) = 0 OR s.sucursalid = psucursalid
                                        ORDER BY s.sucursalid LIMIT 1), ''),
               'sucursal', CASE WHEN coalesce(psucursalid, 0) = 0 THEN 'CONSOLIDADO'
                                ELSE coalesce((SELECT btrim(s.nombre) FROM sucursal s WHERE s.sucursalid = psucursalid), '')
                           END,
               'periodo', 'DEL ' || to_char(i.inicial, 'DD/MM/YYYY') || ' AL ' || to_char(f.final, 'DD/MM/YYYY'),
               'fechacorte', to_char(f.final, 'DD/MM/YYYY'),
               'cifras', CASE WHEN pmiles = 1 THEN 'MILES DE PESOS' ELSE 'PESOS' END,
               'fechaemision', to_char(current_date, 'DD/MM/YYYY')]
  FROM zfechasperiodo(pejercicio, 1) i, zfechasperiodo(pejercicio, pperiodo) f;
$$;

-- The changes in capital from the previous year's end to the end of a period, credit-positive, before any
-- rounding: rows 1 to 8 of the form (opening balance, members' contributions, withdrawals, transfer of the
-- previous result, reserves set up, net result, other movements, closing balance), columns social capital,
-- reserves, prior years' results and result of the year (its account plus the open result of the year).
-- Contributions and withdrawals are the credits and debits of social capital; reserves set up, the credits to
-- the reserves, taken from the prior years' results (their debits); the result of the year's column moves by the
-- net result and, apart from it, by the transfer of the previous result. Each column foots by construction.
CREATE OR REPLACE FUNCTION zcapitalmatriz(pinicial numeric[], pcargos numeric[], pabonos numeric[],
                                          pfinal numeric[], presultado numeric)
RETURNS TABLE (fila integer, capitalsocial numeric, reservas numeric, anteriores numeric, ejercicio numeric)
LANGUAGE sql IMMUTABLE AS $$
  VALUES
    (1, -pinicial[10], -pinicial[11], -pinicial[12], -pinicial[13]),
    (2, pabonos[10], 0::numeric, 0::numeric, 0::numeric),
    (3, -pcargos[10], 0, 0, 0),
    (4, 0, 0, pabonos[12], -pfinal[13] - pfinal[17] + pinicial[13] - presultado),
    (5, 0, pabonos[11], -pcargos[12], 0),
    (6, 0, 0, 0, presultado),
    (7, 0, -pcargos[11], 0, 0),
    (8, -pfinal[10], -pfinal[11], -pfinal[12], -pfinal[13] - pfinal[17]);
$$;

-- The same from the ledger, for a branch (0: all), a year and a period.
CREATE OR REPLACE FUNCTION zcapitalestado(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (fila integer, capitalsocial numeric, reservas numeric, anteriores numeric, ejercicio numeric)
LANGUAGE sql STABLE AS $$
  SELECT m.* FROM zsaldosgruposestado(psucursalid, pejercicio, 1, pperiodo) s
  CROSS JOIN LATERAL zcapitalmatriz(s.inicial, s.cargos, s.abonos, s.final,
                                    zresultadoestado(psucursalid, pejercicio, pperiodo, s.final[17])) m;
$$;

-- "Cambios en el Capital": the FDF of cambioscapital.pdf for a branch (0: all), a year, a period and the
-- thousands flag. Rows 1 to 7 are rounded figure by figure; the closing row and the total column are added from
-- them.
CREATE OR REPLACE FUNCTION rcambioscapital(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  campos text[];
  x record;
  cierre numeric[] := ARRAY[0, 0, 0, 0];
  celdas numeric[];
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  campos := zencabezadoestado(psucursalid, pejercicio, pperiodo, pmiles);
  FOR x IN SELECT * FROM zcapitalestado(psucursalid, pejercicio, pperiodo) e WHERE e.fila < 8 ORDER BY e.fila LOOP
    celdas := ARRAY[zcifra(x.capitalsocial, pmiles), zcifra(x.reservas, pmiles),
                    zcifra(x.anteriores, pmiles), zcifra(x.ejercicio, pmiles)];
    FOR c IN 1 .. 4 LOOP
      cierre[c] := cierre[c] + celdas[c];
      campos := campos || ARRAY['capital_' || x.fila || '_' || c, zcifratexto(celdas[c], pmiles)];
    END LOOP;
    campos := campos || ARRAY['capital_' || x.fila || '_5',
                              zcifratexto(celdas[1] + celdas[2] + celdas[3] + celdas[4], pmiles)];
  END LOOP;
  FOR c IN 1 .. 4 LOOP
    campos := campos || ARRAY['capital_8_' || c, zcifratexto(cierre[c], pmiles)];
  END LOOP;
  campos := campos || ARRAY['capital_8_5', zcifratexto(cierre[1] + cierre[2] + cierre[3] + cierre[4], pmiles),
                            'notas', 'El resultado del ejercicio incluye el de los meses aún no cerrados.'];
  RETURN zfdf(VARIADIC campos);
END $$;

-- The sources and uses of funds from the previous year's end to the end of a period, before any rounding: one
-- row per form line, seccion 1 sources (rows 1 to 9 of the form's "origen" table) and 2 uses (rows 1 to 7 of
-- "aplicacion"), the totals left to the caller; seccion 3 holds the funds available at the previous year's end
-- (row 1) and at the period's end (row 2). The net result is a source (negative for a loss); a
-- balance-sheet line goes to the side its change falls on (an asset's decrease, a liability's or capital's
-- increase is a source), the change of the funds available last; what no line names goes to the other
-- sources or uses. With the ledger balanced, sources equal uses.
CREATE OR REPLACE FUNCTION zorigenaplicacion(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (seccion integer, fila integer, importe numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  s record;
  d numeric[];
  k record;
  r numeric;
  aportaciones numeric;
  retiros numeric;
  otroscapital numeric;
  resto numeric;
  -- Each change as a source (positive) or a use (negative), with the rows it takes on each side.
  partidas numeric[];
  origen integer[];
  aplicacion integer[];
BEGIN
  SELECT * INTO s FROM zsaldosgruposestado(psucursalid, pejercicio, 1, pperiodo);
  d := ARRAY(SELECT s.final[i] - s.inicial[i] FROM generate_series(1, array_length(s.final, 1)) i);
  SELECT sum(e.ejercicio) FILTER (WHERE e.fila = 6),
         sum(e.capitalsocial) FILTER (WHERE e.fila = 2),
         -sum(e.capitalsocial) FILTER (WHERE e.fila = 3),
         sum(e.capitalsocial + e.reservas + e.anteriores + e.ejercicio) FILTER (WHERE e.fila IN (4, 5, 7))
  INTO r, aportaciones, retiros, otroscapital
  FROM zcapitalmatriz(s.inicial, s.cargos, s.abonos, s.final,
                      zresultadoestado(psucursalid, pejercicio, pperiodo, s.final[17])) e;
  -- Assets, liabilities and memorandum accounts that no line names.
  resto := -(d[14] - d[1] - d[2] - d[3] - d[4] - d[5] - d[6]) - (d[15] - d[7] - d[9]) - d[22];
  partidas := ARRAY[-d[6], -d[4], -d[7], -d[9], -(d[2] + d[3]), -d[5], -d[1], otroscapital, resto];
  origen := ARRAY[2, 3, 4, 5, 7, 8, 9, 8, 8];
  aplicacion := ARRAY[6, 6, 3, 4, 1, 2, 7, 6, 6];
  RETURN QUERY
  WITH p AS (
    SELECT 1 AS seccion, 1 AS fila, r AS importe
    UNION ALL SELECT 1, 6, aportaciones
    UNION ALL SELECT 2, 5, retiros
    UNION ALL
    SELECT CASE WHEN partidas[i] >= 0 THEN 1 ELSE 2 END,
           CASE WHEN partidas[i] >= 0 THEN origen[i] ELSE aplicacion[i] END, abs(partidas[i])
    FROM generate_series(1, array_length(partidas, 1)) i
  )
  SELECT f.seccion, f.fila, coalesce(sum(p.importe), 0)
  FROM (SELECT 1 AS seccion, generate_series(1, 9) AS fila UNION ALL SELECT 2, generate_series(1, 7)) f
  LEFT JOIN p ON p.seccion = f.seccion AND p.fila = f.fila
  GROUP BY f.seccion, f.fila
  UNION ALL
  VALUES (3, 1, s.inicial[1]), (3, 2, s.final[1])
  ORDER BY 1, 2;
END $$;

-- "Origen - Aplicación": the FDF of origenaplicacion.pdf for a branch (0: all), a year, a period and the
-- thousands flag; each line rounded, the totals added from the rounded lines; below them, the change of the
-- funds available between the previous year's end and the period's end.
CREATE OR REPLACE FUNCTION rorigen_aplicacion(psucursalid integer, pejercicio integer, pperiodo integer,
                                              pmiles integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  campos text[];
  x record;
  v numeric;
  total numeric[] := ARRAY[0, 0];
  fondos numeric[] := ARRAY[0, 0];
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  campos := zencabezadoestado(psucursalid, pejercicio, pperiodo, pmiles);
  FOR x IN SELECT * FROM zorigenaplicacion(psucursalid, pejercicio, pperiodo) LOOP
    v := zcifra(x.importe, pmiles);
    IF x.seccion = 3 THEN
      fondos[x.fila] := v;
      CONTINUE;
    END IF;
    total[x.seccion] := total[x.seccion] + v;
    campos := campos || ARRAY[CASE x.seccion WHEN 1 THEN 'origen_' ELSE 'aplicacion_' END || x.fila || '_1',
                              zcifratexto(v, pmiles)];
  END LOOP;
  campos := campos || ARRAY['origen_10_1', zcifratexto(total[1], pmiles),
                            'aplicacion_8_1', zcifratexto(total[2], pmiles),
                            'variacion', zcifratexto(fondos[2] - fondos[1], pmiles),
                            'disponibilidadesinicio', zcifratexto(fondos[1], pmiles),
                            'disponibilidadesfinal', zcifratexto(fondos[2], pmiles)];
  RETURN zfdf(VARIADIC campos);
END $$;

-- The ratios of one cut (a year and a period): rows 1 to 12 of the form's "razon" table, each as numerator and
-- denominator. The balances are those at the period's end; the result is the year's up to it, annualised; the
-- portfolio's overdue balance comes from the loan portfolio at the period's last day (cartera_al), as the ledger
-- keeps every loan on its current account.
CREATE OR REPLACE FUNCTION zrazonesestado(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (fila integer, numerador numeric, denominador numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  s record;
  r numeric;
  vfinal date;
  cartera numeric;
  vencida numeric;
  activo numeric;
  pasivo numeric;
  capital numeric;
BEGIN
  SELECT * INTO s FROM zsaldosgruposestado(psucursalid, pejercicio, 1, pperiodo);
  r := zresultadoestado(psucursalid, pejercicio, pperiodo, s.final[17]) * 12 / least(pperiodo, 12);
  SELECT f.final INTO vfinal FROM zfechasperiodo(pejercicio, pperiodo) f;
  SELECT coalesce(sum(c.saldoinsoluto), 0), coalesce(sum(c.saldoinsoluto) FILTER (WHERE c.vencido = 1), 0)
  INTO cartera, vencida
  FROM cartera_al(vfinal, coalesce(psucursalid, 0)) c WHERE c.fechaliquidacion IS NULL;
  activo := s.final[14];
  pasivo := -s.final[15];
  capital := -s.final[16] - s.final[17];
  RETURN QUERY VALUES
    (1, capital, activo),
    (2, s.final[1], -s.final[8]),
    (3, vencida, cartera),
    (4, -s.final[4], vencida),
    (5, activo, pasivo),
    (6, r, activo),
    (7, r, capital),
    (8, -s.final[19] - s.final[20], -s.final[19]),
    (9, s.final[21], -s.final[18]),
    (10, s.final[7] - s.inicial[7], s.inicial[7]),
    (11, s.final[2] + s.final[3] - s.inicial[2] - s.inicial[3], s.inicial[2] + s.inicial[3]),
    (12, s.final[5] + s.final[6] + vencida, activo);
END $$;

-- "Razones Financieras": the FDF of razonesfinancieras.pdf for a branch (0: all), a year, a period and the
-- thousands flag (which only names the unit): each ratio at the period and at the one before it (December of
-- the previous year for January).
CREATE OR REPLACE FUNCTION rrazones(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  campos text[];
  x record;
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  campos := zencabezadoestado(psucursalid, pejercicio, pperiodo, pmiles);
  FOR x IN
    SELECT a.fila, zporcientotexto(a.numerador, a.denominador) AS actual,
           zporcientotexto(b.numerador, b.denominador) AS anterior
    FROM zrazonesestado(psucursalid, pejercicio, pperiodo) a
    JOIN zrazonesestado(psucursalid, CASE WHEN pperiodo = 1 THEN pejercicio - 1 ELSE pejercicio END,
                        CASE WHEN pperiodo = 1 THEN 12 ELSE pperiodo - 1 END) b ON b.fila = a.fila
    ORDER BY a.fila
  LOOP
    campos := campos || ARRAY['razon_' || x.fila || '_1', x.actual, 'razon_' || x.fila || '_2', x.anterior];
  END LOOP;
  campos := campos || ARRAY['comentarios',
    'Razones en porcentaje; rentabilidades anualizadas. Morosidad y cobertura sobre la cartera de crédito al último día de cada periodo. '
    || 'N/A: el denominador es cero.'];
  RETURN zfdf(VARIADIC campos);
END $$;
