-- A group loan waiting to be paid out at the cash desk: "MUJERES EMPRENDEDORAS DEL CENTRO" had a second
-- application authorised, for María Guadalupe Hernández (2), Rosa Elena Muñoz (6, an applicant without a key
-- yet) and Patrick O'Brien (5), each with an ordinary savings account to receive it. No delivery date is
-- planned: the schedule starts from the day the teller disburses it.
DO $$
DECLARE
  vsolicitud integer := 0;
  vid integer;
  m record;
BEGIN
  IF to_regclass('public.integrante') IS NULL
     OR (SELECT count(*) FROM integrante i WHERE i.grupoid = 2 AND i.clienteid IN (2, 5, 6)) <> 3 THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM prestamo p WHERE p.grupoid = 2 AND p.clienteid = 5) THEN
    RETURN;
  END IF;
  FOR m IN SELECT i.integranteid, i.clienteid, v.monto, v.tipo
           FROM integrante i
           JOIN (VALUES (2, 6000, 1), (6, 5000, 2), (5, 4500, 2)) AS v(clienteid, monto, tipo)
             ON v.clienteid = i.clienteid
           WHERE i.grupoid = 2
           ORDER BY i.nointegrante LOOP
    vid := iprestamo('PG', 'ADM', 'ADM', 2, m.integranteid, m.clienteid, 2, 1, 1, 1, '', 16, 48, 96, '', '', '', 1,
                     7, 4, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', m.monto, '2026-11-23', vsolicitud, m.tipo,
                     '', '', '', '', 'COMPRA DE INVENTARIO', '', 1);
    IF vsolicitud = 0 THEN
      SELECT p.nosolicitud INTO vsolicitud FROM prestamo p WHERE p.prestamoid = vid;
    END IF;
  END LOOP;
END $$;
