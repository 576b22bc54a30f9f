-- Fiscal years and their accounting periods (1 to 12 the months, 13 the year-end adjustments) per branch.
-- Branch ids carry no foreign key until the branch table is part of the schema.

CREATE TABLE IF NOT EXISTS ejercicio (
  sucursalid   integer NOT NULL CHECK (sucursalid > 0),
  ejercicio    integer NOT NULL CHECK (ejercicio BETWEEN 1900 AND 2999),
  cerrado      boolean NOT NULL DEFAULT false,
  fechacierre  timestamptz,
  seriecierre  varchar(3),
  PRIMARY KEY (sucursalid, ejercicio)
);

CREATE TABLE IF NOT EXISTS periodo (
  periodoid     serial PRIMARY KEY,
  sucursalid    integer NOT NULL,
  ejercicio     integer NOT NULL,
  periodo       integer NOT NULL CHECK (periodo BETWEEN 1 AND 13),
  fechainicial  date NOT NULL,
  fechafinal    date NOT NULL,
  abierto       boolean NOT NULL DEFAULT true,
  serie         varchar(3),
  fechaestatus  timestamptz NOT NULL DEFAULT now(),
  UNIQUE (sucursalid, ejercicio, periodo),
  FOREIGN KEY (sucursalid, ejercicio) REFERENCES ejercicio (sucursalid, ejercicio),
  CHECK (fechainicial <= fechafinal)
);

-- The dates a period covers; period 13 is the last day of the year.
CREATE OR REPLACE FUNCTION zfechasperiodo(pejercicio integer, pperiodo integer, OUT inicial date, OUT final date)
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pperiodo = 13 THEN make_date(pejercicio, 12, 31) ELSE make_date(pejercicio, pperiodo, 1) END,
         CASE WHEN pperiodo = 13 THEN make_date(pejercicio, 12, 31)
              ELSE (make_date(pejercicio, pperiodo, 1) + interval '1 month' - interval '1 day')::date END;
$$;

