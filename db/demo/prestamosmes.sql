-- Loans applied for in the month the demo is installed in, so the loan list opens on something whatever the
-- day: Francesca D'Angelo (10) has a loan in force, disbursed through the engine; the solidarity group
-- "MUJERES EMPRENDEDORAS DEL CENTRO" an authorised group loan of two members (2 and 6); and Ernesto Salgado
-- (12) an application changed twice after its capture (amount, then use and remarks), so its change log has
-- three rows. Dates count back from the install day and stay inside its month.
DO $$
DECLARE
  vusuario text := 'ADM';
  vmes date := date_trunc('month', current_date)::date;
  vfecha date;
  vid integer;
  vsolicitud integer;
  vintegrante integer;
BEGIN
  IF to_regclass('public.cliente') IS NULL OR NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid IN (10, 12))
     OR NOT EXISTS (SELECT 1 FROM grupo WHERE grupoid = 2) THEN
    RETURN;
  END IF;
  IF to_regclass('public.usuario') IS NOT NULL THEN
    EXECUTE 'SELECT coalesce(min(serie), ''ADM'') FROM usuario' INTO vusuario;
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 10) THEN
    vfecha := greatest(vmes, current_date - 9);
    vid := iprestamo('PI', vusuario, vusuario, 1, 0, 10, 2, 5, 4, 1, '', 12, 36, 72, to_char(vfecha, 'YYYY-MM-DD'),
                     to_char(vfecha + 360, 'YYYY-MM-DD'), to_char(vfecha + 30, 'YYYY-MM-DD'), 1, 30, 12, 0, 0, 1000,
                     0, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario, 9000, to_char(vfecha, 'YYYY-MM-DD'), 0, 4, '', '', '',
                     '', 'MATERIAL DIDÁCTICO', 'PROFESORA; PAGA POR NÓMINA', 1);
    PERFORM fdispersacredito(0, 10, 0, 0, vusuario, to_char(vfecha, 'YYYY-MM-DD'), 'AA', 0, 0, vid, 9000);
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.grupoid = 2) THEN
    vfecha := greatest(vmes, current_date - 5);
    vsolicitud := 0;
    FOR vintegrante IN SELECT i.integranteid FROM integrante i WHERE i.grupoid = 2 AND i.clienteid IN (2, 6)
                       ORDER BY i.nointegrante LOOP
      vid := iprestamo('PG', vusuario, vusuario, 2, vintegrante,
                       (SELECT i.clienteid FROM integrante i WHERE i.integranteid = vintegrante), 2, 1, 1, 1, '', 16,
                       48, 96, '', '', '', 1, 7, 4, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario,
                       CASE WHEN vsolicitud = 0 THEN 5000 ELSE 4000 END, to_char(vfecha, 'YYYY-MM-DD'), vsolicitud,
                       CASE WHEN vsolicitud = 0 THEN 1 ELSE 2 END, '', '', '', '', 'CAPITAL DE TRABAJO', '', 1);
      IF vsolicitud = 0 THEN
        SELECT p.nosolicitud INTO vsolicitud FROM prestamo p WHERE p.prestamoid = vid;
      END IF;
    END LOOP;
  END IF;

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 12) THEN
    vfecha := greatest(vmes, current_date - 2);
    vid := iprestamo('PI', vusuario, vusuario, 1, 0, 12, 1, 1, 4, 1, '', 10, 36, 72, '', '', '', 0, 30, 10, 0, 0,
                     0, 0, 0, 0, '', 0, 0, '', 0, 3, 0, vusuario, 12000, to_char(vfecha, 'YYYY-MM-DD'), 0, 4, '', '',
                     '', '', 'COMPRA DE MERCANCIA', '', 1);
    SELECT p.nosolicitud INTO vsolicitud FROM prestamo p WHERE p.prestamoid = vid;
    -- The committee lowered the amount ...
    PERFORM uprestamo(vid, 'PI', vusuario, vusuario, 1, 0, 12, 1, 1, 4, 1, '', 10, 36, 72, '', '', '', 0, 30, 10, 0,
                      0, 0, 0, 0, 0, '', 0, 0, '', 0, 3, 0, vusuario, 10000, to_char(vfecha, 'YYYY-MM-DD'),
                      vsolicitud, 4, '', '', '', '', 'COMPRA DE MERCANCIA', '', 1);
    -- ... and the promoter noted what the money is for.
    PERFORM uprestamo(vid, 'PI', vusuario, vusuario, 1, 0, 12, 1, 1, 4, 1, '', 10, 36, 72, '', '', '', 0, 30, 10, 0,
                      0, 0, 0, 0, 0, '', 0, 0, '', 0, 3, 0, vusuario, 10000, to_char(vfecha, 'YYYY-MM-DD'),
                      vsolicitud, 4, '', '', '', '', 'OLLAS Y VAPORERA PARA TAMALES',
                      'Vende tamales en el portal; pide pagar los sábados', 1);
  END IF;
END $$;
