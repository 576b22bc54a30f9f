-- The deposits of the fixed history's members, for the federation's and the regulator's deposit reports: María
-- de Lourdes Muñoz Ávila, Panificadora La Peña and Óscar Ortega Luna each hold a demand account, their paid
-- social share and a term deposit, paid in at the till by cheque (no cash-deposit tax) through the cash
-- desk's functions, one transaction per visit, in October 2026:
--   * Muñoz, 5 October: 500.00 of social share and 20,000.00 at 7.00 % for 182 days (to 5 April 2027);
--   * La Peña, 7 October: 1,000.00 of social share and 100,000.00 at 7.50 % for 273 days (to 7 July 2027);
--   * Ortega, 9 October: opens his demand account with 3,500.00 and his social share with 500.00, and puts
--     15,000.00 at 6.75 % for 28 days (to 6 November 2026; nobody has processed its maturity).
-- The members are found by their RFC, never by their id; the contracts they open take the numbers from 901 on,
-- apart from the numbers the tests draw.
DO $demo$
DECLARE
  v record;
  vn integer;
  vcliente integer;
  vcontrato integer;
  vnumero integer := 900;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM productop WHERE productopid = 'PF')
     OR EXISTS (SELECT 1 FROM contrato k JOIN cliente c USING (clienteid)
                WHERE c.curp = 'MUAL800915MPLXVR05' AND k.productopid = 'PF') THEN
    RETURN;
  END IF;
  FOR v IN SELECT * FROM (VALUES
      ('MUAL800915AB1', date '2026-10-05', 0.00, 500.00, 20000.00, 7.00, 182),
      ('PPE150310KQ7', date '2026-10-07', 0.00, 1000.00, 100000.00, 7.50, 273),
      ('OELO790304KT2', date '2026-10-09', 3500.00, 500.00, 15000.00, 6.75, 28))
    AS x(rfc, fecha, vista, parte, plazo, tasa, dias)
  LOOP
    SELECT c.clienteid INTO vcliente FROM cliente c WHERE c.rfc = v.rfc;
    CONTINUE WHEN vcliente IS NULL;
    vn := utransaccionid(1);
    IF NOT EXISTS (SELECT 1 FROM contrato k WHERE k.clienteid = vcliente AND k.productopid = 'AA') THEN
      vnumero := vnumero + 1;
      PERFORM icontrato(1, 'ADM', 'AA', 0, vcliente, 'ADM', 0, vnumero, to_char(v.fecha, 'YYYY-MM-DD'),
                        to_char(v.fecha, 'YYYY-MM-DD'), 0, 1.50, 0, '', 0, 0, 0, 1);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM contrato k WHERE k.clienteid = vcliente AND k.productopid = 'PS') THEN
      vnumero := vnumero + 1;
      PERFORM icontrato(1, 'ADM', 'PS', 0, vcliente, 'ADM', 0, vnumero, to_char(v.fecha, 'YYYY-MM-DD'),
                        to_char(v.fecha, 'YYYY-MM-DD'), 0, 0, 0, '', 0, 0, 0, 1);
    END IF;
    IF v.vista > 0 THEN
      PERFORM fdeposito(vn, vcliente, 0, k.contratoid, 'ADM', to_char(v.fecha, 'YYYY-MM-DD'), 'AA', v.vista, 0,
                        'DEPOSITO CON CHEQUE', 0)
      FROM contrato k WHERE k.clienteid = vcliente AND k.productopid = 'AA';
    END IF;
    PERFORM fdeposito(vn, vcliente, 0, k.contratoid, 'ADM', to_char(v.fecha, 'YYYY-MM-DD'), 'PS', v.parte, 0,
                      'APORTACION A PARTE SOCIAL', 0)
    FROM contrato k WHERE k.clienteid = vcliente AND k.productopid = 'PS';
    vnumero := vnumero + 1;
    vcontrato := icontrato(1, 'ADM', 'PF', 0, vcliente, 'ADM', 0, vnumero, to_char(v.fecha, 'YYYY-MM-DD'),
                           to_char(v.fecha + v.dias, 'YYYY-MM-DD'), v.plazo, v.tasa, 1, '', 0, 0, 0, 4);
    -- The investment's funding: the deposit of its whole amount starts it.
    PERFORM fdeposito(vn, vcliente, 0, vcontrato, 'ADM', to_char(v.fecha, 'YYYY-MM-DD'), 'PF', v.plazo, 0,
                      'DEPOSITO DE INVERSION CON CHEQUE');
  END LOOP;
END $demo$;
