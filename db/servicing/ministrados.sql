-- The disbursed-loan list: loans paid out in tranches with what has been disbursed of them, a loan's general
-- data and its schedule for the amortisation table. Nothing here writes.

CREATE INDEX IF NOT EXISTS prestamo_en_ministraciones ON prestamo (prestamoid) WHERE noministraciones > 1;

-- The loans given in two or more tranches (not the tranche loans themselves), of every branch: id, application
-- number, loan number, application date, borrower's name, number of tranches, amount, disbursed (the tranches
-- whose tranche loan was delivered, as zprestamoentregado tells) and still to disburse: the tranches not
-- delivered that can still be (neither cancelled nor rejected) and the part of the amount no tranche plans yet;
-- nothing for a loan cancelled or rejected, whose tranches the till no longer pays out. The planner's estimate
-- of the per-loan sums is far above their cost: compiling the query (jit) would cost more than running it.
CREATE OR REPLACE FUNCTION sprestamogridm()
RETURNS TABLE (prestamoid integer, nosolicitud integer, noprestamo text, fecha date, nombre text,
               noministraciones integer, monto numeric, ministrado numeric, porministrar numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off AS $$
  SELECT p.prestamoid, p.nosolicitud, coalesce(p.noprestamo, '')::text, p.fecha,
         coalesce(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), ''),
         p.noministraciones, p.monto, d.ministrado,
         CASE WHEN p.estatusprestamoid IN (5, 7) THEN 0
              ELSE d.pendiente + greatest(p.monto - d.planeado, 0) END
  FROM prestamo p
  JOIN cliente c ON c.clienteid = p.clienteid
  CROSS JOIN LATERAL (
    SELECT coalesce(sum(m.monto) FILTER (WHERE e.entregado), 0) AS ministrado,
           coalesce(sum(m.monto) FILTER (WHERE NOT e.entregado AND m.estatusid NOT IN (5, 7)), 0) AS pendiente,
           coalesce(sum(m.monto), 0) AS planeado
    FROM ministracion m JOIN prestamo t ON t.prestamoid = m.prestamoid
    CROSS JOIN LATERAL (SELECT t.estatusprestamoid NOT IN (1, 2, 5, 7)
                               OR EXISTS (SELECT 1 FROM amortizacion a WHERE a.prestamoid = t.prestamoid)
                               AS entregado) e
    WHERE m.prestamopadreid = p.prestamoid) d
  WHERE p.noministraciones > 1 AND p.prestamopadreid IS NULL
  ORDER BY p.prestamoid;
$$;

-- The general data of a loan over its amortisation table: borrower's key, loan number, borrower's name,
-- promoter's name, amount, annual rate, number of payments, days of the payment period and the term in days
-- (payments times period). No row for a loan that does not exist.
CREATE OR REPLACE FUNCTION sgeneralesprestamo(pprestamoid integer)
RETURNS TABLE (clave text, noprestamo text, nombre text, promotor text, monto numeric, tasanormal numeric,
               noamortizaciones integer, periododias integer, plazo integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT btrim(coalesce(c.clave, ''))::text, coalesce(p.noprestamo, '')::text,
         coalesce(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), ''),
         coalesce(u.nombre, p.promotor)::text, p.monto, p.tasanormal, p.noamortizaciones,
         zdiasperiodo(p.periododias, p.quincenal), p.noamortizaciones * zdiasperiodo(p.periododias, p.quincenal)
  FROM prestamo p
  LEFT JOIN cliente c ON c.clienteid = p.clienteid
  LEFT JOIN usuario u ON u.serie = p.promotor
  WHERE p.prestamoid = pprestamoid;
$$;

-- The stored schedule of a loan, in due-date order: instalment number, the tranche it belongs to (0 for the
-- loan's own), capital outstanding before it, capital, interest, VAT (on the interest and, as the payment window
-- charges it, on the insurance and other charges), everything it charges (capital, interest, VAT, insurance and
-- other charges) and its due date. A loan given in tranches has no schedule of its own: its rows are the
-- instalments of its tranche loans delivered so far, and the capital outstanding is the loan's, not the
-- tranche's: the capital of the row and of every row after it, in this order. The second argument is carried
-- for the calling form (it sends 0).
CREATE OR REPLACE FUNCTION samortizacion(pprestamoid integer, pministracion integer)
RETURNS TABLE (noamortizacion integer, noministracion integer, saldoinicial numeric, capital numeric,
               interes numeric, iva numeric, total numeric, fechavencimiento date)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a.noamortizacion, s.noministracion,
         CASE WHEN t.tramos THEN sum(a.capital) OVER (ORDER BY a.fechavencimiento, s.noministracion, a.noamortizacion
                                                      ROWS BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING)
              ELSE a.saldoinicial END,
         a.capital, a.interes, a.iva + o.ivaotros, a.capital + a.interes + a.iva + o.ivaotros + a.seguro + a.otros,
         a.fechavencimiento
  FROM (SELECT pprestamoid AS prestamoid, 0 AS noministracion
        UNION ALL
        SELECT m.prestamoid, m.noministracion FROM ministracion m WHERE m.prestamopadreid = pprestamoid) s
  JOIN amortizacion a ON a.prestamoid = s.prestamoid
  JOIN prestamo q ON q.prestamoid = a.prestamoid
  CROSS JOIN LATERAL (SELECT zivaotros(a.seguro + a.otros, ztasaivaotros(q)) AS ivaotros) o
  CROSS JOIN (SELECT EXISTS (SELECT 1 FROM ministracion m WHERE m.prestamopadreid = pprestamoid) AS tramos) t
  ORDER BY a.fechavencimiento, s.noministracion, a.noamortizacion;
$$;
