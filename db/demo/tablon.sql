-- A notice the collector left about the member with the overdue loan: in force, without an expiry date.
INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
SELECT 1, 'GES', 9, date '2026-12-09',
       'PROMESA DE PAGO: LA SOCIA CUBRIRÁ LO ATRASADO EL 15/12/2026.' || E'\n' ||
       'LLAMARLE UN DÍA ANTES AL CELULAR.', 1, NULL
WHERE EXISTS (SELECT 1 FROM cliente WHERE clienteid = 9)
  AND EXISTS (SELECT 1 FROM usuario WHERE serie = 'GES')
  AND NOT EXISTS (SELECT 1 FROM tablon WHERE serie = 'GES' AND clienteid = 9);

-- José Luis Peña will fund his investment, still waiting for it, with a deposit at the bank: a notice in force
-- until two months after the install day, which the bank movement dialogs show when he is chosen.
INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
SELECT 1, 'ADM', 3, date '2026-11-27',
       'EL SOCIO DEPOSITARÁ SU INVERSIÓN EN EL BANCO; PEDIRLE LA FICHA DE DEPÓSITO ANTES DE REGISTRARLA.', 1,
       current_date + 60
WHERE EXISTS (SELECT 1 FROM cliente WHERE clienteid = 3)
  AND NOT EXISTS (SELECT 1 FROM tablon WHERE clienteid = 3);
