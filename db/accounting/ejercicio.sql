-- The year-end close of a fiscal year and the transfer of an account's balance to another account.
-- Both post process entries; balances are never copied: the next year's openings are derived from the lines
-- (zsaldos), so once the closing entry stands, income and expense open the next year at 0.

-- The closing period 13 of a year in every branch, for the fiscal-year window: the columns of speriodos,
-- status 1 while the branch's year is open (a branch without the year comes with period id 0 and status 0).
CREATE OR REPLACE FUNCTION speriodocierreejercicio(pejercicio integer)
RETURNS TABLE (sucursalid integer, nombre varchar, periodoid integer, ejercicio integer, periodo integer,
               estatus integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.sucursalid, s.nombre, coalesce(p.periodoid, 0), pejercicio, 13, zflag(coalesce(NOT e.cerrado, false))
  FROM sucursal s
  LEFT JOIN ejercicio e ON e.sucursalid = s.sucursalid AND e.ejercicio = pejercicio
  LEFT JOIN periodo p ON p.sucursalid = s.sucursalid AND p.ejercicio = pejercicio AND p.periodo = 13
  ORDER BY s.sucursalid;
$$;

-- A postable account by its code, or the refusal that names it.
CREATE OR REPLACE FUNCTION zcuentaafectable(pcuenta text) RETURNS catalogo
LANGUAGE plpgsql STABLE AS $$
DECLARE
  c catalogo%ROWTYPE;
BEGIN
  IF zblank(pcuenta) THEN
    RAISE EXCEPTION 'No ha especificado la cuenta';
  END IF;
  SELECT * INTO c FROM catalogo x WHERE x.cuenta = zcodigocuenta(pcuenta)::character(40);
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La cuenta % no existe', zcodigocuenta(pcuenta);
  END IF;
  IF c.tipo <> 1 THEN
    RAISE EXCEPTION '%',
      'La cuenta ' || rtrim(c.cuenta) || E' no es afectable.\nDebe seleccionar una cuenta afectable.';
  END IF;
  RETURN c;
END $$;

-- Closes a fiscal year in every branch, in the caller's transaction: each branch gets one closing entry in
-- its period 13, dated 31 December, that brings every income and expense account to zero against the
-- given capital account; then period 13 is closed and the year marked closed with the serie. Returns the
-- number of closing entries (a branch with nothing to close gets none).
CREATE OR REPLACE FUNCTION pcierraejercicio(pcuenta text, pserie text, pejercicio integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  c catalogo%ROWTYPE;
  vserie text := btrim(pserie);
  vfecha date;
  vconcepto text := 'CIERRE DEL EJERCICIO ' || pejercicio;
  vreferencia text := 'CIERRE ' || pejercicio;
  v record;
  vsucursal integer;
  vpoliza integer;
  vtotal numeric := 0;
  vpolizas integer := 0;
BEGIN
  u := zllamador('pcierraejercicio');
  PERFORM ztextos(pcuenta, pserie);
  PERFORM zexigeserie(u, pserie);
  IF pejercicio IS NULL OR pejercicio NOT BETWEEN 1900 AND 2999 THEN
    RAISE EXCEPTION 'Ejercicio inválido: %', coalesce(pejercicio::text, '');
  END IF;
  IF zblank(pserie) THEN
    RAISE EXCEPTION 'No ha especificado la serie';
  END IF;
  c := zcuentaafectable(pcuenta);
  IF c.rubro <> 2 THEN
    RAISE EXCEPTION 'La cuenta % no es de capital: el resultado del ejercicio se cierra contra una cuenta de capital',
      rtrim(c.cuenta);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ejercicio e WHERE e.ejercicio = pejercicio) THEN
    RAISE EXCEPTION 'No existe el ejercicio %', pejercicio;
  END IF;

  -- Every branch takes part, one without the year too, so that no branch opens the year once it is closed.
  -- The years stay locked: no period of them is opened while the close runs.
  INSERT INTO ejercicio (sucursalid, ejercicio) SELECT s.sucursalid, pejercicio FROM sucursal s ON CONFLICT DO NOTHING;
  PERFORM 1 FROM ejercicio e WHERE e.ejercicio = pejercicio ORDER BY e.sucursalid FOR UPDATE;
  IF EXISTS (SELECT 1 FROM ejercicio e WHERE e.ejercicio = pejercicio AND e.cerrado) THEN
    RAISE EXCEPTION 'El ejercicio % ya está cerrado', pejercicio;
  END IF;
  -- The closing takes the balances built up by all earlier lines: an earlier year still open could change
  -- them after this close.
  SELECT e.sucursalid, e.ejercicio INTO v FROM ejercicio e
  WHERE e.ejercicio < pejercicio AND NOT e.cerrado
    AND EXISTS (SELECT 1 FROM periodo p WHERE p.sucursalid = e.sucursalid AND p.ejercicio = e.ejercicio)
  ORDER BY e.ejercicio, e.sucursalid LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'El ejercicio % de la sucursal % no está cerrado: los ejercicios se cierran en orden',
      v.ejercicio, v.sucursalid;
  END IF;
  SELECT p.sucursalid, p.periodo INTO v FROM periodo p
  WHERE p.ejercicio = pejercicio AND p.periodo <= 12 AND p.abierto
  ORDER BY p.sucursalid, p.periodo LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION
      'El periodo % de la sucursal % está abierto: cierre los periodos 1 a 12 antes de cerrar el ejercicio',
      lpad(v.periodo::text, 2, '0') || '/' || pejercicio, v.sucursalid;
  END IF;

  -- Period 13 of every branch, locked before the balances are read: the writes in flight finish first.
  SELECT f.final INTO vfecha FROM zfechasperiodo(pejercicio, 13) f;
  INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie)
  SELECT s.sucursalid, pejercicio, 13, vfecha, vfecha, true, left(vserie, 3) FROM sucursal s
  ON CONFLICT (sucursalid, ejercicio, periodo) DO NOTHING;
  PERFORM 1 FROM periodo p WHERE p.ejercicio = pejercicio AND p.periodo = 13 ORDER BY p.sucursalid FOR UPDATE;

  FOR v IN
    SELECT m.sucursalid, m.cuenta, sum(m.cargo) - sum(m.abono) AS saldo
    FROM movipoliza m
    JOIN periodo p ON p.periodoid = m.periodoid
    JOIN catalogo k ON k.cuenta = m.cuenta
    WHERE p.ejercicio <= pejercicio AND k.rubro IN (3, 4)
    GROUP BY m.sucursalid, m.cuenta
    HAVING sum(m.cargo) <> sum(m.abono)
    ORDER BY m.sucursalid, m.cuenta
  LOOP
    IF vsucursal IS DISTINCT FROM v.sucursalid THEN
      IF vpoliza IS NOT NULL THEN
        PERFORM zmovimientoproceso(vpoliza, c.cuenta, vtotal, 0, vreferencia, 'RESULTADO DEL EJERCICIO ' || pejercicio);
      END IF;
      vsucursal := v.sucursalid;
      vtotal := 0;
      vpoliza := zpolizaprocesoperiodo(
        (SELECT p.periodoid FROM periodo p WHERE p.sucursalid = v.sucursalid AND p.ejercicio = pejercicio
           AND p.periodo = 13),
        v.sucursalid, vserie, vfecha, 'D', vconcepto, 'CIERRE');
      vpolizas := vpolizas + 1;
    END IF;
    -- The balance to the other side: a debit balance is credited, a credit balance debited.
    PERFORM zmovimientoproceso(vpoliza, v.cuenta, 0, v.saldo, vreferencia, vconcepto);
    vtotal := vtotal + v.saldo;
  END LOOP;
  IF vpoliza IS NOT NULL THEN
    PERFORM zmovimientoproceso(vpoliza, c.cuenta, vtotal, 0, vreferencia, 'RESULTADO DEL EJERCICIO ' || pejercicio);
  END IF;

  FOR v IN SELECT p.periodoid FROM periodo p WHERE p.ejercicio = pejercicio AND p.periodo = 13 ORDER BY p.sucursalid
  LOOP
    PERFORM zcierraperiodo(v.periodoid, vserie);
  END LOOP;
  UPDATE ejercicio e SET cerrado = true, fechacierre = now(), seriecierre = left(vserie, 3)
  WHERE e.ejercicio = pejercicio;
  RETURN vpolizas;
