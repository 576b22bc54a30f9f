-- Loans: the loan row with its numbering, statuses and the checks against its product.

-- The statuses (estatusprestamo, sestatusprestamo) are kept with the small catalogues.

-- One series of loan numbers and one of application numbers for every branch: a new application does not
-- know its branch before the insert derives it, and numbers unique overall are unique per branch.
CREATE TABLE IF NOT EXISTS contadorprestamo (
  unico               boolean PRIMARY KEY DEFAULT true CHECK (unico),
  siguienteprestamo   integer NOT NULL CHECK (siguienteprestamo > 0),
  siguientesolicitud  integer NOT NULL CHECK (siguientesolicitud > 0)
);
INSERT INTO contadorprestamo (unico, siguienteprestamo, siguientesolicitud) VALUES (true, 1, 1)
ON CONFLICT (unico) DO NOTHING;

-- Who an application number belongs to: the group of a group application, the client of an individual
-- one (group 1). Every loan of the application (members, tranche loans) carries the same number.
CREATE TABLE IF NOT EXISTS solicitudprestamo (
  sucursalid   integer NOT NULL,
  nosolicitud  integer NOT NULL CHECK (nosolicitud > 0),
  grupoid      integer NOT NULL,
  clienteid    integer NOT NULL,
  PRIMARY KEY (sucursalid, nosolicitud)
);
-- The transaction that took the number: two saves of a new application may be shown the same one, and only
-- the members of the save that took it join it (zprestamosolicitud).
ALTER TABLE solicitudprestamo ADD COLUMN IF NOT EXISTS xactalta xid8 NOT NULL DEFAULT pg_current_xact_id();
-- A number is looked up at every branch when a save takes it (zprestamosolicitud).
CREATE INDEX IF NOT EXISTS solicitudprestamo_nosolicitud ON solicitudprestamo (nosolicitud);

CREATE TABLE IF NOT EXISTS prestamo (
  prestamoid               serial PRIMARY KEY,
  sucursalid               integer NOT NULL CHECK (sucursalid > 0),
  producto                 varchar(4) NOT NULL REFERENCES productoa (producto),
  gestor                   varchar(3) NOT NULL DEFAULT '',
  usuario                  varchar(6) NOT NULL DEFAULT '',
  grupoid                  integer NOT NULL CHECK (grupoid > 0),        -- 1: individual loan
  integranteid             integer NOT NULL DEFAULT 0,
  clienteid                integer NOT NULL CHECK (clienteid > 0),
  estatusprestamoid        integer NOT NULL REFERENCES estatusprestamo (estatusprestamoid),
  finalidadid              integer NOT NULL DEFAULT 0,
  clasificacioncreditoid   integer NOT NULL DEFAULT 0,                   -- the product's, at the insert
  condicionpagoid          integer NOT NULL DEFAULT 0,
  dato12                   integer NOT NULL DEFAULT 0,                   -- the loan windows store 1
  norenovaciones           integer NOT NULL DEFAULT 0,
  noreestructuras          integer NOT NULL DEFAULT 0,
  noprestamo               varchar(23),                                  -- none before authorisation
  diasatraso               integer NOT NULL DEFAULT 0,
  prestamoorigenid         integer NOT NULL DEFAULT 0,                   -- the loan renewed or restructured
  noamortizaciones         integer NOT NULL DEFAULT 0 CHECK (noamortizaciones >= 0),
  tasanormal               numeric(9,4) NOT NULL DEFAULT 0 CHECK (tasanormal >= 0),
  tasamoratorio            numeric(9,4) NOT NULL DEFAULT 0 CHECK (tasamoratorio >= 0),
  fechaentrega             date,
  fechavencimiento         date,
  fechaprimerpago          date,
  fechaalta                date NOT NULL DEFAULT current_date,
  fechaultimopago          date,
  fechaliquidacion         date,
  expedientecompleto       boolean NOT NULL DEFAULT false,
  periododias              integer NOT NULL DEFAULT 0 CHECK (periododias >= 0),
  meses                    integer NOT NULL DEFAULT 0,
  diapago                  integer NOT NULL DEFAULT 0,
  quincenal                boolean NOT NULL DEFAULT false,
  reciprocidad             numeric(18,2) NOT NULL DEFAULT 0,
  saldoinsoluto            numeric(18,2) NOT NULL DEFAULT 0,             -- outstanding capital
  saldovencido             numeric(18,2) NOT NULL DEFAULT 0,
  calificacionscoring      numeric(9,2) NOT NULL DEFAULT 0,
  nopagosgracia            integer NOT NULL DEFAULT 0 CHECK (nopagosgracia >= 0),
  -- outside funding of the loan: carried for the program, no window sets it
  fondeo                   boolean NOT NULL DEFAULT false,
  fondeoreferencia         varchar(22) NOT NULL DEFAULT '',
  fondeadorid              integer NOT NULL DEFAULT 0,
  fondeogarantia           boolean NOT NULL DEFAULT false,
  fondeonotas              varchar(86) NOT NULL DEFAULT '',
  fondeoporcentaje         numeric(18,2) NOT NULL DEFAULT 0,
  ciclo                    integer NOT NULL DEFAULT 0,
  calificacionburo         integer NOT NULL DEFAULT 0,
  promotor                 varchar(7) NOT NULL DEFAULT '',
  monto                    numeric(18,2) NOT NULL CHECK (monto > 0),
  fecha                    date,                                         -- application date
  nosolicitud              integer NOT NULL CHECK (nosolicitud > 0),
  tipointegrante           integer NOT NULL DEFAULT 0,
  clientefinanciera        varchar(50) NOT NULL DEFAULT '',
  lineafinanciera          varchar(50) NOT NULL DEFAULT '',
  disposicionfinanciera    varchar(50) NOT NULL DEFAULT '',
  contratofinanciera       varchar(50) NOT NULL DEFAULT '',
  destino                  varchar(50) NOT NULL DEFAULT '',
  observaciones            varchar(256) NOT NULL DEFAULT '',
  noministraciones         integer NOT NULL DEFAULT 1 CHECK (noministraciones > 0),
  -- the loan a tranche loan was made for
  prestamopadreid          integer REFERENCES prestamo (prestamoid) ON DELETE CASCADE,
  usuarioalta              varchar(6) NOT NULL DEFAULT '',
  fechamodifico            timestamptz,
  UNIQUE (sucursalid, noprestamo),
  FOREIGN KEY (sucursalid, nosolicitud) REFERENCES solicitudprestamo (sucursalid, nosolicitud)
);
CREATE INDEX IF NOT EXISTS prestamo_cliente ON prestamo (clienteid);
CREATE INDEX IF NOT EXISTS prestamo_solicitud ON prestamo (grupoid, nosolicitud);
CREATE INDEX IF NOT EXISTS prestamo_padre ON prestamo (prestamopadreid);
CREATE INDEX IF NOT EXISTS prestamo_numero ON prestamo (noprestamo);
-- The delivery, first payment and maturity the loan was authorised with, while a payout has replaced them (NULL
-- otherwise): taking the payout back puts them back (zregresaentrega).
ALTER TABLE prestamo ADD COLUMN IF NOT EXISTS fechasplan date[] CHECK (cardinality(fechasplan) = 3);

