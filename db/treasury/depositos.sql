-- Deposits of a bank movement to a client's contract, and the client look-ups the bank movement dialogs share.
-- An investment waiting for its funding (POR DEPOSITAR) may be funded by a deposit into one of the
-- institution's bank accounts (a deposit of type "01") instead of at the till: the deposit's entry credits the
-- product's movement account with the whole amount, as the till's funding does, and the investment starts on
-- the deposit's day. Cancelling the bank movement takes the funding back and the investment waits again.

-- The client's savings contracts that wait for a bank deposit: his investments not yet funded, each with its
-- whole amount pending. Column 1 is the mark the withdrawal's pending list gives a loan: always 0 here.
CREATE OR REPLACE FUNCTION scontratopendientededeposito(pclienteid integer)
RETURNS TABLE (productopid varchar, prestamo integer, nocontrato integer, pendiente numeric, contratoid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT k.productopid, 0, k.nocontrato, k.monto, k.contratoid
  FROM contrato k JOIN productop p ON p.productopid = k.productopid
  WHERE k.clienteid = pclienteid AND pclienteid > 0 AND k.estatuscontratoid = 4 AND p.clasificacionproductoid = 2
  ORDER BY k.nocontrato, k.contratoid;
$$;

-- The client's current group: the one of his latest membership, its number as its key and its name. No row
-- for a client of no group.
CREATE OR REPLACE FUNCTION sgrupoactual(pclienteid integer)
RETURNS TABLE (grupoid integer, clave text, nombre varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT g.grupoid, g.grupoid::text, g.nombre
  FROM integrante i JOIN grupo g ON g.grupoid = i.grupoid
  WHERE i.clienteid = pclienteid
  ORDER BY i.integranteid DESC
  LIMIT 1;
$$;

-- What a deposit's entry credits a contract: the credits less the debits on its product's movement account.
CREATE OR REPLACE FUNCTION zabonodepositocontrato(b movibanco, c contrato) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT -zimportemovibanco(b.polizaid, p.cuentamovimiento) FROM productop p WHERE p.productopid = c.productopid;
$$;

-- A new deposit, once written: only a deposit to a contract names a contract, and it funds an investment that
-- waits for its funding with the amount its entry credits the product's movement account, which must be the
-- investment's whole amount. The term agreed at opening runs from the deposit's day.
CREATE OR REPLACE FUNCTION zdepositocontrato(pmovibancoid integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  b movibanco%ROWTYPE;
  c contrato%ROWTYPE;
  p productop%ROWTYPE;
  vabono numeric;
  vplazo integer;
BEGIN
  SELECT * INTO b FROM movibanco x WHERE x.movibancoid = pmovibancoid;
  IF b.tipomovimiento <> '01' THEN
    IF b.contratoid <> 0 THEN
      RAISE EXCEPTION 'Solo un depósito a contrato lleva contrato';
    END IF;
    RETURN;
  END IF;
  c := zcontratocaja(b.contratoid, b.clienteid, NULL);
  SELECT * INTO p FROM productop x WHERE x.productopid = c.productopid;
  IF p.clasificacionproductoid <> 2 OR c.estatuscontratoid <> 4 THEN
    RAISE EXCEPTION 'El contrato % no está pendiente de depósito', c.nocontrato;
  END IF;
  -- The investment starts now: a withdrawn product opens none.
  IF NOT p.activo THEN
    RAISE EXCEPTION 'El producto % no está activo', p.productopid;
  END IF;
  -- The deposit's entry books the funding, and the maturity is booked in the investment's branch.
  IF c.sucursalid IS DISTINCT FROM (SELECT z.sucursalid FROM poliza z WHERE z.polizaid = b.polizaid) THEN
    RAISE EXCEPTION 'El contrato % pertenece a otra sucursal, no puede depositarse', c.nocontrato;
  END IF;
  vabono := zabonodepositocontrato(b, c);
  IF vabono <> c.monto THEN
    RAISE EXCEPTION 'El depósito de la inversión % debe ser de %', c.nocontrato, c.monto;
  END IF;
  vplazo := CASE WHEN c.fechacontrato IS NOT NULL AND c.fechavencimiento IS NOT NULL
                 THEN c.fechavencimiento - c.fechacontrato ELSE p.plazodefault END;
  PERFORM zexigefondeoantesdevencer('La inversión ' || c.nocontrato, b.fecha, b.fecha + vplazo, '');
  UPDATE contrato x SET fechacontrato = b.fecha, fechavencimiento = b.fecha + vplazo,
    fechaultimopagointeres = b.fecha, estatuscontratoid = 1
  WHERE x.contratoid = c.contratoid;
  PERFORM zmovimientocontratobanco(c, b, 'INB', c.monto, CASE WHEN b.importe > 0 THEN c.monto ELSE 0 END, b.polizaid,
                                   'DEPOSITO BANCARIO DE INVERSION');
END $$;

-- A change of a stored deposit: the client, contract, type and date of a deposit to a contract are what funded
-- the investment, and stay; a deposit of another kind may not become one, nor name a contract.
CREATE OR REPLACE FUNCTION zdepositocontratocambio(b movibanco, pclienteid integer, pcontratoid integer, pfecha date,
                                                   ptipomovimiento text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF (b.tipomovimiento = '01' OR ptipomovimiento = '01')
     AND (b.tipomovimiento <> ptipomovimiento OR b.clienteid <> coalesce(pclienteid, 0)
          OR b.contratoid <> coalesce(pcontratoid, 0) OR b.fecha <> pfecha) THEN
    RAISE EXCEPTION 'El tipo, el cliente, el contrato y la fecha de un depósito a contrato no pueden cambiarse: cancele el movimiento y regístrelo de nuevo';
  END IF;
  IF ptipomovimiento <> '01' AND coalesce(pcontratoid, 0) <> 0 THEN
    RAISE EXCEPTION 'Solo un depósito a contrato lleva contrato';
  END IF;
END $$;

-- A loan portfolio or savings movement account that a movement's entry moves, other than the accounts of what
-- the movement records (pcuentas): money of a loan or a contract no record accounts for. NULL when none.
CREATE OR REPLACE FUNCTION zcuentaproductosinregistro(b movibanco, pcuentas text[]) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT rtrim(m.cuenta) FROM movipoliza m
  WHERE m.polizaid = b.polizaid AND NOT (rtrim(m.cuenta) = ANY (coalesce(pcuentas, '{}')))
    AND (EXISTS (SELECT 1 FROM productoa a WHERE a.cuentaactivovigente = m.cuenta)
         OR EXISTS (SELECT 1 FROM productop p WHERE p.cuentamovimiento = m.cuenta))
  GROUP BY m.cuenta
  HAVING sum(m.cargo - m.abono) <> 0
  ORDER BY m.cuenta
  LIMIT 1;
$$;

-- At commit, after any change of a deposit's lines: what its entry credits the contract is still what the
-- contract recorded, and it credits no other contract's product account (a deposit funds one investment).
CREATE OR REPLACE FUNCTION zexigedepositocontrato(b movibanco) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  c contrato%ROWTYPE;
  vregistrado numeric;
  vcuenta text;
BEGIN
  IF b.contratoid <> 0 THEN
    vcuenta := zcuentaproductosinregistro(b, ARRAY(SELECT rtrim(p.cuentamovimiento) FROM contrato k
                                                   JOIN productop p ON p.productopid = k.productopid
                                                   WHERE k.contratoid = b.contratoid));
    IF vcuenta IS NOT NULL THEN
      RAISE EXCEPTION 'El depósito mueve la cuenta % sin un contrato registrado que la cubra: un depósito abona un solo contrato, registre cada uno en su propio movimiento', vcuenta;
    END IF;
  END IF;
  SELECT sum(m.importe) INTO vregistrado FROM movimientocontrato m WHERE m.movibancoid = b.movibancoid;
  IF vregistrado IS NULL THEN
    RETURN;
  END IF;
  SELECT * INTO c FROM contrato x WHERE x.contratoid = b.contratoid;
  IF zabonodepositocontrato(b, c) <> vregistrado THEN
    RAISE EXCEPTION 'El depósito de la inversión % debe ser de %', c.nocontrato, vregistrado;
  END IF;
END $$;

-- The cancellation of a deposit to a contract takes the funding back (CIB, dated and booked by the reversing
-- entry) and the investment waits for its funding again; refused once the investment has moved on, or has
-- matured (by today): a matured investment is settled by the maturity process, which pays its interest.
-- Taking the money back is refused, as a cancelled folio is, where it would leave less than what pledges of loans
-- still owed hold.
CREATE OR REPLACE FUNCTION zcanceladepositocontrato(b movibanco, preverso integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  c contrato%ROWTYPE;
  vregistrado numeric;
  vcomprometido numeric;
BEGIN
  SELECT sum(m.importe) INTO vregistrado FROM movimientocontrato m WHERE m.movibancoid = b.movibancoid;
  IF coalesce(vregistrado, 0) = 0 THEN
    RETURN;
  END IF;
  SELECT * INTO c FROM contrato x WHERE x.contratoid = b.contratoid FOR UPDATE;
  IF c.estatuscontratoid <> 1 OR c.saldo <> vregistrado THEN
    RAISE EXCEPTION 'La inversión % ya tiene otros movimientos, no puede cancelarse su depósito', c.nocontrato;
  END IF;
  IF c.fechavencimiento <= current_date THEN
    RAISE EXCEPTION 'La inversión % ya venció, no puede cancelarse su depósito', c.nocontrato;
  END IF;
  -- Read under the contract's lock: a pledge taken meanwhile waits for it (zgarantiacheck), or is seen here.
  SELECT x.garantias INTO vcomprometido FROM zcompromisoscontrato(c) x;
  IF c.saldo - vregistrado < vcomprometido THEN
    RAISE EXCEPTION 'El movimiento % no puede cancelarse: el contrato % % quedaría con %, menos de los % comprometidos en garantías de préstamos sin liquidar',
      b.movibancoid, c.productopid, c.nocontrato, c.saldo - vregistrado, vcomprometido;
  END IF;
  PERFORM zmovimientocontratobanco(c, b, 'CIB', -vregistrado, 0, preverso, 'CANCELACION DE DEPOSITO BANCARIO');
  UPDATE contrato x SET estatuscontratoid = 4 WHERE x.contratoid = c.contratoid;
END $$;
