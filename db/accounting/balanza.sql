-- The reporting core of the ledger reports: the balances of every account for a branch and a period range
-- or a date range, written once on the journal lines, and the trial balance, the account ledger and the
-- account balances built on it. The rules are in db/accounting/BALANZA.md.
-- Names and concepts go out through zcsv: the files they feed are '|'-separated, one line a row.

-- Cancelled entries and their reversals are left out of every report: they net to zero account by account
-- in the same period (zreversapoliza), so no balance changes, and the debits and credits show only what
-- stands. The partial index keeps that exclusion cheap when the reports look the pairs up.
CREATE INDEX IF NOT EXISTS poliza_anulada ON poliza (polizaid) WHERE cancelada OR cancelaa IS NOT NULL;

-- The year and period a ledger report asks for: period 1 to 13 of a year that has periods for the branch
-- (for any branch when the branch is 0, all of them). Read-only reports need no serie.
CREATE OR REPLACE FUNCTION zperiodoreporte(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF pejercicio IS NULL OR NOT EXISTS (
       SELECT 1 FROM periodo p
       WHERE p.ejercicio = pejercicio AND (coalesce(psucursalid, 0) = 0 OR p.sucursalid = psucursalid)) THEN
    RAISE EXCEPTION 'Ejercicio inválido: %', coalesce(pejercicio::text, '');
  END IF;
  IF pperiodo IS NULL OR pperiodo NOT BETWEEN 1 AND 13 THEN
    RAISE EXCEPTION 'Periodo inválido: %', coalesce(pperiodo::text, '');
  END IF;
END $$;

-- Whether a code lies in the range a report sends ('0' to '99999' for every account): the first bound
-- compares as text, the last one as a prefix, so '99999' takes in 9999901 too. A blank bound is no bound.
CREATE OR REPLACE FUNCTION zcuentaenrango(pcuenta character(40), pinicial text, pfinal text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT (zblank(pinicial) OR rtrim(pcuenta) >= btrim(pinicial))
     AND (zblank(pfinal) OR left(rtrim(pcuenta), length(btrim(pfinal))) <= btrim(pfinal));
$$;

-- Opening balance, debits and credits of every account that has lines, debit-positive, for a branch (0: all)
-- and either the periods pperiodoinicial..pperiodofinal of pejercicio (dates NULL) or the dates
-- pfechainicial..pfechafinal (pejercicio is then the year of the first date); with pcuenta, only the accounts
-- that accumulate into it. Result accounts (rubro 3 and 4) open with their lines of pejercicio only; the others
-- with every earlier line. By dates, a line's period settles where it falls unless the period straddles a
-- date of the range: only then is its entry's date read.
CREATE OR REPLACE FUNCTION zsaldoslineas(psucursalid integer, pejercicio integer, pperiodoinicial integer,
                                         pperiodofinal integer, pfechainicial date, pfechafinal date,
                                         pcuenta character(40) DEFAULT NULL)
RETURNS TABLE (cuenta character(40), saldoinicial numeric, cargos numeric, abonos numeric)
LANGUAGE sql STABLE AS $$
  WITH periodos AS (
    -- 1 before the range, 2 within it, 3 straddling a date of it; after it, none.
    SELECT p.periodoid, p.ejercicio,
           CASE WHEN pfechainicial IS NULL THEN
                  CASE WHEN (p.ejercicio, p.periodo) < (pejercicio, pperiodoinicial) THEN 1
                       WHEN p.ejercicio = pejercicio AND p.periodo BETWEEN pperiodoinicial AND pperiodofinal THEN 2 END
                WHEN p.fechafinal < pfechainicial THEN 1
                WHEN p.fechainicial >= pfechainicial AND p.fechafinal <= pfechafinal THEN 2
                WHEN p.fechainicial <= pfechafinal THEN 3 END AS clase
    FROM periodo p
    WHERE coalesce(psucursalid, 0) = 0 OR p.sucursalid = psucursalid
  ),
  cuentas AS (
    SELECT a.cuenta FROM zcuentasacumuladas() a WHERE a.acumuladora = pcuenta
  ),
  movimientos AS (
    SELECT m.cuenta, m.cargo, m.abono, p.ejercicio, p.clase = 1 AS antes
    FROM movipoliza m JOIN periodos p ON p.periodoid = m.periodoid
    WHERE p.clase IN (1, 2) AND (coalesce(psucursalid, 0) = 0 OR m.sucursalid = psucursalid)
      AND (pcuenta IS NULL OR m.cuenta IN (SELECT k.cuenta FROM cuentas k))
      AND m.polizaid NOT IN (SELECT z.polizaid FROM poliza z WHERE z.cancelada OR z.cancelaa IS NOT NULL)
    UNION ALL
    SELECT m.cuenta, m.cargo, m.abono, p.ejercicio, z.fecha < pfechainicial
    FROM periodos p JOIN movipoliza m ON m.periodoid = p.periodoid JOIN poliza z ON z.polizaid = m.polizaid
    WHERE p.clase = 3 AND z.fecha <= pfechafinal AND NOT z.cancelada AND z.cancelaa IS NULL
      AND (coalesce(psucursalid, 0) = 0 OR m.sucursalid = psucursalid)
      AND (pcuenta IS NULL OR m.cuenta IN (SELECT k.cuenta FROM cuentas k))
  ),
  lineas AS (
    SELECT v.cuenta,
           sum(v.cargo - v.abono) FILTER (WHERE v.antes) AS inicial,
           sum(v.cargo - v.abono) FILTER (WHERE v.antes AND v.ejercicio = pejercicio) AS inicialejercicio,
           coalesce(sum(v.cargo) FILTER (WHERE NOT v.antes), 0) AS cargos,
           coalesce(sum(v.abono) FILTER (WHERE NOT v.antes), 0) AS abonos
    FROM movimientos v
    GROUP BY v.cuenta
  )
  SELECT l.cuenta,
         coalesce(CASE WHEN c.rubro IN (3, 4) THEN l.inicialejercicio ELSE l.inicial END, 0),
         l.cargos, l.abonos
  FROM lineas l JOIN catalogo c ON c.cuenta = l.cuenta;
$$;

-- Every account of the chart with its opening balance, debits, credits and closing balance: a postable
-- account from its own lines, a summary account the sum of the accounts it accumulates.
CREATE OR REPLACE FUNCTION zsaldoscuentas(psucursalid integer, pejercicio integer, pperiodoinicial integer,
                                          pperiodofinal integer, pfechainicial date, pfechafinal date)
RETURNS TABLE (cuenta character(40), saldoinicial numeric, cargos numeric, abonos numeric, saldofinal numeric)
LANGUAGE sql STABLE AS $$
  WITH afectadas AS (
    SELECT * FROM zsaldoslineas(psucursalid, pejercicio, pperiodoinicial, pperiodofinal, pfechainicial, pfechafinal)
  ),
  sumas AS (
    SELECT a.acumuladora AS cuenta, sum(l.saldoinicial) AS inicial, sum(l.cargos) AS cargos,
           sum(l.abonos) AS abonos
    FROM afectadas l JOIN zcuentasacumuladas() a ON a.cuenta = l.cuenta
    GROUP BY a.acumuladora
  )
  SELECT c.cuenta, coalesce(s.inicial, 0)::numeric(18,2), coalesce(s.cargos, 0)::numeric(18,2),
         coalesce(s.abonos, 0)::numeric(18,2),
         (coalesce(s.inicial, 0) + coalesce(s.cargos, 0) - coalesce(s.abonos, 0))::numeric(18,2)
  FROM catalogo c LEFT JOIN sumas s ON s.cuenta = c.cuenta;
$$;

-- The same for a period range of a year.
CREATE OR REPLACE FUNCTION zsaldosperiodos(psucursalid integer, pejercicio integer, pperiodoinicial integer,
                                           pperiodofinal integer)
RETURNS TABLE (cuenta character(40), saldoinicial numeric, cargos numeric, abonos numeric, saldofinal numeric)
LANGUAGE sql STABLE AS $$
  SELECT * FROM zsaldoscuentas(psucursalid, pejercicio, pperiodoinicial, pperiodofinal, NULL, NULL);
$$;

-- The same for a date range.
CREATE OR REPLACE FUNCTION zsaldosfechas(psucursalid integer, pfechainicial date, pfechafinal date)
RETURNS TABLE (cuenta character(40), saldoinicial numeric, cargos numeric, abonos numeric, saldofinal numeric)
LANGUAGE sql STABLE AS $$
  SELECT * FROM zsaldoscuentas(psucursalid, extract(year FROM pfechainicial)::integer, NULL, NULL, pfechainicial,
                               pfechafinal);
$$;

-- The result of the fiscal years before pejercicio that no closing entry has yet taken into capital, for a
-- branch (0: all), debit-positive: their income and expense lines (a closed year's net to zero through its
-- closing entry). A year is closed only after its twelve periods, weeks into the next one; meanwhile the
-- reports of a position at a date take that result as already closed, onto the account that carries the
-- earlier years' results (the one of the minimum catalogue's leaf 420601000000), else onto the capital account
-- of the latest closing entry; with neither, it stays on the result accounts it is on.
CREATE OR REPLACE FUNCTION zresultadoanterior(psucursalid integer, pejercicio integer)
RETURNS TABLE (cuenta character(40), saldo numeric)
LANGUAGE sql STABLE AS $$
  WITH anterior AS (
    SELECT m.cuenta, sum(m.cargo - m.abono) AS saldo
    FROM movipoliza m
    JOIN periodo p ON p.periodoid = m.periodoid
    JOIN catalogo c ON c.cuenta = m.cuenta
    WHERE p.ejercicio < pejercicio AND c.rubro IN (3, 4)
      AND (coalesce(psucursalid, 0) = 0 OR m.sucursalid = psucursalid)
    GROUP BY m.cuenta
    HAVING sum(m.cargo - m.abono) <> 0
  ),
  destino AS (
    SELECT coalesce(
             (SELECT k.cuenta FROM catalogominimocuenta k JOIN catalogo c ON c.cuenta = k.cuenta
              WHERE k.clave = '420601000000' AND c.tipo = 1
              ORDER BY k.cuenta LIMIT 1),
             (SELECT m.cuenta FROM poliza z
              JOIN periodo p ON p.periodoid = z.periodoid
              JOIN movipoliza m ON m.polizaid = z.polizaid
              JOIN catalogo c ON c.cuenta = m.cuenta
              WHERE z.origen = 'CIERRE' AND NOT z.cancelada AND z.cancelaa IS NULL AND c.rubro = 2
              ORDER BY p.ejercicio DESC, z.polizaid DESC LIMIT 1)) AS cuenta
  )
  SELECT coalesce(d.cuenta, a.cuenta), sum(a.saldo)
  FROM anterior a CROSS JOIN destino d
  GROUP BY coalesce(d.cuenta, a.cuenta)
  HAVING sum(a.saldo) <> 0;
$$;

-- The closing balance of every account at the end of a period as a report of the position at that date takes
-- it: the trial balance's, with the earlier years' unclosed result (zresultadoanterior) carried where it goes
-- and into the summary accounts above it. With the earlier years closed it is the trial balance's closing.
CREATE OR REPLACE FUNCTION zsaldosposicion(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (cuenta character(40), saldofinal numeric)
LANGUAGE sql STABLE AS $$
  WITH anterior AS (
    SELECT a.acumuladora AS cuenta, sum(r.saldo) AS saldo
    FROM zresultadoanterior(psucursalid, pejercicio) r JOIN zcuentasacumuladas() a ON a.cuenta = r.cuenta
    GROUP BY a.acumuladora
  )
  SELECT s.cuenta, (s.saldofinal + coalesce(a.saldo, 0))::numeric(18,2)
  FROM zsaldosperiodos(psucursalid, pejercicio, pperiodo, pperiodo) s LEFT JOIN anterior a ON a.cuenta = s.cuenta;
$$;

-- Trial balance of a period: every account in code order, column 2 the type (1 postable), then the name and
-- the four figures. The texts and the 0 select accounts (zcuentaenrango) and are sent as '0', '99999', 0.
CREATE OR REPLACE FUNCTION sbalanza(pejercicio integer, pperiodo integer, pcuentainicial text, pcuentafinal text,
                                    pnivel integer, psucursalid integer)
RETURNS TABLE (cuenta character(40), acumulaa character(40), tipo integer, nombre varchar, saldoinicial numeric,
               cargos numeric, abonos numeric, saldofinal numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  RETURN QUERY
  SELECT c.cuenta, c.acumulaa, c.tipo::integer, zcsv(c.nombre)::varchar, s.saldoinicial, s.cargos, s.abonos,
         s.saldofinal
  FROM zsaldosperiodos(psucursalid, pejercicio, pperiodo, pperiodo) s JOIN catalogo c ON c.cuenta = s.cuenta
  WHERE zcuentaenrango(c.cuenta, pcuentainicial, pcuentafinal)
  ORDER BY c.cuenta;
END $$;

-- Trial balance of a date range (both dates included), the same columns.
CREATE OR REPLACE FUNCTION sbalanza(pfechainicial date, pfechafinal date, pcuentainicial text, pcuentafinal text,
                                    pnivel integer, psucursalid integer)
RETURNS TABLE (cuenta character(40), acumulaa character(40), tipo integer, nombre varchar, saldoinicial numeric,
               cargos numeric, abonos numeric, saldofinal numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zexigeperiodo(pfechainicial, pfechafinal);
  RETURN QUERY
  SELECT c.cuenta, c.acumulaa, c.tipo::integer, zcsv(c.nombre)::varchar, s.saldoinicial, s.cargos, s.abonos,
         s.saldofinal
  FROM zsaldosfechas(psucursalid, pfechainicial, pfechafinal) s JOIN catalogo c ON c.cuenta = s.cuenta
  WHERE zcuentaenrango(c.cuenta, pcuentainicial, pcuentafinal)
  ORDER BY c.cuenta;
END $$;

-- The ledger of one account for a period: its movements (a summary account's: those of the postable accounts
-- it accumulates) in date order, each with the balance before and after it, and the entry id in column 9.
-- The balance starts at the account's opening balance of the trial balance. An empty code gives no rows.
CREATE OR REPLACE FUNCTION sauxiliar(pejercicio integer, pperiodo integer, pcuenta text, psucursalid integer)
RETURNS TABLE (fecha date, serie varchar, tipo character(1), numero integer, concepto varchar,
               saldoinicial numeric, cargo numeric, abono numeric, saldofinal numeric, polizaid integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vcuenta character(40);
  vinicial numeric;
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  IF zblank(pcuenta) THEN
    RETURN;
  END IF;
  SELECT c.cuenta INTO vcuenta FROM catalogo c WHERE c.cuenta = zcodigocuenta(pcuenta)::character(40);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La cuenta % no existe', zcodigocuenta(pcuenta);
  END IF;
  SELECT coalesce(sum(l.saldoinicial), 0) INTO vinicial
  FROM zsaldoslineas(psucursalid, pejercicio, pperiodo, pperiodo, NULL, NULL, vcuenta) l;
  RETURN QUERY
  WITH movimientos AS (
    SELECT z.fecha, z.serie, z.tipo, z.numero, CASE WHEN m.concepto = '' THEN z.concepto ELSE m.concepto END AS concepto,
           m.cargo, m.abono, z.polizaid, z.sucursalid, m.movipolizaid
    FROM zcuentasacumuladas() a
    JOIN movipoliza m ON m.cuenta = a.cuenta
    JOIN periodo p ON p.periodoid = m.periodoid
    JOIN poliza z ON z.polizaid = m.polizaid
    WHERE a.acumuladora = vcuenta AND p.ejercicio = pejercicio AND p.periodo = pperiodo
      AND (coalesce(psucursalid, 0) = 0 OR m.sucursalid = psucursalid)
      AND NOT z.cancelada AND z.cancelaa IS NULL
  ),
  corrido AS (
    SELECT v.*, vinicial + sum(v.cargo - v.abono) OVER (ORDER BY v.fecha, v.sucursalid, v.tipo, v.numero,
                                                                 v.movipolizaid) AS despues
    FROM movimientos v
  )
  SELECT r.fecha, r.serie, r.tipo, r.numero, zcsv(r.concepto)::varchar, r.despues - r.cargo + r.abono, r.cargo,
         r.abono, r.despues, r.polizaid
  FROM corrido r
  ORDER BY r.fecha, r.sucursalid, r.tipo, r.numero, r.movipolizaid;
END $$;

-- Closing balance of every postable account for a period, in code order; the same arguments as sbalanza.
-- Postable accounts only, at the position of the period's end (zsaldosposicion), so the rows add up to zero
-- even before an earlier year is closed.
CREATE OR REPLACE FUNCTION rsaldoctas(pejercicio integer, pperiodo integer, pcuentainicial text, pcuentafinal text,
                                      pnivel integer, psucursalid integer)
RETURNS TABLE (cuenta character(40), nombre varchar, saldofinal numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  RETURN QUERY
  SELECT c.cuenta, zcsv(c.nombre)::varchar, s.saldofinal
  FROM zsaldosposicion(psucursalid, pejercicio, pperiodo) s JOIN catalogo c ON c.cuenta = s.cuenta
  WHERE c.tipo = 1 AND zcuentaenrango(c.cuenta, pcuentainicial, pcuentafinal)
  ORDER BY c.cuenta;
END $$;
