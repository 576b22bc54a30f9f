-- Two members' savings over July and August 2026, for the movement balances and social share reports: Miguel
-- Ángel Torres (7) pays his whole social share (the branch asks 500.00) and moves his ordinary savings in
-- both months; Alejandro Cuapio (15) pays his share in two parts that still fall short of it. Everything is
-- posted at the till through the cash desk's functions, one transaction per visit, by the administrator; the
-- deposits come by cheque, so they owe no cash-deposit tax.
DO $demo$
DECLARE
  vusuario text := 'ADM';
  v record;
  vn integer;
  vfecha date;
  vcliente integer;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 7) OR NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 15)
     OR EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.clienteid IN (7, 15)
                AND m.fecha BETWEEN '2026-07-01' AND '2026-08-31') THEN
    RETURN;
  END IF;
  vfecha := NULL;
  FOR v IN
    SELECT x.cliente, x.fecha, x.producto, x.importe, k.contratoid
    FROM (VALUES (7, date '2026-07-13', 'AA', 3000.00), (7, date '2026-07-13', 'PS', 500.00),
                 (7, date '2026-07-27', 'AA', -800.00), (7, date '2026-08-10', 'AA', 1250.50),
                 (7, date '2026-08-24', 'AA', -400.00),
                 (15, date '2026-07-20', 'PS', 200.00), (15, date '2026-07-20', 'AA', 1000.00),
                 (15, date '2026-08-17', 'PS', 100.00), (15, date '2026-08-31', 'AA', -350.00))
           AS x(cliente, fecha, producto, importe)
    JOIN contrato k ON k.clienteid = x.cliente AND k.productopid = x.producto
    ORDER BY x.fecha, x.cliente
  LOOP
    -- A visit is one transaction: a new number when the day or the member changes.
    IF vfecha IS DISTINCT FROM v.fecha OR vcliente IS DISTINCT FROM v.cliente THEN
      vn := utransaccionid(1);
      vfecha := v.fecha;
      vcliente := v.cliente;
    END IF;
    IF v.importe > 0 THEN
      PERFORM fdeposito(vn, v.cliente, 0, v.contratoid, vusuario, to_char(v.fecha, 'YYYY-MM-DD'), v.producto,
                        v.importe, 0,
                        CASE v.producto WHEN 'PS' THEN 'APORTACION A PARTE SOCIAL' ELSE 'DEPOSITO CON CHEQUE' END, 0);
    ELSE
      PERFORM fretiro(vn, v.cliente, 0, v.contratoid, vusuario, to_char(v.fecha, 'YYYY-MM-DD'), v.producto,
                      -v.importe, -v.importe, 'RETIRO EN EFECTIVO', 0);
    END IF;
  END LOOP;
END $demo$;
