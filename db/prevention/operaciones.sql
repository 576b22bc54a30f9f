-- Prevention: the dollar's exchange rate by date, the codes of the authority reports, the one id that names
-- a posted operation, the alert marks, and the operations of a period with their cash part. The rules are
-- written down in db/prevention/REGLAS.md.

-- Exchange rate of the dollar: one rate per date for the whole institution -------------------------------

CREATE TABLE IF NOT EXISTS tipocambio (
  fecha       date PRIMARY KEY,
  tipocambio  numeric(12,4) NOT NULL CHECK (tipocambio > 0 AND tipocambio <> 'NaN'),
  serie       varchar(3) NOT NULL DEFAULT '',
  fechaalta   timestamptz NOT NULL DEFAULT now()
);

-- The rate that holds on a day: the one of that day, else the latest of the six days before it (weekends
-- and holidays have none). NULL when there is none: an old rate is never carried further.
CREATE OR REPLACE FUNCTION ztipocambio(pfecha date) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT t.tipocambio FROM tipocambio t WHERE t.fecha BETWEEN pfecha - 6 AND pfecha ORDER BY t.fecha DESC LIMIT 1;
$$;

-- Raised where an amount must be converted on a day without a rate.
CREATE OR REPLACE FUNCTION zsintipocambio(pfecha date) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RAISE EXCEPTION 'No hay tipo de cambio del dólar registrado para el %', to_char(pfecha, 'DD/MM/YYYY');
END $$;

-- Codes of the authority reports --------------------------------------------------------------------------

-- Operation types: the code each kind of posted operation carries.
CREATE TABLE IF NOT EXISTS tipooperacionpld (
  tipo         varchar(3) PRIMARY KEY,   -- the kind of operation (see zoperacionespld)
  clave        varchar(2) NOT NULL UNIQUE CHECK (clave ~ '^[0-9]{2}$'),
  descripcion  varchar(40) NOT NULL
);
INSERT INTO tipooperacionpld (tipo, clave, descripcion) VALUES
  ('DEP', '01', 'DEPOSITO'), ('RET', '02', 'RETIRO'), ('INV', '03', 'DEPOSITO A INVERSION'),
  ('ABO', '04', 'PAGO DE CREDITO'), ('DIS', '05', 'DISPOSICION DE CREDITO')
ON CONFLICT (tipo) DO NOTHING;

-- Monetary instruments.
CREATE TABLE IF NOT EXISTS instrumentopld (
  clave        varchar(2) PRIMARY KEY CHECK (clave ~ '^[0-9]{2}$'),
  descripcion  varchar(40) NOT NULL
);
INSERT INTO instrumentopld (clave, descripcion) VALUES
  ('01', 'EFECTIVO'), ('02', 'CHEQUE'), ('03', 'TRANSFERENCIA'), ('04', 'TRASPASO ENTRE CUENTAS')
ON CONFLICT (clave) DO NOTHING;

-- Currencies.
CREATE TABLE IF NOT EXISTS monedapld (
  clave        varchar(1) PRIMARY KEY CHECK (clave ~ '^[0-9]$'),
  descripcion  varchar(40) NOT NULL
);
INSERT INTO monedapld (clave, descripcion) VALUES ('1', 'PESOS MEXICANOS'), ('2', 'DOLARES AMERICANOS')
ON CONFLICT (clave) DO NOTHING;

-- The id of a posted operation ------------------------------------------------------------------------------

-- One number names an operation of either table: the row's id times ten plus the kind of row, 1 for a
-- contract movement (movimientocontrato) and 2 for a loan payment (abonoprestamo). So 4571 is movement 457
-- and 4572 the payment 457.
CREATE OR REPLACE FUNCTION zoperacionpld(porigen integer, pid bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT pid * 10 + porigen $$;

-- True when the operation id names a posted movement or loan payment.
CREATE OR REPLACE FUNCTION zoperacionpldexiste(poperacionid bigint) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT CASE poperacionid % 10
           WHEN 1 THEN EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.movimientocontratoid = poperacionid / 10)
           WHEN 2 THEN EXISTS (SELECT 1 FROM abonoprestamo a WHERE a.abonoprestamoid = poperacionid / 10)
           ELSE false END;
