-- Journal entries (pólizas) and their lines. The database keeps double entry itself: an entry that does not
-- balance never commits, lines go only to postable accounts, nothing is written into a closed period, and
-- entries are cancelled by a reversing entry, never deleted. Entry numbers are drawn by the save.
-- Branch ids and user series carry no foreign key until the branch and user tables are part of the schema.

-- The highest number put in the pool of each period and entry type (see ztomanumeropoliza).
CREATE TABLE IF NOT EXISTS polizanumero (
  periodoid  integer NOT NULL REFERENCES periodo,
  tipo       character(1) NOT NULL,
  ultimo     integer NOT NULL CHECK (ultimo >= 0),
  PRIMARY KEY (periodoid, tipo)
);

CREATE TABLE IF NOT EXISTS poliza (
  polizaid             serial PRIMARY KEY,
  sucursalid           integer NOT NULL,
  serie                varchar(3) NOT NULL,
  periodoid            integer NOT NULL REFERENCES periodo,
  fecha                date NOT NULL,
  tipo                 character(1) NOT NULL,
  numero               integer NOT NULL,
  numerointerno        integer NOT NULL,
  tipointerno          varchar(1) NOT NULL,
  concepto             varchar(255) NOT NULL,
  -- Entries written by a process name it here (e.g. 'BANCO', 'CAJA', 'DEVENGO'); manual entries leave it empty.
  origen               varchar(20),
  cancelada            boolean NOT NULL DEFAULT false,
  polizacancelacionid  integer REFERENCES poliza,
  cancelaa             integer UNIQUE REFERENCES poliza,
  seriealta            varchar(3),
  fechaalta            timestamptz NOT NULL DEFAULT now(),
  seriemodifico        varchar(3),
  fechamodificacion    timestamptz,
  seriecancelo         varchar(3),
  fechacancelacion     timestamptz,
  UNIQUE (periodoid, tipo, numero)
);
-- The entry's rules in one small check (see db/install.sh on what a check costs): a known type, a number above
-- zero, a concept, cancelled exactly when it names its cancellation. A database made before has one check per rule.
SELECT pg_temp.zunacheck('poliza',
  ARRAY['poliza_tipo_check', 'poliza_numero_check', 'poliza_concepto_check', 'poliza_check'],
  $r$tipo IN ('D', 'I', 'E', 'O') AND numero > 0 AND btrim(concepto) <> ''
    AND cancelada = (polizacancelacionid IS NOT NULL)$r$);
CREATE INDEX IF NOT EXISTS poliza_sucursal_fecha ON poliza (sucursalid, fecha);
-- An entry written by a process takes its number when its transaction commits (see zpolizacuadradaalcommit):
-- until then numero and numerointerno are empty. An entry refused before its commit never takes one, so the
-- numbers stay without gaps however the postings of a branch interleave. (A cash transaction's entry takes
-- its number from the same pool when it is written, in zcajatransaccion: a refused posting gives it back.)
ALTER TABLE poliza ALTER COLUMN numero DROP NOT NULL;
ALTER TABLE poliza ALTER COLUMN numerointerno DROP NOT NULL;

CREATE TABLE IF NOT EXISTS movipoliza (
  movipolizaid  serial PRIMARY KEY,
  sucursalid    integer NOT NULL,
  periodoid     integer NOT NULL,
  polizaid      integer NOT NULL REFERENCES poliza,
  cuenta        character(40) NOT NULL REFERENCES catalogo (cuenta),
  cargo         numeric(18,2) NOT NULL DEFAULT 0,
  abono         numeric(18,2) NOT NULL DEFAULT 0,
  referencia    varchar(20) NOT NULL DEFAULT '',
  concepto      varchar(258) NOT NULL DEFAULT '',
  extraid       integer NOT NULL DEFAULT 0
);
-- A line is a debit or a credit, neither negative: the smaller of the two is zero. One small check (see
-- db/install.sh on what a check costs) for the three of a database made before (cargo >= 0, abono >= 0,
-- cargo = 0 OR abono = 0).
SELECT pg_temp.zunacheck('movipoliza',
  ARRAY['movipoliza_cargo_check', 'movipoliza_abono_check', 'movipoliza_check'],
  $r$least(cargo, abono) = 0.0$r$);
-- Lines a process wrote with zmovimientosproceso: a set checked there once (period, accounts) that balances
-- by itself, so the per-line triggers below skip it. Only that function sets it.
ALTER TABLE movipoliza ADD COLUMN IF NOT EXISTS proceso boolean NOT NULL DEFAULT false;
-- A line's period is always its entry's (the line triggers and zmovimientosproceso copy it), and the entry's
-- own key on periodo already keeps that period: a key of the line's own only cost one more check per line.
ALTER TABLE movipoliza DROP CONSTRAINT IF EXISTS movipoliza_periodoid_fkey;
CREATE INDEX IF NOT EXISTS movipoliza_poliza ON movipoliza (polizaid);
CREATE INDEX IF NOT EXISTS movipoliza_cuenta_periodo ON movipoliza (cuenta, periodoid);
CREATE INDEX IF NOT EXISTS movipoliza_periodo ON movipoliza (periodoid);

-- An entry balances when it has at least one amount and its debits equal its credits.
CREATE OR REPLACE FUNCTION zcuadrada(ppolizaid integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(m.cargo), 0) = coalesce(sum(m.abono), 0) AND coalesce(bool_or(m.cargo <> 0 OR m.abono <> 0), false)
  FROM movipoliza m WHERE m.polizaid = ppolizaid;
$$;

