-- Cash desk: transactions, folios, the movements of savings contracts, the cash count, deposits (with the
-- cash-deposit tax), withdrawals and investment funding, each transaction with one balanced journal entry.
--
-- Numbering. Every teller of a branch posts at once, and no posting waits for another's commit:
-- - The transaction number is needed before the first line (the program sends it in every line), so it cannot
--   be drawn at the end. It comes from the branch's pool of free numbers (ztransaccionsiguiente, see
--   db/core/numeros.sql): a draw takes the lowest number no other posting holds. A posting that fails gives its
--   number back and the next posting takes it, so the numbers stay unique and without gaps (a gap lasts only
--   until that next posting), though two numbers may commit in the other order. A sequence would have left
--   every failed posting's number unused for good; the branch's counter row, held from the draw to the commit,
--   made the tellers of a branch post one at a time.
-- - The folios and the number of the transaction's journal entry are shown only once the posting has
--   committed, so they are drawn when it commits (zfolionumera, zpolizacuadradaalcommit): a posting refused
--   before its commit never takes one, and they run without gaps in the order the postings commit. A folio
--   comes from its user's counter (only that user's other postings wait for it, for the length of a commit);
--   the entry number from the pool of its period and type, like the transaction number.

-- One row per posted transaction of a branch; its journal entry collects every line the transaction writes.
CREATE TABLE IF NOT EXISTS transaccion (
  transaccionpk  serial PRIMARY KEY,
  sucursalid     integer NOT NULL REFERENCES sucursal,
  transaccionid  integer NOT NULL CHECK (transaccionid > 0),
  serie          character(3) NOT NULL REFERENCES usuario,
  fecha          date NOT NULL,
  polizaid       integer NOT NULL REFERENCES poliza,
  -- the database transaction that posts it: a later one may not add lines under the same number
  xid            bigint NOT NULL DEFAULT txid_current(),
  fechaalta      timestamptz NOT NULL DEFAULT now(),
  UNIQUE (sucursalid, transaccionid)
);
-- The teller's cash account when the transaction was opened: every line of it books there, and so does its
-- cancellation, though the users window change the account meanwhile.
ALTER TABLE transaccion ADD COLUMN IF NOT EXISTS cuentacaja text;

-- Receipt numbers of a user: one ordinary folio (type 2) per transaction for deposits, withdrawals and
-- investment funding; the loan engine draws one per loan payment (3) and per disbursement (1).
CREATE TABLE IF NOT EXISTS folio (
  folioid        serial PRIMARY KEY,
  sucursalid     integer NOT NULL REFERENCES sucursal,
  transaccionid  integer NOT NULL,
  serie          character(3) NOT NULL REFERENCES usuario,
  folio          integer NOT NULL,
  tipo           integer NOT NULL CHECK (tipo IN (1, 2, 3)),
  fecha          date NOT NULL,
  cancelado      integer NOT NULL DEFAULT 0,
  UNIQUE (serie, folio)
);
-- The other rules in one small check (see db/install.sh on what a check costs): number and folio above zero,
-- cancelled 0 or 1. A database made before has one check per rule.
SELECT pg_temp.zunacheck('folio',
  ARRAY['folio_transaccionid_check', 'folio_folio_check', 'folio_cancelado_check'],
  $r$least(transaccionid, folio) > 0 AND cancelado IN (0, 1)$r$);
-- The number is drawn when the transaction commits (zfolionumera): until then it is empty, and the user's
-- counter is held only while the commit ends.
ALTER TABLE folio ALTER COLUMN folio DROP NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS folio_ordinario ON folio (sucursalid, transaccionid) WHERE tipo = 2;
CREATE INDEX IF NOT EXISTS folio_transaccion ON folio (sucursalid, transaccionid);

-- The kinds of contract movement, and where the rows of each come from. This one list is read by every report
-- of savings and cash; a new kind of movement is added here, with its origin:
--   T  a cash transaction: the row carries the transaction's number (and its folio when it has one)
--   B  a bank movement: the row carries the movement (movibancoid), no transaction
--   P  a process (a maturity run, say): the row carries the process (procesocontrato), no transaction
--
--   tipo  origen  what moves the balance                                    written by
--   DEP   T       a deposit (+)                                             fdeposito (11 arguments)
--   RET   T       a withdrawal (-)                                          fretiro
--   IDE   T       the cash-deposit tax a deposit charges (-)                fdeposito
--   INV   T       an investment's funding, its whole amount (+)             fdeposito (10 arguments)
--   DIS   T       a loan disbursed into savings (+)                         fdispersacredito and the loan engine
--   INT   P       a matured investment's gross interest, into itself (+)    fretiroinversion
--   ISR   P       the income tax withheld from that interest (-)            fretiroinversion
--   VEN   P       the matured investment paid out, capital and net (-)      fretiroinversion
--   PAG   P       what a maturity pays into the client's yield contract (+) fretiroinversion
--   REI   P       a reinvestment funding the new investment (+)             fretiroinversion
--   CAN   P       names the process of a folio's cancellation; no row of its own
--   CDE   P       a cancelled deposit (-)                                   fcancelafolio, fcanceladispercion
--   CRE   P       a cancelled withdrawal (+)                                fcancelafolio, fcanceladispercion
--   CID   P       the cash-deposit tax of a cancelled deposit returned (+)  fcancelafolio, fcanceladispercion
--   CIN   P       a cancelled investment funding (-)                        fcancelafolio, fcanceladispercion
--   CDI   P       a cancelled loan disbursement (-)                         fcancelafolio, fcanceladispercion
--   INB   B       an investment funded by a bank deposit, its whole amount (+) imovibanco (deposit "01")
--   CIB   B       that bank deposit cancelled: the funding taken back (-)   pcancelamovibanco
CREATE TABLE IF NOT EXISTS tipomovimientocontrato (
  tipo         varchar(3) PRIMARY KEY,
  descripcion  varchar(40) NOT NULL,
  origen       character(1) NOT NULL CHECK (origen IN ('T', 'B', 'P'))
);
INSERT INTO tipomovimientocontrato (tipo, descripcion, origen) VALUES
  ('DEP', 'DEPOSITO', 'T'),
  ('RET', 'RETIRO', 'T'),
  ('IDE', 'IDE SOBRE DEPOSITOS EN EFECTIVO', 'T'),
  ('INV', 'DEPOSITO DE INVERSION', 'T'),
  ('DIS', 'DISPERSION DE CREDITO', 'T'),
  ('INT', 'INTERES DE INVERSION', 'P'),
  ('ISR', 'ISR RETENIDO', 'P'),
  ('VEN', 'VENCIMIENTO DE INVERSION', 'P'),
  ('PAG', 'PAGO DE INVERSION VENCIDA', 'P'),
  ('REI', 'REINVERSION', 'P'),
  ('CAN', 'CANCELACION DE FOLIO', 'P'),
  ('CDE', 'CANCELACION DE DEPOSITO', 'P'),
  ('CRE', 'CANCELACION DE RETIRO', 'P'),
  ('CID', 'CANCELACION DE IDE', 'P'),
  ('CIN', 'CANCELACION DE INVERSION', 'P'),
  ('CDI', 'CANCELACION DE DISPERSION', 'P'),
  ('INB', 'DEPOSITO BANCARIO DE INVERSION', 'B'),
  ('CIB', 'CANCELACION DE DEPOSITO BANCARIO', 'B')
ON CONFLICT (tipo) DO UPDATE SET descripcion = excluded.descripcion, origen = excluded.origen;

