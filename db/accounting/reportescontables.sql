-- The accountants' ledger reports: the entity statement, the journal, the general ledger and the chart
-- listing, on the balances of db/accounting/balanza.sql and its rules (BALANZA.md: the same lines, the same
-- exclusion of cancelled entries, the same year and period check, the same account range); and the loans'
-- accrued interest, day by day, from the accrual process's records (db/accounting/devengamiento.sql).

-- The entity statement of a period: every account (summary accounts rolled up) with movements or a balance,
-- in code order, with the period's debits and credits and the year's up to the period, period included.
CREATE OR REPLACE FUNCTION restadoentidad(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (cuenta character(40), nombre varchar, cargos numeric, abonos numeric, cargosacumulados numeric,
               abonosacumulados numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodo);
  RETURN QUERY
  SELECT c.cuenta, zcsv(c.nombre)::varchar, p.cargos, p.abonos, a.cargos, a.abonos
  FROM zsaldosperiodos(psucursalid, pejercicio, pperiodo, pperiodo) p
  JOIN zsaldosperiodos(psucursalid, pejercicio, 1, pperiodo) a ON a.cuenta = p.cuenta
  JOIN catalogo c ON c.cuenta = p.cuenta
  WHERE p.cargos <> 0 OR p.abonos <> 0 OR a.cargos <> 0 OR a.abonos <> 0 OR p.saldofinal <> 0
  ORDER BY c.cuenta;
END $$;

-- The journal of a date range (both dates included): every line of the entries of a branch (0: all), of one
-- entry type (D, I, E, O; '<' all of them) and one user serie (empty: all), in date, entry and line order,
-- with its account's name and the line's concept (the entry's when the line has none).
CREATE OR REPLACE FUNCTION rdiario(psucursalid integer, pfechainicial date, pfechafinal date, ptipo text,
                                   pserie text)
RETURNS TABLE (numero integer, serie varchar, tipo character(1), fecha date, cuenta character(40), nombre varchar,
               cargo numeric, abono numeric, concepto varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zexigeperiodo(pfechainicial, pfechafinal);
  IF ptipo IS NULL OR ptipo NOT IN ('D', 'I', 'E', 'O', '<') THEN
    RAISE EXCEPTION 'Tipo de póliza inválido: %', coalesce(ptipo, '');
  END IF;
  RETURN QUERY
  SELECT z.numero, z.serie, z.tipo, z.fecha, m.cuenta, zcsv(c.nombre)::varchar, m.cargo, m.abono,
         zcsv(CASE WHEN m.concepto = '' THEN z.concepto ELSE m.concepto END)::varchar
  FROM poliza z
  JOIN movipoliza m ON m.polizaid = z.polizaid
  JOIN catalogo c ON c.cuenta = m.cuenta
  WHERE z.fecha BETWEEN pfechainicial AND pfechafinal AND NOT z.cancelada AND z.cancelaa IS NULL
    AND (coalesce(psucursalid, 0) = 0 OR m.sucursalid = psucursalid)
    AND (ptipo = '<' OR z.tipo = ptipo)
    AND (zblank(pserie) OR upper(z.serie) = upper(btrim(pserie)))
  ORDER BY z.fecha, z.sucursalid, z.tipo, z.numero, m.movipolizaid;
END $$;

-- The general ledger of a year's periods pperiodoinicial..pperiodofinal: every account of the range (summary
-- accounts rolled up) with movements or a balance, in code order: the code and the name, the charges and
-- credits of the periods, the balance at the end of the last one, and the charges and credits of the year up
-- to it. The amounts come formatted, as the window shows them as they come.
CREATE OR REPLACE FUNCTION rlibrodemayor(psucursalid integer, pcuentainicial text, pcuentafinal text,
                                         pejercicio integer, pperiodoinicial integer, pperiodofinal integer)
RETURNS TABLE (cuenta text, cargos text, abonos text, saldo text, cargosacumulados text, abonosacumulados text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodoinicial);
  PERFORM zperiodoreporte(psucursalid, pejercicio, pperiodofinal);
  IF pperiodoinicial > pperiodofinal THEN
    RAISE EXCEPTION 'El periodo inicial (%) no puede ser mayor que el final (%)', pperiodoinicial, pperiodofinal;
  END IF;
  RETURN QUERY
  SELECT zcsv(rtrim(c.cuenta) || ' ' || c.nombre), zimportetexto(coalesce(p.cargos, 0)),
         zimportetexto(coalesce(p.abonos, 0)), zimportetexto(coalesce(p.saldofinal, 0)),
         zimportetexto(coalesce(a.cargos, 0)), zimportetexto(coalesce(a.abonos, 0))
  FROM zsaldosperiodos(psucursalid, pejercicio, pperiodoinicial, pperiodofinal) p
  JOIN zsaldosperiodos(psucursalid, pejercicio, 1, pperiodofinal) a ON a.cuenta = p.cuenta
  JOIN catalogo c ON c.cuenta = p.cuenta
  WHERE zcuentaenrango(c.cuenta, zcodigocuenta(pcuentainicial), zcodigocuenta(pcuentafinal))
    AND (p.cargos <> 0 OR p.abonos <> 0 OR p.saldofinal <> 0 OR a.cargos <> 0 OR a.abonos <> 0)
  ORDER BY c.cuenta;
END $$;

-- The chart of accounts between two codes (blank-padded or not: trailing blanks are ignored; the last code
-- takes in the accounts that start with it, an empty one is no bound), in code order, with the columns of
-- scatalogo up to the type (column 5, 1 postable). A bound is the code its text starts with: the window sends
-- the first 40 characters of a list entry, which are the code, a blank and the start of the name.
CREATE OR REPLACE FUNCTION rcatalogo(pcuentainicial text, pcuentafinal text)
RETURNS TABLE (cuenta character(40), acumulaa character(40), nombre varchar, rubro integer, naturaleza integer,
               tipo integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT c.cuenta, c.acumulaa, zcsv(c.nombre)::varchar, c.rubro::integer, c.naturaleza::integer, c.tipo::integer
  FROM catalogo c
  WHERE zcuentaenrango(c.cuenta, zcodigocuenta(split_part(btrim(pcuentainicial), ' ', 1)),
                       zcodigocuenta(split_part(btrim(pcuentafinal), ' ', 1)))
  ORDER BY c.cuenta;
$$;

-- The loans' accrued interest of a span ('dd/mm/yyyy' to 'dd/mm/yyyy', read day first whatever the
-- session's DateStyle): one row per loan and day that the accrual process booked (the days of its records,
-- devengoprestamo) within the span: client key and name, loan number, the day, the days overdue it ended
-- with, the ordinary interest it accrued while current or in arrears (booked to the receivable) and while
-- past due (booked to the memorandum accounts), by the daily rule of zdevengos that the process books.
CREATE OR REPLACE FUNCTION rinteresdev(pdesde text, phasta text)
RETURNS TABLE (clave text, nombre text, prestamo text, fecha date, diasatraso integer, devengado numeric,
               devengadoorden numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off AS $$
DECLARE
  vdesde date;
  vhasta date;
BEGIN
  SELECT x.desde, x.hasta INTO vdesde, vhasta FROM zperiododmy(pdesde, phasta) x;
  RETURN QUERY
  WITH registros AS (
    SELECT d.prestamoid, d.fechainicial, d.fechafinal FROM devengoprestamo d
    WHERE d.fechainicial <= vhasta AND d.fechafinal >= vdesde
  ),
  dias AS (
    SELECT z.prestamoid, z.fecha, max(z.diasatraso) AS atraso,
           coalesce(sum(z.interes) FILTER (WHERE z.clase < 2), 0.00) AS devengado,
           coalesce(sum(z.interes) FILTER (WHERE z.clase = 2), 0.00) AS orden
    FROM zdevengos(vdesde, vhasta) z
    WHERE z.prestamoid IN (SELECT r.prestamoid FROM registros r)
      AND EXISTS (SELECT 1 FROM registros r WHERE r.prestamoid = z.prestamoid
                                              AND z.fecha BETWEEN r.fechainicial AND r.fechafinal)
    GROUP BY z.prestamoid, z.fecha
  )
  SELECT zcsv(btrim(c.clave)), zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
         zcsv(p.noprestamo), d.fecha, d.atraso, d.devengado, d.orden
  FROM dias d
  JOIN prestamo p ON p.prestamoid = d.prestamoid
  JOIN cliente c ON c.clienteid = p.clienteid
  ORDER BY p.sucursalid, p.noprestamo COLLATE "C", p.prestamoid, d.fecha;
END $$;
