-- The regulatory report R04 C-0451, the disaggregation of consumer, commercial and housing loans: one row per
-- loan in force (current or past due) at the last day of a fiscal period, for a branch (0: all), read from the
-- portfolio at that date (cartera_al); the year and period pass the ledger reports' check
-- (zfinperiodoregulatorio). Posts nothing. No text carries '|', CR or LF (zcsv), and the function
-- returns exactly the 36 columns the report reads.

-- Columns, in the order the report reads them:
--   0-3   the period as yyyymm, the federation's key, the entity's key and its level (the regulatory parameters)
--   4     the sub-report: the loan's portfolio type (ztipocartera: 1 consumer, 2 commercial, 3 housing)
--   5     the row's number within the report, from 1, in the order of the rows (sub-report, branch, loan number)
--   6-10  the borrower's name, client key, the loan number, the person type (1 natural, 2 legal) and RFC
--   11    the accounting classification: the ledger account that carries the principal (the product's
--         current or past-due portfolio account, as cartera_al's state says)
--   12-15 the amount granted, the outstanding principal (what the borrower owes of it, its responsibility),
--         the disbursement and maturity dates
--   16    the form of amortisation: the product's schedule type (PAGOS FIJOS, CAPITAL FIJO ...)
--   17    the yearly ordinary rate
--   18-20 the interest accrued and not collected of a current loan; of a past-due one (held in memorandum
--         accounts); interest refinanced or capitalised (none: the system never capitalises interest)
--   21    the state: 1 current, 2 past due
--   22    restructurings plus renewals
--   23-24 the rating of the covered and of the exposed part: the grade of the loan's band of days overdue
--         (zestimacion); the covered part's is empty when nothing covers it
--   25-27 the preventive estimates: the total is the principal times the band's percentage, as the rating
--         report reckons it; the covered part's share of it follows the part covered by the guarantees' value
--         (at most the principal), the exposed part takes the rest
--   28    the share of the debt a guarantor backs: 100.00 when the loan has a guarantor (jointly liable for the
--         whole), 0.00 otherwise
--   29-31 the guarantees' value at the date (a pledged savings contract at its balance that day, the others at
--         their appraisal), the latest appraisal date, and their rank (empty: the system does not hold it)
--   32-33 related borrower: 1 and EMPLEADO when the borrower is the client of an active user of the
--         institution, else 0 and empty
--   34    days overdue
--   35    the reciprocity deposit the loan requires
CREATE OR REPLACE FUNCTION r04c0451(psucursalid integer, pejercicio integer, pperiodo integer)
RETURNS TABLE (periodo text, clavefederacion text, claveentidad text, nivelentidad text, subreporte integer,
               secuencia integer, nombre text, numerodeudor text, numerocredito text, persona integer, rfc text,
               clasificacioncontable text, monto numeric, responsabilidad numeric, fechadisposicion date,
               fechavencimiento date, formaamortizacion text, tasa numeric, interesdevengado numeric,
               interesdevengadoorden numeric, interesrefinanciado numeric, situacion integer,
               reestructuras integer, calificacioncubierta text, calificacionexpuesta text,
               estimacioncubierta numeric, estimacionexpuesta numeric, estimaciontotal numeric,
               porcentajeaval numeric, valorgarantias numeric, fechavaluacion date, gradoprelacion text,
               relacionado integer, tiporelacionado text, diasmora integer, reciprocidad numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
-- cartera_al's plan is large and the rows mostly many: compiling it costs more than it saves.
SET jit = off AS $$
DECLARE
  vfecha date;
  vperiodo text;
  vfederacion text;
  ventidad text;
  vnivel text;
BEGIN
  vfecha := zfinperiodoregulatorio(psucursalid, pejercicio, pperiodo);
  vperiodo := lpad(pejercicio::text, 4, '0') || lpad(pperiodo::text, 2, '0');
  vfederacion := zcsv(zclavefederacion());
  ventidad := zcsv(zclaveentidad());
  vnivel := zcsv(znivelentidad());
  RETURN QUERY
  WITH k AS MATERIALIZED (
    SELECT k.* FROM cartera_al(vfecha, coalesce(psucursalid, 0)) k WHERE k.estatus IN (3, 4)
  ),
  -- Each loan's guarantees: a pledged contract at its balance on the date, the others at the value their type keeps.
  g AS (
    SELECT g.prestamoid,
           sum(zvalorgarantia(g.tipogarantiaid, g.contratoid, g.valorcomercial, g.valorebc,
                              greatest(coalesce((SELECT sum(m.importe) FROM movimientocontrato m
                                                 WHERE m.contratoid = g.contratoid AND m.fecha <= vfecha), 0), 0)))
             AS valor,
           max(coalesce(g.ultimoavaluo, g.fechaavaluo)) AS avaluo
    FROM garantia g
    WHERE g.prestamoid IN (SELECT k.prestamoid FROM k)
    GROUP BY g.prestamoid
  ),
  r AS (
    SELECT k.prestamoid, k.sucursalid, k.noprestamo, k.monto, k.fechaentrega, k.fechavencimiento, k.vencido,
           k.saldoinsoluto, k.interesdevengado, k.diasatraso, p.tasanormal, p.noreestructuras + p.norenovaciones AS reestructuras,
           p.reciprocidad, c.personaid, zcsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)) AS nombre,
           zcsv(btrim(c.clave)) AS clave, zcsv(btrim(c.rfc)) AS rfc,
           zcsv(rtrim(CASE WHEN k.vencido = 1 THEN a.cuentaactivovencida ELSE a.cuentaactivovigente END)) AS cuenta,
           zcsv(btrim(t.descripcion)) AS amortizacion,
           ztipocartera(k.producto, c.personaid) AS tipocartera,
           coalesce(g.valor, 0.00) AS valor, g.avaluo,
           EXISTS (SELECT 1 FROM aval v WHERE v.prestamoid = k.prestamoid) AS conaval,
           EXISTS (SELECT 1 FROM usuario u WHERE u.clienteid = k.clienteid AND u.activo = 1) AS relacionado
    FROM k
    -- The rate and terms the loan had then: a payout taken back since may have been paid out again on others.
    JOIN zprestamosal(vfecha) p ON p.prestamoid = k.prestamoid
    JOIN productoa a ON a.producto = k.producto
    JOIN cliente c ON c.clienteid = k.clienteid
    LEFT JOIN tipotablaamortizacion t ON t.tipotablaamortizacionid = a.tipotablaamortizacionid
    LEFT JOIN g ON g.prestamoid = k.prestamoid
  ),
  e AS (
    SELECT r.*, z.grado, least(r.valor, r.saldoinsoluto) AS cubierta,
           round(r.saldoinsoluto * coalesce(z.porcentaje, 0) / 100, 2) AS total,
           round(least(r.valor, r.saldoinsoluto) * coalesce(z.porcentaje, 0) / 100, 2) AS estimacioncubierta
    FROM r
    LEFT JOIN LATERAL zestimacion(r.tipocartera, r.diasatraso) z ON true
  )
  SELECT vperiodo, vfederacion, ventidad, vnivel, e.tipocartera,
         (row_number() OVER (ORDER BY e.tipocartera, e.sucursalid, e.noprestamo COLLATE "C", e.prestamoid))::integer,
         e.nombre, e.clave, zcsv(e.noprestamo), e.personaid, e.rfc, e.cuenta, e.monto, e.saldoinsoluto,
         e.fechaentrega, e.fechavencimiento, coalesce(e.amortizacion, ''), e.tasanormal,
         CASE WHEN e.vencido = 1 THEN 0.00 ELSE e.interesdevengado END,
         CASE WHEN e.vencido = 1 THEN e.interesdevengado ELSE 0.00 END,
         0.00, e.vencido + 1, e.reestructuras,
         CASE WHEN e.cubierta > 0 THEN coalesce(e.grado, '') ELSE '' END, coalesce(e.grado, ''),
         e.estimacioncubierta, e.total - e.estimacioncubierta, e.total,
         CASE WHEN e.conaval THEN 100.00 ELSE 0.00 END, e.valor, e.avaluo, ''::text,
         CASE WHEN e.relacionado THEN 1 ELSE 0 END, CASE WHEN e.relacionado THEN 'EMPLEADO' ELSE '' END,
         e.diasatraso, e.reciprocidad
  FROM e
  ORDER BY e.tipocartera, e.sucursalid, e.noprestamo COLLATE "C", e.prestamoid;
END $$;
