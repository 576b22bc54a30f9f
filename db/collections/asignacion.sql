-- Collector assignment: the loans in force that a collector follows, for moving them to another collector in
-- bulk (uprestamogestor, db/loans/motor.sql, writes each one).

-- The loans in force (current or overdue) of a branch (0: all), of a collector ('' or '<TODOS>': all) and in a
-- range of client keys (empty bounds open), by client key. Columns: the loan id, its collector, the client's
-- key and name, the loan's number, delivery, term (instalments), maturity, amount and balance, and the move
-- mark, "0" for every loan.
CREATE OR REPLACE FUNCTION sasignaciongestores(psucursalid integer, pgestor text, pclavedesde text,
                                               pclavehasta text)
RETURNS TABLE (prestamoid integer, gestor text, clave text, nombre text, prestamo text, entrega date, plazo text,
               vencimiento date, monto numeric, saldo numeric, marca text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vgestor text := nullif(nullif(btrim(coalesce(pgestor, '')), ''), '<TODOS>');
  vdesde text := zclaveclientenorm(pclavedesde);
  vhasta text := zclaveclientenorm(pclavehasta);
BEGIN
  RETURN QUERY
    SELECT p.prestamoid, p.gestor::text, btrim(c.clave),
           zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre),
           coalesce(p.noprestamo, '')::text, p.fechaentrega, p.noamortizaciones::text, p.fechavencimiento, p.monto,
           p.saldoinsoluto, '0'::text
    FROM prestamo p
    JOIN cliente c ON c.clienteid = p.clienteid
    WHERE p.estatusprestamoid IN (3, 4)
      AND (coalesce(psucursalid, 0) <= 0 OR p.sucursalid = psucursalid)
      AND (vgestor IS NULL OR p.gestor = vgestor)
      AND (vdesde IS NULL OR upper(btrim(c.clave)) COLLATE "C" >= vdesde COLLATE "C")
      AND (vhasta IS NULL OR upper(btrim(c.clave)) COLLATE "C" <= vhasta COLLATE "C")
    ORDER BY upper(btrim(c.clave)) COLLATE "C", p.prestamoid;
END $$;