-- A process that moves contracts without a cash transaction: its branch, kind (the movement type that names
-- it, 'VEN' for a maturity), user, date and journal entry.
CREATE TABLE IF NOT EXISTS procesocontrato (
  procesoid      bigserial PRIMARY KEY,
  sucursalid     integer NOT NULL REFERENCES sucursal,
  tipo           varchar(3) NOT NULL REFERENCES tipomovimientocontrato,
  serie          character(3) NOT NULL REFERENCES usuario,
  fecha          date NOT NULL,
  polizaid       integer NOT NULL REFERENCES poliza,
  fechaalta      timestamptz NOT NULL DEFAULT now()
);

-- Every change of a savings contract's balance: contrato.saldo is always the sum of these amounts. A row comes
-- from a cash transaction (its number), from a process or from a bank movement, as its type's origin says.
CREATE TABLE IF NOT EXISTS movimientocontrato (
  movimientocontratoid bigserial PRIMARY KEY,
  contratoid     integer NOT NULL REFERENCES contrato,
  clienteid      integer NOT NULL,
  sucursalid     integer NOT NULL REFERENCES sucursal,
  transaccionid  integer,
  procesoid      bigint REFERENCES procesocontrato,
  movibancoid    integer REFERENCES movibanco,
  folioid        integer REFERENCES folio,
  tipo           varchar(3) NOT NULL REFERENCES tipomovimientocontrato,
  fecha          date NOT NULL,
  importe        numeric(18,2) NOT NULL,   -- signed: positive raises the balance
  efectivo       numeric(18,2) NOT NULL DEFAULT 0,
  costo          numeric(18,2) NOT NULL DEFAULT 0,
  referenciaid   integer NOT NULL DEFAULT 0,
  autorizacionid integer,
  concepto       varchar(258) NOT NULL DEFAULT '',
  serie          character(3) NOT NULL,
  polizaid       integer REFERENCES poliza
);
-- Databases made before the list of types and the processes: the same shape.
ALTER TABLE movimientocontrato ADD COLUMN IF NOT EXISTS procesoid bigint REFERENCES procesocontrato;
ALTER TABLE movimientocontrato ADD COLUMN IF NOT EXISTS movibancoid integer REFERENCES movibanco;
ALTER TABLE movimientocontrato ALTER COLUMN transaccionid DROP NOT NULL;
ALTER TABLE movimientocontrato DROP CONSTRAINT IF EXISTS movimientocontrato_tipo_check;
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'movimientocontrato_tipo_fkey'
                 AND conrelid = 'movimientocontrato'::regclass) THEN
    ALTER TABLE movimientocontrato ADD CONSTRAINT movimientocontrato_tipo_fkey FOREIGN KEY (tipo)
      REFERENCES tipomovimientocontrato;
  END IF;
  -- The row's rules in one small check (see db/install.sh on what a check costs): a number above zero, an amount,
  -- cash and cost not negative, an origin. A database made before has one check per rule (its origin check, if
  -- made before the bank movements' rows, names only the other two origins).
  PERFORM pg_temp.zunacheck('movimientocontrato',
    ARRAY['movimientocontrato_transaccionid_check', 'movimientocontrato_importe_check',
          'movimientocontrato_efectivo_check', 'movimientocontrato_costo_check', 'movimientocontrato_origen_check'],
    $r$transaccionid > 0 AND importe <> 0.0 AND least(efectivo, costo) >= 0.0
       AND (transaccionid IS NOT NULL OR procesoid IS NOT NULL OR movibancoid IS NOT NULL)$r$);
END $$;
-- By date within the contract: a debit dated back reads the contract's movements from its date on
-- (zsaldominimodesde). It serves the lookups by contract alone too, so it replaces the index on the contract.
CREATE INDEX IF NOT EXISTS movimientocontrato_contratofecha ON movimientocontrato (contratoid, fecha);
DROP INDEX IF EXISTS movimientocontrato_contrato;
CREATE INDEX IF NOT EXISTS movimientocontrato_cliente ON movimientocontrato (clienteid, fecha);
CREATE INDEX IF NOT EXISTS movimientocontrato_transaccion ON movimientocontrato (sucursalid, transaccionid);
CREATE INDEX IF NOT EXISTS movimientocontrato_proceso ON movimientocontrato (procesoid) WHERE procesoid IS NOT NULL;
CREATE INDEX IF NOT EXISTS movimientocontrato_movibanco ON movimientocontrato (movibancoid) WHERE movibancoid IS NOT NULL;

-- The cash count of a transaction: one row per counted instrument (received positive, change negative).
CREATE TABLE IF NOT EXISTS tabulacion (
  tabulacionid   serial PRIMARY KEY,
  sucursalid     integer NOT NULL REFERENCES sucursal,
  instrumentoid  integer NOT NULL REFERENCES instrumento,
  cantidad       numeric(18,2) NOT NULL,
  valor          numeric(18,2) NOT NULL,
  importe        numeric(18,2) NOT NULL,
  texto1         varchar(10) NOT NULL DEFAULT '',
  texto2         varchar(20) NOT NULL DEFAULT '',
  texto3         varchar(23) NOT NULL DEFAULT '',
  transaccionid  integer NOT NULL
);
-- The row's rules in one small check (see db/install.sh on what a check costs): a quantity, a value and a number
-- above zero. A database made before has one check per rule.
SELECT pg_temp.zunacheck('tabulacion',
  ARRAY['tabulacion_cantidad_check', 'tabulacion_valor_check', 'tabulacion_transaccionid_check'],
  $r$cantidad <> 0.0 AND valor > 0.0 AND transaccionid > 0$r$);
CREATE INDEX IF NOT EXISTS tabulacion_transaccion ON tabulacion (sucursalid, transaccionid);

-- The key of each cash registration, a random value the program makes once per transaction and writes first
-- in the registration's own database transaction. When the reply to COMMIT is lost the program reconnects and
-- asks whether its key is here: the registration committed exactly when it is; a repeated registration with
-- the same key is refused, so no transaction is posted twice.
CREATE TABLE IF NOT EXISTS registrocaja (
  clave          uuid PRIMARY KEY,
  sucursalid     integer NOT NULL REFERENCES sucursal,
  transaccionid  integer NOT NULL CHECK (transaccionid > 0),
  serie          character(3) NOT NULL REFERENCES usuario,
  fechaalta      timestamptz NOT NULL DEFAULT now(),
  UNIQUE (sucursalid, transaccionid)
);

CREATE OR REPLACE FUNCTION iregistrocaja(pclave text, psucursalid integer, ptransaccionid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vclave uuid;
  vanterior integer;
BEGIN
  u := zllamador('iregistrocaja');
  -- The shared checks are made inline; their helpers are called only to raise.
  IF pclave ~ '[^\u0001-\u00ff]' OR upper(pclave) ~ '[^\u0001-\u00ff]' THEN
    PERFORM ztextos(pclave);
  END IF;
  IF u.serie IS NOT NULL AND psucursalid IS DISTINCT FROM u.sucursalid THEN
    PERFORM zexigesucursal(u, psucursalid);
  END IF;
  IF u.serie IS NULL THEN
    RAISE EXCEPTION 'Una transacción de caja se registra con un usuario del sistema';
  END IF;
  IF coalesce(ptransaccionid, 0) <= 0 THEN
    RAISE EXCEPTION 'No se pudo obtener el número de transacción';
  END IF;
  IF coalesce(pclave, '') !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RAISE EXCEPTION 'La clave de registro "%" no es válida', left(coalesce(pclave, ''), 40);
  END IF;
  vclave := pclave::uuid;
  -- A key or number another registration is writing at the same time: that one wins. The committed
  -- registration of the key is looked up only when the insert finds one.
  INSERT INTO registrocaja (clave, sucursalid, transaccionid, serie)
  VALUES (vclave, psucursalid, ptransaccionid, u.serie)
  ON CONFLICT DO NOTHING;
  IF NOT FOUND THEN
    SELECT r.transaccionid INTO vanterior FROM registrocaja r WHERE r.clave = vclave;
    IF FOUND THEN
      RAISE EXCEPTION 'Esta transacción ya fue registrada con el número %', vanterior;
    END IF;
    RAISE EXCEPTION 'Esta transacción ya fue registrada';
  END IF;
  RETURN ptransaccionid;
END $$;

-- The transaction number a registration key committed, no row when it did not (the caller's own keys only).
CREATE OR REPLACE FUNCTION sregistrocaja(pclave text)
RETURNS TABLE (transaccionid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT r.transaccionid FROM registrocaja r
  WHERE r.clave::text = lower(btrim(coalesce(pclave, '')))
    AND (r.serie = zseriesesion() OR EXISTS (SELECT 1 FROM pg_roles x WHERE x.rolname = session_user AND x.rolsuper));
$$;

-- A cash operation dated other than today: only by who holds 315, the right the teller window asks before it
-- lets the date be moved. The session's user is the one operating, whoever's serie the line carries.
CREATE OR REPLACE FUNCTION zexigefechacaja(pfecha date) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF pfecha IS DISTINCT FROM current_date THEN
    IF NOT ztienemodulo(315) THEN
      RAISE EXCEPTION 'No tiene permiso para cambiar la fecha de operación';
    END IF;
  END IF;
END $$;

-- The same, for a date that is never ahead of today: a later one is refused with the caller's message.
CREATE OR REPLACE FUNCTION zexigefechacaja(pfecha date, pposterior text) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF pfecha > current_date THEN
    RAISE EXCEPTION '%', pposterior;
  END IF;
  PERFORM zexigefechacaja(pfecha);
END $$;

-- The transaction a line belongs to, created with its journal entry by its first line. A number already
-- posted by another database transaction is refused, so no line can join a committed transaction.
CREATE OR REPLACE FUNCTION zcajatransaccion(pserie text, ptransaccionid integer, pfecha date)
RETURNS transaccion LANGUAGE plpgsql AS $$
BEGIN
  RETURN zcajatransaccion(NULL::usuario, pserie, ptransaccionid, pfecha);
END $$;

-- The same, given the caller's row (zllamador): when the line's serie is the caller's own, as a teller's
-- always is, the user is not read again.
CREATE OR REPLACE FUNCTION zcajatransaccion(pllamador usuario, pserie text, ptransaccionid integer, pfecha date)
RETURNS transaccion LANGUAGE plpgsql AS $$
DECLARE
  u usuario%ROWTYPE;
  t transaccion%ROWTYPE;
  r record;
  vperiodo integer;
  vabierto boolean;
  vnumero integer;
BEGIN
  IF coalesce(ptransaccionid, 0) <= 0 THEN
    RAISE EXCEPTION 'No se pudo obtener el número de transacción';
  END IF;
  IF pllamador.serie IS NOT NULL AND pllamador.serie = left(btrim(coalesce(pserie, '')), 3)::bpchar THEN
    -- zllamador read it active
    u := pllamador;
    SELECT * INTO t FROM transaccion y WHERE y.sucursalid = u.sucursalid AND y.transaccionid = ptransaccionid;
  ELSE
    -- The user and the transaction its number already has, in one read.
    SELECT x AS usuario, y AS transaccion INTO r
    FROM usuario x
    LEFT JOIN transaccion y ON y.sucursalid = x.sucursalid AND y.transaccionid = ptransaccionid
    WHERE x.serie = left(btrim(coalesce(pserie, '')), 3)::bpchar;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'El usuario con serie % no existe', pserie;
    END IF;
    u := r.usuario;
    t := r.transaccion;
    IF u.activo <> 1 THEN
      RAISE EXCEPTION 'El usuario % no está activo', u.usuarioid;
    END IF;
  END IF;
  IF pfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha de la transacción';
  END IF;
  PERFORM zexigefechacaja(pfecha, 'La fecha de la transacción no puede ser posterior a hoy');
  IF t.transaccionpk IS NOT NULL THEN
    IF t.xid <> txid_current() THEN
      RAISE EXCEPTION 'La transacción % ya fue registrada', ptransaccionid;
    END IF;
    IF t.serie <> u.serie OR t.fecha <> pfecha THEN
      RAISE EXCEPTION 'La transacción % tiene otro usuario o fecha', ptransaccionid;
    END IF;
    RETURN t;
  END IF;
  -- The entry goes to the open month of the date (zpolizaproceso, written out here). The period is not locked
  -- here: the entry's own trigger checks it open and locks it.
  SELECT p.periodoid, p.abierto INTO vperiodo, vabierto FROM periodo p
  WHERE p.sucursalid = u.sucursalid AND p.ejercicio = extract(year FROM pfecha)::int
    AND p.periodo = extract(month FROM pfecha)::int;
  IF vperiodo IS NULL OR NOT vabierto THEN
    vperiodo := zperiodofecha(u.sucursalid, pfecha); -- raises with its own message
  END IF;
  -- The entry's number is drawn with the entry, from the pool (db/core/numeros.sql), which lets the other
  -- postings draw theirs meanwhile and takes it back if this one rolls back; so the entry is not written a
  -- second time at commit to take it (a new row version with all its index entries and key checks).
  vnumero := ztomanumeropoliza(vperiodo, 'D');
  WITH z AS (
    INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto,
                        origen, seriealta)
    VALUES (u.sucursalid, btrim(u.serie), vperiodo, pfecha, 'D', vnumero, vnumero, 'A',
            'TRANSACCION DE CAJA ' || ptransaccionid, 'CAJA', btrim(u.serie))
    RETURNING polizaid)
  INSERT INTO transaccion (sucursalid, transaccionid, serie, fecha, polizaid, cuentacaja)
  SELECT u.sucursalid, ptransaccionid, u.serie, pfecha, z.polizaid, btrim(u.cuenta) FROM z
  RETURNING * INTO t;
  RETURN t;
END $$;

-- A line's date as ztextdate reads it. A teller sends today's date, which is taken without the helper's
-- exception block (a subtransaction on every call) and its two patterns. One SQL expression, so the planner
-- puts it in place of the call.
CREATE OR REPLACE FUNCTION zfechacaja(pfecha text) RETURNS date
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN pfecha = to_char(current_date, 'YYYY-MM-DD') THEN current_date ELSE ztextdate(pfecha) END;
$$;

-- The teller's cash account (the user's account), blank-trimmed.
CREATE OR REPLACE FUNCTION zcuentacaja(pserie character) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT btrim(u.cuenta) FROM usuario u WHERE u.serie = pserie);
END $$;

-- The same for a transaction: the account it was opened with; for one opened before it kept it, from the
-- caller's row (zllamador) when the caller is its teller, as a teller always is, so a line does not read the
-- user again. One SQL expression, so the planner puts it in place of the call.
CREATE OR REPLACE FUNCTION zcuentacaja(u usuario, t transaccion) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(t.cuentacaja, CASE WHEN u.serie = t.serie THEN btrim(u.cuenta) ELSE zcuentacaja(t.serie) END);
$$;

-- A folio of the transaction: the ordinary one is shared by all its ordinary lines; the others are new
-- each time. Its number is drawn at commit.
CREATE OR REPLACE FUNCTION zfoliocaja(t transaccion, ptipo integer) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vid integer;
BEGIN
  IF ptipo = 2 THEN
    SELECT f.folioid INTO vid FROM folio f
    WHERE f.sucursalid = t.sucursalid AND f.transaccionid = t.transaccionid AND f.tipo = 2;
    IF FOUND THEN RETURN vid; END IF;
  END IF;
  INSERT INTO folio (sucursalid, transaccionid, serie, tipo, fecha)
  VALUES (t.sucursalid, t.transaccionid, t.serie, ptipo, t.fecha)
  RETURNING folioid INTO vid;
  RETURN vid;
END $$;

-- A folio's number, from its user's counter under the counter's row lock, when its transaction commits: the
-- lock is held from here to the end of the commit only, and a folio rolled back never took a number, so
-- each user's folios run without gaps in the order they commit.
CREATE OR REPLACE FUNCTION zfolionumera() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  WITH n AS (
    UPDATE usuario u SET folio = u.folio + 1
    WHERE u.serie = NEW.serie AND EXISTS (SELECT 1 FROM folio f WHERE f.folioid = NEW.folioid AND f.folio IS NULL)
    RETURNING u.folio)
  UPDATE folio f SET folio = n.folio FROM n WHERE f.folioid = NEW.folioid;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS folio_numero ON folio;
CREATE CONSTRAINT TRIGGER folio_numero AFTER INSERT ON folio
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (NEW.folio IS NULL) EXECUTE FUNCTION zfolionumera();

-- Moves a contract's balance by one movement; the caller holds the contract's row lock. A row of a cash
-- transaction names it (and its folio); a row of a process names the process; a row of a bank movement names
-- the movement.
DROP FUNCTION IF EXISTS zmovimientocontratoalta(contrato, integer, integer, bigint, integer, text, date, numeric,
                                                numeric, numeric, integer, integer, text, character, integer);
CREATE OR REPLACE FUNCTION zmovimientocontratoalta(c contrato, psucursalid integer, ptransaccionid integer,
                                                   pprocesoid bigint, pfolioid integer, ptipo text, pfecha date,
                                                   pimporte numeric, pefectivo numeric, pcosto numeric,
                                                   preferenciaid integer, pautorizacionid integer, pconcepto text,
                                                   pserie character, ppolizaid integer, pmovibancoid integer)
RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE
  vid bigint;
BEGIN
  INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, procesoid, movibancoid, folioid,
                                  tipo, fecha, importe, efectivo, costo, referenciaid, autorizacionid, concepto, serie,
                                  polizaid)
  VALUES (c.contratoid, c.clienteid, psucursalid, ptransaccionid, pprocesoid, pmovibancoid, pfolioid, ptipo, pfecha,
          round(pimporte, 2), round(coalesce(pefectivo, 0), 2), round(coalesce(pcosto, 0), 2),
          coalesce(preferenciaid, 0), zid(pautorizacionid), left(coalesce(pconcepto, ''), 258), pserie, ppolizaid)
  RETURNING movimientocontratoid INTO vid;
  UPDATE contrato x SET saldo = x.saldo + round(pimporte, 2) WHERE x.contratoid = c.contratoid;
  RETURN vid;
