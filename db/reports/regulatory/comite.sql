-- The federation's product schedules (cédulas de productos) and the supervision committee's reports of a
-- branch (0: all). Deposits come from captacion_al, loans from the federation's analytic report of loans
-- (cartera_al), both at the last day of the period, whose year and period pass the ledger reports' check.
-- Every function returns exactly the columns its report reads; no text carries '|', CR or LF. Nothing here
-- writes.

-- What a product's schedule says that the product tables do not hold, by product (deleted with it). No window
-- edits them; the demo seeds its products'. A product without a row shows those fields empty.
CREATE TABLE IF NOT EXISTS cedulaproductop (
  productopid  varchar(4) PRIMARY KEY REFERENCES productop (productopid) ON DELETE CASCADE,
  revisiontasa varchar(30) NOT NULL DEFAULT '' CHECK (revisiontasa !~ '[|\r\n]'), -- when the rate is revised
  aplicacion   varchar(30) NOT NULL DEFAULT '' CHECK (aplicacion !~ '[|\r\n]'),   -- how interest is applied
  diasbase     integer NOT NULL DEFAULT 360 CHECK (diasbase > 0),                  -- days of the interest year
  periodicidad varchar(30) NOT NULL DEFAULT '' CHECK (periodicidad !~ '[|\r\n]'), -- payment periodicity
  diaspago     integer NOT NULL DEFAULT 0 CHECK (diaspago >= 0)                    -- days between interest
                                                                                    -- payments; 0 at maturity
);

CREATE TABLE IF NOT EXISTS cedulaproductoa (
  producto      varchar(4) PRIMARY KEY REFERENCES productoa (producto) ON DELETE CASCADE,
  disposicion   varchar(10) NOT NULL DEFAULT 'UNICA' CHECK (disposicion IN ('UNICA', 'MULTIPLE')),
  tipopago      varchar(60) NOT NULL DEFAULT '' CHECK (tipopago !~ '[|\r\n]'),
  frecuencia    integer NOT NULL DEFAULT 30 CHECK (frecuencia > 0), -- days between payments
  tipotasa      varchar(30) NOT NULL DEFAULT '' CHECK (tipotasa !~ '[|\r\n]')
);

