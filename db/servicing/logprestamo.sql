-- The change log of the loans: a snapshot of the 45 fields the log window shows, written by triggers
-- whatever wrote the loan (its windows, renewal and restructuring, tranches, the collector change), and
-- slogprestamo, which shows the snapshots oldest first with the catalogue ids resolved. Payments that only
-- move balances change none of the fields and write nothing.

CREATE TABLE IF NOT EXISTS logprestamo (
  logprestamoid          bigserial PRIMARY KEY,
  prestamoid             integer NOT NULL,
  fechahora              timestamp NOT NULL DEFAULT clock_timestamp(),
  serie                  varchar(6) NOT NULL DEFAULT '',   -- the user whose work produced this state
  transaccion            xid8 NOT NULL DEFAULT pg_current_xact_id(),
  -- the fields, in the order of the window's columns
  usuarioalta            varchar(6),
  fechaalta              date,
  clienteid              integer,
  grupoid                integer,
  sucursalid             integer,
  producto               varchar(4),
  fecha                  date,
  estatusprestamoid      integer,
  nosolicitud            integer,
  noprestamo             varchar(23),
  ciclo                  integer,
  promotor               varchar(7),
  gestor                 varchar(3),
  monto                  numeric(18,2),
  reciprocidad           numeric(18,2),
  finalidadid            integer,
  condicionpagoid        integer,
  noamortizaciones       integer,
  periododias            integer,
  destino                varchar(50),
  nopagosgracia          integer,
  meses                  integer,
  diapago                integer,
  quincenal              boolean,
  fechaentrega           date,
  fechavencimiento       date,
  fechaprimerpago        date,
  tasanormal             numeric(9,4),
  tasamoratorio          numeric(9,4),
  calificacionburo       integer,
  calificacionscoring    numeric(9,2),
  expedientecompleto     boolean,
  garantias              integer,                          -- guarantees of the loan at that moment
  avales                 integer,                          -- guarantors of the loan at that moment
  clientefinanciera      varchar(50),
  lineafinanciera        varchar(50),
  disposicionfinanciera  varchar(50),
  contratofinanciera     varchar(50),
  clasificacioncreditoid integer,
  norenovaciones         integer,
  noreestructuras        integer,
  noministraciones       integer,
  tipointegrante         integer,
  fondeo                 boolean,
  observaciones          varchar(256)
);
CREATE INDEX IF NOT EXISTS logprestamo_prestamo ON logprestamo (prestamoid, logprestamoid);

-- Writes the loan's snapshot as it stands now. A guarantee or guarantor written in the same transaction as
-- the loan's last snapshot updates that snapshot (one capture, one row); nothing is written when the
-- snapshot would equal the last one. With no user logged in (install scripts) the serie is the loan's user.
CREATE OR REPLACE FUNCTION zlogprestamofoto(pprestamoid integer, plinea boolean) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  n logprestamo%ROWTYPE;
  l logprestamo%ROWTYPE;
BEGIN
  SELECT nextval(pg_get_serial_sequence('logprestamo', 'logprestamoid')), p.prestamoid, clock_timestamp(),
         coalesce(btrim(zseriesesion()), p.usuario, ''), pg_current_xact_id(),
         p.usuarioalta, p.fechaalta, p.clienteid, p.grupoid, p.sucursalid, p.producto, p.fecha,
         p.estatusprestamoid, p.nosolicitud, p.noprestamo, p.ciclo, p.promotor, p.gestor, p.monto, p.reciprocidad,
         p.finalidadid, p.condicionpagoid, p.noamortizaciones, p.periododias, p.destino, p.nopagosgracia, p.meses,
         p.diapago, p.quincenal, p.fechaentrega, p.fechavencimiento, p.fechaprimerpago, p.tasanormal,
         p.tasamoratorio, p.calificacionburo, p.calificacionscoring, p.expedientecompleto,
         (SELECT count(*) FROM garantia g WHERE g.prestamoid = p.prestamoid),
         (SELECT count(*) FROM aval a WHERE a.prestamoid = p.prestamoid),
         p.clientefinanciera, p.lineafinanciera, p.disposicionfinanciera, p.contratofinanciera,
         p.clasificacioncreditoid, p.norenovaciones, p.noreestructuras, p.noministraciones, p.tipointegrante,
         p.fondeo, p.observaciones
  INTO n
  FROM prestamo p WHERE p.prestamoid = pprestamoid;
  IF NOT FOUND THEN
    RETURN; -- a loan being deleted takes its guarantees with it
  END IF;
  SELECT * INTO l FROM logprestamo x WHERE x.prestamoid = pprestamoid ORDER BY x.logprestamoid DESC LIMIT 1;
  IF FOUND THEN
    IF to_jsonb(l) - '{logprestamoid,fechahora,serie,transaccion}'::text[]
       = to_jsonb(n) - '{logprestamoid,fechahora,serie,transaccion}'::text[] THEN
      RETURN;
    END IF;
    IF plinea AND l.transaccion = n.transaccion THEN
      n.logprestamoid := l.logprestamoid;
      DELETE FROM logprestamo x WHERE x.logprestamoid = l.logprestamoid;
    END IF;
  END IF;
  INSERT INTO logprestamo SELECT n.*;
