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
-- and covering the date.
CREATE OR REPLACE FUNCTION zpolizaprocesoperiodo(pperiodoid integer, psucursalid integer, pserie text, pfecha date,
                                                 ptipo text, pconcepto text, porigen text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  vtipo character(1) := ztipopoliza(ptipo);
  vnumero integer;
  vid integer;
BEGIN
  IF zblank(porigen) THEN
    RAISE EXCEPTION 'Una póliza de proceso debe indicar su origen';
  END IF;
  PERFORM zperiodoabierto(pperiodoid);
  vnumero := ztomanumeropoliza(pperiodoid, vtipo);
  INSERT INTO poliza (sucursalid, serie, periodoid, fecha, tipo, numero, numerointerno, tipointerno, concepto, origen,
                      seriealta)
  VALUES (psucursalid, btrim(pserie), pperiodoid, pfecha, vtipo, vnumero, vnumero, 'A', left(rtrim(pconcepto), 255),
          porigen, btrim(pserie))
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
