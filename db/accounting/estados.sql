-- The financial statements: one definition of the lines of each statement (the balance sheet 'B' and the
-- income statement 'R'), the figures of those lines from the ledger's balances, the markup building blocks,
-- and the statement documents. Every statement function reads its lines from zestadolineas, so all of them
-- return the same lines in the same order.

-- The lines of a statement in their order. Class 0 is a detail line (its accounts), 1 a subtotal and 2 a total
-- (both sums of earlier lines), 3 a heading without an amount.
CREATE TABLE IF NOT EXISTS estadolinea (
  estado   character(1) NOT NULL CHECK (estado IN ('B', 'R')),
  orden    integer NOT NULL CHECK (orden > 0),
  concepto varchar(80) NOT NULL CHECK (btrim(concepto) <> ''),
  clase    smallint NOT NULL CHECK (clase BETWEEN 0 AND 3),
  PRIMARY KEY (estado, orden)
);

-- The accounts of a detail line: the postable accounts whose code lies in the range (zcuentaenrango: from the
-- first code, up to codes starting no higher than the last), each presented by the nature of the group the
-- range lies in and taken with the sign (-1 for a range of the other nature, such as the accumulated
-- depreciation).
CREATE TABLE IF NOT EXISTS estadolineacuenta (
  estado        character(1) NOT NULL,
  orden         integer NOT NULL,
  cuentainicial varchar(40) NOT NULL CHECK (btrim(cuentainicial) <> ''),
  cuentafinal   varchar(40) NOT NULL CHECK (btrim(cuentafinal) <> ''),
  signo         smallint NOT NULL DEFAULT 1 CHECK (signo IN (-1, 1)),
  PRIMARY KEY (estado, orden, cuentainicial),
  FOREIGN KEY (estado, orden) REFERENCES estadolinea (estado, orden) ON DELETE CASCADE
);

-- The terms of a subtotal or total: earlier lines of the same statement with their sign.
CREATE TABLE IF NOT EXISTS estadolineasuma (
  estado  character(1) NOT NULL,
  orden   integer NOT NULL,
  sumando integer NOT NULL,
  signo   smallint NOT NULL DEFAULT 1 CHECK (signo IN (-1, 1)),
  PRIMARY KEY (estado, orden, sumando),
  CHECK (sumando < orden),
  FOREIGN KEY (estado, orden) REFERENCES estadolinea (estado, orden) ON DELETE CASCADE,
  FOREIGN KEY (estado, sumando) REFERENCES estadolinea (estado, orden) ON DELETE CASCADE
);

