-- Loan engine: schedules, amounts due, disbursement, payments, renewal and restructuring (rules in REGLAS.md).

ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS fechamoratorio date;                 -- late interest accrued up to
ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS ivamoratorio numeric(18,2) NOT NULL DEFAULT 0
  CHECK (ivamoratorio >= 0);
ALTER TABLE amortizacion DROP CONSTRAINT IF EXISTS amortizacion_check;
ALTER TABLE amortizacion ADD CONSTRAINT amortizacion_check
  CHECK (capitalpagado <= capital AND interespagado + bonificacioninteres <= interes
         AND ivapagado <= iva + ivamoratorio AND otrospagado <= otros + seguro
         AND moratoriopagado + bonificacionmoratorio <= moratorio);

-- Ordinary interest accrued in the ledger, per instalment (rules in db/accounting/REGLAS.md): what was
-- accrued into the receivable and into the memorandum accounts, and how much of each was cleared since by
-- payments, waivers, interest collected before it accrued, or the cancellation of a settlement.
ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS interesdevengado numeric(18,2) NOT NULL DEFAULT 0;
ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS interesorden numeric(18,2) NOT NULL DEFAULT 0;
ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS devengadosaldado numeric(18,2) NOT NULL DEFAULT 0;
ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS ordensaldado numeric(18,2) NOT NULL DEFAULT 0;
ALTER TABLE amortizacion DROP CONSTRAINT IF EXISTS amortizacion_devengado_check;
ALTER TABLE amortizacion ADD CONSTRAINT amortizacion_devengado_check
  CHECK (devengadosaldado BETWEEN 0 AND interesdevengado AND ordensaldado BETWEEN 0 AND interesorden);
-- The day up to which the loan's interest has been accrued (none yet: from its delivery).
ALTER TABLE prestamo ADD COLUMN IF NOT EXISTS fechadevengo date;

-- Foreign keys to the tables installed before the loans.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'prestamo_clienteid_fkey') THEN
    ALTER TABLE prestamo ADD CONSTRAINT prestamo_clienteid_fkey FOREIGN KEY (clienteid) REFERENCES cliente (clienteid);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'prestamo_sucursalid_fkey') THEN
    ALTER TABLE prestamo ADD CONSTRAINT prestamo_sucursalid_fkey FOREIGN KEY (sucursalid) REFERENCES sucursal (sucursalid);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'aval_clienteid_fkey') THEN
    ALTER TABLE aval ADD CONSTRAINT aval_clienteid_fkey FOREIGN KEY (clienteid) REFERENCES cliente (clienteid);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'solicitudprestamo_sucursalid_fkey') THEN
    ALTER TABLE solicitudprestamo ADD CONSTRAINT solicitudprestamo_sucursalid_fkey
      FOREIGN KEY (sucursalid) REFERENCES sucursal (sucursalid);
  END IF;
END $$;

-- One payment received for a loan (cash desk, renewal or restructuring), and how it was spread over the
-- instalments. The sums of the lines are the paid columns of the schedule.
CREATE TABLE IF NOT EXISTS abonoprestamo (
  abonoprestamoid        serial PRIMARY KEY,
  prestamoid             integer NOT NULL REFERENCES prestamo (prestamoid),
  clienteid              integer NOT NULL,
  transaccionid          integer NOT NULL DEFAULT 0,
  factura                integer NOT NULL DEFAULT 0,
  folio                  integer NOT NULL,
  serie                  varchar(3) NOT NULL,
  fecha                  date NOT NULL,
  nopago                 integer NOT NULL DEFAULT 0,
  tipo                   character(1) NOT NULL DEFAULT 'C' CHECK (tipo IN ('C', 'R', 'E')), -- caja, renovación, reestructura
  capital                numeric(18,2) NOT NULL DEFAULT 0 CHECK (capital >= 0),
  interes                numeric(18,2) NOT NULL DEFAULT 0 CHECK (interes >= 0),
  moratorio              numeric(18,2) NOT NULL DEFAULT 0 CHECK (moratorio >= 0),
  iva                    numeric(18,2) NOT NULL DEFAULT 0 CHECK (iva >= 0),
  otros                  numeric(18,2) NOT NULL DEFAULT 0 CHECK (otros >= 0),
  bonificacioninteres    numeric(18,2) NOT NULL DEFAULT 0 CHECK (bonificacioninteres >= 0),
  bonificacionmoratorio  numeric(18,2) NOT NULL DEFAULT 0 CHECK (bonificacionmoratorio >= 0),
  importe                numeric(18,2) NOT NULL,
  autorizacionid         integer,
  polizaid               integer,
  concepto               varchar(255) NOT NULL DEFAULT '',
  fechaalta              timestamptz NOT NULL DEFAULT now(),
  UNIQUE (prestamoid, folio),
  CHECK (importe = capital + interes + moratorio + iva + otros)
);

-- A loan payment whose folio was cancelled: its lines stay as they were applied, the schedule no longer
-- counts them, and its invoice is void.
ALTER TABLE abonoprestamo ADD COLUMN IF NOT EXISTS cancelado integer NOT NULL DEFAULT 0;
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'abonoprestamo_cancelado_check') THEN
    ALTER TABLE abonoprestamo ADD CONSTRAINT abonoprestamo_cancelado_check CHECK (cancelado IN (0, 1));
  END IF;
END $$;

