-- The detail windows of the balance enquiry: a loan's guarantors, the loans a client guarantees, a loan's
-- accrual day by day and a savings account's accrual month by month. The accruals are those of the accrual
-- rules (db/accounting/devengamiento.sql), never calculated a second way; nothing is written.

-- The guarantors of a loan: number, the guarantor's client key ('' when not a client) and name. In the order
-- of savales (by guarantor id), so row k here is row k of the loan's guarantor list.
CREATE OR REPLACE FUNCTION savalesconsultasaldos(pprestamoid bigint)
RETURNS TABLE (no bigint, clave text, nombre text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT row_number() OVER (ORDER BY a.avalid), coalesce(btrim(c.clave), '')::text,
         zclientenombre(1, '', a.paterno, a.materno, a.nombre)
  FROM aval a
  LEFT JOIN cliente c ON c.clienteid = a.clienteid
  WHERE a.prestamoid = pprestamoid
  ORDER BY a.avalid;
$$;

-- The loans a client guarantees, oldest first: loan number, the borrower's key and name, outstanding capital.
CREATE OR REPLACE FUNCTION savaladosconsultasaldos(pclienteid bigint)
RETURNS TABLE (prestamo text, clave text, nombre text, saldo numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(p.noprestamo, p.prestamoid::text)::text, btrim(c.clave)::text,
         zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), p.saldoinsoluto
  FROM prestamo p
  JOIN cliente c ON c.clienteid = p.clienteid
  WHERE p.prestamoid IN (SELECT a.prestamoid FROM aval a WHERE a.clienteid = pclienteid)
  ORDER BY p.prestamoid;
$$;

-- A loan's accrual, one row per day from the day after its delivery to today (never past its maturity or its
-- settlement), by the daily rule that the accrual process books: the day of the instalment's period, the
-- instalment, the date, the outstanding capital with its current and past-due parts, the day's interest and
-- the days late. No row for a loan not delivered.
CREATE OR REPLACE FUNCTION sconsultadevengamiento(pprestamoid bigint)
RETURNS TABLE (dia integer, noamortizacion integer, fecha date, saldoinsoluto numeric, saldovigente numeric,
               saldovencido numeric, interes numeric, diasatraso integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT d.dia, d.noamortizacion, d.fecha, d.saldoinsoluto, d.saldovigente, d.saldovencido, d.interes,
         d.diasatraso
  FROM prestamo p
  CROSS JOIN LATERAL zdevengodiario(p.prestamoid, p.fechaentrega + 1,
                                    least(current_date, p.fechavencimiento, p.fechaliquidacion)) d
  WHERE p.prestamoid = pprestamoid AND p.fechaentrega IS NOT NULL
  ORDER BY d.fecha, d.noamortizacion;
$$;

-- A savings account's accrual, one row per month from the month it opened (its first movement when it has
-- no opening date) to this one: the month's last day (today in this month), and the average balance and
-- interest of the month's days up to it by the savings rule of the accrual list. No row for a contract that
-- is not a savings account.
CREATE OR REPLACE FUNCTION sdevengacapconsultasaldos(pcontratoid bigint)
RETURNS TABLE (fecha date, saldopromedio numeric, interesdevengado numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.fin, round(coalesce(z.saldodias, 0) / (m.fin - m.inicio + 1), 2), zinteresahorro(z.saldodias, k.tasa)
  FROM contrato k
  JOIN productop p ON p.productopid = k.productopid AND p.clasificacionproductoid = 1
  CROSS JOIN LATERAL (
    SELECT date_trunc('month', coalesce(k.fechacontrato,
                                        (SELECT min(x.fecha) FROM movimientocontrato x
                                         WHERE x.contratoid = k.contratoid)))::date AS desde
  ) a
  CROSS JOIN LATERAL (
    SELECT g::date AS inicio, least((g + interval '1 month - 1 day')::date, current_date) AS fin
    FROM generate_series(a.desde, current_date, interval '1 month') AS g
  ) m
  LEFT JOIN LATERAL (SELECT s.saldodias FROM zsaldodiasahorro(m.inicio, m.fin) s
                     WHERE s.contratoid = k.contratoid) z ON true
  WHERE k.contratoid = pcontratoid
  ORDER BY m.inicio;
$$;