END $$;

-- A movement of a cash transaction: the row and the balance in one statement.
CREATE OR REPLACE FUNCTION zmovimientocontrato(c contrato, t transaccion, pfolioid integer, ptipo text,
                                               pimporte numeric, pefectivo numeric, pcosto numeric,
                                               preferenciaid integer, pautorizacionid integer, pconcepto text)
RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE
  vid bigint;
BEGIN
  WITH m AS (
    INSERT INTO movimientocontrato (contratoid, clienteid, sucursalid, transaccionid, folioid, tipo, fecha, importe,
                                    efectivo, costo, referenciaid, autorizacionid, concepto, serie, polizaid)
    VALUES (c.contratoid, c.clienteid, t.sucursalid, t.transaccionid, pfolioid, ptipo, t.fecha, round(pimporte, 2),
            round(coalesce(pefectivo, 0), 2), round(coalesce(pcosto, 0), 2), coalesce(preferenciaid, 0),
            CASE WHEN pautorizacionid > 0 THEN pautorizacionid END, left(coalesce(pconcepto, ''), 258), t.serie,
            t.polizaid)
    RETURNING movimientocontratoid),
  s AS (
    UPDATE contrato x SET saldo = x.saldo + round(pimporte, 2) WHERE x.contratoid = c.contratoid)
  SELECT m.movimientocontratoid INTO vid FROM m;
  RETURN vid;
