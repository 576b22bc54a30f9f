-- What the employer payment window of the cash desk shows: one payment row per loan of the clients an
-- employer company has on its staff, from the loan engine's zadeudo and zadeudoliquidacion
-- (db/loans/motor.sql; rules in db/loans/REGLAS.md). Nothing here writes: the window queues lines that
-- fabonoprestamo applies.

CREATE INDEX IF NOT EXISTS cliente_empresa ON cliente (empresaid);

-- The loans taking payments (in force or overdue) of the staff of a company; company 0 (or less) stands for
-- every company, that is every client with an employer (1 is "no employer"). With each, the employee's key
-- and name.
CREATE OR REPLACE FUNCTION zprestamosempresapago(pempresaid integer)
RETURNS TABLE (prestamoid integer, clienteid integer, clave text, nombre text)
LANGUAGE sql STABLE AS $$
  SELECT p.prestamoid, c.clienteid, btrim(c.clave), znombrepago(c)
  FROM cliente c JOIN prestamo p ON p.clienteid = c.clienteid
  WHERE CASE WHEN coalesce(pempresaid, 0) > 0 THEN c.empresaid = pempresaid ELSE c.empresaid > 1 END
    AND p.estatusprestamoid IN (3, 4) AND p.noprestamo IS NOT NULL;
$$;

-- The payments an employer hands in at a date for a period, one row per loan in the 13 columns of the
-- window: loan id, row reference, key, name, instalment number, capital, interest, late interest, other
-- charges, tax, subtotal, proposed payment and client id. A row covers the instalments falling due from pdesde
-- to phasta and whatever is overdue at pfecha, with every instalment before them (fabonoprestamo pays the
-- oldest first); "No" is the last of them, so that fabonoprestamo counts them all as due even ahead of their
-- dates. The tax is the schedule's on interest and late interest and, as the individual window charges it, the tax
-- on the other charges at the loan's rate (ztasaivaotros: none on a group member's loan). A loan with nothing of
-- the sort gives no row.
-- The planner's estimate of the per-loan sums is far above their cost: compiling the query (jit) would cost
-- more than running it.
CREATE OR REPLACE FUNCTION scalculopagoempresa(pempresaid integer, pfecha text, pdesde text, phasta text)
RETURNS TABLE (prestamoid integer, referencia integer, clave text, nombre text, nopago integer,
               capital numeric, interes numeric, moratorio numeric, otros numeric, iva numeric, subtotal numeric,
               pago numeric, clienteid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off AS $$
  -- The dates are read once, not once for every instalment looked at.
  WITH f AS MATERIALIZED (SELECT coalesce(ztextdate(pfecha), current_date) AS fecha, ztextdate(pdesde) AS desde,
                                 ztextdate(phasta) AS hasta),
  l AS (
    SELECT e.prestamoid, e.clienteid, e.clave, e.nombre, k.nopago, f.fecha
    FROM f CROSS JOIN zprestamosempresapago(pempresaid) e
    CROSS JOIN LATERAL (
      SELECT max(x.noamortizacion) AS nopago FROM amortizacion x
      WHERE x.prestamoid = e.prestamoid AND x.estatus < 2
        AND (x.fechavencimiento <= f.fecha OR x.fechavencimiento BETWEEN f.desde AND f.hasta)) k
    WHERE k.nopago IS NOT NULL),
  r AS (
    SELECT l.prestamoid, l.clave, l.nombre, l.nopago, l.clienteid, a.capital, a.interes, a.moratorio, a.otros,
           a.iva + zivaotros(a.otros, ztasaivaotros(p.grupoid, pa.aplicaiva, s.tasaiva)) AS iva
    FROM l JOIN prestamo p ON p.prestamoid = l.prestamoid JOIN productoa pa ON pa.producto = p.producto
    JOIN sucursal s ON s.sucursalid = p.sucursalid
    CROSS JOIN LATERAL (
      SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
             coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.otros), 0) AS otros,
             coalesce(sum(d.iva), 0) AS iva
      FROM zadeudo(l.prestamoid, l.fecha, l.nopago) d WHERE d.noamortizacion <= l.nopago) a)
  SELECT r.prestamoid, (row_number() OVER (ORDER BY r.nombre, r.prestamoid))::integer, r.clave, r.nombre, r.nopago,
         r.capital, r.interes, r.moratorio, r.otros, r.iva, r.capital + r.interes + r.moratorio + r.otros + r.iva,
         r.capital + r.interes + r.moratorio + r.otros + r.iva, r.clienteid
  FROM r
  ORDER BY 2;
$$;

-- Settling every loan of the company's staff at the date, one row each, as the individual payoff settles a
-- loan: all the capital, the interest, charges and tax of what is due (the other charges' at the loan's rate, as
-- above) and the late interest with its tax, numbered by the loan's last instalment. The period is not needed to
-- settle. No jit, as above.
CREATE OR REPLACE FUNCTION scalculopagoempresaliquidar(pempresaid integer, pfecha text, pdesde text, phasta text)
RETURNS TABLE (prestamoid integer, referencia integer, clave text, nombre text, nopago integer,
               capital numeric, interes numeric, moratorio numeric, otros numeric, iva numeric, subtotal numeric,
               pago numeric, clienteid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off AS $$
  WITH f AS MATERIALIZED (SELECT coalesce(ztextdate(pfecha), current_date) AS fecha)
  SELECT e.prestamoid, (row_number() OVER (ORDER BY e.nombre, e.prestamoid))::integer, e.clave, e.nombre,
         l.noamortizacion, l.capital, l.interes, l.moratorio, l.otros, v.iva,
         l.capital + l.interes + l.moratorio + l.otros + v.iva, l.capital + l.interes + l.moratorio + l.otros + v.iva,
         e.clienteid
  FROM f CROSS JOIN zprestamosempresapago(pempresaid) e
  JOIN prestamo p ON p.prestamoid = e.prestamoid JOIN productoa pa ON pa.producto = p.producto
  JOIN sucursal s ON s.sucursalid = p.sucursalid
  CROSS JOIN LATERAL zadeudoliquidacion(e.prestamoid, f.fecha) l
  CROSS JOIN LATERAL (SELECT l.iva + zivaotros(l.otros, ztasaivaotros(p.grupoid, pa.aplicaiva, s.tasaiva)) AS iva) v
  ORDER BY 2;
$$;
