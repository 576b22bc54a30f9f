-- Demo bank account of the head office: the BANORTE checkbook on ledger account 110201, whose opening
-- balance is the one of the opening entry; its first cheque will be number 1.
INSERT INTO chequera (sucursalid, cuenta, nocuenta, banco, fechainicio, saldoinicial, saldoactual, nocheque,
                      saldoconciliado)
SELECT 1, '110201', '0123456789', 'BANORTE', '2026-01-01', 250000, 250000, 0, 250000
WHERE NOT EXISTS (SELECT 1 FROM chequera q WHERE q.nocuenta = '0123456789');

-- A second bank account of the head office, at BBVA on ledger account 110202: nothing has gone through it yet.
INSERT INTO chequera (sucursalid, cuenta, nocuenta, banco, fechainicio, saldoinicial, saldoactual, nocheque,
                      saldoconciliado)
SELECT 1, '110202', '0198765432', 'BBVA', '2026-01-01', 0, 0, 0, 0
WHERE NOT EXISTS (SELECT 1 FROM chequera q WHERE q.nocuenta = '0198765432');