$$;

-- Alert marks: one row per operation that monitoring has judged, alerta 1 when it is an alert. fecha is when
-- the mark last changed: saving the same mark again keeps it, since it is the date the alert was detected.
CREATE TABLE IF NOT EXISTS alertapld (
  operacionid  bigint PRIMARY KEY CHECK (operacionid > 0),
  alerta       integer NOT NULL CHECK (alerta IN (0, 1)),
  serie        varchar(3) NOT NULL DEFAULT '',
  fecha        timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);

CREATE OR REPLACE FUNCTION zalertapldfila() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT zoperacionpldexiste(NEW.operacionid) THEN
    RAISE EXCEPTION 'La operación % no existe', NEW.operacionid;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    IF NEW.operacionid <> OLD.operacionid THEN
      RAISE EXCEPTION 'La marca de la operación % no puede pasar a otra operación', OLD.operacionid;
    END IF;
    IF NEW.alerta = OLD.alerta THEN
      NEW.fecha := OLD.fecha;
      NEW.serie := OLD.serie;
    END IF;
  END IF;
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS alertapld_fila ON alertapld;
CREATE TRIGGER alertapld_fila BEFORE INSERT OR UPDATE ON alertapld
FOR EACH ROW EXECUTE FUNCTION zalertapldfila();

-- The operations of a period ---------------------------------------------------------------------------

-- A cancelled folio's movements are no operation: the few cancelled folios are found without reading them all.
CREATE INDEX IF NOT EXISTS folio_cancelado ON folio (folioid) WHERE cancelado = 1;

-- Periods are read by date.
CREATE INDEX IF NOT EXISTS movimientocontrato_fecha ON movimientocontrato (fecha);
CREATE INDEX IF NOT EXISTS abonoprestamo_fecha ON abonoprestamo (fecha);
CREATE INDEX IF NOT EXISTS transaccion_fecha ON transaccion (fecha);

-- The folios cancelled by the end of pfecha: one cancelled later stood on that day. One marked cancelled
-- without its record counts as cancelled on its own day, as zabonocancelado has it. A set the planner inlines,
-- so that the operations of a month look the few up in one hash rather than a call per movement.
CREATE OR REPLACE FUNCTION zfolioscanceladosal(pfecha date) RETURNS TABLE (folioid integer)
LANGUAGE sql STABLE AS $$
  SELECT f.folioid FROM folio f LEFT JOIN cancelacionfolio z ON z.folioid = f.folioid
  WHERE f.cancelado = 1 AND coalesce(z.fecha, f.fecha) <= pfecha;
$$;

-- The clients' operations posted from pdesde to phasta in a branch (0: every branch), without their cash
-- part: deposits (DEP), withdrawals (RET), investment funding (INV) and loan credits (DIS) of the savings
-- contracts, and the loan payments received at the cash desk (ABO). A folio's movements and a loan payment
-- cancelled by phasta are no operation: the cancellation undid them; with pcanceladas they come too,
-- marked cancelada, since they took their share of the transaction's cash. One cancelled after phasta stood
-- in the period, as a past period's report must keep it. orden and origen give the order in which a
-- transaction's operations take its cash; registrado is the cash recorded on the movement.
CREATE OR REPLACE FUNCTION zoperacionesbase(psucursalid integer, pdesde date, phasta date, pcanceladas boolean)
RETURNS TABLE (operacionid bigint, tipo text, sucursalid integer, transaccionid integer, fecha date,
               clienteid integer, contratoid integer, prestamoid integer, importe numeric, registrado numeric,
               serie text, orden integer, origen bigint, cancelada boolean)
