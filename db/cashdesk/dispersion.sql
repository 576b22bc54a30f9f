-- What the cash desk's item windows look up before a registration: the loans waiting to be disbursed into
-- savings (individual and by group application) and the contract a bulk deposit line goes to.

-- The group query finds a loan by its number alone.
CREATE INDEX IF NOT EXISTS prestamo_noprestamo ON prestamo (noprestamo);

-- A loan the disbursement (fdispersacredito) takes: authorised (2) and without a schedule, not the loan of
-- a tranche plan (its tranche loans are disbursed one by one; it has tranches whatever its number of them
-- says), a tranche loan once its day has come, while its loan is authorised and its tranche, neither cancelled
-- nor rejected, is of the tranche loan's amount (zentregaprestamo).
CREATE OR REPLACE FUNCTION zprestamopordispersar(p prestamo) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT p.estatusprestamoid = 2 AND p.noministraciones <= 1
     AND NOT EXISTS (SELECT 1 FROM ministracion m WHERE m.prestamopadreid = p.prestamoid)
     AND (p.prestamopadreid IS NULL
          OR (coalesce(p.fechaentrega, current_date) <= current_date
              AND EXISTS (SELECT 1 FROM prestamo x WHERE x.prestamoid = p.prestamopadreid AND x.estatusprestamoid = 2)
              AND EXISTS (SELECT 1 FROM ministracion m WHERE m.prestamoid = p.prestamoid
                          AND m.estatusid NOT IN (5, 7) AND m.monto = p.monto)))
     AND NOT EXISTS (SELECT 1 FROM amortizacion a WHERE a.prestamoid = p.prestamoid);
$$;

-- The client's loans waiting to be disbursed: id, number, the amount the disbursement pays (the loan's).
CREATE OR REPLACE FUNCTION sprestamosxdispersar(pclienteid integer)
RETURNS TABLE (prestamoid integer, noprestamo varchar, monto numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.prestamoid, coalesce(p.noprestamo, p.prestamoid::text)::varchar, p.monto
  FROM prestamo p
  WHERE p.clienteid = pclienteid AND zprestamopordispersar(p)
  ORDER BY p.prestamoid;
$$;

-- The member loans still to disburse of the group application that the loan with this number belongs to
-- (same branch, group and application number), in member order: member loan id, client id, client key,
-- the group (the lines' reference), the member loan's number, its amount, and the member's active "AA"
-- contract that receives it (the oldest; 0 when the member has none). An individual loan has no members.
CREATE OR REPLACE FUNCTION sprestamosxdispersarg(pnoprestamo text)
RETURNS TABLE (prestamoid integer, clienteid integer, clave varchar, referenciaid integer, noprestamo varchar,
               monto numeric, contratoid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.prestamoid, m.clienteid, btrim(c.clave)::varchar, m.grupoid,
         coalesce(m.noprestamo, m.prestamoid::text)::varchar, m.monto,
         coalesce((SELECT k.contratoid FROM contrato k
                   WHERE k.clienteid = m.clienteid AND k.productopid = 'AA' AND k.estatuscontratoid = 1
                   ORDER BY k.contratoid LIMIT 1), 0)
  FROM prestamo m
  JOIN cliente c ON c.clienteid = m.clienteid
  LEFT JOIN integrante i ON i.integranteid = m.integranteid
  WHERE (m.sucursalid, m.grupoid, m.nosolicitud) IN (
          SELECT x.sucursalid, x.grupoid, x.nosolicitud FROM prestamo x
          WHERE x.noprestamo = upper(btrim(coalesce(pnoprestamo, ''))) AND x.grupoid > 1)
    AND zprestamopordispersar(m)
  ORDER BY i.nointegrante NULLS LAST, m.prestamoid;
$$;

-- The client's active contract of a product (the oldest when several): id, number, product; no row when
-- the client has none. An investment is none: its balance is its amount, so an ordinary deposit may not go in.
-- PL/pgSQL keeps its plan: a deposit file asks it once a line.
CREATE OR REPLACE FUNCTION fcontratocargadep(pclienteid integer, pproducto text)
RETURNS TABLE (contratoid integer, nocontrato integer, productopid varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN QUERY SELECT c.contratoid, c.nocontrato, c.productopid FROM contrato c
  JOIN productop p ON p.productopid = c.productopid
  WHERE c.clienteid = pclienteid AND c.productopid = upper(btrim(coalesce(pproducto, '')))
    AND c.estatuscontratoid = 1 AND p.clasificacionproductoid <> 2
  ORDER BY c.contratoid LIMIT 1;
END $$;
