-- The loan balance reports: balances with what is due and overdue, loans by status, the loan listing and the
-- common-risk report. Every figure comes from the portfolio at a date (cartera_al, db/loans/cartera.sql);
-- nothing is written. Filters as the report windows send them: branch 0 all; client keys compared in capitals
-- without surrounding blanks, an empty bound open; product and promoter '' or '<TODOS>' all; a catalogue
-- position k the k-th entry in ascending id, 0 and -1 all. Texts never carry '|', CR or LF.
-- Each report plans its query anew for the dates it is given: the plan for any date that the server
-- would switch to after five calls in one session takes minutes on a portfolio of tens of thousands of loans.

-- The loan of a report row: what cartera_al gives with the loan's and client's own fields beside it. In
-- plpgsql, so that the file installs in any order beside the portfolio's. A client with no company stored
-- belongs to company 1, "sin empresa", as the expected collections read it.
CREATE OR REPLACE FUNCTION zcarteraprestamos(pfecha date, psucursalid integer)
RETURNS TABLE (prestamoid integer, clienteid integer, clave text, nombre text, empresaid integer,
               grupoid integer, grupo text, promotor text, producto text, clasificacioncreditoid integer,
               noprestamo text, monto numeric, fechaentrega date, fechavencimiento date, estatus integer,
               vencido integer, ciclo integer, tasa numeric, plazo integer, nosolicitud integer,
               saldoinsoluto numeric, capitalvencido numeric, interes numeric, iva numeric, moratorio numeric,
               otros numeric, diasatraso integer, fechaultimopago date, montoultimopago numeric,
               interesdevengado numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
  SELECT k.prestamoid, k.clienteid, zcsv(btrim(c.clave)),
         zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)), coalesce(c.empresaid, 1),
         k.grupoid, CASE WHEN k.grupoid > 1 THEN zcsv(btrim(g.nombre)) ELSE '' END, zcsv(btrim(p.promotor)),
         k.producto, p.clasificacioncreditoid, zcsv(k.noprestamo), k.monto, k.fechaentrega, k.fechavencimiento,
         k.estatus, k.vencido, p.ciclo, p.tasanormal, p.noamortizaciones, p.nosolicitud, k.saldoinsoluto,
         k.capitalvencido, k.interes, k.iva, k.moratorio, k.otros, k.diasatraso, k.fechaultimopago,
         k.montoultimopago, k.interesdevengado
  FROM cartera_al(pfecha, psucursalid) k
  -- The terms the loan had then: a payout taken back since may have been paid out again on others.
  JOIN zprestamosal(pfecha) p ON p.prestamoid = k.prestamoid
  JOIN cliente c ON c.clienteid = k.clienteid
  LEFT JOIN grupo g ON g.grupoid = k.grupoid;
END $$;

