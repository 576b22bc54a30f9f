-- A loan given in tranches: ABARROTES LA GUADALUPANA (8) borrows 30,000.00 to enlarge its shop, in three
-- tranches of 10,000.00 a month apart. The first was delivered ten days before the install day, through the
-- engine: its tranche loan carries a schedule of twelve monthly instalments, the first falling due twenty days
-- after the install day. Like the other loans in force, its dates count back from the install day, and the
-- application is older than its month (the loan list opens on that month).
DO $$
DECLARE
  vusuario text := 'ADM';
  vhoy date := current_date;
  vid integer;
  vtramo integer;
  vpadre prestamo%ROWTYPE;
  k integer;
  vfecha date;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 8)
     OR EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 8 AND p.noministraciones > 1) THEN
    RETURN;
  END IF;
  vid := iprestamo('PI', vusuario, vusuario, 1, 0, 8, 2, 1, 4, 1, '', 12, 36, 72, to_char(vhoy - 10, 'YYYY-MM-DD'),
                   to_char(vhoy - 10 + 360, 'YYYY-MM-DD'), to_char(vhoy + 20, 'YYYY-MM-DD'), 1, 30, 12, 0, 0,
                   0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, vusuario, 30000, to_char(vhoy - 40, 'YYYY-MM-DD'), 0, 4,
                   '', '', '', '', 'AMPLIACION DE LA TIENDA', 'OBRA EN TRES ETAPAS', 3);
  SELECT * INTO vpadre FROM prestamo WHERE prestamoid = vid;
  FOR k IN 1..3 LOOP
    vfecha := vhoy - 10 + (k - 1) * 30;
    vtramo := iprestamo('PI', vusuario, vusuario, 1, 0, 8, 2, 1, 4, 1, vpadre.noprestamo || '-M0' || k, 12, 36, 72,
                        to_char(vfecha, 'YYYY-MM-DD'), to_char(vpadre.fechavencimiento, 'YYYY-MM-DD'),
                        to_char(vfecha + 30, 'YYYY-MM-DD'), 1, 30, 12, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0,
                        vusuario, 10000, to_char(vpadre.fecha, 'YYYY-MM-DD'), vpadre.nosolicitud, 4, '', '', '',
                        '', 'AMPLIACION DE LA TIENDA', 'OBRA EN TRES ETAPAS', 1);
    PERFORM iministracion(vtramo, k, to_char(vfecha, 'YYYY-MM-DD'), 10000, 2, vid);
    IF k = 1 THEN
      PERFORM fdispersacredito(0, 8, 0, 0, vusuario, to_char(vfecha, 'YYYY-MM-DD'), 'AA', 0, 0, vtramo, 10000);
    END IF;
  END LOOP;
END $$;
