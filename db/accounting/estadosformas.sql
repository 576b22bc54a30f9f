-- The financial statements delivered as filled forms: changes in capital (rcambioscapital), sources and uses
-- of funds (rorigen_aplicacion) and financial ratios (rrazones). Each returns, in one row and column, the FDF
-- of its blank form (resources/forms/fields/<form>.form). Their figures are the balance sheet's and the income
-- statement's lines (estados.sql: zestadolineas, the one statement-line definition), at the period's end and at
-- the previous year's end, and the year's debits and credits of those lines' accounts (zsaldoslineas). Read-only:
-- they post nothing.

-- What the forms take from the statements: a key the forms' functions name, and the statement line it reads.
CREATE TABLE IF NOT EXISTS estadoformalinea (
  clave  varchar(30) PRIMARY KEY,
  estado character(1) NOT NULL,
  orden  integer NOT NULL,
  FOREIGN KEY (estado, orden) REFERENCES estadolinea (estado, orden) ON DELETE CASCADE
);

-- The keyed lines of a statement ('B' or 'R') at the end of a period, as the statement shows them (presented
-- by nature, in thousands rounded line by line with pmiles 1), keyed as estadoformalinea says.
CREATE OR REPLACE FUNCTION zlineasforma(pestado text, psucursalid integer, pejercicio integer, pperiodo integer,
                                        pmiles integer)
RETURNS jsonb LANGUAGE sql STABLE AS $$
  SELECT coalesce(jsonb_object_agg(f.clave, coalesce(l.importe, 0)), '{}'::jsonb)
  FROM estadoformalinea f
  JOIN zestadolineas(pestado, psucursalid, pejercicio, pperiodo, pmiles) l ON l.orden = f.orden
  WHERE f.estado = pestado;
$$;

