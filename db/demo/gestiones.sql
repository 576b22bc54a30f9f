-- Collections: two actions on the overdue loan of Carmen Rodríguez (9), a promise of payment kept in force
-- for a week and a visit recorded without a validity date; and a loan of "MUJERES EMPRENDEDORAS DEL CENTRO"
-- (group 2, paying at 10:00) for its first member (2), applied for the day before it is disbursed, collected by
-- the administrator and disbursed through the engine a week before the install day with its first weekly instalment due on that day, so the collection alert has a
-- group to show (on a Sunday or a holiday the engine moves that instalment to the next working day). The
-- loan's dates count from the install day; nothing in the fixed history depends on them.
DO $$
DECLARE
  vusuario text := 'ADM';
  vprestamo integer;
  vintegrante integer;
  vid integer;
BEGIN
  IF to_regclass('public.gestion') IS NULL THEN
    RETURN;
  END IF;

  SELECT p.prestamoid INTO vprestamo FROM prestamo p WHERE p.clienteid = 9 AND p.estatusprestamoid IN (3, 4)
  ORDER BY p.prestamoid LIMIT 1;
  IF vprestamo IS NOT NULL AND NOT EXISTS (SELECT 1 FROM gestion g WHERE g.clienteid = 9)
     AND EXISTS (SELECT 1 FROM usuario u WHERE u.serie = 'GES') THEN
    PERFORM igestion(0, 3, 'GES', vprestamo, '2026-11-25', 'LLAMADA AL CELULAR: LA SOCIA DICE QUE LE PAGAN EL VIERNES',
                     'PROMETE CUBRIR LA PRIMERA AMORTIZACIÓN EL 27/11/2026', '2026-12-02', 1, 0);
    PERFORM igestion(0, 2, 'ADM', vprestamo, '2026-12-05', 'VISITA AL DOMICILIO; ATENDIÓ SU HIJA',
                     'SE DEJÓ EL RECADO DE PASAR A LA CAJA', '', 1, 0);
  END IF;

  SELECT i.integranteid INTO vintegrante FROM integrante i WHERE i.grupoid = 2 AND i.clienteid = 2;
  IF vintegrante IS NOT NULL AND NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.grupoid = 2 AND p.clienteid = 2
                                                                        AND p.fechaentrega IS NOT NULL) THEN
    vid := iprestamo('PG', vusuario, vusuario, 2, vintegrante, 2, 2, 1, 1, 1, '', 8, 48, 96,
                     to_char(current_date - 7, 'YYYY-MM-DD'), '', to_char(current_date, 'YYYY-MM-DD'), 1, 7, 2, 0,
                     0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario, 4000, to_char(current_date - 8, 'YYYY-MM-DD'), 0,
                     1, '', '', '', '', 'CAPITAL DE TRABAJO', '', 1);
    PERFORM fdispersacredito(0, 2, 0, 0, vusuario, to_char(current_date - 7, 'YYYY-MM-DD'), 'AA', 0, 0, vid, 4000);
  END IF;
END $$;
