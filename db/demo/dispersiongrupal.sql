-- A group loan waiting to be paid out at the cash desk: "COMERCIANTES DEL PORTAL" had an application
-- authorised for three of its members, José Luis Peña (3), Francesca D'Angelo (10) and Ernesto Salgado (12),
-- each with an ordinary savings account to receive it. No delivery date is planned: the schedule starts from
-- the day the teller disburses it.
DO $$
DECLARE
  vsolicitud integer := 0;
  vid integer;
  m record;
BEGIN
  IF to_regclass('public.integrante') IS NULL
     OR (SELECT count(*) FROM integrante i WHERE i.grupoid = 3 AND i.clienteid IN (3, 10, 12)) <> 3 THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM prestamo p WHERE p.grupoid = 3) THEN
    RETURN;
  END IF;
  FOR m IN SELECT i.integranteid, i.clienteid, v.monto, v.tipo
           FROM integrante i
           JOIN (VALUES (3, 6000, 1), (10, 5000, 2), (12, 4500, 2)) AS v(clienteid, monto, tipo)
             ON v.clienteid = i.clienteid
           WHERE i.grupoid = 3
           ORDER BY i.nointegrante LOOP
    vid := iprestamo('PG', 'ADM', 'ADM', 3, m.integranteid, m.clienteid, 2, 1, 1, 1, '', 16, 48, 96, '', '', '', 1,
                     7, 4, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', m.monto, '2026-11-23', vsolicitud, m.tipo,
                     '', '', '', '', 'COMPRA DE INVENTARIO', '', 1);
    IF vsolicitud = 0 THEN
      SELECT p.nosolicitud INTO vsolicitud FROM prestamo p WHERE p.prestamoid = vid;
    END IF;
  END LOOP;
END $$;
