-- Non-working days of a branch.
CREATE TABLE IF NOT EXISTS inhabil (
  inhabilid   serial PRIMARY KEY,
  sucursalid  integer NOT NULL,
  fecha       date NOT NULL,
  concepto    varchar(29) NOT NULL CHECK (btrim(concepto) <> ''),
  UNIQUE (sucursalid, fecha)
);

-- Days belong to a branch that exists (rows of an older install are checked once the branch is there).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'inhabil_sucursalid_fkey') THEN
    ALTER TABLE inhabil ADD CONSTRAINT inhabil_sucursalid_fkey FOREIGN KEY (sucursalid) REFERENCES sucursal NOT VALID;
  END IF;
END $$;

-- One day by its id; NULL (or an id below 1) lists every day, in id order.
CREATE OR REPLACE FUNCTION sinhabil(pinhabilid integer)
RETURNS TABLE (inhabilid integer, sucursalid integer, fecha date, concepto varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT i.inhabilid, i.sucursalid, i.fecha, i.concepto FROM inhabil i
  WHERE pinhabilid IS NULL OR pinhabilid < 1 OR i.inhabilid = pinhabilid ORDER BY i.inhabilid;
$$;

CREATE OR REPLACE FUNCTION zinhabilcheck(psucursalid integer, pfecha date, pconcepto text, pexcept integer)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(psucursalid, 0) < 1 THEN
    RAISE EXCEPTION 'No ha especificado la Sucursal';
  END IF;
  IF to_regclass('public.sucursal') IS NOT NULL THEN
    IF NOT EXISTS (SELECT 1 FROM sucursal s WHERE s.sucursalid = psucursalid) THEN
      RAISE EXCEPTION 'La sucursal % no existe', psucursalid;
    END IF;
  END IF;
  IF pfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la Fecha';
  END IF;
  IF zblank(pconcepto) THEN
    RAISE EXCEPTION 'No ha especificado el Concepto';
  END IF;
  IF length(pconcepto) > 29 THEN
    RAISE EXCEPTION 'El concepto no puede pasar de 29 caracteres';
  END IF;
  IF EXISTS (SELECT 1 FROM inhabil i WHERE i.sucursalid = psucursalid AND i.fecha = pfecha
             AND i.inhabilid <> coalesce(pexcept, 0)) THEN
    RAISE EXCEPTION 'El día % ya está registrado como inhábil', to_char(pfecha, 'DD/MM/YYYY');
  END IF;
END $$;

-- Whether the accrual process has booked none of the days of a loan's instalment period yet: the loan's
-- accrual date is not past the day the period starts after.
CREATE OR REPLACE FUNCTION zperiodosindevengo(pprestamoid integer, pnoamortizacion integer) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(p.fechadevengo, p.fechaentrega)
                   <= zinicioperiodo((SELECT y.fechavencimiento FROM amortizacion y
                                      WHERE y.prestamoid = x.prestamoid AND y.noamortizacion = x.noamortizacion - 1),
                                     x.fechavencimiento, p.fechaentrega)
          FROM prestamo p JOIN amortizacion x ON x.prestamoid = p.prestamoid
          WHERE p.prestamoid = pprestamoid AND x.noamortizacion = pnoamortizacion);
END $$;

-- Locks, in id order and in one go, the loans a change of a branch's non-working days moves: for a day that
-- becomes non-working (pnuevo of pnuevasucursal), those zrecorreinhabil moves and the authorised ones; for a
-- day that stops being one (pviejo of pviejasucursal), those zregresainhabil moves back. Taken together so that
-- a day changed to another date never holds one loan while waiting for a lower one.
CREATE OR REPLACE FUNCTION zbloqueainhabil(pnuevasucursal integer, pnuevo date, pviejasucursal integer, pviejo date)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM 1 FROM prestamo p
  WHERE p.sucursalid = pnuevasucursal AND pnuevo > current_date
    AND (p.estatusprestamoid = 2
         OR p.estatusprestamoid IN (3, 4)
            AND EXISTS (SELECT 1 FROM amortizacion x
                        WHERE x.prestamoid = p.prestamoid AND x.fechavencimiento = pnuevo AND x.estatus < 2
                          AND zperiodosindevengo(p.prestamoid, x.noamortizacion)))
     OR p.sucursalid = pviejasucursal AND pviejo > current_date AND p.estatusprestamoid IN (3, 4)
        AND EXISTS (SELECT 1 FROM amortizacion x
                    WHERE x.prestamoid = p.prestamoid AND x.fechaprogramada <= pviejo
                      AND x.fechavencimiento > pviejo AND x.estatus < 2
                      AND zperiodosindevengo(p.prestamoid, x.noamortizacion))
  ORDER BY p.prestamoid FOR UPDATE;
