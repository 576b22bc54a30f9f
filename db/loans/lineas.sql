-- The lines of a loan: guarantors, guarantees and disbursement tranches.

CREATE TABLE IF NOT EXISTS aval (
  avalid               serial PRIMARY KEY,
  empresaid            integer NOT NULL CHECK (empresaid > 0),
  prestamoid           integer NOT NULL REFERENCES prestamo (prestamoid) ON DELETE CASCADE,
  clienteid            integer CHECK (clienteid > 0),                 -- when the guarantor is a client
  tipoviviendaid       integer NOT NULL CHECK (tipoviviendaid > 0),
  nombre               varchar(80) NOT NULL DEFAULT '',
  paterno              varchar(20) NOT NULL DEFAULT '',
  materno              varchar(20) NOT NULL DEFAULT '',
  calle                varchar(80) NOT NULL DEFAULT '',
  noexterior           varchar(10) NOT NULL DEFAULT '',
  nointerior           varchar(10) NOT NULL DEFAULT '',
  entrecalles          varchar(80) NOT NULL DEFAULT '',
  referenciadomicilio  varchar(80) NOT NULL DEFAULT '',
  codigopostal         integer NOT NULL DEFAULT 0,
  telefonocasa         varchar(20) NOT NULL DEFAULT '',
  telefonotrabajo      varchar(20) NOT NULL DEFAULT '',
  celular              varchar(20) NOT NULL DEFAULT '',
  telefonorecados      varchar(20) NOT NULL DEFAULT '',
  tienetrabajo         integer NOT NULL DEFAULT 0 CHECK (tienetrabajo IN (0, 1)),
  negociopropio        integer NOT NULL DEFAULT 0 CHECK (negociopropio IN (0, 1)),
  horariotrabajo       varchar(20) NOT NULL DEFAULT '',
  horariodomicilio     varchar(20) NOT NULL DEFAULT '',
  ingresomensual       numeric(18,2) NOT NULL DEFAULT 0 CHECK (ingresomensual >= 0),
  ingresoextra         numeric(18,2) NOT NULL DEFAULT 0 CHECK (ingresoextra >= 0),
  gastomensual         numeric(18,2) NOT NULL DEFAULT 0 CHECK (gastomensual >= 0),
  observaciones        varchar(254) NOT NULL DEFAULT '',
  parentesco           varchar(20) NOT NULL DEFAULT '',
  coloniaid            integer NOT NULL CHECK (coloniaid > 0),
  municipioid          integer NOT NULL CHECK (municipioid > 0),
  estadoid             integer NOT NULL CHECK (estadoid > 0)
);
CREATE INDEX IF NOT EXISTS aval_prestamo ON aval (prestamoid);

