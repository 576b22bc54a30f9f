-- Cancellation of a registered folio, by the folio's own type: an ordinary receipt (deposits, withdrawals,
-- investment funding, and the bank movement of a registration sent to a bank account), a disbursement or a
-- loan payment. Nothing is deleted but a disbursed loan's schedule: contract balances move back through
-- contra movements of a cancellation process, the journal entry is reversed by an entry of its own in the
-- period of the cancellation date, and the folio keeps who cancelled it, when and why.

-- One row per cancelled folio.
CREATE TABLE IF NOT EXISTS cancelacionfolio (
  folioid        integer PRIMARY KEY REFERENCES folio,
  sucursalid     integer NOT NULL REFERENCES sucursal,
  procesoid      bigint REFERENCES procesocontrato,
  polizaid       integer REFERENCES poliza,
  fecha          date NOT NULL,
  serie          character(3) NOT NULL REFERENCES usuario,
  concepto       varchar(120) NOT NULL DEFAULT '',
  fechaalta      timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS cancelacionfolio_fecha ON cancelacionfolio (sucursalid, fecha);

-- The day a loan payment's folio was cancelled (what a figure at a past day asks of it); NULL while it stands. One marked cancelled without its
-- record counts as cancelled on its own day.
CREATE OR REPLACE FUNCTION zabonocancelado(b abonoprestamo) RETURNS date
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT z.fecha FROM cancelacionfolio z WHERE z.folioid = b.folioid),
                  CASE WHEN b.cancelado = 1 THEN b.fecha END);
$$;