-- The balance of every postable account with lines at the end of a period, debit-positive, as the statements
-- take it: the year's closing entry (period 13, origin 'CIERRE') left out, so the result accounts keep the
-- year's result and the capital account it was closed into keeps only the earlier years'. Result accounts hold
-- the year to date, as the ledger opens them at zero each year.
CREATE OR REPLACE FUNCTION zsaldosestado(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (cuenta character(40), saldo numeric)
LANGUAGE sql STABLE AS $$
  WITH saldos AS (
    SELECT l.cuenta, l.saldoinicial + l.cargos - l.abonos AS saldo
    FROM zsaldoslineas(psucursalid, pejercicio, pperiodo, pperiodo, NULL, NULL) l
  ),
  cierre AS (
    SELECT m.cuenta, sum(m.cargo - m.abono) AS saldo
    FROM periodo p
    JOIN poliza z ON z.periodoid = p.periodoid
    JOIN movipoliza m ON m.polizaid = z.polizaid
    WHERE pperiodo = 13 AND p.ejercicio = pejercicio AND p.periodo = 13 AND z.origen = 'CIERRE'
      AND NOT z.cancelada AND z.cancelaa IS NULL
      AND (coalesce(psucursalid, 0) = 0 OR p.sucursalid = psucursalid)
    GROUP BY m.cuenta
  )
  SELECT coalesce(s.cuenta, c.cuenta), coalesce(s.saldo, 0) - coalesce(c.saldo, 0)
  FROM saldos s FULL JOIN cierre c ON c.cuenta = s.cuenta;
$$;

-- The lines of a statement with their amounts: a detail line adds up its accounts presented by the nature of
-- their range's group (credit nature, naturaleza 1, as credits - debits) with the range's sign, so a contra
-- account inside a group (a rebate in income, a recovery in expenses) reduces its line. In thousands
-- (pmiles 1) each detail line is divided by 1,000 and rounded to units, and the subtotals and totals add up
-- the rounded lines.
-- Headings have no amount. The balance sheet shows a position: an earlier year not closed yet has its result
-- in capital, where its closing will take it (zresultadoanterior), not in the year's result, so Activo =
-- Pasivo + Capital before the close as after it. The income statement keeps the year's own result.
CREATE OR REPLACE FUNCTION zestadolineas(pestado text, psucursalid integer, pejercicio integer, pperiodo integer,
                                         pmiles integer)
RETURNS TABLE (orden integer, concepto varchar, clase integer, importe numeric)
LANGUAGE sql STABLE AS $$
  WITH RECURSIVE saldos AS (
    SELECT s.cuenta, s.saldo, c.naturaleza
    FROM (SELECT * FROM zsaldosestado(psucursalid, pejercicio, pperiodo)
          UNION ALL
          SELECT * FROM zresultadoanterior(psucursalid, pejercicio) WHERE pestado = 'B') s
    JOIN catalogo c ON c.cuenta = s.cuenta
  ),
  -- A range takes the nature of the closest account whose code begins both its bounds ('1702' for
  -- '1702'..'1702', '17' for '1703'..'1799', '2' for '23'..'29'); without one, each account keeps its own.
  -- Looked up once a range, not once an account.
  rangos AS MATERIALIZED (
    SELECT k.orden, k.cuentainicial, k.cuentafinal, k.signo,
           (SELECT g.naturaleza
            FROM generate_series(1, length(btrim(k.cuentainicial))) AS i (n)
            JOIN catalogo g ON g.cuenta = upper(left(btrim(k.cuentainicial), i.n))::character(40)
            WHERE upper(left(btrim(k.cuentafinal), i.n)) = upper(left(btrim(k.cuentainicial), i.n))
            ORDER BY i.n DESC LIMIT 1) AS naturaleza
    FROM estadolineacuenta k
    WHERE k.estado = pestado
  ),
  presentados AS (
    SELECT k.orden,
           sum(k.signo * CASE WHEN coalesce(k.naturaleza, s.naturaleza) = 1 THEN -s.saldo ELSE s.saldo END) AS importe
    FROM rangos k
    JOIN saldos s ON zcuentaenrango(s.cuenta, k.cuentainicial, k.cuentafinal)
    GROUP BY k.orden
  ),
  detalle AS (
    SELECT l.orden,
           CASE WHEN pmiles = 1 THEN round(coalesce(p.importe, 0) / 1000, 0)
                ELSE coalesce(p.importe, 0) END AS importe
    FROM estadolinea l
    LEFT JOIN presentados p ON p.orden = l.orden
    WHERE l.estado = pestado AND l.clase = 0
  ),
  -- Each sum spelled out down to detail lines, the signs multiplied on the way.
  terminos (orden, sumando, signo) AS (
    SELECT t.orden, t.sumando, t.signo::integer FROM estadolineasuma t WHERE t.estado = pestado
    UNION ALL
    SELECT t.orden, u.sumando, t.signo * u.signo
    FROM terminos t JOIN estadolineasuma u ON u.estado = pestado AND u.orden = t.sumando
  ),
  sumas AS (
    SELECT t.orden, sum(t.signo * d.importe) AS importe
    FROM terminos t JOIN detalle d ON d.orden = t.sumando
    GROUP BY t.orden
  )
  SELECT l.orden, l.concepto, l.clase::integer,
         CASE l.clase WHEN 0 THEN d.importe WHEN 3 THEN NULL ELSE coalesce(u.importe, 0) END
  FROM estadolinea l
  LEFT JOIN detalle d ON d.orden = l.orden
  LEFT JOIN sumas u ON u.orden = l.orden
  WHERE l.estado = pestado
  ORDER BY l.orden;
$$;

-- An amount of a statement as it prints: two decimals, or whole thousands.
CREATE OR REPLACE FUNCTION zimporteestado(pimporte numeric, pmiles integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pimporte IS NULL THEN ''
              WHEN pmiles = 1 THEN to_char(pimporte, 'FM999,999,999,999,990')
              ELSE to_char(pimporte, 'FM999,999,999,999,990.00') END;
$$;

-- What heads a statement: the institution (the branch's, the first branch's for all of them) and the branch
-- ('CONSOLIDADO' for all).
CREATE OR REPLACE FUNCTION zestadoencabezado(psucursalid integer, OUT institucion text, OUT sucursal text)
LANGUAGE sql STABLE AS $$
  SELECT btrim(s.razonsocial), CASE WHEN coalesce(psucursalid, 0) = 0 THEN 'CONSOLIDADO' ELSE btrim(s.nombre) END
  FROM sucursal s
  WHERE s.sucursalid = psucursalid OR (coalesce(psucursalid, 0) = 0 AND s.sucursalid = (SELECT min(sucursalid) FROM sucursal));
$$;

-- Markup building blocks (src/common/pdf/MARKUP.md), every text escaped with zxml.
-- A table of the given column widths in mm around its rows.
CREATE OR REPLACE FUNCTION zxmltabla(panchos integer[], pfilas text, pborde integer DEFAULT 0) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT '<table border="' || pborde || '" cellpadding="1"><colgroup>'
      || (SELECT string_agg('<col width="' || a || '"/>', '' ORDER BY i) FROM unnest(panchos) WITH ORDINALITY x (a, i))
      || '</colgroup>' || coalesce(pfilas, '') || '</table>';
$$;

-- A row of cells.
CREATE OR REPLACE FUNCTION zxmlfila(VARIADIC pceldas text[]) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT '<tr>' || array_to_string(pceldas, '', '<td></td>') || '</tr>';
$$;

-- A cell holding a caption, bold when asked, indented by so many blanks.
CREATE OR REPLACE FUNCTION zxmlconcepto(ptexto text, pnegrita boolean DEFAULT false, psangria integer DEFAULT 0)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT '<td>' || repeat('&nbsp;', greatest(coalesce(psangria, 0), 0))
      || CASE WHEN pnegrita THEN '<b>' || zxml(ptexto) || '</b>' ELSE zxml(ptexto) END || '</td>';
$$;

-- A right-aligned cell holding an amount text; a total is bold, with a rule above it.
CREATE OR REPLACE FUNCTION zxmlimporte(ptexto text, ptotal boolean DEFAULT false) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN ptotal THEN '<td align="right" border="T"><b>' || zxml(ptexto) || '</b></td>'
              ELSE '<td align="right">' || zxml(ptexto) || '</td>' END;
$$;

-- A statement as markup: the institution, the branch, the title with its date, the units, then one row a line
-- (headings bold, detail lines indented, subtotals and totals bold with their amount ruled).
CREATE OR REPLACE FUNCTION zestadoxml(pestado text, ptitulo text, psucursalid integer, pejercicio integer,
                                      pperiodo integer, pmiles integer)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
  e record;
  vfilas text;
BEGIN
  e := zestadoencabezado(psucursalid);
  SELECT string_agg(
           CASE l.clase
             WHEN 3 THEN zxmlfila(zxmlconcepto(l.concepto, true), '<td></td>')
             WHEN 0 THEN zxmlfila(zxmlconcepto(l.concepto, false, 4), zxmlimporte(zimporteestado(l.importe, pmiles)))
             ELSE zxmlfila(zxmlconcepto(l.concepto, true, CASE l.clase WHEN 1 THEN 2 ELSE 0 END),
                           zxmlimporte(zimporteestado(l.importe, pmiles), true)) END,
           '' ORDER BY l.orden)
  INTO vfilas
  FROM zestadolineas(pestado, psucursalid, pejercicio, pperiodo, pmiles) l;
  RETURN '<p align="center"><font size="10"><b>' || zxml(e.institucion) || '</b></font></p>'
      || '<p align="center">' || zxml(e.sucursal) || '</p>'
      || '<p align="center"><b>' || zxml(ptitulo) || '</b></p>'
      || '<p align="center">' || CASE WHEN pmiles = 1 THEN '(CIFRAS EN MILES DE PESOS)' ELSE '(CIFRAS EN PESOS)' END
      || '</p><br/>'
      || zxmltabla(ARRAY[120, 40], vfilas);
END $$;

-- The balance sheet of a branch (0: all) at the end of a period, in units or thousands: row 0, column 0 the
-- markup. Before the year's closing entry the year's result stands as its own line; an earlier year's not yet
-- closed stands in capital, as its closing will leave it.
CREATE OR REPLACE FUNCTION fbalancegeneralxml(psucursalid integer, pejercicio integer, pperiodo integer,
                                              pmiles integer)
RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  RETURN NEXT zestadoxml('B', 'BALANCE GENERAL AL '
                                || to_char((zfechasperiodo(pejercicio, pperiodo)).final, 'DD/MM/YYYY'),
                         psucursalid, pejercicio, pperiodo, pmiles);
END $$;

-- The income statement of a branch (0: all), the year to date up to a period, the closing entry left out.
CREATE OR REPLACE FUNCTION festadoderesultadosxml(psucursalid integer, pejercicio integer, pperiodo integer,
                                                  pmiles integer)
RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  RETURN NEXT zestadoxml('R', 'ESTADO DE RESULTADOS DEL ' || to_char(make_date(pejercicio, 1, 1), 'DD/MM/YYYY')
                                || ' AL ' || to_char((zfechasperiodo(pejercicio, pperiodo)).final, 'DD/MM/YYYY'),
                         psucursalid, pejercicio, pperiodo, pmiles);
END $$;

-- The balance sheet through a fiscal year: the captions and the amounts of period 1 ...
CREATE OR REPLACE FUNCTION rbalancexejercicio(psucursalid integer, pejercicio integer, pmiles integer)
RETURNS TABLE (concepto varchar, importe numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, 1);
  RETURN QUERY SELECT l.concepto, l.importe FROM zestadolineas('B', psucursalid, pejercicio, 1, pmiles) l
               ORDER BY l.orden;
END $$;

-- ... and the amounts of one more period (2 to 13; 13 after the closing entry), the same lines in the same order.
CREATE OR REPLACE FUNCTION rbalance_sdoperiodo(psucursalid integer, pejercicio integer, pperiodo integer,
                                               pmiles integer)
RETURNS TABLE (importe numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  RETURN QUERY SELECT l.importe FROM zestadolineas('B', psucursalid, pejercicio, pperiodo, pmiles) l ORDER BY l.orden;
END $$;

-- A statement of every active branch at the end of a period: one block of its lines per branch, in ascending
-- branch id (the order of "ssucursal(NULL) where estatus=1"), each row with its branch in column 2 so that a
-- window whose columns were taken earlier places each block under its own branch; no rows without an active
-- branch.
CREATE OR REPLACE FUNCTION zestadoxsucursal(pestado text, pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (concepto varchar, importe numeric, sucursalid integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  PERFORM zperiodoreporte(0, pejercicio, pperiodo);
  RETURN QUERY SELECT l.concepto, l.importe, s.sucursalid
               FROM sucursal s CROSS JOIN LATERAL zestadolineas(pestado, s.sucursalid, pejercicio, pperiodo, pmiles) l
               WHERE s.estatus = 1
               ORDER BY s.sucursalid, l.orden;
END $$;

CREATE OR REPLACE FUNCTION rbalancexsuc(pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (concepto varchar, importe numeric, sucursalid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM zestadoxsucursal('B', pejercicio, pperiodo, pmiles);
$$;

CREATE OR REPLACE FUNCTION redoresultados_suc(pejercicio integer, pperiodo integer, pmiles integer)
RETURNS TABLE (concepto varchar, importe numeric, sucursalid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM zestadoxsucursal('R', pejercicio, pperiodo, pmiles);
$$;

-- The income statement through a fiscal year: 13 blocks of its lines, the year to date at the end of periods 1
-- to 12 and then 13 ("CIERRE": the whole year, its closing entry left out), as festadoderesultadosxml gives
-- each period.
CREATE OR REPLACE FUNCTION redoresultados_ej(psucursalid integer, pejercicio integer, pmiles integer)
RETURNS TABLE (concepto varchar, importe numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, 1);
  RETURN QUERY SELECT l.concepto, l.importe
               FROM generate_series(1, 13) AS p (periodo)
               CROSS JOIN LATERAL zestadolineas('R', psucursalid, pejercicio, p.periodo, pmiles) l
               ORDER BY p.periodo, l.orden;
END $$;

-- The budget of the statements' lines by branch, year and period (amounts as the line presents them). It has no
-- window: the accountants load it; the demo carries 2026's.
CREATE TABLE IF NOT EXISTS presupuesto (
  estado     character(1) NOT NULL,
  orden      integer NOT NULL,
  sucursalid integer NOT NULL REFERENCES sucursal (sucursalid),
  ejercicio  integer NOT NULL,
  periodo    integer NOT NULL CHECK (periodo BETWEEN 1 AND 13),
  importe    numeric(18,2) NOT NULL CHECK (importe::text <> 'NaN'),
  PRIMARY KEY (estado, orden, sucursalid, ejercicio, periodo),
  FOREIGN KEY (estado, orden) REFERENCES estadolinea (estado, orden) ON DELETE CASCADE
);

-- The figures validation: per main line of the statements (their subtotals and totals, the balance sheet's
-- first), the figures at the end of the six periods ending at the given one (months of the year before when
-- the period is below 6; period 13 follows 12), the budget of the given period (every branch's for branch 0)
-- and the variance, figure - budget. Texts formatted as the window shows them.
CREATE OR REPLACE FUNCTION rvalidacioncifras(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (concepto varchar, periodo1 text, periodo2 text, periodo3 text, periodo4 text, periodo5 text,
               periodo6 text, presupuesto text, variacion text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  RETURN QUERY
  WITH periodos AS (
    -- The six (year, period) pairs, oldest first: k = 1 .. 6.
    SELECT k, CASE WHEN pperiodo = 13 THEN pejercicio WHEN n >= 1 THEN pejercicio ELSE pejercicio - 1 END AS ejercicio,
           CASE WHEN pperiodo = 13 THEN 7 + k WHEN n >= 1 THEN n ELSE n + 12 END AS periodo
    FROM generate_series(1, 6) AS k CROSS JOIN LATERAL (SELECT pperiodo - 6 + k AS n) x
  ),
  cifras AS (
    SELECT x.k, e.estado, l.orden, l.concepto, l.importe
    FROM periodos x CROSS JOIN (VALUES ('B', 1), ('R', 2)) AS e (estado, turno)
    CROSS JOIN LATERAL zestadolineas(e.estado, psucursalid, x.ejercicio, x.periodo, 0) l
    WHERE l.clase IN (1, 2)
  ),
  lineas AS (
    SELECT c.estado, c.orden, c.concepto,
           max(c.importe) FILTER (WHERE c.k = 1) AS p1, max(c.importe) FILTER (WHERE c.k = 2) AS p2,
           max(c.importe) FILTER (WHERE c.k = 3) AS p3, max(c.importe) FILTER (WHERE c.k = 4) AS p4,
           max(c.importe) FILTER (WHERE c.k = 5) AS p5, max(c.importe) FILTER (WHERE c.k = 6) AS p6,
           (SELECT coalesce(sum(b.importe), 0) FROM presupuesto b
            WHERE b.estado = c.estado AND b.orden = c.orden AND b.ejercicio = pejercicio AND b.periodo = pperiodo
              AND (coalesce(psucursalid, 0) = 0 OR b.sucursalid = psucursalid)) AS presupuesto
    FROM cifras c
    GROUP BY c.estado, c.orden, c.concepto
  )
  SELECT l.concepto, zimporteestado(l.p1, 0), zimporteestado(l.p2, 0), zimporteestado(l.p3, 0),
         zimporteestado(l.p4, 0), zimporteestado(l.p5, 0), zimporteestado(l.p6, 0),
         zimporteestado(l.presupuesto, 0), zimporteestado(l.p6 - l.presupuesto, 0)
  FROM lineas l
  ORDER BY l.estado, l.orden;
END $$;
