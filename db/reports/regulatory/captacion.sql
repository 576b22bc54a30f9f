-- Deposits at a date: every savings, term and social-share contract as it stood at the end of a day. The
-- regulatory, federation and committee deposit reports select from it. Posts nothing.

-- captacion_al(fecha, sucursal): one row per contract open at the end of pfecha, as the account statistics
-- count them (opened by then and still active, or holding money that day: a matured investment or a
-- cancelled account while it still did). Branch 0 (or less) is every branch. The clearing contract of the
-- reserved non-client (client 1's "RE", which offsets the registrations sent to a bank) is no member's deposit:
-- its movements net against no ledger balance, so it is left out. Columns (new ones go at the end):
--   contratoid        the contract
--   sucursalid        its branch
--   clienteid         its holder
--   nocontrato        its number in the branch
--   productopid       its savings product
--   clasificacion     the product's classification: 1 savings (demand), 2 term, 3 social share
--   tasa              the contract's yearly rate (percent)
--   fechaapertura     the opening date (an investment's: the day of the funding that held its money at pfecha)
--   fechavencimiento  the maturity (term contracts; NULL for demand and social share)
--   plazo             the agreed term in days: maturity less opening (0 without maturity)
--   diasvencimiento   days from pfecha to the maturity, never fewer than 0 (0 without maturity)
--   saldo             the balance at the end of pfecha: the sum of the contract's movements up to that day
--                     (contrato.saldo is today's)
--   saldopromedio     the month's average balance: the balances each day of pfecha's month ended with, up to
--                     pfecha, over those days, to the cent
--   interesdevengado  interest earned and not paid at pfecha:
--                       savings: the month's interest to pfecha by the savings accrual rule (the daily balances
--                         at the contract's rate on a 360-day year, db/accounting/REGLAS.md);
--                       term: what the investment had earned at pfecha by the investments' one interest model
--                         (gross, db/savings/REGLAS.md), while it still held its capital;
--                       social share: 0.
--                     Nothing posts these accruals to the ledger, so only saldo reconciles with it.
CREATE OR REPLACE FUNCTION captacion_al(pfecha date, psucursalid integer)
RETURNS TABLE (contratoid integer, sucursalid integer, clienteid integer, nocontrato integer, productopid text,
               clasificacion integer, tasa numeric, fechaapertura date, fechavencimiento date, plazo integer,
               diasvencimiento integer, saldo numeric, saldopromedio numeric, interesdevengado numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vinicio date;
BEGIN
  IF pfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha de la captación';
  END IF;
  vinicio := date_trunc('month', pfecha)::date;
  RETURN QUERY
    WITH m AS (
      -- One pass over the movements: the balance and the sum of this month's daily balances.
      SELECT x.contratoid, sum(x.importe) AS saldo,
             sum(x.importe * (pfecha - greatest(x.fecha, vinicio) + 1)) AS saldodias
      FROM movimientocontrato x
      WHERE x.fecha <= pfecha
      GROUP BY x.contratoid
    ), i AS (
      -- An investment's dates are those of the funding that held its money that day: a cancelled funding done
      -- again has moved the contract's since.
      SELECT k.contratoid, t.inicio, t.vence, t.ultimopago
      FROM contrato k
      JOIN productop p ON p.productopid = k.productopid AND p.clasificacionproductoid = 2
      CROSS JOIN LATERAL zfechasinversion(k.contratoid, pfecha, k.fechacontrato, k.fechavencimiento,
                                          k.fechaultimopagointeres) t
      WHERE coalesce(psucursalid, 0) <= 0 OR k.sucursalid = psucursalid
    )
    SELECT k.contratoid, k.sucursalid, k.clienteid, k.nocontrato, k.productopid::text,
           p.clasificacionproductoid, k.tasa, coalesce(i.inicio, k.fechacontrato, k.fechaalta::date),
           i.vence,
           CASE WHEN i.vence IS NOT NULL
                THEN greatest(i.vence - coalesce(i.inicio, k.fechaalta::date), 0) ELSE 0 END,
           CASE WHEN i.vence IS NOT NULL THEN greatest(i.vence - pfecha, 0) ELSE 0 END,
           coalesce(m.saldo, 0.00),
           round(coalesce(m.saldodias, 0) / (pfecha - vinicio + 1), 2),
           CASE p.clasificacionproductoid
             WHEN 1 THEN zinteresahorro(greatest(m.saldodias, 0), k.tasa)
             WHEN 2 THEN CASE WHEN coalesce(m.saldo, 0) > 0
                              THEN zinteresinversion(k.monto, k.tasa,
                                     zdiasinteres(i.inicio, i.ultimopago, i.vence, pfecha))
                              ELSE 0.00 END
             ELSE 0.00 END
    FROM contrato k
    JOIN productop p ON p.productopid = k.productopid
    LEFT JOIN m ON m.contratoid = k.contratoid
    LEFT JOIN i ON i.contratoid = k.contratoid
    WHERE (coalesce(psucursalid, 0) <= 0 OR k.sucursalid = psucursalid)
      AND NOT (k.clienteid = 1 AND k.productopid = 'RE')
      -- An investment stands from its funding: a reinvestment is dated its old one's maturity but funded the
      -- day that one is processed, and until then the money is the old one's.
      AND ((k.estatuscontratoid = 1 AND coalesce(k.fechacontrato, k.fechaalta::date) <= pfecha
            AND (p.clasificacionproductoid <> 2 OR m.contratoid IS NOT NULL))
           OR coalesce(m.saldo, 0) <> 0);
END $$;