LANGUAGE sql STABLE AS $$
  SELECT zoperacionpld(1, m.movimientocontratoid) AS operacionid, m.tipo::text AS tipo, m.sucursalid,
         m.transaccionid, m.fecha, m.clienteid, m.contratoid, NULL::integer AS prestamoid,
         abs(m.importe) AS importe, m.efectivo AS registrado, m.serie::text AS serie,
         CASE m.tipo WHEN 'DEP' THEN 1 WHEN 'INV' THEN 3 ELSE 4 END AS orden, m.movimientocontratoid AS origen,
         EXISTS (SELECT 1 FROM zfolioscanceladosal(phasta) f WHERE f.folioid = m.folioid) AS cancelada
  FROM movimientocontrato m
  WHERE m.fecha BETWEEN pdesde AND phasta AND m.tipo IN ('DEP', 'RET', 'INV', 'DIS')
    AND (coalesce(psucursalid, 0) <= 0 OR m.sucursalid = psucursalid)
    AND (pcanceladas OR NOT EXISTS (SELECT 1 FROM zfolioscanceladosal(phasta) f WHERE f.folioid = m.folioid))
  UNION ALL
  SELECT zoperacionpld(2, a.abonoprestamoid), 'ABO', coalesce(t.sucursalid, p.sucursalid), a.transaccionid,
         a.fecha, a.clienteid, NULL, a.prestamoid, a.importe, 0, a.serie::text, 2, a.abonoprestamoid,
         a.cancelado <> 0 AND zabonocancelado(a) <= phasta
  FROM abonoprestamo a
  JOIN prestamo p ON p.prestamoid = a.prestamoid
  LEFT JOIN transaccion t ON a.transaccionid > 0 AND t.transaccionid = a.transaccionid
                         AND t.serie = a.serie::bpchar AND t.fecha = a.fecha
  WHERE a.tipo = 'C' AND a.importe > 0 AND (pcanceladas OR a.cancelado = 0 OR zabonocancelado(a) > phasta)
    AND a.fecha BETWEEN pdesde AND phasta
    AND (coalesce(psucursalid, 0) <= 0 OR coalesce(t.sucursalid, p.sucursalid) = psucursalid)
$$;

-- The operations that stand.
CREATE OR REPLACE FUNCTION zoperacionesbase(psucursalid integer, pdesde date, phasta date)
RETURNS TABLE (operacionid bigint, tipo text, sucursalid integer, transaccionid integer, fecha date,
               clienteid integer, contratoid integer, prestamoid integer, importe numeric, registrado numeric,
               serie text, orden integer, origen bigint)
LANGUAGE sql STABLE AS $$
  SELECT b.operacionid, b.tipo, b.sucursalid, b.transaccionid, b.fecha, b.clienteid, b.contratoid, b.prestamoid,
         b.importe, b.registrado, b.serie, b.orden, b.origen
  FROM zoperacionesbase(psucursalid, pdesde, phasta, false) b;
$$;

-- The same operations, each with its cash part and its monetary instrument:
-- - a transaction with a cash count shares its counted cash (notes and coins, received less change given)
--   among its operations in the order they were posted: what came in among deposits, loan payments and
--   investment funding; what went out among withdrawals. A cancelled folio's operations take their share and
--   are then left out: its cancellation gave that cash back, it is none of the operations that stand;
-- - without a count, the cash recorded on the deposit or investment, and none for the others;
-- - instrument 01 cash when the operation had a cash part, else 02 cheque or 03 transfer when the count has
--   one, else 04 (a transfer between accounts).
-- The rows are kept narrow (a month holds hundreds of thousands): zoperacionpldtexto gives an operation's
-- account number and folio. With pminimo above 0, only the operations of the transactions that hold one of
-- pminimo or more: a rule that converts amounts to dollars leaves the others, whose cash part can only be
-- smaller, without working theirs out.
CREATE OR REPLACE FUNCTION zoperacionespld(psucursalid integer, pdesde date, phasta date, pminimo numeric)
RETURNS TABLE (operacionid bigint, tipo text, sucursalid integer, transaccionid integer, fecha date,
               clienteid integer, contratoid integer, prestamoid integer, importe numeric, efectivo numeric,
               instrumento text, serie text)