-- The savings and term deposit products (demand savings and term classifications), 9 columns: name, deposit
-- type (the federation's code), minimum and maximum amount, yearly rate, then the schedule's rate revision,
-- interest application, day basis and payment periodicity. Products are offered at every branch: the branch
-- only has to exist (0 is all). The clearing product "RE" is the cash desk's, not offered to members.
CREATE OR REPLACE FUNCTION rproductoscaptacion(psucursalid integer)
RETURNS TABLE (producto text, tipodeposito text, montominimo numeric, montomaximo numeric, tasa numeric,
               revisiontasa text, aplicacion text, diasbase text, periodicidad text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vcodigos jsonb := zcodigosfederacion();
BEGIN
  PERFORM zsucursalcedula(psucursalid);
  RETURN QUERY
    SELECT zcsv(btrim(p.descripcion)), zcodigofederacion(vcodigos, 'tipodeposito', p.clasificacionproductoid),
           p.montoinicial, p.montofinal, p.tasa, zcsv(c.revisiontasa), zcsv(c.aplicacion),
           coalesce(c.diasbase::text, ''), zcsv(c.periodicidad)
    FROM productop p
    LEFT JOIN cedulaproductop c ON c.productopid = p.productopid
    WHERE p.activo AND p.clasificacionproductoid IN (1, 2) AND p.productopid <> 'RE'
    ORDER BY p.clasificacionproductoid, p.productopid;
END $$;

-- The loan products, 13 columns: name, maximum term (payments), minimum and maximum amount, the schedule's
-- single or multiple disbursement, the amortisation type (the federation's code), the payment type, the days
-- between payments and the rate type, then the capital's rule and its formula in words (by the amortisation
-- table the loan engine draws) and the interest formula's name and text.
CREATE OR REPLACE FUNCTION rproductoscolocacion(psucursalid integer)
RETURNS TABLE (producto text, plazomaximo integer, montominimo numeric, montomaximo numeric, disposicion text,
               tipoamortizacion text, tipopago text, frecuencia text, tipotasa text, capital text,
               formulacapital text, interes text, formulainteres text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vcodigos jsonb := zcodigosfederacion();
BEGIN
  PERFORM zsucursalcedula(psucursalid);
  RETURN QUERY
    SELECT zcsv(btrim(a.descripcion)), a.plazomaximo, a.montoinicial, a.montofinal, coalesce(c.disposicion::text, ''),
           CASE WHEN a.tipotablaamortizacionid > 0
                THEN zcodigofederacion(vcodigos, 'formaamortizacion', a.tipotablaamortizacionid) ELSE '' END,
           zcsv(c.tipopago), coalesce(c.frecuencia::text, ''), zcsv(c.tipotasa), zcsv(btrim(t.descripcion)),
           CASE a.tipotablaamortizacionid
             WHEN 1 THEN 'PAGO FIJO MENOS EL INTERES DEL PERIODO'
             WHEN 2 THEN 'MONTO ENTRE EL NUMERO DE PAGOS'
             ELSE '' END,
           zcsv(btrim(f.clave)), zcsv(btrim(f.texto))
    FROM productoa a
    LEFT JOIN cedulaproductoa c ON c.producto = a.producto
    LEFT JOIN tipotablaamortizacion t ON t.tipotablaamortizacionid = a.tipotablaamortizacionid
    LEFT JOIN formula f ON f.formulaid = a.interesid
    WHERE a.activo
    ORDER BY a.producto;
END $$;

-- A schedule's branch: 0 (or less) is every branch; any other has to exist.
CREATE OR REPLACE FUNCTION zsucursalcedula(psucursalid integer) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF coalesce(psucursalid, 0) > 0 AND NOT EXISTS (SELECT 1 FROM sucursal s WHERE s.sucursalid = psucursalid) THEN
    RAISE EXCEPTION 'La sucursal % no existe', psucursalid;
  END IF;
END $$;

-- The demand and term deposits open at the period's end (captacion_al; the social share has its own report),
-- one row per contract by branch, client key and contract number. What both deposit layouts show: the holder,
-- the contract, the product, the dates, term and rate; capital the balance from the contract's movements,
-- interesdevengado what it earned and was not paid (nothing posts it), saldototal their sum; interesmes what
-- it earned in the month (a savings account's month by the savings rule; an investment's, while it holds its
-- capital, what it had earned by the period's end less what it had earned the day before the month); formapago
-- the days between interest payments (the product schedule's, else at maturity: the term); dias the days of
-- the month to the period's end.
CREATE OR REPLACE FUNCTION zcaptacioncomite(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (clave text, nombre text, nocontrato integer, sucursal text, fechaapertura date, producto text,
               ultimodeposito date, fechavencimiento date, plazo integer, formapago integer, tasa numeric,
               saldopromedio numeric, capital numeric, interesdevengado numeric, saldototal numeric,
               interesmes numeric, dias integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfin date := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  vinicio date := date_trunc('month', vfin)::date;
BEGIN
  RETURN QUERY
  WITH a AS MATERIALIZED (
    SELECT * FROM captacion_al(vfin, psucursalid) x WHERE x.clasificacion IN (1, 2)
  ),
  -- The last deposit that still stood at the period's end: a cancelled folio's or a bank deposit taken back
  -- is none, nor is a credit that no one deposited (a withdrawal cancelled, tax returned, interest).
  d AS (
    SELECT m.contratoid, max(m.fecha) AS fecha
    FROM a JOIN movimientocontrato m ON m.contratoid = a.contratoid
    WHERE m.fecha <= vfin AND m.tipo IN ('DEP', 'INV', 'INB', 'DIS', 'REI')
      AND NOT EXISTS (SELECT 1 FROM cancelacionfolio c WHERE c.folioid = m.folioid AND c.fecha <= vfin)
      AND (m.tipo <> 'INB' OR NOT EXISTS (SELECT 1 FROM movimientocontrato x
                                          WHERE x.movibancoid = m.movibancoid AND x.tipo = 'CIB' AND x.fecha <= vfin))
    GROUP BY m.contratoid
  )
  SELECT zcsv(btrim(c.clave)), zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
         a.nocontrato, zcsv(s.nombre), a.fechaapertura, zcsv(btrim(p.descripcion)), d.fecha, a.fechavencimiento,
         a.plazo, CASE WHEN coalesce(ce.diaspago, 0) > 0 THEN ce.diaspago ELSE a.plazo END, a.tasa,
         a.saldopromedio, a.saldo, a.interesdevengado, a.saldo + a.interesdevengado,
         CASE a.clasificacion
           WHEN 1 THEN a.interesdevengado
           ELSE CASE WHEN a.saldo > 0
                     THEN zinteresperiodoinversion(k.contratoid, k.monto, k.tasa, k.fechacontrato,
                            k.fechavencimiento, k.fechaultimopagointeres, vinicio, vfin)
                     ELSE 0.00 END
         END,
         vfin - vinicio + 1
  FROM a
  JOIN contrato k ON k.contratoid = a.contratoid
  JOIN productop p ON p.productopid = a.productopid
  JOIN cliente c ON c.clienteid = a.clienteid
  LEFT JOIN cedulaproductop ce ON ce.productopid = a.productopid
  LEFT JOIN sucursal s ON s.sucursalid = a.sucursalid
  LEFT JOIN d ON d.contratoid = a.contratoid
  ORDER BY a.sucursalid, upper(btrim(c.clave)) COLLATE "C", a.clienteid, a.nocontrato;
END $$;

-- The committee's deposit report, 16 columns (zcaptacioncomite's first sixteen).
CREATE OR REPLACE FUNCTION rcaptacioncomite(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (clave text, nombre text, nocontrato integer, sucursal text, fechaapertura date, producto text,
               ultimodeposito date, fechavencimiento date, plazo integer, formapago integer, tasa numeric,
               saldopromedio numeric, capital numeric, interesdevengado numeric, saldototal numeric,
               interesmes numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT x.clave, x.nombre, x.nocontrato, x.sucursal, x.fechaapertura, x.producto, x.ultimodeposito,
         x.fechavencimiento, x.plazo, x.formapago, x.tasa, x.saldopromedio, x.capital, x.interesdevengado,
         x.saldototal, x.interesmes
  FROM zcaptacioncomite(psucursalid, pejercicio, pperiodo) x;
$$;

-- The second layout, 14 columns: holder, contract, branch, opening, product, term, maturity, rate, average
-- balance, the days its interest is reckoned over (the month's to the period's end), capital, interest earned
-- and not paid, total.
CREATE OR REPLACE FUNCTION rcaptacioncomite2(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (clave text, nombre text, nocontrato integer, sucursal text, fechaapertura date, producto text,
               plazo integer, fechavencimiento date, tasa numeric, saldopromedio numeric, dias integer,
               capital numeric, interesdevengado numeric, saldototal numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT x.clave, x.nombre, x.nocontrato, x.sucursal, x.fechaapertura, x.producto, x.plazo, x.fechavencimiento,
         x.tasa, x.saldopromedio, x.dias, x.capital, x.interesdevengado, x.saldototal
  FROM zcaptacioncomite(psucursalid, pejercicio, pperiodo) x;
$$;

-- The members' contributions to the social capital at the period's end: one row per social-share contract
-- holding money that day (captacion_al), 5 columns: member, name, the product the contribution is paid into,
-- the day the member joined (the contract's opening) and the balance contributed.
CREATE OR REPLACE FUNCTION rcaptacionsocial(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (clave text, nombre text, tipoaportacion text, fechaingreso date, monto numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfin date := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
BEGIN
  RETURN QUERY
    SELECT zcsv(btrim(c.clave)), zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
           zcsv(btrim(p.descripcion)), a.fechaapertura, a.saldo
    FROM captacion_al(vfin, psucursalid) a
    JOIN productop p ON p.productopid = a.productopid
    JOIN cliente c ON c.clienteid = a.clienteid
    WHERE a.clasificacion = 3 AND a.saldo <> 0
    ORDER BY a.sucursalid, upper(btrim(c.clave)) COLLATE "C", a.clienteid, a.nocontrato;
END $$;

-- The loans in force at the period's end, as the federation's analytic report of loans gives them (cartera_al
-- at that date), with what both committee layouts add: the loan's own restructuring and renewal counts, the
-- savings contracts pledged to it, and the words of the federation's codes.
CREATE OR REPLACE FUNCTION zcarteracomite(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (nombre text, clave text, rfc text, noprestamo text, sucursal text, clasificacion text,
               destino text, producto text, modalidad text, fechaentrega date, monto numeric,
               fechavencimiento date, tasanormal numeric, tasamoratorio numeric, plazomeses integer,
               frecuencia integer, diasatraso integer, capitalvigente numeric, capitalvencido numeric,
               interesvigente numeric, interesvencido numeric, interesorden numeric, fechapagocapital date,
               montopagocapital numeric, fechapagointeres date, montopagointeres numeric, situacion text,
               estado text, liquidas numeric, cuentasgarantia text, prendarias numeric, hipotecarias numeric,
               eprccubierta numeric, eprcexpuesta numeric, eprcinteres numeric, eprctotal numeric,
               noreestructuras integer, norenovaciones integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off AS $$
BEGIN
  RETURN QUERY
  WITH a AS MATERIALIZED (
    SELECT x.*, row_number() OVER () AS orden FROM ranaliticocreditos(psucursalid, pejercicio, pperiodo) x
  ),
  p AS MATERIALIZED (
    SELECT a.orden, p.prestamoid, p.noreestructuras, p.norenovaciones, p.finalidadid, p.noamortizaciones,
           p.periododias, p.quincenal, t.descripcion AS modalidad
    FROM a
    JOIN sucursal s ON s.nombre = a.sucursal
    JOIN prestamo p ON p.sucursalid = s.sucursalid AND p.noprestamo = a.noprestamo
    JOIN productoa pa ON pa.producto = p.producto
    LEFT JOIN tipotablaamortizacion t ON t.tipotablaamortizacionid = pa.tipotablaamortizacionid
  ),
  g AS (
    SELECT p.prestamoid, string_agg(k.nocontrato::text, ' ' ORDER BY k.nocontrato) AS cuentas
    FROM p JOIN garantia x ON x.prestamoid = p.prestamoid JOIN contrato k ON k.contratoid = x.contratoid
    GROUP BY p.prestamoid
  )
  SELECT a.nombre, a.clave, a.rfc, a.noprestamo, a.sucursal,
         coalesce((SELECT f.descripcion::text FROM codigofederacion f
                   WHERE f.catalogo = 'tipocartera' AND f.codigo = a.tipocartera), a.tipocartera),
         coalesce(zcsv(btrim(fi.descripcion)), ''), a.producto, coalesce(zcsv(btrim(p.modalidad)), ''),
         a.fechaentrega, a.monto, a.fechavencimiento, a.tasanormal, a.tasamoratorio,
         round(a.plazo / 30.0)::integer, a.frecuencia, a.diasatraso, a.capitalvigente, a.capitalvencido,
         a.interesvigente, CASE WHEN a.capitalvencido > 0 THEN a.interesvencido ELSE 0.00 END,
         -- The accrued interest in memorandum accounts holds the due part too: it is shown as past due already.
         CASE WHEN a.capitalvencido > 0 THEN greatest(a.interesorden - a.interesvencido, 0) ELSE a.interesorden END,
         a.fechapagocapital, a.montopagocapital, a.fechapagointeres, a.montopagointeres,
         CASE WHEN p.noreestructuras > 0 THEN 'REESTRUCTURADO' WHEN p.norenovaciones > 0 THEN 'RENOVADO'
              ELSE 'NORMAL' END,
         CASE WHEN a.capitalvencido > 0 THEN 'VENCIDO' ELSE 'VIGENTE' END,
         a.liquidas, coalesce(g.cuentas, ''), a.otrasgarantias, a.hipotecarias, a.eprccubierta, a.eprcexpuesta,
         -- A past-due loan's interest due and unpaid is reserved whole.
         CASE WHEN a.capitalvencido > 0 THEN a.interesvencido ELSE 0.00 END, a.eprctotal,
         p.noreestructuras, p.norenovaciones
  FROM a
  JOIN p ON p.orden = a.orden
  LEFT JOIN finalidad fi ON fi.finalidadid = p.finalidadid
  LEFT JOIN g ON g.prestamoid = p.prestamoid
  ORDER BY a.orden;
END $$;

-- The committee's portfolio report, 36 columns: borrower, contract, classification, product, payment mode,
-- dates, rates, term in months, payment frequencies in days, days overdue, current and past-due capital,
-- interest earned and not collected (current, past due, in memorandum accounts; the three add up to it), the
-- last capital and interest payments, the loan's situation, problem flag (the system keeps none: empty),
-- current or past due, related party (none kept: empty), guarantees (pledged savings with their contract
-- numbers, pledges, mortgages) and the preventive estimates on the covered and exposed parts and on a past-due
-- loan's interest.
CREATE OR REPLACE FUNCTION rcarteracomite(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (nombre text, clave text, noprestamo text, sucursal text, clasificacion text, producto text,
               modalidad text, fechaentrega date, monto numeric, fechavencimiento date, tasanormal numeric,
               tasamoratorio numeric, plazomeses integer, frecuenciacapital integer, frecuenciainteres integer,
               diasatraso integer, capitalvigente numeric, capitalvencido numeric, interesvigente numeric,
               interesvencido numeric, interesorden numeric, fechapagocapital date, montopagocapital numeric,
               fechapagointeres date, montopagointeres numeric, situacion text, emproblemado text, estado text,
               relacionado text, liquidas numeric, cuentasgarantia text, prendarias numeric, hipotecarias numeric,
               eprccubierta numeric, eprcexpuesta numeric, eprcinteres numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT x.nombre, x.clave, x.noprestamo, x.sucursal, x.clasificacion, x.producto, x.modalidad, x.fechaentrega,
         x.monto, x.fechavencimiento, x.tasanormal, x.tasamoratorio, x.plazomeses, x.frecuencia, x.frecuencia,
         x.diasatraso, x.capitalvigente, x.capitalvencido, x.interesvigente, x.interesvencido, x.interesorden,
         x.fechapagocapital, x.montopagocapital, x.fechapagointeres, x.montopagointeres, x.situacion, ''::text,
         x.estado, ''::text, x.liquidas, x.cuentasgarantia, x.prendarias, x.hipotecarias, x.eprccubierta,
         x.eprcexpuesta, x.eprcinteres
  FROM zcarteracomite(psucursalid, pejercicio, pperiodo) x;
$$;

-- The second layout, 35 columns: member, name, RFC, loan, branch, purpose, product, dates, payment mode,
-- amount, payment frequencies, rate, current and past-due capital and interest, the last payments, the
-- portfolio type, the dates of the last restructuring and renewal (the system keeps none: empty), their
-- counts, current or past due, days overdue, related party (empty), the estimate, the guarantees.
CREATE OR REPLACE FUNCTION rcarteracomite2(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (clave text, nombre text, rfc text, noprestamo text, sucursal text, destino text, producto text,
               fechaentrega date, fechavencimiento date, modalidad text, monto numeric, frecuenciacapital integer,
               frecuenciainteres integer, tasanormal numeric, capitalvigente numeric, capitalvencido numeric,
               interesvigente numeric, interesvencido numeric, fechapagocapital date, montopagocapital numeric,
               fechapagointeres date, montopagointeres numeric, tipocredito text, fechareestructura text,
               fecharenovacion text, noreestructuras integer, norenovaciones integer, estado text,
               diasatraso integer, relacionado text, eprc numeric, liquidas numeric, cuentasgarantia text,
               prendarias numeric, hipotecarias numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT x.clave, x.nombre, x.rfc, x.noprestamo, x.sucursal, x.destino, x.producto, x.fechaentrega,
         x.fechavencimiento, x.modalidad, x.monto, x.frecuencia, x.frecuencia, x.tasanormal, x.capitalvigente,
         x.capitalvencido, x.interesvigente, x.interesvencido, x.fechapagocapital, x.montopagocapital,
         x.fechapagointeres, x.montopagointeres, x.clasificacion, ''::text, ''::text, x.noreestructuras,
         x.norenovaciones, x.estado, x.diasatraso, ''::text, x.eprctotal, x.liquidas, x.cuentasgarantia,
         x.prendarias, x.hipotecarias
  FROM zcarteracomite(psucursalid, pejercicio, pperiodo) x;
$$;
