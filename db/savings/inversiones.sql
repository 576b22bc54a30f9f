-- Investments after their funding: the interest model (db/savings/REGLAS.md), the list of matured
-- investments, their processing, and the two investment reports.

-- ---- The interest model.

-- Gross interest of an amount at a yearly rate (percent) for a number of days: a 360-day year, to the cent.
-- No days (or fewer than none) earn nothing.
CREATE OR REPLACE FUNCTION zinteresinversion(pmonto numeric, ptasa numeric, pdias integer) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT round(coalesce(pmonto, 0) * coalesce(ptasa, 0) / 100 * greatest(coalesce(pdias, 0), 0) / 360, 2);
$$;

-- The income tax withheld from that interest: the yearly rate of the branch on the capital above its exempt
-- part, for the same days on the same basis, to the cent; never more than the gross interest.
CREATE OR REPLACE FUNCTION zisrinversion(pmonto numeric, pdias integer, ptasaisr numeric, pexenta numeric,
                                         pbruto numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT least(round(greatest(coalesce(pmonto, 0) - coalesce(pexenta, 0), 0) * coalesce(ptasaisr, 0) / 100
                     * greatest(coalesce(pdias, 0), 0) / 360, 2),
               greatest(coalesce(pbruto, 0), 0));
$$;

-- Gross interest, tax and net interest together: the tax only where the product applies it.
CREATE OR REPLACE FUNCTION zrendimientoinversion(pmonto numeric, ptasa numeric, pdias integer, paplicaisr boolean,
                                                 ptasaisr numeric, pexenta numeric)
RETURNS TABLE (bruto numeric, isr numeric, neto numeric)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT b.bruto, i.isr, b.bruto - i.isr
  FROM (SELECT zinteresinversion(pmonto, ptasa, pdias) AS bruto) b
  CROSS JOIN LATERAL (SELECT CASE WHEN paplicaisr THEN zisrinversion(pmonto, pdias, ptasaisr, pexenta, b.bruto)
                                  ELSE 0.00 END AS isr) i;
$$;

-- The days an investment has earned interest for at a date: from its last interest payment (its start when
-- none) to that date, never past its maturity, never fewer than none.
CREATE OR REPLACE FUNCTION zdiasinteres(pinicio date, pultimopago date, pvencimiento date, pfecha date)
RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT greatest(least(pfecha, coalesce(pvencimiento, pfecha)) - coalesce(pultimopago, pinicio, pfecha), 0);
$$;

-- What an investment has earned at a date: its interest days, and the gross interest, tax and net interest of
-- them (its amount, rate and dates; its product's tax flag and its branch's rates).
CREATE OR REPLACE FUNCTION zrendimientoalafecha(pmonto numeric, ptasa numeric, pinicio date, pultimopago date,
                                                pvencimiento date, pfecha date, paplicaisr boolean, ptasaisr numeric,
                                                pexenta numeric)
RETURNS TABLE (dias integer, bruto numeric, isr numeric, neto numeric)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT d.dias, r.bruto, r.isr, r.neto
  FROM (SELECT zdiasinteres(pinicio, pultimopago, pvencimiento, pfecha) AS dias) d
  CROSS JOIN LATERAL zrendimientoinversion(pmonto, ptasa, d.dias, paplicaisr, ptasaisr, pexenta) r;
$$;

-- The dates an investment ran under at the end of a day (its start, maturity and last interest payment), given
-- the contract's own: those of the funding that held its money then. The contract's dates are its latest
-- funding's; one cancelled since ran the agreed term from its own day.
CREATE OR REPLACE FUNCTION zfechasinversion(pcontratoid integer, pfecha date, pinicio date, pvencimiento date,
                                            pultimopago date)
RETURNS TABLE (inicio date, vence date, ultimopago date)
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN a.fondeo < a.ultimo THEN f.fecha ELSE pinicio END,
         CASE WHEN a.fondeo < a.ultimo THEN f.fecha + (pvencimiento - pinicio) ELSE pvencimiento END,
         CASE WHEN a.fondeo < a.ultimo THEN f.fecha ELSE pultimopago END
  FROM (SELECT max(m.movimientocontratoid) FILTER (WHERE m.fecha <= pfecha) AS fondeo,
               max(m.movimientocontratoid) AS ultimo
        FROM movimientocontrato m
        WHERE m.contratoid = pcontratoid AND m.tipo IN ('INV', 'INB', 'REI')) a
  LEFT JOIN movimientocontrato f ON f.movimientocontratoid = a.fondeo;
$$;

-- The interest an investment earned from pdesde to phasta, each end on the dates of the funding that held its
-- money that day: a month's share of the figure worked out to date.
CREATE OR REPLACE FUNCTION zinteresperiodoinversion(pcontratoid integer, pmonto numeric, ptasa numeric,
                                                    pinicio date, pvencimiento date, pultimopago date,
                                                    pdesde date, phasta date) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT zinteresinversion(pmonto, ptasa, zdiasinteres(f.inicio, f.ultimopago, f.vence, phasta))
         - zinteresinversion(pmonto, ptasa, zdiasinteres(b.inicio, b.ultimopago, b.vence, pdesde - 1))
  FROM zfechasinversion(pcontratoid, phasta, pinicio, pvencimiento, pultimopago) f,
       zfechasinversion(pcontratoid, pdesde - 1, pinicio, pvencimiento, pultimopago) b;
$$;

-- ---- Maturity processing.

-- One row per processed investment: what its maturity paid, where, and the reinvestment it started. The
-- contract is unique here, so no investment is ever settled twice.
CREATE TABLE IF NOT EXISTS vencimientoinversion (
  procesoid      bigint PRIMARY KEY REFERENCES procesocontrato,
  contratoid     integer NOT NULL UNIQUE REFERENCES contrato,
  dias           integer NOT NULL CHECK (dias >= 0),
  capital        numeric(18,2) NOT NULL CHECK (capital > 0),
  interesbruto   numeric(18,2) NOT NULL CHECK (interesbruto >= 0),
  isr            numeric(18,2) NOT NULL CHECK (isr >= 0),
  interesneto    numeric(18,2) NOT NULL CHECK (interesneto >= 0),
  pagado         numeric(18,2) NOT NULL CHECK (pagado >= 0),   -- into the yield contract
  reinvertido    numeric(18,2) NOT NULL CHECK (reinvertido >= 0),
  rendimientoid  integer REFERENCES contrato,                  -- the yield contract, when something was paid
  reinversionid  integer UNIQUE REFERENCES contrato,           -- the new investment, when reinvested
  CHECK (interesneto = interesbruto - isr AND pagado + reinvertido = capital + interesneto),
  CHECK ((pagado > 0) = (rendimientoid IS NOT NULL) AND (reinvertido > 0) = (reinversionid IS NOT NULL))
);

-- The funding of an investment on a date, whichever way it comes (the till, a bank deposit, the reinvestment of a
-- matured one): refused on its maturity or after it, when the maturity process could pay it out at a date before
-- the money came in. pinversion names it in the message ("La inversión 12"); pindicacion ends the message.
CREATE OR REPLACE FUNCTION zexigefondeoantesdevencer(pinversion text, pfecha date, pvencimiento date,
                                                     pindicacion text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF pvencimiento IS NULL OR pfecha >= pvencimiento THEN
    RAISE EXCEPTION '% vence el %: no puede depositarse el %, en su vencimiento o después%', pinversion,
      coalesce(to_char(pvencimiento, 'DD/MM/YYYY'), '(sin fecha)'), to_char(pfecha, 'DD/MM/YYYY'),
      coalesce(pindicacion, '');
  END IF;
END $$;

-- Funded investments are looked up by their maturity.
CREATE INDEX IF NOT EXISTS contrato_vigente_vencimiento ON contrato (fechavencimiento) WHERE estatuscontratoid = 1;

-- The funded investments (classification 2, status 1) of a branch (0: every branch) whose maturity is today or
-- earlier, with the interest they earn to it: id, client key, number, product, start, maturity, last interest
-- payment, rate, amount, term days, interest days, gross interest, tax, net interest, promoter, and the action
-- at maturity (3 and 4 reinvest).
CREATE OR REPLACE FUNCTION sprocesarvencimientos(psucursalid integer)
RETURNS TABLE (contratoid integer, clave text, nocontrato integer, productopid text, fechacontrato date,
               fechavencimiento date, fechaultimopagointeres date, tasa numeric, monto numeric, diast integer,
               diasp integer, interesbruto numeric, isr numeric, interesneto numeric, promotor text,
               accionvencimiento integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT k.contratoid, zcsv(btrim(c.clave)), k.nocontrato, k.productopid::text, k.fechacontrato, k.fechavencimiento,
         k.fechaultimopagointeres, round(k.tasa, 2), k.monto, k.fechavencimiento - k.fechacontrato, r.dias, r.bruto,
         r.isr, r.neto, zcsv(k.promotor), k.accionvencimiento
  FROM contrato k
  JOIN productop p ON p.productopid = k.productopid AND p.clasificacionproductoid = 2
  JOIN cliente c ON c.clienteid = k.clienteid
  LEFT JOIN sucursal s ON s.sucursalid = k.sucursalid
  CROSS JOIN LATERAL zrendimientoalafecha(k.monto, k.tasa, k.fechacontrato, k.fechaultimopagointeres,
                                          k.fechavencimiento, k.fechavencimiento, p.aplicaisr, s.tasaisr,
                                          s.parteexentaisr) r
  WHERE k.estatuscontratoid = 1 AND k.fechavencimiento <= current_date
    AND (coalesce(psucursalid, 0) <= 0 OR k.sucursalid = psucursalid)
  ORDER BY k.fechavencimiento, k.contratoid;
$$;

-- Settles one matured investment on a date ('dd/mm/yyyy', today or earlier): its interest to maturity, the tax
-- withheld, its capital and net interest paid into the client's contract of the yield product (opened when
-- missing) or reinvested (preinvierte 1) in a new funded investment of the same product and term from the
-- maturity, at the product's rate: capital and net interest when its action at maturity is 3, the capital
-- otherwise. One journal entry, the investment's status 2. Every figure comes from the contract: the amounts,
-- days and key sent are the window's copy and are only compared (key and product) or ignored (amounts, days).
-- An investment that guarantees loans still owed is paid out only into a reinvestment that covers what its pledges
-- hold, and they go with the money. Returns the process id.
CREATE OR REPLACE FUNCTION fretiroinversion(pclave text, pcontratoid integer, pserie text, pfecha text,
                                            pproducto text, pmonto numeric, pneto numeric, pisr numeric,
                                            pdias integer, preinvierte integer)
RETURNS TABLE (proceso bigint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vserie character(3);
  vfecha date;
  k contrato%ROWTYPE;      -- the investment
  y contrato%ROWTYPE;      -- the yield contract
  p productop%ROWTYPE;     -- the investment's product
  yp productop%ROWTYPE;    -- the yield product
  s sucursal%ROWTYPE;
  pr procesocontrato%ROWTYPE;
  vrendimiento integer;
  vclave text;
  vdias integer;
  vbruto numeric(18,2);
  visr numeric(18,2);
  vneto numeric(18,2);
  vreinvertido numeric(18,2);
  vpagado numeric(18,2);
  vnueva integer;
  nk contrato%ROWTYPE;
  vref text;
  vfondeo date;
  vcomprometido numeric;
BEGIN
  u := zllamador('fretiroinversion');
  PERFORM zimportes(pmonto, pneto, pisr);
  PERFORM ztextos(pclave, pserie, pfecha, pproducto);
  PERFORM zexigeserie(u, pserie);
  vserie := coalesce(u.serie, nullif(left(btrim(coalesce(pserie, '')), 3), '')::bpchar);
  IF vserie IS NULL OR NOT EXISTS (SELECT 1 FROM usuario x WHERE x.serie = vserie) THEN
    RAISE EXCEPTION 'No ha especificado la serie del usuario que procesa';
  END IF;
  vfecha := zdmy(pfecha);
  IF vfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha del proceso';
  END IF;
  IF vfecha > current_date THEN
    RAISE EXCEPTION 'La fecha del proceso no puede ser posterior a hoy';
  END IF;
  IF coalesce(preinvierte, 0) NOT IN (0, 1) THEN
    RAISE EXCEPTION 'La reinversión se indica con 0 o 1, no con %', preinvierte;
  END IF;

  -- The rows this changes are locked before any figure is read, in id order, as the cash desk locks the
  -- contracts it moves: the investment and the client's yield contract, found first without a lock.
  SELECT * INTO k FROM contrato x WHERE x.contratoid = pcontratoid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La inversión % no existe', coalesce(pcontratoid, 0);
  END IF;
  SELECT * INTO p FROM productop x WHERE x.productopid = k.productopid;
  IF p.clasificacionproductoid <> 2 THEN
    RAISE EXCEPTION 'El contrato % no es una inversión', k.nocontrato;
  END IF;
  vrendimiento := zcontratorendimiento(k.clienteid, p.productorendimiento, k.sucursalid);
  PERFORM 1 FROM contrato x WHERE x.contratoid IN (k.contratoid, vrendimiento) ORDER BY x.contratoid FOR UPDATE;
  SELECT * INTO k FROM contrato x WHERE x.contratoid = pcontratoid;
  SELECT * INTO p FROM productop x WHERE x.productopid = k.productopid;
  -- The yield product may have changed while this waited: the money goes to the client's contract of the
  -- product whose account it is booked to (locked below, opened when there is none).
  IF NOT EXISTS (SELECT 1 FROM contrato x WHERE x.contratoid = vrendimiento
                 AND x.productopid IS NOT DISTINCT FROM p.productorendimiento) THEN
    vrendimiento := zcontratorendimiento(k.clienteid, p.productorendimiento, k.sucursalid);
  END IF;

  SELECT btrim(c.clave) INTO vclave FROM cliente c WHERE c.clienteid = k.clienteid;
  IF zclaveclientenorm(pclave) IS DISTINCT FROM zclaveclientenorm(vclave) THEN
    RAISE EXCEPTION 'La inversión % no es del cliente %', k.nocontrato, coalesce(btrim(pclave), '');
  END IF;
  IF NOT zblank(pproducto) AND upper(btrim(pproducto)) <> k.productopid THEN
    RAISE EXCEPTION 'La inversión % no es del producto %', k.nocontrato, upper(btrim(pproducto));
  END IF;
  IF k.estatuscontratoid = 2 THEN
    RAISE EXCEPTION 'La inversión % ya fue procesada', k.nocontrato;
  ELSIF k.estatuscontratoid = 4 THEN
    RAISE EXCEPTION 'La inversión % no ha sido depositada', k.nocontrato;
  ELSIF k.estatuscontratoid <> 1 THEN
    RAISE EXCEPTION 'La inversión % está cancelada', k.nocontrato;
  END IF;
  IF k.fechavencimiento IS NULL OR k.fechavencimiento > vfecha THEN
    RAISE EXCEPTION 'La inversión % vence el %; todavía no puede procesarse', k.nocontrato,
      coalesce(to_char(k.fechavencimiento, 'DD/MM/YYYY'), '(sin fecha)');
  END IF;
  IF k.saldo <> k.monto THEN
    RAISE EXCEPTION 'El saldo de la inversión % (%) no es su monto (%)', k.nocontrato, k.saldo, k.monto;
  END IF;
  -- Paid out before its funding, the contract would owe money from the run's date to the funding's.
  SELECT max(m.fecha) INTO vfondeo FROM movimientocontrato m WHERE m.contratoid = k.contratoid;
  IF vfondeo > vfecha THEN
    RAISE EXCEPTION 'La inversión % se depositó el %: el proceso no puede tener una fecha anterior', k.nocontrato,
      to_char(vfondeo, 'DD/MM/YYYY');
  END IF;
  -- The reinvestment is funded on the run's date, so that date must come before its maturity.
  IF preinvierte = 1 THEN
    PERFORM zexigefondeoantesdevencer('La reinversión de la inversión ' || k.nocontrato, vfecha,
                                      k.fechavencimiento + (k.fechavencimiento - k.fechacontrato),
                                      '; procese la inversión con una fecha anterior o sin reinvertir');
  END IF;

  SELECT * INTO s FROM sucursal x WHERE x.sucursalid = k.sucursalid;
  SELECT r.dias, r.bruto, r.isr, r.neto INTO vdias, vbruto, visr, vneto
  FROM zrendimientoalafecha(k.monto, k.tasa, k.fechacontrato, k.fechaultimopagointeres, k.fechavencimiento,
                            k.fechavencimiento, p.aplicaisr, s.tasaisr, s.parteexentaisr) r;
  vreinvertido := CASE WHEN preinvierte = 1 THEN k.monto + CASE WHEN k.accionvencimiento = 3 THEN vneto ELSE 0 END
                       ELSE 0 END;
  vpagado := k.monto + vneto - vreinvertido;
  -- While a loan it guarantees is owed, what its pledge holds stays in an investment: only a reinvestment that
  -- covers it may take the money, and the pledge goes with it.
  vcomprometido := zsaldocomprometido(k);
  IF vcomprometido > 0 AND vreinvertido < vcomprometido THEN
    IF preinvierte = 1 THEN
      RAISE EXCEPTION 'La inversión % garantiza préstamos sin liquidar por %: su reinversión de % no lo cubre',
        k.nocontrato, to_char(vcomprometido, 'FM999,999,999,990.00'), to_char(vreinvertido, 'FM999,999,999,990.00');
    END IF;
    RAISE EXCEPTION 'La inversión % garantiza préstamos sin liquidar: no puede pagarse mientras no se liquiden%', k.nocontrato,
      CASE WHEN k.monto + CASE WHEN k.accionvencimiento = 3 THEN vneto ELSE 0 END >= vcomprometido
           THEN '; puede reinvertirse' ELSE '' END;
  END IF;

  IF vpagado > 0 THEN
    IF zblank(p.productorendimiento) THEN
      RAISE EXCEPTION 'El producto % no tiene producto de rendimiento', p.productopid;
    END IF;
    SELECT * INTO yp FROM productop x WHERE x.productopid = p.productorendimiento;
    -- Paid into anything but a savings account (the investment itself, another one, social shares), the money
    -- could not be withdrawn: a product saved before the yield product had to be savings.
    IF yp.clasificacionproductoid IS DISTINCT FROM 1 OR vrendimiento = k.contratoid THEN
      RAISE EXCEPTION 'El producto de rendimiento % del producto % no es un producto de ahorro: corríjalo antes de procesar la inversión %',
        yp.productopid, p.productopid, k.nocontrato;
    END IF;
    IF vrendimiento IS NULL THEN
      -- Opened here: one per client, whichever run gets here first.
      PERFORM pg_advisory_xact_lock(hashtext('rendimiento'), k.clienteid);
      vrendimiento := zcontratorendimiento(k.clienteid, yp.productopid, k.sucursalid);
      IF vrendimiento IS NULL THEN
        PERFORM zcontratoterminos(yp.productopid, k.clienteid, vfecha, vfecha, 0, yp.tasa, 0);
        vrendimiento := zcontratoalta(k.sucursalid, k.promotor, yp.productopid, 0, k.clienteid, vserie, 0, 0, vfecha,
                                      vfecha, 0, yp.tasa, 0, vfecha, 0, 0, 0, 1);
      END IF;
    END IF;
    SELECT * INTO y FROM contrato x WHERE x.contratoid = vrendimiento FOR UPDATE;
    IF y.estatuscontratoid <> 1 THEN
      RAISE EXCEPTION 'El contrato de rendimiento % del cliente no está activo', y.nocontrato;
    END IF;
  END IF;

  vref := k.nocontrato::text;
  INSERT INTO procesocontrato (sucursalid, tipo, serie, fecha, polizaid)
  VALUES (k.sucursalid, 'VEN', vserie, vfecha,
          zpolizaproceso(k.sucursalid, vserie, vfecha, 'E', 'VENCIMIENTO DE LA INVERSION ' || vref, 'INVERSION'))
  RETURNING * INTO pr;

  IF preinvierte = 1 THEN
    -- The new investment runs the same term from the maturity, funded already.
    PERFORM zcontratoterminos(k.productopid, k.clienteid, k.fechavencimiento,
                              k.fechavencimiento + (k.fechavencimiento - k.fechacontrato), vreinvertido, p.tasa,
                              k.accionvencimiento);
    vnueva := zcontratoalta(k.sucursalid, k.promotor, k.productopid, 0, k.clienteid, vserie, 0, 0,
                            k.fechavencimiento, k.fechavencimiento + (k.fechavencimiento - k.fechacontrato),
                            vreinvertido, p.tasa, k.accionvencimiento, k.fechavencimiento, 0, 0, k.cuentaeje, 1);
    INSERT INTO beneficiario (contratoid, nombre, paterno, materno, porcentaje, parentesco, clienteid, calle,
                              noexterior, nointerior, entrecalles, referenciadomicilio, codigopostal, telefonocasa,
                              coloniaid, municipioid, estadoid)
    SELECT vnueva, b.nombre, b.paterno, b.materno, b.porcentaje, b.parentesco, b.clienteid, b.calle, b.noexterior,
           b.nointerior, b.entrecalles, b.referenciadomicilio, b.codigopostal, b.telefonocasa, b.coloniaid,
           b.municipioid, b.estadoid
    FROM beneficiario b WHERE b.contratoid = k.contratoid ORDER BY b.beneficiarioid;
    SELECT * INTO nk FROM contrato x WHERE x.contratoid = vnueva;
  END IF;

  -- The investment earns its interest, has its tax withheld and is paid out whole.
  IF vbruto > 0 THEN
    PERFORM zmovimientocontratoproceso(k, pr, 'INT', vbruto,
                                       'INTERES AL ' || to_char(k.fechavencimiento, 'DD/MM/YYYY'));
  END IF;
  IF visr > 0 THEN
    PERFORM zmovimientocontratoproceso(k, pr, 'ISR', -visr, 'ISR RETENIDO');
  END IF;
  PERFORM zmovimientocontratoproceso(k, pr, 'VEN', -(k.monto + vneto), 'VENCIMIENTO');
  IF vpagado > 0 THEN
    PERFORM zmovimientocontratoproceso(y, pr, 'PAG', vpagado, 'INVERSION ' || vref || ' VENCIDA');
  END IF;
  IF vreinvertido > 0 THEN
    PERFORM zmovimientocontratoproceso(nk, pr, 'REI', vreinvertido, 'REINVERSION DE LA INVERSION ' || vref);
  END IF;
  -- Its last interest payment stays: the reports at an earlier date still see the interest it was owed then.
  UPDATE contrato x SET estatuscontratoid = 2 WHERE x.contratoid = k.contratoid;

  -- Nothing accrued this interest in the ledger: the whole of it is an expense now.
  PERFORM zmovimientoproceso(pr.polizaid, p.cuentaintpagado, vbruto, 0, vref, 'INTERES INVERSION ' || p.productopid);
  PERFORM zmovimientoproceso(pr.polizaid, p.cuentaisr, 0, visr, vref, 'ISR INVERSION ' || p.productopid);
  PERFORM zmovimientoproceso(pr.polizaid, p.cuentamovimiento, k.monto, 0, vref, 'VENCIMIENTO ' || p.productopid);
  IF vpagado > 0 THEN
    PERFORM zmovimientoproceso(pr.polizaid, yp.cuentamovimiento, 0, vpagado, y.nocontrato::text,
                               'RENDIMIENTO ' || yp.productopid);
  END IF;
  IF vreinvertido > 0 THEN
    PERFORM zmovimientoproceso(pr.polizaid, p.cuentamovimiento, 0, vreinvertido, nk.nocontrato::text,
                               'REINVERSION ' || p.productopid);
  END IF;

  INSERT INTO vencimientoinversion (procesoid, contratoid, dias, capital, interesbruto, isr, interesneto, pagado,
                                    reinvertido, rendimientoid, reinversionid)
  VALUES (pr.procesoid, k.contratoid, vdias, k.monto, vbruto, visr, vneto, vpagado, vreinvertido,
          CASE WHEN vpagado > 0 THEN y.contratoid END, vnueva);
  -- The pledges of the loans not yet settled follow the money (the trigger on garantia accepts this move once the
  -- maturity above names the reinvestment); those of loans settled, cancelled or rejected keep their history.
  IF vnueva IS NOT NULL THEN
    UPDATE garantia g SET contratoid = vnueva
    FROM prestamo l
    WHERE g.contratoid = k.contratoid AND l.prestamoid = g.prestamoid AND l.estatusprestamoid IN (1, 2, 3, 4);
  END IF;
  RETURN QUERY SELECT pr.procesoid;
END $$;

-- The client's active contract of the yield product, in the investment's branch first; NULL when none.
CREATE OR REPLACE FUNCTION zcontratorendimiento(pclienteid integer, pproducto text, psucursalid integer)
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT x.contratoid FROM contrato x
  WHERE x.clienteid = pclienteid AND x.productopid = pproducto AND x.estatuscontratoid = 1
  ORDER BY x.sucursalid = psucursalid DESC, x.contratoid
  LIMIT 1;
$$;

-- ---- Reports.

-- The investments alive at a cut-off date (money in them at its end) with the interest they have earned to
-- it: key, name, number, product, start, maturity, last interest payment, rate, amount, term days, interest
-- days, gross interest, tax, net interest, promoter. Branch 0 all; empty key bounds open; product and promoter
-- '' or '<TODOS>' all.
CREATE OR REPLACE FUNCTION rsaldosinversiones(psucursalid integer, pfecha text, pclavedesde text, pclavehasta text,
                                              pproducto text, ppromotor text)
RETURNS TABLE (clave text, nombre text, nocontrato integer, productopid text, fechacontrato date,
               fechavencimiento date, fechaultimopagointeres date, tasa numeric, monto numeric, diast integer,
               diasp integer, interesbruto numeric, isr numeric, interesneto numeric, promotor text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := ztextdate(pfecha);
  vdesde text := zclaveclientenorm(pclavedesde);
  vhasta text := zclaveclientenorm(pclavehasta);
  vproducto text := nullif(nullif(upper(btrim(coalesce(pproducto, ''))), ''), '<TODOS>');
  vpromotor text := nullif(nullif(btrim(coalesce(ppromotor, '')), ''), '<TODOS>');
BEGIN
  IF vfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha de corte';
  END IF;
  RETURN QUERY
    SELECT zcsv(btrim(c.clave)), zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
           k.nocontrato, k.productopid::text, t.inicio, t.vence, t.ultimopago, round(k.tasa, 2), m.saldo,
           t.vence - t.inicio, r.dias, r.bruto, r.isr, r.neto, zcsv(k.promotor)
    FROM contrato k
    JOIN productop p ON p.productopid = k.productopid AND p.clasificacionproductoid = 2
    JOIN cliente c ON c.clienteid = k.clienteid
    -- What it held at the end of the day, and the dates of the funding that held it.
    CROSS JOIN LATERAL (SELECT sum(m.importe) AS saldo FROM movimientocontrato m
                        WHERE m.contratoid = k.contratoid AND m.fecha <= vfecha) m
    CROSS JOIN LATERAL zfechasinversion(k.contratoid, vfecha, k.fechacontrato, k.fechavencimiento,
                                        k.fechaultimopagointeres) t
    LEFT JOIN sucursal s ON s.sucursalid = k.sucursalid
    CROSS JOIN LATERAL zrendimientoalafecha(m.saldo, k.tasa, t.inicio, t.ultimopago, t.vence, vfecha, p.aplicaisr,
                                            s.tasaisr, s.parteexentaisr) r
    WHERE m.saldo > 0
      AND (coalesce(psucursalid, 0) <= 0 OR k.sucursalid = psucursalid)
      AND (vproducto IS NULL OR k.productopid = vproducto)
      AND (vpromotor IS NULL OR btrim(k.promotor) = vpromotor)
      AND zclaveenrango(c.clave, vdesde, vhasta)
    ORDER BY btrim(k.promotor), upper(btrim(c.clave)) COLLATE "C", k.nocontrato;
END $$;

-- The investment contracts started in a period: key, name, number, product, start, maturity, amount, rate,
-- promoter and status. Branch 0 all; empty key bounds open; product and promoter '' or '<TODOS>' all; the
-- status by its position in ascending id (0 and -1 all).
CREATE OR REPLACE FUNCTION rinversiones(psucursalid integer, pfechainicial text, pfechafinal text,
                                        pclavedesde text, pclavehasta text, pproducto text, pestatus integer,
                                        ppromotor text)
RETURNS TABLE (clave text, nombre text, nocontrato integer, productopid text, fechacontrato date,
               fechavencimiento date, monto numeric, tasa numeric, promotor text, estatus text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  desde date := ztextdate(pfechainicial);
  hasta date := ztextdate(pfechafinal);
  vdesde text := zclaveclientenorm(pclavedesde);
  vhasta text := zclaveclientenorm(pclavehasta);
  vproducto text := nullif(nullif(upper(btrim(coalesce(pproducto, ''))), ''), '<TODOS>');
  vpromotor text := nullif(nullif(btrim(coalesce(ppromotor, '')), ''), '<TODOS>');
  vestatus integer;
BEGIN
  IF desde IS NULL OR hasta IS NULL THEN
    RAISE EXCEPTION 'No ha especificado el periodo del reporte';
  END IF;
  IF coalesce(pestatus, 0) > 0 THEN
    vestatus := coalesce(zcatalogoposicion('estatuscontrato', pestatus), -1);
  END IF;
  RETURN QUERY
    SELECT zcsv(btrim(c.clave)), zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
           k.nocontrato, k.productopid::text, k.fechacontrato, k.fechavencimiento, k.monto, round(k.tasa, 2),
           zcsv(k.promotor), zcsv(e.descripcion)
    FROM contrato k
    JOIN productop p ON p.productopid = k.productopid AND p.clasificacionproductoid = 2
    JOIN cliente c ON c.clienteid = k.clienteid
    LEFT JOIN estatuscontrato e ON e.estatuscontratoid = k.estatuscontratoid
    WHERE k.fechacontrato BETWEEN desde AND hasta
      AND (coalesce(psucursalid, 0) <= 0 OR k.sucursalid = psucursalid)
      AND (vestatus IS NULL OR k.estatuscontratoid = vestatus)
      AND (vproducto IS NULL OR k.productopid = vproducto)
      AND (vpromotor IS NULL OR btrim(k.promotor) = vpromotor)
      AND zclaveenrango(c.clave, vdesde, vhasta)
    ORDER BY btrim(k.promotor), upper(btrim(c.clave)) COLLATE "C", k.fechacontrato, k.nocontrato;
END $$;
