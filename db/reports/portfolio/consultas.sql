-- The enquiry windows of a client's loans and savings: the loans with what each owes at a day, a loan's (or a
-- group loan's) payments with the balance after each, the accounts with their balances at a day and one
-- account's movements with the balance after each. Everything is read from the loan engine's records
-- (amortizacion through zadeudo, abonoprestamo) and the contracts' movements; nothing is written. Day
-- arguments come as 'dd/mm/yyyy' texts (today when empty). Texts never carry the CSV separator or line ends.

-- The loans in force or overdue of a client with what each owes at the day, as zadeudo gives it: id, number,
-- delivery and last due date, product and its description, outstanding capital, interest due, late interest,
-- tax, and the total with the other charges and the tax on them (as the payment windows charge it).
CREATE OR REPLACE FUNCTION sconsultasaldoprestamos(pclienteid bigint, pfecha text)
RETURNS TABLE (prestamoid integer, referencia text, fechaentrega date, fechavencimiento date, producto text,
               descripcion text, capital numeric, interes numeric, moratorio numeric, iva numeric, total numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := coalesce(zdmy(pfecha), current_date);
BEGIN
  RETURN QUERY
  SELECT p.prestamoid, coalesce(p.noprestamo, '')::text, p.fechaentrega, p.fechavencimiento, p.producto::text,
         coalesce(a.descripcion, '')::text, d.capital, d.interes, d.moratorio, d.iva,
         d.capital + d.interes + d.moratorio + d.iva + d.otros + zivaotros(d.otros, ztasaivaotros(p))
  FROM prestamo p
  LEFT JOIN productoa a ON a.producto = p.producto
  CROSS JOIN LATERAL (
    SELECT coalesce(sum(z.capital), 0) AS capital, coalesce(sum(z.interes), 0) AS interes,
           coalesce(sum(z.moratorio), 0) AS moratorio, coalesce(sum(z.iva), 0) AS iva,
           coalesce(sum(z.otros), 0) AS otros
    FROM zadeudo(p.prestamoid, vfecha) z) d
  WHERE p.clienteid = pclienteid AND p.estatusprestamoid IN (3, 4)
  ORDER BY p.prestamoid;
END $$;

-- The payments of the given loans in date order as abonoprestamo recorded them: date, teller's series, the
-- receipt's folio (the cash desk's, or the loan's own numbering when it was not taken at the till), capital,
-- interest, late interest, all the tax paid, other charges, the amount, and the capital still owed after it
-- (what was lent less the capital paid so far). A payment whose folio was cancelled is not one.
CREATE OR REPLACE FUNCTION zabonosconsaldo(pprestamos integer[])
RETURNS TABLE (fecha date, serie text, folio text, capital numeric, interes numeric, moratorio numeric, iva numeric,
               otros numeric, total numeric, saldo numeric)
LANGUAGE sql STABLE AS $$
  SELECT b.fecha, btrim(b.serie)::text, coalesce(f.folio, b.folio)::text, b.capital, b.interes, b.moratorio,
         b.iva + b.ivaotros, b.otros, b.importe,
         (SELECT sum(p.monto) FROM prestamo p WHERE p.prestamoid = ANY (pprestamos))
           - sum(b.capital) OVER (ORDER BY b.fecha, b.abonoprestamoid)
  FROM abonoprestamo b
  LEFT JOIN folio f ON f.folioid = b.folioid
  WHERE b.prestamoid = ANY (pprestamos) AND coalesce(f.cancelado, 0) = 0
  ORDER BY b.fecha, b.abonoprestamoid;
$$;

CREATE OR REPLACE FUNCTION sconsultasaldoprestamosd(pprestamoid bigint)
RETURNS TABLE (fecha date, serie text, folio text, capital numeric, interes numeric, moratorio numeric, iva numeric,
               otros numeric, total numeric, saldo numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM zabonosconsaldo(ARRAY[pprestamoid::integer]);
$$;

-- A group loan is the loans of its members under one application: the payments of all of them that were
-- disbursed, given any one of them, with the group's capital still owed after each.
CREATE OR REPLACE FUNCTION sconsultasaldoprestamosdgrupales(pprestamoid bigint)
RETURNS TABLE (fecha date, serie text, folio text, capital numeric, interes numeric, moratorio numeric, iva numeric,
               otros numeric, total numeric, saldo numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT z.* FROM zabonosconsaldo(ARRAY(
    SELECT q.prestamoid FROM prestamo p
    JOIN prestamo q ON q.sucursalid = p.sucursalid AND q.nosolicitud = p.nosolicitud AND q.grupoid = p.grupoid
    WHERE p.prestamoid = pprestamoid
      AND EXISTS (SELECT 1 FROM amortizacion x WHERE x.prestamoid = q.prestamoid))) z;
$$;

-- The savings and investment accounts of a client with their balances at the day: sconsultasaldod's rows.
CREATE OR REPLACE FUNCTION sconsultasaldo(pclienteid bigint, pfecha text)
RETURNS SETOF zconsultacuenta
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := coalesce(zdmy(pfecha), current_date);
BEGIN
  RETURN QUERY SELECT * FROM sconsultasaldod(pclienteid, vfecha);
END $$;

-- The movements of one account of the client (of that product, when one is given) in date order: date,
-- teller's series, the receipt's folio, deposit, withdrawal, the balance after it and the concept (the kind of
-- movement when it has none).
CREATE OR REPLACE FUNCTION sconsultasaldod(pclienteid bigint, pproducto text, pcontratoid bigint)
RETURNS TABLE (fecha date, serie text, folio text, deposito numeric, retiro numeric, saldo numeric, concepto text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.fecha, btrim(m.serie)::text, coalesce(f.folio::text, ''), greatest(m.importe, 0.00), greatest(-m.importe, 0.00),
         sum(m.importe) OVER (ORDER BY m.fecha, m.movimientocontratoid),
         translate(coalesce(nullif(btrim(m.concepto), ''), m.tipo), E'|\r\n', '   ')::text
  FROM contrato c
  JOIN movimientocontrato m ON m.contratoid = c.contratoid
  LEFT JOIN folio f ON f.folioid = m.folioid
  WHERE c.contratoid = pcontratoid AND c.clienteid = pclienteid
    AND (zblank(pproducto) OR c.productopid = upper(btrim(pproducto)))
  ORDER BY m.fecha, m.movimientocontratoid;
$$;
