-- Accruals (rules in db/accounting/REGLAS.md): the interest savings contracts, investments and loans earn in a
-- span, and the loan accrual process that books the loans' ordinary interest as it accrues.

-- ---- Loans: the daily rule.

-- The day after which an instalment's accrual period starts, from the previous instalment's due date: that
-- date (the delivery for the first); two instalments moved onto one working day: the second period is its
-- due date alone.
CREATE OR REPLACE FUNCTION zinicioperiodo(pvenceanterior date, pvence date, pentrega date)
RETURNS date LANGUAGE sql IMMUTABLE AS $$
  SELECT least(coalesce(pvenceanterior, pentrega), pvence - 1);
$$;

-- What an instalment accrues on each day of its period but the last: its interest over the period's days,
-- to the cent downwards.
CREATE OR REPLACE FUNCTION zdevengodia(pinteres numeric, pinicio date, pvence date) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT trunc(pinteres / (pvence - pinicio), 2);
$$;

-- What an instalment has accrued by the end of pfecha: nothing up to the period's start, a day's amount for
-- each day of it, all its interest from its due date on.
CREATE OR REPLACE FUNCTION zdevengadoal(pinteres numeric, pinicio date, pvence date, pfecha date) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pfecha >= pvence THEN pinteres WHEN pfecha <= pinicio THEN 0.00
              ELSE zdevengodia(pinteres, pinicio, pvence) * (pfecha - pinicio) END;
$$;

-- The ordinary interest of every disbursed loan, day by day, from pdesde to phasta. Each instalment's stored
-- interest is spread evenly, to the cent downwards, over the days of its period (from the day after the
-- previous due date, or after the delivery, to its own due date), the remainder on its due date; so the days
-- of a period add up to its interest. Nothing accrues after the last due date or after a settlement. Each day
-- carries the days overdue it ended with (from the oldest instalment due before it and not paid in full by
-- then, a payment cancelled later counting until its cancellation, as in cartera_al) and its class: 0 current,
-- 1 in arrears up to the product's transfer days (90 when it sets none), 2 past due. With them the
-- instalment's accrual to that day (acumulado). With pcancelado the days before a settlement accrue the
-- interest it cancelled later, as they did then (what the reports show); without it, only what the
-- instalments hold now (what the process may still book: never interest already cancelled).
-- Plain SQL, so that a caller's filter on the loan reaches the tables.
CREATE OR REPLACE FUNCTION zdevengosal(pdesde date, phasta date, pcancelado boolean)
RETURNS TABLE (prestamoid integer, amortizacionid integer, noamortizacion integer, dia integer, fecha date,
               interes numeric, acumulado numeric, diasatraso integer, clase integer)
