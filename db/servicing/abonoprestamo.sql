-- What the loan payment windows of the cash desk show: a client's loans in force and the amounts due of one
-- of them at a date, as payment rows. Every amount comes from the loan engine's zadeudo (db/loans/motor.sql);
-- rules in db/loans/REGLAS.md. They write nothing: the windows queue lines that fabonoprestamo applies.

-- The loans of a client that fabonoprestamo accepts payments for (in force or overdue): id, number and
-- unpaid capital, oldest first.
CREATE OR REPLACE FUNCTION sprestamosvigentes(pclienteid integer)
RETURNS TABLE (prestamoid integer, noprestamo text, saldoinsoluto numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.prestamoid, p.noprestamo::text, p.saldoinsoluto
  FROM prestamo p
  WHERE p.clienteid = pclienteid AND p.estatusprestamoid IN (3, 4) AND p.noprestamo IS NOT NULL
  ORDER BY p.prestamoid;
$$;

-- The tax rate a payment window splits a loan's payment at: the loan's own (ztasaivaprestamo), whichever
-- branch's till takes it. Null for a loan that does not exist.
CREATE OR REPLACE FUNCTION stasaivaprestamo(pprestamoid integer) RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT ztasaivaprestamo(p) FROM prestamo p WHERE p.prestamoid = pprestamoid;
$$;

-- The loan a payment window names by its number (case and surrounding blanks ignored); it must exist.
CREATE OR REPLACE FUNCTION zprestamonumero(pprestamo text) RETURNS prestamo
LANGUAGE plpgsql STABLE AS $$
DECLARE
  p prestamo%ROWTYPE;
BEGIN
  IF zblank(pprestamo) THEN
    RAISE EXCEPTION 'No ha especificado el préstamo';
  END IF;
  SELECT * INTO p FROM prestamo x WHERE x.noprestamo = upper(btrim(pprestamo));
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El préstamo % no existe', upper(btrim(pprestamo));
  END IF;
  RETURN p;
END $$;

-- The loan a payment window names by its number, after the checks a payment would meet.
CREATE OR REPLACE FUNCTION zprestamopago(pclienteid integer, pprestamo text) RETURNS prestamo
LANGUAGE plpgsql STABLE AS $$
DECLARE
  p prestamo%ROWTYPE := zprestamonumero(pprestamo);
BEGIN
  IF p.clienteid <> coalesce(pclienteid, 0) THEN
    RAISE EXCEPTION 'El préstamo % no es del cliente %', p.noprestamo, pclienteid;
  END IF;
  IF p.estatusprestamoid NOT IN (3, 4) THEN
    RAISE EXCEPTION 'El préstamo % no está vigente', p.noprestamo;
  END IF;
  RETURN p;
END $$;

-- The name a payment row shows: the razón social of a legal person, else the given names and surnames.
CREATE OR REPLACE FUNCTION znombrepago(c cliente) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN c.personaid = 2 AND btrim(c.razonsocial) <> '' THEN btrim(c.razonsocial)
              ELSE btrim(concat_ws(' ', btrim(c.nombre), btrim(c.paterno), btrim(c.materno))) END;
$$;

-- The client's columns of a payment row: key, name, and the first two active savings contracts that take
-- deposits (fixed-term investments excluded) with their products; 0 and '' where there is none.
CREATE OR REPLACE FUNCTION zclientepago(pclienteid integer, OUT clave text, OUT nombre text,
                                        OUT contratoid1 integer, OUT producto1 text, OUT contratoid2 integer,
                                        OUT producto2 text)
LANGUAGE sql STABLE AS $$
  SELECT btrim(c.clave), znombrepago(c),
         coalesce(k.ids[1], 0), coalesce(k.productos[1], ''), coalesce(k.ids[2], 0), coalesce(k.productos[2], '')
  FROM cliente c
  CROSS JOIN LATERAL (
    SELECT array_agg(x.contratoid ORDER BY x.contratoid) AS ids,
           array_agg(x.productopid::text ORDER BY x.contratoid) AS productos
    FROM (SELECT ct.contratoid, ct.productopid FROM contrato ct JOIN productop y ON y.productopid = ct.productopid
          WHERE ct.clienteid = c.clienteid AND ct.estatuscontratoid = 1 AND y.aceptadepositos
            AND y.clasificacionproductoid <> 2
          ORDER BY ct.contratoid LIMIT 2) x) k
  WHERE c.clienteid = pclienteid;
$$;

-- The rows of the payment windows: the group window's 22 columns (zpagogrupo), and the individual window's 24,
-- the same and the two waivers (zpagoindividual). A database from before these types has the functions that
-- return them returning the same columns as a table: those are dropped here, to be made anew.
DO $do$
DECLARE
  vcolumnas text := 'prestamoid integer, referencia integer, clave text, nombre text, nopago integer, '
    'capital numeric, interes numeric, moratorio numeric, otros numeric, iva numeric, subtotal numeric, '
    'pago numeric, mov1 numeric, mov2 numeric, total numeric, clienteid integer, contratoid1 integer, '
    'atraso integer, contratoid2 integer, saldo numeric, producto1 text, producto2 text';
  f regprocedure;
BEGIN
  IF to_regtype('zpagogrupo') IS NULL THEN
    EXECUTE format('CREATE TYPE zpagogrupo AS (%s)', vcolumnas);
    EXECUTE format('CREATE TYPE zpagoindividual AS (%s, bonificacioninteres numeric, bonificacionmoratorio numeric)',
                   vcolumnas);
  END IF;
  FOR f IN SELECT p.oid FROM pg_proc p
           WHERE p.pronamespace = 'public'::regnamespace AND p.prorettype = 'record'::regtype
             AND p.proname IN ('zrenglonpago', 'scalculopagoindividual', 'scalculopagoindividualliquidar',
                               'scalculopagoindividualliquidari', 'zrenglonpagogrupo', 'scalculopagogrupo',
                               'scalculopagogrupoliquidar') LOOP
    EXECUTE format('DROP FUNCTION %s', f);
  END LOOP;
END $do$;

-- One payment row of the individual window, in its 24 columns: loan id, row reference, client key and name,
-- instalment number, capital, interest, late interest, other charges, tax, subtotal, proposed payment, two
-- deposits, total, client id, first contract, days overdue, second contract, the loan's unpaid capital,
-- the two products and the two waivers (the group window's rows are its first 22). The tax column adds the
-- tax on the other charges (at ztasaivaotros: none on a group member's loan, whichever window takes it) to the
-- tax on interest the caller gives, unless pivaotros is false (the group window charges no tax on them); the
-- proposed payment is the subtotal.
CREATE OR REPLACE FUNCTION zrenglonpago(p prestamo, preferencia integer, pnopago integer, pcapital numeric,
                                        pinteres numeric, pmoratorio numeric, potros numeric, piva numeric,
                                        patraso integer, pivaotros boolean DEFAULT true)
RETURNS SETOF zpagoindividual
LANGUAGE sql STABLE AS $$
  SELECT p.prestamoid, preferencia, c.clave, c.nombre, pnopago, a.capital, a.interes, a.moratorio, a.otros, a.iva,
         a.subtotal, a.subtotal, 0::numeric, 0::numeric, a.subtotal, p.clienteid, c.contratoid1, patraso,
         c.contratoid2, p.saldoinsoluto, c.producto1, c.producto2, 0::numeric, 0::numeric
  FROM zclientepago(p.clienteid) c
  CROSS JOIN LATERAL (
    SELECT x.*, x.capital + x.interes + x.moratorio + x.otros + x.iva AS subtotal
    FROM (SELECT round(pcapital, 2) AS capital, round(pinteres, 2) AS interes, round(pmoratorio, 2) AS moratorio,
                 round(potros, 2) AS otros,
                 round(piva, 2) + CASE WHEN pivaotros THEN zivaotros(potros, ztasaivaotros(p)) ELSE 0 END
                   AS iva) x) a;
$$;

-- The amounts due of a client's loan at a date, as two rows: everything already due (every overdue
-- instalment together, numbered by the latest of them, since fabonoprestamo pays oldest first and takes no
-- capital while an overdue charge is unpaid), then the next instalment not yet due. Either row is left out
-- when there is nothing for it.
CREATE OR REPLACE FUNCTION scalculopagoindividual(pclienteid integer, pprestamo text, pfecha text)
RETURNS SETOF zpagoindividual
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := coalesce(ztextdate(pfecha), current_date);
  p prestamo%ROWTYPE;
  v record;
  s record;
  vsiguiente integer;
  vref integer := 0;
BEGIN
  p := zprestamopago(pclienteid, pprestamo);
  SELECT max(d.noamortizacion) AS nopago, sum(d.capital) AS capital, sum(d.interes) AS interes,
         sum(d.moratorio) AS moratorio, sum(d.otros) AS otros, sum(d.iva) AS iva, max(d.diasatraso) AS atraso
  INTO v FROM zadeudo(p.prestamoid, vfecha) d WHERE d.vencida;
  IF v.nopago IS NOT NULL THEN
    vref := vref + 1;
    RETURN QUERY SELECT * FROM zrenglonpago(p, vref, v.nopago, v.capital, v.interes, v.moratorio, v.otros, v.iva,
                                            v.atraso);
  END IF;
  SELECT min(x.noamortizacion) INTO vsiguiente FROM amortizacion x
  WHERE x.prestamoid = p.prestamoid AND x.estatus < 2 AND x.fechavencimiento > vfecha;
  IF vsiguiente IS NOT NULL THEN
    SELECT * INTO s FROM zadeudo(p.prestamoid, vfecha, vsiguiente) d WHERE d.noamortizacion = vsiguiente;
    vref := vref + 1;
    RETURN QUERY SELECT * FROM zrenglonpago(p, vref, vsiguiente, s.capital, s.interes, s.moratorio, s.otros, s.iva,
                                            0);
  END IF;
END $$;

-- Settling the loan at a date, as one row numbered by the last instalment (so that every instalment counts
-- as due): all the capital, the interest and charges due, late interest and tax (zadeudoliquidacion).
CREATE OR REPLACE FUNCTION scalculopagoindividualliquidar(pclienteid integer, pprestamo text, pfecha text)
RETURNS SETOF zpagoindividual
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := coalesce(ztextdate(pfecha), current_date);
  p prestamo%ROWTYPE;
  l record;
BEGIN
  p := zprestamopago(pclienteid, pprestamo);
  SELECT * INTO l FROM zadeudoliquidacion(p.prestamoid, vfecha);
  RETURN QUERY SELECT * FROM zrenglonpago(p, 1, l.noamortizacion, l.capital, l.interes, l.moratorio, l.otros, l.iva,
                                          l.diasatraso);
END $$;

-- The same settlement with ordinary interest for exactly pdias days on the unpaid capital (rate x days /
-- 36000) in place of the interest due. The tax on interest is then the schedule's tax due plus the rate on
-- the interest beyond what is due; with less interest than is due, the rate on what is charged (the engine
-- will not settle a loan whose overdue interest is left unpaid).
CREATE OR REPLACE FUNCTION scalculopagoindividualliquidari(pclienteid integer, pprestamo text, pfecha text,
                                                           pdias integer)
RETURNS SETOF zpagoindividual
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := coalesce(ztextdate(pfecha), current_date);
  p prestamo%ROWTYPE;
  l record;
  vtasa numeric;
  vinteres numeric;
  viva numeric;
BEGIN
  p := zprestamopago(pclienteid, pprestamo);
  IF coalesce(pdias, 0) < 0 THEN
    RAISE EXCEPTION 'Los días de interés no pueden ser negativos';
  END IF;
  SELECT * INTO l FROM zadeudoliquidacion(p.prestamoid, vfecha);
  vtasa := ztasaivaprestamo(p);
  vinteres := round(p.saldoinsoluto * p.tasanormal * coalesce(pdias, 0) / 36000, 2);
  IF vinteres >= l.interes THEN
    viva := l.iva + round((vinteres - l.interes) * vtasa / 100, 2);
  ELSE
    viva := round(l.moratorio * vtasa / 100, 2) + round(vinteres * vtasa / 100, 2);
  END IF;
  RETURN QUERY SELECT * FROM zrenglonpago(p, 1, l.noamortizacion, l.capital, vinteres, l.moratorio, l.otros, viva,
                                          l.diasatraso);
END $$;