-- The contra type of each cash movement type a folio holds.
CREATE OR REPLACE FUNCTION ztipocontra(ptipo text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE ptipo WHEN 'DEP' THEN 'CDE' WHEN 'RET' THEN 'CRE' WHEN 'IDE' THEN 'CID' WHEN 'INV' THEN 'CIN'
                    WHEN 'DIS' THEN 'CDI' END;
$$;

-- The movement sent to a bank by a folio's transaction: transaction numbers repeat across branches, so the
-- movement's entry must be in the folio's branch.
CREATE OR REPLACE FUNCTION zmovibancofolio(f folio) RETURNS SETOF integer
LANGUAGE sql STABLE AS $$
  SELECT x.movibancoid FROM movibanco x JOIN poliza z ON z.polizaid = x.polizaid
  WHERE x.transaccionid = f.transaccionid AND x.serie = btrim(f.serie) AND x.clase = 'D' AND NOT x.cancelado
    AND z.sucursalid = f.sucursalid
  ORDER BY x.movibancoid;
$$;

-- The credit lines a cash desk payment's entry holds for it. They follow the payment's cash line there, as
-- fabonoprestamo writes them: one line for each concept it paid (a payment that can still be cancelled
-- settled no accrued interest). One transaction may pay a loan twice: its k-th payment of the loan there
-- has the k-th cash line of the loan.
CREATE OR REPLACE FUNCTION zlineasabono(b abonoprestamo, p prestamo) RETURNS SETOF movipoliza
LANGUAGE sql STABLE AS $$
  SELECT y.* FROM movipoliza y
  WHERE y.polizaid = b.polizaid
    AND y.movipolizaid > (SELECT x.movipolizaid
                          FROM (SELECT c.movipolizaid, row_number() OVER (ORDER BY c.movipolizaid) AS n
                                FROM movipoliza c
                                WHERE c.polizaid = b.polizaid AND c.referencia = left(coalesce(p.noprestamo, ''), 20)
                                  AND c.concepto = 'ABONO A PRESTAMO' AND c.cargo > 0) x
                          WHERE x.n = (SELECT count(*) FROM abonoprestamo z
                                       WHERE z.polizaid = b.polizaid AND z.prestamoid = b.prestamoid AND z.tipo = 'C'
                                         AND z.importe > 0 AND z.abonoprestamoid <= b.abonoprestamoid))
  ORDER BY y.movipolizaid
  LIMIT (b.capital > 0)::int + (b.interes + b.otros > 0)::int + (b.moratorio > 0)::int + (b.iva + b.ivaotros > 0)::int;
$$;

-- The credit line a cash deposit's entry holds for its tax, as fdeposito writes it: the contract's number and
-- "IDE <product>". One transaction may tax a contract twice, and contracts of two branches may share a number:
-- the k-th tax movement of that number and product there has the k-th such line.
CREATE OR REPLACE FUNCTION zlineaide(pmovimientoid bigint) RETURNS SETOF movipoliza
LANGUAGE sql STABLE AS $$
  WITH m AS (
    SELECT y.polizaid, left(k.nocontrato::text, 20) AS referencia, 'IDE ' || k.productopid AS concepto,
           (SELECT count(*) FROM movimientocontrato z JOIN contrato w ON w.contratoid = z.contratoid
            WHERE z.folioid = y.folioid AND z.polizaid = y.polizaid AND z.tipo = 'IDE'
              AND w.nocontrato = k.nocontrato AND w.productopid = k.productopid
              AND z.movimientocontratoid <= y.movimientocontratoid) AS n
    FROM movimientocontrato y JOIN contrato k ON k.contratoid = y.contratoid
    WHERE y.movimientocontratoid = pmovimientoid AND y.tipo = 'IDE')
  SELECT (x.l).*
  FROM m CROSS JOIN LATERAL (SELECT l, row_number() OVER (ORDER BY l.movipolizaid) AS n
                             FROM movipoliza l
                             WHERE l.polizaid = m.polizaid AND l.referencia = m.referencia
                               AND l.concepto = m.concepto AND l.abono > 0) x
  WHERE x.n = m.n;
$$;

-- The cancellation itself, whichever of the two commands the window sends.
CREATE OR REPLACE FUNCTION zcancelafolio(pfecha text, pserie text, pfolio integer, pconcepto text, pusuario text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  f folio%ROWTYPE;
  t transaccion%ROWTYPE;
  per periodo%ROWTYPE;
  pr procesocontrato%ROWTYPE;
  b abonoprestamo%ROWTYPE;
  p prestamo%ROWTYPE;
  c contrato%ROWTYPE;
  m record;
  vfalta record;
  vfecha date;
  vdia date;
  vtexto text;
  vfolios text;
  vusuario character(3);
  vpoliza integer;
  vcaja text;
  vcontra text;
  vmovibanco integer;
  vlinea movipoliza%ROWTYPE;
  vproducto productop%ROWTYPE;
  vcomprometido numeric;
BEGIN
  vusuario := upper(btrim(coalesce(pusuario, '')))::character(3);
  IF NOT EXISTS (SELECT 1 FROM usuario x WHERE x.serie = vusuario AND x.activo = 1) THEN
    RAISE EXCEPTION 'El usuario % no es un usuario activo del sistema', btrim(coalesce(pusuario, ''));
  END IF;
  vtexto := upper(btrim(coalesce(pserie, ''))) || '-' || coalesce(pfolio, 0);
  -- The folio first: a second cancellation of the same folio waits here and then finds it cancelled.
  SELECT * INTO f FROM folio x
  WHERE length(btrim(coalesce(pserie, ''))) <= 3 AND x.serie = upper(btrim(coalesce(pserie, '')))::bpchar
    AND x.folio = pfolio
  FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El folio % no existe', vtexto;
  END IF;
  -- A till works in its own branch only: the folio of another branch is cancelled there (pusuario is the caller's
  -- own serie, fcancelafolio and fcanceladispercion check it).
  PERFORM zexigesucursal(x, f.sucursalid) FROM usuario x WHERE x.serie = vusuario;
  IF f.cancelado = 1 THEN
    RAISE EXCEPTION 'El folio % ya está cancelado', vtexto;
  END IF;
  vfecha := ztextdate(pfecha);
  IF vfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha de cancelación del folio %', vtexto;
  END IF;
  PERFORM zexigefechacaja(vfecha, format('El folio %s no puede cancelarse con una fecha posterior a hoy', vtexto));
  IF vfecha < f.fecha THEN
    RAISE EXCEPTION 'El folio % es del %: no puede cancelarse con una fecha anterior', vtexto,
      to_char(f.fecha, 'DD/MM/YYYY');
  END IF;
  SELECT * INTO per FROM periodo x
  WHERE x.sucursalid = f.sucursalid AND x.ejercicio = extract(year FROM vfecha)::int
    AND x.periodo = extract(month FROM vfecha)::int;
  IF NOT FOUND OR NOT per.abierto THEN
    RAISE EXCEPTION 'El folio % no puede cancelarse: el periodo %/% de la sucursal % no está abierto', vtexto,
      lpad(extract(month FROM vfecha)::text, 2, '0'), extract(year FROM vfecha), f.sucursalid;
  END IF;
  SELECT * INTO t FROM transaccion x WHERE x.sucursalid = f.sucursalid AND x.transaccionid = f.transaccionid
  FOR UPDATE;
  -- Then what the folio moved, in id order, as cash posting locks them.
  PERFORM 1 FROM contrato x WHERE x.contratoid IN (SELECT y.contratoid FROM movimientocontrato y
                                                   WHERE y.folioid = f.folioid)
  ORDER BY x.contratoid FOR UPDATE;
  PERFORM 1 FROM prestamo x WHERE x.prestamoid IN (SELECT y.prestamoid FROM abonoprestamo y WHERE y.folioid = f.folioid
                                                   UNION
                                                   SELECT y.referenciaid FROM movimientocontrato y
                                                   WHERE y.folioid = f.folioid AND y.tipo = 'DIS')
  ORDER BY x.prestamoid FOR UPDATE;

  -- What the contracts would hold without the folio.
  FOR m IN SELECT y.contratoid, sum(y.importe) AS neto, bool_or(y.tipo = 'DIS') AS entrega,
                  array_agg(y.referenciaid) FILTER (WHERE y.tipo = 'DIS') AS entregados
           FROM movimientocontrato y
           WHERE y.folioid = f.folioid GROUP BY y.contratoid ORDER BY y.contratoid LOOP
    SELECT * INTO c FROM contrato x WHERE x.contratoid = m.contratoid;
    SELECT * INTO vproducto FROM productop x WHERE x.productopid = c.productopid;
    IF vproducto.manejasaldo THEN
      IF c.saldo - m.neto < 0 THEN
        RAISE EXCEPTION 'El folio % no puede cancelarse: el contrato % % quedaría con saldo negativo (%)', vtexto,
          c.productopid, c.nocontrato, c.saldo - m.neto;
      END IF;
      -- Dated back, the contra movements lower the balance of every day since the cancellation date too.
      SELECT * INTO vfalta FROM zsaldominimodesde(c.contratoid, vfecha, m.neto);
      IF vfalta.fecha IS NOT NULL THEN
        RAISE EXCEPTION 'El folio % no puede cancelarse: el contrato % % quedaría con saldo negativo al % (%)', vtexto,
          c.productopid, c.nocontrato, to_char(vfalta.fecha, 'DD/MM/YYYY'), vfalta.saldo - m.neto;
      END IF;
    END IF;
    -- Taking a deposit or an investment's funding back may not free what pledges of loans still owed hold. The
    -- reciprocity is no pledge: nothing requires it on deposit, so an account short of it had funded nothing, and a
    -- deposit posted there by mistake is taken back. A disbursement taken back must leave the client's own money
    -- covering what other loans pledge (a withdrawal since may have spent it); its own loan's pledges, which its
    -- payout may have funded, are not counted.
    IF m.neto > 0 AND (vproducto.manejasaldo OR vproducto.clasificacionproductoid = 2) THEN
      SELECT x.garantias INTO vcomprometido FROM zcompromisoscontrato(c, coalesce(m.entregados, '{}')) x;
      IF c.saldo - m.neto < vcomprometido THEN
        RAISE EXCEPTION 'El folio % no puede cancelarse: el contrato % % quedaría con %, menos de los % comprometidos en garantías de préstamos sin liquidar',
          vtexto, c.productopid, c.nocontrato, c.saldo - m.neto, vcomprometido;
      END IF;
    END IF;
  END LOOP;
  -- A funded investment only while it runs untouched. Matured is by today, not by the date typed: dated back to
  -- the folio's day, the cancellation would hand back the capital of an investment whose interest is due. The
  -- contra of an earlier funding's cancellation is written by a process too, and touches nothing of this one.
  FOR m IN SELECT DISTINCT y.contratoid FROM movimientocontrato y WHERE y.folioid = f.folioid AND y.tipo = 'INV' LOOP
    SELECT * INTO c FROM contrato x WHERE x.contratoid = m.contratoid;
    IF c.estatuscontratoid <> 1 OR c.fechavencimiento <= current_date
       OR EXISTS (SELECT 1 FROM movimientocontrato y JOIN procesocontrato x ON x.procesoid = y.procesoid
                  WHERE y.contratoid = c.contratoid AND x.tipo <> 'CAN') THEN
      RAISE EXCEPTION 'El folio % no puede cancelarse: la inversión % ya venció o fue procesada', vtexto, c.nocontrato;
    END IF;
  END LOOP;
  -- Sent to a bank account, the ordinary folio carries the offset and the bank deposit of the whole transaction,
  -- the loan payments' money included: it goes last, once the folios of those payments are cancelled.
  IF f.tipo = 2 AND EXISTS (SELECT 1 FROM zmovibancofolio(f)) THEN
    SELECT string_agg(btrim(y.serie) || '-' || y.folio, ', ' ORDER BY y.folio) INTO vfolios
    FROM folio y
    WHERE y.sucursalid = f.sucursalid AND y.transaccionid = f.transaccionid AND y.folioid <> f.folioid
      AND y.cancelado = 0
      AND EXISTS (SELECT 1 FROM abonoprestamo a WHERE a.folioid = y.folioid AND a.importe > 0 AND a.cancelado = 0);
    IF vfolios IS NOT NULL THEN
      RAISE EXCEPTION 'El folio % no puede cancelarse: su transacción se envió a banco y tiene otros folios vigentes (%); cancélelos primero',
        vtexto, vfolios;
    END IF;
  END IF;
  -- A disbursed loan only while nothing was paid on it. A renewal's remainder is no disbursement: the old loan's
  -- settlement and the rest of the new loan are not in the folio, so taking the new loan back would leave the
  -- client owing nothing.
  FOR m IN SELECT y.referenciaid FROM movimientocontrato y WHERE y.folioid = f.folioid AND y.tipo = 'DIS' LOOP
    SELECT * INTO p FROM prestamo x WHERE x.prestamoid = m.referenciaid;
    IF p.prestamoorigenid > 0 THEN
      RAISE EXCEPTION 'El folio % no puede cancelarse: es el remanente de la renovación del préstamo %', vtexto,
        (SELECT coalesce(x.noprestamo, x.prestamoid::text) FROM prestamo x WHERE x.prestamoid = p.prestamoorigenid);
    END IF;
    IF EXISTS (SELECT 1 FROM abonoprestamo y WHERE y.prestamoid = p.prestamoid) OR p.estatusprestamoid NOT IN (3, 4) THEN
      RAISE EXCEPTION 'El folio % no puede cancelarse: el préstamo % ya tiene abonos', vtexto,
        coalesce(p.noprestamo, p.prestamoid::text);
    END IF;
  END LOOP;
  -- A loan payment only when it is the loan's last and did not settle it.
  FOR b IN SELECT * FROM abonoprestamo y WHERE y.folioid = f.folioid ORDER BY y.abonoprestamoid LOOP
    SELECT * INTO p FROM prestamo x WHERE x.prestamoid = b.prestamoid;
    IF b.cancelado = 1 THEN
      RAISE EXCEPTION 'El abono del folio % ya está cancelado', vtexto;
    END IF;
    IF EXISTS (SELECT 1 FROM abonoprestamo y WHERE y.prestamoid = b.prestamoid AND y.cancelado = 0
                 AND y.abonoprestamoid > b.abonoprestamoid) THEN
      RAISE EXCEPTION 'El folio % no puede cancelarse: el préstamo % tiene abonos posteriores', vtexto,
        coalesce(p.noprestamo, p.prestamoid::text);
    END IF;
    IF p.estatusprestamoid NOT IN (3, 4) THEN
      RAISE EXCEPTION 'El folio % no puede cancelarse: el préstamo % ya está liquidado', vtexto,
        coalesce(p.noprestamo, p.prestamoid::text);
    END IF;
    -- What a payment settled of the accrued interest is kept per payment, not per instalment.
    IF b.devengadocobrado + b.devengadobonificado + b.devengadocancelado + b.ordencobrado + b.ordenbonificado
       + b.ordencancelado > 0 THEN
      RAISE EXCEPTION 'El folio % no puede cancelarse: el abono saldó interés devengado del préstamo %', vtexto,
        coalesce(p.noprestamo, p.prestamoid::text);
    END IF;
    -- Its reversal takes its own lines from its entry; an entry changed by hand since no longer holds them.
    IF b.importe > 0
       AND (SELECT sum(y.abono) = b.importe
                   AND bool_and(y.cargo = 0 AND y.referencia = left(coalesce(p.noprestamo, ''), 20))
            FROM zlineasabono(b, p) y) IS NOT TRUE THEN
      RAISE EXCEPTION 'El folio % no puede cancelarse: su póliza ya no tiene los renglones del abono al préstamo %',
        vtexto, coalesce(p.noprestamo, p.prestamoid::text);
    END IF;
    -- Nor once an accrual run after it matched interest it paid (or waived) before its days accrued: the run
    -- booked nothing for those days, so without the payment they would stay accrued with nothing booked. The
    -- match is kept per instalment: it took this payment's interest when the instalment's other payments
    -- do not cover it.
    IF EXISTS (SELECT 1 FROM abonoprestamodetalle e JOIN amortizacion x ON x.amortizacionid = e.amortizacionid
               WHERE e.abonoprestamoid = b.abonoprestamoid AND e.interes + e.bonificacioninteres > 0
                 AND x.interespagado + x.bonificacioninteres - e.interes - e.bonificacioninteres
                     < x.devengadosaldado + x.ordensaldado) THEN
      RAISE EXCEPTION 'El préstamo % ya tiene interés devengado, no puede cancelarse su abono del folio %',
        coalesce(p.noprestamo, p.prestamoid::text), vtexto;
    END IF;
  END LOOP;

  -- The reversing entry, when the folio moved money (a payment of waivers alone wrote no line).
  IF EXISTS (SELECT 1 FROM movimientocontrato y WHERE y.folioid = f.folioid)
     OR EXISTS (SELECT 1 FROM abonoprestamo y WHERE y.folioid = f.folioid AND y.importe > 0) THEN
    vpoliza := zpolizaproceso(f.sucursalid, vusuario, vfecha, 'D', 'CANCELACION DEL FOLIO ' || vtexto, 'CAJA');
  END IF;
  -- The account the transaction booked its cash on (the teller's may have changed since).
  vcaja := coalesce(t.cuentacaja, zcuentacaja(f.serie));

  -- Contract movements: each one's contra in a cancellation process, and its lines reversed.
  IF EXISTS (SELECT 1 FROM movimientocontrato y WHERE y.folioid = f.folioid) THEN
    INSERT INTO procesocontrato (sucursalid, tipo, serie, fecha, polizaid)
    VALUES (f.sucursalid, 'CAN', vusuario, vfecha, vpoliza)
    RETURNING * INTO pr;
  END IF;
  FOR m IN SELECT y.*, q.cuentamovimiento, k.nocontrato,
                  (SELECT a.cuentaactivovigente FROM prestamo l JOIN productoa a ON a.producto = l.producto
                   WHERE l.prestamoid = y.referenciaid) AS cuentaprestamo
           FROM movimientocontrato y JOIN contrato k ON k.contratoid = y.contratoid
           JOIN productop q ON q.productopid = k.productopid
           WHERE y.folioid = f.folioid ORDER BY y.movimientocontratoid LOOP
    vcontra := ztipocontra(m.tipo);
    IF vcontra IS NULL THEN
      RAISE EXCEPTION 'El folio % tiene un movimiento % que no se puede cancelar', vtexto, m.tipo;
    END IF;
    -- A deposit's tax goes back from the account its entry credited: the product's may have changed or been
    -- cleared since. An entry changed by hand since no longer holds the line.
    IF m.tipo = 'IDE' THEN
      SELECT * INTO vlinea FROM zlineaide(m.movimientocontratoid);
      IF vlinea.abono IS DISTINCT FROM -m.importe THEN
        RAISE EXCEPTION 'El folio % no puede cancelarse: su póliza ya no tiene el renglón del IDE del contrato %',
          vtexto, m.nocontrato;
      END IF;
    END IF;
    SELECT * INTO c FROM contrato x WHERE x.contratoid = m.contratoid;
    IF m.tipo = 'DIS' THEN
      -- The contra of a disbursement names its loan, as the disbursement does (the client's history shows it).
      PERFORM zmovimientocontratoalta(c, pr.sucursalid, NULL, pr.procesoid, NULL, vcontra, pr.fecha, -m.importe, 0, 0,
                                      m.referenciaid, NULL, 'CANCELACION FOLIO ' || vtexto, pr.serie, pr.polizaid, NULL);
    ELSE
      PERFORM zmovimientocontratoproceso(c, pr, vcontra, -m.importe, 'CANCELACION FOLIO ' || vtexto);
    END IF;
    PERFORM zmovimientoproceso(vpoliza, m.cuentamovimiento, m.importe, 0, m.nocontrato::text, 'CANCELACION ' || m.tipo);
    PERFORM zmovimientoproceso(vpoliza, CASE m.tipo WHEN 'IDE' THEN vlinea.cuenta WHEN 'DIS' THEN m.cuentaprestamo
                                                    ELSE vcaja END,
                               -m.importe, 0, m.nocontrato::text, 'CANCELACION ' || m.tipo);
    IF m.tipo = 'INV' THEN
      UPDATE contrato x SET estatuscontratoid = 4 WHERE x.contratoid = m.contratoid;
    END IF;
    IF m.tipo = 'DIS' THEN
      PERFORM zregresaentrega(m.referenciaid, vfecha);
    END IF;
  END LOOP;

  -- Loan payments: the instalments lose what the payment put in them, the loan its status and balance.
  FOR b IN SELECT * FROM abonoprestamo y WHERE y.folioid = f.folioid ORDER BY y.abonoprestamoid LOOP
    SELECT * INTO p FROM prestamo x WHERE x.prestamoid = b.prestamoid;
    UPDATE abonoprestamo x SET cancelado = 1 WHERE x.abonoprestamoid = b.abonoprestamoid;
    UPDATE amortizacion x SET capitalpagado = x.capitalpagado - d.capital, interespagado = x.interespagado - d.interes,
      moratoriopagado = x.moratoriopagado - d.moratorio, ivapagado = x.ivapagado - d.iva,
      otrospagado = x.otrospagado - d.otros, bonificacioninteres = x.bonificacioninteres - d.bonificacioninteres,
      bonificacionmoratorio = x.bonificacionmoratorio - d.bonificacionmoratorio,
      fechapago = (SELECT max(z.fecha) FROM abonoprestamodetalle e JOIN abonoprestamo z USING (abonoprestamoid)
                   WHERE e.amortizacionid = x.amortizacionid AND z.cancelado = 0)
    FROM abonoprestamodetalle d
    WHERE d.abonoprestamoid = b.abonoprestamoid AND x.amortizacionid = d.amortizacionid;
    -- And the late interest accrued up to its date: paid again at an earlier date, it owes only up to then.
    PERFORM zregresamoratorio(b.abonoprestamoid);
    PERFORM zactualizaprestamo(p.prestamoid, vfecha);
    UPDATE prestamo x SET fechaultimopago = (SELECT max(z.fecha) FROM abonoprestamo z
                                             WHERE z.prestamoid = x.prestamoid AND z.cancelado = 0)
    WHERE x.prestamoid = p.prestamoid;
    -- An instalment it paid ahead stayed on a day the branch closed since: open again, it moves off the day as
    -- the day's declaration moved the open ones (and goes back with them if the day is deleted).
    FOR vdia IN SELECT DISTINCT x.fechavencimiento FROM abonoprestamodetalle d
                JOIN amortizacion x ON x.amortizacionid = d.amortizacionid
                WHERE d.abonoprestamoid = b.abonoprestamoid AND x.estatus < 2
                  AND zesinhabil(p.sucursalid, x.fechavencimiento)
                ORDER BY x.fechavencimiento LOOP
      PERFORM zmueveinhabil(p.sucursalid, vdia, p.prestamoid);
    END LOOP;
    IF b.importe > 0 THEN
      PERFORM zmovimientoproceso(vpoliza, vcaja, -b.importe, 0, p.noprestamo, 'CANCELACION ABONO A PRESTAMO');
      -- The payment's own credit lines turned round, on the accounts they were booked to: the product's
      -- income and tax accounts may have changed since.
      FOR vlinea IN SELECT * FROM zlineasabono(b, p) LOOP
        PERFORM zmovimientoproceso(vpoliza, vlinea.cuenta, vlinea.abono, vlinea.cargo, vlinea.referencia,
                                   vlinea.concepto);
      END LOOP;
    END IF;
  END LOOP;

  -- Sent to a bank account: the bank movement and its entry go too (the "RE" offset was one of the movements).
  IF f.tipo = 2 THEN
    FOR vmovibanco IN SELECT x FROM zmovibancofolio(f) x LOOP
      PERFORM zcancelamovibanco(vmovibanco, vusuario);
    END LOOP;
  END IF;

  UPDATE folio x SET cancelado = 1 WHERE x.folioid = f.folioid;
  INSERT INTO cancelacionfolio (folioid, sucursalid, procesoid, polizaid, fecha, serie, concepto)
  VALUES (f.folioid, f.sucursalid, pr.procesoid, vpoliza, vfecha, vusuario, left(coalesce(pconcepto, ''), 120));
  RETURN f.folioid;
END $$;

-- "Cancelar Folio": the window sends the ordinary receipts here and the disbursement and loan payment
-- folios to fcanceladispercion; both cancel the folio by its real type. Arguments: the cancellation date
-- ('yyyy-mm-dd'), the folio's serie and number, the reason, the serie of the user who cancels.
CREATE OR REPLACE FUNCTION fcancelafolio(pfecha text, pserie text, pfolio integer, pconcepto text, pusuario text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
BEGIN
  u := zllamador('fcancelafolio');
  PERFORM ztextos(pfecha, pserie, pconcepto, pusuario);
  PERFORM zexigeserie(u, pusuario);
  RETURN zcancelafolio(pfecha, pserie, pfolio, pconcepto, pusuario);
END $$;

CREATE OR REPLACE FUNCTION fcanceladispercion(pfecha text, pserie text, pfolio integer, pconcepto text, pusuario text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
BEGIN
  u := zllamador('fcanceladispercion');
  PERFORM ztextos(pfecha, pserie, pconcepto, pusuario);
  PERFORM zexigeserie(u, pusuario);
  RETURN zcancelafolio(pfecha, pserie, pfolio, pconcepto, pusuario);
END $$;

-- The reprint of a transaction's receipts as one markup document: title, footer, (unused) and the body
-- with every folio of that transaction and serie, each in its own table.
CREATE OR REPLACE FUNCTION rfolioxml(ptransaccionid integer, pserie text)
RETURNS TABLE (titulo text, pie text, nada text, cuerpo text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  f folio%ROWTYPE;
  r record;
  vpie text;
  vcuerpo text := '';
BEGIN
  FOR f IN SELECT * FROM zfoliostransaccion(ptransaccionid, pserie) x ORDER BY x.folio LOOP
    SELECT * INTO r FROM zrecibo(ptransaccionid, pserie, f.folio);
    -- The branch as its receipts name it, when they were posted.
    IF vpie IS NULL THEN
      vpie := r.institucion || ' - SUCURSAL ' || r.sucursal;
    END IF;
    vcuerpo := vcuerpo || '<p><b>' || zxml('FOLIO ' || r.serie || '-' || r.folio || '  ' || r.operacion)
      || CASE WHEN r.cancelado THEN ' - CANCELADO' ELSE '' END || '</b><br/>'
      || zxml('FECHA: ' || to_char(r.fecha, 'DD/MM/YYYY') || coalesce('  HORA: ' || r.hora, '')
              || '  TRANSACCION: ' || r.transaccion
              || CASE WHEN r.factura > 0 THEN '  FACTURA: ' || r.factura ELSE '' END) || '<br/>'
      || zxml('CLIENTE: ' || r.clave || ' ' || r.nombre) || '</p>'
      || '<table border="1" cellpadding="1"><colgroup><col width="90"/><col width="50"/><col width="40"/></colgroup>'
      || '<tr><th>CONCEPTO</th><th>REFERENCIA</th><th>IMPORTE</th></tr>';
    FOR i IN 1 .. coalesce(array_length(r.conceptos, 1), 0) LOOP
      vcuerpo := vcuerpo || '<tr><td>' || zxml(r.conceptos[i]) || '</td><td>' || zxml(coalesce(r.referencias[i], ''))
        || '</td><td align="right">' || zimportetexto(r.importes[i]) || '</td></tr>';
    END LOOP;
    vcuerpo := vcuerpo || '<tr><td colspan="2" align="right"><b>TOTAL</b></td><td align="right"><b>'
      || zimportetexto(abs(r.total)) || '</b></td></tr></table><p>' || zxml(r.totalletra) || '</p>';
    FOR i IN 1 .. coalesce(array_length(r.saldos, 1), 0) LOOP
      vcuerpo := vcuerpo || '<p>' || zxml(r.saldoetiquetas[i] || ': ' || zimportetexto(r.saldos[i])) || '</p>';
    END LOOP;
    vcuerpo := vcuerpo || '<p>' || zxml('CAJERO: ' || coalesce(r.cajero, r.serie)) || '</p><hr/>';
  END LOOP;
  titulo := 'REIMPRESION DE FOLIOS - TRANSACCION ' || coalesce(ptransaccionid, 0);
  pie := coalesce(vpie, '');
  nada := '';
  cuerpo := vcuerpo;
  RETURN NEXT;
END $$;
