-- Journal entries written by processes (cash desk, loan disbursements and payments, accruals): one header in
-- the open period of its date, then its lines. The balance is enforced at commit like any other entry.

-- The open period of a branch's date (the ordinary months; 13 is only for year-end adjustments).
CREATE OR REPLACE FUNCTION zperiodofecha(psucursalid integer, pfecha date) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vid integer;
BEGIN
  SELECT p.periodoid INTO vid FROM periodo p
  WHERE p.sucursalid = psucursalid AND p.ejercicio = extract(year FROM pfecha)::int
    AND p.periodo = extract(month FROM pfecha)::int;
  IF vid IS NULL THEN
    RAISE EXCEPTION 'No existe el periodo contable %/% de la sucursal %',
      lpad(extract(month FROM pfecha)::text, 2, '0'), extract(year FROM pfecha), psucursalid;
  END IF;
  PERFORM zperiodoabierto(vid);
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
-- year-end closing goes to period 13). The entry's trigger still requires the period open, of the branch,
-- and covering the date. The entry's number is drawn when its transaction commits (zpolizacuadradaalcommit).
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
  PERFORM zperiodoabierto(pperiodoid);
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

-- Lines of a process entry that balance among themselves, written in one INSERT (the arrays in step, one
-- element a line, each treated as zmovimientoproceso treats its line). The entry's period and the accounts are
-- checked here once for the set, so its lines skip the per-line triggers (movipoliza.proceso); an entry a
-- process creates is still checked whole at commit.
CREATE OR REPLACE FUNCTION zmovimientosproceso(ppolizaid integer, pcuentas text[], pcargos numeric[],
                                               pabonos numeric[], preferencias text[], pconceptos text[])
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  z record;
  l record;
  vcargo numeric(18,2);
  vabono numeric(18,2);
  vcuentas text[] := '{}';
  vcargos numeric[] := '{}';
  vabonos numeric[] := '{}';
  vreferencias text[] := '{}';
  vconceptos text[] := '{}';
  vtotalcargo numeric := 0;
  vtotalabono numeric := 0;
  vchequera integer;
BEGIN
  FOR l IN
    SELECT x.cuenta, x.cargo, x.abono, x.referencia, x.concepto, c.tipo, c.cuenta IS NOT NULL AS existe
    FROM unnest(pcuentas, pcargos, pabonos, preferencias, pconceptos) WITH ORDINALITY
         AS x (cuenta, cargo, abono, referencia, concepto, orden)
    LEFT JOIN catalogo c ON c.cuenta = btrim(x.cuenta)::character(40)
    ORDER BY x.orden
  LOOP
    vcargo := round(coalesce(l.cargo, 0), 2);
    vabono := round(coalesce(l.abono, 0), 2);
    IF vcargo < 0 THEN vabono := vabono - vcargo; vcargo := 0; END IF;
    IF vabono < 0 THEN vcargo := vcargo - vabono; vabono := 0; END IF;
    CONTINUE WHEN vcargo = vabono;
    IF vcargo > 0 AND vabono > 0 THEN
      IF vcargo > vabono THEN vcargo := vcargo - vabono; vabono := 0; ELSE vabono := vabono - vcargo; vcargo := 0; END IF;
    END IF;
    IF zblank(l.cuenta) THEN
      RAISE EXCEPTION 'No está configurada la cuenta contable para: %', l.concepto;
    END IF;
    IF vcuentas = '{}' THEN
      SELECT x.sucursalid, x.periodoid, p.abierto INTO z
      FROM poliza x JOIN periodo p ON p.periodoid = x.periodoid
      WHERE x.polizaid = ppolizaid
      FOR SHARE OF p;
      IF NOT FOUND THEN
        RAISE EXCEPTION 'La poliza % no existe', coalesce(ppolizaid, 0);
      END IF;
      IF NOT z.abierto THEN
        PERFORM zperiodoabierto(z.periodoid); -- raises with the period's own message
      END IF;
    END IF;
    IF NOT l.existe THEN
      RAISE EXCEPTION 'La cuenta % no existe', btrim(l.cuenta);
    END IF;
    IF l.tipo <> 1 THEN
      RAISE EXCEPTION '%', 'La cuenta ' || btrim(l.cuenta) || E' no es afectable.\nDebe seleccionar una cuenta afectable.';
    END IF;
    vcuentas := vcuentas || btrim(l.cuenta);
    vcargos := vcargos || vcargo::numeric;
    vabonos := vabonos || vabono::numeric;
    vreferencias := vreferencias || left(coalesce(l.referencia, ''), 20);
    vconceptos := vconceptos || left(coalesce(l.concepto, ''), 258);
    vtotalcargo := vtotalcargo + vcargo;
    vtotalabono := vtotalabono + vabono;
  END LOOP;
  IF vcuentas = '{}' THEN
    RETURN;
  END IF;
  IF vtotalcargo <> vtotalabono THEN
    RAISE EXCEPTION 'Las líneas que un proceso escribe juntas en la póliza % no cuadran', ppolizaid;
  END IF;
  INSERT INTO movipoliza (sucursalid, periodoid, polizaid, cuenta, cargo, abono, referencia, concepto, proceso)
  SELECT z.sucursalid, z.periodoid, ppolizaid, x.cuenta, x.cargo, x.abono, x.referencia, x.concepto, true
  FROM unnest(vcuentas, vcargos, vabonos, vreferencias, vconceptos) WITH ORDINALITY
       AS x (cuenta, cargo, abono, referencia, concepto, orden)
  ORDER BY x.orden;
  -- What zmovipolizachequera does for other lines: an entry that books a bank movement moves its checkbook.
  SELECT b.chequeraid INTO vchequera FROM movibanco b WHERE b.polizaid = ppolizaid;
  IF vchequera IS NOT NULL THEN
    PERFORM zactualizasaldoschequera(vchequera);
  END IF;
END $$;