CREATE INDEX IF NOT EXISTS abonoprestamo_transaccion ON abonoprestamo (transaccionid);
-- A payment taken at the till has a loan-payment folio of the cash transaction (the receipt's key); its
-- per-loan receipt number stays in folio.
ALTER TABLE abonoprestamo ADD COLUMN IF NOT EXISTS folioid integer REFERENCES folio;
-- The tax a payment collects beyond the schedule's tax on interest: the tax on the other charges it pays
-- (and the cents of rounding the payment windows may leave). `iva` stays the tax applied to the schedule.
ALTER TABLE abonoprestamo ADD COLUMN IF NOT EXISTS ivaotros numeric(18,2) NOT NULL DEFAULT 0
  CHECK (ivaotros >= 0);
ALTER TABLE abonoprestamo DROP CONSTRAINT IF EXISTS abonoprestamo_check;
ALTER TABLE abonoprestamo ADD CONSTRAINT abonoprestamo_check
  CHECK (importe = capital + interes + moratorio + iva + otros + ivaotros);
-- What a payment did to the accrued interest: the receivable and the memorandum amount its interest
-- collected and its waiver cleared, and what a settlement reversed of the interest it cancelled.
ALTER TABLE abonoprestamo ADD COLUMN IF NOT EXISTS devengadocobrado numeric(18,2) NOT NULL DEFAULT 0
  CHECK (devengadocobrado >= 0);
ALTER TABLE abonoprestamo ADD COLUMN IF NOT EXISTS ordencobrado numeric(18,2) NOT NULL DEFAULT 0
  CHECK (ordencobrado >= 0);
ALTER TABLE abonoprestamo ADD COLUMN IF NOT EXISTS devengadobonificado numeric(18,2) NOT NULL DEFAULT 0
  CHECK (devengadobonificado >= 0);
ALTER TABLE abonoprestamo ADD COLUMN IF NOT EXISTS ordenbonificado numeric(18,2) NOT NULL DEFAULT 0
  CHECK (ordenbonificado >= 0);
ALTER TABLE abonoprestamo ADD COLUMN IF NOT EXISTS devengadocancelado numeric(18,2) NOT NULL DEFAULT 0
  CHECK (devengadocancelado >= 0);
ALTER TABLE abonoprestamo ADD COLUMN IF NOT EXISTS ordencancelado numeric(18,2) NOT NULL DEFAULT 0
  CHECK (ordencancelado >= 0);

CREATE TABLE IF NOT EXISTS abonoprestamodetalle (
  abonoprestamoid        integer NOT NULL REFERENCES abonoprestamo (abonoprestamoid),
  amortizacionid         integer NOT NULL REFERENCES amortizacion (amortizacionid),
  capital                numeric(18,2) NOT NULL DEFAULT 0,
  interes                numeric(18,2) NOT NULL DEFAULT 0,
  moratorio              numeric(18,2) NOT NULL DEFAULT 0,
  iva                    numeric(18,2) NOT NULL DEFAULT 0,
  otros                  numeric(18,2) NOT NULL DEFAULT 0,
  bonificacioninteres    numeric(18,2) NOT NULL DEFAULT 0,
  bonificacionmoratorio  numeric(18,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (abonoprestamoid, amortizacionid)
);
-- What was paid on one instalment by a day: the portfolio at a past date rebuilds late interest with it.
CREATE INDEX IF NOT EXISTS abonoprestamodetalle_amortizacion ON abonoprestamodetalle (amortizacionid);

-- What a payment changed in its instalments besides paying them: the late interest (and its tax) the
-- accrual at its date added, how far late interest had been accrued before it, and the tax it wrote off
-- (cents of rounding, and the tax of what it waived). Cancelling the payment (always the loan's last in
-- force) takes them back, so that a payment registered again at an earlier date owes late interest only up
-- to its own date. The accrual comes first: its rows wait without a payment until the payment it belongs to
-- is recorded, in the same transaction.
CREATE TABLE IF NOT EXISTS abonoprestamomoratorio (
  abonoprestamoid        integer REFERENCES abonoprestamo (abonoprestamoid),
  prestamoid             integer NOT NULL REFERENCES prestamo (prestamoid),
  amortizacionid         integer NOT NULL REFERENCES amortizacion (amortizacionid),
  moratorio              numeric(18,2) NOT NULL DEFAULT 0 CHECK (moratorio >= 0),
  ivamoratorio           numeric(18,2) NOT NULL DEFAULT 0 CHECK (ivamoratorio >= 0),
  fechamoratorio         date,
  ivaredondeo            numeric(18,2) NOT NULL DEFAULT 0 CHECK (ivaredondeo >= 0),
  ivamoratorioredondeo   numeric(18,2) NOT NULL DEFAULT 0 CHECK (ivamoratorioredondeo >= 0),
  UNIQUE NULLS NOT DISTINCT (abonoprestamoid, amortizacionid)
);
CREATE INDEX IF NOT EXISTS abonoprestamomoratorio_pendiente ON abonoprestamomoratorio (prestamoid)
  WHERE abonoprestamoid IS NULL;

-- Payment receipts are numbered per loan, race-free on the loan row.
ALTER TABLE prestamo ADD COLUMN IF NOT EXISTS siguientefolio integer NOT NULL DEFAULT 1;

-- Scanned documents of a loan.
CREATE TABLE IF NOT EXISTS docprestamo (
  prestamoid   integer NOT NULL REFERENCES prestamo (prestamoid) ON DELETE CASCADE,
  nodocumento  integer NOT NULL,
  loid         oid NOT NULL,
  PRIMARY KEY (prestamoid, nodocumento)
);

-- Schedule -----------------------------------------------------------------------------------------------

-- A loan is past due once its days overdue pass its product's transfer days, 90 when the product sets none.
-- The portfolio and the accrual classify by it, and a renewal refuses by it.
CREATE OR REPLACE FUNCTION zprestamovencido(pdiasatraso integer, pdiastraspaso integer) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT pdiasatraso > coalesce(nullif(pdiastraspaso, 0), 90);
$$;

-- Days of one period, which fix the periodic rate: the loan's days, 15 for fortnights, 30 for months.
CREATE OR REPLACE FUNCTION zdiasperiodo(pperiododias integer, pquincenal boolean) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pquincenal THEN 15 WHEN coalesce(pperiododias, 0) > 0 THEN pperiododias ELSE 30 END;
$$;

-- The nominal date of instalment k (1-based) before moving it off non-working days.
CREATE OR REPLACE FUNCTION zfechanominal(pprimerpago date, pk integer, pperiododias integer, pquincenal boolean,
                                         pdiapago integer) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  d date;
BEGIN
  IF pquincenal THEN
    d := (pprimerpago + make_interval(months => (pk - 1) / 2))::date;
    IF (pk - 1) % 2 = 1 THEN d := d + 15; END IF;
    RETURN d;
  ELSIF coalesce(pperiododias, 0) > 0 THEN
    RETURN pprimerpago + (pk - 1) * pperiododias;
  END IF;
  d := (pprimerpago + make_interval(months => pk - 1))::date;
  IF coalesce(pdiapago, 0) > 0 THEN
    d := (date_trunc('month', d)::date + (least(pdiapago,
          extract(day FROM date_trunc('month', d) + interval '1 month - 1 day')::int) - 1));
  END IF;
  RETURN d;
END $$;

-- The month day a monthly schedule keeps when its first payment counts from the delivery: the loan's payment
-- day, else the delivery's, so that a short month's last day does not pull every later month back to it
-- (delivered on 31/01: 28/02, then 31/03). Other periods keep the loan's own.
CREATE OR REPLACE FUNCTION zdiamensual(pentrega date, pperiododias integer, pquincenal boolean, pdiapago integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN NOT coalesce(pquincenal, false) AND coalesce(pperiododias, 0) <= 0 AND coalesce(pdiapago, 0) <= 0
              THEN extract(day FROM pentrega)::int
              ELSE pdiapago END;
$$;

-- The first payment date when the loan gives none: one period after the delivery.
CREATE OR REPLACE FUNCTION zprimerpago(pentrega date, pperiododias integer, pquincenal boolean, pdiapago integer)
RETURNS date LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pquincenal THEN pentrega + 15
              WHEN coalesce(pperiododias, 0) > 0 THEN pentrega + pperiododias
              ELSE zfechanominal((pentrega + interval '1 month')::date, 1, 0, false, pdiapago) END;
$$;

-- The date a schedule counts its first instalment from, given the earliest it may fall due: a monthly loan with a
-- payment day falls due on that day of each month, so when the day of that month is already past the schedule
-- starts a month later. Otherwise the payment day would pull the first instalment back before the date (and the
-- payout) that the period counts to.
CREATE OR REPLACE FUNCTION zprimerdiapago(pprimer date, pperiododias integer, pquincenal boolean, pdiapago integer)
RETURNS date LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN NOT coalesce(pquincenal, false) AND coalesce(pperiododias, 0) <= 0 AND coalesce(pdiapago, 0) > 0
                   AND zfechanominal(pprimer, 1, 0, false, pdiapago) < pprimer
              THEN (pprimer + interval '1 month')::date
              ELSE pprimer END;
$$;

-- The schedule of a loan's terms: type 1 level payment (capital + interest), type 2 level capital. Grace
-- instalments pay interest only. Interest of an instalment = balance x yearly rate x period days / 36000,
-- rounded to the cent; tax on it at the branch's rate; insurance spread evenly; the last instalment takes
-- what the rounding left of the capital and of the insurance.
CREATE OR REPLACE FUNCTION zcalculatabla(ptipo integer, pmonto numeric, ptasa numeric, pn integer, pgracia integer,
                                         pperiododias integer, pquincenal boolean, pdiapago integer,
                                         pprimerpago date, psucursalid integer, ptasaiva numeric,
                                         pseguro numeric)
RETURNS TABLE (noamortizacion integer, fechavencimiento date, saldoinicial numeric, capital numeric,
               interes numeric, iva numeric, seguro numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  vdias integer := zdiasperiodo(pperiododias, pquincenal);
  i numeric := ptasa * vdias / 36000;
  m integer := pn - coalesce(pgracia, 0);
  vpago numeric;
  vcapfijo numeric;
  vsaldo numeric := round(pmonto, 2);
  vseguro numeric := round(coalesce(pseguro, 0) / nullif(pn, 0), 2); -- no payments: refused below
  vsegurorestante numeric := round(coalesce(pseguro, 0), 2);
  k integer;
BEGIN
  IF pn IS NULL OR pn < 1 THEN
    RAISE EXCEPTION 'El número de amortizaciones es incorrecto';
  END IF;
  IF m < 1 THEN
    RAISE EXCEPTION 'Los pagos de gracia deben ser menos que las amortizaciones';
  END IF;
  IF pmonto IS NULL OR pmonto <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Monto';
  END IF;
  IF ptipo NOT IN (1, 2) THEN
    RAISE EXCEPTION 'El tipo de tabla de amortización % no está soportado', ptipo;
  END IF;
  IF pprimerpago IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha del primer pago';
  END IF;
  IF i = 0 THEN
    vpago := round(vsaldo / m, 2);
  ELSE
    vpago := round(vsaldo * i / (1 - power(1 + i, -m)), 2);
  END IF;
  vcapfijo := round(vsaldo / m, 2);
  FOR k IN 1 .. pn LOOP
    noamortizacion := k;
    fechavencimiento := zdiahabil(psucursalid, zfechanominal(pprimerpago, k, pperiododias, pquincenal, pdiapago));
    saldoinicial := vsaldo;
    interes := round(vsaldo * ptasa * vdias / 36000, 2);
    IF k <= coalesce(pgracia, 0) THEN
      capital := 0;
    ELSIF k = pn THEN
      capital := vsaldo;
    ELSIF ptipo = 1 THEN
      capital := least(greatest(vpago - interes, 0), vsaldo);
    ELSE
      capital := least(vcapfijo, vsaldo);
    END IF;
    iva := round(interes * coalesce(ptasaiva, 0) / 100, 2);
    seguro := CASE WHEN k = pn THEN vsegurorestante ELSE least(vseguro, vsegurorestante) END;
    vsegurorestante := vsegurorestante - seguro;
    vsaldo := vsaldo - capital;
    RETURN NEXT;
  END LOOP;
END $$;

-- The tax rate on a loan's interest: the branch's, when the product charges it.
CREATE OR REPLACE FUNCTION ztasaivaprestamo(p prestamo) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN a.aplicaiva THEN s.tasaiva ELSE 0 END
  FROM productoa a, sucursal s WHERE a.producto = p.producto AND s.sucursalid = p.sucursalid;
$$;

-- The tax on an instalment's other charges (its insurance among them) at a tax rate, as the individual payment
-- window charges it with the instalment; the simulator and the printed schedule show the same.
CREATE OR REPLACE FUNCTION zivaotros(potros numeric, ptasaiva numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT round(coalesce(potros, 0) * coalesce(ptasaiva, 0) / 100, 2);
$$;

-- The tax rate on a loan's other charges: the loan's own for an individual loan, none for a group member's,
-- since the group window charges none on them. Whatever charges, prints or reports that tax takes the rate
-- from here, so a loan's charges cost the same by every road. This form is for a scan that has joined the
-- loan's product and branch: from their columns, so that the planner inlines it and no loan pays a lookup.
CREATE OR REPLACE FUNCTION ztasaivaotros(pgrupoid integer, paplicaiva boolean, ptasaiva numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN pgrupoid = 1 AND paplicaiva THEN ptasaiva ELSE 0 END;
$$;

-- The same rate for one loan.
CREATE OR REPLACE FUNCTION ztasaivaotros(p prestamo) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT ztasaivaotros(p.grupoid, a.aplicaiva, s.tasaiva)
  FROM productoa a, sucursal s WHERE a.producto = p.producto AND s.sucursalid = p.sucursalid;
$$;

-- The maturity a loan carries until it is disbursed: the last due date of the schedule its terms give, from the
-- first payment given (none, one on or before the delivery, or a tranche loan: one period after the delivery, as
-- the disbursement takes it; with a payment day, on that day at or after it), moved off Sundays and the branch's
-- non-working days. A disbursed loan (pprestamoid) keeps the one its schedule gave; with nothing to count from,
-- the maturity given stays.
CREATE OR REPLACE FUNCTION zvencimientoplaneado(pprestamoid integer, psucursalid integer, pentrega date,
                                                pprimerpago date, pnoamortizaciones integer, pperiododias integer,
                                                pquincenal boolean, pdiapago integer, ptranche boolean,
                                                pvencimiento date)
RETURNS date LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN pprestamoid IS NOT NULL AND zprestamoentregado(pprestamoid) THEN pvencimiento
              WHEN coalesce(pnoamortizaciones, 0) < 1 OR v.primer IS NULL THEN pvencimiento
              ELSE zdiahabil(psucursalid, zfechanominal(v.primer, pnoamortizaciones, pperiododias, pquincenal,
                                                        v.dia)) END
  FROM (SELECT CASE WHEN d.desdeentrega THEN zprimerpago(pentrega, pperiododias, pquincenal, d.dia)
                    ELSE zprimerdiapago(pprimerpago, pperiododias, pquincenal, pdiapago) END AS primer,
               CASE WHEN d.desdeentrega THEN d.dia ELSE pdiapago END AS dia
        FROM (SELECT pprimerpago IS NULL OR ptranche OR pprimerpago <= pentrega AS desdeentrega,
                     zdiamensual(pentrega, pperiododias, pquincenal, pdiapago) AS dia) d) v;
$$;

-- The date the product's maximum term is measured by (against delivery + the term in months): delivery +
-- payments x period days, plus what a first payment later than one period after delivery pushes the schedule
-- out by. Month lengths and a last date moved off a closed day do not count, so 12 fortnights or 26 weeks fit a
-- 6-month product whatever the day. None for a disbursed loan (its terms stay) or a tranche loan (part of a
-- loan checked on its own).
CREATE OR REPLACE FUNCTION zfinplazo(pprestamoid integer, pentrega date, pprimerpago date, pnoamortizaciones integer,
                                     pperiododias integer, pquincenal boolean, pdiapago integer, ptranche boolean)
RETURNS date LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN ptranche OR pentrega IS NULL OR coalesce(pnoamortizaciones, 0) < 1
                   OR (pprestamoid IS NOT NULL AND zprestamoentregado(pprestamoid)) THEN NULL
              ELSE pentrega + pnoamortizaciones * zdiasperiodo(pperiododias, pquincenal)
                   + greatest(coalesce(pprimerpago - zprimerpago(pentrega, pperiododias, pquincenal, pdiapago), 0), 0)
              END;
$$;

-- Writes the schedule of a loan being disbursed on pentrega; returns the last due date.
CREATE OR REPLACE FUNCTION zgeneratabla(pprestamoid integer, pentrega date) RETURNS date
LANGUAGE plpgsql AS $$
DECLARE
  p prestamo%ROWTYPE;
  a productoa%ROWTYPE;
  vprimer date;
  vdia integer; -- the month day a monthly schedule keeps
  vultima date;
  vancla date; -- the delivery the maximum term counts from
BEGIN
  SELECT * INTO p FROM prestamo WHERE prestamoid = pprestamoid;
  SELECT * INTO a FROM productoa WHERE producto = p.producto;
  IF p.noamortizaciones < 1 THEN
    RAISE EXCEPTION 'El préstamo no tiene número de amortizaciones';
  END IF;
  vdia := p.diapago;
  IF p.prestamopadreid IS NOT NULL THEN
    -- A tranche loan's first instalment is one period after the tranche is paid out, whatever date was stored
    -- with it: every instalment is charged one period's interest.
    vdia := zdiamensual(pentrega, p.periododias, p.quincenal, p.diapago);
    vprimer := zprimerpago(pentrega, p.periododias, p.quincenal, vdia);
  ELSIF p.fechaprimerpago > p.fechaentrega AND pentrega <> p.fechaentrega THEN
    -- Paid out on another day than planned (late, or early): the planned distance from delivery to first
    -- payment counts from the payout, so the first instalment covers the time it charges for.
    vprimer := pentrega + (p.fechaprimerpago - p.fechaentrega);
    vancla := p.fechaentrega;
  ELSIF p.fechaprimerpago > greatest(pentrega, p.fechaentrega) THEN
    vprimer := p.fechaprimerpago;
    vancla := pentrega;
  ELSE
    -- None, or one on or before the planned delivery (a monthly loan's window stores the delivery itself):
    -- one period after the payout.
    vdia := zdiamensual(pentrega, p.periododias, p.quincenal, p.diapago);
    vprimer := zprimerpago(pentrega, p.periododias, p.quincenal, vdia);
    vancla := coalesce(p.fechaentrega, pentrega);
  END IF;
  vprimer := zprimerdiapago(vprimer, p.periododias, p.quincenal, vdia);
  IF vprimer <= pentrega THEN
    RAISE EXCEPTION 'La fecha del primer pago debe ser posterior a la entrega';
  END IF;
  DELETE FROM amortizacion WHERE prestamoid = pprestamoid;
  INSERT INTO amortizacion (prestamoid, noamortizacion, fechavencimiento, saldoinicial, capital, interes, iva, seguro)
  SELECT pprestamoid, t.noamortizacion, t.fechavencimiento, t.saldoinicial, t.capital, t.interes, t.iva, t.seguro
  FROM zcalculatabla(coalesce(nullif(a.tipotablaamortizacionid, 0), 1), p.monto, p.tasanormal, p.noamortizaciones,
                     p.nopagosgracia, p.periododias, p.quincenal, vdia, vprimer, p.sucursalid,
                     ztasaivaprestamo(p),
                     CASE WHEN a.aplicaseguro THEN round(p.monto * a.porcentajeseguro / 100, 2) ELSE 0 END) t;
  -- The first payment the loan shows is its first instalment's due date, moved off a closed day as it was.
  SELECT min(x.fechavencimiento), max(x.fechavencimiento) INTO vprimer, vultima
  FROM amortizacion x WHERE x.prestamoid = pprestamoid;
  -- Whatever moved it, an instalment due on the day of the payout or before would be owed, and late, at once.
  IF vprimer <= pentrega THEN
    RAISE EXCEPTION 'La fecha del primer pago debe ser posterior a la entrega';
  END IF;
  -- The product's maximum term, measured as on the save from the planned delivery: the planned distance to the
  -- first payment is kept, so the day of the payout never decides it; a first payment stored later than the
  -- term allows still does. A tranche loan is part of a loan checked on its own.
  IF p.prestamopadreid IS NULL AND a.plazomaximo > 0
     AND zfinplazo(NULL, vancla, p.fechaprimerpago, p.noamortizaciones, p.periododias, p.quincenal, p.diapago, false)
         > (vancla + make_interval(months => a.plazomaximo))::date THEN
    RAISE EXCEPTION 'El plazo del préstamo % pasa del plazo máximo del producto (% meses): su último pago sería el %',
      coalesce(p.noprestamo, p.prestamoid::text), a.plazomaximo, to_char(vultima, 'DD/MM/YYYY');
  END IF;
  -- The planned dates are kept aside, so that a payout taken back leaves the loan as it was authorised.
  UPDATE prestamo SET fechaprimerpago = vprimer, fechavencimiento = vultima, fechaentrega = pentrega,
    fechasplan = coalesce(fechasplan, ARRAY[fechaentrega, fechaprimerpago, fechavencimiento]),
    saldoinsoluto = monto, estatusprestamoid = 3, fechamodifico = now()
  WHERE prestamoid = pprestamoid;
  RETURN vultima;
END $$;

-- Amounts due ---------------------------------------------------------------------------------------------

-- Late interest an instalment gains from its last accrual to pfecha: its unpaid capital at the loan's late
-- rate per day (360-day year), from the day after its due date. A date on or before the last accrual gains
-- nothing (never a negative amount that would take back what was accrued). The capital paid is the schedule's,
-- or the one given (the portfolio at an earlier date takes what was paid then).
CREATE OR REPLACE FUNCTION zmoratorionuevo(x amortizacion, ptasa numeric, pfecha date, pcapitalpagado numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pfecha <= greatest(x.fechavencimiento, coalesce(x.fechamoratorio, x.fechavencimiento))
                   OR x.capital <= pcapitalpagado THEN 0
    ELSE round((x.capital - pcapitalpagado) * ptasa
               * (pfecha - greatest(x.fechavencimiento, coalesce(x.fechamoratorio, x.fechavencimiento))) / 36000, 2)
    END;
$$;

CREATE OR REPLACE FUNCTION zmoratorionuevo(x amortizacion, ptasa numeric, pfecha date) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT zmoratorionuevo(x, ptasa, pfecha, x.capitalpagado);
$$;

-- What each open instalment of every loan owes at a date. Instalments fall due on their due date; late
-- interest (with its tax) is what was accrued and not paid or waived plus what accrues to the date.
-- Instalments up to pnopago count as due even before their date (a payment in advance of the next
-- instalment). Plain SQL throughout, so that the planner inlines it: zadeudo takes one loan's rows through
-- an index, the lists of many loans take them all in one pass.
CREATE OR REPLACE FUNCTION zadeudos(pfecha date, pnopago integer DEFAULT 0)
RETURNS TABLE (prestamoid integer, amortizacionid integer, noamortizacion integer, fechavencimiento date,
               vencida boolean, capital numeric, interes numeric, moratorio numeric, iva numeric, otros numeric,
               diasatraso integer)
LANGUAGE sql STABLE AS $$
  SELECT x.prestamoid, x.amortizacionid, x.noamortizacion, x.fechavencimiento, x.fechavencimiento <= pfecha,
         x.capital - x.capitalpagado,
         CASE WHEN e.exigible THEN x.interes - x.interespagado - x.bonificacioninteres ELSE 0 END,
         x.moratorio - x.moratoriopagado - x.bonificacionmoratorio + m.nuevo,
         greatest(CASE WHEN e.exigible THEN x.iva ELSE 0 END + x.ivamoratorio - x.ivapagado, 0)
           + round(m.nuevo * t.tasaiva / 100, 2),
         CASE WHEN e.exigible THEN x.otros + x.seguro - x.otrospagado ELSE 0 END,
         greatest(pfecha - x.fechavencimiento, 0)
  FROM amortizacion x
  JOIN prestamo p ON p.prestamoid = x.prestamoid
  -- ztasaivaprestamo, joined rather than called so that nothing stops the inlining
  LEFT JOIN productoa a ON a.producto = p.producto
  LEFT JOIN sucursal s ON s.sucursalid = p.sucursalid
  CROSS JOIN LATERAL (SELECT CASE WHEN a.aplicaiva THEN s.tasaiva ELSE 0 END AS tasaiva) t
  CROSS JOIN LATERAL (SELECT zmoratorionuevo(x, p.tasamoratorio, pfecha) AS nuevo) m
  CROSS JOIN LATERAL (SELECT x.fechavencimiento <= pfecha OR x.noamortizacion <= coalesce(pnopago, 0) AS exigible) e
  WHERE x.estatus < 2;
$$;

-- What each instalment of one loan owes at a date, in instalment order.
CREATE OR REPLACE FUNCTION zadeudo(pprestamoid integer, pfecha date, pnopago integer DEFAULT 0)
RETURNS TABLE (amortizacionid integer, noamortizacion integer, fechavencimiento date, vencida boolean,
               capital numeric, interes numeric, moratorio numeric, iva numeric, otros numeric, diasatraso integer)
LANGUAGE sql STABLE AS $$
  SELECT d.amortizacionid, d.noamortizacion, d.fechavencimiento, d.vencida, d.capital, d.interes, d.moratorio,
         d.iva, d.otros, d.diasatraso
  FROM zadeudos(pfecha, pnopago) d
  WHERE d.prestamoid = pprestamoid
  ORDER BY d.noamortizacion;
$$;

-- Amounts due of a loan at a date: id, outstanding capital, capital due, interest, late interest, tax,
-- insurance and other charges, the oldest unpaid due date, days overdue, and last the tax on those other
-- charges as a settlement charges it (callers reading by position do not see it).
DO $$
BEGIN
  -- The result gained the tax on other charges: the older shape goes first.
  IF EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'scalculoabono' AND pronamespace = 'public'::regnamespace
             AND NOT 'ivaotros' = ANY (coalesce(proargnames, '{}'))) THEN
    DROP FUNCTION scalculoabono(integer, text);
  END IF;
END $$;
CREATE OR REPLACE FUNCTION scalculoabono(pprestamoid integer, pfecha text)
RETURNS TABLE (prestamoid integer, saldoinsoluto numeric, capitalvencido numeric, interesnormal numeric,
               interesmoratorio numeric, iva numeric, otros numeric, fecha date, diasatraso integer,
               ivaotros numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := coalesce(ztextdate(pfecha), current_date);
  p prestamo%ROWTYPE;
BEGIN
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
  END IF;
  RETURN QUERY
  SELECT p.prestamoid, p.saldoinsoluto,
         coalesce(sum(d.capital) FILTER (WHERE d.fechavencimiento <= vfecha), 0),
         coalesce(sum(d.interes), 0), coalesce(sum(d.moratorio), 0), coalesce(sum(d.iva), 0),
         coalesce(sum(d.otros), 0),
         coalesce(min(d.fechavencimiento), p.fechaliquidacion, p.fechaentrega),
         coalesce(max(d.diasatraso) FILTER (WHERE d.capital + d.interes + d.iva + d.otros > 0), 0),
         zivaotros(coalesce(sum(d.otros), 0), ztasaivaotros(p))
  FROM zadeudo(pprestamoid, vfecha) d;
END $$;

-- What settling a loan at a date costs: all the capital still owed, the interest, tax and other charges of
-- the instalments already due, and the late interest with its tax; interest of instalments not yet due is
-- not charged. With it, the days overdue and the number of the loan's last instalment.
CREATE OR REPLACE FUNCTION zadeudoliquidacion(pprestamoid integer, pfecha date,
                                              OUT capital numeric, OUT interes numeric, OUT moratorio numeric,
                                              OUT iva numeric, OUT otros numeric, OUT diasatraso integer,
                                              OUT noamortizacion integer)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(d.capital), 0), coalesce(sum(d.interes) FILTER (WHERE d.vencida), 0),
         coalesce(sum(d.moratorio), 0), coalesce(sum(d.iva) FILTER (WHERE d.vencida), 0),
         coalesce(sum(d.otros) FILTER (WHERE d.vencida), 0),
         coalesce(max(d.diasatraso) FILTER (WHERE d.vencida), 0), u.ultima
  FROM (SELECT max(x.noamortizacion) AS ultima FROM amortizacion x WHERE x.prestamoid = pprestamoid) u
  LEFT JOIN LATERAL zadeudo(pprestamoid, pfecha, u.ultima) d ON true
  GROUP BY u.ultima;
$$;

-- Moves the accrued late interest of a loan's unpaid instalments up to pfecha into the schedule, and keeps
-- what it changed for the payment that follows it (abonoprestamomoratorio).
CREATE OR REPLACE FUNCTION zdevengamoratorio(pprestamoid integer, pfecha date) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  p prestamo%ROWTYPE;
  vtasaiva numeric;
BEGIN
  SELECT * INTO p FROM prestamo WHERE prestamoid = pprestamoid;
  vtasaiva := ztasaivaprestamo(p);
  WITH m AS (
    SELECT y.amortizacionid, y.fechamoratorio AS antes, zmoratorionuevo(y, p.tasamoratorio, pfecha) AS nuevo
    FROM amortizacion y WHERE y.prestamoid = pprestamoid AND y.estatus < 2 AND y.fechavencimiento < pfecha
  ), u AS (
    UPDATE amortizacion x SET moratorio = x.moratorio + m.nuevo,
      ivamoratorio = x.ivamoratorio + round(m.nuevo * vtasaiva / 100, 2),
      fechamoratorio = greatest(pfecha, coalesce(x.fechamoratorio, pfecha))
    FROM m WHERE x.amortizacionid = m.amortizacionid
    RETURNING x.amortizacionid, m.nuevo, round(m.nuevo * vtasaiva / 100, 2) AS iva, m.antes, x.fechamoratorio
  )
  INSERT INTO abonoprestamomoratorio AS r (prestamoid, amortizacionid, moratorio, ivamoratorio, fechamoratorio)
  SELECT pprestamoid, u.amortizacionid, u.nuevo, u.iva, u.antes FROM u
  WHERE u.nuevo > 0 OR u.fechamoratorio IS DISTINCT FROM u.antes
  -- Accrued twice before its payment: the first accrual's starting point stays.
  ON CONFLICT (abonoprestamoid, amortizacionid) DO UPDATE
    SET moratorio = r.moratorio + excluded.moratorio, ivamoratorio = r.ivamoratorio + excluded.ivamoratorio;
END $$;

-- Takes back from the schedule what a payment being cancelled changed besides paying: the late interest its
-- accrual added with its tax, how far late interest had been accrued before it, and the tax cents it wrote
-- off. Exact while the payment is the loan's last in force: nothing else touches those columns meanwhile.
CREATE OR REPLACE FUNCTION zregresamoratorio(pabonoid integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE amortizacion x SET moratorio = x.moratorio - r.moratorio,
    ivamoratorio = x.ivamoratorio - r.ivamoratorio + r.ivamoratorioredondeo, iva = x.iva + r.ivaredondeo,
    fechamoratorio = r.fechamoratorio
  FROM abonoprestamomoratorio r
  WHERE r.abonoprestamoid = pabonoid AND x.amortizacionid = r.amortizacionid;
END $$;

-- Status of the instalments and the loan after a payment: paid instalments, outstanding capital, days
-- overdue (from the oldest instalment not paid in full, whatever part of it is owed), overdue (4) by the
-- portfolio's rule (zprestamovencido), settled when nothing is owed.
CREATE OR REPLACE FUNCTION zactualizaprestamo(pprestamoid integer, pfecha date) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vsaldo numeric;
  vdias integer;
  vtraspaso integer;
  vpendientes integer;
BEGIN
  UPDATE amortizacion x SET estatus = CASE WHEN y.pagada THEN 2
      WHEN x.capitalpagado + x.interespagado + x.ivapagado + x.otrospagado + x.moratoriopagado
           + x.bonificacioninteres + x.bonificacionmoratorio > 0 THEN 1 ELSE 0 END,
    -- A grace instalment, or one whose capital was paid ahead, is late while its interest or charges are owed.
    diasatraso = CASE WHEN y.pagada THEN 0 ELSE greatest(pfecha - x.fechavencimiento, 0) END
  FROM (SELECT a.amortizacionid,
               a.capitalpagado >= a.capital AND a.interespagado + a.bonificacioninteres >= a.interes
               AND a.ivapagado >= a.iva + a.ivamoratorio AND a.otrospagado >= a.otros + a.seguro
               AND a.moratoriopagado + a.bonificacionmoratorio >= a.moratorio AS pagada
        FROM amortizacion a WHERE a.prestamoid = pprestamoid) y
  WHERE x.amortizacionid = y.amortizacionid;
  SELECT coalesce(sum(x.capital - x.capitalpagado), 0),
         coalesce(max(x.diasatraso) FILTER (WHERE x.estatus < 2), 0),
         count(*) FILTER (WHERE x.estatus < 2)
  INTO vsaldo, vdias, vpendientes
  FROM amortizacion x WHERE x.prestamoid = pprestamoid;
  SELECT a.diastraspaso INTO vtraspaso FROM prestamo p JOIN productoa a ON a.producto = p.producto
  WHERE p.prestamoid = pprestamoid;
  UPDATE prestamo p SET saldoinsoluto = vsaldo, diasatraso = vdias, fechaultimopago = pfecha,
    saldovencido = coalesce((SELECT sum(x.capital - x.capitalpagado) FROM amortizacion x
                             WHERE x.prestamoid = pprestamoid AND x.fechavencimiento < pfecha), 0),
    estatusprestamoid = CASE WHEN vpendientes = 0 THEN 6
                             WHEN zprestamovencido(vdias, vtraspaso) THEN 4 ELSE 3 END,
    fechaliquidacion = CASE WHEN vpendientes = 0 THEN pfecha END,
    fechamodifico = now()
  WHERE p.prestamoid = pprestamoid;
END $$;

-- Disbursement -------------------------------------------------------------------------------------------

-- The borrower's active ordinary savings contract that receives the loan.
CREATE OR REPLACE FUNCTION zcontratoaa(pclienteid integer, pcontratoid integer) RETURNS contrato
LANGUAGE plpgsql AS $$
DECLARE
  c contrato%ROWTYPE;
BEGIN
  SELECT * INTO c FROM contrato x
  WHERE x.clienteid = pclienteid AND x.productopid = 'AA' AND x.estatuscontratoid = 1
    AND (coalesce(pcontratoid, 0) = 0 OR x.contratoid = pcontratoid)
  ORDER BY x.contratoid LIMIT 1 FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El cliente % no tiene una cuenta de ahorro AA activa para recibir el crédito', pclienteid;
  END IF;
  RETURN c;
END $$;

-- A payout taken back on a later day stood until then: the ledger keeps it from its day and reverses it on the
-- cancellation's. The loan goes back to waiting without its schedule, and may be changed and paid out again, so
-- what the figures of those days read of both is kept here as it was (cartera_al).
CREATE TABLE IF NOT EXISTS entregacancelada (
  entregacanceladaid serial PRIMARY KEY,
  prestamoid         integer NOT NULL REFERENCES prestamo ON DELETE CASCADE,
  fechaentrega       date NOT NULL,
  fechacancelacion   date NOT NULL CHECK (fechacancelacion > fechaentrega),
  prestamo           jsonb NOT NULL,  -- the prestamo row
  amortizaciones     jsonb NOT NULL   -- its amortizacion rows
);
CREATE INDEX IF NOT EXISTS entregacancelada_prestamo ON entregacancelada (prestamoid);
-- A loan's payouts, asked before it may be deleted (zprestamotuvoentrega).
CREATE INDEX IF NOT EXISTS movimientocontrato_entrega ON movimientocontrato (referenciaid) WHERE tipo = 'DIS';
CREATE INDEX IF NOT EXISTS movibanco_prestamo ON movibanco (prestamoid) WHERE prestamoid <> 0;

-- A loan's schedule as it stood at the end of a day: that of a payout taken back since, while it stood.
CREATE OR REPLACE FUNCTION zamortizacionesal(pprestamoid integer, pfecha date) RETURNS SETOF amortizacion
LANGUAGE sql STABLE AS $$
  SELECT x.* FROM amortizacion x
  WHERE x.prestamoid = pprestamoid
    AND NOT EXISTS (SELECT 1 FROM entregacancelada e WHERE e.prestamoid = pprestamoid
                      AND e.fechaentrega <= pfecha AND e.fechacancelacion > pfecha)
  UNION ALL
  SELECT x.* FROM entregacancelada e
  CROSS JOIN LATERAL jsonb_populate_recordset(NULL::amortizacion, e.amortizaciones) x
  WHERE e.prestamoid = pprestamoid AND e.fechaentrega <= pfecha AND e.fechacancelacion > pfecha;
$$;

-- The tax a payment forgave on an instalment (a waiver's, or cents of rounding written off) left the schedule
-- that day. At the end of an earlier day the instalment still held what a payment in force dated after it
-- forgave, and no longer held what one of that day or before, cancelled since, had forgiven (its cancellation
-- owes it again). Per instalment, to be added to the schedule's tax and late interest tax.
CREATE INDEX IF NOT EXISTS abonoprestamomoratorio_perdon ON abonoprestamomoratorio (amortizacionid)
  WHERE ivaredondeo + ivamoratorioredondeo > 0;
CREATE OR REPLACE FUNCTION zivaperdonadoal(pfecha date)
RETURNS TABLE (amortizacionid integer, iva numeric, ivamoratorio numeric)
LANGUAGE sql STABLE AS $$
  SELECT r.amortizacionid,
         sum(CASE WHEN b.cancelado = 0 THEN r.ivaredondeo ELSE -r.ivaredondeo END),
         sum(CASE WHEN b.cancelado = 0 THEN r.ivamoratorioredondeo ELSE -r.ivamoratorioredondeo END)
  FROM abonoprestamomoratorio r
  JOIN abonoprestamo b ON b.abonoprestamoid = r.abonoprestamoid
  WHERE r.ivaredondeo + r.ivamoratorioredondeo > 0
    AND CASE WHEN b.cancelado = 0 THEN b.fecha > pfecha
             ELSE b.fecha <= pfecha AND zabonocancelado(b) > pfecha END
  GROUP BY r.amortizacionid;
$$;

-- Every loan's schedule as it stood at the end of a day, for the reports at a past date: a payout taken back
-- since stood on the schedule kept with it (as zamortizacionesal), and an instalment a later settlement cut
-- still held the interest, tax, insurance and other charges it cancelled, and the tax later payments forgave
-- (zivaperdonadoal). Plain SQL, so that the planner inlines it and a report's join on the loan reaches the
-- schedule's index.
CREATE OR REPLACE FUNCTION zcalendarioal(pfecha date)
RETURNS TABLE (prestamoid integer, amortizacionid integer, noamortizacion integer, fechavencimiento date,
               capital numeric, interes numeric, iva numeric, seguro numeric, otros numeric)
LANGUAGE sql STABLE AS $$
  -- Only a settled loan has anything cancelled, and held it still on the days before its settlement.
  SELECT x.prestamoid, x.amortizacionid, x.noamortizacion, x.fechavencimiento, x.capital,
         x.interes + CASE WHEN p.fechaliquidacion > pfecha THEN x.interescancelado ELSE 0 END,
         x.iva + CASE WHEN p.fechaliquidacion > pfecha THEN x.ivacancelado ELSE 0 END + coalesce(w.iva, 0),
         x.seguro + CASE WHEN p.fechaliquidacion > pfecha THEN x.segurocancelado ELSE 0 END,
         x.otros + CASE WHEN p.fechaliquidacion > pfecha THEN x.otroscancelado ELSE 0 END
  FROM amortizacion x
  JOIN prestamo p ON p.prestamoid = x.prestamoid
  LEFT JOIN zivaperdonadoal(pfecha) w ON w.amortizacionid = x.amortizacionid
  -- (NOT IN: the payouts taken back are few, hashed once rather than looked up for every instalment.)
  WHERE x.prestamoid NOT IN (SELECT e.prestamoid FROM entregacancelada e
                             WHERE e.fechaentrega <= pfecha AND e.fechacancelacion > pfecha)
  UNION ALL
  SELECT x.prestamoid, x.amortizacionid, x.noamortizacion, x.fechavencimiento, x.capital, x.interes,
         x.iva + coalesce(w.iva, 0), x.seguro, x.otros
  FROM entregacancelada e
  CROSS JOIN LATERAL jsonb_populate_recordset(NULL::amortizacion, e.amortizaciones) x
  LEFT JOIN zivaperdonadoal(pfecha) w ON w.amortizacionid = x.amortizacionid
  WHERE e.fechaentrega <= pfecha AND e.fechacancelacion > pfecha;
$$;

-- Every loan as it stood at the end of a day, for the reports at a past date: a payout taken back since stood
-- with the loan's row kept with it (its terms may have been changed and paid out again), every other loan is its
-- row of today. Plain SQL, so that the planner inlines it into a report's join on the loan.
CREATE OR REPLACE FUNCTION zprestamosal(pfecha date) RETURNS SETOF prestamo
LANGUAGE sql STABLE AS $$
  SELECT x.* FROM prestamo x
  -- (NOT IN: the payouts taken back are few, hashed once rather than looked up for every loan.)
  WHERE x.prestamoid NOT IN (SELECT e.prestamoid FROM entregacancelada e
                             WHERE e.fechaentrega <= pfecha AND e.fechacancelacion > pfecha)
  UNION ALL
  SELECT x.* FROM entregacancelada e
  CROSS JOIN LATERAL jsonb_populate_record(NULL::prestamo, e.prestamo) x
  WHERE e.fechaentrega <= pfecha AND e.fechacancelacion > pfecha;
$$;

-- The loan side of every disbursement, at the cash desk (fdispersacredito) or by a bank payout (imovibancor): an
-- authorised loan of the client (any client when 0), without a schedule nor tranches, paid out whole on pfecha.
-- A tranche loan only while its loan is authorised and its tranche neither cancelled nor rejected.
-- Only a loan of psucursalid, the branch whose entry books the disbursement: the loan's accruals, payments
-- and restructuring book in its own branch, so its portfolio must be there too.
-- Writes its schedule from that day and makes it current; returns the loan as it was before.
DROP FUNCTION IF EXISTS zentregaprestamo(integer, integer, numeric, date);
CREATE OR REPLACE FUNCTION zentregaprestamo(pprestamoid integer, pclienteid integer, pimporte numeric, pfecha date,
                                            psucursalid integer)
RETURNS prestamo LANGUAGE plpgsql AS $$
DECLARE
  p prestamo%ROWTYPE;
  padre prestamo%ROWTYPE;
  m ministracion%ROWTYPE;
  vpadre integer;
  vcancelada date;
BEGIN
  -- The tranche editor changes the tranche's status, not its tranche loan's: the loan and the tranche decide.
  -- Both are held before the tranche loan, in the order a loan's save takes them (uprestamo, uministracion).
  SELECT x.prestamopadreid INTO vpadre FROM prestamo x WHERE x.prestamoid = pprestamoid;
  IF vpadre IS NOT NULL THEN
    SELECT * INTO padre FROM prestamo x WHERE x.prestamoid = vpadre FOR SHARE;
    SELECT * INTO m FROM ministracion x WHERE x.prestamoid = pprestamoid FOR SHARE;
  END IF;
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
  END IF;
  IF coalesce(pclienteid, 0) > 0 AND p.clienteid <> pclienteid THEN
    RAISE EXCEPTION 'El préstamo % no es del cliente %', p.noprestamo, pclienteid;
  END IF;
  IF p.sucursalid IS DISTINCT FROM psucursalid THEN
    RAISE EXCEPTION 'El préstamo % pertenece a otra sucursal, no puede entregarse', coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  IF p.estatusprestamoid <> 2 OR EXISTS (SELECT 1 FROM amortizacion x WHERE x.prestamoid = p.prestamoid) THEN
    RAISE EXCEPTION 'El préstamo % no está autorizado o ya fue entregado', coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  -- One payout of a loan stands at a time: one taken back stood until the day of its cancellation.
  SELECT max(e.fechacancelacion) INTO vcancelada FROM entregacancelada e WHERE e.prestamoid = p.prestamoid;
  IF pfecha < vcancelada THEN
    RAISE EXCEPTION 'La entrega del préstamo % se canceló el %: no puede entregarse otra vez con una fecha anterior',
      coalesce(p.noprestamo, p.prestamoid::text), to_char(vcancelada, 'DD/MM/YYYY');
  END IF;
  -- Its tranches are the plan, whatever its number of them says: the loan itself is never paid out whole.
  IF p.noministraciones > 1 OR EXISTS (SELECT 1 FROM ministracion x WHERE x.prestamopadreid = p.prestamoid) THEN
    RAISE EXCEPTION 'El préstamo % se entrega por ministraciones', coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  IF vpadre IS NOT NULL AND padre.estatusprestamoid IS DISTINCT FROM 2 THEN
    RAISE EXCEPTION 'El préstamo % no está autorizado: su ministración % no puede entregarse',
      coalesce(padre.noprestamo, vpadre::text), coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  IF m.estatusid IN (5, 7) THEN
    RAISE EXCEPTION 'La ministración % está %, no puede entregarse', coalesce(p.noprestamo, p.prestamoid::text),
      CASE m.estatusid WHEN 5 THEN 'cancelada' ELSE 'rechazada' END;
  END IF;
  -- A tranche loan pays out its tranche, never more: the tranches stay within the loan's amount.
  IF vpadre IS NOT NULL AND m.ministracionid IS NULL THEN
    RAISE EXCEPTION 'El préstamo % no tiene su ministración registrada, no puede entregarse',
      coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  IF vpadre IS NOT NULL AND m.monto <> p.monto THEN
    RAISE EXCEPTION 'El monto del préstamo % (%) no es el de su ministración (%), no puede entregarse',
      coalesce(p.noprestamo, p.prestamoid::text), to_char(p.monto, 'FM999,999,999,990.00'),
      to_char(m.monto, 'FM999,999,999,990.00');
  END IF;
  IF round(coalesce(pimporte, 0), 2) <> p.monto THEN
    RAISE EXCEPTION 'El importe a dispersar (%) no es el monto del préstamo (%)', round(coalesce(pimporte, 0), 2), p.monto;
  END IF;
  PERFORM zgeneratabla(p.prestamoid, pfecha);
  RETURN p;
END $$;

-- A disbursement taken back while nothing was paid on the loan: it waits again to be disbursed as it was
-- authorised, without schedule nor balance and on its planned dates. Not once its interest was accrued: the
-- accrual's entries and its date would stay behind for a loan that was never paid out (as a payment that settled
-- accrued interest is not cancelled). pfecha is the day it is taken back from (the cash desk's cancellation);
-- none: its own day, as a bank payout's reversal is dated.
DROP FUNCTION IF EXISTS zregresaentrega(integer);
CREATE OR REPLACE FUNCTION zregresaentrega(pprestamoid integer, pfecha date DEFAULT NULL) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM devengoprestamo d WHERE d.prestamoid = pprestamoid)
     OR EXISTS (SELECT 1 FROM amortizacion x WHERE x.prestamoid = pprestamoid
                  AND x.interesdevengado + x.interesorden > 0) THEN
    RAISE EXCEPTION 'El préstamo % ya tiene interés devengado, no puede cancelarse su entrega',
      (SELECT coalesce(x.noprestamo, x.prestamoid::text) FROM prestamo x WHERE x.prestamoid = pprestamoid);
  END IF;
  INSERT INTO entregacancelada (prestamoid, fechaentrega, fechacancelacion, prestamo, amortizaciones)
  SELECT x.prestamoid, x.fechaentrega, pfecha, to_jsonb(x),
         (SELECT jsonb_agg(to_jsonb(a) ORDER BY a.noamortizacion) FROM amortizacion a WHERE a.prestamoid = x.prestamoid)
  FROM prestamo x
  WHERE x.prestamoid = pprestamoid AND pfecha > x.fechaentrega;
  DELETE FROM amortizacion x WHERE x.prestamoid = pprestamoid;
  -- The dates go back to the plan the payout replaced: a new payout counts from them, not from the one taken
  -- back (a loan paid out before the plan was kept keeps the dates it has).
  UPDATE prestamo x SET estatusprestamoid = 2, saldoinsoluto = 0, saldovencido = 0, diasatraso = 0, fechamodifico = now(),
    fechaentrega = CASE WHEN x.fechasplan IS NULL THEN x.fechaentrega ELSE x.fechasplan[1] END,
    fechaprimerpago = CASE WHEN x.fechasplan IS NULL THEN x.fechaprimerpago ELSE x.fechasplan[2] END,
    fechavencimiento = CASE WHEN x.fechasplan IS NULL THEN x.fechavencimiento ELSE x.fechasplan[3] END,
    fechasplan = NULL
  WHERE x.prestamoid = pprestamoid;
  -- A tranche loan waits again as its tranches not paid out do: on its loan's terms, guarantors and guarantees of
  -- today, which may have changed while it stood paid out. Its loan is read, not held: a save of the loan holds
  -- the loan and then its tranche loans (uprestamo), so it waits for this one and then passes it its change.
  IF EXISTS (SELECT 1 FROM prestamo x WHERE x.prestamoid = pprestamoid AND x.prestamopadreid IS NOT NULL) THEN
    PERFORM zministracioncondiciones(pprestamoid);
    PERFORM zlineascopia(x.prestamopadreid, x.prestamoid) FROM prestamo x WHERE x.prestamoid = pprestamoid;
  END IF;
END $$;

-- Disburses an authorised loan: schedule from the delivery date, status current, the amount credited to the
-- borrower's "AA" savings contract; entry: loan portfolio against the savings account.
CREATE OR REPLACE FUNCTION fdispersacredito(ptransaccionid integer, pclienteid integer, preferenciaid integer,
                                            pcontratoid integer, pserie text, pfecha text, pproducto text,
                                            pimporte numeric, pefectivo numeric, pprestamoid integer,
                                            pimportedispersado numeric)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vfecha date;
  p prestamo%ROWTYPE;
  a productoa%ROWTYPE;
  c contrato%ROWTYPE;
  tx transaccion%ROWTYPE;
  vcuentaahorro text;
  vpoliza integer;
  vsucursal integer;
BEGIN
  u := zllamador('fdispersacredito');
  PERFORM zimportes(pimporte, pefectivo, pimportedispersado);
  PERFORM ztextos(pserie, pfecha, pproducto);
  PERFORM zexigeserie(u, pserie);
  vfecha := coalesce(ztextdate(pfecha), current_date);
  -- The till's branch: the cash transaction and its entry are the teller's (zcajatransaccion).
  SELECT x.sucursalid INTO vsucursal FROM usuario x WHERE x.serie = left(btrim(coalesce(pserie, '')), 3)::bpchar;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El usuario con serie % no existe', pserie;
  END IF;
  p := zentregaprestamo(pprestamoid, pclienteid, pimportedispersado, vfecha, vsucursal);
  SELECT * INTO a FROM productoa x WHERE x.producto = p.producto;
  c := zcontratoaa(p.clienteid, pcontratoid);
  SELECT y.cuentamovimiento INTO vcuentaahorro FROM productop y WHERE y.productopid = c.productopid;
  -- The credit to savings is a movement of the cash transaction (one drawn here when none is given), and
  -- its lines join that transaction's entry.
  tx := zcajatransaccion(pserie, CASE WHEN coalesce(ptransaccionid, 0) > 0 THEN ptransaccionid
                                      ELSE ztransaccionsiguiente(vsucursal) END, vfecha);
  PERFORM zmovimientocontrato(c, tx, zfoliocaja(tx, 1), 'DIS', p.monto, 0, 0, p.prestamoid, 0,
                              'ENTREGA DEL PRESTAMO ' || p.noprestamo);
  vpoliza := tx.polizaid;
  PERFORM zmovimientoproceso(vpoliza, a.cuentaactivovigente, p.monto, 0, p.noprestamo, 'ENTREGA DE CREDITO');
  PERFORM zmovimientoproceso(vpoliza, vcuentaahorro, 0, p.monto, p.noprestamo, 'ABONO DEL CREDITO A AHORRO');
  RETURN p.prestamoid;
END $$;

-- Payments -----------------------------------------------------------------------------------------------

-- Spreads the given amounts over the loan's open instalments oldest first, each instalment taking late
-- interest, other charges, interest, tax and capital in that order; records the payment and its lines.
-- The interest waived, then the interest paid, of each instalment clears what it has accrued in the
-- receivable first and in the memorandum accounts next; the payment keeps how much of each, for its entry.
-- Returns the payment id.
CREATE OR REPLACE FUNCTION zaplicaabono(pprestamoid integer, pfecha date, pnopago integer, pcapital numeric,
                                        pinteres numeric, pmoratorio numeric, piva numeric, potros numeric,
                                        pbonint numeric, pbonmor numeric, ptipo text, ptransaccionid integer,
                                        pfactura integer, pserie text, pautorizacionid integer, pconcepto text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  p prestamo%ROWTYPE;
  d record;
  vfolio integer;
  vid integer;
  rc numeric := pcapital; ri numeric := pinteres; rm numeric := pmoratorio; rv numeric := piva;
  ro numeric := potros; rbi numeric := pbonint; rbm numeric := pbonmor;
  c numeric; i numeric; m numeric; v numeric; o numeric; bi numeric; bm numeric;
  dv numeric; dor numeric;                     -- the instalment's accrued receivable and memorandum amount
  wv numeric; wo numeric; cv numeric; co numeric;
  twv numeric := 0; two numeric := 0; tcv numeric := 0; tco numeric := 0;
  vtasa numeric;
BEGIN
  UPDATE prestamo x SET siguientefolio = x.siguientefolio + 1 WHERE x.prestamoid = pprestamoid
  RETURNING x.siguientefolio - 1 INTO vfolio;
  SELECT * INTO p FROM prestamo WHERE prestamoid = pprestamoid;
  vtasa := ztasaivaprestamo(p);
  INSERT INTO abonoprestamo (prestamoid, clienteid, transaccionid, factura, folio, serie, fecha, nopago, tipo,
    capital, interes, moratorio, iva, otros, bonificacioninteres, bonificacionmoratorio, importe, autorizacionid,
    concepto)
  VALUES (pprestamoid, p.clienteid, coalesce(ptransaccionid, 0), coalesce(pfactura, 0), vfolio, btrim(pserie),
    pfecha, coalesce(pnopago, 0), ptipo, pcapital, pinteres, pmoratorio, piva, potros, pbonint, pbonmor,
    pcapital + pinteres + pmoratorio + piva + potros, zid(pautorizacionid), left(coalesce(pconcepto, ''), 255))
  RETURNING abonoprestamoid INTO vid;
  -- The late interest accrued for this payment is its own.
  UPDATE abonoprestamomoratorio r SET abonoprestamoid = vid
  WHERE r.prestamoid = pprestamoid AND r.abonoprestamoid IS NULL;
  FOR d IN SELECT * FROM zadeudo(pprestamoid, pfecha, pnopago) LOOP
    bm := least(rbm, d.moratorio);             rbm := rbm - bm;
    m := least(rm, d.moratorio - bm);          rm := rm - m;
    o := least(ro, d.otros);                   ro := ro - o;
    bi := least(rbi, d.interes);               rbi := rbi - bi;
    i := least(ri, d.interes - bi);            ri := ri - i;
    v := least(rv, d.iva);                     rv := rv - v;
    c := least(rc, d.capital);                 rc := rc - c;
    IF c + i + m + v + o + bi + bm > 0 THEN
      wv := 0; wo := 0; cv := 0; co := 0;
      IF bi + i > 0 THEN
        SELECT x.interesdevengado - x.devengadosaldado, x.interesorden - x.ordensaldado INTO dv, dor
        FROM amortizacion x WHERE x.amortizacionid = d.amortizacionid;
        wv := least(bi, dv);          wo := least(bi - wv, dor);
        cv := least(i, dv - wv);      co := least(i - cv, dor - wo);
        twv := twv + wv; two := two + wo; tcv := tcv + cv; tco := tco + co;
      END IF;
      UPDATE amortizacion x SET capitalpagado = x.capitalpagado + c, interespagado = x.interespagado + i,
        moratoriopagado = x.moratoriopagado + m, ivapagado = x.ivapagado + v, otrospagado = x.otrospagado + o,
        bonificacioninteres = x.bonificacioninteres + bi, bonificacionmoratorio = x.bonificacionmoratorio + bm,
        devengadosaldado = x.devengadosaldado + wv + cv, ordensaldado = x.ordensaldado + wo + co,
        fechapago = pfecha
      WHERE x.amortizacionid = d.amortizacionid;
      INSERT INTO abonoprestamodetalle (abonoprestamoid, amortizacionid, capital, interes, moratorio, iva, otros,
                                        bonificacioninteres, bonificacionmoratorio)
      VALUES (vid, d.amortizacionid, c, i, m, v, o, bi, bm);
      -- Nobody pays the interest a waiver forgives, nor its tax: the instalment's tax becomes that of the
      -- interest and late interest left, rounded as the schedule rounds it. Tax already paid stays paid; what
      -- is forgiven is kept with the payment, whose cancellation owes it again.
      IF bi + bm > 0 AND vtasa > 0 THEN
        WITH f AS (
          SELECT x.amortizacionid, x.fechamoratorio, least(q.fm, q.perdon) AS fm, q.perdon - least(q.fm, q.perdon) AS fi
          FROM amortizacion x
          CROSS JOIN LATERAL (
            SELECT CASE WHEN bi > 0 THEN greatest(x.iva - round((x.interes - x.bonificacioninteres) * vtasa / 100, 2),
                                                  0) ELSE 0 END AS fi,
                   CASE WHEN bm > 0 THEN greatest(x.ivamoratorio
                     - round((x.moratorio - x.bonificacionmoratorio) * vtasa / 100, 2), 0) ELSE 0 END AS fm) w
          CROSS JOIN LATERAL (SELECT w.fm, least(w.fi + w.fm, greatest(x.iva + x.ivamoratorio - x.ivapagado, 0))
                                     AS perdon) q
          WHERE x.amortizacionid = d.amortizacionid AND q.perdon > 0
        ), u AS (
          UPDATE amortizacion x SET iva = x.iva - f.fi, ivamoratorio = x.ivamoratorio - f.fm
          FROM f WHERE x.amortizacionid = f.amortizacionid
          RETURNING f.*
        )
        INSERT INTO abonoprestamomoratorio AS r (abonoprestamoid, prestamoid, amortizacionid, fechamoratorio,
                                                 ivaredondeo, ivamoratorioredondeo)
        SELECT vid, pprestamoid, u.amortizacionid, u.fechamoratorio, u.fi, u.fm FROM u
        ON CONFLICT (abonoprestamoid, amortizacionid) DO UPDATE
          SET ivaredondeo = r.ivaredondeo + excluded.ivaredondeo,
              ivamoratorioredondeo = r.ivamoratorioredondeo + excluded.ivamoratorioredondeo;
      END IF;
    END IF;
  END LOOP;
  IF rc + ri + rm + rv + ro + rbi + rbm <> 0 THEN
    RAISE EXCEPTION 'El abono excede lo que adeuda el préstamo %', p.noprestamo;
  END IF;
  IF twv + two + tcv + tco > 0 THEN
    UPDATE abonoprestamo SET devengadocobrado = tcv, ordencobrado = tco, devengadobonificado = twv,
      ordenbonificado = two
    WHERE abonoprestamoid = vid;
  END IF;
  PERFORM zactualizaprestamo(pprestamoid, pfecha);
  RETURN vid;
END $$;

-- The ledger lines of a payment's credit side (the debit side is the caller's), and the lines of what it did
-- to the accrued interest, which balance among themselves: the interest it collects credits the accrued
-- receivable for what had accrued and income for the rest; a waiver of accrued interest credits the
-- receivable against the waived-interest account; interest carried in the memorandum accounts is reversed
-- there when it is collected or waived; interest a settlement cancelled is taken back from the receivable
-- and from income, and from the memorandum accounts.
DROP FUNCTION IF EXISTS zpolizaabono(integer, prestamo, numeric, numeric, numeric, numeric, numeric);
CREATE OR REPLACE FUNCTION zpolizaabono(ppoliza integer, p prestamo, pabonoid integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  a productoa%ROWTYPE;
  b abonoprestamo%ROWTYPE;
  vorden numeric;
BEGIN
  SELECT * INTO a FROM productoa WHERE producto = p.producto;
  SELECT * INTO b FROM abonoprestamo x WHERE x.abonoprestamoid = pabonoid;
  -- The portfolio is carried on the current account: nothing here moves it to the overdue one.
  PERFORM zmovimientoproceso(ppoliza, a.cuentaactivovigente, 0, b.capital, p.noprestamo, 'ABONO A CAPITAL');
  PERFORM zmovimientoproceso(ppoliza, a.cuentanormaldevengadovigente, 0, b.devengadocobrado, p.noprestamo,
                             'INTERES DEVENGADO COBRADO');
  PERFORM zmovimientoproceso(ppoliza, a.cuentainteresnormal, 0, b.interes + b.otros - b.devengadocobrado,
                             p.noprestamo, 'INTERES NORMAL');
  PERFORM zmovimientoproceso(ppoliza, a.cuentainteresmoratorio, 0, b.moratorio, p.noprestamo, 'INTERES MORATORIO');
  PERFORM zmovimientoproceso(ppoliza, a.cuentapasivoiva, 0, b.iva + b.ivaotros, p.noprestamo, 'IVA TRASLADADO');
  IF b.devengadobonificado > 0 THEN
    PERFORM zmovimientoproceso(ppoliza, a.cuentainteresnormalbonificado, b.devengadobonificado, 0, p.noprestamo,
                               'INTERES DEVENGADO BONIFICADO');
    PERFORM zmovimientoproceso(ppoliza, a.cuentanormaldevengadovigente, 0, b.devengadobonificado, p.noprestamo,
                               'INTERES DEVENGADO BONIFICADO');
  END IF;
  IF b.devengadocancelado > 0 THEN
    PERFORM zmovimientoproceso(ppoliza, a.cuentainteresnormal, b.devengadocancelado, 0, p.noprestamo,
                               'CANCELACION DE INTERES DEVENGADO');
    PERFORM zmovimientoproceso(ppoliza, a.cuentanormaldevengadovigente, 0, b.devengadocancelado, p.noprestamo,
                               'CANCELACION DE INTERES DEVENGADO');
  END IF;
  vorden := b.ordencobrado + b.ordenbonificado + b.ordencancelado;
  IF vorden > 0 THEN
    PERFORM zmovimientoproceso(ppoliza, a.cuentaordenacreedornormal, vorden, 0, p.noprestamo,
                               'INTERES EN CUENTAS DE ORDEN');
    PERFORM zmovimientoproceso(ppoliza, a.cuentaordendeudornormal, 0, vorden, p.noprestamo,
                               'INTERES EN CUENTAS DE ORDEN');
  END IF;
END $$;

-- True when a payment moves the accrued interest, so that it needs an entry even without money.
CREATE OR REPLACE FUNCTION zabonodevengo(pabonoid integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT b.devengadobonificado + b.ordenbonificado + b.ordencobrado + b.devengadocancelado + b.ordencancelado > 0
  FROM abonoprestamo b WHERE b.abonoprestamoid = pabonoid;
$$;

-- A loan payment from the cash desk. The amounts of each concept may not exceed what the loan owes at the
-- date; capital of an overdue instalment may only be paid once its late interest, charges, interest and tax
-- are covered; the total must be the sum of the concepts; waivers need the authorisation that was accepted
-- for them, which they use up.
CREATE OR REPLACE FUNCTION fabonoprestamo(ptransaccionid integer, pclienteid integer, pnumero integer,
                                          preferenciaa integer, pprestamoid integer, pserie text, pfecha text,
                                          pcapital numeric, pinteres numeric, pmoratorio numeric, piva numeric,
                                          psubtotal numeric, pimporte numeric, pfactura integer,
                                          pbonificacioninteres numeric, pbonificacionmoratorio numeric,
                                          pautorizacionid integer, potros numeric, pconcepto text, pnopago integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vfecha date;
  p prestamo%ROWTYPE;
  au autorizacion%ROWTYPE;
  vc numeric;
  vi numeric;
  vm numeric;
  vv numeric;
  vo numeric;
  vbi numeric;
  vbm numeric;
  vtotal numeric;
  t record;
  vtasa numeric;
  vivaotros numeric;
  vivainteres numeric;
  vholgura numeric;
  vredondeo numeric;
  vivabonificado numeric;
  a record;
  tx transaccion%ROWTYPE;
  vcaja text;
  vpoliza integer;
  vid integer;
BEGIN
  u := zllamador('fabonoprestamo');
  PERFORM zimportes(pcapital, pinteres, pmoratorio, piva, psubtotal, pimporte, pbonificacioninteres,
                    pbonificacionmoratorio, potros);
  PERFORM ztextos(pserie, pfecha, pconcepto);
  PERFORM zexigeserie(u, pserie);
  vfecha := coalesce(ztextdate(pfecha), current_date);
  -- Outside a cash transaction (the windows always send one) the date is held as the till holds it
  -- (zcajatransaccion): not ahead of today, and another day only with 315.
  IF coalesce(ptransaccionid, 0) <= 0 THEN
    PERFORM zexigefechacaja(vfecha, 'La fecha del abono no puede ser posterior a hoy');
  END IF;
  vc := round(coalesce(pcapital, 0), 2);
  vi := round(coalesce(pinteres, 0), 2);
  vm := round(coalesce(pmoratorio, 0), 2);
  vv := round(coalesce(piva, 0), 2);
  vo := round(coalesce(potros, 0), 2);
  vbi := round(coalesce(pbonificacioninteres, 0), 2);
  vbm := round(coalesce(pbonificacionmoratorio, 0), 2);
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
  END IF;
  IF coalesce(pclienteid, 0) > 0 AND p.clienteid <> pclienteid THEN
    RAISE EXCEPTION 'El préstamo % no es del cliente %', p.noprestamo, pclienteid;
  END IF;
  IF p.estatusprestamoid NOT IN (3, 4) THEN
    RAISE EXCEPTION 'El préstamo % no está vigente', coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  -- A backdated payment may not precede the money it pays (the schedule and the interest start at delivery),
  -- nor the loan's last payment: late interest is accrued up to that payment, and an earlier date would take
  -- part of it back.
  IF vfecha < p.fechaentrega THEN
    RAISE EXCEPTION 'El abono del % es anterior a la entrega del préstamo % (%)', to_char(vfecha, 'DD/MM/YYYY'),
      coalesce(p.noprestamo, p.prestamoid::text), to_char(p.fechaentrega, 'DD/MM/YYYY');
  END IF;
  IF vfecha < p.fechaultimopago THEN
    RAISE EXCEPTION 'El abono del % es anterior al último abono del préstamo % (%)', to_char(vfecha, 'DD/MM/YYYY'),
      coalesce(p.noprestamo, p.prestamoid::text), to_char(p.fechaultimopago, 'DD/MM/YYYY');
  END IF;
  IF least(vc, vi, vm, vv, vo, vbi, vbm) < 0 THEN
    RAISE EXCEPTION 'Los importes del abono no pueden ser negativos';
  END IF;
  vtotal := vc + vi + vm + vv + vo;
  IF vtotal <= 0 AND vbi + vbm <= 0 THEN
    RAISE EXCEPTION 'El abono no tiene importe';
  END IF;
  IF round(coalesce(psubtotal, 0), 2) <> vtotal OR round(coalesce(pimporte, 0), 2) <> vtotal THEN
    RAISE EXCEPTION 'El importe del abono (%) no es la suma de sus conceptos (%)',
      CASE WHEN round(coalesce(psubtotal, 0), 2) <> vtotal THEN round(coalesce(psubtotal, 0), 2)
           ELSE round(coalesce(pimporte, 0), 2) END, vtotal;
  END IF;
  IF vbi + vbm > 0 THEN
    SELECT * INTO au FROM autorizacion x WHERE x.autorizacionid = pautorizacionid FOR UPDATE;
    IF NOT FOUND OR au.utilizada <> 1 OR au.referencia NOT IN (0, p.prestamoid)
       OR au.bonificacionnormal < vbi OR au.bonificacionmoratorio < vbm THEN
      RAISE EXCEPTION 'La bonificación requiere una autorización utilizada que la cubra';
    END IF;
    IF EXISTS (SELECT 1 FROM abonoprestamo b WHERE b.autorizacionid = au.autorizacionid) THEN
      RAISE EXCEPTION 'La autorización % ya se aplicó a otro abono', au.autorizacionid;
    END IF;
    UPDATE autorizacion SET referencia = p.prestamoid WHERE autorizacionid = au.autorizacionid;
  END IF;
  PERFORM zdevengamoratorio(p.prestamoid, vfecha);
  SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
         coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
         coalesce(sum(d.otros), 0) AS otros,
         coalesce(sum(d.moratorio + d.otros + d.interes + d.iva) FILTER (WHERE d.vencida), 0) AS accesorios,
         coalesce(sum(d.moratorio) FILTER (WHERE d.vencida), 0) AS moratoriovencido,
         coalesce(sum(d.otros) FILTER (WHERE d.vencida), 0) AS otrosvencido,
         coalesce(sum(d.interes) FILTER (WHERE d.vencida), 0) AS interesvencido,
         coalesce(sum(d.iva) FILTER (WHERE d.vencida), 0) AS ivavencido,
         count(*) FILTER (WHERE d.interes + d.moratorio > 0) AS cargos
  INTO t FROM zadeudo(p.prestamoid, vfecha, pnopago) d;
  IF vc > t.capital THEN
    RAISE EXCEPTION 'El abono a capital (%) excede el saldo del préstamo (%)', vc, t.capital;
  END IF;
  IF vi + vbi > t.interes THEN
    RAISE EXCEPTION 'El interés (%) excede el adeudo de interés (%)', vi + vbi, t.interes;
  END IF;
  IF vm + vbm > t.moratorio THEN
    RAISE EXCEPTION 'El interés moratorio (%) excede el adeudo moratorio (%)', vm + vbm, t.moratorio;
  END IF;
  -- The tax is split as the payment windows build it: the tax on late interest and interest goes to the
  -- schedule (at most what it shows due), the rest is the tax on the other charges paid. The windows work
  -- on the row's totals and the schedule instalment by instalment, so a cent of rounding per concept and
  -- per instalment reached is accepted.
  vtasa := ztasaivaprestamo(p);
  vivaotros := zivaotros(vo, ztasaivaotros(p));
  vivainteres := CASE WHEN vtasa > 0 AND vm + vi > 0
                      THEN round(vm * vtasa / 100, 2) + round(vi * vtasa / 100, 2) + 0.01 ELSE 0 END;
  -- A payment of everything due carries the schedule's own tax on it, plus the tax on interest paid ahead: not
  -- the cent a part payment's rounding may take, which would land on an instalment whose interest is unpaid
  -- (a payoff then cancels that interest and keeps the cent) and come off the tax on the other charges.
  IF vi + vbi >= t.interesvencido AND vm + vbm >= t.moratorio THEN
    vivainteres := (t.ivavencido + CASE WHEN vi + vbi > t.interesvencido
      THEN round((vi + vbi - t.interesvencido) * vtasa / 100, 2) + 0.01 ELSE 0 END);
  END IF;
  -- A group member's loan owes no tax on its other charges, but the individual window's split of a part payment
  -- puts the loan's rate on those it pays: that money goes to the tax its interest owes, paid ahead.
  vivainteres := least(vv, t.iva, vivainteres + zivaotros(vo, vtasa) - vivaotros);
  vholgura := CASE WHEN vtasa > 0 THEN 0.01 * (1 + t.cargos) ELSE 0 END;
  IF vv - vivainteres > vivaotros + vholgura THEN
    RAISE EXCEPTION 'El IVA (%) excede el IVA adeudado (%)', vv, vivainteres + vivaotros;
  END IF;
  vivaotros := vv - vivainteres;
  IF vo > t.otros THEN
    RAISE EXCEPTION 'Los otros cargos (%) exceden lo adeudado (%)', vo, t.otros;
  END IF;
  -- Each concept is paid oldest first, so only what of it reaches the overdue instalments covers their
  -- charges: interest paid ahead on a later instalment does not stand in for late interest left unpaid.
  -- The tax of what is waived is forgiven with it (zaplicaabono).
  vivabonificado := CASE WHEN vtasa > 0 THEN round(least(vbi, t.interesvencido) * vtasa / 100, 2)
                                             + round(least(vbm, t.moratoriovencido) * vtasa / 100, 2) ELSE 0 END;
  IF vc > 0 AND least(vm + vbm, t.moratoriovencido) + least(vo, t.otrosvencido) + least(vi + vbi, t.interesvencido)
                + least(vivainteres + vivabonificado, t.ivavencido) + vholgura < t.accesorios THEN
    RAISE EXCEPTION 'El abono debe cubrir primero moratorios, otros cargos, intereses e IVA vencidos';
  END IF;
  vid := zaplicaabono(p.prestamoid, vfecha, pnopago, vc, vi, vm, vivainteres, vo, vbi, vbm, 'C', ptransaccionid,
                      pfactura, pserie, zid(pautorizacionid), pconcepto);
  IF vivaotros > 0 THEN
    UPDATE abonoprestamo SET ivaotros = vivaotros, importe = importe + vivaotros WHERE abonoprestamoid = vid;
  END IF;
  -- The cents of rounding the other way: an instalment this payment reached, its interest and late interest
  -- paid, left with a few cents of their tax unpaid has them written off (at most the tolerance in all).
  vredondeo := vholgura;
  FOR a IN SELECT x.amortizacionid, x.iva + x.ivamoratorio - x.ivapagado AS falta
           FROM amortizacion x JOIN abonoprestamodetalle d ON d.amortizacionid = x.amortizacionid
           WHERE d.abonoprestamoid = vid AND x.interespagado + x.bonificacioninteres >= x.interes
             AND x.moratoriopagado + x.bonificacionmoratorio >= x.moratorio AND x.iva + x.ivamoratorio > x.ivapagado
           ORDER BY x.noamortizacion LOOP
    EXIT WHEN a.falta > vredondeo;
    vredondeo := vredondeo - a.falta;
    -- Kept with the payment: its cancellation owes them again.
    INSERT INTO abonoprestamomoratorio AS r (abonoprestamoid, prestamoid, amortizacionid, fechamoratorio, ivaredondeo,
                                             ivamoratorioredondeo)
    SELECT vid, x.prestamoid, x.amortizacionid, x.fechamoratorio,
           x.iva - (x.ivapagado - least(x.ivamoratorio, x.ivapagado)),
           x.ivamoratorio - least(x.ivamoratorio, x.ivapagado)
    FROM amortizacion x WHERE x.amortizacionid = a.amortizacionid
    ON CONFLICT (abonoprestamoid, amortizacionid) DO UPDATE
      SET ivaredondeo = r.ivaredondeo + excluded.ivaredondeo,
          ivamoratorioredondeo = r.ivamoratorioredondeo + excluded.ivamoratorioredondeo;
    UPDATE amortizacion x SET ivamoratorio = least(x.ivamoratorio, x.ivapagado),
      iva = x.ivapagado - least(x.ivamoratorio, x.ivapagado)
    WHERE x.amortizacionid = a.amortizacionid;
  END LOOP;
  IF vredondeo < vholgura THEN
    PERFORM zactualizaprestamo(p.prestamoid, vfecha);
  END IF;
  -- Paying all the capital settles the loan, through the one settle path.
  IF vc > 0 AND vc = t.capital THEN
    PERFORM zliquidaprestamo(p.prestamoid, vfecha, 'C', pserie, vid);
  END IF;
  -- Taken at the till, the payment joins the cash transaction with a loan-payment folio of its own.
  IF coalesce(ptransaccionid, 0) > 0 THEN
    tx := zcajatransaccion(pserie, ptransaccionid, vfecha);
    UPDATE abonoprestamo SET folioid = zfoliocaja(tx, 3) WHERE abonoprestamoid = vid;
  END IF;
  -- A waiver alone posts too when it clears accrued interest.
  IF vtotal > 0 OR zabonodevengo(vid) THEN
    IF vtotal > 0 THEN
      IF coalesce(ptransaccionid, 0) > 0 THEN
        vcaja := tx.cuentacaja;
      END IF;
      IF vcaja IS NULL THEN
        SELECT x.cuenta INTO vcaja FROM usuario x WHERE x.serie = btrim(pserie);
      END IF;
      IF vcaja IS NULL THEN
        RAISE EXCEPTION 'El usuario % no tiene cuenta de caja', pserie;
      END IF;
    END IF;
    -- Posted from the cash desk, the payment joins the transaction's one entry on the teller's cash account.
    IF coalesce(ptransaccionid, 0) > 0 THEN
      vpoliza := tx.polizaid;
    ELSE
      vpoliza := zpolizaproceso(p.sucursalid, pserie, vfecha, CASE WHEN vtotal > 0 THEN 'I' ELSE 'D' END,
                                'ABONO AL PRESTAMO ' || p.noprestamo, 'CREDITO');
    END IF;
    PERFORM zmovimientoproceso(vpoliza, vcaja, vtotal, 0, p.noprestamo, 'ABONO A PRESTAMO');
    PERFORM zpolizaabono(vpoliza, p, vid);
    UPDATE abonoprestamo SET polizaid = vpoliza WHERE abonoprestamoid = vid;
  END IF;
  RETURN vid;
END $$;

-- Renewal and restructuring ------------------------------------------------------------------------------

-- The one road by which a loan ends paid. Renewal and restructuring (no pabonoid) pay here what
-- zadeudoliquidacion shows at pfecha with the tax on its other charges, and the caller posts the credit side;
-- a cash desk payment that paid all the capital (pabonoid) is itself the settlement. Either way nothing due may
-- remain, and the interest and charges of instalments not yet due, never earned, are cancelled, with what of
-- that interest had accrued (kept on the settling payment for its entry). Returns the settling payment and its
-- amounts.
DROP FUNCTION IF EXISTS zliquidaprestamo(integer, date, text, text);
DO $$
BEGIN
  -- The result gained the payment's id: the older shape goes first.
  IF EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'zliquidaprestamo'
             AND NOT 'abonoid' = ANY (coalesce(proargnames, '{}'))) THEN
    DROP FUNCTION zliquidaprestamo(integer, date, text, text, integer);
  END IF;
END $$;
CREATE OR REPLACE FUNCTION zliquidaprestamo(pprestamoid integer, pfecha date, ptipo text, pserie text,
                                            pabonoid integer DEFAULT NULL,
                                            OUT abonoid integer, OUT capital numeric, OUT interes numeric,
                                            OUT moratorio numeric, OUT iva numeric, OUT otros numeric)
LANGUAGE plpgsql AS $$
DECLARE
  vid integer := pabonoid;
  l record;
  vdevengado numeric;
  vorden numeric;
  vivaotros numeric;
BEGIN
  IF vid IS NULL THEN
    PERFORM zdevengamoratorio(pprestamoid, pfecha);
    SELECT * INTO l FROM zadeudoliquidacion(pprestamoid, pfecha);
    vid := zaplicaabono(pprestamoid, pfecha, 0, l.capital, l.interes, l.moratorio, l.iva, l.otros, 0, 0, ptipo, 0,
                        0, pserie, NULL, CASE ptipo WHEN 'R' THEN 'RENOVACION' ELSE 'REESTRUCTURA' END);
    -- The other charges settle with their tax, as the till's payoff charges it; the amount returned, the new
    -- loan and the entry take it from the payment.
    SELECT zivaotros(l.otros, ztasaivaotros(p)) INTO vivaotros FROM prestamo p WHERE p.prestamoid = pprestamoid;
    IF vivaotros > 0 THEN
      UPDATE abonoprestamo SET ivaotros = vivaotros, importe = importe + vivaotros WHERE abonoprestamoid = vid;
    END IF;
  END IF;
  IF EXISTS (SELECT 1 FROM amortizacion x WHERE x.prestamoid = pprestamoid AND x.estatus < 2
               AND (x.fechavencimiento <= pfecha OR x.capitalpagado < x.capital)) THEN
    RAISE EXCEPTION 'El abono no liquida el préstamo %: debe cubrir todo el capital y todo lo vencido',
      (SELECT coalesce(p.noprestamo, p.prestamoid::text) FROM prestamo p WHERE p.prestamoid = pprestamoid);
  END IF;
  -- Interest and charges of instalments not yet due were not earned: the settlement cancels them, and with
  -- them what of that interest had accrued and was still owed. What it cancels is kept aside: the interest
  -- accrued until the settlement, and the portfolio, accruals and reports at earlier dates read it all.
  SELECT coalesce(sum(x.interesdevengado - x.devengadosaldado), 0), coalesce(sum(x.interesorden - x.ordensaldado), 0)
  INTO vdevengado, vorden
  FROM amortizacion x WHERE x.prestamoid = pprestamoid AND x.fechavencimiento > pfecha AND x.estatus < 2;
  UPDATE amortizacion x SET interes = x.interespagado + x.bonificacioninteres,
    interescancelado = x.interescancelado + x.interes - x.interespagado - x.bonificacioninteres,
    seguro = least(x.seguro, x.otrospagado), otros = x.otrospagado - least(x.seguro, x.otrospagado),
    iva = least(x.iva, x.ivapagado), devengadosaldado = x.interesdevengado, ordensaldado = x.interesorden,
    segurocancelado = x.segurocancelado + x.seguro - least(x.seguro, x.otrospagado),
    otroscancelado = x.otroscancelado + x.otros - (x.otrospagado - least(x.seguro, x.otrospagado)),
    ivacancelado = x.ivacancelado + x.iva - least(x.iva, x.ivapagado)
  WHERE x.prestamoid = pprestamoid AND x.fechavencimiento > pfecha AND x.estatus < 2;
  IF vdevengado + vorden > 0 THEN
    UPDATE abonoprestamo b SET devengadocancelado = b.devengadocancelado + vdevengado,
      ordencancelado = b.ordencancelado + vorden
    WHERE b.abonoprestamoid = vid;
  END IF;
  PERFORM zactualizaprestamo(pprestamoid, pfecha);
  abonoid := vid;
  SELECT b.capital, b.interes, b.moratorio, b.iva + b.ivaotros, b.otros INTO capital, interes, moratorio, iva, otros
  FROM abonoprestamo b WHERE b.abonoprestamoid = vid;
END $$;

-- The new loan of a renewal or restructuring: the old one's terms, a new number and application, delivered
-- on pfecha for pmonto. A group member's new loan joins the application where the loans that replaced its
-- application's other members went (following it on when one of those was replaced again), so the group is
-- still collected, settled and printed as one; the first member replaced takes a new application.
CREATE OR REPLACE FUNCTION znuevoprestamo(p prestamo, pmonto numeric, pfecha date, pserie text, ptipo text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vnumero text;
  vsolicitud integer := 0;
  vsiguiente integer;
  vvistas integer[] := ARRAY[p.nosolicitud];
  vid integer;
BEGIN
  SELECT t.vnumero INTO vnumero FROM zprestamonotoma(p.sucursalid, p.producto, p.clienteid, 2, NULL) t;
  IF p.grupoid > 1 THEN
    -- The loan counter's row, held since zprestamonotoma (after the old loan's row): another member replaced at
    -- the same moment waits here for this one, or has committed its new loan before this looks.
    PERFORM 1 FROM contadorprestamo k FOR UPDATE;
    -- An application is its group and number at every branch (the forms find it so).
    LOOP
      SELECT q.nosolicitud INTO vsiguiente
      FROM prestamo o JOIN prestamo q ON q.prestamoorigenid = o.prestamoid AND q.grupoid = o.grupoid
      WHERE o.grupoid = p.grupoid AND o.nosolicitud = vvistas[cardinality(vvistas)]
        AND o.prestamoid <> p.prestamoid AND q.nosolicitud <> ALL (vvistas)
      ORDER BY q.prestamoid
      LIMIT 1;
      EXIT WHEN NOT FOUND;
      vvistas := vvistas || vsiguiente;
      vsolicitud := vsiguiente;
    END LOOP;
  END IF;
  vsolicitud := zprestamosolicitud(p.sucursalid, vsolicitud, p.grupoid, p.clienteid);
  INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, integranteid, clienteid, estatusprestamoid,
    finalidadid, clasificacioncreditoid, condicionpagoid, dato12, norenovaciones, noreestructuras, noprestamo,
    prestamoorigenid, noamortizaciones, tasanormal, tasamoratorio, fechaentrega, periododias, meses, diapago,
    quincenal, reciprocidad, nopagosgracia, ciclo, promotor, monto, fecha, nosolicitud, tipointegrante, destino,
    observaciones, noministraciones, usuarioalta)
  VALUES (p.sucursalid, p.producto, p.gestor, p.usuario, p.grupoid, p.integranteid, p.clienteid, 2, p.finalidadid,
    p.clasificacioncreditoid, p.condicionpagoid, p.dato12,
    p.norenovaciones + CASE WHEN ptipo = 'R' THEN 1 ELSE 0 END,
    p.noreestructuras + CASE WHEN ptipo = 'E' THEN 1 ELSE 0 END, vnumero, p.prestamoid, p.noamortizaciones,
    p.tasanormal, p.tasamoratorio, pfecha, p.periododias, p.meses, p.diapago, p.quincenal, p.reciprocidad,
    p.nopagosgracia, p.ciclo + CASE WHEN ptipo = 'R' THEN 1 ELSE 0 END, p.promotor, pmonto, pfecha, vsolicitud,
    p.tipointegrante, p.destino, p.observaciones, 1, btrim(pserie))
  RETURNING prestamoid INTO vid;
  -- The debt lives on in the new loan, and so do its guarantors and guarantees: a pledge of savings keeps
  -- holding the money once the old loan is settled.
  PERFORM zlineascopia(p.prestamoid, vid);
  PERFORM zgeneratabla(vid, pfecha);
  RETURN vid;
END $$;

-- Renewal or restructuring of a current or overdue loan, in the caller's transaction. Renewal lends the
-- original amount again: the new loan settles the old one and the rest goes to the borrower's "AA" account.
-- Restructuring lends exactly what the old loan owes. Returns the new loan's id.
CREATE OR REPLACE FUNCTION zrenueva(pprestamoid integer, pserie text, ptipo text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vfecha date := current_date;
  p prestamo%ROWTYPE;
  a productoa%ROWTYPE;
  c contrato%ROWTYPE;
  l record;
  vadeudo numeric;
  vdias integer;
  vmonto numeric;
  vnuevo integer;
  vpoliza integer;
  vcuentaahorro text;
  tx transaccion%ROWTYPE;
BEGIN
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
  END IF;
  IF p.estatusprestamoid NOT IN (3, 4) THEN
    RAISE EXCEPTION 'Solo se renueva o reestructura un préstamo vigente o vencido';
  END IF;
  SELECT * INTO a FROM productoa x WHERE x.producto = p.producto;
  -- Past due as the portfolio reckons it today: the stored status moves only when a payment is recorded, so a
  -- borrower who stopped paying still shows current.
  SELECT coalesce(vfecha - min(d.fechavencimiento), 0) INTO vdias
  FROM zadeudo(p.prestamoid, vfecha) d
  WHERE d.vencida AND d.capital + d.interes + d.moratorio + d.iva + d.otros > 0;
  IF ptipo = 'R' AND (p.estatusprestamoid = 4 OR zprestamovencido(vdias, a.diastraspaso)) THEN
    RAISE EXCEPTION 'Un préstamo vencido no se renueva: debe reestructurarse';
  END IF;
  -- The remainder is a cash transaction of the user's branch, numbered and booked there: a loan of another
  -- branch is renewed at its own.
  IF ptipo = 'R' AND p.sucursalid <> (SELECT u.sucursalid FROM usuario u
                                      WHERE u.serie = left(btrim(coalesce(pserie, '')), 3)::bpchar) THEN
    RAISE EXCEPTION 'El préstamo % pertenece a otra sucursal, no puede renovarse', coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  SELECT * INTO l FROM zliquidaprestamo(p.prestamoid, vfecha, ptipo, pserie);
  vadeudo := l.capital + l.interes + l.moratorio + l.iva + l.otros;
  vmonto := CASE WHEN ptipo = 'R' THEN p.monto ELSE vadeudo END;
  IF vmonto < vadeudo THEN
    RAISE EXCEPTION 'El monto del préstamo (%) no cubre el adeudo (%)', vmonto, vadeudo;
  END IF;
  IF vmonto <= 0 THEN
    RAISE EXCEPTION 'El préstamo no tiene adeudo que reestructurar';
  END IF;
  vnuevo := znuevoprestamo(p, vmonto, vfecha, pserie, ptipo);
  IF vmonto > vadeudo THEN
    -- The remainder reaches savings as a movement of a cash transaction of its own, whose entry holds the lines.
    tx := zcajatransaccion(pserie, ztransaccionsiguiente(p.sucursalid), vfecha);
    vpoliza := tx.polizaid;
  ELSE
    vpoliza := zpolizaproceso(p.sucursalid, pserie, vfecha, 'D',
      CASE ptipo WHEN 'R' THEN 'RENOVACION' ELSE 'REESTRUCTURA' END || ' DEL PRESTAMO ' || p.noprestamo, 'CREDITO');
  END IF;
  PERFORM zmovimientoproceso(vpoliza, a.cuentaactivovigente, vmonto, 0,
                             (SELECT x.noprestamo FROM prestamo x WHERE x.prestamoid = vnuevo), 'ENTREGA DE CREDITO');
  PERFORM zpolizaabono(vpoliza, p, l.abonoid);
  IF vmonto > vadeudo THEN
    c := zcontratoaa(p.clienteid, 0);
    SELECT y.cuentamovimiento INTO vcuentaahorro FROM productop y WHERE y.productopid = c.productopid;
    PERFORM zmovimientocontrato(c, tx, zfoliocaja(tx, 1), 'DIS', vmonto - vadeudo, 0, 0, vnuevo, 0,
                                'REMANENTE DE RENOVACION DEL PRESTAMO ' || p.noprestamo);
    PERFORM zmovimientoproceso(vpoliza, vcuentaahorro, 0, vmonto - vadeudo, p.noprestamo, 'REMANENTE DE RENOVACION');
  END IF;
  UPDATE abonoprestamo SET polizaid = vpoliza
  WHERE prestamoid = p.prestamoid AND tipo = ptipo AND polizaid IS NULL;
  RETURN vnuevo;
END $$;

-- renovar renews (R) and reestructurar restructures (E) a loan on behalf of the caller's serie.
DO $do$
DECLARE
  f record;
BEGIN
  FOR f IN SELECT * FROM (VALUES ('renovar', 'R'), ('reestructurar', 'E')) v(nombre, tipo) LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %I(pprestamoid integer, pserie text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
DECLARE
  u usuario%%ROWTYPE;
BEGIN
  u := zllamador(%L);
  PERFORM ztextos(pserie);
  PERFORM zexigeserie(u, pserie);
  RETURN zrenueva(pprestamoid, pserie, %L);
END $b$$f$, f.nombre, f.nombre, f.tipo);
  END LOOP;
END $do$;

-- Collector -----------------------------------------------------------------------------------------------

-- The loan's collector must be one of the system's users; the user stamped is the caller. The loan's log
-- takes the change through its trigger.
CREATE OR REPLACE FUNCTION uprestamogestor(pprestamoid integer, pusuario text, pgestor text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
BEGIN
  u := zllamador('uprestamogestor');
  PERFORM ztextos(pusuario, pgestor);
  PERFORM zexigeserie(u, pusuario);
  IF zblank(pgestor) THEN
    RAISE EXCEPTION 'No ha especificado el Gestor';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM usuario x WHERE x.serie = btrim(pgestor)::bpchar) THEN
    RAISE EXCEPTION 'El gestor % no es un usuario del sistema', btrim(pgestor);
  END IF;
  UPDATE prestamo SET gestor = btrim(pgestor), usuario = btrim(pusuario), fechamodifico = now()
  WHERE prestamoid = pprestamoid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
  END IF;
  RETURN pprestamoid;
END $$;

-- Documents -----------------------------------------------------------------------------------------------

CREATE OR REPLACE FUNCTION udocprestamo(poid oid, pprestamoid integer, pnodocumento integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('udocprestamo');
  IF NOT EXISTS (SELECT 1 FROM prestamo x WHERE x.prestamoid = pprestamoid) THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
  END IF;
  PERFORM zloarchivo('docprestamo', 'prestamoid', pprestamoid, 'nodocumento', pnodocumento, poid, false);
  RETURN pprestamoid;
END $$;

CREATE OR REPLACE FUNCTION sdocprestamo(pprestamoid integer, pnodocumento integer)
RETURNS TABLE (loid oid) LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT d.loid FROM docprestamo d WHERE d.prestamoid = pprestamoid AND d.nodocumento = pnodocumento;
$$;

CREATE OR REPLACE FUNCTION ddocprestamo(pprestamoid integer, pnodocumento integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zllamador('ddocprestamo');
  RETURN zloarchivo('docprestamo', 'prestamoid', pprestamoid, 'nodocumento', pnodocumento, NULL, true);
END $$;

-- Simulator -----------------------------------------------------------------------------------------------

-- The schedule a loan of the product would have, stored nowhere: the same calculation as a disbursement,
-- every periododias days (the payment condition does not change it). Terms the loan's save would refuse are
-- refused. Columns: number, due date, balance before, capital, interest, other charges, tax (on the interest and
-- on the other charges, as the payment window charges it), total.
CREATE OR REPLACE FUNCTION fsimuladorprestamo(psucursalid integer, pproducto text, pmonto numeric, pn integer,
                                              pperiododias integer, pfechaentrega text, pcondicion integer,
                                              pfechaprimerpago text, ptasa numeric)
RETURNS TABLE (noamortizacion integer, fechavencimiento date, saldoinicial numeric, capital numeric,
               interes numeric, otros numeric, iva numeric, total numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  a productoa%ROWTYPE;
  vtasaiva numeric;
  ventrega date := ztextdate(pfechaentrega);
  vprimer date := ztextdate(pfechaprimerpago);
BEGIN
  IF btrim(coalesce(pproducto, '')) = '' THEN
    RAISE EXCEPTION 'No ha especificado el Producto';
  END IF;
  SELECT * INTO a FROM productoa x WHERE x.producto = upper(btrim(pproducto));
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe el producto de préstamo %', btrim(pproducto);
  END IF;
  IF coalesce(pperiododias, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Periodo de Pago';
  END IF;
  IF ventrega IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la Fecha de Entrega';
  END IF;
  -- The limits the save of the loan holds it to, with its messages: its own checks, with what a simulation
  -- has no value for (client, group, status, promoter, purpose, condition) filled in so that they pass.
  PERFORM zprestamocheck(a.producto, '-', 1, 1, 1, 1, 1, '-', round(pmonto, 2), 1, ventrega,
                         zfinplazo(NULL, ventrega, vprimer, pn, pperiododias, false, 0, false), false);
  IF NOT a.activo THEN
    RAISE EXCEPTION 'El producto % no está activo', a.producto;
  END IF;
  IF ptasa < 0 THEN
    RAISE EXCEPTION 'La tasa no puede ser negativa';
  END IF;
  IF vprimer IS NULL OR vprimer <= ventrega THEN
    vprimer := zprimerpago(ventrega, pperiododias, false, 0);
  END IF;
  SELECT CASE WHEN a.aplicaiva THEN s.tasaiva ELSE 0 END INTO vtasaiva FROM sucursal s
  WHERE s.sucursalid = psucursalid;
  RETURN QUERY
  SELECT t.noamortizacion, t.fechavencimiento, t.saldoinicial, t.capital, t.interes, t.seguro, t.iva + o.ivaotros,
         t.capital + t.interes + t.seguro + t.iva + o.ivaotros
  FROM zcalculatabla(coalesce(nullif(a.tipotablaamortizacionid, 0), 1), round(pmonto, 2), coalesce(ptasa, 0), pn,
                     0, pperiododias, false, 0, vprimer, psucursalid, coalesce(vtasaiva, 0),
                     CASE WHEN a.aplicaseguro THEN round(pmonto * a.porcentajeseguro / 100, 2) ELSE 0 END) t
  CROSS JOIN LATERAL (SELECT zivaotros(t.seguro, vtasaiva) AS ivaotros) o;
END $$;