-- A list filter's text: NULL (no filter) for '', blanks and '<TODOS>'; else in capitals without blanks around.
CREATE OR REPLACE FUNCTION zfiltrotexto(ptexto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT nullif(nullif(upper(btrim(coalesce(ptexto, ''))), ''), '<TODOS>');
$$;

-- A report's date argument: refused when missing.
CREATE OR REPLACE FUNCTION zfechareporte(pfecha text) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v date := ztextdate(pfecha);
BEGIN
  IF v IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha del reporte';
  END IF;
  RETURN v;
END $$;

-- The loan balances at a date (rules in REGLAS.md): one row per loan in force at the date (current or
-- overdue), 29 columns. Group 1 orders the rows by promoter, group and member so that each group's loans
-- stand together; 0 by client key. A company id above 0 keeps the borrowers who work for that company.
CREATE OR REPLACE FUNCTION rsaldoprestamos(psucursalid integer, pclavedesde text, pclavehasta text, pfecha text,
                                           pclasificacion integer, pproducto text, ppromotor text,
                                           pagrupar integer, pempresaid integer)
RETURNS TABLE (clave text, nombre text, grupo text, promotor text, noprestamo text, fechaentrega date,
               fechavencimiento date, monto numeric, ultimaamortizacion integer, ciclo integer, tasa numeric,
               plazo integer, integrantes integer, capitalamortizacion numeric, interesamortizacion numeric,
               ivaamortizacion numeric, otrosamortizacion numeric, totalamortizacion numeric, saldo numeric,
               capitalvencido numeric, interesvencido numeric, ivavencido numeric, moratorio numeric,
               otrosvencido numeric, totalvencido numeric, reciprocidad numeric, diasvencido integer,
               totalpagado numeric, interesdevengado numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  vfecha date := zfechareporte(pfecha);
  vdesde text := zclaveclientenorm(pclavedesde);
  vhasta text := zclaveclientenorm(pclavehasta);
  vproducto text := zfiltrotexto(pproducto);
  vpromotor text := zfiltrotexto(ppromotor);
  vclasificacion integer;
BEGIN
  IF coalesce(pclasificacion, 0) > 0 THEN
    vclasificacion := coalesce(zcatalogoposicion('clasificacioncredito', pclasificacion), -1);
  END IF;
  RETURN QUERY
  WITH k AS (
    SELECT k.*, count(*) OVER (PARTITION BY k.nosolicitud, k.grupoid) AS miembros
    FROM zcarteraprestamos(vfecha, psucursalid) k
    WHERE k.estatus IN (3, 4)
  ),
  f AS (
    SELECT k.* FROM k
    WHERE zclaveenrango(k.clave, vdesde, vhasta)
      AND (vclasificacion IS NULL OR k.clasificacioncreditoid = vclasificacion)
      AND (vproducto IS NULL OR upper(k.producto) = vproducto)
      AND (vpromotor IS NULL OR upper(k.promotor) = vpromotor)
      AND (coalesce(pempresaid, 0) <= 0 OR k.empresaid = pempresaid)
  ),
  -- What the payments that stood at the date applied to each instalment of these loans (one cancelled later
  -- did, as cartera_al counts it).
  pagado AS (
    SELECT d.amortizacionid, sum(d.capital) AS capital, sum(d.interes + d.bonificacioninteres) AS interes
    FROM f
    JOIN abonoprestamo b ON b.prestamoid = f.prestamoid AND b.fecha <= vfecha
                        AND (b.cancelado = 0 OR zabonocancelado(b) > vfecha)
    JOIN abonoprestamodetalle d ON d.abonoprestamoid = b.abonoprestamoid
    GROUP BY d.amortizacionid
  ),
  amort AS (
    SELECT x.prestamoid,
           max(x.noamortizacion) FILTER (WHERE coalesce(g.capital, 0) >= x.capital
                                           AND coalesce(g.interes, 0) >= x.interes) AS ultima,
           min(x.noamortizacion) FILTER (WHERE x.fechavencimiento > vfecha) AS siguiente,
           max(x.noamortizacion) AS final
    FROM f
    JOIN zcalendarioal(vfecha) x ON x.prestamoid = f.prestamoid
    LEFT JOIN pagado g ON g.amortizacionid = x.amortizacionid
    GROUP BY x.prestamoid
  ),
  pagos AS (
    SELECT b.prestamoid, sum(b.importe) AS importe
    FROM f JOIN abonoprestamo b ON b.prestamoid = f.prestamoid AND b.fecha <= vfecha
                                AND (b.cancelado = 0 OR zabonocancelado(b) > vfecha)
    GROUP BY b.prestamoid
  ),
  -- Each pledged account once, however many pledges of the loan name it.
  garantia AS (
    SELECT g.prestamoid, sum(m.importe) AS saldo
    FROM (SELECT DISTINCT g.prestamoid, g.contratoid
          FROM f JOIN garantia g ON g.prestamoid = f.prestamoid AND g.contratoid IS NOT NULL) g
    JOIN movimientocontrato m ON m.contratoid = g.contratoid AND m.fecha <= vfecha
    GROUP BY g.prestamoid
  )
  SELECT f.clave, f.nombre, f.grupo, f.promotor, f.noprestamo, f.fechaentrega, f.fechavencimiento, f.monto,
         coalesce(a.ultima, 0), f.ciclo, f.tasa, f.plazo, CASE WHEN f.grupoid > 1 THEN f.miembros ELSE 1 END::integer,
         coalesce(x.capital, 0.00), coalesce(x.interes, 0.00), coalesce(x.iva + o.iva, 0.00),
         coalesce(x.otros + x.seguro, 0.00), coalesce(x.capital + x.interes + x.iva + o.iva + x.otros + x.seguro, 0.00),
         f.saldoinsoluto, f.capitalvencido, f.interes, f.iva, f.moratorio, f.otros,
         f.capitalvencido + f.interes + f.iva + f.moratorio + f.otros, coalesce(r.saldo, 0.00), f.diasatraso,
         coalesce(s.importe, 0.00), f.interesdevengado
  FROM f
  LEFT JOIN amort a ON a.prestamoid = f.prestamoid
  -- The next instalment to fall due after the date; the last one when every one has. As it stood at the date:
  -- a later settlement cancelled what was still owed of it.
  LEFT JOIN zcalendarioal(vfecha) x ON x.prestamoid = f.prestamoid AND x.noamortizacion = coalesce(a.siguiente, a.final)
  -- Its tax includes what the till charges on its other charges, as the printed schedule shows it. The loan as
  -- it stood, looked up by its key: joined whole to the loans, whose count the planner cannot know, it was
  -- compared with every loan of f.
  CROSS JOIN LATERAL (SELECT z.grupoid, z.producto, z.sucursalid FROM zprestamosal(vfecha) z
                      WHERE z.prestamoid = f.prestamoid OFFSET 0) q
  JOIN productoa qa ON qa.producto = q.producto
  LEFT JOIN sucursal qs ON qs.sucursalid = q.sucursalid
  CROSS JOIN LATERAL (SELECT zivaotros(x.otros + x.seguro,
                                      ztasaivaotros(q.grupoid, qa.aplicaiva, qs.tasaiva)) AS iva) o
  LEFT JOIN pagos s ON s.prestamoid = f.prestamoid
  LEFT JOIN garantia r ON r.prestamoid = f.prestamoid
  ORDER BY CASE WHEN pagrupar = 1 THEN f.promotor ELSE '' END COLLATE "C",
           CASE WHEN pagrupar = 1 THEN f.grupo ELSE '' END COLLATE "C",
           CASE WHEN pagrupar = 1 THEN f.nosolicitud ELSE 0 END,
           upper(f.clave) COLLATE "C", f.clienteid, f.noprestamo COLLATE "C", f.prestamoid;
END $$;

-- The loans in force at a date with their balance and last payment: status 1 current (VIGENTE), 2 overdue
-- (VENCIDO) as cartera_al says, 0 and -1 all; product '' or '<TODOS>' all. In client key order.
CREATE OR REPLACE FUNCTION rsaldosprestamos2(psucursalid integer, pfecha text, pproducto text, pestatus integer)
RETURNS TABLE (clave text, nombre text, noprestamo text, fechaentrega date, fechavencimiento date, monto numeric,
               saldo numeric, fechaultimopago date, montoultimopago numeric, estatus text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  vfecha date := zfechareporte(pfecha);
  vproducto text := zfiltrotexto(pproducto);
BEGIN
  RETURN QUERY
  SELECT k.clave, k.nombre, k.noprestamo, k.fechaentrega, k.fechavencimiento, k.monto, k.saldoinsoluto,
         k.fechaultimopago, coalesce(k.montoultimopago, 0.00),
         CASE WHEN k.vencido = 1 THEN 'VENCIDO' ELSE 'VIGENTE' END
  FROM zcarteraprestamos(vfecha, psucursalid) k
  WHERE k.estatus IN (3, 4)
    AND (vproducto IS NULL OR upper(k.producto) = vproducto)
    AND CASE coalesce(pestatus, 0) WHEN 1 THEN k.vencido = 0 WHEN 2 THEN k.vencido = 1 ELSE true END
  ORDER BY upper(k.clave) COLLATE "C", k.clienteid, k.noprestamo COLLATE "C", k.prestamoid;
END $$;

-- The loans delivered between two dates, with their status at the last one: the k-th status of
-- estatusprestamo (ascending id), n + 1 the loans current or paid (VIGENTE and LIQUIDADO), 0 and -1 all.
-- A loan's status is cartera_al's at the last date (current, overdue or settled); a loan that is no longer
-- in the portfolio (cancelled) keeps its own. A payout taken back after the last date stood then, as the
-- portfolio keeps it: the loan as it was paid out. Keys, product and promoter as in every loan report.
CREATE OR REPLACE FUNCTION rprestamos(psucursalid integer, pfechainicial text, pfechafinal text, pclavedesde text,
                                      pclavehasta text, pproducto text, pestatus integer, ppromotor text)
RETURNS TABLE (clave text, nombre text, noprestamo text, fechaentrega date, fechavencimiento date, monto numeric,
               promotor text, estatus text, producto text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  vinicial date := zfechareporte(pfechainicial);
  vfinal date := zfechareporte(pfechafinal);
  vdesde text := zclaveclientenorm(pclavedesde);
  vhasta text := zclaveclientenorm(pclavehasta);
  vproducto text := zfiltrotexto(pproducto);
  vpromotor text := zfiltrotexto(ppromotor);
  vestatus integer[];
  vtodos integer := (SELECT count(*) FROM estatusprestamo);
BEGIN
  IF coalesce(pestatus, 0) > vtodos THEN
    vestatus := CASE WHEN pestatus = vtodos + 1 THEN ARRAY[3, 6] ELSE ARRAY[-1] END;
  ELSIF coalesce(pestatus, 0) > 0 THEN
    vestatus := ARRAY[coalesce(zcatalogoposicion('estatusprestamo', pestatus), -1)];
  END IF;
  RETURN QUERY
  SELECT zcsv(btrim(c.clave)), zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
         zcsv(coalesce(p.noprestamo, '')), p.fechaentrega, p.fechavencimiento, p.monto, zcsv(btrim(p.promotor)),
         zcsv(e.descripcion), zcsv(btrim(a.descripcion))
  -- A payout taken back since, as it was paid out: the loan's row waits again or holds a later payout, after
  -- the range.
  FROM zprestamosal(vfinal) p
  JOIN cliente c ON c.clienteid = p.clienteid
  JOIN productoa a ON a.producto = p.producto
  LEFT JOIN cartera_al(vfinal, psucursalid) k ON k.prestamoid = p.prestamoid
  JOIN estatusprestamo e ON e.estatusprestamoid = coalesce(k.estatus, p.estatusprestamoid)
  WHERE p.fechaentrega BETWEEN vinicial AND vfinal
    AND p.estatusprestamoid IN (3, 4, 5, 6)
    AND EXISTS (SELECT 1 FROM zamortizacionesal(p.prestamoid, vfinal))
    AND (coalesce(psucursalid, 0) <= 0 OR p.sucursalid = psucursalid)
    AND zclaveenrango(c.clave, vdesde, vhasta)
    AND (vproducto IS NULL OR upper(p.producto) = vproducto)
    AND (vpromotor IS NULL OR upper(btrim(p.promotor)) = vpromotor)
    AND (vestatus IS NULL OR e.estatusprestamoid = ANY (vestatus))
  ORDER BY upper(btrim(c.clave)) COLLATE "C", c.clienteid, p.fechaentrega, p.prestamoid;
END $$;

-- The connected components of an undirected graph given as its edges (pa[i], pb[i]): one row per node that
-- an edge touches, with the lowest node of its component. A union-find over the nodes numbered densely in
-- ascending order, each tree rooted at its lowest number, so the work grows with the edges and not with
-- the square of a component's size.
CREATE OR REPLACE FUNCTION zcomponentes(pa integer[], pb integer[])
RETURNS TABLE (nodo integer, raiz integer)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  vnodo integer[];
  vi integer[];
  vj integer[];
  vpadre integer[];
  vn integer;
  x integer;
  y integer;
BEGIN
  SELECT array_agg(u.n ORDER BY u.n) INTO vnodo
  FROM (SELECT unnest(pa) UNION SELECT unnest(pb)) AS u(n) WHERE u.n IS NOT NULL;
  vn := coalesce(cardinality(vnodo), 0);
  IF vn = 0 THEN
    RETURN;
  END IF;
  SELECT array_agg(a.i), array_agg(b.i) INTO vi, vj
  FROM unnest(pa, pb) AS e(a, b)
  JOIN unnest(vnodo) WITH ORDINALITY AS a(n, i) ON a.n = e.a
  JOIN unnest(vnodo) WITH ORDINALITY AS b(n, i) ON b.n = e.b;
  vpadre := array(SELECT generate_series(1, vn));
  FOR t IN 1 .. coalesce(cardinality(vi), 0) LOOP
    x := vi[t];
    WHILE vpadre[x] <> x LOOP
      vpadre[x] := vpadre[vpadre[x]];
      x := vpadre[x];
    END LOOP;
    y := vj[t];
    WHILE vpadre[y] <> y LOOP
      vpadre[y] := vpadre[vpadre[y]];
      y := vpadre[y];
    END LOOP;
    IF x < y THEN
      vpadre[y] := x;
    ELSIF y < x THEN
      vpadre[x] := y;
    END IF;
  END LOOP;
  -- A parent always has a lower number than its child, so in ascending order each node's parent already
  -- points at its root.
  FOR t IN 1 .. vn LOOP
    vpadre[t] := vpadre[vpadre[t]];
  END LOOP;
  RETURN QUERY SELECT u.n, vnodo[u.p] FROM unnest(vnodo, vpadre) AS u(n, p);
END $$;

-- The common risk of the borrowers of a period (rules in REGLAS.md): clients with a loan delivered between
-- the dates who are tied to other debtors, as guarantor of one another's loans (aval.clienteid) or as
-- members of one solidarity group's application, directly or through others; only loans of the period or
-- still owing tie. One row per such borrower: key, name and the outstanding balance of the whole tied group
-- at the last date, as "1,234.50". Tied groups in the order of their first key, borrowers by key within each.
CREATE OR REPLACE FUNCTION rriesgocomun(psucursalid integer, pfechainicial text, pfechafinal text)
RETURNS TABLE (clave text, nombre text, monto text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  vinicial date := zfechareporte(pfechainicial);
  vfinal date := zfechareporte(pfechafinal);
BEGIN
  RETURN QUERY
  WITH k AS MATERIALIZED (
    SELECT * FROM zcarteraprestamos(vfinal, psucursalid)
  ),
  -- The debts of the portfolio: the loans of the period, and those owing at the last date. A settled loan
  -- ties no one: its guarantor and its group's members no longer share a risk through it.
  deuda AS MATERIALIZED (
    SELECT * FROM k WHERE k.fechaentrega >= vinicial OR k.saldoinsoluto > 0
  ),
  deudor AS (
    SELECT DISTINCT d.clienteid FROM deuda d
  ),
  -- Ties between two debtors only, through a debt of one of them.
  lazo AS (
    SELECT d.clienteid AS a, v.clienteid AS b
    FROM deuda d JOIN aval v ON v.prestamoid = d.prestamoid
    WHERE v.clienteid IS NOT NULL AND v.clienteid <> d.clienteid
      AND v.clienteid IN (SELECT x.clienteid FROM deudor x)
    UNION
    SELECT d.clienteid, m.clienteid
    FROM deuda d JOIN deuda m ON m.grupoid = d.grupoid AND m.nosolicitud = d.nosolicitud AND m.clienteid <> d.clienteid
    WHERE d.grupoid > 1
  ),
  -- Each tied borrower with the lowest client id of the borrowers tied to it, directly or through others.
  componente AS (
    SELECT z.nodo AS cliente, z.raiz
    FROM (SELECT array_agg(l.a) AS a, array_agg(l.b) AS b FROM lazo l) e
    CROSS JOIN LATERAL zcomponentes(e.a, e.b) z
  ),
  saldo AS (
    SELECT c.raiz, sum(k.saldoinsoluto) AS saldo
    FROM componente c JOIN k ON k.clienteid = c.cliente
    GROUP BY c.raiz
  ),
  periodo AS (
    SELECT DISTINCT k.clienteid, k.clave, k.nombre FROM k WHERE k.fechaentrega BETWEEN vinicial AND vfinal
  )
  SELECT p.clave, p.nombre, to_char(s.saldo, 'FM999,999,999,999,990.00')
  FROM periodo p
  JOIN componente c ON c.cliente = p.clienteid
  JOIN saldo s ON s.raiz = c.raiz
  ORDER BY min(upper(p.clave) COLLATE "C") OVER (PARTITION BY c.raiz), c.raiz, upper(p.clave) COLLATE "C",
           p.clienteid;
END $$;
