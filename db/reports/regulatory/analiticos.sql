-- The federation's analytic reports of a branch (0: all) at the last day of a fiscal period: deposits, one row per
-- savings, term or social-share contract open that day (ranaliticocaptacion, from captacion_al), and loans, one
-- row per loan in force that day (ranaliticocreditos, from cartera_al). The year and period pass the ledger
-- reports' check. Every value is what the report's column says, or empty where the system holds no such data;
-- no text carries '|', CR or LF, and each function returns exactly the columns the report reads.

-- The codes the federation's catalogues give our own ids, by catalogue:
--   tipoacreditado        persona: 1 natural person, 2 legal person
--   tipozona              localidad.ambito: 1 urban, 2 rural
--   tipocredito           finalidad (the loan's purpose)
--   clasificacioncontable the loan's state at the date: 1 current, 2 past due (cartera_al's vencido + 1)
--   tipocartera           the loan's portfolio type (ztipocartera): 1 consumer, 2 commercial, 3 housing
--   formaamortizacion     tipotablaamortizacion: 1 fixed payments, 2 fixed capital
--   situacioncredito      1 ordinary, 2 restructured, 3 renewed
--   tipodeposito          clasificacionproducto: 1 demand savings, 2 term deposit, 3 social share
-- An id without a row is sent as the id itself.
CREATE TABLE IF NOT EXISTS codigofederacion (
  catalogo    varchar(30) NOT NULL,
  clave       integer NOT NULL,
  codigo      varchar(10) NOT NULL CHECK (codigo !~ '[|\r\n]'),
  descripcion varchar(80) NOT NULL DEFAULT '',
  PRIMARY KEY (catalogo, clave)
);
INSERT INTO codigofederacion (catalogo, clave, codigo, descripcion) VALUES
  ('tipoacreditado', 1, '1', 'PERSONA FISICA'), ('tipoacreditado', 2, '2', 'PERSONA MORAL'),
  ('tipozona', 1, '1', 'URBANA'), ('tipozona', 2, '2', 'RURAL'),
  ('clasificacioncontable', 1, '1', 'VIGENTE'), ('clasificacioncontable', 2, '2', 'VENCIDA'),
  ('tipocartera', 1, '2', 'CONSUMO'), ('tipocartera', 2, '1', 'COMERCIAL'), ('tipocartera', 3, '3', 'VIVIENDA'),
  ('formaamortizacion', 1, '1', 'PAGOS FIJOS'), ('formaamortizacion', 2, '2', 'CAPITAL FIJO'),
  ('situacioncredito', 1, '1', 'ORDINARIO'), ('situacioncredito', 2, '2', 'REESTRUCTURADO'),
  ('situacioncredito', 3, '3', 'RENOVADO'),
  ('tipodeposito', 1, '1', 'DEPOSITO A LA VISTA'), ('tipodeposito', 2, '2', 'DEPOSITO A PLAZO'),
  ('tipodeposito', 3, '3', 'PARTE SOCIAL')
ON CONFLICT (catalogo, clave) DO NOTHING;

-- The whole table as one map ("catalogo:clave" to code), read once by a report, and a code looked up in it.
CREATE OR REPLACE FUNCTION zcodigosfederacion() RETURNS jsonb
LANGUAGE sql STABLE AS $$
  SELECT coalesce(jsonb_object_agg(f.catalogo || ':' || f.clave, f.codigo), '{}'::jsonb) FROM codigofederacion f;
$$;

