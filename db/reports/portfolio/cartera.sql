-- The portfolio reports of collections: the overdue portfolio at a date (arrears as cartera_al reckons them)
-- and the expected collections of a range of days (the instalments of the schedule). db/loans/REGLAS.md says
-- what each one counts. Nothing here writes.

-- The loans a portfolio report keeps, by the filters the report windows send: branch 0 all; empty key bounds
-- open (compared in capitals); the credit classification by its position in ascending id (0 and -1 all, a
-- position past the last keeps none); product and collector '' or '<TODOS>' all. Whatever their status: a
-- report at a past date keeps a loan settled since.
CREATE OR REPLACE FUNCTION zprestamosreporte(psucursalid integer, pclavedesde text, pclavehasta text,
                                             pclasificacion integer, pproducto text, pgestor text)
RETURNS TABLE (prestamoid integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  vdesde text := zclaveclientenorm(pclavedesde);
  vhasta text := zclaveclientenorm(pclavehasta);
  vproducto text := nullif(nullif(upper(btrim(coalesce(pproducto, ''))), ''), '<TODOS>');
  vgestor text := nullif(nullif(upper(btrim(coalesce(pgestor, ''))), ''), '<TODOS>');
  vclasificacion integer;
BEGIN
  IF coalesce(pclasificacion, 0) > 0 THEN
    vclasificacion := coalesce(zcatalogoposicion('clasificacioncredito', pclasificacion), -1);
  END IF;
  RETURN QUERY
    SELECT p.prestamoid
    FROM prestamo p
    JOIN cliente c ON c.clienteid = p.clienteid
    WHERE (coalesce(psucursalid, 0) <= 0 OR p.sucursalid = psucursalid)
      AND (vproducto IS NULL OR p.producto = vproducto)
      AND (vgestor IS NULL OR upper(p.gestor) = vgestor)
      AND (vclasificacion IS NULL OR p.clasificacioncreditoid = vclasificacion)
      AND zclaveenrango(c.clave, vdesde, vhasta);
END $$;

-- The overdue portfolio at a date (yyyy-mm-dd): one row per loan with an instalment that fell due before that
-- day and was unpaid at its end, as cartera_al reckons it (payments recorded later do not count; the loan's
-- stored arrears and status play no part), ordered by collector, group and client key. The amounts owed
-- are cartera_al's: capital, interest, other charges and tax of the instalments due up to the date, late
-- interest accrued and unpaid. Columns 0 and 1 (loan and branch ids) are for the program's own use.
-- Texts never hold '|', CR or LF.
CREATE OR REPLACE FUNCTION rcarteravencida(psucursalid integer, pfecha text, pclavedesde text, pclavehasta text,
                                           pclasificacion integer, pproducto text, pgestor text)
RETURNS TABLE (prestamoid integer, sucursalid integer, gestor text, grupo text, prestamo text, clave text,
               nombre text, entrega date, vencimiento date, monto numeric, saldo numeric,
               importeamortizacion numeric, atraso integer, amortizacionesvencidas integer, capitalvencido numeric,
               interes numeric, moratorio numeric, iva numeric, totalpago numeric, garantia numeric,
               ultimopago date)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := ztextdate(pfecha);
BEGIN
  IF vfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha del reporte';
  END IF;
  RETURN QUERY
    SELECT p.prestamoid, p.sucursalid,
           zcsv(btrim(p.gestor || coalesce(' ' || btrim(u.nombre), ''))),
           zcsv(CASE WHEN p.grupoid > 1 THEN btrim(g.nombre) ELSE '' END),
           zcsv(coalesce(p.noprestamo, '')), zcsv(btrim(c.clave)),
           zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
           k.fechaentrega, k.fechavencimiento, k.monto, k.saldoinsoluto, coalesce(i.importe, 0), k.diasatraso,
           k.amortizacionesvencidas, k.capitalvencido, k.interes, k.moratorio, k.iva,
           k.capitalvencido + k.interes + k.moratorio + k.iva + k.otros, coalesce(ga.valor, 0), k.fechaultimopago
    FROM cartera_al(vfecha, coalesce(psucursalid, 0)) k
    JOIN zprestamosreporte(psucursalid, pclavedesde, pclavehasta, pclasificacion, pproducto, pgestor) f
      ON f.prestamoid = k.prestamoid
    JOIN prestamo p ON p.prestamoid = k.prestamoid
    JOIN productoa pa ON pa.producto = p.producto
    LEFT JOIN sucursal ps ON ps.sucursalid = p.sucursalid
    JOIN cliente c ON c.clienteid = k.clienteid
    LEFT JOIN grupo g ON g.grupoid = p.grupoid
    LEFT JOIN usuario u ON u.serie = p.gestor
    -- A payout taken back since stood with the loan's terms of then: its grace payments may have changed.
    LEFT JOIN entregacancelada e ON e.prestamoid = p.prestamoid AND e.fechaentrega <= vfecha
                                AND e.fechacancelacion > vfecha
    -- The instalment of the loan: its first regular one (grace payments carry interest only), with the tax the
    -- till charges on its other charges. As it stood at the date: a later settlement cancelled what was owed of
    -- it, and a payout taken back since had its own schedule.
    LEFT JOIN LATERAL (SELECT a.capital + a.interes + a.iva + a.seguro + a.otros
                                + zivaotros(a.seguro + a.otros, ztasaivaotros(p.grupoid, pa.aplicaiva, ps.tasaiva))
                                  AS importe
                       FROM zcalendarioal(vfecha) a
                       WHERE a.prestamoid = p.prestamoid
                         AND a.noamortizacion > coalesce((e.prestamo ->> 'nopagosgracia')::integer, p.nopagosgracia)
                       ORDER BY a.noamortizacion LIMIT 1) i ON true
    -- A savings pledge at the amount pledged, the others at what their type holds.
    LEFT JOIN LATERAL (SELECT sum(zvalorgarantia(x.tipogarantiaid, x.contratoid, x.valorcomercial, x.valorebc,
                                                 x.valorcomercial)) AS valor
                       FROM garantia x WHERE x.prestamoid = p.prestamoid) ga
      ON true
    WHERE k.amortizacionesvencidas > 0
    ORDER BY upper(btrim(p.gestor)) COLLATE "C", p.grupoid > 1, upper(btrim(g.nombre)) COLLATE "C",
             upper(btrim(c.clave)) COLLATE "C", p.prestamoid;
END $$;

-- The expected collections: one row per instalment of a loan in force falling due from pdesde to phasta
-- (yyyy-mm-dd), whatever it has paid, with the loan's amount, term in months, number of instalments and
-- outstanding capital, and the instalment's capital, the loan's capital before it (its balance on that
-- day), interest, tax, other charges (insurance included) and total. Filters as zprestamosreporte; a company
-- above 0 keeps the borrowers it employs (1, "no employer", those with none). With pagrupar 1 the
-- members' loans of a group application come as one row per instalment, their figures added up, under the
-- group's name. By collector, due date and client key. Texts never hold '|', CR or LF.
CREATE OR REPLACE FUNCTION rcobranzaesperada(psucursalid integer, pclavedesde text, pclavehasta text, pdesde text,
                                             phasta text, pclasificacion integer, pproducto text, pgestor text,
                                             pagrupar integer, pempresaid integer)
RETURNS TABLE (gestor text, empresa text, clave text, nombre text, fechaamortizacion date, monto numeric,
               plazo integer, noamortizaciones integer, saldo numeric, capital numeric, saldoaldia numeric,
               interes numeric, iva numeric, otros numeric, pagototal numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vdesde date := ztextdate(pdesde);
  vhasta date := ztextdate(phasta);
BEGIN
  IF vdesde IS NULL OR vhasta IS NULL THEN
    RAISE EXCEPTION 'No ha especificado las fechas del reporte';
  END IF;
  RETURN QUERY
    WITH r AS (
      SELECT p.prestamoid, p.grupoid, p.nosolicitud, p.gestor, c.clave, p.monto, p.meses, p.noamortizaciones,
             p.saldoinsoluto, a.noamortizacion, a.fechavencimiento, a.capital, a.saldoinicial, a.interes,
             -- with the tax the till charges on the other charges, as the printed schedule shows it
             a.iva + zivaotros(a.seguro + a.otros, ztasaivaotros(p.grupoid, pa.aplicaiva, ps.tasaiva)) AS iva,
             a.seguro + a.otros AS otros,
             coalesce(e.nombre, '') AS empresa,
             zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre) AS nombre,
             coalesce(pagrupar, 0) = 1 AND p.grupoid > 1 AS agrupado
      FROM zprestamosreporte(psucursalid, pclavedesde, pclavehasta, pclasificacion, pproducto, pgestor) f
      JOIN prestamo p ON p.prestamoid = f.prestamoid
      JOIN productoa pa ON pa.producto = p.producto
      LEFT JOIN sucursal ps ON ps.sucursalid = p.sucursalid
      JOIN cliente c ON c.clienteid = p.clienteid
      JOIN amortizacion a ON a.prestamoid = p.prestamoid
      LEFT JOIN empresa e ON e.empresaid = c.empresaid
      WHERE p.estatusprestamoid IN (3, 4) AND a.fechavencimiento BETWEEN vdesde AND vhasta
        AND (coalesce(pempresaid, 0) <= 0 OR coalesce(c.empresaid, 1) = pempresaid)
    )
    SELECT zcsv(btrim(min(r.gestor))), zcsv(CASE WHEN min(r.empresa) = max(r.empresa) THEN min(r.empresa) END),
           zcsv(CASE WHEN bool_or(r.agrupado) THEN '' ELSE btrim(min(r.clave)) END),
           zcsv(CASE WHEN bool_or(r.agrupado) THEN btrim(min(g.nombre)) ELSE min(r.nombre) END),
           min(r.fechavencimiento), sum(r.monto), max(r.meses), max(r.noamortizaciones), sum(r.saldoinsoluto),
           sum(r.capital), sum(r.saldoinicial), sum(r.interes), sum(r.iva), sum(r.otros),
           sum(r.capital + r.interes + r.iva + r.otros)
    FROM r
    LEFT JOIN grupo g ON g.grupoid = r.grupoid
    -- A grouped row stands for the members' loans of one application; any other row for one loan.
    GROUP BY CASE WHEN r.agrupado THEN -r.grupoid ELSE r.prestamoid END,
             CASE WHEN r.agrupado THEN r.nosolicitud END, r.noamortizacion
    ORDER BY upper(btrim(min(r.gestor))) COLLATE "C", min(r.fechavencimiento),
             upper(CASE WHEN bool_or(r.agrupado) THEN btrim(min(g.nombre)) ELSE btrim(min(r.clave)) END) COLLATE "C",
             min(r.prestamoid), r.noamortizacion;
END $$;
