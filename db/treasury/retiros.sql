-- Bank withdrawals that pay a client out, and the list of the bank movements window.
-- A cheque or a transfer may pay one of the client's savings withdrawals authorised for payment through the
-- bank, or disburse one of his approved loans: the withdrawal's entry debits the savings product's movement
-- account, or the loan product's current-portfolio account, and credits the bank; the contract records the
-- withdrawal (RTB) linked to the bank movement, the loan is disbursed by the loan engine (zentregaprestamo,
-- db/loans/motor.sql) and gets its schedule. Neither credits the client's savings. Cancelling the bank movement
-- gives the contract its money back (CRB) and returns the loan to awaiting disbursement; both are then
-- pending again.

INSERT INTO tipomovimientocontrato (tipo, descripcion, origen) VALUES
  ('RTB', 'RETIRO PAGADO POR BANCO', 'B'),
  ('CRB', 'CANCELACION DE RETIRO PAGADO POR BANCO', 'B')
ON CONFLICT (tipo) DO UPDATE SET descripcion = excluded.descripcion, origen = excluded.origen;

-- A savings withdrawal authorised for payment through the bank: pending while no bank movement pays it.
CREATE TABLE IF NOT EXISTS retirobanco (
  retirobancoid  serial PRIMARY KEY,
  contratoid     integer NOT NULL REFERENCES contrato,
  importe        numeric(18,2) NOT NULL CHECK (importe > 0),
  serie          varchar(3) NOT NULL,
  fecha          date NOT NULL,
  movibancoid    integer UNIQUE REFERENCES movibanco
);
CREATE INDEX IF NOT EXISTS retirobanco_pendiente ON retirobanco (contratoid) WHERE movibancoid IS NULL;
CREATE INDEX IF NOT EXISTS movibanco_periodo ON movibanco (periodoid);

-- Authorises a withdrawal of an active contract that accepts withdrawals, to be paid through the bank.
CREATE OR REPLACE FUNCTION zautorizaretirobanco(pcontratoid integer, pimporte numeric, pserie text, pfecha date)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  c contrato%ROWTYPE;
  p productop%ROWTYPE;
  vid integer;
BEGIN
  PERFORM zimportes(pimporte);
  SELECT * INTO c FROM contrato x WHERE x.contratoid = pcontratoid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El contrato % no existe', coalesce(pcontratoid, 0);
  END IF;
  SELECT * INTO p FROM productop x WHERE x.productopid = c.productopid;
  IF c.estatuscontratoid <> 1 OR NOT zaceptaretiro(c, p) THEN
    RAISE EXCEPTION 'El contrato % no acepta retiros', c.nocontrato;
  END IF;
  INSERT INTO retirobanco (contratoid, importe, serie, fecha)
  VALUES (c.contratoid, round(pimporte, 2), btrim(pserie), pfecha)
  RETURNING retirobancoid INTO vid;
  RETURN vid;
END $$;

