-- A loan payment cancelled at the till, for the recovery by dates report (a cancelled folio is not a
-- recovery): on the install day the teller CJA took 500.00 of capital ahead of time on Patrick O'Brien's
-- payroll loan (abonosgrupoempresa.sql) instead of on another client's, and the administrator cancelled the
-- folio the same day. The schedule, the loan's balance and the ledger are as before the payment; its rows
-- stay, marked cancelled. Posted and cancelled through the engine's and the cash desk's own functions.
DO $demo$
DECLARE
  vprestamo integer;
  vfactura integer;
BEGIN
  SELECT p.prestamoid INTO vprestamo FROM prestamo p
  WHERE p.clienteid = 5 AND p.quincenal AND p.estatusprestamoid = 3 ORDER BY p.prestamoid LIMIT 1;
  IF vprestamo IS NULL OR NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'CJA')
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

DO $demo$
DECLARE
  vfolio integer;
BEGIN
  SELECT f.folio INTO vfolio FROM abonoprestamo b JOIN prestamo p USING (prestamoid) JOIN folio f ON f.folioid = b.folioid
  WHERE p.clienteid = 5 AND p.quincenal AND b.concepto = 'ABONO A CAPITAL' AND b.cancelado = 0 AND f.cancelado = 0
  ORDER BY b.abonoprestamoid LIMIT 1;
  IF vfolio IS NOT NULL THEN
    PERFORM fcancelafolio(to_char(current_date, 'YYYY-MM-DD'), 'CJA', vfolio,
                          'ABONO CAPTURADO EN EL PRESTAMO DE OTRO SOCIO', 'ADM');
  END IF;
END $demo$;