END $$;

-- The loans whose instalments a non-working day moved keep their maturity on their last due date.
CREATE OR REPLACE FUNCTION zvencimientoinhabil(pprestamos integer[]) RETURNS void
LANGUAGE sql AS $$
  UPDATE prestamo p SET fechavencimiento = (SELECT max(y.fechavencimiento) FROM amortizacion y
                                            WHERE y.prestamoid = p.prestamoid)
  WHERE p.prestamoid = ANY (pprestamos);
$$;

-- A day the branch closes after its loans were disbursed: their open instalments due on it move to the next
-- working day, as a schedule built knowing the day would have them (no instalment falls late for a day the
-- branch itself was closed), and each such loan keeps its maturity on its last due date. Only days after
-- today: on today or earlier late interest may have started and payments been taken. Settled loans are left
-- alone, and so is an instalment whose period the accrual process has booked days of: moving it would spread
-- its interest over more days and change what those days show against what the ledger booked.
-- Only the loans moved are locked, and the authorised ones, which a payout in progress may give a schedule
-- not knowing the day: so that schedule is seen here, and the branch's other payments are not held up.
-- In id order, as the other writers that lock several loans.
-- Each instalment moved keeps the date its schedule gave (the first move's), so that it can go back there.
CREATE OR REPLACE FUNCTION zrecorreinhabil(psucursalid integer, pfecha date) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF pfecha IS NULL OR pfecha <= current_date THEN
    RETURN;
  END IF;
  PERFORM zbloqueainhabil(psucursalid, pfecha, NULL, NULL);
  -- Checked again once locked: a payment or an accrual may have come in meanwhile.
  PERFORM zmueveinhabil(psucursalid, pfecha, NULL);
END $$;

-- The move of zrecorreinhabil off a closed day, for the branch's loans or only the one given (an instalment a
-- cancelled payment opens again: paid when the day was declared, it stayed on it). The caller holds the locks.
CREATE OR REPLACE FUNCTION zmueveinhabil(psucursalid integer, pfecha date, pprestamoid integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vprestamos integer[];
BEGIN
  IF pfecha IS NULL OR pfecha <= current_date THEN
    RETURN;
  END IF;
  WITH movidas AS (
    UPDATE amortizacion x SET fechavencimiento = zdiahabil(psucursalid, x.fechavencimiento),
                              fechaprogramada = coalesce(x.fechaprogramada, x.fechavencimiento)
    FROM prestamo p
    WHERE p.prestamoid = x.prestamoid AND p.sucursalid = psucursalid AND p.estatusprestamoid IN (3, 4)
      AND (pprestamoid IS NULL OR p.prestamoid = pprestamoid)
      AND x.fechavencimiento = pfecha AND x.estatus < 2
      AND zperiodosindevengo(p.prestamoid, x.noamortizacion)
    RETURNING x.prestamoid
  )
  SELECT array_agg(DISTINCT m.prestamoid) INTO vprestamos FROM movidas m;
  PERFORM zvencimientoinhabil(vprestamos);
END $$;

-- A day of the branch that stops being non-working (deleted, or changed to another date or branch): the
-- instalments moved off it go back to the working day their schedule gives now (another closed day on the
-- way still counts), and each such loan keeps its maturity on its last due date. An instalment was moved off
-- the day when the day lies between its schedule's date and its due date: moved over several closed days in
-- a row, it still is. The rule of zrecorreinhabil holds: open instalments, still to come on both dates, whose
-- period has no accrual booked, of loans not settled. One back on its schedule's date is no longer moved.
CREATE OR REPLACE FUNCTION zregresainhabil(psucursalid integer, pfecha date) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  vprestamos integer[];
BEGIN
  IF psucursalid IS NULL OR pfecha IS NULL OR pfecha <= current_date THEN
    RETURN;
  END IF;
  PERFORM zbloqueainhabil(NULL, NULL, psucursalid, pfecha);
  WITH regresadas AS (
    UPDATE amortizacion x SET fechavencimiento = zdiahabil(psucursalid, x.fechaprogramada),
                              fechaprogramada = nullif(x.fechaprogramada, zdiahabil(psucursalid, x.fechaprogramada))
    FROM prestamo p
    WHERE p.prestamoid = x.prestamoid AND p.sucursalid = psucursalid AND p.estatusprestamoid IN (3, 4)
      AND x.fechaprogramada <= pfecha AND x.fechavencimiento > pfecha AND x.estatus < 2
      AND zdiahabil(psucursalid, x.fechaprogramada) > current_date
      AND zdiahabil(psucursalid, x.fechaprogramada) <> x.fechavencimiento
      AND zperiodosindevengo(p.prestamoid, x.noamortizacion)
    RETURNING x.prestamoid
  )
  SELECT array_agg(DISTINCT r.prestamoid) INTO vprestamos FROM regresadas r;
  PERFORM zvencimientoinhabil(vprestamos);
END $$;

CREATE OR REPLACE FUNCTION iinhabil(psucursalid integer, pfecha text, pconcepto text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date;
  vid integer;
BEGIN
  PERFORM zllamador('iinhabil');
  PERFORM ztextos(pfecha, pconcepto);
  vfecha := ztextdate(pfecha);
  PERFORM zinhabilcheck(psucursalid, vfecha, pconcepto, 0);
  INSERT INTO inhabil (sucursalid, fecha, concepto) VALUES (psucursalid, vfecha, pconcepto)
  RETURNING inhabilid INTO vid;
  PERFORM zrecorreinhabil(psucursalid, vfecha);
  RETURN vid;
END $$;

CREATE OR REPLACE FUNCTION uinhabil(pinhabilid integer, psucursalid integer, pfecha text, pconcepto text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date;
  vantes record;
BEGIN
  PERFORM zllamador('uinhabil');
  PERFORM ztextos(pfecha, pconcepto);
  vfecha := ztextdate(pfecha);
  PERFORM zinhabilcheck(psucursalid, vfecha, pconcepto, pinhabilid);
  SELECT i.sucursalid, i.fecha INTO vantes FROM inhabil i WHERE i.inhabilid = pinhabilid FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El día inhábil % no existe', pinhabilid;
  END IF;
  UPDATE inhabil SET sucursalid = psucursalid, fecha = vfecha, concepto = pconcepto WHERE inhabilid = pinhabilid;
  -- A new date or branch: the instalments moved off the old day go back first, so that the new day's move
  -- does not push those it had moved onto the new day a second time.
  IF (vantes.sucursalid, vantes.fecha) IS DISTINCT FROM (psucursalid, vfecha) THEN
    PERFORM zbloqueainhabil(psucursalid, vfecha, vantes.sucursalid, vantes.fecha);
    PERFORM zregresainhabil(vantes.sucursalid, vantes.fecha);
  END IF;
  PERFORM zrecorreinhabil(psucursalid, vfecha);
  RETURN pinhabilid;
END $$;

CREATE OR REPLACE FUNCTION dinhabil(pinhabilid integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vantes record;
BEGIN
  PERFORM zllamador('dinhabil');
  DELETE FROM inhabil WHERE inhabilid = pinhabilid RETURNING sucursalid, fecha INTO vantes;
  IF FOUND THEN
    PERFORM zregresainhabil(vantes.sucursalid, vantes.fecha);
  END IF;
  RETURN pinhabilid;
END $$;

-- Whether a date is a non-working day of a branch (Sundays included); the loan schedules use it.
CREATE OR REPLACE FUNCTION zesinhabil(psucursalid integer, pfecha date) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT extract(isodow FROM pfecha) = 7
      OR EXISTS (SELECT 1 FROM inhabil i WHERE i.sucursalid = psucursalid AND i.fecha = pfecha);
$$;

-- The first working day on or after a date.
CREATE OR REPLACE FUNCTION zdiahabil(psucursalid integer, pfecha date) RETURNS date
LANGUAGE plpgsql STABLE AS $$
DECLARE
  d date := pfecha;
BEGIN
  WHILE zesinhabil(psucursalid, d) LOOP
    d := d + 1;
  END LOOP;
  RETURN d;
END $$;
