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

-- What a member loan owes at a date instalment by instalment, as the group is charged: the engine's zadeudo
-- as it stands (instalments up to pnopago count as due; its tax is that of interest and late interest), with
-- no tax on other charges added, as the individual window adds it. The group window's rows, the group's
-- statement of debt (fadeudogrupalxml) and the collection alert all read it, so they ask for what the till
-- takes.
CREATE OR REPLACE FUNCTION zadeudogrupo(pprestamoid integer, pfecha date, pnopago integer DEFAULT 0)
RETURNS TABLE (noamortizacion integer, fechavencimiento date, vencida boolean, capital numeric, interes numeric,
               moratorio numeric, iva numeric, otros numeric, diasatraso integer)
LANGUAGE sql STABLE AS $$
  SELECT d.noamortizacion, d.fechavencimiento, d.vencida, d.capital, d.interes, d.moratorio, d.iva, d.otros,
         d.diasatraso
  FROM zadeudo(pprestamoid, pfecha, pnopago) d;
$$;

-- The rows of the group window for the application of loan p at a date, one per member loan that takes
-- payments: everything due by then, the overdue instalments together and numbered by the latest of them
-- (fabonoprestamo pays the oldest first); 0 and nothing due for a member who owes nothing yet. Saldo is the
-- member loan's unpaid capital. The window shows them and the group's statement of debt totals them.
CREATE OR REPLACE FUNCTION zpagosgrupo(p prestamo, pfecha date)
RETURNS SETOF zpagogrupo
LANGUAGE plpgsql STABLE AS $$
DECLARE
  x prestamo%ROWTYPE;
  v record;
  vref integer := 0;
BEGIN
  FOR x IN SELECT * FROM zprestamosgrupopago(p) LOOP
    SELECT coalesce(max(d.noamortizacion), 0) AS nopago, coalesce(sum(d.capital), 0) AS capital,
           coalesce(sum(d.interes), 0) AS interes, coalesce(sum(d.moratorio), 0) AS moratorio,
           coalesce(sum(d.otros), 0) AS otros, coalesce(sum(d.iva), 0) AS iva,
           coalesce(max(d.diasatraso), 0) AS atraso
    INTO v FROM zadeudogrupo(x.prestamoid, pfecha) d WHERE d.vencida;
    vref := vref + 1;
    RETURN QUERY SELECT * FROM zrenglonpagogrupo(x, vref, v.nopago, v.capital, v.interes, v.moratorio, v.otros, v.iva,
                                                 v.atraso);
  END LOOP;
END $$;

-- The group window's rows at a date (zpagosgrupo) for the group loan that one of its member loans names.
CREATE OR REPLACE FUNCTION scalculopagogrupo(pclienteid integer, pprestamo text, pfecha text)
RETURNS SETOF zpagogrupo
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := coalesce(ztextdate(pfecha), current_date);
BEGIN
  RETURN QUERY SELECT * FROM zpagosgrupo(zprestamogrupopago(pclienteid, pprestamo), vfecha);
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