END $$;

-- A movement of a process: its branch, date, user and entry; no cash, no folio. Only the types whose origin is
-- a process.
CREATE OR REPLACE FUNCTION zmovimientocontratoproceso(c contrato, pr procesocontrato, ptipo text, pimporte numeric,
                                                      pconcepto text)
RETURNS bigint LANGUAGE plpgsql AS $$
BEGIN
  IF (SELECT x.origen FROM tipomovimientocontrato x WHERE x.tipo = ptipo) IS DISTINCT FROM 'P' THEN
    RAISE EXCEPTION 'Un proceso no registra movimientos de tipo %', ptipo;
  END IF;
  RETURN zmovimientocontratoalta(c, pr.sucursalid, NULL, pr.procesoid, NULL, ptipo, pr.fecha, pimporte, 0, 0, 0,
                                 NULL, pconcepto, pr.serie, pr.polizaid, NULL);
END $$;

-- A movement of a bank movement, booked by an entry of a branch on a date: the movement's own entry, or the
-- entry that reverses it. Only the types whose origin is a bank movement.
CREATE OR REPLACE FUNCTION zmovimientocontratobanco(c contrato, b movibanco, ptipo text, pimporte numeric,
                                                    pefectivo numeric, ppolizaid integer, pconcepto text)
RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE
  z poliza%ROWTYPE;
BEGIN
  IF (SELECT x.origen FROM tipomovimientocontrato x WHERE x.tipo = ptipo) IS DISTINCT FROM 'B' THEN
    RAISE EXCEPTION 'Un movimiento bancario no registra movimientos de tipo %', ptipo;
  END IF;
  SELECT * INTO z FROM poliza x WHERE x.polizaid = ppolizaid;
  RETURN zmovimientocontratoalta(c, z.sucursalid, NULL, NULL, NULL, ptipo, z.fecha, pimporte, pefectivo, 0, 0, NULL,
                                 pconcepto, b.serie, z.polizaid, b.movibancoid);
END $$;

-- The contract a line names, locked, after the checks every line shares.
CREATE OR REPLACE FUNCTION zcontratocaja(pcontratoid integer, pclienteid integer, pproducto text)
RETURNS contrato LANGUAGE plpgsql AS $$
DECLARE
  c contrato%ROWTYPE;
