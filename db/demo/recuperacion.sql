-- A loan payment cancelled at the till, for the recovery by dates report (a cancelled folio is not a
-- recovery): on the install day the teller CJA took 500.00 of capital ahead of time on Patrick O'Brien's
-- payroll loan (abonosgrupoempresa.sql) instead of on another client's, and the administrator cancelled the
-- folio the same day. The schedule, the loan's balance and the ledger are as before the payment; its rows
-- stay, marked cancelled. Posted and cancelled through the engine's and the cash desk's own functions, by the
-- install that lays the loan down: a later one touches neither that loan nor one the branch gives him.
DO $demo$
DECLARE
  vprestamo integer := nullif(current_setting('zelvo.demo_prestamonomina', true), '')::integer;
  vfactura integer;
BEGIN
  IF vprestamo IS NULL OR NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'CJA')
     OR NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.prestamoid = vprestamo AND p.estatusprestamoid = 3)
     OR EXISTS (SELECT 1 FROM abonoprestamo b WHERE b.prestamoid = vprestamo) THEN
    RETURN;
  END IF;
  SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
  PERFORM fabonoprestamo(utransaccionid(1), 5, 1, 0, vprestamo, 'CJA', to_char(current_date, 'YYYY-MM-DD'), 500, 0,
                         0, 0, 500, 500, vfactura, 0, 0, 0, 0, 'ABONO A CAPITAL', 1);
END $demo$;

-- The folio's number is drawn when its posting commits: draw it now, inside the install's transaction.
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;

-- The payment posted above, the loan's only one, under the serie its folio was taken with.
DO $demo$
DECLARE
  f record;
BEGIN
  SELECT x.serie, x.folio INTO f
  FROM abonoprestamo b JOIN folio x ON x.folioid = b.folioid
  WHERE b.prestamoid = nullif(current_setting('zelvo.demo_prestamonomina', true), '')::integer
    AND b.concepto = 'ABONO A CAPITAL' AND b.cancelado = 0 AND x.cancelado = 0
    AND NOT EXISTS (SELECT 1 FROM abonoprestamo y WHERE y.prestamoid = b.prestamoid
                    AND y.abonoprestamoid <> b.abonoprestamoid);
  IF FOUND THEN
    PERFORM fcancelafolio(to_char(current_date, 'YYYY-MM-DD'), f.serie, f.folio,
                          'ABONO CAPTURADO EN EL PRESTAMO DE OTRO SOCIO', 'ADM');
  END IF;
END $demo$;
