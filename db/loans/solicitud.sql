-- What the loan application window asks about a client before the loan is saved: the loan cycle, the
-- internal scoring, the credit bureau's rating and the savings (reciprocity) the loan requires.

-- A loan that has gone out to the client: disbursed at once or through one of its tranche loans.
CREATE OR REPLACE FUNCTION zprestamootorgado(pprestamoid integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT zprestamoentregado(pprestamoid)
      OR EXISTS (SELECT 1 FROM prestamo t WHERE t.prestamopadreid = pprestamoid AND zprestamoentregado(t.prestamoid));
$$;

-- The client's next loan cycle: 1 + the loans already disbursed to the client (a tranche loan is part of
-- its loan, not one more).
CREATE OR REPLACE FUNCTION fcicloprestamo(pclienteid integer)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT 1 + count(*)::integer FROM prestamo p
  WHERE p.clienteid = pclienteid AND pclienteid > 0 AND p.prestamopadreid IS NULL
    AND zprestamootorgado(p.prestamoid);
$$;

-- The client's scoring, 0 to 1000, from the repayment of the instalments already due on the client's
-- loans: 1000 less 10 points per day of average delay, less 150 points per restructuring. An
-- instalment paid is late by the days between its due date and its last payment; one still owed, by the
-- days it has been due. A client without any instalment due and without restructured loans scores 500.
CREATE OR REPLACE FUNCTION fcalificacionscoring(pclienteid integer)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vcuotas integer;
  vatraso numeric;
  vreestructuras integer;
BEGIN
  SELECT count(*)::integer,
         coalesce(avg(CASE WHEN x.estatus = 2 THEN greatest(coalesce(x.fechapago, x.fechavencimiento)
                                                              - x.fechavencimiento, 0)
                           ELSE current_date - x.fechavencimiento END), 0)
  INTO vcuotas, vatraso
  FROM amortizacion x JOIN prestamo p ON p.prestamoid = x.prestamoid
  WHERE p.clienteid = pclienteid AND x.fechavencimiento < current_date;
  -- The restructuring counter passes on to every later loan of the chain, renewals included: only a loan whose
  -- counter is above its origin's was made by a restructuring.
  SELECT count(*)::integer INTO vreestructuras FROM prestamo p
  LEFT JOIN prestamo o ON o.prestamoid = p.prestamoorigenid
  WHERE p.clienteid = pclienteid AND p.noreestructuras > coalesce(o.noreestructuras, 0);
  IF coalesce(pclienteid, 0) <= 0 OR (vcuotas = 0 AND vreestructuras = 0) THEN
    RETURN 500;
  END IF;
  RETURN greatest(0, least(1000, round(1000 - 10 * vatraso - 150 * vreestructuras)))::integer;
END $$;

-- The bureau's rating of the client as it was recorded on the client's latest loan that carries one; 0
-- when none does.
CREATE OR REPLACE FUNCTION fcalificacionburo(pclienteid integer)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce((SELECT p.calificacionburo FROM prestamo p
                   WHERE p.clienteid = pclienteid AND p.calificacionburo > 0
                   ORDER BY p.fecha DESC NULLS LAST, p.prestamoid DESC LIMIT 1), 0);
$$;

-- The savings a loan of the product requires of the client: the amount divided by the product's "tantos",
-- to the cent. 0 for an unknown product or client, a product without tantos, or no amount. Keys as typed:
-- blanks around them and case do not matter.
CREATE OR REPLACE FUNCTION freciprocidadsolicitud(pproducto text, pclave text, pmonto numeric)
RETURNS numeric LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vtantos integer;
BEGIN
  PERFORM zimportes(pmonto);
  SELECT a.tantos INTO vtantos FROM productoa a WHERE a.producto = upper(btrim(coalesce(pproducto, '')));
  IF coalesce(vtantos, 0) <= 0 OR coalesce(pmonto, 0) <= 0
     OR NOT EXISTS (SELECT 1 FROM cliente c WHERE upper(btrim(c.clave)) = zclaveclientenorm(pclave)
                                              AND btrim(c.clave) <> '' AND c.clienteid <> 1) THEN
    RETURN 0;
  END IF;
  RETURN round(pmonto / vtantos, 2);
END $$;

-- The member loans of one application: those of the group with that application number, tranche loans
-- left out (they are parts of their loan); for an individual loan (group 1) the loan itself. Columns as the
-- group window and the printed loan forms read them: member loan, member number (1 for an individual loan),
-- key, name, amount, reciprocity, scoring, bureau rating, cycle and member type. By member number.
CREATE OR REPLACE FUNCTION sintegrantesprestamo(pgrupoid integer, pnosolicitud integer)
RETURNS TABLE (prestamoid integer, nointegrante integer, clave text, nombre text, monto numeric,
               reciprocidad numeric, calificacionscoring numeric, calificacionburo integer, ciclo integer,
               tipointegrante integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.prestamoid, CASE WHEN p.grupoid = 1 THEN 1 ELSE coalesce(i.nointegrante, 0) END, btrim(c.clave)::text,
         zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), p.monto, p.reciprocidad,
         trim_scale(p.calificacionscoring), p.calificacionburo, p.ciclo, p.tipointegrante
  FROM prestamo p
  JOIN cliente c ON c.clienteid = p.clienteid
  LEFT JOIN integrante i ON i.grupoid = p.grupoid AND i.clienteid = p.clienteid
  WHERE p.grupoid = pgrupoid AND p.nosolicitud = pnosolicitud AND p.prestamopadreid IS NULL
  ORDER BY 2, 1;
$$;