END $$;

CREATE OR REPLACE FUNCTION zlogprestamo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zlogprestamofoto(NEW.prestamoid, false);
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION zlogprestamolinea() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP <> 'DELETE' THEN
    PERFORM zlogprestamofoto(NEW.prestamoid, true);
  END IF;
  IF TG_OP = 'DELETE' OR OLD.prestamoid <> NEW.prestamoid THEN
    PERFORM zlogprestamofoto(OLD.prestamoid, true);
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS prestamo_log_alta ON prestamo;
CREATE TRIGGER prestamo_log_alta AFTER INSERT ON prestamo FOR EACH ROW EXECUTE FUNCTION zlogprestamo();
DROP TRIGGER IF EXISTS prestamo_log_cambio ON prestamo;
CREATE TRIGGER prestamo_log_cambio AFTER UPDATE ON prestamo FOR EACH ROW
  WHEN ((OLD.usuarioalta, OLD.fechaalta, OLD.clienteid, OLD.grupoid, OLD.sucursalid, OLD.producto, OLD.fecha,
         OLD.estatusprestamoid, OLD.nosolicitud, OLD.noprestamo, OLD.ciclo, OLD.promotor, OLD.gestor, OLD.monto,
         OLD.reciprocidad, OLD.finalidadid, OLD.condicionpagoid, OLD.noamortizaciones, OLD.periododias,
         OLD.destino, OLD.nopagosgracia, OLD.meses, OLD.diapago, OLD.quincenal, OLD.fechaentrega,
         OLD.fechavencimiento, OLD.fechaprimerpago, OLD.tasanormal, OLD.tasamoratorio, OLD.calificacionburo,
         OLD.calificacionscoring, OLD.expedientecompleto, OLD.clientefinanciera, OLD.lineafinanciera,
         OLD.disposicionfinanciera, OLD.contratofinanciera, OLD.clasificacioncreditoid, OLD.norenovaciones,
         OLD.noreestructuras, OLD.noministraciones, OLD.tipointegrante, OLD.fondeo, OLD.observaciones)
        IS DISTINCT FROM
        (NEW.usuarioalta, NEW.fechaalta, NEW.clienteid, NEW.grupoid, NEW.sucursalid, NEW.producto, NEW.fecha,
         NEW.estatusprestamoid, NEW.nosolicitud, NEW.noprestamo, NEW.ciclo, NEW.promotor, NEW.gestor, NEW.monto,
         NEW.reciprocidad, NEW.finalidadid, NEW.condicionpagoid, NEW.noamortizaciones, NEW.periododias,
         NEW.destino, NEW.nopagosgracia, NEW.meses, NEW.diapago, NEW.quincenal, NEW.fechaentrega,
         NEW.fechavencimiento, NEW.fechaprimerpago, NEW.tasanormal, NEW.tasamoratorio, NEW.calificacionburo,
         NEW.calificacionscoring, NEW.expedientecompleto, NEW.clientefinanciera, NEW.lineafinanciera,
         NEW.disposicionfinanciera, NEW.contratofinanciera, NEW.clasificacioncreditoid, NEW.norenovaciones,
         NEW.noreestructuras, NEW.noministraciones, NEW.tipointegrante, NEW.fondeo, NEW.observaciones))
  EXECUTE FUNCTION zlogprestamo();

DROP TRIGGER IF EXISTS garantia_log_prestamo ON garantia;
CREATE TRIGGER garantia_log_prestamo AFTER INSERT OR DELETE OR UPDATE OF prestamoid ON garantia FOR EACH ROW
  EXECUTE FUNCTION zlogprestamolinea();
DROP TRIGGER IF EXISTS aval_log_prestamo ON aval;
CREATE TRIGGER aval_log_prestamo AFTER INSERT OR DELETE OR UPDATE OF prestamoid ON aval FOR EACH ROW
  EXECUTE FUNCTION zlogprestamolinea();

-- Loans stored before the log existed start it with their present state.
INSERT INTO logprestamo (prestamoid, serie, usuarioalta, fechaalta, clienteid, grupoid, sucursalid, producto, fecha,
  estatusprestamoid, nosolicitud, noprestamo, ciclo, promotor, gestor, monto, reciprocidad, finalidadid,
  condicionpagoid, noamortizaciones, periododias, destino, nopagosgracia, meses, diapago, quincenal, fechaentrega,
  fechavencimiento, fechaprimerpago, tasanormal, tasamoratorio, calificacionburo, calificacionscoring,
  expedientecompleto, garantias, avales, clientefinanciera, lineafinanciera, disposicionfinanciera,
  contratofinanciera, clasificacioncreditoid, norenovaciones, noreestructuras, noministraciones, tipointegrante,
  fondeo, observaciones)
