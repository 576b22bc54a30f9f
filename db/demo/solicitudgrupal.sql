-- A group loan application waiting for authorisation: "COMERCIANTES DEL PORTAL" asks for a loan of its first
-- three members (José Luis Peña, its president; Francesca D'Angelo, its secretary; Ernesto Salgado), captured
-- in July 2026 with the ratings and reciprocity the lookups give. The members share the application number
-- and have no loan number until the application is authorised.
DO $$
DECLARE
  vsolicitud integer := 0;
  vid integer;
  m record;
BEGIN
  IF to_regclass('public.cliente') IS NULL OR NOT EXISTS (SELECT 1 FROM productoa WHERE producto = 'PG')
     OR (SELECT count(*) FROM integrante i WHERE i.grupoid = 3 AND i.clienteid IN (3, 10, 12)) <> 3
     OR EXISTS (SELECT 1 FROM prestamo p WHERE p.grupoid = 3) THEN
    RETURN;
  END IF;
  FOR m IN SELECT i.integranteid, i.clienteid, btrim(c.clave) AS clave, x.monto, x.tipo
           FROM integrante i JOIN cliente c ON c.clienteid = i.clienteid
           JOIN (VALUES (3, 6000, 1), (10, 5000, 3), (12, 4500, 4)) AS x (clienteid, monto, tipo)
             ON x.clienteid = i.clienteid
           WHERE i.grupoid = 3 ORDER BY i.nointegrante LOOP
    vid := iprestamo('PG', 'ADM', 'ADM', 3, m.integranteid, m.clienteid, 1, 1, 1, 1, '', 16, 48, 96, '2026-07-20',
                     '2026-11-09', '2026-07-27', 0, 7, 4, 0, 0,
                     freciprocidadsolicitud('PG', m.clave, m.monto), fcalificacionscoring(m.clienteid), 0, 0, '',
                     0, 0, '', 0, fcicloprestamo(m.clienteid), fcalificacionburo(m.clienteid), 'ADM', m.monto,
                     '2026-07-13', vsolicitud, m.tipo, '', '', '', '', 'CAPITAL DE TRABAJO', '', 1);
    IF vsolicitud = 0 THEN
      SELECT p.nosolicitud INTO vsolicitud FROM prestamo p WHERE p.prestamoid = vid;
    END IF;
  END LOOP;
END $$;
