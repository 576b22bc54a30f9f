-- A notice the collector left about the member with the overdue loan: in force, without an expiry date.
INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
SELECT 1, 'GES', 9, date '2026-12-09',
       'PROMESA DE PAGO: LA SOCIA CUBRIRÁ LO ATRASADO EL 15/12/2026.' || E'\n' ||
       'LLAMARLE UN DÍA ANTES AL CELULAR.', 1, NULL
WHERE EXISTS (SELECT 1 FROM cliente WHERE clienteid = 9)
  AND EXISTS (SELECT 1 FROM usuario WHERE serie = 'GES')
  AND NOT EXISTS (SELECT 1 FROM tablon WHERE serie = 'GES' AND clienteid = 9);
