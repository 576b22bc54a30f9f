-- Client applications of a period: the small report on which the report windows' shared machinery is
-- proven (branch choice, dates, amounts, the sums row, the PDF and CSV exports).

-- One row per client file whose application date falls in the range, for one branch (0: every branch):
-- key, full name, application and birth dates, monthly income and expenses and what is left of the income.
CREATE OR REPLACE FUNCTION rsolicitudesclientes(psucursalid integer, pfechainicial text, pfechafinal text)
RETURNS TABLE (clave text, nombre text, fechasolicitud date, fechanacimiento date, ingresomensual numeric,
               gastomensual numeric, disponible numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  desde date := ztextdate(pfechainicial);
  hasta date := ztextdate(pfechafinal);
BEGIN
  PERFORM zexigeperiodo(desde, hasta);
  RETURN QUERY
    SELECT zcsv(btrim(c.clave)),
           zcsv(CASE WHEN c.personaid = 1 OR btrim(c.razonsocial) = ''
                     THEN btrim(btrim(c.paterno) || ' ' || btrim(c.materno)) || ' ' || btrim(c.nombre)
                     ELSE btrim(c.razonsocial) END),
           c.fechasolicitud, c.fechanacimiento, c.ingresomensual, c.gastomensual,
           c.ingresomensual + c.ingresoextra - c.gastomensual
    FROM cliente c
    WHERE c.clienteid <> 1
      AND (coalesce(psucursalid, 0) = 0 OR c.sucursalid = psucursalid)
      AND c.fechasolicitud BETWEEN desde AND hasta
    ORDER BY c.fechasolicitud, c.nosolicitud, c.clienteid;
END $$;
