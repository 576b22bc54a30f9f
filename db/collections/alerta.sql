-- The collection alert: the groups whose instalments fall due on a day and are still unpaid, per collector.

-- The instalments still owed, by due date: the alert looks one day up among them.
CREATE INDEX IF NOT EXISTS amortizacion_pendiente_vencimiento ON amortizacion (fechavencimiento, prestamoid)
  WHERE estatus < 2;

-- One row per group (the reserved group 1 of individual loans left out) with a loan collected by the serie
-- whose instalment falls due on the day (dd/mm/yyyy) and is not paid: the group's name and payment hour, the
-- collector's name, and what those instalments still owe on that day as the group's till asks for it
-- (zadeudogrupo: capital, interest, tax, and a total that adds the other charges, insurance among them, on
-- which the group pays no tax).
CREATE OR REPLACE FUNCTION ralerta(pserie text, pfecha text)
RETURNS TABLE (grupo varchar, horapago varchar, gestor varchar, capital numeric, interes numeric, iva numeric,
               total numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH dia AS (SELECT zdmy(pfecha) AS fecha),
  debe AS (
    SELECT p.grupoid, d.capital, d.interes, d.iva, d.otros
    FROM dia
    JOIN amortizacion x ON x.fechavencimiento = dia.fecha AND x.estatus < 2
    JOIN prestamo p ON p.prestamoid = x.prestamoid
    CROSS JOIN LATERAL zadeudogrupo(p.prestamoid, dia.fecha) d
    WHERE p.gestor = rtrim(pserie) AND p.grupoid > 1 AND p.estatusprestamoid IN (3, 4)
      AND d.noamortizacion = x.noamortizacion
  )
  SELECT g.nombre, g.horapago, coalesce(u.nombre, ''), sum(debe.capital), sum(debe.interes), sum(debe.iva),
         sum(debe.capital + debe.interes + debe.iva + debe.otros)
  FROM debe
  JOIN grupo g ON g.grupoid = debe.grupoid
  LEFT JOIN usuario u ON u.serie = rtrim(pserie)
  GROUP BY g.grupoid, g.nombre, g.horapago, u.nombre
  ORDER BY g.horapago, g.nombre, g.grupoid;
$$;