BEGIN
  IF coalesce(pcontratoid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el contrato';
  END IF;
  SELECT * INTO c FROM contrato x WHERE x.contratoid = pcontratoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El contrato % no existe', pcontratoid;
  END IF;
  IF c.clienteid <> coalesce(pclienteid, 0) THEN
    RAISE EXCEPTION 'El contrato % no es del cliente %', c.nocontrato, pclienteid;
  END IF;
  IF NOT zblank(pproducto) AND upper(btrim(pproducto)) <> c.productopid THEN
    RAISE EXCEPTION 'El contrato % no es del producto %', c.nocontrato, upper(btrim(pproducto));
  END IF;
  RETURN c;
END $$;

-- A client's cash deposits of the month starting pmes and the tax charged on them, the figures the deposit tax
-- is reckoned on. Only cash paid into products that apply the tax counts: cash put into the others (the share
-- capital) must not raise the tax of the next deposit that pays it, nor make the tax depend on their order.
-- A cancelled folio's deposit and tax count for neither: its contra movements carry no cash and are dated on
-- the cancellation day, perhaps in a later month, so the deposit's own rows are left out by their folio
-- instead (a probe of the small index of cancelled folios). The month is a range of (clienteid, fecha):
-- only the index on both can serve it; given the month alone, a cached plan may pick the index on the date and
-- read every client's movements of the month. Plain SQL, so that its callers' plans take it in.
CREATE OR REPLACE FUNCTION zefectivomes(pclienteid integer, pmes date)
RETURNS TABLE (depositos numeric, ide numeric)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(m.efectivo) FILTER (WHERE m.tipo = 'DEP'), 0)::numeric(18,2),
         coalesce(-sum(m.importe) FILTER (WHERE m.tipo = 'IDE'), 0)::numeric(18,2)
  FROM movimientocontrato m
  WHERE m.clienteid = pclienteid AND (m.clienteid, m.fecha) >= (pclienteid, pmes)
    AND (m.clienteid, m.fecha) < (pclienteid, (pmes + interval '1 month')::date)
    AND m.tipo IN ('DEP', 'IDE')
    AND (m.tipo = 'IDE'
         OR (m.efectivo > 0 AND EXISTS (SELECT 1 FROM contrato k JOIN productop p ON p.productopid = k.productopid
                                        WHERE k.contratoid = m.contratoid AND p.aplicaide)))
    AND NOT EXISTS (SELECT 1 FROM folio f WHERE f.folioid = m.folioid AND f.cancelado = 1);
$$;

-- The cash-deposit tax a deposit owes, called once its movement is written: the rate of the branch on the
-- client's cash deposits of the month (this one included) above the exempt part, less what the month
-- already charged (zefectivomes).
CREATE OR REPLACE FUNCTION zidedeposito(c contrato, t transaccion, pefectivo numeric) RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
  s record;
  vmes date;
  vdepositos numeric;
  vcobrado numeric;
  vdebido numeric;
  vpropio numeric;
BEGIN
  SELECT x.tasaide, x.parteexentaide INTO s FROM sucursal x WHERE x.sucursalid = t.sucursalid;
  IF s.tasaide <= 0 OR coalesce(pefectivo, 0) <= 0 THEN
    RETURN 0;
  END IF;
  -- One client's deposits are taxed one transaction at a time, so two tellers cannot both miss the other.
  PERFORM pg_advisory_xact_lock(hashtext('ide'), c.clienteid);
  vmes := date_trunc('month', t.fecha)::date;
  SELECT e.depositos, e.ide INTO vdepositos, vcobrado FROM zefectivomes(c.clienteid, vmes) e;
  vdebido := round(greatest(vdepositos - s.parteexentaide, 0) * s.tasaide / 100, 2);
  -- Never more than this deposit's own cash adds to the month's tax. What the month's earlier deposits were
  -- charged short (a rate, exempt part or product changed since) is not loaded onto it: that could take more
  -- than it brought in and leave the account below zero. Taken as a difference of the month's rounded
  -- figures, not as its cash times the rate, so the month still totals its due to the cent.
  vpropio := vdebido - round(greatest(vdepositos - pefectivo - s.parteexentaide, 0) * s.tasaide / 100, 2);
  RETURN greatest(least(vdebido - vcobrado, vpropio), 0);
END $$;

-- A savings deposit (11 arguments). Returns the movement id.
CREATE OR REPLACE FUNCTION fdeposito(ptransaccionid integer, pclienteid integer, preferenciaid integer,
                                     pcontratoid integer, pserie text, pfecha text, pproducto text,
                                     pimporte numeric, pefectivo numeric, pconcepto text, pcosto numeric)