-- The payment schedule of a disbursed loan, one row per instalment; the disbursement builds it and the
-- payments fill the paid amounts.
CREATE TABLE IF NOT EXISTS amortizacion (
  amortizacionid         serial PRIMARY KEY,
  prestamoid             integer NOT NULL REFERENCES prestamo (prestamoid) ON DELETE CASCADE,
  noamortizacion         integer NOT NULL CHECK (noamortizacion > 0),
  fechavencimiento       date NOT NULL,
  saldoinicial           numeric(18,2) NOT NULL DEFAULT 0,   -- capital outstanding before the instalment
  capital                numeric(18,2) NOT NULL DEFAULT 0 CHECK (capital >= 0),
  interes                numeric(18,2) NOT NULL DEFAULT 0 CHECK (interes >= 0),
  iva                    numeric(18,2) NOT NULL DEFAULT 0 CHECK (iva >= 0),
  seguro                 numeric(18,2) NOT NULL DEFAULT 0 CHECK (seguro >= 0),
  otros                  numeric(18,2) NOT NULL DEFAULT 0 CHECK (otros >= 0),
  capitalpagado          numeric(18,2) NOT NULL DEFAULT 0 CHECK (capitalpagado >= 0),
  interespagado          numeric(18,2) NOT NULL DEFAULT 0 CHECK (interespagado >= 0),
  moratoriopagado        numeric(18,2) NOT NULL DEFAULT 0 CHECK (moratoriopagado >= 0),
  ivapagado              numeric(18,2) NOT NULL DEFAULT 0 CHECK (ivapagado >= 0),
  otrospagado            numeric(18,2) NOT NULL DEFAULT 0 CHECK (otrospagado >= 0),
  diasatraso             integer NOT NULL DEFAULT 0,
  estatus                integer NOT NULL DEFAULT 0 CHECK (estatus BETWEEN 0 AND 2), -- 0 pending, 1 partly, 2 paid
  fechapago              date,                               -- last payment
  bonificacioninteres    numeric(18,2) NOT NULL DEFAULT 0 CHECK (bonificacioninteres >= 0),
  bonificacionmoratorio  numeric(18,2) NOT NULL DEFAULT 0 CHECK (bonificacionmoratorio >= 0),
  moratorio              numeric(18,2) NOT NULL DEFAULT 0 CHECK (moratorio >= 0),
  UNIQUE (prestamoid, noamortizacion),
  CHECK (capitalpagado <= capital AND interespagado + bonificacioninteres <= interes
         AND ivapagado <= iva AND otrospagado <= otros + seguro)
);
-- The interest a settlement cancelled on an instalment not yet due (`interes` keeps what was paid of it): the
-- instalment still accrued it on the days before the settlement, and figures at those dates count it.
ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS interescancelado numeric(18,2) NOT NULL DEFAULT 0
  CHECK (interescancelado >= 0);
-- The same for its tax, insurance and other charges: the reports at those dates show the instalment as it was.
ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS ivacancelado numeric(18,2) NOT NULL DEFAULT 0
  CHECK (ivacancelado >= 0);
ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS segurocancelado numeric(18,2) NOT NULL DEFAULT 0
  CHECK (segurocancelado >= 0);
ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS otroscancelado numeric(18,2) NOT NULL DEFAULT 0
  CHECK (otroscancelado >= 0);
-- The due date the schedule gave an instalment that a non-working day declared later moved (NULL if never
-- moved): it goes back there when the day stops being non-working (zregresainhabil).
ALTER TABLE amortizacion ADD COLUMN IF NOT EXISTS fechaprogramada date;

-- Paid amounts and waivers of one instalment. They belong to the payment engine: only a payment, a settlement or
-- a cancellation moves them, each with its money, waiver code and entry. So a call may only send them as they
-- are stored, and nothing at all for a loan with money out (disbursed, or a tranche of it paid out).
CREATE OR REPLACE FUNCTION uamortizacion(pamortizacionid integer, pcapitalpagado numeric, pinterespagado numeric,
                                         pivapagado numeric, pmoratoriopagado numeric, potrospagado numeric,
                                         pbonificacioninteres numeric, pbonificacionmoratorio numeric)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  a amortizacion%ROWTYPE;
  p prestamo%ROWTYPE;
BEGIN
  PERFORM zllamador('uamortizacion');
  PERFORM zimportes(pcapitalpagado, pinterespagado, pivapagado, pmoratoriopagado, potrospagado, pbonificacioninteres,
                    pbonificacionmoratorio);
  IF least(pcapitalpagado, pinterespagado, pivapagado, pmoratoriopagado, potrospagado, pbonificacioninteres,
           pbonificacionmoratorio) < 0 THEN
    RAISE EXCEPTION 'Los importes de la amortización no pueden ser negativos';
  END IF;
  SELECT * INTO a FROM amortizacion x WHERE x.amortizacionid = pamortizacionid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La amortización % no existe', pamortizacionid;
  END IF;
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = a.prestamoid;
  IF p.estatusprestamoid NOT IN (1, 2, 5, 7)
     OR EXISTS (SELECT 1 FROM prestamo t WHERE t.prestamopadreid = p.prestamoid
                  AND t.estatusprestamoid NOT IN (1, 2, 5, 7)) THEN
    RAISE EXCEPTION 'El préstamo % ya fue entregado: sus amortizaciones solo cambian por abonos, liquidación o cancelación',
      coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  IF (round(pcapitalpagado, 2), round(pinterespagado, 2), round(pivapagado, 2), round(pmoratoriopagado, 2),
      round(potrospagado, 2), round(pbonificacioninteres, 2), round(pbonificacionmoratorio, 2))
     IS DISTINCT FROM (a.capitalpagado, a.interespagado, a.ivapagado, a.moratoriopagado, a.otrospagado,
                       a.bonificacioninteres, a.bonificacionmoratorio) THEN
    RAISE EXCEPTION 'Lo pagado y bonificado de la amortización % solo cambia por abonos, liquidación o cancelación',
      a.noamortizacion;
  END IF;
  RETURN pamortizacionid;
END $$;

-- A loan is disbursed once it has left the application statuses or has a schedule: from then on its terms
-- belong to the payments.
CREATE OR REPLACE FUNCTION zprestamoentregado(pprestamoid integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM prestamo p WHERE p.prestamoid = pprestamoid
                 AND p.estatusprestamoid NOT IN (1, 2, 5, 7))
      OR EXISTS (SELECT 1 FROM amortizacion a WHERE a.prestamoid = pprestamoid);
$$;

