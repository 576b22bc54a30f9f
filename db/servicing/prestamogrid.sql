-- The loan list: the loans applied for in one month, or the loans of one client, with their status, client
-- and classification.

-- The month's loans are found by their application date.
CREATE INDEX IF NOT EXISTS prestamo_fecha ON prestamo (fecha);

-- One row of the list: id, application number, loan number, application date, status, client key and name,
-- amount, and "GRUPAL" for a group member's loan (any group but 1), else "INDIVIDUAL".
CREATE OR REPLACE FUNCTION zprestamogrid(p prestamo, pestatus text, c cliente)
RETURNS TABLE (prestamoid integer, nosolicitud integer, noprestamo text, fecha date, estatus text, clave text,
               nombre text, monto numeric, clasificacion text)
LANGUAGE sql IMMUTABLE AS $$
  SELECT p.prestamoid, p.nosolicitud, coalesce(p.noprestamo, '')::text, p.fecha, coalesce(pestatus, ''),
         btrim(coalesce(c.clave, '')),
         coalesce(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), ''), p.monto,
         CASE WHEN p.grupoid <> 1 THEN 'GRUPAL' ELSE 'INDIVIDUAL' END;
$$;

-- Loans whose application date falls in the month of the year; branch 0 means every branch. A month outside
-- 1 to 12 or a year before 1 names no month: no rows.
CREATE OR REPLACE FUNCTION sprestamogrid(psucursalid integer, panio integer, pmes integer)
RETURNS TABLE (prestamoid integer, nosolicitud integer, noprestamo text, fecha date, estatus text, clave text,
               nombre text, monto numeric, clasificacion text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vdesde date;
BEGIN
  IF coalesce(pmes, 0) NOT BETWEEN 1 AND 12 OR coalesce(panio, 0) NOT BETWEEN 1 AND 9999 THEN
    RETURN;
  END IF;
  vdesde := make_date(panio, pmes, 1);
  RETURN QUERY
  SELECT g.*
  FROM prestamo p
  JOIN cliente c ON c.clienteid = p.clienteid
  LEFT JOIN estatusprestamo e ON e.estatusprestamoid = p.estatusprestamoid
  CROSS JOIN LATERAL zprestamogrid(p, e.descripcion::text, c) g
  WHERE p.fecha >= vdesde AND p.fecha < (vdesde + interval '1 month')::date
    AND (coalesce(psucursalid, 0) = 0 OR p.sucursalid = psucursalid)
  ORDER BY p.prestamoid;
END $$;

-- The loans of the client with that key (case and surrounding blanks ignored), of any date; branch 0 means
-- every branch.
CREATE OR REPLACE FUNCTION sprestamogridcliente(psucursalid integer, pclave text)
RETURNS TABLE (prestamoid integer, nosolicitud integer, noprestamo text, fecha date, estatus text, clave text,
               nombre text, monto numeric, clasificacion text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT g.*
  FROM cliente c
  JOIN prestamo p ON p.clienteid = c.clienteid
  LEFT JOIN estatusprestamo e ON e.estatusprestamoid = p.estatusprestamoid
  CROSS JOIN LATERAL zprestamogrid(p, e.descripcion::text, c) g
  WHERE upper(btrim(c.clave)) = zclaveclientenorm(pclave) AND btrim(c.clave) <> ''
    AND (coalesce(psucursalid, 0) = 0 OR p.sucursalid = psucursalid)
  ORDER BY p.prestamoid;
$$;