-- "03/2026" for messages.
CREATE OR REPLACE FUNCTION ztextoperiodo(pperiodoid integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT lpad(p.periodo::text, 2, '0') || '/' || p.ejercicio FROM periodo p WHERE p.periodoid = pperiodoid;
$$;

-- Every ledger write passes here: the period must exist and be open. The shared lock makes a close wait
-- for the writes in flight, and a write after the close sees it closed.
CREATE OR REPLACE FUNCTION zperiodoabierto(pperiodoid integer) RETURNS periodo
LANGUAGE plpgsql AS $$
DECLARE
  p periodo%ROWTYPE;
BEGIN
  SELECT * INTO p FROM periodo x WHERE x.periodoid = pperiodoid FOR SHARE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El periodo % no existe', pperiodoid;
  END IF;
  IF NOT p.abierto THEN
    RAISE EXCEPTION 'El periodo % de la sucursal % está cerrado, no pueden registrarse movimientos en él',
      lpad(p.periodo::text, 2, '0') || '/' || p.ejercicio, p.sucursalid;
  END IF;
  RETURN p;
END $$;

CREATE OR REPLACE FUNCTION zsucursalexiste(psucursalid integer, pmensaje text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(psucursalid, 0) < 1 THEN
    RAISE EXCEPTION '%', pmensaje;
  END IF;
  IF to_regclass('public.sucursal') IS NOT NULL THEN
    IF NOT EXISTS (SELECT 1 FROM sucursal s WHERE s.sucursalid = psucursalid) THEN
      RAISE EXCEPTION 'La sucursal % no existe', psucursalid;
    END IF;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION zperiodocheck(psucursalid integer, pejercicio integer, pperiodo integer, pserie text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zsucursalexiste(psucursalid, 'No ha especificado la sucursal');
  IF pejercicio IS NULL OR pejercicio NOT BETWEEN 1900 AND 2999 THEN
    RAISE EXCEPTION 'Ejercicio inválido: %', coalesce(pejercicio::text, '');
  END IF;
  IF pperiodo IS NULL OR pperiodo NOT BETWEEN 1 AND 13 THEN
    RAISE EXCEPTION 'Periodo inválido: %', coalesce(pperiodo::text, '');
  END IF;
  IF zblank(pserie) THEN
    RAISE EXCEPTION 'No ha especificado la serie';
  END IF;
END $$;

-- The period of a branch for a year and month (13: the adjustments period). No row when there is none.
CREATE OR REPLACE FUNCTION fperiodoid(psucursalid integer, panio integer, pmes integer)
RETURNS TABLE (periodoid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.periodoid FROM periodo p WHERE p.sucursalid = psucursalid AND p.ejercicio = panio AND p.periodo = pmes;
$$;

-- Opens a period, creating it (and its fiscal year) when needed, while the year and every later year are open.
CREATE OR REPLACE FUNCTION pabreperiodo(psucursalid integer, pejercicio integer, pperiodo integer, pserie text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  e ejercicio%ROWTYPE;
  vcerrado integer;
  vid integer;
  f record;
BEGIN
  u := zllamador('pabreperiodo');
  PERFORM ztextos(pserie);
  PERFORM zexigeserie(u, pserie);
  PERFORM zperiodocheck(psucursalid, pejercicio, pperiodo, pserie);
  INSERT INTO ejercicio (sucursalid, ejercicio) VALUES (psucursalid, pejercicio) ON CONFLICT DO NOTHING;
  SELECT * INTO e FROM ejercicio x WHERE x.sucursalid = psucursalid AND x.ejercicio = pejercicio FOR SHARE;
  IF e.cerrado THEN
    RAISE EXCEPTION 'El ejercicio % de la sucursal % está cerrado, no puede abrirse el periodo', pejercicio, psucursalid;
  END IF;
  -- A year is closed for every branch at once: a branch added later does not open it again.
  IF EXISTS (SELECT 1 FROM ejercicio x WHERE x.ejercicio = pejercicio AND x.cerrado) THEN
    RAISE EXCEPTION 'El ejercicio % está cerrado, no puede abrirse el periodo', pejercicio;
  END IF;
  -- A close took the balances built up by every earlier line: a period of an earlier year opened afterwards
  -- would change them. The later years stay locked, so a close of one of them in flight is waited for and seen
  -- (its own lock waits for this opening, and its order check then sees the period).
  PERFORM 1 FROM ejercicio x WHERE x.ejercicio > pejercicio ORDER BY x.ejercicio, x.sucursalid FOR SHARE;
  SELECT max(x.ejercicio) INTO vcerrado FROM ejercicio x WHERE x.ejercicio > pejercicio AND x.cerrado;
  IF vcerrado IS NOT NULL THEN
    RAISE EXCEPTION 'El ejercicio % está cerrado, no puede abrirse un periodo del ejercicio % anterior a él',
      vcerrado, pejercicio;
  END IF;
  SELECT * INTO f FROM zfechasperiodo(pejercicio, pperiodo);
  INSERT INTO periodo AS p (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie, fechaestatus)
  VALUES (psucursalid, pejercicio, pperiodo, f.inicial, f.final, true, left(btrim(pserie), 3), now())
  ON CONFLICT (sucursalid, ejercicio, periodo)
  DO UPDATE SET abierto = true, serie = EXCLUDED.serie, fechaestatus = now() WHERE NOT p.abierto
  RETURNING p.periodoid INTO vid;
  -- Opened again, a period keeps who opened it and when.
  IF vid IS NULL THEN
    SELECT x.periodoid INTO vid FROM periodo x
    WHERE x.sucursalid = psucursalid AND x.ejercicio = pejercicio AND x.periodo = pperiodo;
  END IF;
  RETURN vid;
END $$;

-- Closes a period locked by the caller (FOR UPDATE, which waits for the writes in flight); nothing is written
-- into it afterwards. Shared by the periods window and the year-end close.
CREATE OR REPLACE FUNCTION zcierraperiodo(pperiodoid integer, pserie text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vpoliza record;
BEGIN
  SELECT z.tipo, z.numero INTO vpoliza FROM poliza z WHERE z.periodoid = pperiodoid AND NOT zcuadrada(z.polizaid)
  LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'El periodo tiene la poliza %-% descuadrada, no puede cerrarse', vpoliza.tipo, vpoliza.numero;
  END IF;
  -- Closed again, a period keeps who closed it and when.
  UPDATE periodo x SET abierto = false, serie = left(btrim(pserie), 3), fechaestatus = now()
  WHERE x.periodoid = pperiodoid AND x.abierto;
  RETURN pperiodoid;
END $$;

-- Closes a period of a branch.
CREATE OR REPLACE FUNCTION pcierraperiodo(psucursalid integer, pejercicio integer, pperiodo integer, pserie text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  p periodo%ROWTYPE;
BEGIN
  u := zllamador('pcierraperiodo');
  PERFORM ztextos(pserie);
  PERFORM zexigeserie(u, pserie);
  PERFORM zperiodocheck(psucursalid, pejercicio, pperiodo, pserie);
  SELECT * INTO p FROM periodo x
  WHERE x.sucursalid = psucursalid AND x.ejercicio = pejercicio AND x.periodo = pperiodo FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe el periodo % de la sucursal %', lpad(pperiodo::text, 2, '0') || '/' || pejercicio,
      psucursalid;
  END IF;
  RETURN zcierraperiodo(p.periodoid, pserie);
END $$;

-- The state of one period in every branch, for the periods window: a branch without that period comes with
-- period id 0 and status 0, so opening it creates it. Status 1 is open.
CREATE OR REPLACE FUNCTION speriodos(pejercicio integer, pperiodo integer)
RETURNS TABLE (sucursalid integer, nombre varchar, periodoid integer, ejercicio integer, periodo integer,
               estatus integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.sucursalid, s.nombre, coalesce(p.periodoid, 0), pejercicio, pperiodo, zflag(coalesce(p.abierto, false))
  FROM sucursal s
  LEFT JOIN periodo p ON p.sucursalid = s.sucursalid AND p.ejercicio = pejercicio AND p.periodo = pperiodo
  ORDER BY s.sucursalid;
$$;