-- What waits to be paid out to a client through the bank: his authorised savings withdrawals (column 1 = 0) and
-- his approved loans not yet disbursed (column 1 = 1). Product, mark, contract or loan number, amount, contract
-- id, loan id.
CREATE OR REPLACE FUNCTION scontratopendientedepago(pclienteid integer)
RETURNS TABLE (producto varchar, prestamo integer, numero varchar, pendiente numeric, contratoid integer,
               prestamoid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT x.producto, x.prestamo, x.numero, x.pendiente, x.contratoid, x.prestamoid
  FROM (
    SELECT k.productopid::varchar AS producto, 0 AS prestamo, k.nocontrato::text::varchar AS numero,
           r.importe AS pendiente, k.contratoid, 0 AS prestamoid, 0 AS orden, r.retirobancoid AS id
    FROM retirobanco r JOIN contrato k ON k.contratoid = r.contratoid
    WHERE r.movibancoid IS NULL AND k.clienteid = pclienteid AND pclienteid > 0
    UNION ALL
    SELECT p.producto::varchar, 1, coalesce(p.noprestamo, p.prestamoid::text)::varchar, p.monto, 0, p.prestamoid, 1,
           p.prestamoid
    FROM prestamo p
    WHERE p.clienteid = pclienteid AND pclienteid > 0 AND zprestamopordispersar(p)
  ) x
  ORDER BY x.orden, x.id;
$$;

-- A new withdrawal, once written: a payout of a contract or a loan is a cheque or a transfer to the client
-- that owns it, for the amount its entry debits the product's account.
CREATE OR REPLACE FUNCTION zpagobanco(pmovibancoid integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  b movibanco%ROWTYPE;
  r retirobanco%ROWTYPE;
  c contrato%ROWTYPE;
  p productop%ROWTYPE;
  vcuenta character(40);
  vdisponible numeric;
  vimporte numeric;
  vfalta record;
BEGIN
  SELECT * INTO b FROM movibanco x WHERE x.movibancoid = pmovibancoid;
  IF b.contratoid = 0 AND b.prestamoid = 0 THEN
    RETURN;
  END IF;
  IF b.tipomovimiento NOT IN ('CH', 'TR') THEN
    RAISE EXCEPTION 'Solo un cheque o una transferencia pagan un contrato o un préstamo';
  END IF;
  IF b.clienteid <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el cliente del pago';
  END IF;
  IF b.contratoid <> 0 THEN
    c := zcontratocaja(b.contratoid, b.clienteid, NULL);
    SELECT * INTO p FROM productop x WHERE x.productopid = c.productopid;
    vimporte := zimportemovibanco(b.polizaid, p.cuentamovimiento);
    -- The oldest pending withdrawal of the amount paid.
    SELECT * INTO r FROM retirobanco x WHERE x.contratoid = c.contratoid AND x.movibancoid IS NULL
    ORDER BY x.importe = vimporte DESC, x.retirobancoid LIMIT 1 FOR UPDATE;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'El contrato % no tiene un retiro autorizado pendiente de pago', c.nocontrato;
    END IF;
    IF vimporte <> r.importe THEN
      RAISE EXCEPTION 'El pago del retiro del contrato % debe ser de %', c.nocontrato, r.importe;
    END IF;
    IF c.estatuscontratoid <> 1 THEN
      RAISE EXCEPTION 'El contrato % no está activo', c.nocontrato;
    END IF;
    IF p.manejasaldo THEN
      vdisponible := c.saldo - zsaldocomprometido(c);
      IF r.importe > vdisponible THEN
        RAISE EXCEPTION 'Saldo insuficiente en el contrato %: disponible %', c.nocontrato, greatest(vdisponible, 0);
      END IF;
      -- Dated back (the movement takes its entry's date), it must be covered on every day since, as at the till.
      SELECT * INTO vfalta FROM zsaldominimodesde(c.contratoid,
                                                  (SELECT z.fecha FROM poliza z WHERE z.polizaid = b.polizaid), r.importe);
      IF vfalta.fecha IS NOT NULL THEN
        RAISE EXCEPTION 'Saldo insuficiente al % en el contrato %: disponible %', to_char(vfalta.fecha, 'DD/MM/YYYY'),
          c.nocontrato, greatest(vfalta.saldo, 0);
      END IF;
    END IF;
    PERFORM zmovimientocontratobanco(c, b, 'RTB', -r.importe, 0, b.polizaid, 'RETIRO PAGADO POR BANCO');
    UPDATE retirobanco x SET movibancoid = b.movibancoid WHERE x.retirobancoid = r.retirobancoid;
  END IF;
  IF b.prestamoid <> 0 THEN
    SELECT a.cuentaactivovigente INTO vcuenta FROM prestamo l JOIN productoa a ON a.producto = l.producto
    WHERE l.prestamoid = b.prestamoid;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'El préstamo % no existe', b.prestamoid;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM prestamo l WHERE l.prestamoid = b.prestamoid AND l.clienteid = b.clienteid) THEN
      RAISE EXCEPTION 'El préstamo % no es del cliente %', b.prestamoid, b.clienteid;
    END IF;
    -- The movement's branch is its entry's, which books the loan's portfolio.
    PERFORM zentregaprestamo(b.prestamoid, b.clienteid, zimportemovibanco(b.polizaid, vcuenta), b.fecha,
                             (SELECT z.sucursalid FROM poliza z WHERE z.polizaid = b.polizaid));
  END IF;
END $$;

-- A change of a stored withdrawal: the client, contract, loan and date of a payout are what paid it, and stay;
-- it stays a cheque or a transfer. A withdrawal of another kind may not become one.
CREATE OR REPLACE FUNCTION zpagobancocambio(b movibanco, pclienteid integer, pcontratoid integer, pprestamoid integer,
                                            pfecha date, ptipomovimiento text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF b.contratoid = 0 AND b.prestamoid = 0 AND coalesce(pcontratoid, 0) = 0 AND coalesce(pprestamoid, 0) = 0 THEN
    RETURN;
  END IF;
  IF b.clienteid <> coalesce(pclienteid, 0) OR b.contratoid <> coalesce(pcontratoid, 0)
     OR b.prestamoid <> coalesce(pprestamoid, 0) OR b.fecha <> pfecha OR ptipomovimiento NOT IN ('CH', 'TR') THEN
    RAISE EXCEPTION 'El cliente, el contrato, el préstamo y la fecha de un pago no pueden cambiarse: cancele el movimiento y regístrelo de nuevo';
  END IF;
END $$;

-- At commit, after any change of a payout's lines: its entry still debits what the contract recorded, and the
-- loan's amount, and moves no other loan's or contract's product account: a payout records one loan and one
-- savings withdrawal, and money sent for another would leave it pending, to be paid again. A commission pays
-- no one, and keeps whatever lines it was given.
CREATE OR REPLACE FUNCTION zexigepagobanco(b movibanco) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vregistrado numeric;
  vcuenta character(40);
  vnumero integer;
  vmonto numeric;
  vprestamo text;
  vajena text;
BEGIN
  IF b.contratoid <> 0 OR b.prestamoid <> 0 THEN
    vajena := zcuentaproductosinregistro(b, ARRAY(
      SELECT rtrim(p.cuentamovimiento) FROM contrato k JOIN productop p ON p.productopid = k.productopid
      WHERE k.contratoid = b.contratoid
      UNION ALL
      SELECT rtrim(a.cuentaactivovigente) FROM prestamo l JOIN productoa a ON a.producto = l.producto
      WHERE l.prestamoid = b.prestamoid));
    IF vajena IS NOT NULL THEN
      RAISE EXCEPTION 'El retiro mueve la cuenta % sin un préstamo ni un retiro registrado que la cubra: un retiro paga un solo préstamo y un solo retiro de ahorro, registre cada uno en su propio movimiento', vajena;
    END IF;
  END IF;
  SELECT -sum(m.importe), min(k.nocontrato), min(p.cuentamovimiento) INTO vregistrado, vnumero, vcuenta
  FROM movimientocontrato m JOIN contrato k ON k.contratoid = m.contratoid JOIN productop p ON p.productopid = k.productopid
  WHERE m.movibancoid = b.movibancoid;
  IF vregistrado IS NOT NULL AND zimportemovibanco(b.polizaid, vcuenta) <> vregistrado THEN
    RAISE EXCEPTION 'El pago del retiro del contrato % debe ser de %', vnumero, vregistrado;
  END IF;
  IF b.prestamoid <> 0 THEN
    SELECT a.cuentaactivovigente, l.monto, coalesce(l.noprestamo, l.prestamoid::text) INTO vcuenta, vmonto, vprestamo
    FROM prestamo l JOIN productoa a ON a.producto = l.producto WHERE l.prestamoid = b.prestamoid;
    IF zimportemovibanco(b.polizaid, vcuenta) <> vmonto THEN
      RAISE EXCEPTION 'El importe a dispersar (%) no es el monto del préstamo (%)',
        zimportemovibanco(b.polizaid, vcuenta), vmonto;
    END IF;
  END IF;
END $$;

-- The cancellation of a payout: the contract gets the withdrawal back (CRB, booked by the reversing entry) and
-- the authorised withdrawal waits again; the loan waits again to be disbursed, refused once it has payments.
CREATE OR REPLACE FUNCTION zcancelapagobanco(b movibanco, preverso integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  c contrato%ROWTYPE;
  l prestamo%ROWTYPE;
  vregistrado numeric;
BEGIN
  SELECT sum(m.importe) INTO vregistrado FROM movimientocontrato m WHERE m.movibancoid = b.movibancoid;
  IF coalesce(vregistrado, 0) <> 0 THEN
    SELECT * INTO c FROM contrato x WHERE x.contratoid = b.contratoid FOR UPDATE;
    IF c.estatuscontratoid <> 1 THEN
      RAISE EXCEPTION 'El contrato % ya no está activo, no puede cancelarse el pago de su retiro', c.nocontrato;
    END IF;
    PERFORM zmovimientocontratobanco(c, b, 'CRB', -vregistrado, 0, preverso, 'CANCELACION DE RETIRO PAGADO POR BANCO');
    UPDATE retirobanco x SET movibancoid = NULL WHERE x.movibancoid = b.movibancoid;
  END IF;
  IF b.prestamoid <> 0 THEN
    SELECT * INTO l FROM prestamo x WHERE x.prestamoid = b.prestamoid FOR UPDATE;
    IF EXISTS (SELECT 1 FROM abonoprestamo y WHERE y.prestamoid = l.prestamoid) OR l.estatusprestamoid NOT IN (3, 4) THEN
      RAISE EXCEPTION 'El préstamo % ya tiene abonos, no puede cancelarse su entrega',
        coalesce(l.noprestamo, l.prestamoid::text);
    END IF;
    PERFORM zregresaentrega(l.prestamoid);
  END IF;
END $$;

-- The bank movements of a month (the period of each movement) not cancelled: branch of the entry (0 all), user
-- ('' or '<TODOS>' all) and bank account number ('' all). Debit and credit are those of the bank line.
CREATE OR REPLACE FUNCTION smovibanco(psucursalid integer, pejercicio integer, pperiodo integer, pserie text,
                                      pnocuenta text)
RETURNS TABLE (movibancoid integer, sucursalid integer, fecha date, serie varchar, tipo character(1),
               poliza integer, tipomovimiento varchar, nodocumento varchar, beneficiario varchar,
               referencia varchar, debe numeric, haber numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT b.movibancoid, z.sucursalid, b.fecha, b.serie, z.tipo, z.numero, b.tipomovimiento, b.nodocumento,
         b.beneficiario, b.referencia, coalesce(l.cargo, 0), coalesce(l.abono, 0)
  FROM periodo p
  JOIN movibanco b ON b.periodoid = p.periodoid AND NOT b.cancelado
  JOIN chequera q ON q.chequeraid = b.chequeraid
  JOIN poliza z ON z.polizaid = b.polizaid
  LEFT JOIN LATERAL (SELECT sum(m.cargo) AS cargo, sum(m.abono) AS abono FROM movipoliza m
                     WHERE m.polizaid = b.polizaid AND m.cuenta = q.cuenta) l ON true
  WHERE p.ejercicio = pejercicio AND p.periodo = pperiodo
    AND (coalesce(psucursalid, 0) <= 0 OR z.sucursalid = psucursalid)
    AND (coalesce(pserie, '') IN ('', '<TODOS>') OR b.serie = pserie)
    AND (coalesce(pnocuenta, '') = '' OR q.nocuenta = pnocuenta)
  ORDER BY b.fecha, b.movibancoid;
$$;