END $$;

-- Moves the whole balance of one account of a branch to another, in one entry of today's open period: a debit
-- balance is credited to the first account and debited to the second, a credit balance the other way round.
-- The balance is that of every line up to today's period; for an income or expense account only this year's
-- lines, as an earlier year's result still there is moved to capital by that year's close. Returns the entry's id.
CREATE OR REPLACE FUNCTION ptraspasasaldos(psucursalid integer, pcuentainicial text, pcuentafinal text)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
  vinicial catalogo%ROWTYPE;
  vfinal catalogo%ROWTYPE;
  p periodo%ROWTYPE;
  vserie text;
  vsaldo numeric;
  vid integer;
BEGIN
  u := zllamador('ptraspasasaldos');
  PERFORM ztextos(pcuentainicial, pcuentafinal);
  PERFORM zsucursalexiste(psucursalid, 'Seleccione una sucursal');
  PERFORM zexigesucursal(u, psucursalid, 101);
  IF zblank(pcuentainicial) OR zblank(pcuentafinal) THEN
    RAISE EXCEPTION 'No ha especificado la cuenta';
  END IF;
  IF zcodigocuenta(pcuentainicial) = zcodigocuenta(pcuentafinal) THEN
    RAISE EXCEPTION 'La cuenta inicial y la final deben ser distintas';
  END IF;
  vinicial := zcuentaafectable(pcuentainicial);
  vfinal := zcuentaafectable(pcuentafinal);
  vserie := rtrim(u.serie);
  IF vserie IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la serie';
  END IF;
  SELECT * INTO p FROM periodo x WHERE x.periodoid = zperiodofecha(psucursalid, current_date);

  -- No line reaches the first account while its balance is read and moved (a second transfer waits too).
  PERFORM 1 FROM catalogo x WHERE x.cuenta = vinicial.cuenta FOR UPDATE;
  SELECT coalesce(sum(m.cargo), 0) - coalesce(sum(m.abono), 0) INTO vsaldo
  FROM movipoliza m JOIN periodo x ON x.periodoid = m.periodoid
  WHERE m.sucursalid = psucursalid AND m.cuenta = vinicial.cuenta
    AND (x.ejercicio, x.periodo) <= (p.ejercicio, p.periodo)
    AND (vinicial.rubro NOT IN (3, 4) OR x.ejercicio = p.ejercicio);
  IF vsaldo = 0 THEN
    RAISE EXCEPTION 'La cuenta % no tiene saldo en la sucursal %', rtrim(vinicial.cuenta), psucursalid;
  END IF;

  vid := zpolizaproceso(psucursalid, vserie, current_date, 'D',
                        'TRASPASO DE SALDO DE LA CUENTA ' || rtrim(vinicial.cuenta) || ' A LA CUENTA ' ||
                        rtrim(vfinal.cuenta), 'TRASPASO');
  PERFORM zmovimientoproceso(vid, vinicial.cuenta, 0, vsaldo, 'TRASPASO',
                             'TRASPASO A LA CUENTA ' || rtrim(vfinal.cuenta));
  PERFORM zmovimientoproceso(vid, vfinal.cuenta, vsaldo, 0, 'TRASPASO',
                             'TRASPASO DE LA CUENTA ' || rtrim(vinicial.cuenta));
  RETURN vid;
END $$;