LANGUAGE sql STABLE AS $$
  WITH b AS (
    SELECT * FROM zoperacionesbase(psucursalid, pdesde, phasta, true)
  ),
  o AS (
    SELECT b.* FROM b
    WHERE pminimo <= 0 OR (b.importe >= pminimo AND NOT b.cancelada)
       OR (b.sucursalid, b.transaccionid) IN (SELECT x.sucursalid, x.transaccionid FROM b x
                                              WHERE x.importe >= pminimo AND NOT x.cancelada)
  ),
  -- The cash count of each transaction of the period: instruments 15 (transfer) and 16 (cheque) are not cash.
  c AS (
    SELECT x.sucursalid, x.transaccionid, sum(x.importe) FILTER (WHERE x.instrumentoid < 15) AS neto,
           bool_or(x.instrumentoid = 16) AS cheque, bool_or(x.instrumentoid = 15) AS transferencia
    FROM tabulacion x
    JOIN transaccion t ON t.sucursalid = x.sucursalid AND t.transaccionid = x.transaccionid
    WHERE t.fecha BETWEEN pdesde AND phasta AND (coalesce(psucursalid, 0) <= 0 OR t.sucursalid = psucursalid)
      AND (pminimo <= 0 OR (x.sucursalid, x.transaccionid) IN (SELECT o.sucursalid, o.transaccionid FROM o))
    GROUP BY x.sucursalid, x.transaccionid
  ),
  e AS (
    SELECT o.operacionid, o.tipo, o.sucursalid, o.transaccionid, o.fecha, o.clienteid, o.contratoid,
           o.prestamoid, o.importe, o.serie, o.cancelada, c.cheque, c.transferencia,
           CASE WHEN c.transaccionid IS NULL THEN CASE WHEN o.tipo IN ('DEP', 'INV') THEN o.registrado ELSE 0 END
                WHEN o.tipo IN ('DEP', 'ABO', 'INV')
                  THEN least(o.importe, greatest(greatest(coalesce(c.neto, 0), 0) - (sum(o.importe) OVER w - o.importe), 0))
                WHEN o.tipo = 'RET'
                  THEN least(o.importe, greatest(greatest(-coalesce(c.neto, 0), 0) - (sum(o.importe) OVER w - o.importe), 0))
                ELSE 0 END AS efectivo
    FROM o
    LEFT JOIN c ON c.sucursalid = o.sucursalid AND c.transaccionid = o.transaccionid
    WINDOW w AS (PARTITION BY o.sucursalid, o.transaccionid,
                              CASE WHEN o.tipo IN ('DEP', 'ABO', 'INV') THEN 1 WHEN o.tipo = 'RET' THEN 2 ELSE 3 END
                 ORDER BY o.orden, o.origen ROWS UNBOUNDED PRECEDING)
  )
  SELECT e.operacionid, e.tipo, e.sucursalid, e.transaccionid, e.fecha, e.clienteid, e.contratoid, e.prestamoid,
         e.importe::numeric(18,2), e.efectivo::numeric(18,2),
         CASE WHEN e.efectivo > 0 THEN '01' WHEN e.cheque THEN '02' WHEN e.transferencia THEN '03' ELSE '04' END,
         btrim(e.serie)
  FROM e
  WHERE NOT e.cancelada;
$$;