LANGUAGE sql STABLE AS $$
  SELECT x.prestamoid, x.amortizacionid, x.noamortizacion, g.dia, f.fecha,
         CASE WHEN g.dia = k.dias THEN v.interes - v.diario * (k.dias - 1) ELSE v.diario END,
         CASE WHEN g.dia = k.dias THEN v.interes ELSE v.diario * g.dia END,
         t.atraso,
         CASE WHEN t.atraso = 0 THEN 0 WHEN NOT zprestamovencido(t.atraso, a.diastraspaso) THEN 1 ELSE 2 END
  FROM prestamo p
  JOIN productoa a ON a.producto = p.producto
  -- The spans (desde to the day before hasta) in which a payment cancelled since stood and, with the payments
  -- standing beside it, covered an instalment's capital, interest and charges: the instalment was paid then (a
  -- payment covers late interest and tax before capital). The schedule no longer shows it; the payment lines
  -- do. Only the loans with a cancelled payment, all at once: most have none.
  LEFT JOIN (
    SELECT s.prestamoid, array_agg(s.noamortizacion) AS numero, array_agg(s.desde) AS desde,
           array_agg(s.hasta) AS hasta
    FROM (
      SELECT v.prestamoid, v.noamortizacion, v.dia AS desde,
             coalesce(lead(v.dia) OVER (PARTITION BY v.prestamoid, v.amortizacionid ORDER BY v.dia),
                      'infinity') AS hasta,
             v.cubierta AND v.cancelados > 0 AS pagada
      FROM (
        SELECT y.prestamoid, y.amortizacionid, y.noamortizacion, m.dia,
               sum(sum(m.capital)) OVER w >= y.capital AND sum(sum(m.interes)) OVER w >= y.interes
                 AND sum(sum(m.otros)) OVER w >= y.otros + y.seguro AS cubierta,
               sum(sum(m.cancelado)) OVER w AS cancelados
        FROM amortizacion y
        JOIN abonoprestamodetalle d ON d.amortizacionid = y.amortizacionid
        JOIN abonoprestamo b ON b.abonoprestamoid = d.abonoprestamoid
        LEFT JOIN cancelacionfolio z ON b.cancelado = 1 AND z.folioid = b.folioid
        -- Each line counts from its payment's day, and a cancelled one until its cancellation.
        CROSS JOIN LATERAL (
          SELECT b.fecha AS dia, d.capital, d.interes + d.bonificacioninteres AS interes, d.otros, b.cancelado
          UNION ALL
          SELECT z.fecha, -d.capital, -d.interes - d.bonificacioninteres, -d.otros, -1 WHERE b.cancelado = 1
        ) m
        WHERE (b.cancelado = 0 OR z.fecha > b.fecha)
          AND y.prestamoid IN (SELECT n.prestamoid FROM abonoprestamo n WHERE n.cancelado = 1)
        GROUP BY y.amortizacionid, m.dia
        WINDOW w AS (PARTITION BY y.prestamoid, y.amortizacionid ORDER BY m.dia)
      ) v
    ) s
    WHERE s.pagada
    GROUP BY s.prestamoid
  ) u ON u.prestamoid = p.prestamoid
  JOIN amortizacion x ON x.prestamoid = p.prestamoid AND x.fechavencimiento >= pdesde
  -- (OFFSET 0 keeps each of these laterals one evaluation per row, however often its columns are used.)
  CROSS JOIN LATERAL (
    SELECT zinicioperiodo((SELECT y.fechavencimiento FROM amortizacion y
                           WHERE y.prestamoid = x.prestamoid AND y.noamortizacion = x.noamortizacion - 1),
                          x.fechavencimiento, p.fechaentrega) AS inicio
    OFFSET 0
  ) i
  CROSS JOIN LATERAL (SELECT x.fechavencimiento - i.inicio AS dias,
                             zdevengodia(x.interes, i.inicio, x.fechavencimiento) AS diario,
                             zdevengodia(x.interes + x.interescancelado, i.inicio, x.fechavencimiento) AS diarioantes) k
  -- The earlier instalments still owed when the period starts (paid: the day of their last payment).
  CROSS JOIN LATERAL (
    SELECT array_agg(y.noamortizacion) AS numero, array_agg(y.fechavencimiento) AS vence,
           array_agg(CASE WHEN y.estatus = 2 THEN y.fechapago ELSE 'infinity'::date END) AS pagada
    FROM amortizacion y
    WHERE y.prestamoid = x.prestamoid AND y.noamortizacion < x.noamortizacion
      AND (y.estatus < 2 OR y.fechapago > i.inicio)
  ) e
  CROSS JOIN LATERAL generate_series(greatest(i.inicio + 1, pdesde) - i.inicio,
                                     least(x.fechavencimiento, phasta, p.fechaliquidacion) - i.inicio) AS g (dia)
  CROSS JOIN LATERAL (SELECT i.inicio + g.dia AS fecha) f
  -- The interest the instalment held that day: the settlement's day already ends without what it cancelled.
  CROSS JOIN LATERAL (
    SELECT CASE WHEN pcancelado AND f.fecha < p.fechaliquidacion THEN x.interes + x.interescancelado
                ELSE x.interes END AS interes,
           CASE WHEN pcancelado AND f.fecha < p.fechaliquidacion THEN k.diarioantes ELSE k.diario END AS diario
  ) v
  CROSS JOIN LATERAL (
    SELECT CASE WHEN e.vence IS NULL THEN 0
                WHEN u.numero IS NULL
                  THEN coalesce((SELECT f.fecha - min(o.vence) FROM unnest(e.vence, e.pagada) AS o (vence, pagada)
                                 WHERE o.vence < f.fecha AND o.pagada > f.fecha), 0)
                -- (apart: the day's check on the spans costs the loans without them a third more)
                ELSE coalesce((SELECT f.fecha - min(o.vence)
                               FROM unnest(e.numero, e.vence, e.pagada) AS o (numero, vence, pagada)
                               WHERE o.vence < f.fecha AND o.pagada > f.fecha
                                 AND NOT EXISTS (SELECT 1 FROM unnest(u.numero, u.desde, u.hasta)
                                                                 AS q (numero, desde, hasta)
                                                 WHERE q.numero = o.numero AND q.desde <= f.fecha
                                                   AND f.fecha < q.hasta)), 0) END AS atraso
    OFFSET 0
  ) t
  WHERE p.estatusprestamoid IN (3, 4, 6) AND p.fechaentrega IS NOT NULL AND i.inicio < phasta;
$$;

-- The days as they were: what the enquiries, lists and reports read.
CREATE OR REPLACE FUNCTION zdevengos(pdesde date, phasta date)
RETURNS TABLE (prestamoid integer, amortizacionid integer, noamortizacion integer, dia integer, fecha date,
               interes numeric, acumulado numeric, diasatraso integer, clase integer)
LANGUAGE sql STABLE AS $$
  SELECT * FROM zdevengosal(pdesde, phasta, true);
$$;

-- One loan's accrual day by day, for its enquiry: the day of the instalment's period, the instalment, the
-- date, the outstanding capital at the end of the day and its current and past-due parts (all of it past
-- due once the loan is), the day's interest, the days overdue and the class. The capital is that of the
-- payments that stood at the end of the day, as in the portfolio at a date: a cancelled payment counts
-- only before the day of its cancellation.
CREATE OR REPLACE FUNCTION zdevengodiario(pprestamoid integer, pdesde date, phasta date)
RETURNS TABLE (dia integer, noamortizacion integer, fecha date, saldoinsoluto numeric, saldovigente numeric,
               saldovencido numeric, interes numeric, diasatraso integer, clase integer)
LANGUAGE sql STABLE AS $$
  SELECT z.dia, z.noamortizacion, z.fecha, s.saldo, CASE WHEN z.clase = 2 THEN 0 ELSE s.saldo END,
         CASE WHEN z.clase = 2 THEN s.saldo ELSE 0 END, z.interes, z.diasatraso, z.clase
  FROM zdevengos(pdesde, phasta) z
  JOIN prestamo p ON p.prestamoid = z.prestamoid
  CROSS JOIN LATERAL (SELECT p.monto - coalesce(sum(b.capital), 0) AS saldo FROM abonoprestamo b
                      WHERE b.prestamoid = p.prestamoid AND b.fecha <= z.fecha
                        AND (b.cancelado = 0 OR EXISTS (SELECT 1 FROM cancelacionfolio c
                                                        WHERE c.folioid = b.folioid AND c.fecha > z.fecha))) s
  WHERE z.prestamoid = pprestamoid
  ORDER BY z.fecha, z.noamortizacion;
$$;

-- ---- Loans: the accrual list.

-- The span of an accrual list or report, 'dd/mm/yyyy' to 'dd/mm/yyyy' read day first whatever the session's
-- DateStyle: both dates, the first not after the last.
CREATE OR REPLACE FUNCTION zperiododmy(pdesde text, phasta text, OUT desde date, OUT hasta date)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  desde := zdmy(pdesde);
  hasta := zdmy(phasta);
  IF desde IS NULL OR hasta IS NULL THEN
    RAISE EXCEPTION 'No ha especificado el periodo del devengamiento';
  END IF;
  IF desde > hasta THEN
    RAISE EXCEPTION 'La fecha inicial (%) es posterior a la final (%)', to_char(desde, 'DD/MM/YYYY'),
      to_char(hasta, 'DD/MM/YYYY');
  END IF;
END $$;

-- The loans in force in a span ('dd/mm/yyyy' to 'dd/mm/yyyy'): id, the span's days the loan accrued in
-- (first and last), key, name, number, product, rate, delivery, maturity, days overdue, current and past-due
-- balance at the last of those days (the payments that stood then, as in the enquiry above), and the interest
-- accrued in them, whole and split into current, in arrears and past due (memorandum accounts).
-- A loan that ended (matured or was settled) before the span with days the process has not accrued comes with
-- those days instead: the process reaches only the loans listed, and a loan maturing between two runs would
-- otherwise never have its last days booked.
CREATE OR REPLACE FUNCTION sdevengamientoprestamo(pdesde text, phasta text)
RETURNS TABLE (prestamoid integer, inicio date, fin date, clave text, nombre text, noprestamo text, producto text,
               tasa numeric, fechaentrega date, fechavencimiento date, diasatraso integer, saldovigente numeric,
               saldovencido numeric, devengado numeric, devengadovigente numeric, devengadovencido numeric,
               devengadoorden numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off AS $$
DECLARE
  vdesde date;
  vhasta date;
BEGIN
  SELECT x.desde, x.hasta INTO vdesde, vhasta FROM zperiododmy(pdesde, phasta) x;
  RETURN QUERY
    SELECT p.prestamoid, d.inicio, d.fin, zcsv(btrim(c.clave)),
           zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
           zcsv(p.noprestamo), p.producto::text, round(p.tasanormal, 2), p.fechaentrega, p.fechavencimiento,
           d.atraso, CASE WHEN d.clase = 2 THEN 0.00 ELSE s.saldo END, CASE WHEN d.clase = 2 THEN s.saldo ELSE 0.00 END,
           d.vigente + d.vencido + d.orden, d.vigente, d.vencido, d.orden
    FROM (SELECT z.prestamoid, min(z.fecha) AS inicio, max(z.fecha) AS fin,
                 coalesce(sum(z.interes) FILTER (WHERE z.clase = 0), 0.00) AS vigente,
                 coalesce(sum(z.interes) FILTER (WHERE z.clase = 1), 0.00) AS vencido,
                 coalesce(sum(z.interes) FILTER (WHERE z.clase = 2), 0.00) AS orden,
                 (array_agg(z.diasatraso ORDER BY z.fecha DESC))[1] AS atraso,
                 (array_agg(z.clase ORDER BY z.fecha DESC))[1] AS clase
          FROM zdevengos(vdesde, vhasta) z
          GROUP BY z.prestamoid
          UNION ALL
          -- Ended (matured or settled) before the span, and accrued only up to a day before that end: the
          -- days left, all of them before the span. (Each part grouped on its own, so that the planner still
          -- knows how many loans come out.)
          SELECT z.prestamoid, min(z.fecha) AS inicio, max(z.fecha) AS fin,
                 coalesce(sum(z.interes) FILTER (WHERE z.clase = 0), 0.00) AS vigente,
                 coalesce(sum(z.interes) FILTER (WHERE z.clase = 1), 0.00) AS vencido,
                 coalesce(sum(z.interes) FILTER (WHERE z.clase = 2), 0.00) AS orden,
                 (array_agg(z.diasatraso ORDER BY z.fecha DESC))[1] AS atraso,
                 (array_agg(z.clase ORDER BY z.fecha DESC))[1] AS clase
          FROM prestamo q
          CROSS JOIN LATERAL (SELECT coalesce(q.fechadevengo, q.fechaentrega) AS devengo,
                                     least(q.fechavencimiento, q.fechaliquidacion) AS fin) k
          CROSS JOIN LATERAL zdevengos(k.devengo + 1, k.fin) z
          WHERE q.estatusprestamoid IN (3, 4, 6) AND k.fin < vdesde AND k.devengo < k.fin
            AND z.prestamoid = q.prestamoid
          GROUP BY z.prestamoid) d
    JOIN prestamo p ON p.prestamoid = d.prestamoid
    JOIN cliente c ON c.clienteid = p.clienteid
    CROSS JOIN LATERAL (SELECT p.monto - coalesce(sum(b.capital), 0) AS saldo FROM abonoprestamo b
                        WHERE b.prestamoid = p.prestamoid AND b.fecha <= d.fin
                          AND (b.cancelado = 0 OR EXISTS (SELECT 1 FROM cancelacionfolio c
                                                          WHERE c.folioid = b.folioid AND c.fecha > d.fin))) s
    ORDER BY p.sucursalid, p.noprestamo COLLATE "C", p.prestamoid;
END $$;

-- ---- Loans: the accrual process.

-- One accrual of a loan: the days it covered, what accrued in them (current, in arrears, past due) and the
-- entry that booked it (none when nothing was left to book). A loan's accruals never overlap: each starts
-- the day after the loan's accrual date, which it moves.
CREATE TABLE IF NOT EXISTS devengoprestamo (
  devengoprestamoid  serial PRIMARY KEY,
  prestamoid         integer NOT NULL REFERENCES prestamo (prestamoid),
  fechainicial       date NOT NULL,
  fechafinal         date NOT NULL,
  vigente            numeric(18,2) NOT NULL CHECK (vigente >= 0),
  vencido            numeric(18,2) NOT NULL CHECK (vencido >= 0),
  orden              numeric(18,2) NOT NULL CHECK (orden >= 0),
  polizaid           integer REFERENCES poliza (polizaid),
  serie              character(3) NOT NULL,
  fechaalta          timestamptz NOT NULL DEFAULT now(),
  CHECK (fechainicial <= fechafinal),
  UNIQUE (prestamoid, fechainicial)
);

-- Books the ordinary interest a loan accrued from the day after its accrual date (its delivery the first
-- time) to today, never past its maturity or its settlement, in one entry of today's open period: a current
-- or in-arrears day debits the accrued receivable and credits interest income, a past-due day the
-- memorandum accounts. Interest the loan already paid or had waived for those days is not booked again.
-- Records the accrual and the new accrual date, so that no day is accrued twice. The user is the session's.
CREATE OR REPLACE FUNCTION devengaprestamo(pprestamoid integer)
RETURNS TABLE (devengoprestamoid integer, fechainicial date, fechafinal date, vigente numeric, vencido numeric,
               orden numeric, polizaid integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET jit = off
SET plan_cache_mode = force_generic_plan AS $$
DECLARE
  u usuario%ROWTYPE;
  vserie character(3);
  vhoy date := current_date;
  p prestamo%ROWTYPE;
  a productoa%ROWTYPE;
  vdesde date;
  vhasta date;
  t record;
  vperiodo integer;
  vpoliza integer;
  vid integer;
BEGIN
  u := zllamador('devengaprestamo');
  vserie := coalesce(zseriesesion(), u.serie);
  IF vserie IS NULL THEN
    RAISE EXCEPTION 'El devengamiento lo registra un usuario del sistema y la sesión no tiene uno';
  END IF;
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', coalesce(pprestamoid, 0);
  END IF;
  IF p.estatusprestamoid NOT IN (3, 4, 6) OR p.fechaentrega IS NULL THEN
    RAISE EXCEPTION 'El préstamo % no ha sido entregado', coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  -- The process commits loan by loan; it does not wait for each commit to reach the disk. A crash can lose
  -- the last accruals whole (entry, row and date together), and the next run books those days again.
  PERFORM set_config('synchronous_commit', 'off', true);
  -- Today's period must be open, whether or not there is anything to book.
  vperiodo := zperiodofecha(p.sucursalid, vhoy);
  vdesde := coalesce(p.fechadevengo, p.fechaentrega) + 1;
  vhasta := least(vhoy, p.fechavencimiento, p.fechaliquidacion);
  IF vhasta IS NULL OR vhasta < vdesde THEN
    RETURN;
  END IF;

  -- Per instalment: what its days accrued by class, held to what the daily rule leaves to accrue (nothing
  -- more once a settlement cut its interest); then the part already paid or waived (the interest cleared
  -- and not yet matched to an accrual) is matched and not booked; the rest is booked.
  WITH s AS (
    SELECT z.amortizacionid, sum(z.interes) FILTER (WHERE z.clase = 0) AS s0,
           sum(z.interes) FILTER (WHERE z.clase = 1) AS s1, sum(z.interes) FILTER (WHERE z.clase = 2) AS s2,
           max(z.acumulado) AS acumulado
    FROM zdevengosal(vdesde, vhasta, false) z
    WHERE z.prestamoid = p.prestamoid
    GROUP BY z.amortizacionid
  ), c AS (
    SELECT x.amortizacionid, a0.v0, a1.v1, a2.v2, m.mv, least(a2.v2, q.q - m.mv) AS mo
    FROM s JOIN amortizacion x ON x.amortizacionid = s.amortizacionid
    CROSS JOIN LATERAL (SELECT least(coalesce(s.s0, 0.00) + coalesce(s.s1, 0.00) + coalesce(s.s2, 0.00),
                                     greatest(s.acumulado - x.interesdevengado - x.interesorden, 0)) AS tope) l
    CROSS JOIN LATERAL (SELECT least(coalesce(s.s0, 0.00), l.tope) AS v0) a0
    CROSS JOIN LATERAL (SELECT least(coalesce(s.s1, 0.00), l.tope - a0.v0) AS v1) a1
    CROSS JOIN LATERAL (SELECT l.tope - a0.v0 - a1.v1 AS v2) a2
    CROSS JOIN LATERAL (SELECT greatest(x.interespagado + x.bonificacioninteres - x.devengadosaldado
                                        - x.ordensaldado, 0) AS q) q
    CROSS JOIN LATERAL (SELECT least(a0.v0 + a1.v1, q.q) AS mv) m
  ), w AS (
    UPDATE amortizacion y SET interesdevengado = y.interesdevengado + c.v0 + c.v1,
      devengadosaldado = y.devengadosaldado + c.mv, interesorden = y.interesorden + c.v2,
      ordensaldado = y.ordensaldado + c.mo
    FROM c WHERE y.amortizacionid = c.amortizacionid
    RETURNING c.v0, c.v1, c.v2, c.mv, c.mo
  )
  SELECT coalesce(sum(w.v0), 0) AS vigente, coalesce(sum(w.v1), 0) AS vencido, coalesce(sum(w.v2), 0) AS orden,
         coalesce(sum(w.v0 + w.v1 - w.mv), 0) AS registro, coalesce(sum(w.v2 - w.mo), 0) AS registroorden
  INTO t FROM w;

  IF t.registro + t.registroorden > 0 THEN
    SELECT * INTO a FROM productoa x WHERE x.producto = p.producto;
    vpoliza := zpolizaprocesoperiodo(vperiodo, p.sucursalid, vserie, vhoy, 'D', 'DEVENGAMIENTO DEL PRESTAMO ' ||
                                     p.noprestamo || ' DEL ' || to_char(vdesde, 'DD/MM/YYYY') || ' AL ' ||
                                     to_char(vhasta, 'DD/MM/YYYY'), 'DEVENGO');
    PERFORM zmovimientoproceso(vpoliza, a.cuentanormaldevengadovigente, t.registro, 0, p.noprestamo,
                               'INTERES DEVENGADO');
    PERFORM zmovimientoproceso(vpoliza, a.cuentainteresnormal, 0, t.registro, p.noprestamo, 'INTERES DEVENGADO');
    PERFORM zmovimientoproceso(vpoliza, a.cuentaordendeudornormal, t.registroorden, 0, p.noprestamo,
                               'INTERES DEVENGADO DE CARTERA VENCIDA');
    PERFORM zmovimientoproceso(vpoliza, a.cuentaordenacreedornormal, 0, t.registroorden, p.noprestamo,
                               'INTERES DEVENGADO DE CARTERA VENCIDA');
  END IF;
  INSERT INTO devengoprestamo (prestamoid, fechainicial, fechafinal, vigente, vencido, orden, polizaid, serie)
  VALUES (p.prestamoid, vdesde, vhasta, t.vigente, t.vencido, t.orden, vpoliza, vserie)
  RETURNING devengoprestamo.devengoprestamoid INTO vid;
  UPDATE prestamo x SET fechadevengo = vhasta WHERE x.prestamoid = p.prestamoid;
  RETURN QUERY SELECT vid, vdesde, vhasta, t.vigente, t.vencido, t.orden, vpoliza;
END $$;

-- ---- Savings and investments.

-- The first day of a month of the accrual windows; a month that does not exist is refused.
CREATE OR REPLACE FUNCTION zmesdevengo(pejercicio integer, pperiodo integer) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF coalesce(pejercicio, 0) NOT BETWEEN 1900 AND 9999 OR coalesce(pperiodo, 0) NOT BETWEEN 1 AND 12 THEN
    RAISE EXCEPTION 'El periodo % del ejercicio % no es válido', coalesce(pperiodo, 0), coalesce(pejercicio, 0);
  END IF;
  RETURN make_date(pejercicio, pperiodo, 1);
END $$;

-- The savings rule, one for the accrual list and the account's enquiry: over a span of days (pinicio to pfin),
-- the sum of the balances each day ended with, per contract, from the contract's movements. The average is
-- that sum over the span's days; the interest is the sum at the contract's yearly rate on a 360-day year, to
-- the cent. Plain SQL, so that a caller's filter on the contract reaches the movements.
CREATE OR REPLACE FUNCTION zsaldodiasahorro(pinicio date, pfin date)
RETURNS TABLE (contratoid integer, saldodias numeric)
LANGUAGE sql STABLE AS $$
  SELECT x.contratoid, sum(x.importe * (pfin - greatest(x.fecha, pinicio) + 1))
  FROM movimientocontrato x
  WHERE x.fecha <= pfin
  GROUP BY x.contratoid;
$$;

CREATE OR REPLACE FUNCTION zinteresahorro(psaldodias numeric, ptasa numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT round(coalesce(psaldodias, 0) * coalesce(ptasa, 0) / 36000, 2);
$$;

-- The savings contracts (classification 1, the reserved non-client's aside) of a branch (0: every branch)
-- with a balance in a month: branch, key, name, product, yearly rate, and the month's average balance and
-- interest by the savings rule above.
CREATE OR REPLACE FUNCTION sdevengamientoahorro(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (sucursal text, clave text, nombre text, producto text, tasa numeric, saldopromedio numeric,
               interesdevengado numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vinicio date := zmesdevengo(pejercicio, pperiodo);
  vfin date := (vinicio + interval '1 month - 1 day')::date;
  vdias integer := vfin - vinicio + 1;
BEGIN
  RETURN QUERY
    SELECT zcsv(s.nombre::text), zcsv(btrim(c.clave)),
           zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)), k.productopid::text,
           round(k.tasa, 2), round(m.saldodias / vdias, 2), zinteresahorro(m.saldodias, k.tasa)
    FROM zsaldodiasahorro(vinicio, vfin) m
    JOIN contrato k ON k.contratoid = m.contratoid
    JOIN productop p ON p.productopid = k.productopid AND p.clasificacionproductoid = 1
    JOIN cliente c ON c.clienteid = k.clienteid
    LEFT JOIN sucursal s ON s.sucursalid = k.sucursalid
    WHERE m.saldodias > 0 AND k.clienteid > 1
      AND (coalesce(psucursalid, 0) <= 0 OR k.sucursalid = psucursalid)
    ORDER BY k.sucursalid, upper(btrim(c.clave)) COLLATE "C", k.productopid, k.nocontrato;
END $$;

-- The investments (classification 2) of a branch (0: every branch) in force in a month: branch, key, name,
-- product, rate, classification, start, maturity, the days of the month they earned interest on, capital,
-- and the interest of those days by the investments' one model: what it had earned by the month's last day
-- less what it had earned by the day before its first, so that the months of an investment add up to what
-- its maturity pays. Both on the dates of the funding that held its money at the month's end: a cancelled
-- funding done again has moved the contract's since, and a past month keeps what it gave. Left waiting for
-- its deposit again (or cancelled) by such a cancellation, it still shows in the months whose end it held
-- the money at.
CREATE OR REPLACE FUNCTION sdevengamientoinversion(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (sucursal text, clave text, nombre text, producto text, tasa numeric, clasificacion text,
               fechacontrato date, fechavencimiento date, dias integer, capital numeric, interesdevengado numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vinicio date := zmesdevengo(pejercicio, pperiodo);
  vfin date := (vinicio + interval '1 month - 1 day')::date;
BEGIN
  RETURN QUERY
    SELECT zcsv(s.nombre::text), zcsv(btrim(c.clave)),
           zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)), k.productopid::text,
           round(k.tasa, 2), zcsv(l.descripcion::text), f.inicio, f.vence, d.hasta - d.antes,
           k.monto, zinteresinversion(k.monto, k.tasa, d.hasta) - zinteresinversion(k.monto, k.tasa, d.antes)
    FROM contrato k
    JOIN productop p ON p.productopid = k.productopid AND p.clasificacionproductoid = 2
    JOIN cliente c ON c.clienteid = k.clienteid
    LEFT JOIN clasificacionproducto l ON l.clasificacionproductoid = p.clasificacionproductoid
    LEFT JOIN sucursal s ON s.sucursalid = k.sucursalid
    CROSS JOIN LATERAL zfechasinversion(k.contratoid, vfin, k.fechacontrato, k.fechavencimiento,
                                        k.fechaultimopagointeres) f
    CROSS JOIN LATERAL (SELECT zdiasinteres(f.inicio, f.ultimopago, f.vence, vfin) AS hasta,
                               zdiasinteres(f.inicio, f.ultimopago, f.vence, vinicio - 1) AS antes) d
    WHERE (k.estatuscontratoid IN (1, 2)
           OR (SELECT sum(x.importe) FROM movimientocontrato x
               WHERE x.contratoid = k.contratoid AND x.fecha <= vfin) > 0)
      AND d.hasta > d.antes
      AND (coalesce(psucursalid, 0) <= 0 OR k.sucursalid = psucursalid)
    ORDER BY k.sucursalid, upper(btrim(c.clave)) COLLATE "C", k.nocontrato;
END $$;

-- ---- The ledger's rules on the loans (see zverificacontabilidad).

CREATE OR REPLACE FUNCTION zverificacontabilidadprestamos()
RETURNS TABLE (problema text, detalle text)
LANGUAGE sql STABLE AS $$
  -- The accrued receivable in the ledger is what the loans of the products booking on it accrued and still
  -- owe of it.
  SELECT 'INTERES DEVENGADO POR COBRAR', format('cuenta %s: contabilidad %s, prestamos %s', rtrim(r.cuenta),
         coalesce(l.saldo, 0), coalesce(d.saldo, 0))
  FROM (SELECT DISTINCT a.cuentanormaldevengadovigente AS cuenta FROM productoa a
        WHERE a.cuentanormaldevengadovigente IS NOT NULL) r
  LEFT JOIN LATERAL (SELECT sum(m.cargo - m.abono) AS saldo FROM movipoliza m WHERE m.cuenta = r.cuenta) l ON true
  LEFT JOIN LATERAL (SELECT sum(x.interesdevengado - x.devengadosaldado) AS saldo
                     FROM productoa a JOIN prestamo p ON p.producto = a.producto
                     JOIN amortizacion x ON x.prestamoid = p.prestamoid
                     WHERE a.cuentanormaldevengadovigente = r.cuenta) d ON true
  WHERE coalesce(l.saldo, 0) <> coalesce(d.saldo, 0)
  UNION ALL
  -- No instalment holds accrued interest beyond the interest it still owes.
  SELECT 'DEVENGADO MAYOR AL ADEUDO', format('amortizacion %s del prestamo %s', x.noamortizacion, x.prestamoid)
  FROM amortizacion x
  WHERE x.interesdevengado - x.devengadosaldado + x.interesorden - x.ordensaldado
        > x.interes - x.interespagado - x.bonificacioninteres
  UNION ALL
  -- A loan's accruals are what its instalments accrued.
  SELECT 'DEVENGO SIN SUS AMORTIZACIONES', format('prestamo %s: devengos %s, amortizaciones %s', d.prestamoid,
         d.total, coalesce(x.total, 0))
  FROM (SELECT v.prestamoid, sum(v.vigente + v.vencido + v.orden) AS total FROM devengoprestamo v
        GROUP BY v.prestamoid) d
  LEFT JOIN LATERAL (SELECT sum(y.interesdevengado + y.interesorden) AS total FROM amortizacion y
                     WHERE y.prestamoid = d.prestamoid) x ON true
  WHERE d.total <> coalesce(x.total, 0);
$$;