RETURNS TABLE (movimientoid bigint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  t transaccion%ROWTYPE;
  c contrato%ROWTYPE;
  p productop%ROWTYPE;
  vimporte numeric(18,2);
  vefectivo numeric(18,2);
  vcosto numeric(18,2);
  vfolio integer;
  vide numeric(18,2);
  vid bigint;
  vcaja text;
  vtextos text;
  r record;
BEGIN
  u := zllamador('fdeposito');
  -- The shared checks are made inline; their helpers are called only to raise.
  IF pimporte IN ('NaN', 'Infinity', '-Infinity') OR pefectivo IN ('NaN', 'Infinity', '-Infinity')
     OR pcosto IN ('NaN', 'Infinity', '-Infinity') THEN
    PERFORM zimportes(pimporte, pefectivo, pcosto);
  END IF;
  vtextos := concat(pserie, pfecha, pproducto, pconcepto);
  IF vtextos ~ '[^\u0001-\u00ff]' OR upper(vtextos) ~ '[^\u0001-\u00ff]' THEN
    PERFORM ztextos(pserie, pfecha, pproducto, pconcepto);
  END IF;
  IF u.serie IS NOT NULL AND NOT zblank(pserie) AND rtrim(pserie) <> rtrim(u.serie) THEN
    PERFORM zexigeserie(u, pserie);
  END IF;
  vimporte := round(coalesce(pimporte, 0), 2);
  vefectivo := round(coalesce(pefectivo, 0), 2);
  vcosto := round(coalesce(pcosto, 0), 2);
  t := zcajatransaccion(u, pserie, ptransaccionid, zfechacaja(pfecha));
  -- The contract locked with its product in one read; zcontratocaja raises what does not fit.
  IF coalesce(pcontratoid, 0) > 0 THEN
    SELECT x AS c, y AS p INTO r
    FROM contrato x LEFT JOIN productop y ON y.productopid = x.productopid
    WHERE x.contratoid = pcontratoid
    FOR UPDATE OF x;
    IF FOUND AND (r.c).clienteid = coalesce(pclienteid, 0)
       AND (zblank(pproducto) OR upper(btrim(pproducto)) = (r.c).productopid) THEN
      c := r.c;
      p := r.p;
    END IF;
  END IF;
  IF c.contratoid IS NULL THEN
    c := zcontratocaja(pcontratoid, pclienteid, pproducto);
    SELECT * INTO p FROM productop x WHERE x.productopid = c.productopid;
  END IF;
  -- An investment's balance is its amount: only its funding, maturity and cancellation move it.
  IF p.clasificacionproductoid = 2 THEN
    RAISE EXCEPTION 'El contrato % es una inversión: no admite depósitos ordinarios', c.nocontrato;
  END IF;
  IF c.estatuscontratoid <> 1 THEN
    RAISE EXCEPTION 'El contrato % no está activo', c.nocontrato;
  END IF;
  IF NOT p.aceptadepositos THEN
    RAISE EXCEPTION 'El producto % no acepta depósitos', p.productopid;
  END IF;
  IF vimporte <= 0 THEN
    RAISE EXCEPTION 'El importe del depósito debe ser mayor que cero';
  END IF;
  IF vefectivo < 0 OR vefectivo > vimporte THEN
    RAISE EXCEPTION 'El efectivo del depósito debe estar entre cero y su importe';
  END IF;
  IF vcosto < 0 OR vcosto > vimporte THEN
    RAISE EXCEPTION 'El costo del depósito debe estar entre cero y su importe';
  END IF;
  vcaja := zcuentacaja(u, t);
  vfolio := zfoliocaja(t, 2);
  vid := zmovimientocontrato(c, t, vfolio, 'DEP', vimporte, vefectivo, vcosto, preferenciaid, NULL, pconcepto);
  vide := CASE WHEN p.aplicaide THEN zidedeposito(c, t, vefectivo) ELSE 0 END;
  IF vide > 0 THEN
    PERFORM zmovimientocontrato(c, t, vfolio, 'IDE', -vide, 0, 0, preferenciaid, NULL,
                                'IDE SOBRE DEPOSITOS EN EFECTIVO');
  END IF;
  PERFORM zmovimientosproceso(t.polizaid,
    ARRAY[vcaja, p.cuentamovimiento, p.cuentamovimiento, p.cuentaide],
    ARRAY[vimporte, 0, vide, 0], ARRAY[0, vimporte, 0, vide],
    ARRAY[c.nocontrato::text, c.nocontrato::text, c.nocontrato::text, c.nocontrato::text],
    ARRAY['DEPOSITO ' || p.productopid, 'DEPOSITO ' || p.productopid, 'IDE ' || p.productopid,
          'IDE ' || p.productopid]);
  movimientoid := vid;
  RETURN NEXT;
END $$;

-- An investment's funding (10 arguments): the deposit of its whole amount starts the investment.
CREATE OR REPLACE FUNCTION fdeposito(ptransaccionid integer, pclienteid integer, preferenciaid integer,
                                     pcontratoid integer, pserie text, pfecha text, pproducto text,
                                     pimporte numeric, pefectivo numeric, pconcepto text)
RETURNS TABLE (movimientoid bigint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  t transaccion%ROWTYPE;
  c contrato%ROWTYPE;
  p productop%ROWTYPE;
  vimporte numeric(18,2);
  vefectivo numeric(18,2);
  vplazo integer;
  vid bigint;
  vtextos text;
BEGIN
  u := zllamador('fdeposito');
  -- The shared checks are made inline; their helpers are called only to raise.
  IF pimporte IN ('NaN', 'Infinity', '-Infinity') OR pefectivo IN ('NaN', 'Infinity', '-Infinity') THEN
    PERFORM zimportes(pimporte, pefectivo);
  END IF;
  vtextos := concat(pserie, pfecha, pproducto, pconcepto);
  IF vtextos ~ '[^\u0001-\u00ff]' OR upper(vtextos) ~ '[^\u0001-\u00ff]' THEN
    PERFORM ztextos(pserie, pfecha, pproducto, pconcepto);
  END IF;
  IF u.serie IS NOT NULL AND NOT zblank(pserie) AND rtrim(pserie) <> rtrim(u.serie) THEN
    PERFORM zexigeserie(u, pserie);
  END IF;
  vimporte := round(coalesce(pimporte, 0), 2);
  vefectivo := round(coalesce(pefectivo, 0), 2);
  t := zcajatransaccion(u, pserie, ptransaccionid, zfechacaja(pfecha));
  c := zcontratocaja(pcontratoid, pclienteid, pproducto);
  SELECT * INTO p FROM productop x WHERE x.productopid = c.productopid;
  IF p.clasificacionproductoid <> 2 THEN
    RAISE EXCEPTION 'El contrato % no es una inversión', c.nocontrato;
  END IF;
  -- Its maturity is booked in its own branch (fretiroinversion), so its funding is taken there only.
  IF c.sucursalid <> t.sucursalid THEN
    RAISE EXCEPTION 'El contrato % pertenece a otra sucursal, no puede depositarse', c.nocontrato;
  END IF;
  IF c.estatuscontratoid <> 4 THEN
    RAISE EXCEPTION 'La inversión % no está por depositar', c.nocontrato;
  END IF;
  -- The investment starts now: a withdrawn product opens none.
  IF NOT p.activo THEN
    RAISE EXCEPTION 'El producto % no está activo', p.productopid;
  END IF;
  IF vimporte <= 0 OR vimporte <> c.monto THEN
    RAISE EXCEPTION 'El depósito de la inversión % debe ser de %', c.nocontrato, c.monto;
  END IF;
  IF vefectivo < 0 OR vefectivo > vimporte THEN
    RAISE EXCEPTION 'El efectivo del depósito debe estar entre cero y su importe';
  END IF;
  -- The term agreed at opening runs from the funding day.
  vplazo := CASE WHEN c.fechacontrato IS NOT NULL AND c.fechavencimiento IS NOT NULL
                 THEN c.fechavencimiento - c.fechacontrato ELSE p.plazodefault END;
  PERFORM zexigefondeoantesdevencer('La inversión ' || c.nocontrato, t.fecha, t.fecha + vplazo, '');
  UPDATE contrato x SET fechacontrato = t.fecha, fechavencimiento = t.fecha + vplazo,
    fechaultimopagointeres = t.fecha, estatuscontratoid = 1
  WHERE x.contratoid = c.contratoid;
  vid := zmovimientocontrato(c, t, zfoliocaja(t, 2), 'INV', vimporte, vefectivo, 0, preferenciaid, NULL,
                             coalesce(nullif(btrim(pconcepto), ''), 'DEPOSITO DE INVERSION'));
  PERFORM zmovimientosproceso(t.polizaid, ARRAY[zcuentacaja(u, t), p.cuentamovimiento],
                              ARRAY[vimporte, 0], ARRAY[0, vimporte], ARRAY[c.nocontrato::text, c.nocontrato::text],
                              ARRAY['INVERSION ' || p.productopid, 'INVERSION ' || p.productopid]);
  movimientoid := vid;
  RETURN NEXT;
END $$;

-- What loans still owed (zprestamoadeudado) hold of a contract: the savings pledged to them and, on the borrower's
-- accounts of the savings product the loan's product names for it (the ordinary account when it names none), the
-- reciprocity they require. A loan paid out in tranches counts once, not once more per tranche loan
-- (each carries a copy of its pledges and reciprocity), nor once more for a loan that replaced one of its tranche
-- loans (renewed or restructured with a copy of them): within such a family the loan counts while it is owed,
-- each tranche loan while it is in force or past due, each replacing loan while it is owed, and the family holds
-- what the one holding most of them holds. psalvo: loans whose payout is being taken back; neither they nor the
-- copies their family holds of them while not paid out count (the payout may have funded its own pledges).
-- (PL/pgSQL, so a withdrawal reuses the session's plan instead of planning it in every transaction.)
DROP FUNCTION IF EXISTS zcompromisoscontrato(contrato);
CREATE OR REPLACE FUNCTION zcompromisoscontrato(c contrato, psalvo integer[] DEFAULT '{}', OUT garantias numeric,
                                                OUT reciprocidad numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  SELECT coalesce(sum(f.garantia), 0), coalesce(sum(f.reciprocidad), 0) INTO garantias, reciprocidad
  FROM (SELECT max(v.garantia) AS garantia, max(v.reciprocidad) AS reciprocidad
        FROM (SELECT g.prestamoid, false AS retiene FROM garantia g WHERE g.contratoid = c.contratoid
              UNION
              SELECT l.prestamoid, true FROM prestamo l LEFT JOIN productoa a ON a.producto = l.producto
              WHERE l.clienteid = c.clienteid AND c.productopid = coalesce(a.cuentareciprocidad, 'AA')) k
        JOIN prestamo l ON l.prestamoid = k.prestamoid
        CROSS JOIN LATERAL (
          SELECT (SELECT sum(g.valorcomercial) FROM garantia g
                  WHERE g.prestamoid = l.prestamoid AND g.contratoid = c.contratoid) AS garantia,
                 CASE WHEN k.retiene THEN l.reciprocidad END AS reciprocidad) v
        WHERE CASE WHEN l.prestamopadreid IS NULL THEN zprestamoadeudado(l.prestamoid)
                   ELSE l.estatusprestamoid IN (3, 4) END
          AND NOT (cardinality(psalvo) > 0
                   AND (l.prestamoid = ANY (psalvo)
                        OR (l.estatusprestamoid NOT IN (3, 4)
                            AND zprestamofamilia(l.prestamoid) IN (SELECT zprestamofamilia(x) FROM unnest(psalvo) x))))
        GROUP BY zprestamofamilia(l.prestamoid)) f;
END $$;

-- What a withdrawal may not touch: all that loans still owed hold, pledges and reciprocity.
CREATE OR REPLACE FUNCTION zsaldocomprometido(c contrato) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r record;
BEGIN
  SELECT * INTO r FROM zcompromisoscontrato(c);
  RETURN r.garantias + r.reciprocidad;
END $$;

-- The least end-of-day balance of a contract from a date up to today, and its first day, when it does not cover
-- an amount taken out on that date; nothing otherwise. A debit dated back lowers every balance from its date on,
-- not only today's, so every writer that debits a contract with a date checks it here: a withdrawal at the till
-- or through the bank, a cancelled folio's contra movements. Dated today or later it answers nothing: the caller
-- compares with today's balance. The caller holds the contract's lock for the check that counts.
CREATE OR REPLACE FUNCTION zsaldominimodesde(pcontratoid integer, pfecha date, pimporte numeric,
                                             OUT fecha date, OUT saldo numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF pfecha IS NULL OR pfecha >= current_date OR coalesce(pimporte, 0) <= 0 THEN
    RETURN;
  END IF;
  -- A day's closing balance is the contract's less what moved after that day: one statement, so both agree,
  -- reading only the movements from the date on.
  SELECT x.fecha, x.saldo INTO fecha, saldo
  FROM (SELECT d.fecha,
               k.saldo - coalesce(sum(d.neto) OVER (ORDER BY d.fecha DESC
                                                    ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS saldo
        FROM contrato k,
             LATERAL (SELECT pfecha AS fecha, 0::numeric AS neto
                      UNION ALL
                      SELECT m.fecha, sum(m.importe) FROM movimientocontrato m
                      WHERE m.contratoid = k.contratoid AND m.fecha > pfecha GROUP BY m.fecha) d
        WHERE k.contratoid = pcontratoid) x
  WHERE x.fecha <= current_date
  ORDER BY x.saldo, x.fecha
  LIMIT 1;
  IF saldo >= pimporte THEN
    fecha := NULL;
    saldo := NULL;
  END IF;
END $$;

-- Whether a contract's product takes withdrawals, at the till or by the bank: as it says, and a member who has
-- left (client status 3) takes his social share (class 3) back even from a share product closed to them.
CREATE OR REPLACE FUNCTION zaceptaretiro(c contrato, p productop) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT p.aceptaretiros
         OR (p.clasificacionproductoid = 3
             AND EXISTS (SELECT 1 FROM cliente x WHERE x.clienteid = c.clienteid AND x.estatusclienteid = 3));
$$;

-- The refusals of a withdrawal from a contract, in order. pfecha is the withdrawal's date.
DROP FUNCTION IF EXISTS zretiropermitido(contrato, productop, numeric, integer);
CREATE OR REPLACE FUNCTION zretiropermitido(c contrato, p productop, pimporte numeric, pautorizacionid integer,
                                            pfecha date)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  a autorizacion%ROWTYPE;
  vdisponible numeric(18,2);
  r record;
BEGIN
  -- An investment is paid out by its maturity, never by a withdrawal.
  IF p.clasificacionproductoid = 2 THEN
    RAISE EXCEPTION 'El contrato % es una inversión: no admite retiros ordinarios', c.nocontrato;
  END IF;
  IF c.estatuscontratoid <> 1 THEN
    RAISE EXCEPTION 'El contrato % no está activo', c.nocontrato;
  END IF;
  IF NOT zaceptaretiro(c, p) THEN
    RAISE EXCEPTION 'El producto % no acepta retiros', p.productopid;
  END IF;
  IF pimporte <= 0 THEN
    RAISE EXCEPTION 'El importe del retiro debe ser mayor que cero';
  END IF;
  IF p.autorizacionretiro THEN
    SELECT * INTO a FROM autorizacion x WHERE x.autorizacionid = coalesce(pautorizacionid, 0);
    -- The code must have been accepted for this withdrawal's own client: the prompt stamps it.
    IF NOT FOUND OR a.utilizada <> 1 OR a.referencia2 <> c.clienteid THEN
      RAISE EXCEPTION 'El retiro del producto % requiere autorización', p.productopid;
    END IF;
    IF EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.autorizacionid = a.autorizacionid) THEN
      RAISE EXCEPTION 'La autorización ya fue aplicada a otro retiro';
    END IF;
  END IF;
  IF p.manejasaldo THEN
    vdisponible := c.saldo - zsaldocomprometido(c);
    IF pimporte > vdisponible THEN
      RAISE EXCEPTION 'Saldo insuficiente en el contrato %: disponible %', c.nocontrato, greatest(vdisponible, 0);
    END IF;
    -- Dated back, every day since must cover it too (read only then: most withdrawals are dated today).
    IF pfecha < current_date THEN
      SELECT * INTO r FROM zsaldominimodesde(c.contratoid, pfecha, pimporte);
      IF r.fecha IS NOT NULL THEN
        RAISE EXCEPTION 'Saldo insuficiente al % en el contrato %: disponible %', to_char(r.fecha, 'DD/MM/YYYY'),
          c.nocontrato, greatest(r.saldo, 0);
      END IF;
    END IF;
  END IF;
END $$;

-- A savings withdrawal. Returns the movement id.
CREATE OR REPLACE FUNCTION fretiro(ptransaccionid integer, pclienteid integer, preferenciaid integer,
                                   pcontratoid integer, pserie text, pfecha text, pproducto text,
                                   pimporte numeric, pefectivo numeric, pconcepto text, pautorizacionid integer)
RETURNS TABLE (movimientoid bigint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  t transaccion%ROWTYPE;
  c contrato%ROWTYPE;
  vvisto contrato%ROWTYPE;
  p productop%ROWTYPE;
  vimporte numeric(18,2);
  vid bigint;
  vtextos text;
  r record;
  vbloqueado boolean;
BEGIN
  u := zllamador('fretiro');
  -- The shared checks are made inline; their helpers are called only to raise.
  IF pimporte IN ('NaN', 'Infinity', '-Infinity') OR pefectivo IN ('NaN', 'Infinity', '-Infinity') THEN
    PERFORM zimportes(pimporte, pefectivo);
  END IF;
  vtextos := concat(pserie, pfecha, pproducto, pconcepto);
  IF vtextos ~ '[^\u0001-\u00ff]' OR upper(vtextos) ~ '[^\u0001-\u00ff]' THEN
    PERFORM ztextos(pserie, pfecha, pproducto, pconcepto);
  END IF;
  IF u.serie IS NOT NULL AND NOT zblank(pserie) AND rtrim(pserie) <> rtrim(u.serie) THEN
    PERFORM zexigeserie(u, pserie);
  END IF;
  vimporte := round(coalesce(pimporte, 0), 2);
  t := zcajatransaccion(u, pserie, ptransaccionid, zfechacaja(pfecha));
  -- What the committed contract already refuses is refused before the contract is locked, so a refused
  -- withdrawal never waits for, or deadlocks with, another teller's posting on the same contract.
  SELECT x AS c, y AS p INTO r
  FROM contrato x LEFT JOIN productop y ON y.productopid = x.productopid
  WHERE x.contratoid = pcontratoid;
  IF FOUND AND (r.c).clienteid = coalesce(pclienteid, 0)
     AND (zblank(pproducto) OR upper(btrim(pproducto)) = (r.c).productopid) THEN
    c := r.c;
    p := r.p;
    PERFORM zretiropermitido(c, p, vimporte, pautorizacionid, t.fecha);
    vvisto := c;
  END IF;
  -- Locked as zcontratocaja locks it; zcontratocaja raises what does not fit.
  IF coalesce(pcontratoid, 0) > 0 THEN
    SELECT * INTO c FROM contrato x WHERE x.contratoid = pcontratoid FOR UPDATE;
    vbloqueado := FOUND AND c.clienteid = coalesce(pclienteid, 0)
                  AND (zblank(pproducto) OR upper(btrim(pproducto)) = c.productopid);
  END IF;
  IF NOT coalesce(vbloqueado, false) THEN
    c := zcontratocaja(pcontratoid, pclienteid, pproducto);
  END IF;
  -- Checked again under the lock only when a posting that committed meanwhile changed the contract, or when
  -- the withdrawal is dated back: a posting that left the balance as it was may still have moved the balance
  -- of the days since that date.
  IF vvisto.contratoid IS NULL OR c IS DISTINCT FROM vvisto OR t.fecha < current_date THEN
    SELECT * INTO p FROM productop x WHERE x.productopid = c.productopid;
    PERFORM zretiropermitido(c, p, vimporte, pautorizacionid, t.fecha);
  END IF;
  vid := zmovimientocontrato(c, t, zfoliocaja(t, 2), 'RET', -vimporte, 0, 0, preferenciaid,
                             CASE WHEN p.autorizacionretiro THEN pautorizacionid END, pconcepto);
  PERFORM zmovimientosproceso(t.polizaid,
    ARRAY[p.cuentamovimiento, zcuentacaja(u, t)],
    ARRAY[vimporte, 0], ARRAY[0, vimporte], ARRAY[c.nocontrato::text, c.nocontrato::text],
    ARRAY['RETIRO ' || p.productopid, 'RETIRO ' || p.productopid]);
  movimientoid := vid;
  RETURN NEXT;
END $$;

-- One line of the cash count. The branch comes in the movement place; the amount is recomputed.
CREATE OR REPLACE FUNCTION itabulacion(pmovimientoid integer, pinstrumentoid integer, pcantidad numeric,
                                       pvalor numeric, pimporte numeric, ptexto1 text, ptexto2 text, ptexto3 text,
                                       ptransaccionid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vid integer;
  vtextos text;
BEGIN
  u := zllamador('itabulacion');
  -- The shared checks are made inline; their helpers are called only to raise.
  IF pcantidad IN ('NaN', 'Infinity', '-Infinity') OR pvalor IN ('NaN', 'Infinity', '-Infinity')
     OR pimporte IN ('NaN', 'Infinity', '-Infinity') THEN
    PERFORM zimportes(pcantidad, pvalor, pimporte);
  END IF;
  vtextos := concat(ptexto1, ptexto2, ptexto3);
  IF vtextos ~ '[^\u0001-\u00ff]' OR upper(vtextos) ~ '[^\u0001-\u00ff]' THEN
    PERFORM ztextos(ptexto1, ptexto2, ptexto3);
  END IF;
  IF u.serie IS NOT NULL AND pmovimientoid IS DISTINCT FROM u.sucursalid THEN
    PERFORM zexigesucursal(u, pmovimientoid);
  END IF;
  IF coalesce(ptransaccionid, 0) <= 0 THEN
    RAISE EXCEPTION 'No se pudo obtener el número de transacción';
  END IF;
  -- A user's own branch (zexigesucursal) exists; only a superuser's needs a look.
  IF u.serie IS NULL THEN
    IF NOT EXISTS (SELECT 1 FROM sucursal s WHERE s.sucursalid = pmovimientoid) THEN
      RAISE EXCEPTION 'No ha especificado el movimiento';
    END IF;
  END IF;
  -- The instrument is looked for by the insert itself; a row refused for its amounts still names a missing
  -- instrument first.
  IF round(coalesce(pcantidad, 0), 2) = 0 OR coalesce(pvalor, 0) <= 0 THEN
    IF NOT EXISTS (SELECT 1 FROM instrumento i WHERE i.instrumentoid = pinstrumentoid) THEN
      RAISE EXCEPTION 'No ha especificado el instrumento';
    END IF;
    IF round(coalesce(pcantidad, 0), 2) = 0 THEN
      RAISE EXCEPTION 'No ha especificado la cantidad';
    END IF;
    RAISE EXCEPTION 'No ha especificado el valor';
  END IF;
  INSERT INTO tabulacion (sucursalid, instrumentoid, cantidad, valor, importe, texto1, texto2, texto3, transaccionid)
  SELECT pmovimientoid, i.instrumentoid, round(pcantidad, 2), round(pvalor, 2), round(round(pcantidad, 2) * pvalor, 2),
         left(coalesce(ptexto1, ''), 10), left(coalesce(ptexto2, ''), 20), left(coalesce(ptexto3, ''), 23),
         ptransaccionid
  FROM instrumento i WHERE i.instrumentoid = pinstrumentoid
  RETURNING tabulacionid INTO vid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No ha especificado el instrumento';
  END IF;
  RETURN vid;
END $$;

-- The branch a transaction number is looked up in: the session user's, else the one that has it.
CREATE OR REPLACE FUNCTION zsucursaltransaccion(ptransaccionid integer) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT f.sucursalid FROM folio f
  WHERE f.transaccionid = ptransaccionid
  ORDER BY (f.sucursalid = (SELECT u.sucursalid FROM usuario u WHERE u.usuarioid = session_user::text)) DESC,
           f.sucursalid
  LIMIT 1;
$$;

-- The folio text of a transaction: the serie and every one of its folio numbers.
CREATE OR REPLACE FUNCTION sfoliotransaccion(ptransaccionid integer)
RETURNS TABLE (folio text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT min(btrim(f.serie)) || '-' || string_agg(f.folio::text, ',' ORDER BY f.folio)
  FROM folio f
  WHERE f.transaccionid = ptransaccionid AND f.sucursalid = zsucursaltransaccion(ptransaccionid)
  HAVING count(*) > 0;
$$;

-- The first folio of a transaction.
CREATE OR REPLACE FUNCTION ftransaccionfolioinicial(ptransaccionid integer)
RETURNS TABLE (folio integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT min(f.folio) FROM folio f
  WHERE f.transaccionid = ptransaccionid AND f.sucursalid = zsucursaltransaccion(ptransaccionid)
  HAVING count(*) > 0;
$$;

-- The client's cash deposits of the current month and the tax charged on them, as the deposit tax reads them.
CREATE OR REPLACE FUNCTION fdepositomensualefectivo(pclienteid integer)
RETURNS TABLE (depositos numeric, ide numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM zefectivomes(pclienteid, date_trunc('month', current_date)::date);
$$;
