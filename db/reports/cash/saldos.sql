-- The savings balance reports: the movement balances of a month per client and product, the social share
-- of a month per client, and the account statistics per product at a date. Every figure comes from the
-- contract movements (movimientocontrato), whose sum is the contract's balance; db/reports/cash/REGLAS.md
-- says what each report counts. Nothing here writes.

-- The balances of every contract in a month: the balance at the end of the month before, what came in
-- (every movement that raised the balance, whatever its type) and what went out (every one that lowered
-- it, as a positive amount), and the balance at the month's end. Only contracts with some movement up to
-- the month's end; the month is refused with a message when it is not one (zestadocuentaperiodo).
CREATE OR REPLACE FUNCTION zsaldoscontratosmes(pejercicio integer, pperiodo integer)
RETURNS TABLE (contratoid integer, saldoinicial numeric, cargos numeric, abonos numeric, saldofinal numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  desde date;
  hasta date;
BEGIN
  SELECT p.desde, p.hasta INTO desde, hasta FROM zestadocuentaperiodo(pejercicio, pperiodo) p;
  RETURN QUERY
    SELECT m.contratoid, coalesce(sum(m.importe) FILTER (WHERE m.fecha < desde), 0.00),
           coalesce(sum(m.importe) FILTER (WHERE m.fecha >= desde AND m.importe > 0), 0.00),
           coalesce(-sum(m.importe) FILTER (WHERE m.fecha >= desde AND m.importe < 0), 0.00),
           sum(m.importe)
    FROM movimientocontrato m
    WHERE m.fecha <= hasta
    GROUP BY m.contratoid;
END $$;

-- The movement balances of a month: one row per client and savings product (the client's contracts of the
-- product added together) with key, name, product code and the four amounts. Branch 0 all (the contract's
-- branch); empty key bounds open; client type by its position in ascending id (0 and -1 all); the final
-- balance within the range; product '' or '<TODOS>' all. Rows whose four amounts are zero are left out, and
-- so is client 1's clearing contract ("RE"): it offsets the registrations sent to a bank, holds no member's
-- money and its balance only ever falls.
CREATE OR REPLACE FUNCTION rsaldomovimientos(psucursalid integer, pclavedesde text, pclavehasta text,
                                             ptipocliente integer, pejercicio integer, pperiodo integer,
                                             psaldominimo numeric, psaldomaximo numeric, pproducto text)
RETURNS TABLE (clave text, nombre text, producto text, saldoinicial numeric, cargos numeric, abonos numeric,
               saldofinal numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vdesde text := zclaveclientenorm(pclavedesde);
  vhasta text := zclaveclientenorm(pclavehasta);
  vproducto text := nullif(nullif(upper(btrim(coalesce(pproducto, ''))), ''), '<TODOS>');
  vtipo integer;
BEGIN
  -- A month that is not one is refused before anything is read (an empty filter would skip the reading).
  PERFORM zestadocuentaperiodo(pejercicio, pperiodo);
  IF coalesce(ptipocliente, 0) > 0 THEN
    vtipo := coalesce(zcatalogoposicion('tipocliente', ptipocliente), -1);
  END IF;
  RETURN QUERY
    SELECT zcsv(btrim(c.clave)), zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
           k.productopid::text, sum(s.saldoinicial), sum(s.cargos), sum(s.abonos), sum(s.saldofinal)
    FROM zsaldoscontratosmes(pejercicio, pperiodo) s
    JOIN contrato k ON k.contratoid = s.contratoid
    JOIN cliente c ON c.clienteid = k.clienteid
    WHERE (coalesce(psucursalid, 0) <= 0 OR k.sucursalid = psucursalid)
      AND NOT (k.clienteid = 1 AND k.productopid = 'RE')
      AND (vproducto IS NULL OR k.productopid = vproducto)
      AND (vtipo IS NULL OR c.tipoclienteid = vtipo)
      AND zclaveenrango(c.clave, vdesde, vhasta)
    GROUP BY c.clienteid, k.productopid
    HAVING (sum(s.saldoinicial) <> 0 OR sum(s.cargos) <> 0 OR sum(s.abonos) <> 0 OR sum(s.saldofinal) <> 0)
       AND sum(s.saldofinal) BETWEEN coalesce(psaldominimo, 0) AND coalesce(psaldomaximo, 0)
    ORDER BY upper(btrim(c.clave)) COLLATE "C", c.clienteid, k.productopid COLLATE "C";
END $$;

-- The social share of a month: one row per client with social share accounts (products of class 3, added
-- together) and the four amounts. Branch 0 all; status 1 complete (the final balance reaches the amount of
-- the contract's branch, montopartesocial), 2 incomplete, 0 and -1 all; movement 1 the shares with deposits
-- in the month, 2 those with withdrawals, 0 and -1 all. Rows whose four amounts are zero are left out.
CREATE OR REPLACE FUNCTION rpartesocial(psucursalid integer, pejercicio integer, pperiodo integer, pestatus integer,
                                        pmovimiento integer)
RETURNS TABLE (clave text, nombre text, saldoinicial numeric, cargos numeric, abonos numeric, saldofinal numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zestadocuentaperiodo(pejercicio, pperiodo);
  RETURN QUERY
  SELECT zcsv(btrim(c.clave)), zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
         sum(s.saldoinicial), sum(s.cargos), sum(s.abonos), sum(s.saldofinal)
  FROM zsaldoscontratosmes(pejercicio, pperiodo) s
  JOIN contrato k ON k.contratoid = s.contratoid
  JOIN productop p ON p.productopid = k.productopid AND p.clasificacionproductoid = 3
  JOIN cliente c ON c.clienteid = k.clienteid
  LEFT JOIN sucursal b ON b.sucursalid = k.sucursalid
  WHERE coalesce(psucursalid, 0) <= 0 OR k.sucursalid = psucursalid
  GROUP BY c.clienteid
  HAVING (sum(s.saldoinicial) <> 0 OR sum(s.cargos) <> 0 OR sum(s.abonos) <> 0 OR sum(s.saldofinal) <> 0)
     AND CASE coalesce(pestatus, 0)
           WHEN 1 THEN sum(s.saldofinal) >= coalesce(max(b.montopartesocial), 0)
           WHEN 2 THEN sum(s.saldofinal) < coalesce(max(b.montopartesocial), 0)
           ELSE true END
     AND CASE coalesce(pmovimiento, 0)
           WHEN 1 THEN sum(s.cargos) > 0
           WHEN 2 THEN sum(s.abonos) > 0
           ELSE true END
  ORDER BY upper(btrim(c.clave)) COLLATE "C", c.clienteid;
END $$;

-- The account statistics at a date: per savings product (in code order) its description, the accounts open
-- at the end of that day and their balance then. An account is open at a date when it was opened by then
-- and is still active, or when it held money at the end of that day (a matured investment or a cancelled
-- account while it still did). An investment is opened by its funding: a reinvestment is dated its old
-- one's maturity but funded the day that one is processed, and until then the money is the old one's.
-- Branch 0 all; products with no open account are left out; the clearing contract (client 1's "RE") is no
-- member's account and is left out.
CREATE OR REPLACE FUNCTION restadistico_ctas(psucursalid integer, pfecha text)
RETURNS TABLE (producto text, descripcion text, registros bigint, saldo numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := ztextdate(pfecha);
BEGIN
  IF vfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha del reporte';
  END IF;
  RETURN QUERY
    SELECT p.productopid::text, zcsv(p.descripcion), count(*), sum(coalesce(m.saldo, 0.00))
    FROM contrato k
    JOIN productop p ON p.productopid = k.productopid
    LEFT JOIN (SELECT x.contratoid, sum(x.importe) AS saldo FROM movimientocontrato x WHERE x.fecha <= vfecha
               GROUP BY x.contratoid) m ON m.contratoid = k.contratoid
    WHERE (coalesce(psucursalid, 0) <= 0 OR k.sucursalid = psucursalid)
      AND NOT (k.clienteid = 1 AND k.productopid = 'RE')
      AND ((k.estatuscontratoid = 1 AND coalesce(k.fechacontrato, k.fechaalta::date) <= vfecha
            AND (p.clasificacionproductoid <> 2
                 OR coalesce((SELECT min(x.fecha) FROM movimientocontrato x WHERE x.contratoid = k.contratoid),
                             vfecha) <= vfecha))
           OR coalesce(m.saldo, 0) <> 0)
    GROUP BY p.productopid
    ORDER BY p.productopid COLLATE "C";
END $$;