SELECT p.prestamoid, p.usuario, p.usuarioalta, p.fechaalta, p.clienteid, p.grupoid, p.sucursalid, p.producto,
       p.fecha, p.estatusprestamoid, p.nosolicitud, p.noprestamo, p.ciclo, p.promotor, p.gestor, p.monto,
       p.reciprocidad, p.finalidadid, p.condicionpagoid, p.noamortizaciones, p.periododias, p.destino,
       p.nopagosgracia, p.meses, p.diapago, p.quincenal, p.fechaentrega, p.fechavencimiento, p.fechaprimerpago,
       p.tasanormal, p.tasamoratorio, p.calificacionburo, p.calificacionscoring, p.expedientecompleto,
       (SELECT count(*) FROM garantia g WHERE g.prestamoid = p.prestamoid),
       (SELECT count(*) FROM aval a WHERE a.prestamoid = p.prestamoid),
       p.clientefinanciera, p.lineafinanciera, p.disposicionfinanciera, p.contratofinanciera,
       p.clasificacioncreditoid, p.norenovaciones, p.noreestructuras, p.noministraciones, p.tipointegrante,
       p.fondeo, p.observaciones
FROM prestamo p
WHERE NOT EXISTS (SELECT 1 FROM logprestamo x WHERE x.prestamoid = p.prestamoid);

-- A number for the log: no group separators, the stored decimals.
CREATE OR REPLACE FUNCTION zlognumero(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(to_char(v, 'FM999999999999990.00'), '') $$;

CREATE OR REPLACE FUNCTION zlogfecha(v date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(to_char(v, 'DD/MM/YYYY'), '') $$;

CREATE OR REPLACE FUNCTION zlogsino(v boolean) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN v THEN 'SI' ELSE 'NO' END $$;

-- The snapshots of a loan, oldest first: the time and user of each, then the 45 fields as the window shows
-- them.
CREATE OR REPLACE FUNCTION slogprestamo(pprestamoid integer)
RETURNS TABLE (
  fechahora text, serie text, seriealta text, fechaalta text, clave text, grupo text, sucursal text,
  producto text, fecha text, estatus text, solicitud text, noprestamo text, ciclo text, promotor text,
  gestor text, monto text, reciprocidad text, finalidad text, condicionpago text, noamortizaciones text,
  periododias text, destino text, pagosgracia text, meses text, diaspago text, quincenal text,
  fechaentrega text, fechavencimiento text, fechaprimerpago text, tasanormal text, tasamoratorio text,
  calificacionburo text, calificacionscoring text, expedientecompleto text, garantias text, avales text,
  clientefinanciera text, lineafinanciera text, disposicionfinanciera text, contratofinanciera text,
  clasificacion text, renovaciones text, reestructuras text, ministraciones text, tipointegrante text,
  fondeo text, observaciones text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT to_char(l.fechahora, 'DD/MM/YYYY HH24:MI:SS'), zcsv(l.serie), zcsv(l.usuarioalta), zlogfecha(l.fechaalta),
         zcsv(btrim(c.clave)), zcsv(g.nombre), zcsv(zsucursalnombre(l.sucursalid)), zcsv(l.producto),
         zlogfecha(l.fecha), zcsv(e.descripcion), coalesce(l.nosolicitud::text, ''), zcsv(l.noprestamo),
         coalesce(l.ciclo::text, ''), zcsv(l.promotor), zcsv(l.gestor), zlognumero(l.monto),
         zlognumero(l.reciprocidad), zcsv(f.descripcion), zcsv(cp.descripcion),
         coalesce(l.noamortizaciones::text, ''), coalesce(l.periododias::text, ''), zcsv(l.destino),
         coalesce(l.nopagosgracia::text, ''), coalesce(l.meses::text, ''), coalesce(l.diapago::text, ''),
         zlogsino(l.quincenal), zlogfecha(l.fechaentrega), zlogfecha(l.fechavencimiento),
         zlogfecha(l.fechaprimerpago), zlognumero(l.tasanormal), zlognumero(l.tasamoratorio),
         coalesce(l.calificacionburo::text, ''), zlognumero(l.calificacionscoring), zlogsino(l.expedientecompleto),
         coalesce(l.garantias::text, ''), coalesce(l.avales::text, ''), zcsv(l.clientefinanciera),
         zcsv(l.lineafinanciera), zcsv(l.disposicionfinanciera), zcsv(l.contratofinanciera),
         zcsv(cc.descripcion), coalesce(l.norenovaciones::text, ''), coalesce(l.noreestructuras::text, ''),
         coalesce(l.noministraciones::text, ''), zcsv(ti.descripcion), zlogsino(l.fondeo), zcsv(l.observaciones)
  FROM logprestamo l
  LEFT JOIN cliente c ON c.clienteid = l.clienteid
  LEFT JOIN grupo g ON g.grupoid = l.grupoid
  LEFT JOIN estatusprestamo e ON e.estatusprestamoid = l.estatusprestamoid
  LEFT JOIN finalidad f ON f.finalidadid = l.finalidadid
  LEFT JOIN condicionpago cp ON cp.condicionpagoid = l.condicionpagoid
  LEFT JOIN clasificacioncredito cc ON cc.clasificacioncreditoid = l.clasificacioncreditoid
  LEFT JOIN tipointegrante ti ON ti.tipointegranteid = l.tipointegrante
  WHERE l.prestamoid = pprestamoid
  ORDER BY l.logprestamoid;
$$;