-- A keyed figure of such a set (0 when the line is not defined).
CREATE OR REPLACE FUNCTION zlinea(plineas jsonb, pclave text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce((plineas ->> pclave)::numeric, 0);
$$;

-- The debits and credits of the periods 1 to pperiodo of a year of the accounts of each keyed balance-sheet
-- line, separately for its contra accounts (those it takes with sign -1, keyed with a '-' after the key).
CREATE OR REPLACE FUNCTION zmovimientosforma(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS jsonb LANGUAGE sql STABLE AS $$
  WITH l AS (
    SELECT * FROM zsaldoslineas(psucursalid, pejercicio, 1, pperiodo, NULL, NULL)
  )
  SELECT coalesce(jsonb_object_agg(t.clave, jsonb_build_object('cargos', t.cargos, 'abonos', t.abonos)), '{}'::jsonb)
  FROM (
    SELECT f.clave || CASE WHEN k.signo < 0 THEN '-' ELSE '' END AS clave, sum(l.cargos) AS cargos,
           sum(l.abonos) AS abonos
    FROM estadoformalinea f
    JOIN estadolineacuenta k ON k.estado = f.estado AND k.orden = f.orden
    JOIN l ON zcuentaenrango(l.cuenta, k.cuentainicial, k.cuentafinal)
    WHERE f.estado = 'B'
    GROUP BY 1
  ) t;
$$;

-- One figure of those movements: 'cargos' or 'abonos' of a key.
CREATE OR REPLACE FUNCTION zmovimiento(pmovimientos jsonb, pclave text, plado text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce((pmovimientos -> pclave ->> plado)::numeric, 0);
$$;

-- The heading fields of the statement forms (_estadofinanciero.inc), as zfdf pairs: the institution and the
-- branch as the statements head them, the span from the year's first day to the period's last, the cut date,
-- the unit and the day it was issued.
CREATE OR REPLACE FUNCTION zencabezadoestado(psucursalid integer, pejercicio integer, pperiodo integer,
                                             pmiles integer)
RETURNS text[] LANGUAGE sql STABLE AS $$
  SELECT ARRAY['institucion', coalesce(e.institucion, ''), 'sucursal', coalesce(e.sucursal, ''),
               'periodo', 'DEL ' || to_char(i.inicial, 'DD/MM/YYYY') || ' AL ' || to_char(f.final, 'DD/MM/YYYY'),
               'fechacorte', to_char(f.final, 'DD/MM/YYYY'),
               'cifras', CASE WHEN pmiles = 1 THEN 'MILES DE PESOS' ELSE 'PESOS' END,
               'fechaemision', to_char(current_date, 'DD/MM/YYYY')]
  FROM zfechasperiodo(pejercicio, 1) i
  CROSS JOIN zfechasperiodo(pejercicio, pperiodo) f
  LEFT JOIN zestadoencabezado(psucursalid) e ON true;
$$;

-- The changes in capital between the balance sheet at the previous year's end (its period 13) and at the end of
-- a period: rows 1 to 8 of the form (opening balance, members' contributions, withdrawals, transfer of the
-- previous result, reserves set up, net result, other movements, closing balance) by the columns social capital,
-- reserves, prior years' results and result of the year, each the balance sheet's line of that key. The
-- opening and closing rows are the balance sheet's own figures (in thousands too); contributions and withdrawals
-- are the year's credits and debits of social capital (periods 1 to 12: the closing entry is no movement of
-- capital); the reserves set up are the reserves' increase, and the prior years' results applied to them the
-- debits of that line; the year's close carries the previous result from the result of the year to the prior
-- years' results, as a transfer; "other movements" holds what is left of social capital (in thousands, the
-- rounding). Every column foots by construction.
CREATE OR REPLACE FUNCTION zcapitalmatriz(o jsonb, e jsonb, m jsonb, pmiles integer)
RETURNS TABLE (fila integer, capitalsocial numeric, reservas numeric, anteriores numeric, ejercicio numeric)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  aportaciones numeric := zcifra(zmovimiento(m, 'capitalsocial', 'abonos'), pmiles);
  retiros numeric := -zcifra(zmovimiento(m, 'capitalsocial', 'cargos'), pmiles);
  aplicados numeric := -zcifra(zmovimiento(m, 'anteriores', 'cargos'), pmiles);
BEGIN
  RETURN QUERY VALUES
    (1, zlinea(o, 'capitalsocial'), zlinea(o, 'reservas'), zlinea(o, 'anteriores'), zlinea(o, 'resultado')),
    (2, aportaciones, 0::numeric, 0::numeric, 0::numeric),
    (3, retiros, 0, 0, 0),
    (4, 0, 0, zlinea(e, 'anteriores') - zlinea(o, 'anteriores') - aplicados, -zlinea(o, 'resultado')),
    (5, 0, zlinea(e, 'reservas') - zlinea(o, 'reservas'), aplicados, 0),
    (6, 0, 0, 0, zlinea(e, 'resultado')),
    (7, zlinea(e, 'capitalsocial') - zlinea(o, 'capitalsocial') - aportaciones - retiros, 0, 0, 0),
    (8, zlinea(e, 'capitalsocial'), zlinea(e, 'reservas'), zlinea(e, 'anteriores'), zlinea(e, 'resultado'));
END $$;

-- The same for a branch (0: all), a year and a period: the lines at the previous year's end and at the
-- period's end, and the movements of periods 1 to 12 at most.
CREATE OR REPLACE FUNCTION zcapitalestado(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (fila integer, capitalsocial numeric, reservas numeric, anteriores numeric, ejercicio numeric)
LANGUAGE sql STABLE AS $$
  SELECT * FROM zcapitalmatriz(zlineasforma('B', psucursalid, pejercicio - 1, 13, pmiles),
                               zlineasforma('B', psucursalid, pejercicio, pperiodo, pmiles),
                               zmovimientosforma(psucursalid, pejercicio, least(pperiodo, 12)), pmiles);
$$;

-- "Cambios en el Capital": the FDF of cambioscapital.pdf for a branch (0: all), a year, a period and the
-- thousands flag.
CREATE OR REPLACE FUNCTION rcambioscapital(psucursalid integer, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  campos text[];
  cifras numeric[];
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  campos := zencabezadoestado(psucursalid, pejercicio, pperiodo, pmiles);
  SELECT array_agg(ARRAY[k.capitalsocial, k.reservas, k.anteriores, k.ejercicio,
                         k.capitalsocial + k.reservas + k.anteriores + k.ejercicio] ORDER BY k.fila)
  INTO cifras FROM zcapitalestado(psucursalid, pejercicio, pperiodo, pmiles) k;
  campos := campos || zfdftabla('capital', cifras, pmiles);
  campos := campos || ARRAY['notas', 'El resultado del ejercicio es el del estado de resultados del periodo; el '
                                     || 'cierre anual lo traspasa a resultados de ejercicios anteriores.'];
  RETURN zfdf(VARIADIC campos);
END $$;

-- The sources and uses of funds between the balance sheet at the previous year's end and at a period's end:
-- one row per form line, seccion 1 sources (rows 1 to 9 of the form's "origen" table) and 2 uses (rows 1 to 7
-- of "aplicacion"), the totals left to the caller; seccion 3 holds the funds available at the previous year's
-- end (row 1) and at the period's end (row 2). The net result is a source (negative for a loss); a balance-sheet
-- line goes to the side its change falls on (an asset's decrease, a liability's or capital's increase is a
-- source), the funds available last; the year's depreciation is a source and the furniture bought before it a
-- use; what no line names goes to the other sources or uses. With the ledger balanced, sources equal uses.
CREATE OR REPLACE FUNCTION zorigenaplicacion(psucursalid integer, pejercicio integer, pperiodo integer,
                                             pmiles integer)
RETURNS TABLE (seccion integer, fila integer, importe numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  o jsonb := zlineasforma('B', psucursalid, pejercicio - 1, 13, pmiles);
  e jsonb := zlineasforma('B', psucursalid, pejercicio, pperiodo, pmiles);
  m jsonb := zmovimientosforma(psucursalid, pejercicio, least(pperiodo, 12));
  c record;
  depreciacion numeric;
  otroscapital numeric;
  resto numeric;
  partidas numeric[];
  origen integer[] := ARRAY[2, 3, 4, 5, 7, 8, 9, 8, 8];
  aplicacion integer[] := ARRAY[6, 6, 3, 4, 1, 2, 7, 6, 6];
BEGIN
  SELECT sum(k.ejercicio) FILTER (WHERE k.fila = 6) AS resultado,
         sum(k.capitalsocial) FILTER (WHERE k.fila = 2) AS aportaciones,
         -sum(k.capitalsocial) FILTER (WHERE k.fila = 3) AS retiros,
         sum(k.capitalsocial + k.reservas + k.anteriores + k.ejercicio) FILTER (WHERE k.fila IN (4, 5, 7)) AS otros
  INTO c FROM zcapitalmatriz(o, e, m, pmiles) k;
  -- The increase of the furniture line's contra accounts (the accumulated depreciation).
  depreciacion := zcifra(zmovimiento(m, 'inmuebles-', 'abonos') - zmovimiento(m, 'inmuebles-', 'cargos'), pmiles);
  -- Assets and liabilities that no line names.
  resto := -((zlinea(e, 'activo') - zlinea(o, 'activo'))
             - (zlinea(e, 'disponibilidades') - zlinea(o, 'disponibilidades'))
             - (zlinea(e, 'cartera') - zlinea(o, 'cartera'))
             + (zlinea(e, 'estimacion') - zlinea(o, 'estimacion'))
             - (zlinea(e, 'inmuebles') - zlinea(o, 'inmuebles')))
           + (zlinea(e, 'pasivo') - zlinea(o, 'pasivo'))
           - (zlinea(e, 'captacion') - zlinea(o, 'captacion'))
           - (zlinea(e, 'prestamos') - zlinea(o, 'prestamos'));
  -- Each change as a source (positive) or a use (negative); origen and aplicacion give its row on each side.
  partidas := ARRAY[depreciacion,
                    zlinea(e, 'estimacion') - zlinea(o, 'estimacion'),
                    zlinea(e, 'captacion') - zlinea(o, 'captacion'),
                    zlinea(e, 'prestamos') - zlinea(o, 'prestamos'),
                    -(zlinea(e, 'cartera') - zlinea(o, 'cartera')),
                    -(zlinea(e, 'inmuebles') - zlinea(o, 'inmuebles') + depreciacion),
                    -(zlinea(e, 'disponibilidades') - zlinea(o, 'disponibilidades')),
                    c.otros,
                    resto];
  RETURN QUERY
  WITH p AS (
    SELECT 1 AS seccion, 1 AS fila, c.resultado AS importe
    UNION ALL SELECT 1, 6, c.aportaciones
    UNION ALL SELECT 2, 5, c.retiros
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
  VALUES (3, 1, zlinea(o, 'disponibilidades')), (3, 2, zlinea(e, 'disponibilidades'))
  ORDER BY 1, 2;
END $$;

-- "Origen - Aplicación": the FDF of origenaplicacion.pdf for a branch (0: all), a year, a period and the
-- thousands flag; the totals are added from the lines as printed; below them, the change of the funds
-- available.
CREATE OR REPLACE FUNCTION rorigen_aplicacion(psucursalid integer, pejercicio integer, pperiodo integer,
                                              pmiles integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  campos text[];
  x record;
  total numeric[] := ARRAY[0, 0];
  fondos numeric[] := ARRAY[0, 0];
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  campos := zencabezadoestado(psucursalid, pejercicio, pperiodo, pmiles);
  FOR x IN SELECT * FROM zorigenaplicacion(psucursalid, pejercicio, pperiodo, pmiles) LOOP
    IF x.seccion = 3 THEN
      fondos[x.fila] := x.importe;
      CONTINUE;
    END IF;
    total[x.seccion] := total[x.seccion] + x.importe;
    campos := campos || ARRAY[CASE x.seccion WHEN 1 THEN 'origen_' ELSE 'aplicacion_' END || x.fila || '_1',
                              zcifratexto(x.importe, pmiles)];
  END LOOP;
  campos := campos || ARRAY['origen_10_1', zcifratexto(total[1], pmiles),
                            'aplicacion_8_1', zcifratexto(total[2], pmiles),
                            'variacion', zcifratexto(fondos[2] - fondos[1], pmiles),
                            'disponibilidadesinicio', zcifratexto(fondos[1], pmiles),
                            'disponibilidadesfinal', zcifratexto(fondos[2], pmiles)];
  RETURN zfdf(VARIADIC campos);
END $$;

-- The ratios of one cut (a year and a period): rows 1 to 12 of the form's "razon" table, each as numerator and
-- denominator, from the statements' lines at the period's end (growth: against the previous year's end); the
-- result is the year's up to the period, annualised; the overdue portfolio comes from the loan portfolio at
-- the period's last day (cartera_al), as the ledger keeps every loan on its current account.
CREATE OR REPLACE FUNCTION zrazonesestado(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (fila integer, numerador numeric, denominador numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  b jsonb := zlineasforma('B', psucursalid, pejercicio, pperiodo, 0);
  r jsonb := zlineasforma('R', psucursalid, pejercicio, pperiodo, 0);
  o jsonb := zlineasforma('B', psucursalid, pejercicio - 1, 13, 0);
  resultado numeric := zlinea(b, 'resultado') * 12 / least(pperiodo, 12);
  cartera numeric;
  vencida numeric;
BEGIN
  SELECT coalesce(sum(c.saldoinsoluto), 0), coalesce(sum(c.saldoinsoluto) FILTER (WHERE c.vencido = 1), 0)
  INTO cartera, vencida
  FROM cartera_al((zfechasperiodo(pejercicio, pperiodo)).final, coalesce(psucursalid, 0)) c
  WHERE c.fechaliquidacion IS NULL;
  RETURN QUERY VALUES
    (1, zlinea(b, 'capital'), zlinea(b, 'activo')),
    (2, zlinea(b, 'disponibilidades'), zlinea(b, 'vista')),
    (3, vencida, cartera),
    (4, zlinea(b, 'estimacion'), vencida),
    (5, zlinea(b, 'activo'), zlinea(b, 'pasivo')),
    (6, resultado, zlinea(b, 'activo')),
    (7, resultado, zlinea(b, 'capital')),
    (8, zlinea(r, 'margen'), zlinea(r, 'ingresosintereses')),
    (9, zlinea(r, 'gastosadministracion'),
        zlinea(r, 'ingresosintereses') + zlinea(r, 'comisiones') + zlinea(r, 'otrosingresos')),
    (10, zlinea(b, 'captacion') - zlinea(o, 'captacion'), zlinea(o, 'captacion')),
    (11, zlinea(b, 'cartera') - zlinea(o, 'cartera'), zlinea(o, 'cartera')),
    (12, zlinea(b, 'inmuebles') + vencida, zlinea(b, 'activo'));
END $$;

-- "Razones Financieras": the FDF of razonesfinancieras.pdf for a branch (0: all), a year, a period and the
-- thousands flag (which only names the unit): each ratio as a percentage at the period and at the one before
-- it (December of the previous year for January), "N/A" where its denominator is zero.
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
    'Razones en porcentaje; rentabilidades anualizadas. Morosidad y cobertura sobre la cartera de crédito al '
    || 'último día de cada periodo. N/A: el denominador es cero.'];
  RETURN zfdf(VARIADIC campos);
END $$;
