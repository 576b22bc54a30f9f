-- Journal entries written by processes (cash desk, loan disbursements and payments, accruals): one header in
-- the open period of its date, then its lines. The balance is enforced at commit like any other entry.

-- The open period of a branch's date (the ordinary months; 13 is only for year-end adjustments).
CREATE OR REPLACE FUNCTION zperiodofecha(psucursalid integer, pfecha date) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vid integer;
  vabierto boolean;
BEGIN
  -- Found and locked shared in one read, as zperiodoabierto locks it.
  SELECT p.periodoid, p.abierto INTO vid, vabierto FROM periodo p
  WHERE p.sucursalid = psucursalid AND p.ejercicio = extract(year FROM pfecha)::int
    AND p.periodo = extract(month FROM pfecha)::int
  FOR SHARE;
  IF vid IS NULL THEN
    RAISE EXCEPTION 'No existe el periodo contable %/% de la sucursal %',
      lpad(extract(month FROM pfecha)::text, 2, '0'), extract(year FROM pfecha), psucursalid;
  END IF;
  IF NOT vabierto THEN
    PERFORM zperiodoabierto(vid); -- raises with the period's own message
  END IF;
  RETURN vid;
END $$;

-- A process entry: type 'D' (diario), 'I' (ingresos) or 'E' (egresos); porigen names the process so that a
-- manual cancellation sends it back there. Its period is the open month of its date.
CREATE OR REPLACE FUNCTION zpolizaproceso(psucursalid integer, pserie text, pfecha date, ptipo text,
                                          pconcepto text, porigen text) RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  RETURN zpolizaprocesoperiodo(zperiodofecha(psucursalid, pfecha), psucursalid, pserie, pfecha, ptipo, pconcepto,
                               porigen);
END $$;

-- The same in a period given by its id, for the entries that do not go to the month of their date (the
-- year-end closing goes to period 13). The entry's trigger (zpolizaescritura) requires the period open, of
-- the branch, and covering the date, so nothing here reads the period again. The entry's number is drawn when
-- its transaction commits (zpolizacuadradaalcommit).
CREATE OR REPLACE FUNCTION zpolizaprocesoperiodo(pperiodoid integer, psucursalid integer, pserie text, pfecha date,
                                                 ptipo text, pconcepto text, porigen text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vtipo character(1) := ztipopoliza(ptipo);
  vid integer;
BEGIN
  IF zblank(porigen) THEN
    RAISE EXCEPTION 'Una póliza de proceso debe indicar su origen';
  END IF;
  INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, tipointerno, concepto, origen, seriealta)
  VALUES (psucursalid, btrim(pserie), pperiodoid, pfecha, vtipo, 'A', left(rtrim(pconcepto), 255), porigen,
          btrim(pserie))
  RETURNING polizaid INTO vid;
  RETURN vid;
END $$;

-- One line of a process entry; a zero amount writes nothing. Negative amounts go to the other side.
CREATE OR REPLACE FUNCTION zmovimientoproceso(ppolizaid integer, pcuenta text, pcargo numeric, pabono numeric,
                                              preferencia text, pconcepto text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  p poliza%ROWTYPE;
  vcargo numeric(18,2) := round(coalesce(pcargo, 0), 2);
  vabono numeric(18,2) := round(coalesce(pabono, 0), 2);
BEGIN
  IF vcargo < 0 THEN vabono := vabono - vcargo; vcargo := 0; END IF;
  IF vabono < 0 THEN vcargo := vcargo - vabono; vabono := 0; END IF;
  IF vcargo = vabono THEN
    RETURN; -- nothing, or a line that cancels itself
  END IF;
  IF vcargo > 0 AND vabono > 0 THEN
    IF vcargo > vabono THEN vcargo := vcargo - vabono; vabono := 0; ELSE vabono := vabono - vcargo; vcargo := 0; END IF;
  END IF;
  IF zblank(pcuenta) THEN
    RAISE EXCEPTION 'No está configurada la cuenta contable para: %', pconcepto;
  END IF;
  SELECT * INTO p FROM poliza WHERE polizaid = ppolizaid;
  INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto)
  VALUES (p.sucursalid, p.periodoid, ppolizaid, btrim(pcuenta), vcargo, vabono, left(coalesce(preferencia, ''), 20),
          left(coalesce(pconcepto, ''), 258));
END $$;

-- The lines of a process set as they are written: zero ones left out, each amount rounded and netted to one
-- side (as zmovimientoproceso treats its line), with the account's type and whether it exists.
CREATE OR REPLACE FUNCTION zlineasproceso(pcuentas text[], pcargos numeric[], pabonos numeric[], preferencias text[],
                                          pconceptos text[])
RETURNS TABLE (orden bigint, cuenta text, cargo numeric, abono numeric, referencia text, concepto text,
               tipo smallint, existe boolean)
LANGUAGE sql STABLE AS $$
  SELECT x.orden, x.cuenta, greatest(n.neto, 0), greatest(-n.neto, 0), x.referencia, x.concepto, c.tipo,
         c.cuenta IS NOT NULL
  FROM unnest(pcuentas, pcargos, pabonos, preferencias, pconceptos) WITH ORDINALITY
       AS x (cuenta, cargo, abono, referencia, concepto, orden)
  CROSS JOIN LATERAL (SELECT round(coalesce(x.cargo, 0), 2)::numeric(18,2)
                             - round(coalesce(x.abono, 0), 2)::numeric(18,2) AS neto) n
  LEFT JOIN catalogo c ON c.cuenta = btrim(x.cuenta)::character(40)
  WHERE n.neto <> 0;
$$;

