-- A savings withdrawal of 2,000.00 from the ordinary savings of client 2, authorised on 2 November 2026 to be
-- paid by cheque from the bank. His loan PI00001, approved and not yet disbursed, waits to be paid out by
-- cheque as well; with it the bank withdrawal window lists both under "Retirar de:".
DO $demo$
DECLARE
  vcontrato integer;
BEGIN
  SELECT k.contratoid INTO vcontrato FROM contrato k
  WHERE k.clienteid = 2 AND k.productopid = 'AA' AND k.estatuscontratoid = 1 ORDER BY k.contratoid LIMIT 1;
  IF vcontrato IS NULL OR EXISTS (SELECT 1 FROM retirobanco r WHERE r.contratoid = vcontrato) THEN
    RETURN;
  END IF;
  PERFORM zautorizaretirobanco(vcontrato, 2000.00, 'ADM', DATE '2026-11-02');
END $demo$;