-- A loan ever paid out, at the till (its DIS movement stays, with the cancellation's) or by the bank (the
-- movement names it), even if the payout was taken back since. PL/pgSQL: the till's tables come later.
CREATE OR REPLACE FUNCTION zprestamotuvoentrega(pprestamoid integer) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.tipo = 'DIS' AND m.referenciaid = pprestamoid)
      OR EXISTS (SELECT 1 FROM movibanco b WHERE b.prestamoid = pprestamoid)
      OR EXISTS (SELECT 1 FROM entregacancelada e WHERE e.prestamoid = pprestamoid);
END $$;

-- The text of a loan number: the product key and five digits or more.
CREATE OR REPLACE FUNCTION zprestamonumero(pproducto text, pnumero integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT upper(btrim(coalesce(pproducto, ''))) ||
         CASE WHEN length(pnumero::text) >= 5 THEN pnumero::text ELSE lpad(pnumero::text, 5, '0') END;
$$;

-- Only peeks: the number a window shows before the save. The insert takes it (or the next free one).
CREATE OR REPLACE FUNCTION fprestamosiguiente(psucursalid integer, pproducto text)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zprestamonumero(pproducto, k.siguienteprestamo) FROM contadorprestamo k;
$$;

-- Inside a save's transaction it also notes what was committed when the number was shown: an application
-- that another save takes this number for after that is not this save's (zprestamosolicitud). It writes no
-- row: the note is a setting of the transaction.
CREATE OR REPLACE FUNCTION fnosolicitudprestamosiguiente(psucursalid integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM set_config('zelvo.vistasolicitud', pg_current_snapshot()::text, true);
  RETURN (SELECT k.siguientesolicitud FROM contadorprestamo k);
END $$;

-- The branch of a new loan: the client's, else the capturing user's.
CREATE OR REPLACE FUNCTION zprestamosucursal(pclienteid integer, pusuario text) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v integer;
BEGIN
  IF to_regclass('public.cliente') IS NOT NULL THEN
    SELECT c.sucursalid INTO v FROM cliente c WHERE c.clienteid = pclienteid;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'El cliente % no existe', pclienteid;
    END IF;
  END IF;
  IF v IS NULL AND to_regclass('public.usuario') IS NOT NULL THEN
    SELECT u.sucursalid INTO v FROM usuario u WHERE u.serie = btrim(pusuario);
  END IF;
  -- Until the client and user records are installed every loan belongs to the head office.
  RETURN coalesce(v, 1);
END $$;

-- Takes an application number for a loan: draws one when none was given; a number already taken by
-- another client's or group's application is refused, and so is one that another save took after the caller
-- was shown it (by fnosolicitudprestamosiguiente in its transaction, else as of pvista, taken before the
-- caller waited on the counter row): two officers saving a new application of one group at once are shown
-- the same number, and the second must not add its members to the first's application. The series serves
-- every branch and the forms find an application by its group and number alone (sintegrantesprestamo), so
-- this holds across branches too; only a group whose members belong to different branches shares it.
CREATE OR REPLACE FUNCTION zprestamosolicitud(psucursalid integer, pnosolicitud integer, pgrupoid integer,
                                              pclienteid integer, pvista pg_snapshot)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  vno integer := coalesce(pnosolicitud, 0);
  vvista pg_snapshot := coalesce(nullif(current_setting('zelvo.vistasolicitud', true), '')::pg_snapshot, pvista,
                                 pg_current_snapshot());
  s solicitudprestamo%ROWTYPE;
  o solicitudprestamo%ROWTYPE;
BEGIN
  IF vno < 1 THEN
    UPDATE contadorprestamo k SET siguientesolicitud = k.siguientesolicitud + 1
    RETURNING k.siguientesolicitud - 1 INTO vno;
  ELSE
    UPDATE contadorprestamo k SET siguientesolicitud = greatest(k.siguientesolicitud, vno + 1);
  END IF;
  INSERT INTO solicitudprestamo (sucursalid, nosolicitud, grupoid, clienteid)
  VALUES (psucursalid, vno, pgrupoid, pclienteid)
  ON CONFLICT (sucursalid, nosolicitud) DO NOTHING;
  SELECT * INTO s FROM solicitudprestamo x WHERE x.sucursalid = psucursalid AND x.nosolicitud = vno;
  IF s.grupoid <> pgrupoid OR (pgrupoid = 1 AND s.clienteid <> pclienteid) THEN
    RAISE EXCEPTION 'La solicitud % ya pertenece a otro cliente o grupo', vno;
  END IF;
  IF s.xactalta <> pg_current_xact_id() AND NOT pg_visible_in_snapshot(s.xactalta, vvista) THEN
    RAISE EXCEPTION 'La solicitud % acaba de ser registrada por otro usuario: guarde de nuevo para tomar otro número',
      vno;
  END IF;
  -- Only when this save gives the number to its branch: a stored application keeps what it has. The counter
  -- row is locked by now, so of two branches saving the same shown number the second sees the first's here.
  IF s.xactalta = pg_current_xact_id() THEN
    SELECT * INTO o FROM solicitudprestamo x
    WHERE x.nosolicitud = vno AND x.sucursalid <> psucursalid
      AND (x.grupoid <> pgrupoid OR (pgrupoid = 1 AND x.clienteid <> pclienteid))
    LIMIT 1;
    IF FOUND THEN
      IF o.xactalta <> pg_current_xact_id() AND NOT pg_visible_in_snapshot(o.xactalta, vvista) THEN
        RAISE EXCEPTION
          'La solicitud % acaba de ser registrada por otro usuario: guarde de nuevo para tomar otro número', vno;
      END IF;
      RAISE EXCEPTION 'La solicitud % ya pertenece a otro cliente o grupo', vno;
    END IF;
  END IF;
  RETURN vno;
END $$;

CREATE OR REPLACE FUNCTION zprestamosolicitud(psucursalid integer, pnosolicitud integer, pgrupoid integer,
                                              pclienteid integer)
RETURNS integer LANGUAGE sql AS $$
  SELECT zprestamosolicitud(psucursalid, pnosolicitud, pgrupoid, pclienteid, NULL::pg_snapshot);
$$;

-- The loan number as stored: a tranche loan's number is its loan's number, "-M" and the tranche number;
-- an authorised loan without a number draws one; a number drawn by fprestamosiguiente moves the series
-- past it. Returns the number (NULL: none) and, for a tranche loan, the loan it belongs to.
CREATE OR REPLACE FUNCTION zprestamonotoma(psucursalid integer, pproducto text, pclienteid integer,
                                           pestatus integer, pnoprestamo text, OUT vnumero text,
                                           OUT vpadre integer)
LANGUAGE plpgsql AS $$
DECLARE
  m text[];
  vdigitos integer;
BEGIN
  vnumero := nullif(upper(btrim(coalesce(pnoprestamo, ''))), '');
  IF vnumero IS NULL THEN
    IF pestatus = 2 THEN
      UPDATE contadorprestamo k SET siguienteprestamo = k.siguienteprestamo + 1
      RETURNING zprestamonumero(pproducto, k.siguienteprestamo - 1) INTO vnumero;
    END IF;
  ELSE
    IF length(vnumero) > 23 THEN
      RAISE EXCEPTION 'El número de préstamo % pasa de 23 caracteres', vnumero;
    END IF;
    PERFORM 1 FROM contadorprestamo k FOR UPDATE;
    m := regexp_match(vnumero, '^(.+)-M([0-9]{2,})$');
    IF m IS NOT NULL THEN
      SELECT p.prestamoid INTO vpadre FROM prestamo p
      WHERE p.sucursalid = psucursalid AND p.noprestamo = m[1] AND p.clienteid = pclienteid AND p.noministraciones > 1;
    END IF;
    -- A number of the series: the product key, its digits, and for a group member "-" and the member's number.
    IF left(vnumero, length(upper(btrim(pproducto)))) = upper(btrim(pproducto)) THEN
      m := regexp_match(substr(vnumero, length(upper(btrim(pproducto))) + 1), '^([0-9]{1,9})(-.*)?$');
    ELSE
      m := NULL;
    END IF;
    IF vpadre IS NULL AND m IS NOT NULL THEN
      vdigitos := m[1]::integer;
      UPDATE contadorprestamo k SET siguienteprestamo = greatest(k.siguienteprestamo, vdigitos + 1);
    END IF;
  END IF;
  -- The series serves every branch but the key is per branch, and a number alone finds a loan (the group
  -- disbursement, the payments): another branch's number is refused too. The counter row is locked by now,
  -- so of two branches saving the same peeked number the second sees the first's commit here. The branch's
  -- own loans are left to the key: a loan saved again keeps its number.
  IF vnumero IS NOT NULL
     AND EXISTS (SELECT 1 FROM prestamo x WHERE x.noprestamo = vnumero AND x.sucursalid <> psucursalid) THEN
    RAISE EXCEPTION 'El número de préstamo % ya está registrado', vnumero;
  END IF;
END $$;

-- The loan's own figures, as its row can hold them: a negative reciprocity would free the savings other loans
-- hold back (zsaldocomprometido), and a rate or a count the row refuses is told as such, not as its column.
CREATE OR REPLACE FUNCTION zprestamoterminos(ptasanormal numeric, ptasamoratorio numeric, pnoamortizaciones integer,
                                             pperiododias integer, pnopagosgracia integer, preciprocidad numeric)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF ptasanormal < 0 OR ptasamoratorio < 0 THEN
    RAISE EXCEPTION 'Las tasas no pueden ser negativas';
  END IF;
  IF round(ptasanormal, 4) >= 100000 OR round(ptasamoratorio, 4) >= 100000 THEN
    RAISE EXCEPTION 'Las tasas no pueden pasar de 99,999.9999';
  END IF;
  IF pnoamortizaciones < 0 OR pperiododias < 0 OR pnopagosgracia < 0 THEN
    RAISE EXCEPTION 'Las amortizaciones, el periodo y los pagos de gracia no pueden ser negativos';
  END IF;
  IF round(preciprocidad, 2) < 0 THEN
    RAISE EXCEPTION 'La reciprocidad no puede ser negativa';
  END IF;
END $$;

-- The checks of a loan's row, for the insert and the update. Returns the loan's product.
CREATE OR REPLACE FUNCTION zprestamocheck(pproducto text, pgestor text, pgrupoid integer, pclienteid integer,
                                          pestatus integer, pfinalidadid integer, pcondicionpagoid integer,
                                          ppromotor text, pmonto numeric, pnoministraciones integer,
                                          pfechaentrega date, pfechavencimiento date, ptranche boolean)
RETURNS productoa LANGUAGE plpgsql AS $$
DECLARE
  a productoa%ROWTYPE;
BEGIN
  IF coalesce(pgrupoid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Grupo';
  END IF;
  IF coalesce(pclienteid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Cliente';
  END IF;
  -- A group loan is lent to the group's members only (group 1, the individual loans', has none).
  IF pgrupoid <> 1 AND to_regclass('public.integrante') IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM integrante i WHERE i.grupoid = pgrupoid AND i.clienteid = pclienteid) THEN
    RAISE EXCEPTION 'El cliente % no es integrante del grupo %',
      (SELECT concat_ws(' ', nullif(btrim(c.clave), ''),
                        nullif(btrim(concat_ws(' ', c.paterno, c.materno, c.nombre)), ''))
       FROM cliente c WHERE c.clienteid = pclienteid),
      coalesce((SELECT g.nombre::text FROM grupo g WHERE g.grupoid = pgrupoid), pgrupoid::text);
  END IF;
  IF zblank(pproducto) THEN
    RAISE EXCEPTION 'No ha especificado el Producto';
  END IF;
  SELECT * INTO a FROM productoa x WHERE x.producto = upper(btrim(pproducto));
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El producto % no existe', upper(btrim(pproducto));
  END IF;
  IF NOT EXISTS (SELECT 1 FROM estatusprestamo e WHERE e.estatusprestamoid = pestatus) THEN
    RAISE EXCEPTION 'No ha especificado el Estatus';
  END IF;
  IF zblank(ppromotor) THEN
    RAISE EXCEPTION 'No ha especificado el Promotor';
  END IF;
  IF zblank(pgestor) THEN
    RAISE EXCEPTION 'No ha especificado el Gestor';
  END IF;
  IF coalesce(pfinalidadid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado la Finalidad';
  END IF;
  IF coalesce(pcondicionpagoid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado la Condicion de Pago';
  END IF;
  IF coalesce(pnoministraciones, 0) <= 0 THEN
    RAISE EXCEPTION 'El No. de Ministraciones es incorrecto';
  END IF;
  IF coalesce(pmonto, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Monto';
  END IF;
  -- A tranche loan is a part of a loan already checked against its product; ptranche also spares a stored
  -- loan whose product, amount and term stay. Whether the product is still offered is the insert's and the
  -- product change's question: a loan stored under a product deactivated since can still be saved.
  IF NOT ptranche THEN
    IF pmonto < a.montoinicial OR (a.montofinal > 0 AND pmonto > a.montofinal) THEN
      RAISE EXCEPTION 'El monto del préstamo debe estar entre % y %',
        to_char(a.montoinicial, 'FM999,999,999,990.00'), to_char(a.montofinal, 'FM999,999,999,990.00');
    END IF;
    IF a.plazomaximo > 0 AND pfechaentrega IS NOT NULL AND pfechavencimiento IS NOT NULL
       AND pfechavencimiento > (pfechaentrega + make_interval(months => a.plazomaximo))::date THEN
      RAISE EXCEPTION 'El plazo del préstamo pasa del plazo máximo del producto (% meses)', a.plazomaximo;
    END IF;
  END IF;
  RETURN a;
END $$;

CREATE OR REPLACE FUNCTION iprestamo(
  pproducto text, pgestor text, pusuario text, pgrupoid integer, pintegranteid integer, pclienteid integer,
  pestatus integer, pfinalidadid integer, pcondicionpagoid integer, pdato12 integer, pnoprestamo text,
  pnoamortizaciones integer, ptasanormal numeric, ptasamoratorio numeric, pfechaentrega text,
  pfechavencimiento text, pfechaprimerpago text, pexpedientecompleto integer, pperiododias integer,
  pmeses integer, pdiapago integer, pquincenal integer, preciprocidad numeric, pcalificacionscoring numeric,
  pnopagosgracia integer, pfondeo integer, pfondeoreferencia text, pfondeadorid integer,
  pfondeogarantia integer, pfondeonotas text, pfondeoporcentaje numeric, pciclo integer,
  pcalificacionburo integer, ppromotor text, pmonto numeric, pfecha text, pnosolicitud integer,
  ptipointegrante integer, pclientefinanciera text, plineafinanciera text, pdisposicionfinanciera text,
  pcontratofinanciera text, pdestino text, pobservaciones text, pnoministraciones integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vsucursal integer;
  vnumero text;
  vpadre integer;
  vsolicitud integer;
  vfechaentrega date;
  vfechavence date;
  a productoa%ROWTYPE;
  vid integer;
  vvista pg_snapshot := pg_current_snapshot(); -- before waiting on the counter row for the numbers
BEGIN
  PERFORM zllamador('iprestamo');
  PERFORM zimportes(ptasanormal, ptasamoratorio, preciprocidad, pcalificacionscoring, pfondeoporcentaje, pmonto);
  PERFORM ztextos(pproducto, pgestor, pusuario, pnoprestamo, pfechaentrega, pfechavencimiento, pfechaprimerpago,
                  pfondeoreferencia, pfondeonotas, ppromotor, pfecha, pclientefinanciera, plineafinanciera,
                  pdisposicionfinanciera, pcontratofinanciera, pdestino, pobservaciones);
  PERFORM zprestamoterminos(ptasanormal, ptasamoratorio, pnoamortizaciones, pperiododias, pnopagosgracia, preciprocidad);
  vfechaentrega := ztextdate(pfechaentrega);
  vfechavence := ztextdate(pfechavencimiento);
  IF coalesce(pclienteid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Cliente';
  END IF;
  vsucursal := zprestamosucursal(pclienteid, pusuario);
  SELECT t.vnumero, t.vpadre INTO vnumero, vpadre
  FROM zprestamonotoma(vsucursal, pproducto, pclienteid, pestatus, pnoprestamo) t;
  vfechavence := zvencimientoplaneado(NULL, vsucursal, vfechaentrega, ztextdate(pfechaprimerpago), pnoamortizaciones,
                                      pperiododias, pquincenal <> 0, pdiapago, vpadre IS NOT NULL, vfechavence);
  -- The maximum term is checked on the term the payments give, not on the maturity's calendar.
  a := zprestamocheck(pproducto, pgestor, pgrupoid, pclienteid, pestatus, pfinalidadid, pcondicionpagoid,
                      ppromotor, pmonto, pnoministraciones, vfechaentrega,
                      zfinplazo(NULL, vfechaentrega, ztextdate(pfechaprimerpago), pnoamortizaciones, pperiododias,
                                pquincenal <> 0, pdiapago, vpadre IS NOT NULL),
                      vpadre IS NOT NULL);
  IF vpadre IS NULL AND NOT a.activo THEN
    RAISE EXCEPTION 'El producto % no está activo', a.producto;
  END IF;
  IF pestatus NOT IN (1, 2) THEN
    RAISE EXCEPTION 'Un préstamo nuevo solo puede registrarse como solicitado o autorizado';
  END IF;
  -- A group application is authorised by who holds 505, as the group window asks (an individual one is not).
  IF pestatus = 2 AND coalesce(pgrupoid, 1) <> 1 AND NOT ztienemodulo(505) THEN
    RAISE EXCEPTION 'No tiene permiso para autorizar solicitudes de préstamo de grupo';
  END IF;
  IF vpadre IS NOT NULL AND pnoministraciones <> 1 THEN
    RAISE EXCEPTION 'Una ministración no se entrega a su vez en ministraciones';
  END IF;
  vsolicitud := zprestamosolicitud(vsucursal, pnosolicitud, pgrupoid, pclienteid, vvista);
  BEGIN
    INSERT INTO prestamo (sucursalid, producto, gestor, usuario, grupoid, integranteid, clienteid,
      estatusprestamoid, finalidadid, clasificacioncreditoid, condicionpagoid, dato12, noprestamo,
      noamortizaciones, tasanormal, tasamoratorio, fechaentrega, fechavencimiento, fechaprimerpago,
      expedientecompleto, periododias, meses, diapago, quincenal, reciprocidad, calificacionscoring,
      nopagosgracia, fondeo, fondeoreferencia, fondeadorid, fondeogarantia, fondeonotas, fondeoporcentaje, ciclo,
      calificacionburo, promotor, monto, fecha, nosolicitud, tipointegrante, clientefinanciera, lineafinanciera,
      disposicionfinanciera, contratofinanciera, destino, observaciones, noministraciones, prestamopadreid,
      usuarioalta)
    VALUES (vsucursal, a.producto, btrim(pgestor), btrim(pusuario), pgrupoid, coalesce(pintegranteid, 0),
      pclienteid, pestatus, pfinalidadid, a.clasificacioncreditoid, pcondicionpagoid, coalesce(pdato12, 0),
      vnumero, coalesce(pnoamortizaciones, 0), ptasanormal, ptasamoratorio, vfechaentrega, vfechavence,
      ztextdate(pfechaprimerpago), pexpedientecompleto <> 0, coalesce(pperiododias, 0), coalesce(pmeses, 0),
      coalesce(pdiapago, 0), pquincenal <> 0, round(preciprocidad, 2), round(pcalificacionscoring, 2),
      coalesce(pnopagosgracia, 0), pfondeo <> 0, coalesce(pfondeoreferencia, ''), coalesce(pfondeadorid, 0),
      pfondeogarantia <> 0, coalesce(pfondeonotas, ''), round(pfondeoporcentaje, 2), coalesce(pciclo, 0),
      coalesce(pcalificacionburo, 0), btrim(ppromotor), round(pmonto, 2), ztextdate(pfecha), vsolicitud,
      coalesce(ptipointegrante, 0), coalesce(pclientefinanciera, ''), coalesce(plineafinanciera, ''),
      coalesce(pdisposicionfinanciera, ''), coalesce(pcontratofinanciera, ''), coalesce(pdestino, ''),
      coalesce(pobservaciones, ''), pnoministraciones, vpadre, btrim(pusuario))
    RETURNING prestamoid INTO vid;
  EXCEPTION WHEN unique_violation THEN
    RAISE EXCEPTION 'El número de préstamo % ya está registrado', vnumero;
  END;
  RETURN vid;
END $$;

-- Change of a loan. Before the disbursement every value may change (within the product's limits); once
-- disbursed only the people, texts and references of the loan do. The reciprocity stays too: it holds the
-- borrower's savings back from withdrawals (zsaldocomprometido).
CREATE OR REPLACE FUNCTION uprestamo(
  pprestamoid integer, pproducto text, pgestor text, pusuario text, pgrupoid integer, pintegranteid integer,
  pclienteid integer, pestatus integer, pfinalidadid integer, pcondicionpagoid integer, pdato12 integer,
  pnoprestamo text, pnoamortizaciones integer, ptasanormal numeric, ptasamoratorio numeric, pfechaentrega text,
  pfechavencimiento text, pfechaprimerpago text, pexpedientecompleto integer, pperiododias integer,
  pmeses integer, pdiapago integer, pquincenal integer, preciprocidad numeric, pcalificacionscoring numeric,
  pnopagosgracia integer, pfondeo integer, pfondeoreferencia text, pfondeadorid integer,
  pfondeogarantia integer, pfondeonotas text, pfondeoporcentaje numeric, pciclo integer,
  pcalificacionburo integer, ppromotor text, pmonto numeric, pfecha text, pnosolicitud integer,
  ptipointegrante integer, pclientefinanciera text, plineafinanciera text, pdisposicionfinanciera text,
  pcontratofinanciera text, pdestino text, pobservaciones text, pnoministraciones integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p prestamo%ROWTYPE;
  vnumero text;
  vpadre integer;
  vsolicitud integer;
  vfechaentrega date;
  vfechavence date;
  vfechaprimer date;
  vfinplazo date;
  vlimites boolean;
  a productoa%ROWTYPE;
BEGIN
  PERFORM zllamador('uprestamo');
  PERFORM zimportes(ptasanormal, ptasamoratorio, preciprocidad, pcalificacionscoring, pfondeoporcentaje, pmonto);
  PERFORM ztextos(pproducto, pgestor, pusuario, pnoprestamo, pfechaentrega, pfechavencimiento, pfechaprimerpago,
                  pfondeoreferencia, pfondeonotas, ppromotor, pfecha, pclientefinanciera, plineafinanciera,
                  pdisposicionfinanciera, pcontratofinanciera, pdestino, pobservaciones);
  PERFORM zprestamoterminos(ptasanormal, ptasamoratorio, pnoamortizaciones, pperiododias, pnopagosgracia, preciprocidad);
  vfechaentrega := ztextdate(pfechaentrega);
  vfechavence := ztextdate(pfechavencimiento);
  vfechaprimer := ztextdate(pfechaprimerpago);
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
  END IF;
  -- Its tranche loans, which take its new terms below and its tranches' changes next: held right after it, in
  -- ascending id and before the loan numbers' counter, so a save of one of them (its own row, then the counter)
  -- never waits crosswise with this one.
  PERFORM 1 FROM prestamo t WHERE t.prestamopadreid = pprestamoid ORDER BY t.prestamoid FOR NO KEY UPDATE;
  SELECT t.vnumero, t.vpadre INTO vnumero, vpadre
  FROM zprestamonotoma(p.sucursalid, pproducto, pclienteid, pestatus, pnoprestamo) t;
  IF p.prestamopadreid IS NOT NULL THEN
    vpadre := p.prestamopadreid; -- a tranche loan stays one
  END IF;
  vfechavence := zvencimientoplaneado(pprestamoid, p.sucursalid, vfechaentrega, vfechaprimer, pnoamortizaciones,
                                      pperiododias, pquincenal <> 0, pdiapago, vpadre IS NOT NULL, vfechavence);
  -- The maximum term is checked on the term the payments give, not on the maturity's calendar.
  vfinplazo := zfinplazo(pprestamoid, vfechaentrega, vfechaprimer, pnoamortizaciones, pperiododias, pquincenal <> 0,
                         pdiapago, vpadre IS NOT NULL);
  -- A loan was agreed within its product's amount and term limits of that day: they are checked again only when
  -- its product, amount or term change, so narrowing them later leaves its other changes and its cancellation.
  vlimites := upper(btrim(coalesce(pproducto, ''))) <> p.producto OR round(pmonto, 2) IS DISTINCT FROM p.monto
              OR vfechaentrega IS DISTINCT FROM p.fechaentrega
              OR vfinplazo IS DISTINCT FROM zfinplazo(pprestamoid, p.fechaentrega, p.fechaprimerpago,
                                                      p.noamortizaciones, p.periododias, p.quincenal, p.diapago,
                                                      vpadre IS NOT NULL);
  a := zprestamocheck(pproducto, pgestor, pgrupoid, pclienteid, pestatus, pfinalidadid, pcondicionpagoid,
                      ppromotor, pmonto, pnoministraciones, vfechaentrega, vfinplazo,
                      vpadre IS NOT NULL OR NOT vlimites);
  IF vpadre IS NULL AND a.producto <> p.producto AND NOT a.activo THEN
    RAISE EXCEPTION 'El producto % no está activo', a.producto;
  END IF;
  IF zprestamoentregado(pprestamoid) AND (
       a.producto <> p.producto OR pclienteid <> p.clienteid OR pgrupoid <> p.grupoid
       OR pestatus <> p.estatusprestamoid OR vnumero IS DISTINCT FROM p.noprestamo
       OR coalesce(pnosolicitud, 0) <> p.nosolicitud OR round(pmonto, 2) <> p.monto
       OR round(ptasanormal, 2) <> round(p.tasanormal, 2) OR round(ptasamoratorio, 2) <> round(p.tasamoratorio, 2)
       OR coalesce(pnoamortizaciones, 0) <> p.noamortizaciones OR coalesce(pperiododias, 0) <> p.periododias
       OR coalesce(pnopagosgracia, 0) <> p.nopagosgracia OR vfechaentrega IS DISTINCT FROM p.fechaentrega
       OR vfechavence IS DISTINCT FROM p.fechavencimiento OR vfechaprimer IS DISTINCT FROM p.fechaprimerpago
       OR coalesce(pdiapago, 0) <> p.diapago OR (pquincenal <> 0) <> p.quincenal
       OR round(preciprocidad, 2) IS DISTINCT FROM p.reciprocidad) THEN
    RAISE EXCEPTION 'El préstamo % ya fue entregado: sus condiciones no se pueden modificar',
      coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  -- A loan with tranches is paid out by its tranche loans; paid out whole as well, it would be paid twice.
  IF pnoministraciones <= 1 AND EXISTS (SELECT 1 FROM ministracion m WHERE m.prestamopadreid = pprestamoid) THEN
    RAISE EXCEPTION 'El préstamo % tiene ministraciones registradas: no puede entregarse en una sola',
      coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  -- A tranche loan pays out its tranche: its amount and dates are the tranche's, changed in the tranche editor.
  IF p.prestamopadreid IS NOT NULL AND (round(pmonto, 2) <> p.monto OR vfechaentrega IS DISTINCT FROM p.fechaentrega
       OR vfechaprimer IS DISTINCT FROM p.fechaprimerpago) THEN
    RAISE EXCEPTION 'El préstamo % es una ministración: su monto y sus fechas de entrega y de primer pago se cambian en las ministraciones de su préstamo',
      coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  -- A group application becomes authorised, and once authorised changes its amount or terms, only by who holds
  -- 505, as the group window asks when status 2 is chosen: the till pays out the amount stored. An individual
  -- one needs no 505. A group loan is one of a group (not group 1) before or after the change.
  IF (coalesce(pgrupoid, 1) <> 1 OR p.grupoid <> 1) AND pestatus = 2 AND (
       p.estatusprestamoid <> 2
       OR a.producto <> p.producto OR pclienteid <> p.clienteid OR pgrupoid <> p.grupoid
       OR round(pmonto, 2) <> p.monto OR round(ptasanormal, 2) <> round(p.tasanormal, 2)
       OR round(ptasamoratorio, 2) <> round(p.tasamoratorio, 2)
       OR coalesce(pnoamortizaciones, 0) <> p.noamortizaciones OR coalesce(pperiododias, 0) <> p.periododias
       OR coalesce(pnopagosgracia, 0) <> p.nopagosgracia OR vfechaentrega IS DISTINCT FROM p.fechaentrega
       OR vfechavence IS DISTINCT FROM p.fechavencimiento OR vfechaprimer IS DISTINCT FROM p.fechaprimerpago
       OR coalesce(pdiapago, 0) <> p.diapago OR (pquincenal <> 0) <> p.quincenal
       OR round(preciprocidad, 2) IS DISTINCT FROM p.reciprocidad OR pnoministraciones <> p.noministraciones)
     AND NOT ztienemodulo(505) THEN
    IF p.estatusprestamoid <> 2 THEN
      RAISE EXCEPTION 'No tiene permiso para autorizar solicitudes de préstamo de grupo';
    END IF;
    RAISE EXCEPTION 'La solicitud de grupo del préstamo % ya está autorizada: no tiene permiso para cambiar su monto ni sus condiciones',
      coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  -- A loan paid out in tranches holds its reciprocity back while a tranche paid out is owed; it may still rise
  -- with the amount while tranches remain to be paid out.
  IF round(preciprocidad, 2) < p.reciprocidad
     AND EXISTS (SELECT 1 FROM prestamo t WHERE t.prestamopadreid = pprestamoid AND t.estatusprestamoid IN (3, 4)) THEN
    RAISE EXCEPTION 'El préstamo % ya fue entregado en parte: su reciprocidad no puede reducirse',
      coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  -- Disbursement, past due and settlement are given by the loan's operations, not by a change of the row.
  IF NOT zprestamoentregado(pprestamoid) AND pestatus NOT IN (1, 2, 5, 7) THEN
    RAISE EXCEPTION 'El préstamo no ha sido entregado: no puede pasar al estatus %', pestatus;
  END IF;
  vsolicitud := zprestamosolicitud(p.sucursalid, coalesce(nullif(pnosolicitud, 0), p.nosolicitud), pgrupoid,
                                   pclienteid);
  BEGIN
    -- A loan's credit class is its product's: a new product brings its own.
    UPDATE prestamo x SET producto = a.producto,
      clasificacioncreditoid = CASE WHEN a.producto <> p.producto THEN a.clasificacioncreditoid
                                    ELSE x.clasificacioncreditoid END,
      gestor = btrim(pgestor), usuario = btrim(pusuario),
      grupoid = pgrupoid, integranteid = coalesce(pintegranteid, 0), clienteid = pclienteid,
      estatusprestamoid = pestatus, finalidadid = pfinalidadid, condicionpagoid = pcondicionpagoid,
      dato12 = coalesce(pdato12, 0), noprestamo = vnumero, noamortizaciones = coalesce(pnoamortizaciones, 0),
      tasanormal = ptasanormal, tasamoratorio = ptasamoratorio, fechaentrega = vfechaentrega,
      fechavencimiento = vfechavence, fechaprimerpago = vfechaprimer, expedientecompleto = pexpedientecompleto <> 0,
      periododias = coalesce(pperiododias, 0), meses = coalesce(pmeses, 0), diapago = coalesce(pdiapago, 0),
      quincenal = pquincenal <> 0, reciprocidad = round(preciprocidad, 2),
      calificacionscoring = round(pcalificacionscoring, 2), nopagosgracia = coalesce(pnopagosgracia, 0),
      fondeo = pfondeo <> 0, fondeoreferencia = coalesce(pfondeoreferencia, ''),
      fondeadorid = coalesce(pfondeadorid, 0), fondeogarantia = pfondeogarantia <> 0,
      fondeonotas = coalesce(pfondeonotas, ''), fondeoporcentaje = round(pfondeoporcentaje, 2),
      ciclo = coalesce(pciclo, 0), calificacionburo = coalesce(pcalificacionburo, 0), promotor = btrim(ppromotor),
      monto = round(pmonto, 2), fecha = ztextdate(pfecha), nosolicitud = vsolicitud,
      tipointegrante = coalesce(ptipointegrante, 0), clientefinanciera = coalesce(pclientefinanciera, ''),
      lineafinanciera = coalesce(plineafinanciera, ''), disposicionfinanciera = coalesce(pdisposicionfinanciera, ''),
      contratofinanciera = coalesce(pcontratofinanciera, ''), destino = coalesce(pdestino, ''),
      observaciones = coalesce(pobservaciones, ''), noministraciones = pnoministraciones, fechamodifico = now()
    WHERE x.prestamoid = pprestamoid;
  EXCEPTION WHEN unique_violation THEN
    RAISE EXCEPTION 'El número de préstamo % ya está registrado', vnumero;
  END;
  -- Its tranche loans not paid out yet are paid out on the loan's new terms, and mature where those end; those
  -- paid out keep theirs. The loan's lock keeps any disbursement of them from starting meanwhile (it holds the
  -- loan first).
  IF (a.producto, ptasanormal, ptasamoratorio, coalesce(pnoamortizaciones, 0),
      coalesce(pperiododias, 0), coalesce(pmeses, 0), pquincenal <> 0, coalesce(pdiapago, 0),
      coalesce(pnopagosgracia, 0))
     IS DISTINCT FROM (p.producto, p.tasanormal, p.tasamoratorio, p.noamortizaciones,
                       p.periododias, p.meses, p.quincenal, p.diapago, p.nopagosgracia) THEN
    PERFORM zministracioncondiciones(t.prestamoid) FROM prestamo t WHERE t.prestamopadreid = pprestamoid
    ORDER BY t.prestamoid;
  END IF;
  RETURN pprestamoid;
END $$;

-- A tranche loan not paid out takes its loan's terms as they are now (product, and its credit class when the
-- product changes, rates, payments, period, payment day, grace) and matures where they end: after each change of
-- the loan's terms, and when its payout is taken back (zregresaentrega), so that it is paid out again on the
-- loan's terms of that day, not on those it had when first paid out. One paid out keeps its own.
CREATE OR REPLACE FUNCTION zministracioncondiciones(pprestamoid integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE prestamo t SET producto = q.producto,
    clasificacioncreditoid = CASE WHEN t.producto <> q.producto THEN a.clasificacioncreditoid
                                  ELSE t.clasificacioncreditoid END,
    tasanormal = q.tasanormal, tasamoratorio = q.tasamoratorio, noamortizaciones = q.noamortizaciones,
    periododias = q.periododias, meses = q.meses, quincenal = q.quincenal, diapago = q.diapago,
    nopagosgracia = q.nopagosgracia,
    fechavencimiento = zvencimientoplaneado(t.prestamoid, t.sucursalid, t.fechaentrega, t.fechaprimerpago,
                                            q.noamortizaciones, q.periododias, q.quincenal, q.diapago, true,
                                            t.fechavencimiento),
    fechamodifico = now()
  FROM prestamo q JOIN productoa a ON a.producto = q.producto
  WHERE t.prestamoid = pprestamoid AND q.prestamoid = t.prestamopadreid AND NOT zprestamoentregado(t.prestamoid);
END $$;

-- A save of loans locks their rows before comparing them with the rows its window read, inside the save's
-- transaction: a second save of the same loan waits here until the first commits, then sees its change and is
-- refused instead of writing over it. The lock uprestamo and dprestamo take; in ascending id, as a group's
-- members are locked together, so two saves of one group never wait on each other crosswise. The number of
-- rows locked (loans that no longer exist are not counted).
CREATE OR REPLACE FUNCTION fbloqueaprestamos(pprestamoids integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  n integer;
BEGIN
  PERFORM zllamador('fbloqueaprestamos');
  PERFORM 1 FROM prestamo x WHERE x.prestamoid = ANY (pprestamoids) ORDER BY x.prestamoid FOR UPDATE;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END $$;

-- A till posting locks the loans it pays or pays out before its first line, in ascending id as the other
-- writers of loans lock them, so two lines entered in descending id never wait crosswise with them: the loans
-- FOR UPDATE as fabonoprestamo and zentregaprestamo take them, the parent of a tranche loan FOR SHARE as
-- zentregaprestamo takes it (FOR UPDATE when it is named too). The number of rows locked.
CREATE OR REPLACE FUNCTION fbloqueaprestamoscaja(pprestamoids integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r record;
  n integer := 0;
BEGIN
  PERFORM zllamador('fbloqueaprestamoscaja');
  FOR r IN
    SELECT k.id, bool_or(k.nombrado) AS nombrado
    FROM (SELECT x.prestamoid AS id, true AS nombrado FROM prestamo x WHERE x.prestamoid = ANY (pprestamoids)
          UNION ALL
          SELECT x.prestamopadreid, false FROM prestamo x
          WHERE x.prestamoid = ANY (pprestamoids) AND x.prestamopadreid IS NOT NULL) k
    GROUP BY k.id ORDER BY k.id
  LOOP
    IF r.nombrado THEN
      PERFORM 1 FROM prestamo x WHERE x.prestamoid = r.id FOR UPDATE;
    ELSE
      PERFORM 1 FROM prestamo x WHERE x.prestamoid = r.id FOR SHARE;
    END IF;
    IF FOUND THEN
      n := n + 1;
    END IF;
  END LOOP;
  RETURN n;
END $$;

-- A loan goes with its guarantors, guarantees, tranches and tranche loans, as long as none was disbursed.
CREATE OR REPLACE FUNCTION dprestamo(pprestamoid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p prestamo%ROWTYPE;
BEGIN
  PERFORM zllamador('dprestamo');
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
  END IF;
  -- A tranche loan being disbursed is locked by the teller alone: wait for it before the check, and the
  -- delete does not cascade over a loan already paid out.
  PERFORM 1 FROM prestamo t WHERE t.prestamopadreid = pprestamoid ORDER BY t.prestamoid FOR UPDATE;
  IF zprestamoentregado(pprestamoid)
     OR EXISTS (SELECT 1 FROM prestamo t WHERE t.prestamopadreid = pprestamoid AND zprestamoentregado(t.prestamoid)) THEN
    RAISE EXCEPTION 'El préstamo % ya fue entregado, no se puede eliminar', coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  -- A payout taken back leaves its folio, its cancellation and their entries naming the loan: it stays, cancelled.
  IF zprestamotuvoentrega(pprestamoid)
     OR EXISTS (SELECT 1 FROM prestamo t WHERE t.prestamopadreid = pprestamoid AND zprestamotuvoentrega(t.prestamoid)) THEN
    RAISE EXCEPTION 'El préstamo % tuvo una entrega que se canceló, no se puede eliminar: puede cancelarse',
      coalesce(p.noprestamo, p.prestamoid::text);
  END IF;
  DELETE FROM prestamo x WHERE x.prestamoid = pprestamoid;
  RETURN pprestamoid;
END $$;

-- A loan row as the program reads it (57 columns).
CREATE OR REPLACE VIEW vprestamo AS
  SELECT p.prestamoid, p.sucursalid, p.producto, p.gestor, p.usuario, p.grupoid, p.integranteid, p.clienteid,
         p.estatusprestamoid, p.finalidadid, p.clasificacioncreditoid, p.condicionpagoid, p.dato12,
         p.norenovaciones, p.noreestructuras, coalesce(p.noprestamo, '')::varchar AS noprestamo, p.diasatraso,
         p.prestamoorigenid, p.noamortizaciones, p.tasanormal, p.tasamoratorio, p.fechaentrega, p.fechavencimiento,
         p.fechaprimerpago, p.fechaalta, p.fechaultimopago, p.fechaliquidacion,
         zflag(p.expedientecompleto) AS expedientecompleto, p.periododias, p.meses, p.diapago,
         zflag(p.quincenal) AS quincenal, p.reciprocidad, p.saldoinsoluto, p.saldovencido, p.calificacionscoring,
         p.nopagosgracia, zflag(p.fondeo) AS fondeo, p.fondeoreferencia, p.fondeadorid,
         zflag(p.fondeogarantia) AS fondeogarantia, p.fondeonotas, p.fondeoporcentaje, p.ciclo, p.calificacionburo,
         p.promotor, p.monto, p.fecha, p.nosolicitud, p.tipointegrante, p.clientefinanciera, p.lineafinanciera,
         p.disposicionfinanciera, p.contratofinanciera, p.destino, p.observaciones, p.noministraciones
  FROM prestamo p;

CREATE OR REPLACE FUNCTION sprestamo(pprestamoid integer)
RETURNS SETOF vprestamo LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM vprestamo v WHERE v.prestamoid = pprestamoid;
$$;

-- The loans applied for in one month of one year.
CREATE OR REPLACE FUNCTION sprestamo(panio integer, pmes integer)
RETURNS SETOF vprestamo LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM vprestamo v
  WHERE extract(year FROM v.fecha) = panio AND extract(month FROM v.fecha) = pmes
  ORDER BY v.prestamoid;
$$;