-- Draws the next entry number of a period and type, from the pool of that period and type (db/core/numeros.sql),
-- topped up ahead of time: nobody waits for another entry's commit to number their own.
CREATE OR REPLACE FUNCTION ztomanumeropoliza(pperiodoid integer, ptipo character(1)) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  kbloque constant integer := 100;
  vcontador constant text := 'poliza ' || pperiodoid || ' ' || ptipo;
  vnumero integer;
  vtope integer;
BEGIN
  vnumero := ztomanumerolibre(vcontador);
  IF vnumero IS NOT NULL THEN
    IF zanticipar(vnumero, kbloque) THEN
      SELECT n.ultimo INTO vtope FROM polizanumero n WHERE n.periodoid = pperiodoid AND n.tipo = ptipo
      FOR NO KEY UPDATE SKIP LOCKED;
      IF FOUND AND zanticipanumeros(vcontador, vnumero, vtope, kbloque) THEN
        PERFORM zreponenumeros(vcontador);
        UPDATE polizanumero n SET ultimo = n.ultimo + kbloque WHERE n.periodoid = pperiodoid AND n.tipo = ptipo
        RETURNING n.ultimo INTO vtope;
        PERFORM zagreganumerosanticipados(vcontador, vtope, kbloque);
      END IF;
    END IF;
    RETURN vnumero;
  END IF;
  INSERT INTO polizanumero (periodoid, tipo, ultimo) VALUES (pperiodoid, ptipo, 0) ON CONFLICT DO NOTHING;
  PERFORM 1 FROM polizanumero n WHERE n.periodoid = pperiodoid AND n.tipo = ptipo FOR NO KEY UPDATE;
  vnumero := ztomanumerolibre(vcontador);
  IF vnumero IS NOT NULL THEN
    RETURN vnumero;
  END IF;
  PERFORM zreponenumeros(vcontador);
  UPDATE polizanumero n SET ultimo = n.ultimo + kbloque WHERE n.periodoid = pperiodoid AND n.tipo = ptipo
  RETURNING n.ultimo INTO vtope;
  RETURN zagreganumeroslibres(vcontador, vtope, kbloque);
END $$;

CREATE OR REPLACE FUNCTION zpolizanumerocontador() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zcontadorfijado('poliza ' || NEW.periodoid || ' ' || NEW.tipo);
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS polizanumero_contador ON polizanumero;
CREATE TRIGGER polizanumero_contador AFTER UPDATE OF ultimo ON polizanumero
  FOR EACH ROW WHEN (NEW.ultimo IS DISTINCT FROM OLD.ultimo) EXECUTE FUNCTION zpolizanumerocontador();

CREATE OR REPLACE FUNCTION ztipopoliza(ptipo text) RETURNS character(1)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF zblank(ptipo) THEN
    RAISE EXCEPTION 'No ha especificado el tipo de poliza';
  END IF;
  IF upper(btrim(ptipo)) NOT IN ('D', 'I', 'E', 'O') THEN
    RAISE EXCEPTION 'Tipo de poliza inválido: %', btrim(ptipo);
  END IF;
  RETURN upper(btrim(ptipo));
END $$;

