-- What the group loan payment window of the cash desk shows: one payment row per member loan of a group
-- application, from the loan engine's zadeudo and zadeudoliquidacion (db/loans/motor.sql; rules in
-- db/loans/REGLAS.md). Nothing here writes: the window queues lines that fabonoprestamo applies.

-- The group application that a payment window names by the number of one of its member loans. The client at
-- the till must be one of the group's members.
CREATE OR REPLACE FUNCTION zprestamogrupopago(pclienteid integer, pprestamo text) RETURNS prestamo
LANGUAGE plpgsql STABLE AS $$
DECLARE
  p prestamo%ROWTYPE := zprestamonumero(pprestamo);
BEGIN
  IF p.grupoid <= 1 THEN
    RAISE EXCEPTION 'El préstamo % no es de un grupo', p.noprestamo;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM integrante i WHERE i.grupoid = p.grupoid AND i.clienteid = pclienteid) THEN
    RAISE EXCEPTION 'El cliente % no es integrante del grupo %', pclienteid,
      (SELECT btrim(g.nombre) FROM grupo g WHERE g.grupoid = p.grupoid);
  END IF;
  RETURN p;
END $$;

-- The member loans of that application that take payments (in force or overdue), in the order of the
-- members' numbers.
CREATE OR REPLACE FUNCTION zprestamosgrupopago(p prestamo) RETURNS SETOF prestamo
LANGUAGE sql STABLE AS $$
  SELECT x.* FROM prestamo x LEFT JOIN integrante i ON i.integranteid = x.integranteid
  WHERE x.grupoid = p.grupoid AND x.nosolicitud = p.nosolicitud AND x.sucursalid = p.sucursalid
    AND x.estatusprestamoid IN (3, 4) AND x.noprestamo IS NOT NULL
  ORDER BY i.nointegrante, x.prestamoid;
$$;

-- A member loan's payment row in the 22 columns of the group window: the individual window's first 22, its
-- tax on interest and late interest alone.
CREATE OR REPLACE FUNCTION zrenglonpagogrupo(p prestamo, preferencia integer, pnopago integer, pcapital numeric,
                                             pinteres numeric, pmoratorio numeric, potros numeric, piva numeric,
                                             patraso integer)
RETURNS SETOF zpagogrupo
LANGUAGE sql STABLE AS $$
  SELECT r.prestamoid, r.referencia, r.clave, r.nombre, r.nopago, r.capital, r.interes, r.moratorio, r.otros, r.iva,
         r.subtotal, r.pago, r.mov1, r.mov2, r.total, r.clienteid, r.contratoid1, r.atraso, r.contratoid2, r.saldo,
         r.producto1, r.producto2
  FROM zrenglonpago(p, preferencia, pnopago, pcapital, pinteres, pmoratorio, potros, piva, patraso, false) r;
$$;

-- The amounts due of each member loan at a date, one row each in the 22 columns of the window: everything
-- due by then, the overdue instalments together and numbered by the latest of them (fabonoprestamo pays the
-- oldest first); 0 and nothing due for a member who owes nothing yet. The tax is the tax on interest and late
-- interest alone: the group window charges none on other charges. Saldo is the member loan's unpaid capital.
CREATE OR REPLACE FUNCTION scalculopagogrupo(pclienteid integer, pprestamo text, pfecha text)
RETURNS SETOF zpagogrupo
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := coalesce(ztextdate(pfecha), current_date);
  x prestamo%ROWTYPE;
  v record;
  vref integer := 0;
BEGIN
  FOR x IN SELECT * FROM zprestamosgrupopago(zprestamogrupopago(pclienteid, pprestamo)) LOOP
    SELECT coalesce(max(d.noamortizacion), 0) AS nopago, coalesce(sum(d.capital), 0) AS capital,
           coalesce(sum(d.interes), 0) AS interes, coalesce(sum(d.moratorio), 0) AS moratorio,
           coalesce(sum(d.otros), 0) AS otros, coalesce(sum(d.iva), 0) AS iva,
           coalesce(max(d.diasatraso), 0) AS atraso
    INTO v FROM zadeudo(x.prestamoid, vfecha) d WHERE d.vencida;
    vref := vref + 1;
    RETURN QUERY SELECT * FROM zrenglonpagogrupo(x, vref, v.nopago, v.capital, v.interes, v.moratorio, v.otros, v.iva,
                                                 v.atraso);
  END LOOP;
END $$;

-- Settling every member loan at the date, one row each, as the individual payoff settles a loan: all the
-- capital, the interest, charges and tax of what is due and the late interest with its tax, numbered by the
-- loan's last instalment.
CREATE OR REPLACE FUNCTION scalculopagogrupoliquidar(pclienteid integer, pprestamo text, pfecha text)
RETURNS SETOF zpagogrupo
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := coalesce(ztextdate(pfecha), current_date);
  x prestamo%ROWTYPE;
  l record;
  vref integer := 0;
BEGIN
  FOR x IN SELECT * FROM zprestamosgrupopago(zprestamogrupopago(pclienteid, pprestamo)) LOOP
    SELECT * INTO l FROM zadeudoliquidacion(x.prestamoid, vfecha);
    vref := vref + 1;
    RETURN QUERY SELECT * FROM zrenglonpagogrupo(x, vref, l.noamortizacion, l.capital, l.interes, l.moratorio,
                                                 l.otros, l.iva, l.diasatraso);
  END LOOP;
END $$;
