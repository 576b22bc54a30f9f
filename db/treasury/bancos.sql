-- Checkbooks (the institution's bank accounts) and bank movements, each booked by its journal entry.
-- The money of a movement is the net of its entry's lines on the checkbook's ledger account; the checkbook's
-- current and reconciled balances are derived from those lines. Branch, client, contract, loan and cash
-- transaction ids carry no foreign key until their tables are part of the schema.

CREATE TABLE IF NOT EXISTS chequera (
  chequeraid       serial PRIMARY KEY,
  sucursalid       integer NOT NULL CHECK (sucursalid > 0),
  cuenta           character(40) NOT NULL REFERENCES catalogo (cuenta),
  nocuenta         varchar(30) NOT NULL CHECK (btrim(nocuenta) <> ''),
  banco            varchar(31) NOT NULL CHECK (btrim(banco) <> ''),
  fechainicio      date NOT NULL,
  saldoinicial     numeric(18,2) NOT NULL DEFAULT 0,
  saldoactual      numeric(18,2) NOT NULL DEFAULT 0,
  -- Last cheque number issued.
  nocheque         integer NOT NULL DEFAULT 0 CHECK (nocheque >= 0),
  saldoconciliado  numeric(18,2) NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS movibanco (
  movibancoid          serial PRIMARY KEY,
  -- D deposit, R withdrawal.
  clase                character(1) NOT NULL CHECK (clase IN ('D', 'R')),
  clienteid            integer NOT NULL DEFAULT 0,
  contratoid           integer NOT NULL DEFAULT 0,
  prestamoid           integer NOT NULL DEFAULT 0,
  serie                varchar(3) NOT NULL,
  dato5                integer NOT NULL DEFAULT 0,
  fecha                date NOT NULL,
  periodoid            integer NOT NULL REFERENCES periodo,
  polizaid             integer NOT NULL UNIQUE REFERENCES poliza,
  chequeraid           integer NOT NULL REFERENCES chequera,
  movipolizacargoid    integer NOT NULL DEFAULT 0,
  movipolizaabonoid    integer NOT NULL DEFAULT 0,
  referencia           varchar(20) NOT NULL DEFAULT '',
  nodocumento          varchar(20) NOT NULL DEFAULT '',
  beneficiario         varchar(100) NOT NULL DEFAULT '',
  tipomovimiento       varchar(4) NOT NULL DEFAULT '',
  -- Deposits: the cash amount, -1 transfer, -2 cheque or documents; withdrawals 0.
  importe              numeric(18,2) NOT NULL DEFAULT 0,
  costo                numeric(18,2) NOT NULL DEFAULT 0,
  transaccionid        integer NOT NULL DEFAULT 0,
  -- Cheque number, drawn from the checkbook when the movement is a cheque.
  nocheque             integer,
  conciliado           boolean NOT NULL DEFAULT false,
  fechaconciliacion    timestamptz,
  cancelado            boolean NOT NULL DEFAULT false,
  polizacancelacionid  integer REFERENCES poliza,
  fechacancelacion     timestamptz,
  UNIQUE (chequeraid, nocheque),
  CHECK (cancelado = (polizacancelacionid IS NOT NULL))
);
CREATE INDEX IF NOT EXISTS movibanco_chequera_fecha ON movibanco (chequeraid, fecha);

-- Net amount of a movement: its entry's debits minus credits on the checkbook's ledger account.
CREATE OR REPLACE FUNCTION zimportemovibanco(ppolizaid integer, pcuenta character(40)) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(m.cargo - m.abono), 0) FROM movipoliza m WHERE m.polizaid = ppolizaid AND m.cuenta = pcuenta;
$$;

-- Current balance: opening balance plus every movement not cancelled; reconciled balance: the same over the
-- reconciled movements.
CREATE OR REPLACE FUNCTION zsaldoschequera(pchequeraid integer, OUT actual numeric, OUT conciliado numeric)
LANGUAGE sql STABLE AS $$
  SELECT q.saldoinicial + coalesce(sum(m.cargo - m.abono) FILTER (WHERE NOT b.cancelado), 0),
         q.saldoinicial + coalesce(sum(m.cargo - m.abono) FILTER (WHERE NOT b.cancelado AND b.conciliado), 0)
  FROM chequera q
  LEFT JOIN movibanco b ON b.chequeraid = q.chequeraid
  LEFT JOIN movipoliza m ON m.polizaid = b.polizaid AND m.cuenta = q.cuenta
  WHERE q.chequeraid = pchequeraid
  GROUP BY q.chequeraid, q.saldoinicial;
$$;

-- The sums are read again once the checkbook is locked: read before, they would miss a movement another
-- writer commits while this one waits, and the stored balance would drop it. Nothing is locked when this
-- transaction moves neither balance, so the lock is taken where the write takes it. NO KEY UPDATE, as the write:
-- a plain FOR UPDATE would wait on the key share that each new movement's foreign key holds on the checkbook.
CREATE OR REPLACE FUNCTION zactualizasaldoschequera(pchequeraid integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  s record;
BEGIN
  SELECT x.actual, x.conciliado INTO s FROM chequera q CROSS JOIN LATERAL zsaldoschequera(q.chequeraid) x
  WHERE q.chequeraid = pchequeraid AND (q.saldoactual, q.saldoconciliado) IS DISTINCT FROM (x.actual, x.conciliado);
  IF NOT FOUND THEN
    RETURN;
  END IF;
  PERFORM 1 FROM chequera q WHERE q.chequeraid = pchequeraid FOR NO KEY UPDATE;
  SELECT * INTO s FROM zsaldoschequera(pchequeraid);
  UPDATE chequera q SET saldoactual = s.actual, saldoconciliado = s.conciliado
  WHERE q.chequeraid = pchequeraid AND (q.saldoactual, q.saldoconciliado) IS DISTINCT FROM (s.actual, s.conciliado);
END $$;

-- A line written into an entry that books a bank movement moves that checkbook's balances. The lookups are
-- plain equalities, so each is one probe of movibanco's index on polizaid. A process set
-- (zmovimientosproceso) writes such an entry's lines as ordinary ones, so they come here too.
CREATE OR REPLACE FUNCTION zmovipolizachequera() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vantes integer;
  vdespues integer;
BEGIN
  IF TG_OP <> 'INSERT' THEN
    SELECT b.chequeraid INTO vantes FROM movibanco b WHERE b.polizaid = OLD.polizaid;
  END IF;
  IF TG_OP <> 'DELETE' THEN
    SELECT b.chequeraid INTO vdespues FROM movibanco b WHERE b.polizaid = NEW.polizaid;
  END IF;
  IF vantes IS NOT NULL THEN
    PERFORM zactualizasaldoschequera(vantes);
  END IF;
  IF vdespues IS NOT NULL AND vdespues IS DISTINCT FROM vantes THEN
    PERFORM zactualizasaldoschequera(vdespues);
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS movipoliza_chequera ON movipoliza;
CREATE TRIGGER movipoliza_chequera AFTER UPDATE OR DELETE ON movipoliza
  FOR EACH ROW EXECUTE FUNCTION zmovipolizachequera();
DROP TRIGGER IF EXISTS movipoliza_chequera_alta ON movipoliza;
CREATE TRIGGER movipoliza_chequera_alta AFTER INSERT ON movipoliza
  FOR EACH ROW WHEN (NOT NEW.proceso) EXECUTE FUNCTION zmovipolizachequera();

-- A movement's entry goes on booking it, however its lines are changed later: checked at commit, when the
-- movement and every line of the save are written. A deposit's entry still debits the checkbook's account and a
-- withdrawal's still credits it, and a deposit to a contract still credits the contract what it recorded.
CREATE OR REPLACE FUNCTION zexigemovibanco(ppolizaid integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  b movibanco%ROWTYPE;
  vcuenta character(40);
  vneto numeric;
BEGIN
  SELECT * INTO b FROM movibanco x WHERE x.polizaid = ppolizaid;
  IF NOT FOUND OR b.cancelado THEN
    RETURN;
  END IF;
  SELECT q.cuenta INTO vcuenta FROM chequera q WHERE q.chequeraid = b.chequeraid;
  vneto := zimportemovibanco(ppolizaid, vcuenta);
  IF b.clase = 'D' AND vneto <= 0 THEN
    RAISE EXCEPTION 'La poliza del depósito no carga a la cuenta de la chequera (%)', rtrim(vcuenta);
  END IF;
  IF b.clase = 'R' AND vneto >= 0 THEN
    RAISE EXCEPTION 'La poliza del retiro no abona a la cuenta de la chequera (%)', rtrim(vcuenta);
  END IF;
  IF b.clase = 'D' THEN
    PERFORM zexigedepositocontrato(b); -- db/treasury/depositos.sql
  ELSE
    PERFORM zexigepagobanco(b); -- db/treasury/retiros.sql
  END IF;
END $$;

CREATE OR REPLACE FUNCTION zmovibancoalcommit() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    PERFORM zexigemovibanco(OLD.polizaid);
  END IF;
  IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE' AND NEW.polizaid <> OLD.polizaid) THEN
    PERFORM zexigemovibanco(NEW.polizaid);
  END IF;
  RETURN NULL;
END $$;

-- A process set's lines skip it: zmovimientosproceso writes ordinary lines into an entry that books a bank
-- movement, so a cash posting's lines queue no check.
DROP TRIGGER IF EXISTS movipoliza_movibanco ON movipoliza;
CREATE CONSTRAINT TRIGGER movipoliza_movibanco AFTER UPDATE OR DELETE ON movipoliza
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION zmovibancoalcommit();
DROP TRIGGER IF EXISTS movipoliza_movibanco_alta ON movipoliza;
CREATE CONSTRAINT TRIGGER movipoliza_movibanco_alta AFTER INSERT ON movipoliza
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (NOT NEW.proceso) EXECUTE FUNCTION zmovibancoalcommit();

-- A movement moved to another day goes with its entry: the window changes the movement and then the entry
-- (upoliza, which carries the movement's period along), so only at commit do both stand on one day again. One
-- moved alone would be reconciled in one month and booked in another.
CREATE OR REPLACE FUNCTION zmovibancofechapoliza() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r record;
BEGIN
  SELECT b.fecha, b.periodoid, z.fecha AS fechapoliza, z.periodoid AS periodopoliza, z.tipo, z.numero INTO r
  FROM movibanco b JOIN poliza z ON z.polizaid = b.polizaid WHERE b.movibancoid = NEW.movibancoid;
  IF FOUND AND (r.fecha, r.periodoid) IS DISTINCT FROM (r.fechapoliza, r.periodopoliza) THEN
    RAISE EXCEPTION 'El movimiento % del % (periodo %) no corresponde a su poliza %-% del % (periodo %): la fecha se cambia en ambos',
      NEW.movibancoid, to_char(r.fecha, 'DD/MM/YYYY'), ztextoperiodo(r.periodoid), r.tipo, r.numero,
      to_char(r.fechapoliza, 'DD/MM/YYYY'), ztextoperiodo(r.periodopoliza);
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS movibanco_fecha ON movibanco;
CREATE CONSTRAINT TRIGGER movibanco_fecha AFTER UPDATE OF fecha, periodoid ON movibanco
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW
  WHEN ((OLD.fecha, OLD.periodoid) IS DISTINCT FROM (NEW.fecha, NEW.periodoid))
  EXECUTE FUNCTION zmovibancofechapoliza();

CREATE OR REPLACE FUNCTION schequera(pchequeraid integer)
RETURNS TABLE (chequeraid integer, sucursalid integer, cuenta character(40), nocuenta varchar, banco varchar,
               fechainicio date, saldoinicial numeric, saldoactual numeric, nocheque integer, saldoconciliado numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT q.chequeraid, q.sucursalid, q.cuenta, q.nocuenta, q.banco, q.fechainicio, q.saldoinicial, q.saldoactual,
         q.nocheque, q.saldoconciliado
  FROM chequera q WHERE pchequeraid IS NULL OR q.chequeraid = pchequeraid
  ORDER BY q.chequeraid;
$$;

CREATE OR REPLACE FUNCTION zchequeracheck(psucursalid integer, pcuenta text, pnocuenta text, pbanco text,
                                          pfechainicio date)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  vtipo smallint;
BEGIN
  PERFORM zsucursalexiste(psucursalid, 'No ha especificado la sucursal');
  IF zblank(pcuenta) THEN
    RAISE EXCEPTION 'No ha especificado la cuenta';
  END IF;
  IF zblank(pnocuenta) THEN
    RAISE EXCEPTION 'No ha especificado la NoCuenta';
  END IF;
  IF zblank(pbanco) THEN
    RAISE EXCEPTION 'No ha especificado el nombre del banco';
  END IF;
  IF length(btrim(pnocuenta)) > 30 THEN
    RAISE EXCEPTION 'El número de cuenta no puede pasar de 30 caracteres';
  END IF;
  IF length(btrim(pbanco)) > 31 THEN
    RAISE EXCEPTION 'El nombre del banco no puede pasar de 31 caracteres';
  END IF;
  SELECT c.tipo INTO vtipo FROM catalogo c WHERE c.cuenta = btrim(pcuenta)::character(40);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La cuenta % no existe', btrim(pcuenta);
  END IF;
  IF vtipo <> 1 THEN
    RAISE EXCEPTION '%', 'La cuenta ' || btrim(pcuenta) || E' no es afectable.\nDebe seleccionar una cuenta afectable.';
  END IF;
  IF pfechainicio IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha de inicio';
  END IF;
END $$;

-- A new checkbook starts with its current and reconciled balances equal to its opening balance.
CREATE OR REPLACE FUNCTION ichequera(psucursalid integer, pcuenta text, pnocuenta text, pbanco text, pfechainicio text,
                                     psaldoinicial numeric, psaldoactual numeric, pnocheque integer,
                                     psaldoconciliado numeric)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vfecha date;
  vid integer;
BEGIN
  u := zllamador('ichequera');
  PERFORM zimportes(psaldoinicial, psaldoactual, psaldoconciliado);
  PERFORM ztextos(pcuenta, pnocuenta, pbanco, pfechainicio);
  PERFORM zexigesucursal(u, psucursalid, 101);
  vfecha := ztextdate(pfechainicio);
  PERFORM zchequeracheck(psucursalid, pcuenta, pnocuenta, pbanco, vfecha);
  IF coalesce(pnocheque, 0) < 0 THEN
    RAISE EXCEPTION 'El número de cheque no puede ser negativo';
  END IF;
  INSERT INTO chequera (sucursalid, cuenta, nocuenta, banco, fechainicio, saldoinicial, saldoactual, nocheque,
                        saldoconciliado)
  VALUES (psucursalid, btrim(pcuenta), btrim(pnocuenta), btrim(pbanco), vfecha, coalesce(psaldoinicial, 0),
          coalesce(psaldoinicial, 0), coalesce(pnocheque, 0), coalesce(psaldoinicial, 0))
  RETURNING chequeraid INTO vid;
  RETURN vid;
END $$;

-- The current balance, the reconciled balance and the cheque counter are the database's own: the values
-- sent for them are not taken.
CREATE OR REPLACE FUNCTION uchequera(pchequeraid integer, psucursalid integer, pcuenta text, pnocuenta text, pbanco text,
                                     pfechainicio text, psaldoinicial numeric, psaldoactual numeric, pnocheque integer,
                                     psaldoconciliado numeric)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  q chequera%ROWTYPE;
  vfecha date;
BEGIN
  u := zllamador('uchequera');
  PERFORM zimportes(psaldoinicial, psaldoactual, psaldoconciliado);
  PERFORM ztextos(pcuenta, pnocuenta, pbanco, pfechainicio);
  PERFORM zexigesucursal(u, psucursalid, 101);
  vfecha := ztextdate(pfechainicio);
  SELECT * INTO q FROM chequera x WHERE x.chequeraid = pchequeraid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La chequera % no existe', coalesce(pchequeraid, 0);
  END IF;
  -- Nor taken from another branch into the caller's.
  PERFORM zexigesucursal(u, q.sucursalid, 101);
  PERFORM zchequeracheck(psucursalid, pcuenta, pnocuenta, pbanco, vfecha);
  IF q.cuenta <> btrim(pcuenta)::character(40) AND EXISTS (SELECT 1 FROM movibanco b WHERE b.chequeraid = q.chequeraid) THEN
    RAISE EXCEPTION 'La chequera tiene movimientos, no puede cambiarse su cuenta contable';
  END IF;
  IF EXISTS (SELECT 1 FROM movibanco b WHERE b.chequeraid = q.chequeraid AND b.fecha < vfecha) THEN
    RAISE EXCEPTION 'La chequera tiene movimientos anteriores al %', to_char(vfecha, 'DD/MM/YYYY');
  END IF;
  UPDATE chequera x SET sucursalid = psucursalid, cuenta = btrim(pcuenta), nocuenta = btrim(pnocuenta),
         banco = btrim(pbanco), fechainicio = vfecha, saldoinicial = coalesce(psaldoinicial, 0)
  WHERE x.chequeraid = pchequeraid;
  PERFORM zactualizasaldoschequera(pchequeraid);
  RETURN pchequeraid;
END $$;

-- Peek at the next cheque number; the withdrawal's save draws the number it stores.
CREATE OR REPLACE FUNCTION fchequesiguiente(pchequeraid integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vsiguiente integer;
BEGIN
  SELECT q.nocheque + 1 INTO vsiguiente FROM chequera q WHERE q.chequeraid = pchequeraid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La chequera % no existe', coalesce(pchequeraid, 0);
  END IF;
  RETURN vsiguiente;
END $$;

CREATE OR REPLACE FUNCTION ztextocheque(pnumero integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT 'CH-' || CASE WHEN length(pnumero::text) >= 6 THEN pnumero::text ELSE lpad(pnumero::text, 6, '0') END;
$$;

CREATE OR REPLACE FUNCTION zdibujacheque(pchequeraid integer) RETURNS integer
LANGUAGE sql AS $$
  UPDATE chequera q SET nocheque = q.nocheque + 1 WHERE q.chequeraid = pchequeraid RETURNING q.nocheque;
$$;

-- The withdrawal window writes the cheque's number into the entry's lines as it showed it, and another save
-- may have taken that number meanwhile. The save that draws the number notes what the window sent, and at
-- commit the lines naming it name the number drawn instead: a new movement's lines are written before it, a
-- changed one's after it (SaveBankMovement).
CREATE OR REPLACE FUNCTION zchequemostrado(pmovibancoid integer, pmostrado text) RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('zelvo.chequemostrado' || pmovibancoid, coalesce(pmostrado, ''), true);
$$;

CREATE OR REPLACE FUNCTION zchequereferencias() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vmostrado text := coalesce(current_setting('zelvo.chequemostrado' || NEW.movibancoid, true), '');
  b movibanco%ROWTYPE;
BEGIN
  IF btrim(vmostrado) = '' THEN
    RETURN NULL;
  END IF;
  SELECT * INTO b FROM movibanco x WHERE x.movibancoid = NEW.movibancoid;
  IF FOUND AND b.nocheque IS NOT NULL AND b.nodocumento <> vmostrado THEN
    UPDATE movipoliza m SET referencia = b.nodocumento WHERE m.polizaid = b.polizaid AND m.referencia = vmostrado;
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS movibanco_cheque ON movibanco;
CREATE CONSTRAINT TRIGGER movibanco_cheque AFTER INSERT OR UPDATE OF nocheque ON movibanco
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (NEW.nocheque IS NOT NULL) EXECUTE FUNCTION zchequereferencias();

-- A payee as the cheque prints it: any run of blanks or line ends is one blank (the field takes line breaks).
CREATE OR REPLACE FUNCTION zbeneficiariocheque(pbeneficiario text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT btrim(regexp_replace(coalesce(pbeneficiario, ''), '\s+', ' ', 'g'))
$$;

-- The columns the cheque stock gives the payee (line 4, up to the amount box): the stock has one line for it
-- (the lines above and below lie on its printed headings), so a cheque whose payee does not fit is refused when
-- it is stored (zmovibancocheck), rather than printed with the payee cut.
CREATE OR REPLACE FUNCTION zanchobeneficiariocheque() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 56 $$;

-- Checks of a movement against its checkbook, its journal entry and its period.
CREATE OR REPLACE FUNCTION zmovibancocheck(pclase character(1), pserie text, pfecha date, pperiodoid integer,
                                           ppolizaid integer, pchequeraid integer, preferencia text, pnodocumento text,
                                           pbeneficiario text, ptipomovimiento text, pimporte numeric)
RETURNS chequera LANGUAGE plpgsql AS $$
DECLARE
  q chequera%ROWTYPE;
  p periodo%ROWTYPE;
BEGIN
  IF coalesce(pchequeraid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la chequera';
  END IF;
  SELECT * INTO q FROM chequera x WHERE x.chequeraid = pchequeraid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La chequera % no existe', pchequeraid;
  END IF;
  IF zblank(pserie) THEN
    RAISE EXCEPTION 'No ha especificado la serie';
  END IF;
  IF length(btrim(pserie)) > 3 THEN
    RAISE EXCEPTION 'La serie no puede pasar de 3 caracteres';
  END IF;
  IF pfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha del movimiento';
  END IF;
  IF pfecha < q.fechainicio THEN
    RAISE EXCEPTION 'La fecha % es anterior al inicio de la chequera (%)', to_char(pfecha, 'DD/MM/YYYY'),
      to_char(q.fechainicio, 'DD/MM/YYYY');
  END IF;
  IF coalesce(ppolizaid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la poliza del movimiento';
  END IF;
  IF coalesce(pperiodoid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el periodo !!!';
  END IF;
  p := zperiodoabierto(pperiodoid);
  IF pfecha NOT BETWEEN p.fechainicial AND p.fechafinal THEN
    RAISE EXCEPTION 'La fecha % no corresponde al periodo %', to_char(pfecha, 'DD/MM/YYYY'), ztextoperiodo(pperiodoid);
  END IF;
  IF length(coalesce(preferencia, '')) > 20 OR length(coalesce(pnodocumento, '')) > 20 THEN
    RAISE EXCEPTION 'La referencia y el número de documento no pueden pasar de 20 caracteres';
  END IF;
  IF length(coalesce(pbeneficiario, '')) > 100 THEN
    RAISE EXCEPTION 'El beneficiario no puede pasar de 100 caracteres';
  END IF;
  IF pclase = 'R' AND btrim(coalesce(ptipomovimiento, '')) = 'CH'
     AND length(zbeneficiariocheque(pbeneficiario)) > zanchobeneficiariocheque() THEN
    RAISE EXCEPTION 'El beneficiario del cheque tiene % caracteres y en el cheque caben %: abrévielo',
      length(zbeneficiariocheque(pbeneficiario)), zanchobeneficiariocheque();
  END IF;
  IF length(coalesce(ptipomovimiento, '')) > 4 THEN
    RAISE EXCEPTION 'Tipo de movimiento inválido: %', ptipomovimiento;
  END IF;
  IF pclase = 'D' AND coalesce(pimporte, 0) < 0 AND pimporte NOT IN (-1, -2) THEN
    RAISE EXCEPTION 'Importe de depósito inválido: %', pimporte::numeric(18,2);
  END IF;
  RETURN q;
END $$;

-- A new movement books through an existing entry of its period that moves the checkbook's account the right way.
CREATE OR REPLACE FUNCTION zmovibancopoliza(pclase character(1), ppolizaid integer, pperiodoid integer, q chequera)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  z poliza%ROWTYPE;
  vneto numeric;
BEGIN
  SELECT * INTO z FROM poliza x WHERE x.polizaid = ppolizaid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La poliza % no existe', ppolizaid;
  END IF;
  IF z.cancelada OR z.cancelaa IS NOT NULL THEN
    RAISE EXCEPTION 'La poliza %-% está cancelada o es una cancelación', z.tipo, z.numero;
  END IF;
  IF EXISTS (SELECT 1 FROM movibanco b WHERE b.polizaid = ppolizaid) THEN
    RAISE EXCEPTION 'La poliza %-% ya pertenece a otro movimiento bancario', z.tipo, z.numero;
  END IF;
  -- A process's entry stays its process's: tagged as a bank movement's, the journal window could edit it.
  IF z.origen IS NOT NULL THEN
    RAISE EXCEPTION 'La poliza %-% fue generada por un proceso, no puede ser de un movimiento bancario', z.tipo, z.numero;
  END IF;
  IF z.periodoid <> pperiodoid THEN
    RAISE EXCEPTION 'El periodo del movimiento no corresponde al de su poliza';
  END IF;
  IF NOT zcuadrada(ppolizaid) THEN
    RAISE EXCEPTION 'No puede registrarse una poliza descuadrada, Verifique !!!';
  END IF;
  vneto := zimportemovibanco(ppolizaid, q.cuenta);
  IF pclase = 'D' AND vneto <= 0 THEN
    RAISE EXCEPTION 'La poliza del depósito no carga a la cuenta de la chequera (%)', rtrim(q.cuenta);
  END IF;
  IF pclase = 'R' AND vneto >= 0 THEN
    RAISE EXCEPTION 'La poliza del retiro no abona a la cuenta de la chequera (%)', rtrim(q.cuenta);
  END IF;
  UPDATE poliza x SET origen = 'BANCO' WHERE x.polizaid = ppolizaid;
END $$;

CREATE OR REPLACE FUNCTION zinsertamovibanco(pclase character(1), pclienteid integer, pcontratoid integer,
                                             pprestamoid integer, pserie text, pdato5 integer, pfecha date,
                                             pperiodoid integer, ppolizaid integer, pchequeraid integer,
                                             pcargoid integer, pabonoid integer, preferencia text, pnodocumento text,
                                             pbeneficiario text, ptipomovimiento text, pimporte numeric, pcosto numeric)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  q chequera%ROWTYPE;
  vcheque integer;
  vdocumento text := coalesce(pnodocumento, '');
  vid integer;
BEGIN
  q := zmovibancocheck(pclase, pserie, pfecha, pperiodoid, ppolizaid, pchequeraid, preferencia, pnodocumento,
                       pbeneficiario, ptipomovimiento, pimporte);
  PERFORM zmovibancopoliza(pclase, ppolizaid, pperiodoid, q);
  IF pclase = 'R' AND btrim(coalesce(ptipomovimiento, '')) = 'CH' THEN
    vcheque := zdibujacheque(pchequeraid);
    vdocumento := ztextocheque(vcheque);
  END IF;
  INSERT INTO movibanco (clase, clienteid, contratoid, prestamoid, serie, dato5, fecha, periodoid, polizaid, chequeraid,
                         movipolizacargoid, movipolizaabonoid, referencia, nodocumento, beneficiario, tipomovimiento,
                         importe, costo, nocheque)
  VALUES (pclase, coalesce(pclienteid, 0), coalesce(pcontratoid, 0), coalesce(pprestamoid, 0), btrim(pserie),
          coalesce(pdato5, 0), pfecha, pperiodoid, ppolizaid, pchequeraid, coalesce(pcargoid, 0), coalesce(pabonoid, 0),
          coalesce(preferencia, ''), vdocumento, rtrim(coalesce(pbeneficiario, '')),
          btrim(coalesce(ptipomovimiento, '')), coalesce(pimporte, 0), coalesce(pcosto, 0), vcheque)
  RETURNING movibancoid INTO vid;
  IF vcheque IS NOT NULL THEN
    PERFORM zchequemostrado(vid, pnodocumento);
  END IF;
  IF pclase = 'D' THEN
    PERFORM zdepositocontrato(vid); -- db/treasury/depositos.sql
  ELSE
    PERFORM zpagobanco(vid); -- db/treasury/retiros.sql
  END IF;
  PERFORM zactualizasaldoschequera(pchequeraid);
  RETURN vid;
END $$;

-- The three writers of a new movement: imovibanco, the cash desk's deposit of a cash transaction into a bank
-- account (imovibancoabono, no fee) and the withdrawal (imovibancor, whose cheque takes its number from the
-- checkbook here, whatever number the window showed). Each checks its caller, amounts, texts, serie and the
-- branch of the entry that books it (the movement's branch), and hands on to zinsertamovibanco with its class;
-- the third argument is a withdrawal's loan (pdato3 of a deposit), and a call without a fee stores 0.
DO $do$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES ('imovibanco', 'D', 'pdato3', true), ('imovibancoabono', 'D', 'pdato3', false),
                                 ('imovibancor', 'R', 'pprestamoid', false)) AS t (nombre, clase, tercero, costo) LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$I(pclienteid integer, pcontratoid integer, %3$I integer,
  pserie text, pdato5 integer, pfecha date, pperiodoid integer, ppolizaid integer, pchequeraid integer,
  pcargoid integer, pabonoid integer, preferencia text, pnodocumento text, pbeneficiario text,
  ptipomovimiento text, pimporte numeric%4$s)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
DECLARE
  u usuario%%ROWTYPE;
BEGIN
  u := zllamador(%1$L);
  PERFORM zimportes(pimporte%5$s);
  PERFORM ztextos(pserie, preferencia, pnodocumento, pbeneficiario, ptipomovimiento);
  PERFORM zexigeserie(u, pserie);
  PERFORM zexigesucursal(u, coalesce((SELECT z.sucursalid FROM poliza z WHERE z.polizaid = ppolizaid), u.sucursalid),
                         101);
  RETURN zinsertamovibanco(%2$L, pclienteid, pcontratoid, %3$I, pserie, pdato5, pfecha, pperiodoid, ppolizaid,
                           pchequeraid, pcargoid, pabonoid, preferencia, pnodocumento, pbeneficiario, ptipomovimiento,
                           pimporte, %6$s);
END $b$$f$,
      r.nombre, r.clase, r.tercero, CASE WHEN r.costo THEN ', pcosto numeric' ELSE '' END,
      CASE WHEN r.costo THEN ', pcosto' ELSE '' END, CASE WHEN r.costo THEN 'pcosto' ELSE '0' END);
  END LOOP;
END $do$;

-- A cash transaction sent to a bank account owns its deposit while the transaction's ordinary folio stands: the
-- client's deposits and loan payments rest on that money, so the deposit is cancelled or changed only by
-- cancelling the folio (zcancelafolio cancels it there). Read once the movement is locked: a folio cancelled
-- meanwhile has taken the movement with it. paccion follows the transaction's number in the refusal.
CREATE OR REPLACE FUNCTION zexigemovibancotesoreria(b movibanco, paccion text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
  vfolio text;
BEGIN
  IF b.transaccionid <= 0 OR b.clase <> 'D' OR b.cancelado THEN
    RETURN;
  END IF;
  -- Transaction numbers repeat across branches: the folio is of the movement's entry's branch.
  SELECT btrim(f.serie) || '-' || f.folio INTO vfolio
  FROM poliza z JOIN folio f ON f.sucursalid = z.sucursalid AND f.transaccionid = b.transaccionid
  WHERE z.polizaid = b.polizaid AND btrim(f.serie) = b.serie AND f.tipo = 2 AND f.cancelado = 0;
  IF FOUND THEN
    RAISE EXCEPTION 'El movimiento % es el depósito de la transacción de caja %: cancele su folio %', b.movibancoid,
      b.transaccionid || coalesce(paccion, ''), vfolio;
  END IF;
END $$;

-- A movement cancelled or reconciled is closed: nothing of it changes any more.
CREATE OR REPLACE FUNCTION zexigemovibancoabierto(b movibanco) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF b.cancelado THEN
    RAISE EXCEPTION 'El movimiento % está cancelado, no puede modificarse', b.movibancoid;
  END IF;
  IF b.conciliado THEN
    RAISE EXCEPTION 'El movimiento % está conciliado, no puede modificarse', b.movibancoid;
  END IF;
END $$;

-- The update keeps the movement's entry and checkbook; a cheque keeps the number it was given.
CREATE OR REPLACE FUNCTION zactualizamovibanco(pclase character(1), pmovibancoid integer, pclienteid integer,
                                               pcontratoid integer, pprestamoid integer, pserie text, pdato5 integer,
                                               pfecha date, pperiodoid integer, ppolizaid integer, pchequeraid integer,
                                               pcargoid integer, pabonoid integer, preferencia text,
                                               pnodocumento text, pbeneficiario text, ptipomovimiento text,
                                               pimporte numeric, pcosto numeric)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  b movibanco%ROWTYPE;
  vcheque integer;
  vdocumento text := coalesce(pnodocumento, '');
  vtipo text := btrim(coalesce(ptipomovimiento, ''));
BEGIN
  SELECT * INTO b FROM movibanco x WHERE x.movibancoid = pmovibancoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El movimiento % no existe', coalesce(pmovibancoid, 0);
  END IF;
  IF b.clase <> pclase THEN
    RAISE EXCEPTION 'El movimiento % no es un %', pmovibancoid, CASE pclase WHEN 'D' THEN 'depósito' ELSE 'retiro' END;
  END IF;
  PERFORM zexigemovibancoabierto(b);
  PERFORM zexigemovibancotesoreria(b, ', no puede modificarse');
  IF b.polizaid <> coalesce(ppolizaid, 0) THEN
    RAISE EXCEPTION 'La poliza de un movimiento no puede cambiarse';
  END IF;
  IF b.chequeraid <> coalesce(pchequeraid, 0) THEN
    RAISE EXCEPTION 'La chequera de un movimiento no puede cambiarse';
  END IF;
  -- An issued cheque is voided by cancelling its movement, which keeps the number; a new type would drop it.
  IF b.nocheque IS NOT NULL AND vtipo <> 'CH' THEN
    RAISE EXCEPTION 'El movimiento % es el cheque %: no puede cambiar de tipo, cancele el movimiento',
      pmovibancoid, ztextocheque(b.nocheque);
  END IF;
  PERFORM zperiodoabierto(b.periodoid);
  PERFORM zmovibancocheck(pclase, pserie, pfecha, pperiodoid, ppolizaid, pchequeraid, preferencia, pnodocumento,
                          pbeneficiario, ptipomovimiento, pimporte);
  IF pclase = 'D' THEN
    PERFORM zdepositocontratocambio(b, pclienteid, pcontratoid, pfecha, vtipo);
  ELSE
    PERFORM zpagobancocambio(b, pclienteid, pcontratoid, pprestamoid, pfecha, vtipo); -- db/treasury/retiros.sql
  END IF;
  IF pclase = 'R' AND vtipo = 'CH' THEN
    vcheque := coalesce(b.nocheque, zdibujacheque(b.chequeraid));
    vdocumento := ztextocheque(vcheque);
    IF b.nocheque IS NULL THEN
      PERFORM zchequemostrado(pmovibancoid, pnodocumento);
    END IF;
  END IF;
  UPDATE movibanco x SET clienteid = coalesce(pclienteid, 0), contratoid = coalesce(pcontratoid, 0),
         prestamoid = coalesce(pprestamoid, 0), serie = btrim(pserie), dato5 = coalesce(pdato5, 0), fecha = pfecha,
         periodoid = pperiodoid, movipolizacargoid = coalesce(pcargoid, 0), movipolizaabonoid = coalesce(pabonoid, 0),
         referencia = coalesce(preferencia, ''), nodocumento = vdocumento,
         beneficiario = rtrim(coalesce(pbeneficiario, '')), tipomovimiento = vtipo, importe = coalesce(pimporte, 0),
         costo = coalesce(pcosto, 0), nocheque = vcheque
  WHERE x.movibancoid = pmovibancoid;
  PERFORM zactualizasaldoschequera(b.chequeraid);
  RETURN pmovibancoid;
END $$;

-- The two writers of a change, umovibanco and umovibancor, as the writers of a new movement but for the serie,
-- which the movement keeps. (The entry sent must be the movement's own, so its branch is the movement's.)
DO $do$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES ('umovibanco', 'D', 'pdato3', true), ('umovibancor', 'R', 'pprestamoid', false))
           AS t (nombre, clase, tercero, costo) LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %1$I(pmovibancoid integer, pclienteid integer, pcontratoid integer,
  %3$I integer, pserie text, pdato5 integer, pfecha date, pperiodoid integer, ppolizaid integer,
  pchequeraid integer, pcargoid integer, pabonoid integer, preferencia text, pnodocumento text,
  pbeneficiario text, ptipomovimiento text, pimporte numeric%4$s)
RETURNS integer LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $b$
  SELECT zexigesucursal(u, coalesce((SELECT z.sucursalid FROM poliza z WHERE z.polizaid = ppolizaid), u.sucursalid),
                        101)
  FROM zllamador(%1$L) u;
  SELECT zimportes(pimporte%5$s);
  SELECT ztextos(pserie, preferencia, pnodocumento, pbeneficiario, ptipomovimiento);
  SELECT zactualizamovibanco(%2$L, pmovibancoid, pclienteid, pcontratoid, %3$I, pserie, pdato5, pfecha, pperiodoid,
                             ppolizaid, pchequeraid, pcargoid, pabonoid, preferencia, pnodocumento, pbeneficiario,
                             ptipomovimiento, pimporte, %6$s);
$b$$f$,
      r.nombre, r.clase, r.tercero, CASE WHEN r.costo THEN ', pcosto numeric' ELSE '' END,
      CASE WHEN r.costo THEN ', pcosto' ELSE '' END, CASE WHEN r.costo THEN 'pcosto' ELSE '0' END);
  END LOOP;
END $do$;

-- The till links the deposit it has just written to its cash transaction, in the posting's own transaction. A
-- movement keeps the transaction it was linked to: the folio's cancellation finds it by that number and reverses
-- it (zmovibancofolio), so it is neither unlinked nor moved to another transaction.
CREATE OR REPLACE FUNCTION umovibancotransaccionid(pmovibancoid integer, ptransaccionid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  b movibanco%ROWTYPE;
  vtransaccion integer := coalesce(ptransaccionid, 0);
BEGIN
  u := zllamador('umovibancotransaccionid');
  SELECT * INTO b FROM movibanco x WHERE x.movibancoid = pmovibancoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El movimiento % no existe', coalesce(pmovibancoid, 0);
  END IF;
  PERFORM zexigesucursal(u, (SELECT z.sucursalid FROM poliza z WHERE z.polizaid = b.polizaid), 101);
  PERFORM zexigemovibancoabierto(b);
  IF b.transaccionid <> 0 AND b.transaccionid <> vtransaccion THEN
    RAISE EXCEPTION 'El movimiento % ya pertenece a la transacción de caja %, no puede modificarse', pmovibancoid,
      b.transaccionid;
  END IF;
  UPDATE movibanco x SET transaccionid = vtransaccion WHERE x.movibancoid = pmovibancoid;
  RETURN pmovibancoid;
END $$;

-- Columns 12 to 14: reconciled (0/1), cancelled (0/1) and the id of the reversing entry.
CREATE OR REPLACE FUNCTION smovibanco(pmovibancoid integer)
RETURNS TABLE (movibancoid integer, clienteid integer, contratoid integer, prestamoid integer, serie varchar,
               dato5 integer, fecha date, periodoid integer, polizaid integer, chequeraid integer,
               movipolizacargoid integer, movipolizaabonoid integer, conciliado integer, cancelado integer,
               polizacancelacionid integer, referencia varchar, nodocumento varchar, beneficiario varchar,
               tipomovimiento varchar, importe numeric, costo numeric, transaccionid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT b.movibancoid, b.clienteid, b.contratoid, b.prestamoid, b.serie, b.dato5, b.fecha, b.periodoid, b.polizaid,
         b.chequeraid, b.movipolizacargoid, b.movipolizaabonoid, zflag(b.conciliado), zflag(b.cancelado),
         coalesce(b.polizacancelacionid, 0), b.referencia, b.nodocumento, b.beneficiario, b.tipomovimiento, b.importe,
         b.costo, b.transaccionid
  FROM movibanco b WHERE b.movibancoid = pmovibancoid;
$$;

CREATE OR REPLACE FUNCTION smovibancor(pmovibancoid integer)
RETURNS TABLE (movibancoid integer, clienteid integer, contratoid integer, prestamoid integer, serie varchar,
               dato5 integer, fecha date, periodoid integer, polizaid integer, chequeraid integer,
               movipolizacargoid integer, movipolizaabonoid integer, conciliado integer, cancelado integer,
               polizacancelacionid integer, referencia varchar, nodocumento varchar, beneficiario varchar,
               tipomovimiento varchar, importe numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.movibancoid, s.clienteid, s.contratoid, s.prestamoid, s.serie, s.dato5, s.fecha, s.periodoid, s.polizaid,
         s.chequeraid, s.movipolizacargoid, s.movipolizaabonoid, s.conciliado, s.cancelado, s.polizacancelacionid,
         s.referencia, s.nodocumento, s.beneficiario, s.tipomovimiento, s.importe
  FROM smovibanco(pmovibancoid) s;
$$;

-- The journal entry that books a bank movement.
CREATE OR REPLACE FUNCTION spolizamovimiento(pmovibancoid integer)
RETURNS TABLE (polizaid integer, sucursalid integer, serie varchar, periodoid integer, fecha date, tipo character(1),
               numero integer, numerointerno integer, tipointerno varchar, concepto varchar, cancelada integer,
               polizacancelacionid integer, cancelaa integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.* FROM movibanco b, spoliza(b.polizaid) s WHERE b.movibancoid = pmovibancoid;
$$;

-- Cancels a movement: its entry is reversed in its own (open) period and the checkbook's balances follow.
-- pserie signs the reversing entry and the contract's cancellation row (the movement's own user when none is given).
CREATE OR REPLACE FUNCTION zcancelamovibanco(pmovibancoid integer, pserie text DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  b movibanco%ROWTYPE;
  p periodo%ROWTYPE;
  vreverso integer;
  vserie text;
BEGIN
  SELECT * INTO b FROM movibanco x WHERE x.movibancoid = pmovibancoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El movimiento % no existe', coalesce(pmovibancoid, 0);
  END IF;
  IF b.cancelado THEN
    RAISE EXCEPTION 'El movimiento % ya está cancelado', pmovibancoid;
  END IF;
  IF b.conciliado THEN
    RAISE EXCEPTION 'El movimiento % está conciliado, no puede cancelarse', pmovibancoid;
  END IF;
  SELECT x.* INTO p FROM poliza z JOIN periodo x ON x.periodoid = z.periodoid WHERE z.polizaid = b.polizaid FOR SHARE OF x;
  IF NOT p.abierto THEN
    RAISE EXCEPTION 'El periodo % de la poliza del movimiento está cerrado, no puede cancelarse',
      ztextoperiodo(p.periodoid);
  END IF;
  vserie := coalesce(nullif(btrim(pserie), ''), b.serie);
  vreverso := zreversapoliza(b.polizaid, vserie);
  UPDATE movibanco x SET cancelado = true, polizacancelacionid = vreverso, fechacancelacion = now()
  WHERE x.movibancoid = pmovibancoid;
  -- The contract's cancellation row is signed by who cancels, as the reversing entry is.
  b.serie := vserie;
  IF b.clase = 'D' THEN
    PERFORM zcanceladepositocontrato(b, vreverso); -- db/treasury/depositos.sql
  ELSE
    PERFORM zcancelapagobanco(b, vreverso); -- db/treasury/retiros.sql
  END IF;
  PERFORM zactualizasaldoschequera(b.chequeraid);
  RETURN pmovibancoid;
END $$;

-- A movement of another branch (its entry's, as its writers take it) only for who acts for other branches.
CREATE OR REPLACE FUNCTION pcancelamovibanco(pmovibancoid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vsucursal integer;
BEGIN
  u := zllamador('pcancelamovibanco');
  SELECT z.sucursalid INTO vsucursal FROM movibanco b JOIN poliza z ON z.polizaid = b.polizaid
  WHERE b.movibancoid = pmovibancoid FOR UPDATE OF b;
  IF FOUND THEN
    PERFORM zexigesucursal(u, vsucursal, 101);
    PERFORM zexigemovibancotesoreria(b, '') FROM movibanco b WHERE b.movibancoid = pmovibancoid;
  END IF;
  RETURN zcancelamovibanco(pmovibancoid, u.serie);
END $$;

-- Reconciliation mark (1 reconciled, 0 not); the checkbook's reconciled balance follows.
CREATE OR REPLACE FUNCTION uconciliado(pmovibancoid integer, pconciliado integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  b movibanco%ROWTYPE;
BEGIN
  u := zllamador('uconciliado');
  IF pconciliado IS NULL OR pconciliado NOT IN (0, 1) THEN
    RAISE EXCEPTION 'Marca de conciliación inválida: %', coalesce(pconciliado::text, '');
  END IF;
  SELECT * INTO b FROM movibanco x WHERE x.movibancoid = pmovibancoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El movimiento % no existe', coalesce(pmovibancoid, 0);
  END IF;
  PERFORM zexigesucursal(u, (SELECT z.sucursalid FROM poliza z WHERE z.polizaid = b.polizaid), 101);
  IF b.cancelado AND pconciliado = 1 THEN
    RAISE EXCEPTION 'El movimiento % está cancelado, no puede conciliarse', pmovibancoid;
  END IF;
  UPDATE movibanco x SET conciliado = (pconciliado = 1),
         fechaconciliacion = CASE WHEN pconciliado = 1 THEN now() END
  WHERE x.movibancoid = pmovibancoid;
  PERFORM zactualizasaldoschequera(b.chequeraid);
  RETURN pmovibancoid;
END $$;