-- (The key is cast before it is joined: text joined to an integer is only stable, and would keep this
-- immutable lookup from being inlined into the reports, which call it for every column of every row.)
CREATE OR REPLACE FUNCTION zcodigofederacion(pcodigos jsonb, pcatalogo text, pclave integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(pcodigos ->> (pcatalogo || ':' || pclave::text), pclave::text);
$$;

-- The loans in force (current or past due) at the period's end, 66 columns, in cartera_al's order (branch, loan
-- number). Figures as cartera_al gives them at that date:
--   25/26 the outstanding principal, all of it current or all of it past due as cartera_al's state says;
--   27 the ordinary interest accrued by the daily rule and not collected, of a current loan (a past-due loan's
--      is in memorandum accounts, 29); 28 = 25 + 26 + 27; 30 = 27; 31 interest due and unpaid;
--   32 the interest the daily rule accrued within the period; 34 the other charges collected in it;
--   35 the reciprocity savings the loan requires; 36 the balance at the date of the savings pledged to it;
--   37/38 the value and latest valuation of its mortgage guarantees; 40 the value of its other guarantees;
--   22/24 the next instalment after the date (its whole amount and due date); 23 all that is due, late
--   interest included; 61 the same without late interest;
--   53 the percentage of the loan's days-overdue band for its portfolio type (zestimacion, as the rating
--   report R04 B-0417 reserves it); 56 = 57 = 62 = the outstanding principal times it (no process books an
--   estimate loan by loan, so the one constituted is the one required); 54 its part on the principal the
--   pledged savings (36) cover, 55 the rest.
-- Empty, as the system holds no such data: 33 interest capitalised, 39 the guarantee's rank, 41 the share a
-- guarantor covers, 51 insolvency proceedings, 58/59 related borrower.
CREATE OR REPLACE FUNCTION ranaliticocreditos(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (clave text, nombre text, rfc text, sucursal text, tipoacreditado text, tipozona text,
               noprestamo text, producto text, tipocredito text, clasificacioncontable text, tipocartera text,
               monto numeric, fechaentrega date, plazo integer, fechavencimiento date, diasporvencer integer,
               formaamortizacion text, situacion text, reestructuras integer, pagosprogramados integer,
               frecuencia integer, tipopago text, pagominimo numeric, saldoexigible numeric, fechaexigible date,
               capitalvigente numeric, capitalvencido numeric, interesdevengado numeric, saldototal numeric,
               interesorden numeric, interesvigente numeric, interesvencido numeric, interesmes numeric,
               interescapitalizado text, comisionesmes numeric, reciprocidad numeric, liquidas numeric,
               hipotecarias numeric, fechavaluacion date, prelacion text, otrasgarantias numeric,
               porcentajeaval text, tasanormal numeric, tasamoratorio numeric, fechapagocapital date,
               montopagocapital numeric, fechapagointeres date, montopagointeres numeric, fechaultimopago date,
               montoultimopago numeric, fechaatraso date, concursomercantil text, diasatraso integer,
               porcentajeeprc numeric, eprccubierta numeric, eprcexpuesta numeric, eprctotal numeric,
               eprcconstituida numeric, relacionado text, tiporelacionado text, amortizacionesvencidas integer,
               montovencidas numeric, eprc numeric, colonia text, localidad text, empresa text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off AS $$
DECLARE
  vfin date := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  vinicio date := date_trunc('month', vfin)::date;
  vcodigos jsonb := zcodigosfederacion();
BEGIN
  RETURN QUERY
  -- Each loan's place in the report, numbered here: the final sort then compares one integer instead of
  -- fetching its keys from behind the 66 columns of every row.
  WITH k AS MATERIALIZED (
    SELECT k.*, row_number() OVER (ORDER BY k.sucursalid, k.noprestamo COLLATE "C", k.prestamoid) AS lugar
    FROM cartera_al(vfin, psucursalid) k WHERE k.estatus IN (3, 4)
  ),
  -- The planner takes a function's rows for a handful: joined to k, every table below would be read once per
  -- loan. So each is read in one pass over the loans cartera_al can return (its own test, which the planner
  -- counts right), and only then joined to k.
  -- A payout taken back after the date stood on it (cartera_al reports the loan): its payout day and terms are
  -- the kept ones.
  p AS (
    SELECT p.prestamoid, p.fechaentrega, ztasaivaotros(p.grupoid, a.aplicaiva, s.tasaiva) AS tasaivaotros,
           p.producto, p.tasanormal, p.tasamoratorio, p.noamortizaciones, p.periododias, p.quincenal,
           p.reciprocidad, p.norenovaciones, p.noreestructuras, p.finalidadid
    FROM zprestamosal(vfin) p
    JOIN productoa a ON a.producto = p.producto
    LEFT JOIN sucursal s ON s.sucursalid = p.sucursalid
    WHERE p.estatusprestamoid IN (3, 4, 6) AND p.fechaentrega <= vfin
      AND (coalesce(psucursalid, 0) <= 0 OR p.sucursalid = psucursalid)
  ),
  -- Each loan's schedule in one ordered pass: each instalment's interest accrued by the period's end less what
  -- it had accrued before the period began, and the next instalment to fall due after the date. The loans
  -- reported are in force at the period's end, so a settlement comes after it: the schedule is the one of that
  -- day (zcalendarioal), whose instalments still hold what the settlement cancelled, and every day up to then
  -- accrued the interest the instalment held that day (as in cartera_al).
  x AS (
    SELECT x.prestamoid, x.noamortizacion, x.interes AS devenga, x.fechavencimiento,
           -- as the till charges it: the other charges with their tax
           x.capital + x.interes + x.iva + x.seguro + x.otros + zivaotros(x.seguro + x.otros, p.tasaivaotros)
             AS importe,
           zinicioperiodo(lag(x.fechavencimiento) OVER w, x.fechavencimiento, p.fechaentrega) AS inicio,
           min(x.noamortizacion) FILTER (WHERE x.fechavencimiento > vfin) OVER (PARTITION BY x.prestamoid) AS siguiente
    FROM p JOIN zcalendarioal(vfin) x ON x.prestamoid = p.prestamoid
    WINDOW w AS (PARTITION BY x.prestamoid ORDER BY x.noamortizacion)
  ),
  calendario AS (
    SELECT x.prestamoid,
           sum(zdevengadoal(x.devenga, x.inicio, x.fechavencimiento, vfin)
               - zdevengadoal(x.devenga, x.inicio, x.fechavencimiento, vinicio - 1))
             FILTER (WHERE x.fechavencimiento > vinicio - 1) AS interesmes,
           max(x.fechavencimiento) FILTER (WHERE x.noamortizacion = x.siguiente) AS fechasiguiente,
           sum(x.importe) FILTER (WHERE x.noamortizacion = x.siguiente) AS pagosiguiente
    FROM x
    GROUP BY x.prestamoid
  ),
  -- The payments that stood at the date, by day (one cancelled later did, as cartera_al and the ledger keep
  -- it): the last day with capital and what it paid, the same for interest, and the period's other charges.
  dias AS (
    SELECT b.prestamoid, b.fecha, sum(b.capital) AS capital, sum(b.interes) AS interes, sum(b.otros) AS otros,
           bool_or(b.capital > 0) AS concapital, bool_or(b.interes > 0) AS coninteres
    FROM p JOIN abonoprestamo b ON b.prestamoid = p.prestamoid
    WHERE b.fecha <= vfin AND (b.cancelado = 0 OR zabonocancelado(b) > vfin)
    GROUP BY b.prestamoid, b.fecha
  ),
  abonos AS (
    SELECT d.prestamoid,
           max(d.fecha) FILTER (WHERE d.concapital) AS fechacapital,
           (array_agg(d.capital ORDER BY d.fecha DESC) FILTER (WHERE d.concapital))[1] AS capital,
           max(d.fecha) FILTER (WHERE d.coninteres) AS fechainteres,
           (array_agg(d.interes ORDER BY d.fecha DESC) FILTER (WHERE d.coninteres))[1] AS interes,
           sum(d.otros) FILTER (WHERE d.fecha >= vinicio) AS otrosmes
    FROM dias d
    GROUP BY d.prestamoid
  ),
  garantias AS (
    SELECT g.prestamoid,
           sum(g.valorcomercial) FILTER (WHERE g.tipogarantiaid = 8) AS hipotecarias,
           max(coalesce(g.ultimoavaluo, g.fechaavaluo)) FILTER (WHERE g.tipogarantiaid = 8) AS valuacion,
           sum(zvalorgarantia(g.tipogarantiaid, g.contratoid, g.valorcomercial, g.valorebc, 0))
             FILTER (WHERE g.tipogarantiaid <> 8 AND g.contratoid IS NULL) AS otras,
           sum((SELECT coalesce(sum(m.importe), 0) FROM movimientocontrato m
                WHERE m.contratoid = g.contratoid AND m.fecha <= vfin)) FILTER (WHERE g.contratoid IS NOT NULL)
             AS liquidas
    FROM p JOIN garantia g ON g.prestamoid = p.prestamoid
    GROUP BY g.prestamoid
  ),
  r AS (
    SELECT k.*, p.tasanormal, p.tasamoratorio, p.noamortizaciones, p.periododias, p.quincenal, p.reciprocidad,
           p.norenovaciones, p.noreestructuras, p.finalidadid,
           a.descripcion AS nombreproducto, a.tipotablaamortizacionid,
           c.clave AS cclave, c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre AS cnombre, c.rfc AS crfc,
           c.empresaid, c.coloniaid, c.localidadid,
           CASE WHEN k.vencido = 1 THEN 0.00 ELSE k.interesdevengado END AS devengado,
           CASE WHEN k.vencido = 1 THEN k.interesdevengado ELSE 0.00 END AS orden,
           coalesce(gr.liquidas, 0.00) AS liquidas, gr.hipotecarias, gr.valuacion, gr.otras,
           ca.interesmes, ca.fechasiguiente, ca.pagosiguiente, ab.fechacapital, ab.fechainteres, ab.otrosmes,
           ab.capital AS ultimocapital, ab.interes AS ultimointeres
    FROM k
    JOIN p ON p.prestamoid = k.prestamoid
    JOIN productoa a ON a.producto = p.producto
    JOIN cliente c ON c.clienteid = k.clienteid
    LEFT JOIN garantias gr ON gr.prestamoid = k.prestamoid
    LEFT JOIN calendario ca ON ca.prestamoid = k.prestamoid
    LEFT JOIN abonos ab ON ab.prestamoid = k.prestamoid
  ),
  -- The lookups that do not inline, once for each value they can be asked rather than once per loan.
  tipos AS MATERIALIZED (
    SELECT a.producto::text AS producto, s.personaid, ztipocartera(a.producto::text, s.personaid) AS tipocartera
    FROM productoa a CROSS JOIN persona s
  ),
  bandas AS MATERIALIZED (
    SELECT t.tipocartera, d.diasatraso,
           coalesce((SELECT x.porcentaje FROM zestimacion(t.tipocartera, d.diasatraso) x), 0.00) AS porcentaje
    FROM (SELECT DISTINCT tipos.tipocartera FROM tipos) t CROSS JOIN (SELECT DISTINCT k.diasatraso FROM k) d
  )
  SELECT zcsv(btrim(r.cclave)), zcsv(zclientenombre(r.personaid, r.razonsocial, r.paterno, r.materno, r.cnombre)),
         zcsv(btrim(r.crfc)), zcsv(s.nombre), zcodigofederacion(vcodigos, 'tipoacreditado', r.personaid),
         CASE WHEN l.localidadid IS NOT NULL THEN zcodigofederacion(vcodigos, 'tipozona', l.ambito) ELSE '' END,
         zcsv(r.noprestamo), zcsv(btrim(r.nombreproducto)),
         CASE WHEN r.finalidadid > 0 THEN zcodigofederacion(vcodigos, 'tipocredito', r.finalidadid) ELSE '' END,
         zcodigofederacion(vcodigos, 'clasificacioncontable', r.vencido + 1),
         zcodigofederacion(vcodigos, 'tipocartera', t.tipocartera),
         r.monto, r.fechaentrega, r.fechavencimiento - r.fechaentrega, r.fechavencimiento,
         greatest(r.fechavencimiento - vfin, 0),
         CASE WHEN r.tipotablaamortizacionid > 0
              THEN zcodigofederacion(vcodigos, 'formaamortizacion', r.tipotablaamortizacionid) ELSE '' END,
         zcodigofederacion(vcodigos, 'situacioncredito',
                           CASE WHEN r.noreestructuras > 0 THEN 2 WHEN r.norenovaciones > 0 THEN 3 ELSE 1 END),
         r.noreestructuras + r.norenovaciones, r.noamortizaciones,
         CASE WHEN r.periododias > 0 THEN r.periododias WHEN r.quincenal THEN 15 ELSE 30 END,
         CASE r.tipotablaamortizacionid WHEN 1 THEN 'FIJO' WHEN 2 THEN 'VARIABLE' ELSE '' END,
         coalesce(r.pagosiguiente, 0.00),
         r.capitalvencido + r.interes + r.iva + r.moratorio + r.otros, r.fechasiguiente,
         CASE WHEN r.vencido = 1 THEN 0.00 ELSE r.saldoinsoluto END,
         CASE WHEN r.vencido = 1 THEN r.saldoinsoluto ELSE 0.00 END,
         r.devengado, r.saldoinsoluto + r.devengado, r.orden, r.devengado, r.interes, coalesce(r.interesmes, 0.00),
         ''::text, coalesce(r.otrosmes, 0.00), r.reciprocidad, r.liquidas, coalesce(r.hipotecarias, 0.00),
         r.valuacion, ''::text, coalesce(r.otras, 0.00), ''::text, r.tasanormal, r.tasamoratorio, r.fechacapital,
         coalesce(r.ultimocapital, 0.00), r.fechainteres, coalesce(r.ultimointeres, 0.00), r.fechaultimopago,
         r.montoultimopago, r.fechaatraso, ''::text, r.diasatraso,
         e.porcentaje, e.cubierta, e.total - e.cubierta, e.total, e.total, ''::text, ''::text,
         r.amortizacionesvencidas, r.capitalvencido + r.interes + r.iva + r.otros, e.total,
         zcsv(btrim(co.nombre)), zcsv(btrim(l.nombre)),
         CASE WHEN r.empresaid > 1 THEN zcsv(btrim(em.nombre)) ELSE '' END
  FROM r
  JOIN tipos t ON t.producto = r.producto AND t.personaid = r.personaid
  JOIN bandas b ON b.tipocartera = t.tipocartera AND b.diasatraso = r.diasatraso
  LEFT JOIN sucursal s ON s.sucursalid = r.sucursalid
  LEFT JOIN localidad l ON l.localidadid = r.localidadid
  LEFT JOIN colonia co ON co.coloniaid = r.coloniaid
  LEFT JOIN empresa em ON em.empresaid = r.empresaid
  CROSS JOIN LATERAL (
    SELECT b.porcentaje, round(r.saldoinsoluto * b.porcentaje / 100, 2) AS total,
           round(greatest(least(r.liquidas, r.saldoinsoluto), 0) * b.porcentaje / 100, 2) AS cubierta
  ) e
  ORDER BY r.lugar;
END $$;


-- The deposit contracts open at the period's end (captacion_al), 18 columns, by branch, client key and contract
-- number: the holder, the branch, the product and the deposit type; 5 the balance from the contract's
-- movements, 6 the interest earned and not paid by the accrual rule (nothing posts it), 7 = 5 + 6; 8 the
-- interest of the month (a savings account's month to the period's end by the savings rule; an investment's,
-- while it holds its capital, what it had earned by the period's end less what it had earned by the day before
-- the month, as the investments' accrual list reckons it; none on social share); 9 the month's average
-- balance over 10 days; 11 the yearly rate; 12 the term in days, 13/14 opening and maturity, 15 days to
-- maturity; 16 the last deposit that stood at the date; 17 the contract number.
CREATE OR REPLACE FUNCTION ranaliticocaptacion(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (clave text, nombre text, sucursal text, producto text, tipodeposito text, capital numeric,
               interesdevengado numeric, saldototal numeric, interesmes numeric, saldopromedio numeric, dias integer,
               tasa numeric, plazo integer, fechaapertura date, fechavencimiento date, diasporvencer integer,
               ultimodeposito date, nocontrato integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfin date := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  vinicio date := date_trunc('month', vfin)::date;
  vcodigos jsonb := zcodigosfederacion();
BEGIN
  RETURN QUERY
  -- The last deposit that still stood at the period's end, as the committee's report takes it.
  WITH d AS (
    SELECT m.contratoid, max(m.fecha) AS fecha
    FROM movimientocontrato m
    WHERE m.fecha <= vfin AND m.tipo IN ('DEP', 'INV', 'INB', 'DIS', 'REI')
      AND NOT EXISTS (SELECT 1 FROM cancelacionfolio c WHERE c.folioid = m.folioid AND c.fecha <= vfin)
      AND (m.tipo <> 'INB' OR NOT EXISTS (SELECT 1 FROM movimientocontrato x
                                          WHERE x.movibancoid = m.movibancoid AND x.tipo = 'CIB' AND x.fecha <= vfin))
    GROUP BY m.contratoid
  )
  SELECT zcsv(btrim(c.clave)), zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
         zcsv(s.nombre), zcsv(btrim(p.descripcion)), zcodigofederacion(vcodigos, 'tipodeposito', a.clasificacion),
         a.saldo, a.interesdevengado, a.saldo + a.interesdevengado,
         CASE a.clasificacion
           WHEN 1 THEN a.interesdevengado
           WHEN 2 THEN CASE WHEN a.saldo > 0
                            THEN zinteresperiodoinversion(k.contratoid, k.monto, k.tasa, k.fechacontrato,
                                   k.fechavencimiento, k.fechaultimopagointeres, vinicio, vfin)
                            ELSE 0.00 END
           ELSE 0.00 END,
         a.saldopromedio, vfin - vinicio + 1, a.tasa, a.plazo, a.fechaapertura, a.fechavencimiento,
         a.diasvencimiento, d.fecha, a.nocontrato
  FROM captacion_al(vfin, psucursalid) a
  JOIN contrato k ON k.contratoid = a.contratoid
  JOIN productop p ON p.productopid = a.productopid
  JOIN cliente c ON c.clienteid = a.clienteid
  LEFT JOIN sucursal s ON s.sucursalid = a.sucursalid
  LEFT JOIN d ON d.contratoid = a.contratoid
  ORDER BY a.sucursalid, upper(btrim(c.clave)) COLLATE "C", a.clienteid, a.nocontrato;
END $$;
