-- A month of movements on the BBVA account, the current one: two deposits and two commissions charged by the
-- bank, the first deposit and the first commission already reconciled. Booked through the entry and bank
-- movement functions, as the deposit and withdrawal windows save them; their dates count from the install day
-- and no test's figure depends on them.
DO $demo$
DECLARE
  r record;
  q chequera%ROWTYPE;
  vdia date;
  vperiodo integer;
  vpoliza integer;
  vlinea integer;
  vid integer;
BEGIN
  SELECT * INTO q FROM chequera WHERE nocuenta = '0198765432';
  IF NOT FOUND OR EXISTS (SELECT 1 FROM movibanco b WHERE b.chequeraid = q.chequeraid AND b.nodocumento LIKE 'BB-%') THEN
    RETURN;
  END IF;
  FOR r IN SELECT * FROM (VALUES
             (1, 'DE', 15000.00, 'BB-001', 'DEPÓSITO DE LA CAJA MATRIZ', true),
             (2, 'CO', 348.00, 'BB-002', 'COMISIÓN POR MANEJO DE CUENTA', true),
             (3, 'DE', 8500.50, 'BB-003', 'DEPÓSITO DE COBRANZA', false),
             (4, 'CO', 125.00, 'BB-004', 'COMISIÓN POR TRANSFERENCIA', false)
           ) AS v(dia, tipo, monto, documento, concepto, conciliado) LOOP
    vdia := date_trunc('month', current_date)::date + r.dia - 1;
    CONTINUE WHEN vdia < DATE '2026-01-01';
    SELECT f.periodoid INTO vperiodo
    FROM fperiodoid(1, extract(year FROM vdia)::integer, extract(month FROM vdia)::integer) f;
    CONTINUE WHEN vperiodo IS NULL;
    IF r.tipo = 'DE' THEN
      vpoliza := ipoliza(1, 'ADM', vperiodo, to_char(vdia, 'YYYY-MM-DD'), 'I', 0, 0, 'P', r.concepto);
      vlinea := imovipoliza(1, vperiodo, vpoliza, q.cuenta, r.monto, 0, 'TRANSFERENCIA', r.concepto, 0);
      PERFORM imovipoliza(1, vperiodo, vpoliza, '210101', 0, r.monto, '', r.concepto, 0);
      vid := imovibanco(0, 0, 0, 'ADM', 0, vdia, vperiodo, vpoliza, q.chequeraid, vlinea, 0, '', r.documento,
                        'CAJA POPULAR', 'DE', -1, 0);
    ELSE
      vpoliza := ipoliza(1, 'ADM', vperiodo, to_char(vdia, 'YYYY-MM-DD'), 'E', 0, 0, 'P', r.concepto);
      PERFORM imovipoliza(1, vperiodo, vpoliza, '540103', r.monto, 0, '', r.concepto, 0);
      vlinea := imovipoliza(1, vperiodo, vpoliza, q.cuenta, 0, r.monto, '', r.concepto, 0);
      vid := imovibancor(0, 0, 0, 'ADM', 0, vdia, vperiodo, vpoliza, q.chequeraid, 0, vlinea, '', r.documento, 'BBVA',
                         'CO', 0);
    END IF;
    IF r.conciliado THEN
      PERFORM uconciliado(vid, 1);
    END IF;
  END LOOP;
END $demo$;