-- Header checks shared by the insert and the update, with the texts the program's own check uses.
CREATE OR REPLACE FUNCTION zpolizacheck(psucursalid integer, pserie text, pperiodoid integer, pfecha date,
                                        ptipointerno text, pconcepto text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zsucursalexiste(psucursalid, 'No ha especificado la sucursal !!!');
  IF zblank(pserie) THEN
    RAISE EXCEPTION 'No ha especificado la serie';
  END IF;
  IF length(btrim(pserie)) > 3 THEN
    RAISE EXCEPTION 'La serie no puede pasar de 3 caracteres';
  END IF;
  IF coalesce(pperiodoid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado el periodo !!!';
  END IF;
  IF pfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha de la poliza';
  END IF;
  IF zblank(ptipointerno) THEN
    RAISE EXCEPTION 'No ha especificado el tipo interno';
  END IF;
  IF length(btrim(ptipointerno)) > 1 THEN
    RAISE EXCEPTION 'El tipo interno es de un solo carácter';
  END IF;
  IF zblank(pconcepto) THEN
    RAISE EXCEPTION 'No ha especificado el concepto de la poliza';
  END IF;
  IF length(rtrim(pconcepto)) > 255 THEN
    RAISE EXCEPTION 'El concepto de la poliza no puede pasar de 255 caracteres';
  END IF;
END $$;

CREATE OR REPLACE FUNCTION zmovipolizacheck(psucursalid integer, pcuenta text, pcargo numeric, pabono numeric,
                                            preferencia text, pconcepto text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(psucursalid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la sucursal !';
  END IF;
  IF zblank(pcuenta) THEN
    RAISE EXCEPTION 'No ha especificado la cuenta';
  END IF;
  IF coalesce(pcargo, 0) <> 0 AND coalesce(pabono, 0) <> 0 THEN
    RAISE EXCEPTION 'No puede registrar cargo y abono en un solo movimiento';
  END IF;
  IF coalesce(pcargo, 0) < 0 OR coalesce(pabono, 0) < 0 THEN
    RAISE EXCEPTION 'No puede registrar importes negativos';
  END IF;
  IF length(coalesce(preferencia, '')) > 20 THEN
    RAISE EXCEPTION 'La referencia no puede pasar de 20 caracteres';
  END IF;
  IF length(coalesce(pconcepto, '')) > 258 THEN
    RAISE EXCEPTION 'El concepto del movimiento no puede pasar de 258 caracteres';
  END IF;
END $$;

-- Cancelled entries and reversals stay as they are, and so does the entry of a reconciled bank movement, as
-- the treasury window keeps it. An entry a process wrote changes only through that process, as its manual
-- cancellation is sent there; a bank movement's entry is the treasury windows' own and they edit it here.
-- The movement is locked as the reconciliation locks it, so a mark committing meanwhile is seen; the callers
-- lock it before the entry and its lines, the order of the treasury writers.
CREATE OR REPLACE FUNCTION zpolizaeditable(ppolizaid integer) RETURNS poliza
LANGUAGE plpgsql AS $$
DECLARE
  z poliza%ROWTYPE;
  b movibanco%ROWTYPE;
BEGIN
  SELECT * INTO b FROM movibanco x WHERE x.polizaid = ppolizaid FOR UPDATE;
  SELECT * INTO z FROM poliza x WHERE x.polizaid = ppolizaid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La poliza % no existe', coalesce(ppolizaid, 0);
  END IF;
  IF z.cancelada THEN
    RAISE EXCEPTION 'La poliza %-% está cancelada, no puede modificarse', z.tipo, z.numero;
  END IF;
  IF z.cancelaa IS NOT NULL THEN
    RAISE EXCEPTION 'La poliza %-% es una cancelación, no puede modificarse', z.tipo, z.numero;
  END IF;
  IF z.origen IS NOT NULL AND z.origen <> 'BANCO' THEN
    RAISE EXCEPTION 'La poliza %-% fue generada por un proceso, no puede modificarse', z.tipo, z.numero;
  END IF;
  IF b.conciliado AND NOT b.cancelado THEN
    RAISE EXCEPTION 'El movimiento % está conciliado, no puede modificarse', b.movibancoid;
  END IF;
  -- A till transaction's bank deposit goes only with its folio (db/treasury/bancos.sql); the till writes the
  -- entry before the movement exists, so its own writes pass.
  IF b.movibancoid IS NOT NULL THEN
    PERFORM zexigemovibancotesoreria(b, ', no puede modificarse');
  END IF;
  RETURN z;
END $$;

-- Header writes: never deleted; a change of content needs its old and its new period open, the period
-- of the entry's branch, and a date inside the period.
CREATE OR REPLACE FUNCTION zpolizaescritura() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p periodo%ROWTYPE;
BEGIN
  IF TG_OP = 'DELETE' THEN
    RAISE EXCEPTION 'Las polizas no se borran: se cancelan';
  END IF;
  IF TG_OP = 'UPDATE' THEN
    -- An entry stays with its branch: saving it from another branch's session must not move it there.
    IF NEW.sucursalid <> OLD.sucursalid THEN
      RAISE EXCEPTION 'La poliza pertenece a otra sucursal, no puede modificarse';
    END IF;
    IF (NEW.sucursalid, NEW.serie, NEW.periodoid, NEW.fecha, NEW.tipo, NEW.numero, NEW.numerointerno, NEW.tipointerno,
        NEW.concepto, NEW.cancelaa)
       IS NOT DISTINCT FROM
       (OLD.sucursalid, OLD.serie, OLD.periodoid, OLD.fecha, OLD.tipo, OLD.numero, OLD.numerointerno, OLD.tipointerno,
        OLD.concepto, OLD.cancelaa) THEN
      RETURN NEW; -- status and user stamps only
    END IF;
    IF OLD.numero IS NULL AND NEW.numero IS NOT NULL
       AND (NEW.sucursalid, NEW.serie, NEW.periodoid, NEW.fecha, NEW.tipo, NEW.tipointerno, NEW.concepto, NEW.cancelaa)
           IS NOT DISTINCT FROM
           (OLD.sucursalid, OLD.serie, OLD.periodoid, OLD.fecha, OLD.tipo, OLD.tipointerno, OLD.concepto, OLD.cancelaa) THEN
      RETURN NEW; -- a process entry taking its number at commit: its period was checked when it was written
    END IF;
    PERFORM zperiodoabierto(OLD.periodoid);
  END IF;
  p := zperiodoabierto(NEW.periodoid);
  IF p.sucursalid <> NEW.sucursalid THEN
    RAISE EXCEPTION 'El periodo % no corresponde a la sucursal %', ztextoperiodo(p.periodoid), NEW.sucursalid;
  END IF;
  IF NEW.fecha NOT BETWEEN p.fechainicial AND p.fechafinal THEN
    RAISE EXCEPTION 'La fecha % no corresponde al periodo %', to_char(NEW.fecha, 'DD/MM/YYYY'), ztextoperiodo(p.periodoid);
  END IF;
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS poliza_escritura ON poliza;
CREATE TRIGGER poliza_escritura BEFORE INSERT OR UPDATE OR DELETE ON poliza
  FOR EACH ROW EXECUTE FUNCTION zpolizaescritura();
-- (No WHEN condition spares the call for an entry taking its number at commit: a trigger's condition is read
-- again by every statement that fires it, and one as long as the function's first tests costs more than the call.)

-- Line writes: the period of the entry must be open; a line always carries its entry's branch and period and
-- books on an existing postable account. The entry, its period (locked shared, see zperiodoabierto) and the
-- account are read in one query. Lines of zmovimientosproceso do not come here: it checked them as a set.
CREATE OR REPLACE FUNCTION zmovipolizaescritura() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r record;
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    PERFORM zperiodoabierto((SELECT x.periodoid FROM poliza x WHERE x.polizaid = OLD.polizaid));
  END IF;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  IF TG_OP = 'INSERT' OR NEW.polizaid <> OLD.polizaid THEN
    SELECT z.periodoid, z.sucursalid, p.abierto, c.tipo, c.cuenta IS NOT NULL AS existe INTO r
    FROM poliza z
    JOIN periodo p ON p.periodoid = z.periodoid
    LEFT JOIN catalogo c ON c.cuenta = NEW.cuenta
    WHERE z.polizaid = NEW.polizaid
    FOR SHARE OF p;
  ELSE
    SELECT z.periodoid, z.sucursalid, true AS abierto, c.tipo, c.cuenta IS NOT NULL AS existe INTO r
    FROM poliza z
    LEFT JOIN catalogo c ON c.cuenta = NEW.cuenta
    WHERE z.polizaid = NEW.polizaid;
  END IF;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La poliza % no existe', coalesce(NEW.polizaid, 0);
  END IF;
  IF NOT r.abierto THEN
    PERFORM zperiodoabierto(r.periodoid); -- raises with the period's own message
  END IF;
  NEW.periodoid := r.periodoid;
  NEW.sucursalid := r.sucursalid;
  IF NOT r.existe THEN
    RAISE EXCEPTION 'La cuenta % no existe', rtrim(NEW.cuenta);
  END IF;
  IF r.tipo <> 1 THEN
    RAISE EXCEPTION '%', 'La cuenta ' || rtrim(NEW.cuenta) || E' no es afectable.\nDebe seleccionar una cuenta afectable.';
  END IF;
  IF NEW.cargo < 0 OR NEW.abono < 0 THEN
    RAISE EXCEPTION 'No puede registrar importes negativos';
  END IF;
  IF NEW.cargo <> 0 AND NEW.abono <> 0 THEN
    RAISE EXCEPTION 'No puede registrar cargo y abono en un solo movimiento';
  END IF;
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS movipoliza_escritura ON movipoliza;
CREATE TRIGGER movipoliza_escritura BEFORE UPDATE OR DELETE ON movipoliza
  FOR EACH ROW EXECUTE FUNCTION zmovipolizaescritura();
DROP TRIGGER IF EXISTS movipoliza_escritura_alta ON movipoliza;
CREATE TRIGGER movipoliza_escritura_alta BEFORE INSERT ON movipoliza
  FOR EACH ROW WHEN (NOT NEW.proceso) EXECUTE FUNCTION zmovipolizaescritura();

-- The balance is checked at commit, whoever wrote the lines and however.
CREATE OR REPLACE FUNCTION zexigecuadrada(ppolizaid integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  z record;
BEGIN
  SELECT x.tipo, x.numero, x.periodoid, s.cuadrada INTO z
  FROM poliza x
  CROSS JOIN LATERAL (SELECT coalesce(sum(m.cargo), 0) = coalesce(sum(m.abono), 0)
                             AND coalesce(bool_or(m.cargo <> 0 OR m.abono <> 0), false) AS cuadrada
                      FROM movipoliza m WHERE m.polizaid = x.polizaid) s
  WHERE x.polizaid = ppolizaid;
  IF FOUND AND NOT z.cuadrada THEN
    RAISE EXCEPTION 'No puede registrarse una poliza descuadrada, Verifique !!!'
      USING DETAIL = format('Poliza %s-%s del periodo %s', z.tipo, z.numero, ztextoperiodo(z.periodoid));
  END IF;
END $$;

-- At commit: the balance of each entry written, and of each entry a line was written to (but for a process
-- set, which balances by itself), changed in or taken from; and a process entry's number, drawn once the
-- entry is known to balance.
CREATE OR REPLACE FUNCTION zpolizacuadradaalcommit() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  z record;
  vnumero integer;
BEGIN
  IF TG_TABLE_NAME = 'poliza' THEN
    -- The balance and whether the entry still waits for its number, in one read.
    SELECT x.periodoid, x.tipo, x.numero IS NULL AS sinnumero, s.cuadrada INTO z
    FROM poliza x
    CROSS JOIN LATERAL (SELECT coalesce(sum(m.cargo), 0) = coalesce(sum(m.abono), 0)
                               AND coalesce(bool_or(m.cargo <> 0 OR m.abono <> 0), false) AS cuadrada
                        FROM movipoliza m WHERE m.polizaid = x.polizaid) s
    WHERE x.polizaid = NEW.polizaid;
    IF NOT FOUND THEN
      RETURN NULL;
    END IF;
    IF NOT z.cuadrada THEN
      PERFORM zexigecuadrada(NEW.polizaid); -- raises with the entry's own message
    END IF;
    IF z.sinnumero THEN
      vnumero := ztomanumeropoliza(z.periodoid, z.tipo);
      UPDATE poliza x SET numero = vnumero, numerointerno = vnumero WHERE x.polizaid = NEW.polizaid;
    END IF;
    RETURN NULL;
  END IF;
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    PERFORM zexigecuadrada(OLD.polizaid);
  END IF;
  IF TG_OP = 'UPDATE' AND NEW.polizaid IS DISTINCT FROM OLD.polizaid OR TG_OP = 'INSERT' THEN
    PERFORM zexigecuadrada(NEW.polizaid);
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS movipoliza_cuadrada ON movipoliza;
CREATE CONSTRAINT TRIGGER movipoliza_cuadrada AFTER UPDATE OR DELETE ON movipoliza
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION zpolizacuadradaalcommit();
DROP TRIGGER IF EXISTS movipoliza_cuadrada_alta ON movipoliza;
CREATE CONSTRAINT TRIGGER movipoliza_cuadrada_alta AFTER INSERT ON movipoliza
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (NOT NEW.proceso) EXECUTE FUNCTION zpolizacuadradaalcommit();
DROP TRIGGER IF EXISTS poliza_cuadrada ON poliza;
CREATE CONSTRAINT TRIGGER poliza_cuadrada AFTER INSERT ON poliza
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION zpolizacuadradaalcommit();

-- Header of one entry; columns 10 to 12 tell whether it is cancelled, by which entry, and which entry it reverses.
CREATE OR REPLACE FUNCTION spoliza(ppolizaid integer)
RETURNS TABLE (polizaid integer, sucursalid integer, serie varchar, periodoid integer, fecha date, tipo character(1),
               numero integer, numerointerno integer, tipointerno varchar, concepto varchar, cancelada integer,
               polizacancelacionid integer, cancelaa integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT z.polizaid, z.sucursalid, z.serie, z.periodoid, z.fecha, z.tipo, z.numero, z.numerointerno, z.tipointerno,
         z.concepto, zflag(z.cancelada), coalesce(z.polizacancelacionid, 0), coalesce(z.cancelaa, 0)
  FROM poliza z WHERE z.polizaid = ppolizaid;
$$;

-- Lines of an entry in the order they were written; a bank movement's bank line comes first.
CREATE OR REPLACE FUNCTION smovipoliza(ppolizaid integer)
RETURNS TABLE (movipolizaid integer, sucursalid integer, periodoid integer, polizaid integer, cuenta character(40),
               cargo numeric, abono numeric, referencia varchar, concepto varchar, extraid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.movipolizaid, m.sucursalid, m.periodoid, m.polizaid, m.cuenta, m.cargo, m.abono, m.referencia, m.concepto,
         m.extraid
  FROM movipoliza m
  LEFT JOIN movibanco b ON b.polizaid = m.polizaid AND m.movipolizaid IN (b.movipolizacargoid, b.movipolizaabonoid)
  WHERE m.polizaid = ppolizaid
  ORDER BY (b.movibancoid IS NULL), m.movipolizaid;
$$;

-- The number a new entry would get now. It only looks: the save draws the number it stores.
CREATE OR REPLACE FUNCTION fnopolizasiguiente(psucursalid integer, ptipo text, panio integer, pmes integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vtipo character(1) := ztipopoliza(ptipo);
  vsiguiente integer;
BEGIN
  SELECT coalesce(zproximonumerolibre('poliza ' || p.periodoid || ' ' || vtipo), coalesce(n.ultimo, 0) + 1)
  INTO vsiguiente
  FROM periodo p LEFT JOIN polizanumero n ON n.periodoid = p.periodoid AND n.tipo = vtipo
  WHERE p.sucursalid = psucursalid AND p.ejercicio = panio AND p.periodo = pmes;
  RETURN coalesce(vsiguiente, 1);
END $$;

-- The stored number is drawn here, under the unique constraint; the number sent is the one the window showed.
CREATE OR REPLACE FUNCTION ipoliza(psucursalid integer, pserie text, pperiodoid integer, pfecha text, ptipo text,
                                   pnumero integer, pnumerointerno integer, ptipointerno text, pconcepto text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vfecha date;
  vtipo character(1);
  vnumero integer;
  vid integer;
BEGIN
  u := zllamador('ipoliza');
  PERFORM ztextos(pserie, pfecha, ptipo, ptipointerno, pconcepto);
  PERFORM zexigeserie(u, pserie);
  PERFORM zexigesucursal(u, psucursalid, 101);
  vfecha := ztextdate(pfecha);
  PERFORM zpolizacheck(psucursalid, pserie, pperiodoid, vfecha, ptipointerno, pconcepto);
  vtipo := ztipopoliza(ptipo);
  PERFORM zperiodoabierto(pperiodoid);
  vnumero := ztomanumeropoliza(pperiodoid, vtipo);
  INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto, seriealta)
  VALUES (psucursalid, btrim(pserie), pperiodoid, vfecha, vtipo, vnumero, vnumero, btrim(ptipointerno),
          rtrim(pconcepto), btrim(pserie))
  RETURNING polizaid INTO vid;
  RETURN vid;
END $$;

-- An entry whose type or period changes keeps its number (the window shows it unchanged, and it is the
-- number filed): it leaves the pool of the new type and period, whose counter passes it when it is higher (the
-- numbers between go to the pool), and goes back to the pool it came from, so neither series keeps a gap.
-- The counter rows are locked in (period, type) order, the number's pool row before them (a draw skips
-- locked pool rows), so two entries moved to one place go one after the other and the second sees the
-- first's number there: a number another entry already has there is refused.
CREATE OR REPLACE FUNCTION zpolizatrasladanumero(pnumero integer, pdeperiodo integer, pdetipo character(1),
                                                 paperiodo integer, patipo character(1))
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  vorigen constant text := 'poliza ' || pdeperiodo || ' ' || pdetipo;
  vdestino constant text := 'poliza ' || paperiodo || ' ' || patipo;
  vultimo integer;
BEGIN
  DELETE FROM numerolibre l WHERE l.contador = vdestino AND l.numero = pnumero;
  INSERT INTO polizanumero (periodoid, tipo, ultimo) VALUES (paperiodo, patipo, 0) ON CONFLICT DO NOTHING;
  PERFORM 1 FROM polizanumero n
  WHERE (n.periodoid = pdeperiodo AND n.tipo = pdetipo) OR (n.periodoid = paperiodo AND n.tipo = patipo)
  ORDER BY n.periodoid, n.tipo
  FOR NO KEY UPDATE;
  IF EXISTS (SELECT 1 FROM poliza x WHERE x.periodoid = paperiodo AND x.tipo = patipo AND x.numero = pnumero) THEN
    RAISE EXCEPTION 'Ya existe la poliza %-% en el periodo %: cancele esta poliza y regístrela de nuevo',
      patipo, pnumero, ztextoperiodo(paperiodo);
  END IF;
  SELECT n.ultimo INTO vultimo FROM polizanumero n WHERE n.periodoid = paperiodo AND n.tipo = patipo;
  IF pnumero > vultimo THEN
    PERFORM zreponenumeros(vdestino);
    UPDATE polizanumero n SET ultimo = pnumero WHERE n.periodoid = paperiodo AND n.tipo = patipo;
    PERFORM zagreganumerosanticipados(vdestino, pnumero - 1, pnumero - 1 - vultimo);
  ELSE
    -- put in the pool by a top-up since the delete above
    DELETE FROM numerolibre l WHERE l.contador = vdestino AND l.numero = pnumero;
  END IF;
  -- Below the pool's floor a free number is never drawn: the floor comes down to it. No top-up raises the
  -- floor meanwhile, as it runs holding the counter row.
  IF pnumero <= (SELECT n.ultimo FROM polizanumero n WHERE n.periodoid = pdeperiodo AND n.tipo = pdetipo) THEN
    INSERT INTO numerolibre (contador, numero) VALUES (vorigen, pnumero) ON CONFLICT DO NOTHING;
    UPDATE numeropiso p SET piso = pnumero WHERE p.contador = vorigen AND p.piso > pnumero;
  END IF;
END $$;

-- The user who changes an entry is stamped with the time.
CREATE OR REPLACE FUNCTION upoliza(ppolizaid integer, psucursalid integer, pserie text, pperiodoid integer,
                                   pfecha text, ptipo text, pnumero integer, pnumerointerno integer,
                                   ptipointerno text, pconcepto text, pseriemodifico text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  z poliza%ROWTYPE;
  vfecha date;
  vtipo character(1);
BEGIN
  u := zllamador('upoliza');
  PERFORM ztextos(pserie, pfecha, ptipo, ptipointerno, pconcepto, pseriemodifico);
  PERFORM zexigeserie(u, pseriemodifico);
  PERFORM zexigesucursal(u, psucursalid, 101);
  vfecha := ztextdate(pfecha);
  -- Locked before the check: a cancellation committing meanwhile is seen, not overwritten. A bank movement
  -- first, as the treasury writers lock it before its entry.
  PERFORM 1 FROM movibanco b WHERE b.polizaid = ppolizaid FOR UPDATE;
  PERFORM 1 FROM poliza x WHERE x.polizaid = ppolizaid FOR UPDATE;
  z := zpolizaeditable(ppolizaid);
  -- A bank movement's entry keeps the movement's date: the treasury window changes the movement first (and
  -- refuses it for a payout), the journal would leave the loan or the contract on the old day.
  IF EXISTS (SELECT 1 FROM movibanco b WHERE b.polizaid = ppolizaid AND b.fecha <> vfecha) THEN
    RAISE EXCEPTION 'La poliza %-% es de un movimiento bancario: su fecha se cambia en el movimiento', z.tipo, z.numero;
  END IF;
  PERFORM zperiodoabierto(z.periodoid);
  PERFORM zpolizacheck(psucursalid, pserie, pperiodoid, vfecha, ptipointerno, pconcepto);
  vtipo := ztipopoliza(ptipo);
  IF (z.periodoid <> pperiodoid OR z.tipo <> vtipo) AND z.numero IS NOT NULL THEN
    -- The header's own refusals (zpolizaescritura) first: another branch's series is not touched.
    IF psucursalid <> z.sucursalid THEN
      RAISE EXCEPTION 'La poliza pertenece a otra sucursal, no puede modificarse';
    END IF;
    IF (zperiodoabierto(pperiodoid)).sucursalid <> z.sucursalid THEN
      RAISE EXCEPTION 'El periodo % no corresponde a la sucursal %', ztextoperiodo(pperiodoid), z.sucursalid;
    END IF;
    PERFORM zpolizatrasladanumero(z.numero, z.periodoid, z.tipo, pperiodoid, vtipo);
  END IF;
  UPDATE poliza x SET sucursalid = psucursalid, serie = btrim(pserie), periodoid = pperiodoid, fecha = vfecha,
         tipo = vtipo, tipointerno = btrim(ptipointerno), concepto = rtrim(pconcepto),
         seriemodifico = left(btrim(coalesce(pseriemodifico, '')), 3), fechamodificacion = now()
  WHERE x.polizaid = ppolizaid;
  IF z.periodoid <> pperiodoid THEN
    UPDATE movipoliza m SET periodoid = pperiodoid WHERE m.polizaid = ppolizaid;
    UPDATE movibanco b SET periodoid = pperiodoid WHERE b.polizaid = ppolizaid;
  END IF;
  RETURN ppolizaid;
END $$;

-- Who changed an entry last and when, "SERIE dd/mm/yyyy hh:mm"; an entry never changed gives its capture.
CREATE OR REPLACE FUNCTION fultimousuariomodifico(ppolizaid integer)
RETURNS TABLE (ultimamodificacion text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE WHEN z.fechamodificacion IS NOT NULL
              THEN coalesce(z.seriemodifico, '') || ' ' || to_char(z.fechamodificacion, 'DD/MM/YYYY HH24:MI')
              ELSE coalesce(z.seriealta, '') || ' ' || to_char(z.fechaalta, 'DD/MM/YYYY HH24:MI') END
  FROM poliza z WHERE z.polizaid = ppolizaid;
$$;

CREATE OR REPLACE FUNCTION imovipoliza(psucursalid integer, pperiodoid integer, ppolizaid integer, pcuenta text,
                                       pcargo numeric, pabono numeric, preferencia text, pconcepto text,
                                       pextraid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vid integer;
BEGIN
  u := zllamador('imovipoliza');
  PERFORM zimportes(pcargo, pabono);
  PERFORM ztextos(pcuenta, preferencia, pconcepto);
  PERFORM zexigesucursal(u, psucursalid, 101);
  PERFORM zmovipolizacheck(psucursalid, pcuenta, pcargo, pabono, preferencia, pconcepto);
  -- The line takes its entry's branch, whatever branch was sent: that one is checked too.
  PERFORM zexigesucursal(u, (zpolizaeditable(ppolizaid)).sucursalid, 101);
  INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto, extraid)
  VALUES (psucursalid, coalesce(pperiodoid, 0), ppolizaid, btrim(pcuenta), coalesce(pcargo, 0), coalesce(pabono, 0),
          coalesce(preferencia, ''), coalesce(pconcepto, ''), coalesce(pextraid, 0))
  RETURNING movipolizaid INTO vid;
  RETURN vid;
END $$;

CREATE OR REPLACE FUNCTION umovipoliza(pmovipolizaid integer, psucursalid integer, pperiodoid integer,
                                       ppolizaid integer, pcuenta text, pcargo numeric, pabono numeric,
                                       preferencia text, pconcepto text, pextraid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vpoliza integer;
BEGIN
  u := zllamador('umovipoliza');
  PERFORM zimportes(pcargo, pabono);
  PERFORM ztextos(pcuenta, preferencia, pconcepto);
  PERFORM zexigesucursal(u, psucursalid, 101);
  -- The entry's bank movement before the line, as the treasury writers lock them.
  PERFORM 1 FROM movibanco b JOIN movipoliza m ON m.polizaid = b.polizaid WHERE m.movipolizaid = pmovipolizaid
  FOR UPDATE OF b;
  SELECT m.polizaid INTO vpoliza FROM movipoliza m WHERE m.movipolizaid = pmovipolizaid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El movimiento de poliza % no existe', coalesce(pmovipolizaid, 0);
  END IF;
  IF vpoliza <> ppolizaid THEN
    RAISE EXCEPTION 'El movimiento % no pertenece a la poliza %', pmovipolizaid, ppolizaid;
  END IF;
  PERFORM zmovipolizacheck(psucursalid, pcuenta, pcargo, pabono, preferencia, pconcepto);
  PERFORM zexigesucursal(u, (zpolizaeditable(vpoliza)).sucursalid, 101);
  UPDATE movipoliza m SET cuenta = btrim(pcuenta), cargo = coalesce(pcargo, 0), abono = coalesce(pabono, 0),
         referencia = coalesce(preferencia, ''), concepto = coalesce(pconcepto, ''), extraid = coalesce(pextraid, 0)
  WHERE m.movipolizaid = pmovipolizaid;
  RETURN pmovipolizaid;
END $$;

CREATE OR REPLACE FUNCTION dmovipoliza(pmovipolizaid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vpoliza integer;
BEGIN
  u := zllamador('dmovipoliza');
  -- The entry's bank movement before the line, as the treasury writers lock them.
  PERFORM 1 FROM movibanco b JOIN movipoliza m ON m.polizaid = b.polizaid WHERE m.movipolizaid = pmovipolizaid
  FOR UPDATE OF b;
  SELECT m.polizaid INTO vpoliza FROM movipoliza m WHERE m.movipolizaid = pmovipolizaid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El movimiento de poliza % no existe', coalesce(pmovipolizaid, 0);
  END IF;
  PERFORM zexigesucursal(u, (zpolizaeditable(vpoliza)).sucursalid, 101);
  -- The line a bank movement books to the bank stays while the movement does, as the treasury windows keep it:
  -- removed from the entry window, the movement would name a line no longer there and could not be opened again.
  IF EXISTS (SELECT 1 FROM movibanco b WHERE b.polizaid = vpoliza
             AND pmovipolizaid IN (b.movipolizacargoid, b.movipolizaabonoid)) THEN
    RAISE EXCEPTION 'La partida del banco no puede eliminarse';
  END IF;
  DELETE FROM movipoliza m WHERE m.movipolizaid = pmovipolizaid;
  RETURN pmovipolizaid;
END $$;

-- 1 when the entry balances (debits equal credits, at least one amount), else 0.
CREATE OR REPLACE FUNCTION fcuadrada(ppolizaid integer)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zflag(zcuadrada(ppolizaid));
$$;

-- The reversing entry: same period, date and type, a new number, every line with debit and credit swapped.
CREATE OR REPLACE FUNCTION zreversapoliza(ppolizaid integer, pserie text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  z poliza%ROWTYPE;
  vnumero integer;
  vid integer;
BEGIN
  SELECT * INTO z FROM poliza x WHERE x.polizaid = ppolizaid FOR UPDATE;
  vnumero := ztomanumeropoliza(z.periodoid, z.tipo);
  INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto, origen,
                      cancelaa, seriealta)
  VALUES (z.sucursalid, pserie, z.periodoid, z.fecha, z.tipo, vnumero, vnumero, z.tipointerno,
          left(format('CANCELACION DE LA POLIZA %s-%s %s', z.tipo, z.numero, z.concepto), 255), z.origen,
          z.polizaid, pserie)
  RETURNING polizaid INTO vid;
  INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto, extraid)
  SELECT m.sucursalid, m.periodoid, vid, m.cuenta, m.abono, m.cargo, m.referencia, m.concepto, m.extraid
  FROM movipoliza m WHERE m.polizaid = z.polizaid ORDER BY m.movipolizaid;
  UPDATE poliza x SET cancelada = true, polizacancelacionid = vid, seriecancelo = pserie, fechacancelacion = now()
  WHERE x.polizaid = z.polizaid;
  RETURN vid;
END $$;

-- What keeps an entry from being a manual one, which alone the journal window cancels or copies: 'CANCELACION'
-- for a reversal, 'BANCO' for a bank movement's entry, 'PROCESO' for one another process wrote; NULL when manual.
-- Acting on the others by hand would undo or repeat their postings behind the process that owns them.
CREATE OR REPLACE FUNCTION zpolizanomanual(z poliza) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF z.cancelaa IS NOT NULL THEN
    RETURN 'CANCELACION';
  END IF;
  IF EXISTS (SELECT 1 FROM movibanco b WHERE b.polizaid = z.polizaid) THEN
    RETURN 'BANCO';
  END IF;
  IF z.origen IS NOT NULL OR z.tipointerno <> 'P' THEN
    RETURN 'PROCESO';
  END IF;
  RETURN NULL;
END $$;

-- Cancels a manual entry by reversal and answers the reversing entry's id. Entries written by a process
-- (bank movement, cash transaction, accrual) are cancelled through that process.
CREATE OR REPLACE FUNCTION pcancelapoliza(ppolizaid integer, pserie text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vno constant text := E'No se realizo la cancelación de la poliza !!!\n';
  z poliza%ROWTYPE;
  p periodo%ROWTYPE;
BEGIN
  u := zllamador('pcancelapoliza');
  PERFORM ztextos(pserie);
  PERFORM zexigeserie(u, pserie);
  SELECT * INTO z FROM poliza x WHERE x.polizaid = ppolizaid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION '%', vno || format('La poliza %s no existe', coalesce(ppolizaid, 0));
  END IF;
  PERFORM zexigesucursal(u, z.sucursalid, 101);
  IF zblank(pserie) THEN
    RAISE EXCEPTION '%', vno || 'No ha especificado la serie';
  END IF;
  IF z.cancelada THEN
    RAISE EXCEPTION '%', vno || format('La poliza %s-%s ya está cancelada', z.tipo, z.numero);
  END IF;
  CASE zpolizanomanual(z)
    WHEN 'CANCELACION' THEN
      RAISE EXCEPTION '%', vno || format('La poliza %s-%s es una cancelación', z.tipo, z.numero);
    WHEN 'BANCO' THEN
      RAISE EXCEPTION '%', vno || 'La poliza pertenece a un movimiento bancario: cancele el movimiento';
    WHEN 'PROCESO' THEN
      RAISE EXCEPTION '%', vno || 'La poliza fue generada por un proceso: cancele la operación que la originó';
    ELSE
      NULL;
  END CASE;
  SELECT * INTO p FROM periodo x WHERE x.periodoid = z.periodoid FOR SHARE;
  IF NOT p.abierto THEN
    RAISE EXCEPTION '%', vno || format('El periodo %s está cerrado', ztextoperiodo(p.periodoid));
  END IF;
  RETURN zreversapoliza(z.polizaid, btrim(pserie));
END $$;

-- Copies a manual entry to a new date: the period of that date (open), a new number, the same lines.
CREATE OR REPLACE FUNCTION pcopiapoliza(ppolizaid integer, pserie text, pfecha text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vno constant text := E'¡¡¡ No se pudo copiar la poliza !!!\n';
  z poliza%ROWTYPE;
  p periodo%ROWTYPE;
  vfecha date;
  vnumero integer;
  vid integer;
BEGIN
  u := zllamador('pcopiapoliza');
  PERFORM ztextos(pserie, pfecha);
  PERFORM zexigeserie(u, pserie);
  SELECT * INTO z FROM poliza x WHERE x.polizaid = ppolizaid;
  IF NOT FOUND THEN
    RAISE EXCEPTION '%', vno || format('La poliza %s no existe', coalesce(ppolizaid, 0));
  END IF;
  -- The copy is written in the entry's own branch, numbered from its pool.
  PERFORM zexigesucursal(u, z.sucursalid, 101);
  IF zblank(pserie) THEN
    RAISE EXCEPTION '%', vno || 'No ha especificado la serie';
  END IF;
  IF length(btrim(pserie)) > 3 THEN
    RAISE EXCEPTION '%', vno || 'La serie no puede pasar de 3 caracteres';
  END IF;
  IF z.cancelada THEN
    RAISE EXCEPTION '%', vno || format('La poliza %s-%s está cancelada', z.tipo, z.numero);
  END IF;
  -- The copy is a manual entry: made of a process's entry it would book that process's money a second time.
  CASE zpolizanomanual(z)
    WHEN 'CANCELACION' THEN
      RAISE EXCEPTION '%', vno || format('La poliza %s-%s es una cancelación, no puede copiarse', z.tipo, z.numero);
    WHEN 'BANCO' THEN
      RAISE EXCEPTION '%', vno || format('La poliza %s-%s pertenece a un movimiento bancario, no puede copiarse',
                                         z.tipo, z.numero);
    WHEN 'PROCESO' THEN
      RAISE EXCEPTION '%', vno || format('La poliza %s-%s fue generada por un proceso, no puede copiarse',
                                         z.tipo, z.numero);
    ELSE
      NULL;
  END CASE;
  vfecha := ztextdate(pfecha);
  IF vfecha IS NULL THEN
    RAISE EXCEPTION '%', vno || 'No ha especificado la fecha';
  END IF;
  SELECT * INTO p FROM periodo x
  WHERE x.sucursalid = z.sucursalid AND x.ejercicio = extract(year FROM vfecha) AND x.periodo = extract(month FROM vfecha)
  FOR SHARE;
  IF NOT FOUND THEN
    RAISE EXCEPTION '%', vno || format('No existe el periodo de la fecha %s', to_char(vfecha, 'DD/MM/YYYY'));
  END IF;
  IF NOT p.abierto THEN
    RAISE EXCEPTION '%', vno || format('El periodo %s está cerrado', ztextoperiodo(p.periodoid));
  END IF;
  vnumero := ztomanumeropoliza(p.periodoid, z.tipo);
  INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto, seriealta)
  VALUES (z.sucursalid, btrim(pserie), p.periodoid, vfecha, z.tipo, vnumero, vnumero, 'P', z.concepto, btrim(pserie))
  RETURNING polizaid INTO vid;
  INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto, extraid)
  SELECT z.sucursalid, p.periodoid, vid, m.cuenta, m.cargo, m.abono, m.referencia, m.concepto, m.extraid
  FROM movipoliza m WHERE m.polizaid = z.polizaid ORDER BY m.movipolizaid;
  RETURN vid;
END $$;
