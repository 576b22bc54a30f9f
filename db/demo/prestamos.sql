-- Demo loans, once the demo clients are installed: an authorised individual loan with a property guarantee
-- for the first client and an application waiting for authorisation for the second. Carmen Rodríguez (9)
-- has a loan in force, disbursed through the cash desk's function with dates taken from the install date:
-- its first instalment is 20 days overdue (a day or two more when that day is not a working day) and the
-- next falls due within a week. The tests of the cash desk use the other clients' accounts.
DO $$
DECLARE
  vclientes integer[];
  vusuario text := 'ADM';
  vid integer;
  vprimero date;
  ventrega date;
BEGIN
  IF to_regclass('public.cliente') IS NULL THEN
    RETURN;
  END IF;
  IF to_regclass('public.usuario') IS NOT NULL THEN
    EXECUTE 'SELECT coalesce(min(serie), ''ADM'') FROM usuario' INTO vusuario;
  END IF;
  EXECUTE 'SELECT array_agg(clienteid ORDER BY clienteid) FROM cliente WHERE clienteid > 1' INTO vclientes;
  IF vclientes IS NULL THEN
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = vclientes[1] AND p.producto = 'PI') THEN
    vid := iprestamo('PI', vusuario, vusuario, 1, 0, vclientes[1], 2, 1, 1, 1, '', 12, 36, 72, '2026-03-02',
                     '2027-02-25', '2026-04-01', 1, 30, 12, 0, 0, 1500, 650, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario,
                     15000, '2026-02-20', 0, 4, '', '', '', '', 'CAPITAL DE TRABAJO', 'COMPRA DE MERCANCIA', 1);
    PERFORM igarantia(vid, 8, 0, 0, 'TITULAR DEL CREDITO', 'DOMICILIO DEL TITULAR', '12', '3456', 350000, 0, '',
                      0, 0, 0, '', '', '', '2026-02-10', '2026-02-10');
  END IF;
  IF array_length(vclientes, 1) > 1
     AND NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = vclientes[2] AND p.producto = 'PI') THEN
    PERFORM iprestamo('PI', vusuario, vusuario, 1, 0, vclientes[2], 1, 1, 1, 1, '', 6, 36, 72, '2026-04-06',
                      '2026-10-03', '2026-05-06', 0, 30, 6, 0, 0, 800, 0, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario,
                      8000, '2026-03-27', 0, 4, '', '', '', '', 'REMODELACION DE VIVIENDA', '', 1);
  END IF;
  IF 9 = ANY (vclientes)
     AND NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 9 AND p.estatusprestamoid IN (3, 4, 6)) THEN
    vprimero := current_date - 20;
    WHILE zdiahabil(1, vprimero) <> vprimero LOOP
      vprimero := vprimero - 1;
    END LOOP;
    ventrega := vprimero - 26;
    vid := iprestamo('PI', vusuario, vusuario, 1, 0, 9, 2, 1, 1, 1, '', 6, 36, 72, to_char(ventrega, 'YYYY-MM-DD'),
                     to_char(ventrega + 6 * 26, 'YYYY-MM-DD'), to_char(vprimero, 'YYYY-MM-DD'), 1, 26, 6, 0, 0, 0,
                     0, 0, 0, '', 0, 0, '', 0, 1, 0, vusuario, 6000, to_char(ventrega - 3, 'YYYY-MM-DD'), 0, 4, '',
                     '', '', '', 'EQUIPO DE COMPUTO', '', 1);
    PERFORM fdispersacredito(0, 9, 0, 0, vusuario, to_char(ventrega, 'YYYY-MM-DD'), 'AA', 0, 0, vid, 6000);
  END IF;
END $$;