-- Every operation of the period.
CREATE OR REPLACE FUNCTION zoperacionespld(psucursalid integer, pdesde date, phasta date)
RETURNS TABLE (operacionid bigint, tipo text, sucursalid integer, transaccionid integer, fecha date,
               clienteid integer, contratoid integer, prestamoid integer, importe numeric, efectivo numeric,
               instrumento text, serie text)
LANGUAGE sql STABLE AS $$
  SELECT * FROM zoperacionespld(psucursalid, pdesde, phasta, 0::numeric);
$$;

-- The account number (contract or loan) and the folio ("serie-number") of one operation.
CREATE OR REPLACE FUNCTION zoperacionpldtexto(poperacionid bigint, OUT cuenta text, OUT folio text)
LANGUAGE sql STABLE AS $$
  SELECT k.nocontrato::text, CASE WHEN f.folio IS NULL THEN '' ELSE btrim(f.serie) || '-' || f.folio END
  FROM movimientocontrato m JOIN contrato k ON k.contratoid = m.contratoid LEFT JOIN folio f ON f.folioid = m.folioid
  WHERE poperacionid % 10 = 1 AND m.movimientocontratoid = poperacionid / 10
  UNION ALL
  -- A payment's own folio is the loan's count of payments; the client holds the receipt's.
  SELECT p.noprestamo::text, coalesce(btrim(f.serie) || '-' || f.folio, btrim(a.serie) || '-' || a.folio)
  FROM abonoprestamo a JOIN prestamo p ON p.prestamoid = a.prestamoid LEFT JOIN folio f ON f.folioid = a.folioid
  WHERE poperacionid % 10 = 2 AND a.abonoprestamoid = poperacionid / 10;
$$;

-- The dollar's rate of each day of a period, NULL where none holds: one look-up a day, for the reports that
-- convert many operations of each day.
CREATE OR REPLACE FUNCTION ztipocambiodias(pdesde date, phasta date)
RETURNS TABLE (dia date, tipocambio numeric)
LANGUAGE sql STABLE AS $$
  SELECT d::date, ztipocambio(d::date) FROM generate_series(pdesde, phasta, interval '1 day') AS d;
$$;

-- The clients' deposits (DEP and INV) of a calendar month beyond the number allowed (pabonos), in every branch:
-- each month from the month of pdesde up to phasta, a client's deposits numbered in the order they were
-- posted (a folio cancelled after phasta still counts); the operation id and its number, for the numbers above
-- pabonos. Only the clients with more deposits than that in a month are numbered.
CREATE OR REPLACE FUNCTION zabonosexcedentes(pdesde date, phasta date, pabonos integer)
RETURNS TABLE (operacionid bigint, numero bigint)
LANGUAGE sql STABLE AS $$
  WITH d AS (
    SELECT m.movimientocontratoid, m.clienteid, m.fecha, date_trunc('month', m.fecha) AS mes
    FROM movimientocontrato m
    WHERE m.tipo IN ('DEP', 'INV') AND m.fecha BETWEEN date_trunc('month', pdesde)::date AND phasta
      AND NOT EXISTS (SELECT 1 FROM zfolioscanceladosal(phasta) f WHERE f.folioid = m.folioid)
  ),
  muchos AS (
    SELECT d.clienteid, d.mes FROM d GROUP BY d.clienteid, d.mes HAVING count(*) > pabonos
  )
  SELECT n.operacionid, n.numero
  FROM (SELECT zoperacionpld(1, d.movimientocontratoid) AS operacionid,
               row_number() OVER (PARTITION BY d.clienteid, d.mes ORDER BY d.fecha, d.movimientocontratoid) AS numero
        FROM d JOIN muchos USING (clienteid, mes)) n
  WHERE n.numero > pabonos;
$$;

-- An operation's amount with its direction: a withdrawal below zero, whatever sign it was stored with.
CREATE OR REPLACE FUNCTION zimporteoperacionpld(ptipo text, pimporte numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN ptipo = 'RET' THEN -abs(pimporte) ELSE abs(pimporte) END $$;

