-- The auxiliary movement reports and the catalogue annexes, on the balances of db/accounting/balanza.sql and
-- its rules (BALANZA.md): the same lines, the same exclusion of cancelled entries, the same account range.
-- Concepts, references and names go out through zcsv: the files they feed are '|'-separated, one line a row.

-- The movements of every postable account of the range between two dates (both included), for a branch
-- (0: all): each account's movements in date and entry order, then exactly one totals row with the period's
-- debits and credits and a NULL date, so that an ORDER BY on the date puts it last. The account's opening
-- balance before the first date, debit-positive, stands in every row. An account shows when it has
-- movements in the range or an opening balance.
CREATE OR REPLACE FUNCTION zauxiliarmov(psucursalid integer, pcuentainicial text, pcuentafinal text,
                                        pfechainicial date, pfechafinal date)
RETURNS TABLE (cuentaid character(40), fechapoliza date, serieid varchar, tipo character(1), nopoliza integer,
               concepto varchar, saldoinicial numeric, cargo numeric, abono numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  PERFORM zexigeperiodo(pfechainicial, pfechafinal);
  RETURN QUERY
  WITH saldos AS (
    SELECT l.cuenta, l.saldoinicial::numeric(18,2) AS inicial
    FROM zsaldoslineas(psucursalid, extract(year FROM pfechainicial)::integer, NULL, NULL, pfechainicial,
                       pfechafinal) l
    JOIN catalogo c ON c.cuenta = l.cuenta
    WHERE c.tipo = 1 AND zcuentaenrango(l.cuenta, pcuentainicial, pcuentafinal)
  ),
  movimientos AS (
    SELECT m.cuenta, z.fecha, z.serie, z.tipo, z.numero,
           zcsv(CASE WHEN m.concepto = '' THEN z.concepto ELSE m.concepto END)::varchar AS concepto, m.cargo,
           m.abono
    FROM poliza z
    JOIN movipoliza m ON m.polizaid = z.polizaid
    JOIN saldos s ON s.cuenta = m.cuenta
    WHERE z.fecha BETWEEN pfechainicial AND pfechafinal AND NOT z.cancelada AND z.cancelaa IS NULL
      AND (coalesce(psucursalid, 0) = 0 OR m.sucursalid = psucursalid)
  ),
  totales AS (
    SELECT v.cuenta, sum(v.cargo) AS cargos, sum(v.abono) AS abonos FROM movimientos v GROUP BY v.cuenta
  )
  SELECT v.cuenta, v.fecha, v.serie, v.tipo, v.numero, v.concepto, s.inicial, v.cargo, v.abono
  FROM movimientos v JOIN saldos s ON s.cuenta = v.cuenta
  UNION ALL
  SELECT s.cuenta, NULL::date, ''::varchar, NULL::character(1), NULL::integer, 'TOTALES ...'::varchar, s.inicial,
         coalesce(t.cargos, 0)::numeric(18,2), coalesce(t.abonos, 0)::numeric(18,2)
  FROM saldos s LEFT JOIN totales t ON t.cuenta = s.cuenta
  WHERE s.inicial <> 0 OR t.cuenta IS NOT NULL;
END $$;

-- Auxiliary movements of all branches; the branch argument is the window's and is not used.
CREATE OR REPLACE FUNCTION rauxiliarmovx(psucursalid integer, pcuentainicial text, pcuentafinal text,
                                         pfechainicial date, pfechafinal date)
RETURNS TABLE (cuentaid character(40), fechapoliza date, serieid varchar, tipo character(1), nopoliza integer,
               concepto varchar, saldoinicial numeric, cargo numeric, abono numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM zauxiliarmov(0, pcuentainicial, pcuentafinal, pfechainicial, pfechafinal);
$$;

-- Auxiliary movements of one branch (0 still means all).
CREATE OR REPLACE FUNCTION rauxiliarmovi(psucursalid integer, pcuentainicial text, pcuentafinal text,
                                         pfechainicial date, pfechafinal date)
RETURNS TABLE (cuentaid character(40), fechapoliza date, serieid varchar, tipo character(1), nopoliza integer,
               concepto varchar, saldoinicial numeric, cargo numeric, abono numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM zauxiliarmov(psucursalid, pcuentainicial, pcuentafinal, pfechainicial, pfechafinal);
$$;

-- Every journal line of the account range between two dates for the auditors, with its reference, concept
-- and branch name, in account, date and entry order; branch 0 = all.
CREATE OR REPLACE FUNCTION rauxiliarmovaudi(psucursalid integer, pcuentainicial text, pcuentafinal text,
                                            pfechainicial date, pfechafinal date)
RETURNS TABLE (cuenta character(40), fecha date, serie varchar, tipo character(1), numero integer,
               referencia varchar, concepto varchar, sucursal varchar, cargo numeric, abono numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zexigeperiodo(pfechainicial, pfechafinal);
  RETURN QUERY
  SELECT m.cuenta, z.fecha, z.serie, z.tipo, z.numero, zcsv(m.referencia)::varchar,
         zcsv(CASE WHEN m.concepto = '' THEN z.concepto ELSE m.concepto END)::varchar, zcsv(s.nombre)::varchar,
         m.cargo, m.abono
  FROM poliza z
  JOIN movipoliza m ON m.polizaid = z.polizaid
  LEFT JOIN sucursal s ON s.sucursalid = m.sucursalid
  WHERE z.fecha BETWEEN pfechainicial AND pfechafinal AND NOT z.cancelada AND z.cancelaa IS NULL
    AND (coalesce(psucursalid, 0) = 0 OR m.sucursalid = psucursalid)
    AND zcuentaenrango(m.cuenta, pcuentainicial, pcuentafinal)
  ORDER BY m.cuenta, z.fecha, z.sucursalid, z.tipo, z.numero, m.movipolizaid;
END $$;

-- The catalogue annexes of a period: every account of the range (summary accounts rolled up) with its name,
-- its type from the chart, "Mensual" the period's debits less its credits and "Acumulado" the balance at the
-- end of the period.
CREATE OR REPLACE FUNCTION ranexosdelcatalogo(psucursalid integer, pcuentainicial text, pcuentafinal text,
                                              pejercicio integer, pperiodo integer)
RETURNS TABLE (cuenta character(40), nombre varchar, tipo integer, mensual numeric, acumulado numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  RETURN QUERY
  SELECT c.cuenta, zcsv(c.nombre)::varchar, c.tipo::integer, (s.cargos - s.abonos)::numeric(18,2), s.saldofinal
  FROM zsaldosperiodos(psucursalid, pejercicio, pperiodo, pperiodo) s JOIN catalogo c ON c.cuenta = s.cuenta
  WHERE zcuentaenrango(c.cuenta, pcuentainicial, pcuentafinal)
  ORDER BY c.cuenta;
END $$;