-- Lines of a process entry that balance among themselves, written in one INSERT (the arrays in step, one
-- element a line, see zlineasproceso). The entry's period and the accounts are checked here once for the set,
-- so its lines skip the per-line triggers (movipoliza.proceso); an entry a process creates is still checked
-- whole at commit. A sound set costs one statement: its balance is summed here from the arrays (a window over
-- the lines cost the insert several times more to start), and an insert reads the entry with its open period
-- locked and writes the lines whose accounts can take them. When that is not every line, or the set does not
-- balance, it is looked at again the long way, which refuses in the order of the lines (and so takes back
-- whatever the insert wrote).
CREATE OR REPLACE FUNCTION zmovimientosproceso(ppolizaid integer, pcuentas text[], pcargos numeric[],
                                               pabonos numeric[], preferencias text[], pconceptos text[])
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  s record;
  z record;
  l record;
  vcabecera boolean := false;
  vneto numeric := 0;
  vmonto numeric;
  vlineas integer := 0;
  vescritas integer;
BEGIN
  -- The lines as zlineasproceso reads them: the arrays side by side, the shorter ones padded with nulls,
  -- each line's amount rounded and netted, a zero one left out.
  FOR i IN 0 .. coalesce(greatest(cardinality(pcuentas), cardinality(pcargos), cardinality(pabonos),
                                  cardinality(preferencias), cardinality(pconceptos)), 0) - 1 LOOP
    vmonto := round(coalesce(pcargos[array_lower(pcargos, 1) + i], 0), 2)::numeric(18,2)
              - round(coalesce(pabonos[array_lower(pabonos, 1) + i], 0), 2)::numeric(18,2);
    IF vmonto <> 0 THEN
      vlineas := vlineas + 1;
      vneto := vneto + vmonto;
    END IF;
  END LOOP;
  IF vlineas > 0 AND vneto = 0 THEN
    -- Into an entry that books a bank movement the lines go as ordinary ones: their triggers move the
    -- checkbook and check at commit that the entry still books the movement.
    WITH e AS MATERIALIZED (
      SELECT x.sucursalid, x.periodoid, EXISTS (SELECT 1 FROM movibanco b WHERE b.polizaid = x.polizaid) AS banco
      FROM poliza x JOIN periodo p ON p.periodoid = x.periodoid
      WHERE x.polizaid = ppolizaid AND p.abierto
      FOR SHARE OF p)
    INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto, proceso)
    SELECT e.sucursalid, e.periodoid, ppolizaid, btrim(y.cuenta), y.cargo, y.abono,
           left(coalesce(y.referencia, ''), 20), left(coalesce(y.concepto, ''), 258), NOT e.banco
    FROM e, zlineasproceso(pcuentas, pcargos, pabonos, preferencias, pconceptos) y
    WHERE NOT zblank(y.cuenta) AND y.existe AND y.tipo = 1
    ORDER BY y.orden;
    GET DIAGNOSTICS vescritas = ROW_COUNT;
    IF vescritas = vlineas THEN
      RETURN;
    END IF;
  END IF;
  SELECT x.sucursalid, x.periodoid, p.abierto INTO z
  FROM poliza x JOIN periodo p ON p.periodoid = x.periodoid
  WHERE x.polizaid = ppolizaid
  FOR SHARE OF p;
  SELECT count(*) AS lineas, coalesce(sum(x.cargo), 0) AS cargos, coalesce(sum(x.abono), 0) AS abonos,
         coalesce(bool_or(zblank(x.cuenta) OR NOT x.existe OR x.tipo <> 1), false) AS malas
  INTO s
  FROM zlineasproceso(pcuentas, pcargos, pabonos, preferencias, pconceptos) x;
  IF s.lineas = 0 THEN
    RETURN;
  END IF;
  -- A line that cannot be written: the refusals in the order of the lines, the entry's after the first
  -- line's account is known to be configured.
  IF s.malas THEN
    FOR l IN SELECT * FROM zlineasproceso(pcuentas, pcargos, pabonos, preferencias, pconceptos) x ORDER BY x.orden
    LOOP
      IF zblank(l.cuenta) THEN
        RAISE EXCEPTION 'No está configurada la cuenta contable para: %', l.concepto;
      END IF;
      IF NOT vcabecera THEN
        IF z.periodoid IS NULL THEN
          RAISE EXCEPTION 'La poliza % no existe', coalesce(ppolizaid, 0);
        END IF;
        IF NOT z.abierto THEN
          PERFORM zperiodoabierto(z.periodoid); -- raises with the period's own message
        END IF;
        vcabecera := true;
      END IF;
      IF NOT l.existe THEN
        RAISE EXCEPTION 'La cuenta % no existe', btrim(l.cuenta);
      END IF;
      IF l.tipo <> 1 THEN
        RAISE EXCEPTION '%', 'La cuenta ' || btrim(l.cuenta) || E' no es afectable.\nDebe seleccionar una cuenta afectable.';
      END IF;
    END LOOP;
  END IF;
  IF z.periodoid IS NULL THEN
    RAISE EXCEPTION 'La poliza % no existe', coalesce(ppolizaid, 0);
  END IF;
  IF NOT z.abierto THEN
    PERFORM zperiodoabierto(z.periodoid);
  END IF;
  IF s.cargos <> s.abonos THEN
    RAISE EXCEPTION 'Las líneas que un proceso escribe juntas en la póliza % no cuadran', ppolizaid;
  END IF;
  -- Not reached: the arrays are read here as zlineasproceso reads them, so a set that passes every check
  -- above was written by the insert.
  RAISE EXCEPTION 'Las líneas que un proceso escribe juntas en la póliza % no se escribieron', ppolizaid;
END $$;