CREATE OR REPLACE FUNCTION savales(pprestamoid integer)
RETURNS TABLE (avalid integer, empresaid integer, prestamoid integer, clienteid integer, tipoviviendaid integer,
               nombre varchar, paterno varchar, materno varchar, calle varchar, noexterior varchar,
               nointerior varchar, entrecalles varchar, referenciadomicilio varchar, codigopostal integer,
               telefonocasa varchar, telefonotrabajo varchar, celular varchar, telefonorecados varchar,
               tienetrabajo integer, negociopropio integer, horariotrabajo varchar, horariodomicilio varchar,
               ingresomensual numeric, ingresoextra numeric, gastomensual numeric, observaciones varchar,
               parentesco varchar, coloniaid integer, municipioid integer, estadoid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a.avalid, a.empresaid, a.prestamoid, coalesce(a.clienteid, 0), a.tipoviviendaid, a.nombre, a.paterno,
         a.materno, a.calle, a.noexterior, a.nointerior, a.entrecalles, a.referenciadomicilio, a.codigopostal,
         a.telefonocasa, a.telefonotrabajo, a.celular, a.telefonorecados, a.tienetrabajo, a.negociopropio,
         a.horariotrabajo, a.horariodomicilio, a.ingresomensual, a.ingresoextra, a.gastomensual, a.observaciones,
         a.parentesco, a.coloniaid, a.municipioid, a.estadoid
  FROM aval a WHERE a.prestamoid = pprestamoid
  ORDER BY a.avalid;
$$;

CREATE OR REPLACE FUNCTION zavalcheck(pempresaid integer, pprestamoid integer, pclienteid integer,
                                      ptipoviviendaid integer, pcoloniaid integer, pmunicipioid integer,
                                      pestadoid integer)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.prestamoid = pprestamoid) THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
  END IF;
  IF coalesce(pempresaid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado la empresa';
  END IF;
  IF coalesce(ptipoviviendaid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el tipo de vivienda';
  END IF;
  IF coalesce(pestadoid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Estado';
  END IF;
  IF coalesce(pmunicipioid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Municipio';
  END IF;
  IF coalesce(pcoloniaid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado la Colonia';
  END IF;
  IF pclienteid > 0 AND to_regclass('public.cliente') IS NOT NULL THEN
    IF NOT EXISTS (SELECT 1 FROM cliente c WHERE c.clienteid = pclienteid) THEN
      RAISE EXCEPTION 'El cliente % no existe', pclienteid;
    END IF;
  END IF;
  -- Who owes the loan cannot also answer for it.
  IF pclienteid > 0 AND pclienteid = (SELECT p.clienteid FROM prestamo p WHERE p.prestamoid = pprestamoid) THEN
    RAISE EXCEPTION 'El acreditado no puede ser aval de su propio préstamo';
  END IF;
END $$;

-- A guarantor inserted (pnuevo) or updated (pavalid) from the values both calls take, mapped to the row once.
CREATE OR REPLACE FUNCTION zavalguarda(pnuevo boolean,
  pavalid integer, pempresaid integer, pprestamoid integer, pclienteid integer, ptipoviviendaid integer,
  pnombre text, ppaterno text, pmaterno text, pcalle text, pnoexterior text, pnointerior text, pentrecalles text,
  preferencia text, pcodigopostal integer, ptelefonocasa text, ptelefonotrabajo text, pcelular text,
  ptelefonorecados text, ptienetrabajo integer, pnegociopropio integer, phorariotrabajo text,
  phorariodomicilio text, pingresomensual numeric, pingresoextra numeric, pgastomensual numeric,
  pobservaciones text, pparentesco text, pcoloniaid integer, pmunicipioid integer, pestadoid integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  r aval%ROWTYPE;
BEGIN
  PERFORM zimportes(pingresomensual, pingresoextra, pgastomensual);
  PERFORM ztextos(pnombre, ppaterno, pmaterno, pcalle, pnoexterior, pnointerior, pentrecalles, preferencia,
                  ptelefonocasa, ptelefonotrabajo, pcelular, ptelefonorecados, phorariotrabajo, phorariodomicilio,
                  pobservaciones, pparentesco);
  IF NOT pnuevo THEN
    PERFORM zlineadueno('aval', 'avalid', pavalid, 'prestamoid', pprestamoid, 'El aval', 'préstamo');
  END IF;
  PERFORM zavalcheck(pempresaid, pprestamoid, pclienteid, ptipoviviendaid, pcoloniaid, pmunicipioid, pestadoid);
  SELECT pavalid, pempresaid, pprestamoid, zid(pclienteid), ptipoviviendaid, coalesce(pnombre, ''),
         coalesce(ppaterno, ''), coalesce(pmaterno, ''), coalesce(pcalle, ''), coalesce(pnoexterior, ''),
         coalesce(pnointerior, ''), coalesce(pentrecalles, ''), coalesce(preferencia, ''), coalesce(pcodigopostal, 0),
         coalesce(ptelefonocasa, ''), coalesce(ptelefonotrabajo, ''), coalesce(pcelular, ''),
         coalesce(ptelefonorecados, ''), coalesce(ptienetrabajo, 0), coalesce(pnegociopropio, 0),
         coalesce(phorariotrabajo, ''), coalesce(phorariodomicilio, ''), round(pingresomensual, 2),
         round(pingresoextra, 2), round(pgastomensual, 2), coalesce(pobservaciones, ''), coalesce(pparentesco, ''),
         pcoloniaid, pmunicipioid, pestadoid
  INTO r;
  IF pnuevo THEN
    r.avalid := nextval(pg_get_serial_sequence('aval', 'avalid'));
    INSERT INTO aval SELECT r.*;
  ELSE
    UPDATE aval a SET empresaid = r.empresaid, clienteid = r.clienteid, tipoviviendaid = r.tipoviviendaid,
      nombre = r.nombre, paterno = r.paterno, materno = r.materno, calle = r.calle, noexterior = r.noexterior,
      nointerior = r.nointerior, entrecalles = r.entrecalles, referenciadomicilio = r.referenciadomicilio,
      codigopostal = r.codigopostal, telefonocasa = r.telefonocasa, telefonotrabajo = r.telefonotrabajo,
      celular = r.celular, telefonorecados = r.telefonorecados, tienetrabajo = r.tienetrabajo,
      negociopropio = r.negociopropio, horariotrabajo = r.horariotrabajo, horariodomicilio = r.horariodomicilio,
      ingresomensual = r.ingresomensual, ingresoextra = r.ingresoextra, gastomensual = r.gastomensual,
      observaciones = r.observaciones, parentesco = r.parentesco, coloniaid = r.coloniaid,
      municipioid = r.municipioid, estadoid = r.estadoid
    WHERE a.avalid = pavalid;
  END IF;
  RETURN r.avalid;
END $$;

-- iaval, uaval and daval (pg_temp.zlineaentradas, in beneficiario.sql).
SELECT pg_temp.zlineaentradas('aval', 'El aval');

-- Guarantees. codigoa and codigob are two codes carried for the program; the select returns codigob in
-- column 4 and codigoa in column 10, the insert and update take codigoa fourth and codigob tenth, so a
-- guarantee read and written back keeps both.
CREATE TABLE IF NOT EXISTS garantia (
  garantiaid         serial PRIMARY KEY,
  prestamoid         integer NOT NULL REFERENCES prestamo (prestamoid) ON DELETE CASCADE,
  tipogarantiaid     integer NOT NULL CHECK (tipogarantiaid > 0),
  contratoid         integer REFERENCES contrato (contratoid),         -- the savings contract pledged
  codigoa            integer NOT NULL DEFAULT 0,
  nombrepropietario  varchar(80) NOT NULL DEFAULT '',
  ubicacion          varchar(120) NOT NULL DEFAULT '',
  notomo             varchar(20) NOT NULL DEFAULT '',
  noregistro         varchar(20) NOT NULL DEFAULT '',
  valorcomercial     numeric(18,2) NOT NULL DEFAULT 0 CHECK (valorcomercial >= 0),
  codigob            integer NOT NULL DEFAULT 0,
  marcaauto          varchar(23) NOT NULL DEFAULT '',
  tipoauto           integer NOT NULL DEFAULT 0,
  modeloauto         integer NOT NULL DEFAULT 0,
  valorebc           numeric(18,2) NOT NULL DEFAULT 0 CHECK (valorebc >= 0),
  noserie            varchar(25) NOT NULL DEFAULT '',
  nomotor            varchar(25) NOT NULL DEFAULT '',
  nopolizaseguro     varchar(27) NOT NULL DEFAULT '',
  fechaavaluo        date,
  ultimoavaluo       date
);
CREATE INDEX IF NOT EXISTS garantia_prestamo ON garantia (prestamoid);
-- Earlier installs had no link to the catalogue: new rows are checked, rows already stored are left as they are.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'garantia_tipogarantia') THEN
    ALTER TABLE garantia ADD CONSTRAINT garantia_tipogarantia FOREIGN KEY (tipogarantiaid)
      REFERENCES tipogarantia (tipogarantiaid) NOT VALID;
  END IF;
END $$;
CREATE INDEX IF NOT EXISTS garantia_contrato ON garantia (contratoid);

CREATE OR REPLACE FUNCTION sgarantias(pprestamoid integer)
RETURNS TABLE (garantiaid integer, prestamoid integer, tipogarantiaid integer, contratoid integer,
               codigob integer, nombrepropietario varchar, ubicacion varchar, notomo varchar, noregistro varchar,
               valorcomercial numeric, codigoa integer, marcaauto varchar, tipoauto integer, modeloauto integer,
               valorebc numeric, noserie varchar, nomotor varchar, nopolizaseguro varchar, fechaavaluo date,
               ultimoavaluo date)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT g.garantiaid, g.prestamoid, g.tipogarantiaid, coalesce(g.contratoid, 0), g.codigob, g.nombrepropietario,
         g.ubicacion, g.notomo, g.noregistro, g.valorcomercial, g.codigoa, g.marcaauto, g.tipoauto, g.modeloauto,
         g.valorebc, g.noserie, g.nomotor, g.nopolizaseguro, g.fechaavaluo, g.ultimoavaluo
  FROM garantia g WHERE g.prestamoid = pprestamoid
  ORDER BY g.garantiaid;
$$;

-- A type of the catalogue; types 2, 4, 5 and 6 are backed by a savings contract of the borrower.
CREATE OR REPLACE FUNCTION zgarantiacheck(pprestamoid integer, ptipogarantiaid integer, pcontratoid integer,
                                          pvalorcomercial numeric, pvalorebc numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  vcliente integer;
  vtitular integer;
BEGIN
  IF coalesce(pprestamoid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el prestamo';
  END IF;
  SELECT p.clienteid INTO vcliente FROM prestamo p WHERE p.prestamoid = pprestamoid;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamoid;
  END IF;
  IF coalesce(ptipogarantiaid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el tipo de garantia';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM tipogarantia t WHERE t.tipogarantiaid = ptipogarantiaid) THEN
    RAISE EXCEPTION 'El tipo de garantía % no existe', ptipogarantiaid;
  END IF;
  IF ptipogarantiaid IN (2, 4, 5, 6) AND coalesce(pcontratoid, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el contrato de la garantía';
  END IF;
  IF coalesce(pcontratoid, 0) > 0 THEN
    -- A contract pledged anew is read under the lock the pledge's key takes on it anyway, so the pledge waits for
    -- a change of its status (a funding cancelled, a maturity) and then sees it. A pledge already on record is
    -- not locked again: its edit must not wait on a maturity that is moving it.
    IF NOT EXISTS (SELECT 1 FROM garantia g WHERE g.prestamoid = pprestamoid AND g.contratoid = pcontratoid) THEN
      PERFORM 1 FROM contrato c WHERE c.contratoid = pcontratoid FOR KEY SHARE;
    END IF;
    SELECT c.clienteid INTO vtitular FROM contrato c WHERE c.contratoid = pcontratoid;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'El contrato % no existe', pcontratoid;
    END IF;
    IF vtitular <> vcliente THEN
      RAISE EXCEPTION 'El contrato % no es del cliente del préstamo', pcontratoid;
    END IF;
    -- Matured, cancelled or an investment not funded, it holds no money a pledge could keep.
    IF (SELECT c.estatuscontratoid FROM contrato c WHERE c.contratoid = pcontratoid) <> 1 THEN
      RAISE EXCEPTION 'El contrato % está %: solo un contrato activo puede darse en garantía', pcontratoid,
        (SELECT lower(e.descripcion)
         FROM contrato c JOIN estatuscontrato e ON e.estatuscontratoid = c.estatuscontratoid
         WHERE c.contratoid = pcontratoid);
    END IF;
  END IF;
  IF pvalorcomercial < 0 OR pvalorebc < 0 THEN
    RAISE EXCEPTION 'El valor de la garantía no puede ser negativo';
  END IF;
  -- What a savings pledge holds back from withdrawals is its value: one of nothing would secure nothing. A
  -- tranche loan's copy of its parent's pledge, stored with no value when the value was not typed, is taken as
  -- the parent has it, or no tranche could be added to such a loan.
  IF ptipogarantiaid IN (2, 4, 5, 6) AND coalesce(pvalorcomercial, 0) <= 0
     AND NOT EXISTS (SELECT 1 FROM prestamo t JOIN garantia g ON g.prestamoid = t.prestamopadreid
                     WHERE t.prestamoid = pprestamoid AND g.tipogarantiaid = ptipogarantiaid
                       AND g.contratoid = pcontratoid AND g.valorcomercial = 0) THEN
    RAISE EXCEPTION 'No ha especificado el valor de la garantía';
  END IF;
END $$;

-- A guarantee inserted (pnuevo) or updated (pgarantiaid) from the values both calls take, mapped to the row
-- once. The dates are read after the other values are stored in the row, so a value too long for its column
-- is refused before a date that does not parse, as a plain insert would.
CREATE OR REPLACE FUNCTION zgarantiaguarda(pnuevo boolean,
  pgarantiaid integer, pprestamoid integer, ptipogarantiaid integer, pcontratoid integer, pcodigoa integer,
  pnombrepropietario text, pubicacion text, pnotomo text, pnoregistro text, pvalorcomercial numeric,
  pcodigob integer, pmarcaauto text, ptipoauto integer, pmodeloauto integer, pvalorebc numeric, pnoserie text,
  pnomotor text, pnopolizaseguro text, pfechaavaluo text, pultimoavaluo text)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  r garantia%ROWTYPE;
BEGIN
  PERFORM zimportes(pvalorcomercial, pvalorebc);
  PERFORM ztextos(pnombrepropietario, pubicacion, pnotomo, pnoregistro, pmarcaauto, pnoserie, pnomotor,
                  pnopolizaseguro, pfechaavaluo, pultimoavaluo);
  IF NOT pnuevo THEN
    PERFORM zlineadueno('garantia', 'garantiaid', pgarantiaid, 'prestamoid', pprestamoid, 'La garantía',
                        'préstamo');
  END IF;
  PERFORM zgarantiacheck(pprestamoid, ptipogarantiaid, pcontratoid, pvalorcomercial, pvalorebc);
  SELECT pgarantiaid, pprestamoid, ptipogarantiaid, zid(pcontratoid), coalesce(pcodigoa, 0),
         coalesce(pnombrepropietario, ''), coalesce(pubicacion, ''), coalesce(pnotomo, ''), coalesce(pnoregistro, ''),
         round(pvalorcomercial, 2), coalesce(pcodigob, 0), coalesce(pmarcaauto, ''), coalesce(ptipoauto, 0),
         coalesce(pmodeloauto, 0), round(pvalorebc, 2), coalesce(pnoserie, ''), coalesce(pnomotor, ''),
         coalesce(pnopolizaseguro, '')
  INTO r;
  r.fechaavaluo := ztextdate(pfechaavaluo);
  r.ultimoavaluo := ztextdate(pultimoavaluo);
  IF pnuevo THEN
    r.garantiaid := nextval(pg_get_serial_sequence('garantia', 'garantiaid'));
    INSERT INTO garantia SELECT r.*;
  ELSE
    UPDATE garantia g SET tipogarantiaid = r.tipogarantiaid, contratoid = r.contratoid, codigoa = r.codigoa,
      nombrepropietario = r.nombrepropietario, ubicacion = r.ubicacion, notomo = r.notomo,
      noregistro = r.noregistro, valorcomercial = r.valorcomercial, codigob = r.codigob, marcaauto = r.marcaauto,
      tipoauto = r.tipoauto, modeloauto = r.modeloauto, valorebc = r.valorebc, noserie = r.noserie,
      nomotor = r.nomotor, nopolizaseguro = r.nopolizaseguro, fechaavaluo = r.fechaavaluo,
      ultimoavaluo = r.ultimoavaluo
    WHERE g.garantiaid = pgarantiaid;
  END IF;
  RETURN r.garantiaid;
END $$;

-- igarantia, ugarantia and dgarantia.
SELECT pg_temp.zlineaentradas('garantia', 'La garantía');

-- A guarantee on a savings contract keeps that money from being withdrawn (zsaldocomprometido). Once the loan
-- (or a tranche of it) is disbursed and still owed, in force or past due, the guarantee stays as it was taken:
-- it is not removed, moved to another contract or loan, nor lowered, by any path (a matured investment's goes
-- with its money to the reinvestment). It is released when the loan is settled or cancelled.
CREATE OR REPLACE FUNCTION zgarantiacomprometida() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  l prestamo%ROWTYPE;
  vcontrato text;
BEGIN
  IF OLD.contratoid IS NULL
     OR (TG_OP = 'UPDATE' AND NEW.contratoid IS NOT DISTINCT FROM OLD.contratoid
         AND NEW.prestamoid = OLD.prestamoid AND NEW.valorcomercial >= OLD.valorcomercial) THEN
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  -- A matured investment's pledge goes, whole, to the reinvestment its own maturity made (fretiroinversion).
  IF TG_OP = 'UPDATE' AND NEW.prestamoid = OLD.prestamoid AND NEW.tipogarantiaid = OLD.tipogarantiaid
     AND NEW.valorcomercial >= OLD.valorcomercial
     AND EXISTS (SELECT 1 FROM vencimientoinversion v WHERE v.contratoid = OLD.contratoid
                   AND v.reinversionid = NEW.contratoid) THEN
    RETURN NEW;
  END IF;
  SELECT * INTO l FROM prestamo x WHERE x.prestamoid = OLD.prestamoid;
  IF FOUND AND zprestamoentregadosinliquidar(l.prestamoid) THEN
    SELECT c.nocontrato::text INTO vcontrato FROM contrato c WHERE c.contratoid = OLD.contratoid;
    RAISE EXCEPTION 'El préstamo % ya fue entregado: la garantía sobre el contrato % no puede retirarse ni reducirse mientras no se liquide',
      coalesce(l.noprestamo, l.prestamoid::text), coalesce(vcontrato, OLD.contratoid::text);
  END IF;
  RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END $$;

DROP TRIGGER IF EXISTS garantia_comprometida ON garantia;
CREATE TRIGGER garantia_comprometida BEFORE UPDATE OR DELETE ON garantia
  FOR EACH ROW EXECUTE FUNCTION zgarantiacomprometida();

-- A loan paid out and not settled: in force or past due, or a tranche loan of it is.
CREATE OR REPLACE FUNCTION zprestamoentregadosinliquidar(pprestamoid integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM prestamo x WHERE x.prestamoid = pprestamoid AND x.estatusprestamoid IN (3, 4))
      OR EXISTS (SELECT 1 FROM prestamo t WHERE t.prestamopadreid = pprestamoid AND t.estatusprestamoid IN (3, 4));
$$;

-- What backed a loan when it was paid out stays while it is owed, as its savings pledges do: its guarantors are
-- neither removed nor replaced by another person, and its other guarantees (property, vehicles...) neither
-- removed nor turned into another type. What changes with time (address, phones, income, an appraisal) may
-- still be brought up to date. Names are compared as the client files compare them, so a corrected accent or
-- capital is no other person.
CREATE OR REPLACE FUNCTION zavalentregado() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  vnumero text;
BEGIN
  IF TG_OP = 'UPDATE' AND NEW.prestamoid = OLD.prestamoid
     AND (OLD.clienteid IS NULL OR NEW.clienteid IS NOT DISTINCT FROM OLD.clienteid)
     AND znombrehomonimo(NEW.nombre) = znombrehomonimo(OLD.nombre)
     AND znombrehomonimo(NEW.paterno) = znombrehomonimo(OLD.paterno)
     AND znombrehomonimo(NEW.materno) = znombrehomonimo(OLD.materno) THEN
    RETURN NEW;
  END IF;
  IF zprestamoentregadosinliquidar(OLD.prestamoid) THEN
    SELECT coalesce(x.noprestamo, x.prestamoid::text) INTO vnumero FROM prestamo x WHERE x.prestamoid = OLD.prestamoid;
    RAISE EXCEPTION 'El préstamo % ya fue entregado: el aval % no puede retirarse ni cambiarse mientras no se liquide',
      vnumero, btrim(concat_ws(' ', btrim(OLD.nombre), btrim(OLD.paterno), btrim(OLD.materno)));
  END IF;
  RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END $$;

DROP TRIGGER IF EXISTS aval_entregado ON aval;
CREATE TRIGGER aval_entregado BEFORE UPDATE OR DELETE ON aval
  FOR EACH ROW EXECUTE FUNCTION zavalentregado();

-- The guarantees without a savings contract (those with one, zgarantiacomprometida).
CREATE OR REPLACE FUNCTION zgarantiaentregada() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  vnumero text;
  vtipo text;
BEGIN
  IF OLD.contratoid IS NOT NULL
     OR (TG_OP = 'UPDATE' AND NEW.prestamoid = OLD.prestamoid AND NEW.tipogarantiaid = OLD.tipogarantiaid) THEN
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF zprestamoentregadosinliquidar(OLD.prestamoid) THEN
    SELECT coalesce(x.noprestamo, x.prestamoid::text) INTO vnumero FROM prestamo x WHERE x.prestamoid = OLD.prestamoid;
    SELECT t.descripcion INTO vtipo FROM tipogarantia t WHERE t.tipogarantiaid = OLD.tipogarantiaid;
    RAISE EXCEPTION 'El préstamo % ya fue entregado: la garantía % no puede retirarse ni cambiarse de tipo mientras no se liquide',
      vnumero, coalesce(vtipo, OLD.tipogarantiaid::text);
  END IF;
  RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END $$;

DROP TRIGGER IF EXISTS garantia_entregada ON garantia;
CREATE TRIGGER garantia_entregada BEFORE UPDATE OR DELETE ON garantia
  FOR EACH ROW EXECUTE FUNCTION zgarantiaentregada();

-- Disbursement tranches. Each tranche has a loan row of its own (its tranche loan, numbered after its loan
-- with "-M" and the tranche number); the tranche row links it to the loan it is a part of.
CREATE TABLE IF NOT EXISTS ministracion (
  ministracionid    serial PRIMARY KEY,
  prestamoid        integer NOT NULL UNIQUE REFERENCES prestamo (prestamoid) ON DELETE CASCADE,
  noministracion    integer NOT NULL CHECK (noministracion > 0),
  fecha             date,
  monto             numeric(18,2) NOT NULL CHECK (monto > 0),
  estatusid         integer NOT NULL DEFAULT 0 CHECK (estatusid >= 0),  -- a loan status; 0 until chosen
  dato6             integer NOT NULL DEFAULT 0,                          -- carried for the program
  prestamopadreid   integer NOT NULL REFERENCES prestamo (prestamoid) ON DELETE CASCADE,
  UNIQUE (prestamopadreid, noministracion)
);

CREATE OR REPLACE FUNCTION sministraciones(pprestamoid integer)
RETURNS TABLE (ministracionid integer, prestamoid integer, noministracion integer, fecha date, monto numeric,
               estatusid integer, dato6 integer, prestamopadreid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.ministracionid, m.prestamoid, m.noministracion, m.fecha, m.monto, m.estatusid, m.dato6,
         m.prestamopadreid
  FROM ministracion m WHERE m.prestamopadreid = pprestamoid
  ORDER BY m.noministracion;
$$;

-- The tranches of a loan may not add up to more than its amount. Checked at commit, since a save rewrites
-- the loan and its tranches one by one. A tranche cancelled or rejected pays nothing out (zentregaprestamo) and
-- leaves its amount to be planned again.
CREATE OR REPLACE FUNCTION zministracionsuma() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vpadre integer;
  vsuma numeric;
  vmonto numeric;
BEGIN
  vpadre := CASE WHEN TG_TABLE_NAME = 'ministracion' THEN NEW.prestamopadreid ELSE NEW.prestamoid END;
  SELECT p.monto INTO vmonto FROM prestamo p WHERE p.prestamoid = vpadre;
  IF NOT FOUND THEN
    RETURN NULL; -- deleted later in the same transaction
  END IF;
  SELECT coalesce(sum(m.monto), 0) INTO vsuma FROM ministracion m
  WHERE m.prestamopadreid = vpadre AND m.estatusid NOT IN (5, 7);
  IF vsuma > vmonto THEN
    RAISE EXCEPTION 'Las ministraciones suman %, más que el monto del préstamo (%)',
      to_char(vsuma, 'FM999,999,999,990.00'), to_char(vmonto, 'FM999,999,999,990.00');
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS ministracion_suma ON ministracion;
CREATE CONSTRAINT TRIGGER ministracion_suma AFTER INSERT OR UPDATE ON ministracion
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION zministracionsuma();
DROP TRIGGER IF EXISTS prestamo_ministraciones ON prestamo;
CREATE CONSTRAINT TRIGGER prestamo_ministraciones AFTER UPDATE OF monto ON prestamo
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION zministracionsuma();

-- The number of a tranche loan.
CREATE OR REPLACE FUNCTION zministracionnumero(ppadre prestamo, pnoministracion integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v text := coalesce(ppadre.noprestamo, '') || '-M' ||
            CASE WHEN pnoministracion >= 10 THEN pnoministracion::text ELSE lpad(pnoministracion::text, 2, '0') END;
BEGIN
  IF ppadre.noprestamo IS NULL THEN
    RAISE EXCEPTION 'El préstamo no tiene número: no se pueden registrar sus ministraciones';
  END IF;
  IF length(v) > 23 THEN
    RAISE EXCEPTION 'El número de la ministración % pasa de 23 caracteres', v;
  END IF;
  RETURN v;
END $$;

CREATE OR REPLACE FUNCTION iministracion(pprestamoid integer, pnoministracion integer, pfecha text,
                                         pmonto numeric, pestatusid integer, pprestamopadreid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  padre prestamo%ROWTYPE;
  vid integer;
BEGIN
  PERFORM zllamador('iministracion');
  PERFORM zimportes(pmonto);
  PERFORM ztextos(pfecha);
  -- Held until commit: a save that makes the loan one paid out whole (uprestamo) waits for this tranche and
  -- then sees it, or this insert waits for that save and is refused.
  SELECT * INTO padre FROM prestamo p WHERE p.prestamoid = pprestamopadreid FOR SHARE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', pprestamopadreid;
  END IF;
  IF padre.noministraciones <= 1 THEN
    RAISE EXCEPTION 'El préstamo % no se entrega en ministraciones', coalesce(padre.noprestamo, padre.prestamoid::text);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM prestamo t WHERE t.prestamoid = pprestamoid AND t.prestamopadreid = pprestamopadreid) THEN
    RAISE EXCEPTION 'El préstamo % no es una ministración del préstamo %', pprestamoid, pprestamopadreid;
  END IF;
  IF coalesce(pmonto, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Monto';
  END IF;
  IF coalesce(pnoministracion, 0) <= 0 THEN
    RAISE EXCEPTION 'El número de ministración es incorrecto';
  END IF;
  IF EXISTS (SELECT 1 FROM ministracion m WHERE m.prestamopadreid = pprestamopadreid
             AND m.noministracion = pnoministracion) THEN
    RAISE EXCEPTION 'La ministración % ya existe', pnoministracion;
  END IF;
  INSERT INTO ministracion (prestamoid, noministracion, fecha, monto, estatusid, prestamopadreid)
  VALUES (pprestamoid, pnoministracion, ztextdate(pfecha), round(pmonto, 2), coalesce(pestatusid, 0),
          pprestamopadreid)
  RETURNING ministracionid INTO vid;
  RETURN vid;
END $$;

-- A tranche that is not disbursed yet may change; its tranche loan follows (amount, delivery and first
-- payment dates, the maturity they give, number).
CREATE OR REPLACE FUNCTION uministracion(pministracionid integer, pprestamoid integer, pnoministracion integer,
                                         pfecha text, pmonto numeric, pestatusid integer, pdato6 integer,
                                         pprestamopadreid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m ministracion%ROWTYPE;
  padre prestamo%ROWTYPE;
  vfecha date;
BEGIN
  PERFORM zllamador('uministracion');
  PERFORM zimportes(pmonto);
  PERFORM ztextos(pfecha);
  vfecha := ztextdate(pfecha);
  SELECT * INTO m FROM ministracion x WHERE x.ministracionid = pministracionid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La ministración % no existe', pministracionid;
  END IF;
  IF m.prestamoid <> pprestamoid OR m.prestamopadreid <> pprestamopadreid THEN
    RAISE EXCEPTION 'La ministración % no pertenece al préstamo %', pministracionid, pprestamopadreid;
  END IF;
  IF coalesce(pmonto, 0) <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el Monto';
  END IF;
  IF coalesce(pnoministracion, 0) <= 0 THEN
    RAISE EXCEPTION 'El número de ministración es incorrecto';
  END IF;
  -- The disbursement locks only the tranche loan: wait for one under way before asking whether it was paid out.
  PERFORM 1 FROM prestamo t WHERE t.prestamoid = m.prestamoid FOR UPDATE;
  IF zprestamoentregado(m.prestamoid) THEN
    IF m.noministracion <> pnoministracion OR m.fecha IS DISTINCT FROM vfecha OR m.monto <> round(pmonto, 2)
       OR m.estatusid <> coalesce(pestatusid, 0) THEN
      RAISE EXCEPTION 'La ministración % ya fue entregada, no se puede modificar', m.noministracion;
    END IF;
  END IF;
  IF m.noministracion <> pnoministracion AND EXISTS (SELECT 1 FROM ministracion x
       WHERE x.prestamopadreid = pprestamopadreid AND x.noministracion = pnoministracion) THEN
    RAISE EXCEPTION 'La ministración % ya existe', pnoministracion;
  END IF;
  UPDATE ministracion x SET noministracion = pnoministracion, fecha = vfecha, monto = round(pmonto, 2),
    estatusid = coalesce(pestatusid, 0), dato6 = coalesce(pdato6, 0)
  WHERE x.ministracionid = pministracionid;
  IF NOT zprestamoentregado(m.prestamoid) THEN
    SELECT * INTO padre FROM prestamo p WHERE p.prestamoid = pprestamopadreid;
    UPDATE prestamo t SET monto = round(pmonto, 2), fechaentrega = vfecha, fechaprimerpago = vfecha + 30,
      fechavencimiento = zvencimientoplaneado(t.prestamoid, t.sucursalid, vfecha, vfecha + 30, t.noamortizaciones,
                                              t.periododias, t.quincenal, t.diapago, true, t.fechavencimiento),
      noprestamo = CASE WHEN m.noministracion = pnoministracion THEN t.noprestamo
                        ELSE zministracionnumero(padre, pnoministracion) END,
      fechamodifico = now()
    WHERE t.prestamoid = m.prestamoid;
  END IF;
  RETURN pministracionid;
END $$;

-- A tranche not disbursed yet goes with its tranche loan.
CREATE OR REPLACE FUNCTION dministracion(pministracionid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m ministracion%ROWTYPE;
BEGIN
  PERFORM zllamador('dministracion');
  SELECT * INTO m FROM ministracion x WHERE x.ministracionid = pministracionid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La ministración % no existe', pministracionid;
  END IF;
  -- As in uministracion: a disbursement under way holds the tranche loan until it commits.
  PERFORM 1 FROM prestamo t WHERE t.prestamoid = m.prestamoid FOR UPDATE;
  IF zprestamoentregado(m.prestamoid) THEN
    RAISE EXCEPTION 'La ministración % ya fue entregada, no se puede eliminar', m.noministracion;
  END IF;
  -- As dprestamo: a payout taken back leaves its folio naming the tranche loan.
  IF zprestamotuvoentrega(m.prestamoid) THEN
    RAISE EXCEPTION 'La ministración % tuvo una entrega que se canceló, no se puede eliminar: puede cancelarse',
      m.noministracion;
  END IF;
  DELETE FROM ministracion x WHERE x.ministracionid = pministracionid;
  DELETE FROM prestamo t WHERE t.prestamoid = m.prestamoid;
  RETURN pministracionid;
END $$;

-- A loan is owed while it is in force or past due, or authorised and still to be paid out: its borrower's
-- savings pledged and reciprocity stay held (zsaldocomprometido), and its borrower and guarantors stay members.
-- A loan paid out in tranches is owed while one of its tranche loans is in force or past due, or while it is
-- authorised and a tranche remains to be paid out (not cancelled nor rejected in the tranche editor); a tranche
-- loan, while it is in force or past due, or authorised as a part of such an authorised loan.
CREATE OR REPLACE FUNCTION zprestamoadeudado(pprestamoid integer) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN EXISTS (
    SELECT 1 FROM prestamo r
    WHERE r.prestamoid = pprestamoid
      AND (r.estatusprestamoid IN (3, 4)
           -- authorised, paid out whole
           OR (r.estatusprestamoid = 2 AND r.prestamopadreid IS NULL
               AND NOT EXISTS (SELECT 1 FROM prestamo t WHERE t.prestamopadreid = r.prestamoid))
           -- in tranches: one owed, or authorised with one still to be paid out
           OR EXISTS (SELECT 1 FROM prestamo t WHERE t.prestamopadreid = r.prestamoid
                      AND (t.estatusprestamoid IN (3, 4)
                           OR (r.estatusprestamoid = 2 AND t.estatusprestamoid = 2
                               AND EXISTS (SELECT 1 FROM ministracion m WHERE m.prestamoid = t.prestamoid
                                           AND m.estatusid NOT IN (5, 7)))))
           -- a tranche loan still to be paid out of an authorised loan
           OR (r.estatusprestamoid = 2
               AND EXISTS (SELECT 1 FROM prestamo q JOIN ministracion m ON m.prestamopadreid = q.prestamoid
                           WHERE q.prestamoid = r.prestamopadreid AND q.estatusprestamoid = 2
                             AND m.prestamoid = r.prestamoid AND m.estatusid NOT IN (5, 7)))));
END $$;

-- The loan under which a loan's pledges and reciprocity are held once: for a tranche loan, the loan it is a part
-- of; for a loan that replaced a tranche loan (renewed or restructured, once or more), that same loan; otherwise
-- the loan itself.
CREATE OR REPLACE FUNCTION zprestamofamilia(pprestamoid integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  vid integer := pprestamoid;
  vpadre integer;
  vorigen integer;
BEGIN
  FOR i IN 1..100 LOOP
    vpadre := NULL;
    vorigen := NULL;
    SELECT x.prestamopadreid, x.prestamoorigenid INTO vpadre, vorigen FROM prestamo x WHERE x.prestamoid = vid;
    IF vpadre IS NOT NULL THEN
      RETURN vpadre;
    END IF;
    EXIT WHEN coalesce(vorigen, 0) <= 0;
    vid := vorigen;
  END LOOP;
  RETURN pprestamoid;
END $$;

-- The status a loan shows: its own, or for a loan paid out in tranches the most pressing of its parts (past due,
-- in force, still to be paid out, settled), or its own when none of them has been paid out nor is to be.
CREATE OR REPLACE FUNCTION zestatusprestamo(pprestamoid integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v integer;
BEGIN
  SELECT s.estatus INTO v
  FROM (SELECT t.estatusprestamoid AS estatus FROM prestamo t
        WHERE t.prestamopadreid = pprestamoid AND t.estatusprestamoid IN (3, 4, 6)
        UNION ALL
        SELECT r.estatusprestamoid FROM prestamo r
        WHERE r.prestamoid = pprestamoid
          AND (r.estatusprestamoid <> 2 OR zprestamoadeudado(r.prestamoid))) s
  ORDER BY array_position(ARRAY[4, 3, 2, 1, 6, 5, 7], s.estatus)
  LIMIT 1;
  RETURN coalesce(v, (SELECT r.estatusprestamoid FROM prestamo r WHERE r.prestamoid = pprestamoid));
END $$;

-- A tranche loan not paid out yet carries its loan's guarantors and guarantees as they are now, the ones it will
-- be paid out, collected and reported with: at commit, after any change of the lines of a loan in tranches (or
-- of one of its tranche loans), each such tranche loan whose lines differ takes copies of its loan's, in their
-- order, as it was made with them. One paid out keeps those it was paid out with. The tranche loans are held in
-- ascending id, as the loan's save and the till hold them, so a disbursement under way is waited for and then
-- left alone.
CREATE OR REPLACE FUNCTION zlineasiguales(porigen integer, pdestino integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT (SELECT array_agg(to_jsonb(a) - '{avalid,prestamoid}'::text[] ORDER BY a.avalid)
          FROM aval a WHERE a.prestamoid = porigen)
           IS NOT DISTINCT FROM
         (SELECT array_agg(to_jsonb(a) - '{avalid,prestamoid}'::text[] ORDER BY a.avalid)
          FROM aval a WHERE a.prestamoid = pdestino)
     AND (SELECT array_agg(to_jsonb(g) - '{garantiaid,prestamoid}'::text[] ORDER BY g.garantiaid)
          FROM garantia g WHERE g.prestamoid = porigen)
           IS NOT DISTINCT FROM
         (SELECT array_agg(to_jsonb(g) - '{garantiaid,prestamoid}'::text[] ORDER BY g.garantiaid)
          FROM garantia g WHERE g.prestamoid = pdestino);
$$;

-- A loan's lines brought in line with another's, in place, paired in order: a line that already matches is not
-- written, and one whose client or contract stays takes no key lock on it (a folio cancellation or a maturity
-- holds the contract first and then waits on these loans). Only the surplus is inserted or deleted. A tranche
-- loan takes its loan's so; a renewal's or restructuring's new loan, with none yet, takes copies of the old one's.
CREATE OR REPLACE FUNCTION zlineascopia(porigen integer, pdestino integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vorigen integer[];
  vdestino integer[];
BEGIN
  IF zlineasiguales(porigen, pdestino) THEN
    RETURN;
  END IF;

  vorigen := ARRAY(SELECT a.avalid FROM aval a WHERE a.prestamoid = porigen ORDER BY a.avalid);
  vdestino := ARRAY(SELECT a.avalid FROM aval a WHERE a.prestamoid = pdestino ORDER BY a.avalid);
  UPDATE aval d SET empresaid = a.empresaid, clienteid = a.clienteid, tipoviviendaid = a.tipoviviendaid,
    nombre = a.nombre, paterno = a.paterno, materno = a.materno, calle = a.calle, noexterior = a.noexterior,
    nointerior = a.nointerior, entrecalles = a.entrecalles, referenciadomicilio = a.referenciadomicilio,
    codigopostal = a.codigopostal, telefonocasa = a.telefonocasa, telefonotrabajo = a.telefonotrabajo,
    celular = a.celular, telefonorecados = a.telefonorecados, tienetrabajo = a.tienetrabajo,
    negociopropio = a.negociopropio, horariotrabajo = a.horariotrabajo, horariodomicilio = a.horariodomicilio,
    ingresomensual = a.ingresomensual, ingresoextra = a.ingresoextra, gastomensual = a.gastomensual,
    observaciones = a.observaciones, parentesco = a.parentesco, coloniaid = a.coloniaid,
    municipioid = a.municipioid, estadoid = a.estadoid
  FROM unnest(vorigen, vdestino) k(origen, destino)
  JOIN aval a ON a.avalid = k.origen
  WHERE d.avalid = k.destino
    AND to_jsonb(d) - '{avalid,prestamoid}'::text[] IS DISTINCT FROM to_jsonb(a) - '{avalid,prestamoid}'::text[];
  DELETE FROM aval d WHERE d.avalid = ANY (vdestino[cardinality(vorigen) + 1:]);
  INSERT INTO aval (empresaid, prestamoid, clienteid, tipoviviendaid, nombre, paterno, materno, calle, noexterior,
    nointerior, entrecalles, referenciadomicilio, codigopostal, telefonocasa, telefonotrabajo, celular,
    telefonorecados, tienetrabajo, negociopropio, horariotrabajo, horariodomicilio, ingresomensual, ingresoextra,
    gastomensual, observaciones, parentesco, coloniaid, municipioid, estadoid)
  SELECT a.empresaid, pdestino, a.clienteid, a.tipoviviendaid, a.nombre, a.paterno, a.materno, a.calle,
    a.noexterior, a.nointerior, a.entrecalles, a.referenciadomicilio, a.codigopostal, a.telefonocasa,
    a.telefonotrabajo, a.celular, a.telefonorecados, a.tienetrabajo, a.negociopropio, a.horariotrabajo,
    a.horariodomicilio, a.ingresomensual, a.ingresoextra, a.gastomensual, a.observaciones, a.parentesco,
    a.coloniaid, a.municipioid, a.estadoid
  FROM aval a WHERE a.avalid = ANY (vorigen[cardinality(vdestino) + 1:])
  ORDER BY a.avalid;

  vorigen := ARRAY(SELECT g.garantiaid FROM garantia g WHERE g.prestamoid = porigen ORDER BY g.garantiaid);
  vdestino := ARRAY(SELECT g.garantiaid FROM garantia g WHERE g.prestamoid = pdestino ORDER BY g.garantiaid);
  UPDATE garantia d SET tipogarantiaid = g.tipogarantiaid, contratoid = g.contratoid, codigoa = g.codigoa,
    nombrepropietario = g.nombrepropietario, ubicacion = g.ubicacion, notomo = g.notomo, noregistro = g.noregistro,
    valorcomercial = g.valorcomercial, codigob = g.codigob, marcaauto = g.marcaauto, tipoauto = g.tipoauto,
    modeloauto = g.modeloauto, valorebc = g.valorebc, noserie = g.noserie, nomotor = g.nomotor,
    nopolizaseguro = g.nopolizaseguro, fechaavaluo = g.fechaavaluo, ultimoavaluo = g.ultimoavaluo
  FROM unnest(vorigen, vdestino) k(origen, destino)
  JOIN garantia g ON g.garantiaid = k.origen
  WHERE d.garantiaid = k.destino
    AND to_jsonb(d) - '{garantiaid,prestamoid}'::text[] IS DISTINCT FROM to_jsonb(g) - '{garantiaid,prestamoid}'::text[];
  DELETE FROM garantia d WHERE d.garantiaid = ANY (vdestino[cardinality(vorigen) + 1:]);
  INSERT INTO garantia (prestamoid, tipogarantiaid, contratoid, codigoa, nombrepropietario, ubicacion, notomo,
    noregistro, valorcomercial, codigob, marcaauto, tipoauto, modeloauto, valorebc, noserie, nomotor,
    nopolizaseguro, fechaavaluo, ultimoavaluo)
  SELECT pdestino, g.tipogarantiaid, g.contratoid, g.codigoa, g.nombrepropietario, g.ubicacion, g.notomo,
    g.noregistro, g.valorcomercial, g.codigob, g.marcaauto, g.tipoauto, g.modeloauto, g.valorebc, g.noserie,
    g.nomotor, g.nopolizaseguro, g.fechaavaluo, g.ultimoavaluo
  FROM garantia g WHERE g.garantiaid = ANY (vorigen[cardinality(vdestino) + 1:])
  ORDER BY g.garantiaid;
END $$;

CREATE OR REPLACE FUNCTION zlineasministraciones() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vprestamo integer;
  vpadre integer;
  t integer;
BEGIN
  IF TG_OP = 'DELETE' THEN
    vprestamo := OLD.prestamoid;
  ELSE
    vprestamo := NEW.prestamoid;
  END IF;
  SELECT x.prestamopadreid INTO vpadre FROM prestamo x WHERE x.prestamoid = vprestamo;
  IF NOT FOUND THEN
    RETURN NULL; -- deleted later in the same transaction
  END IF;
  IF vpadre IS NULL THEN
    vpadre := vprestamo;
  END IF;
  -- A line of a tranche loan itself brings only that one back to its loan's. Only a tranche loan that needs the
  -- copy is held (a writer that changed the loan's lines and its copies alike waits for nobody), and it is asked
  -- again once held: a disbursement under way commits before the lock is granted.
  FOR t IN
    SELECT x.prestamoid FROM prestamo x
    WHERE x.prestamopadreid = vpadre AND (vpadre = vprestamo OR x.prestamoid = vprestamo)
    ORDER BY x.prestamoid
  LOOP
    CONTINUE WHEN zprestamoentregado(t) OR zlineasiguales(vpadre, t);
    PERFORM 1 FROM prestamo x WHERE x.prestamoid = t FOR NO KEY UPDATE;
    IF NOT zprestamoentregado(t) THEN
      PERFORM zlineascopia(vpadre, t);
    END IF;
  END LOOP;
  RETURN NULL;
END $$;

-- Only the writes of the users' calls: the copies written above, and lines going with their loan, add none.
DROP TRIGGER IF EXISTS aval_ministraciones ON aval;
CREATE CONSTRAINT TRIGGER aval_ministraciones AFTER INSERT OR UPDATE OR DELETE ON aval
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (pg_trigger_depth() = 0)
  EXECUTE FUNCTION zlineasministraciones();
DROP TRIGGER IF EXISTS garantia_ministraciones ON garantia;
CREATE CONSTRAINT TRIGGER garantia_ministraciones AFTER INSERT OR UPDATE OR DELETE ON garantia
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (pg_trigger_depth() = 0)
  EXECUTE FUNCTION zlineasministraciones();
