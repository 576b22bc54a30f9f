-- A day at the head office's till for the cash desk reports, Tuesday 22 September 2026: Miguel Ángel Torres (7)
-- deposits cash into his ordinary savings and later a cheque; Alejandro Cuapio (15) withdraws from his and pays
-- 100.00 into his social share, a receipt cancelled the same day as a duplicate. Each visit is one transaction
-- with its cash count (the cheque counted with its number, account and bank), posted through the cash desk's
-- functions by the administrator; the cancellation goes through fcancelafolio, which moves the money back by
-- contra movements.
DO $demo$
DECLARE
  vusuario text := 'ADM';
  vfecha text := '2026-09-22';
  vaa7 integer;
  vaa15 integer;
  vps15 integer;
  vn integer;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 7) OR NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 15)
     OR EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.clienteid IN (7, 15) AND m.fecha = date '2026-09-22') THEN
    RETURN;
  END IF;
  SELECT contratoid INTO vaa7 FROM contrato WHERE clienteid = 7 AND productopid = 'AA';
  SELECT contratoid INTO vaa15 FROM contrato WHERE clienteid = 15 AND productopid = 'AA';
  SELECT contratoid INTO vps15 FROM contrato WHERE clienteid = 15 AND productopid = 'PS';
  IF vaa7 IS NULL OR vaa15 IS NULL OR vps15 IS NULL THEN
    RETURN;
  END IF;

  -- 2,500.00 in notes.
  vn := utransaccionid(1);
  PERFORM fdeposito(vn, 7, 0, vaa7, vusuario, vfecha, 'AA', 2500, 2500, 'DEPOSITO EN EFECTIVO', 0);
  PERFORM itabulacion(1, 2, 2, 500, 1000, '', '', '', vn);
  PERFORM itabulacion(1, 3, 7, 200, 1400, '', '', '', vn);
  PERFORM itabulacion(1, 4, 1, 100, 100, '', '', '', vn);

  -- 300.00 out, paid in notes (counted negative).
  vn := utransaccionid(1);
  PERFORM fretiro(vn, 15, 0, vaa15, vusuario, vfecha, 'AA', 300, 300, 'RETIRO EN EFECTIVO', 0);
  PERFORM itabulacion(1, 3, -1, 200, -200, '', '', '', vn);
  PERFORM itabulacion(1, 4, -1, 100, -100, '', '', '', vn);

  -- A cheque of 1,800.00: no cash, so no cash-deposit tax.
  vn := utransaccionid(1);
  PERFORM fdeposito(vn, 7, 0, vaa7, vusuario, vfecha, 'AA', 1800, 0, 'DEPOSITO CON CHEQUE', 0);
  PERFORM itabulacion(1, 16, 1800, 1, 1800, '0012345', '0101234567', 'BBVA MEXICO', vn);

  -- The social share payment later cancelled.
  vn := utransaccionid(1);
  PERFORM fdeposito(vn, 15, 0, vps15, vusuario, vfecha, 'PS', 100, 100, 'APORTACION A PARTE SOCIAL', 0);
  PERFORM itabulacion(1, 4, 1, 100, 100, '', '', '', vn);

  -- The folios take their numbers when their postings commit; the demo is one transaction, so they are drawn
  -- here, before the cancellation names its folio.
  SET CONSTRAINTS ALL IMMEDIATE;
  SET CONSTRAINTS ALL DEFERRED;
  PERFORM fcancelafolio(vfecha, f.serie, f.folio, 'CAPTURA DUPLICADA', vusuario)
  FROM folio f
  WHERE f.folioid = (SELECT m.folioid FROM movimientocontrato m WHERE m.contratoid = vps15 AND m.tipo = 'DEP'
                     AND m.fecha = date '2026-09-22');
END $demo$;
