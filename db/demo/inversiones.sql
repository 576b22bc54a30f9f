-- Two funded investments, paid in at the till through the investment funding (as the demo's other postings,
-- without a cash count), so that their entries exist: Ana Isabel (client 4) put 10,000.00 at 8.00 % for 90
-- days, to be reinvested with its interest (action 3), and it matured yesterday; Carmen (client 9) put
-- 50,000.00 at 7.25 % for 90 days, to be withdrawn (action 1), and it matures on the 15th of next month.
-- Their dates count back from the install day; no test's figure depends on them. The investments of clients
-- 2 and 3 still wait for their funding.
DO $demo$
DECLARE
  r record;
  vfondeo date;
  vcontrato integer;
BEGIN
  IF to_regclass('public.cliente') IS NULL
     OR NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid IN (4, 9) HAVING count(*) = 2)
     OR NOT EXISTS (SELECT 1 FROM usuario WHERE serie = 'CAJ') THEN
    RETURN;
  END IF;
  FOR r IN SELECT * FROM (VALUES
             (4, 10000.00, 8.00, 3, current_date - 1),
             (9, 50000.00, 7.25, 1, (date_trunc('month', current_date) + interval '1 month 14 days')::date)
           ) AS v(clienteid, monto, tasa, accion, vencimiento) LOOP
    vfondeo := r.vencimiento - 90;
    -- Postings need an open year: the demo's ledger begins in 2026.
    CONTINUE WHEN vfondeo < DATE '2026-01-01'
      OR EXISTS (SELECT 1 FROM contrato c WHERE c.clienteid = r.clienteid AND c.productopid = 'PF');
    vcontrato := icontrato(1, 'ADM', 'PF', 0, r.clienteid, 'ADM', 0, 0, to_char(vfondeo, 'YYYY-MM-DD'),
                           to_char(r.vencimiento, 'YYYY-MM-DD'), r.monto, r.tasa, r.accion, '', 0, 0, 0, 4);
    PERFORM fdeposito(ztransaccionsiguiente(1), r.clienteid, 0, vcontrato, 'CAJ', to_char(vfondeo, 'YYYY-MM-DD'),
                      'PF', r.monto, r.monto, 'DEPOSITO DE INVERSION');
  END LOOP;
END $demo$;
