-- The exchange files the cooperative hands to outside parties, all read from the portfolio at a date
-- (cartera_al): the second credit bureau's natural-person file (rburocredito), the Patmir member file
-- (rpatmir), the insured loans for the insurer (rprestamosaseguradora) and the loans funded by a financier
-- (rprestamosfinanciera). Nothing here writes. No value carries the file's separator (',' in the Patmir
-- file, '|' in the others), CR or LF: every text goes through zintercambiotexto.

-- The grantor's key, name and return address and the manner-of-payment scale (burofmop) are the bureau
-- parameters of db/loans/buro.sql; the Patmir key and the insurer's policy folio are settings of their own.
INSERT INTO parametrosistema (clave, valor, descripcion) VALUES
  ('patmirclave', '', 'Clave de la sociedad ante Patmir (CVE_SACPYC)'),
  ('aseguradorapoliza', '', 'Folio de la póliza de los préstamos asegurados (el número de préstamo se le agrega)')
ON CONFLICT (clave) DO NOTHING;

-- A text as an exchange file takes it: the separators ',' and '|', CR, LF and tabs become blanks, runs of
-- blanks one, no surrounding blanks; NULL is ''.
CREATE OR REPLACE FUNCTION zintercambiotexto(ptexto text)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT btrim(regexp_replace(translate(coalesce(ptexto, ''), E',|\r\n\t', '     '), ' {2,}', ' ', 'g'));
$$;

-- The bureau's forms: a date as yyyymmdd ('' when none), an amount in whole pesos (never below zero).
CREATE OR REPLACE FUNCTION zcirculofecha(pfecha date)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT coalesce(to_char(pfecha, 'YYYYMMDD'), '');
$$;
CREATE OR REPLACE FUNCTION zcirculoimporte(pimporte numeric)
RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT round(greatest(coalesce(pimporte, 0), 0))::bigint;
$$;

-- The manner-of-payment code of so many days overdue.
CREATE OR REPLACE FUNCTION zcirculomop(pdias integer)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT m.mop FROM burofmop m WHERE m.diasdesde <= greatest(coalesce(pdias, 0), 0)
                   ORDER BY m.diasdesde DESC LIMIT 1), '01');
$$;

-- The payment frequency of instalments every so many days.
CREATE OR REPLACE FUNCTION zcirculofrecuencia(pdias integer)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN pdias = 7 THEN 'S' WHEN pdias = 14 THEN 'C' WHEN pdias BETWEEN 15 AND 16 THEN 'Q'
              WHEN pdias BETWEEN 28 AND 31 THEN 'M' WHEN pdias BETWEEN 59 AND 62 THEN 'B'
              WHEN pdias BETWEEN 89 AND 92 THEN 'T' WHEN pdias BETWEEN 180 AND 183 THEN 'H'
              WHEN pdias BETWEEN 360 AND 366 THEN 'A' ELSE 'V' END;
$$;

-- The second credit bureau's natural-person file: one row per loan of a natural person (personaid 1) open at
-- the end of pfecha, or settled in its month, of the branch (0: every branch). The 88 columns are texts in
-- the bureau's forms (dates yyyymmdd, whole pesos, its codes); what the system does not hold is ''.
--   0-5   grantor key and name, medium, extraction date, grantor's note, version
--   6-22  the person: surnames, names, birth date, RFC, CURP, nationality, residence, licence, marital status
--         (S, C, D, V, L), sex (M, F), voter key, dependants, death date and indicator, person type (PF)
--   23-32 the home: street and numbers, neighbourhood, municipality, city, state key, postal code, residence
--         date, telephone, address type (C), settlement type
--   33-48 the employment: the employer company (none: ''), its address, telephone, the position (the
--         client's, else the occupation), currency, monthly income
--   49-79 the account: grantor, loan number, individual (I), fixed payments (F), personal loan (PL), currency,
--         instalments, frequency, instalment amount, dates of opening, last payment, purchase (the opening),
--         closing and cut-off, highest credit (the amount), current balance (what is owed), overdue balance,
--         overdue instalments, current payment (the manner-of-payment code), payment history (one digit per
--         month end from the cut-off back to the opening, at most 24), prevention key (CC settled),
--         instalments paid, previous grantor and account, first default, outstanding principal
--   80-85 control totals, the same on every row: current and overdue balances, names, addresses, employments
--         and accounts reported
--   86-87 the grantor's name again and the return address
CREATE OR REPLACE FUNCTION rburocredito(psucursalid integer, pfecha text)
RETURNS TABLE (claveotorgante text, nombreotorganteenc text, identificadordemedio text, fechaextraccion text,
               notaotorgante text, version text, apellidopaterno text, apellidomaterno text,
               apellidoadicional text, nombres text, fechanacimiento text, rfc text, curp text, nacionalidad text,
               residencia text, numerolicenciaconducir text, estadocivil text, sexo text, claveelectorife text,
               numerodependientes text, fechadefuncion text, indicadordefuncion text, tipopersona text,
               direcciondo text, coloniapoblaciondo text, delegacionmunicipiodo text, ciudaddo text,
               estadodo text, cpdo text, fecharesidencia text, numerotelefonodo text, tipodomicilio text,
               tipoasentamiento text, nombreempresa text, direccionem text, coloniapoblacionem text,
               delegacionmunicipioem text, ciudadem text, estadoem text, cpem text, numerotelefonoem text,
               extension text, fax text, puesto text, fechacontratacion text, clavemoneda text,
               salariomensual text, fechaultimodiaempleo text, fechaverificacionempleo text,
               claveactualotorgante text, nombreotorgantedcta text, cuentaactual text,
               tiporesponsabilidad text, tipocuenta text, tipocontrato text, claveunidadmonetaria text,
               valoractivovaluacion text, numeropagos text, frecuenciapagos text, montopagar text,
               fechaaperturacuenta text, fechaultimopago text, fechaultimacompra text, fechacierrecuenta text,
               fechacorte text, garantia text, creditomaximo text, saldoactual text, limitecredito text,
               saldovencido text, numeropagosvencidos text, pagoactual text, historicopagos text,
               claveprevencion text, totalpagosreportados text, claveanteriorotorgante text,
               nombreanteriorotorgante text, numerocuentaanterior text, fechaprimerincumplimiento text,
               saldoinsoluto text, totalsaldosactuales text, totalsaldosvencidos text,
               totalelementosnombrereportados text, totalelementosdireccionreportados text,
               totalelementosempleoreportados text, totalelementoscuentareportados text,
               nombreotorgantecc text, domiciliodevolucion text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date;
  vmember text;
  vnombre text;
  vdomicilio text;
BEGIN
  vfecha := ztextdate(pfecha);
  IF vfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha del reporte';
  END IF;
  SELECT left(upper(zintercambiotexto(max(valor) FILTER (WHERE clave = 'burofmember'))), 10),
         left(upper(zintercambiotexto(max(valor) FILTER (WHERE clave = 'burofnombre'))), 16),
         upper(zintercambiotexto(max(valor) FILTER (WHERE clave = 'burofdomicilio')))
  INTO vmember, vnombre, vdomicilio
  FROM parametrosistema WHERE clave IN ('burofmember', 'burofnombre', 'burofdomicilio');

  RETURN QUERY
  WITH k AS MATERIALIZED (
    SELECT k.* FROM cartera_al(vfecha, psucursalid) k
    JOIN cliente c ON c.clienteid = k.clienteid AND c.personaid = 1
    WHERE k.estatus IN (3, 4)
       OR (k.estatus = 6 AND date_trunc('month', k.fechaliquidacion) = date_trunc('month', vfecha))
  ),
  -- The day each instalment was paid in full (principal and interest) by the payments up to the cut-off
  -- that were not cancelled by then (one cancelled later stood that day, as in cartera_al); NULL while it is
  -- not. The running sum goes over the payments alone: most instalments have none, and a window over every
  -- instalment cost seconds.
  pag AS MATERIALIZED (
    SELECT x.prestamoid, x.amortizacionid, x.noamortizacion, x.fechavencimiento, x.capital + x.interes AS debe,
           g.fechapagada
    FROM k
    JOIN amortizacion x ON x.prestamoid = k.prestamoid
    LEFT JOIN (
      SELECT d.amortizacionid, min(d.fecha) FILTER (WHERE d.acumulado >= d.debe) AS fechapagada
      FROM (
        SELECT y.amortizacionid, y.capital + y.interes AS debe, b.fecha,
               sum(d.capital + d.interes + d.bonificacioninteres)
                 OVER (PARTITION BY y.amortizacionid ORDER BY b.fecha, b.abonoprestamoid) AS acumulado
        FROM k
        JOIN abonoprestamo b ON b.prestamoid = k.prestamoid AND b.fecha <= vfecha
                            AND coalesce(zabonocancelado(b) > vfecha, true)
        JOIN abonoprestamodetalle d ON d.abonoprestamoid = b.abonoprestamoid
        JOIN amortizacion y ON y.amortizacionid = d.amortizacionid
      ) d
      GROUP BY d.amortizacionid
    ) g ON g.amortizacionid = x.amortizacionid
  ),
  -- The month ends from the cut-off back (at most 24), each with the start of its month, worked out once.
  meses AS MATERIALIZED (
    SELECT s.n, date_trunc('month', vfecha) - make_interval(months => s.n - 1) AS inicio,
           least(vfecha, (date_trunc('month', vfecha) - make_interval(months => s.n - 1)
                          + interval '1 month - 1 day')::date) AS fin
    FROM generate_series(1, 24) s (n)
  ),
  -- A payment cancelled by the cut-off stood at the month ends before its cancellation: the instalments such
  -- a payment paid, at each month end when the payments that stood that day paid them in full.
  enpie AS MATERIALIZED (
    SELECT a.amortizacionid, g.n
    FROM (SELECT DISTINCT d.amortizacionid
          FROM k
          JOIN abonoprestamo b ON b.prestamoid = k.prestamoid AND b.cancelado = 1 AND b.fecha <= vfecha
          JOIN abonoprestamodetalle d ON d.abonoprestamoid = b.abonoprestamoid
          WHERE zabonocancelado(b) <= vfecha) c
    JOIN pag a ON a.amortizacionid = c.amortizacionid
    JOIN meses g ON g.fin >= a.fechavencimiento
    JOIN abonoprestamodetalle d ON d.amortizacionid = a.amortizacionid
    JOIN abonoprestamo b ON b.abonoprestamoid = d.abonoprestamoid AND b.fecha <= g.fin
                        AND coalesce(zabonocancelado(b) > g.fin, true)
    GROUP BY a.amortizacionid, a.debe, g.n
    HAVING sum(d.capital + d.interes + d.bonificacioninteres) >= a.debe
  ),
  -- Each loan's month ends back to its opening, each with its days overdue then.
  dias AS MATERIALIZED (
    SELECT k.prestamoid, g.n, coalesce(g.fin - min(a.fechavencimiento) FILTER (WHERE e.amortizacionid IS NULL), 0)
                                AS dias
    FROM k
    JOIN meses g ON g.inicio >= date_trunc('month', k.fechaentrega)
    -- Only an instalment due by the cut-off and not paid by its due day is ever overdue at a month end.
    LEFT JOIN pag a ON a.prestamoid = k.prestamoid AND a.fechavencimiento <= g.fin
                   AND (a.fechapagada IS NULL OR a.fechapagada > g.fin)
                   AND a.fechavencimiento <= vfecha AND (a.fechapagada IS NULL OR a.fechapagada > a.fechavencimiento)
    LEFT JOIN enpie e ON e.amortizacionid = a.amortizacionid AND e.n = g.n
    GROUP BY k.prestamoid, g.n, g.fin
  ),
  -- The scale is read once for each number of days, not once for each month. One character a month: the
  -- code's last digit, but 9 for the codes from 90 on (96, over a year), whose last digit reads as 120-149 days.
  mop AS MATERIALIZED (
    SELECT e.dias, CASE WHEN e.mop >= '90' THEN '9' ELSE right(e.mop, 1) END AS digito
    FROM (SELECT x.dias, zcirculomop(x.dias) AS mop FROM (SELECT DISTINCT d.dias FROM dias d) x) e
  ),
  -- The digits come in month order from the sorted rows: an ordered aggregate sorted each loan's apart.
  hist AS (
    SELECT h.prestamoid, string_agg(h.digito, '') AS historia
    FROM (SELECT d.prestamoid, m.digito FROM dias d JOIN mop m ON m.dias = d.dias ORDER BY d.prestamoid, d.n) h
    GROUP BY h.prestamoid
  ),
  resumen AS (
    SELECT a.prestamoid, count(*) FILTER (WHERE a.fechapagada IS NOT NULL) AS pagadas,
           -- One due on the cut-off day and unpaid is not a default yet: it has no day overdue.
           min(a.fechavencimiento) FILTER (WHERE a.fechavencimiento < coalesce(a.fechapagada, vfecha)
                                             AND a.fechavencimiento <= vfecha) AS incumplimiento
    FROM pag a GROUP BY a.prestamoid
  ),
  r AS (
    SELECT k.*, p.noamortizaciones, p.periododias,
           (SELECT x.capital + x.interes + x.iva + x.seguro + x.otros
                     + zivaotros(x.seguro + x.otros, ztasaivaotros(p.grupoid, pa.aplicaiva, ps.tasaiva))
            -- The first instalment as it stood at the cut-off: a later settlement cancelled what was owed of it.
            FROM zcalendarioal(vfecha) x WHERE x.prestamoid = k.prestamoid ORDER BY x.noamortizacion LIMIT 1) AS cuota,
           zcirculoimporte(k.saldoinsoluto + k.interes + k.iva + k.moratorio + k.otros) AS actual,
           -- Past due only with days overdue, as the current payment code (MOP) and rburof read it, and
           -- only the instalments the past-due payments count: one due on the cut-off day is not yet.
           CASE WHEN k.diasatraso > 0 THEN zcirculoimporte(k.montovencido) ELSE 0 END AS vencidototal,
           c.paterno, c.materno, c.nombre AS nombres, c.fechanacimiento, c.rfc, c.curp, c.ife, c.estadocivilid,
           c.sexo, c.dependienteseconomicos, c.calle, c.noexterior, c.nointerior, c.codigopostal,
           c.telefonocasa, c.celular, c.telefonotrabajo, c.puesto, c.ingresomensual,
           col.nombre AS colonia, mun.nombre AS municipio, est.clave AS estado,
           o.nombre AS ocupacion, e.empresaid, e.nombre AS empresa, e.calle AS ecalle, e.noexterior AS enoexterior,
           e.nointerior AS enointerior, e.codigopostal AS ecodigopostal, ecol.nombre AS ecolonia,
           emun.nombre AS emunicipio, eest.clave AS eestado,
           h.historia, s.pagadas, s.incumplimiento
    FROM k
    -- The loan's terms at the cut-off: a payout taken back since stood on those it had then.
    JOIN zprestamosal(vfecha) p ON p.prestamoid = k.prestamoid
    JOIN productoa pa ON pa.producto = p.producto
    LEFT JOIN sucursal ps ON ps.sucursalid = p.sucursalid
    JOIN cliente c ON c.clienteid = k.clienteid
    LEFT JOIN colonia col ON col.coloniaid = c.coloniaid
    LEFT JOIN municipio mun ON mun.municipioid = c.municipioid
    LEFT JOIN estado est ON est.estadoid = c.estadoid
    LEFT JOIN ocupacion o ON o.ocupacionid = c.ocupacionid
    LEFT JOIN empresa e ON e.empresaid = c.empresaid AND e.empresaid > 1
    LEFT JOIN colonia ecol ON ecol.coloniaid = e.coloniaid
    LEFT JOIN municipio emun ON emun.municipioid = e.municipioid
    LEFT JOIN estado eest ON eest.estadoid = e.estadoid
    LEFT JOIN hist h ON h.prestamoid = k.prestamoid
    LEFT JOIN resumen s ON s.prestamoid = k.prestamoid
  ),
  t AS (
    SELECT sum(r.actual) AS actuales, sum(r.vencidototal) AS vencidos, count(*) AS n FROM r
  )
  SELECT coalesce(vmember, ''), coalesce(vnombre, ''), '', zcirculofecha(vfecha), '', '2',
         upper(zintercambiotexto(r.paterno)), upper(zintercambiotexto(r.materno)), '',
         upper(zintercambiotexto(r.nombres)), zcirculofecha(r.fechanacimiento), upper(zintercambiotexto(r.rfc)),
         upper(zintercambiotexto(r.curp)), 'MX', '', '',
         CASE r.estadocivilid WHEN 1 THEN 'S' WHEN 2 THEN 'C' WHEN 3 THEN 'D' WHEN 4 THEN 'V' WHEN 5 THEN 'L' ELSE '' END,
         CASE r.sexo WHEN 1 THEN 'F' ELSE 'M' END, upper(zintercambiotexto(r.ife)),
         greatest(r.dependienteseconomicos, 0)::text, '', '', 'PF',
         upper(zintercambiotexto(concat_ws(' ', nullif(btrim(r.calle), ''), nullif(btrim(r.noexterior), ''),
                                           nullif(btrim(r.nointerior), '')))),
         upper(zintercambiotexto(r.colonia)), upper(zintercambiotexto(r.municipio)),
         upper(zintercambiotexto(r.municipio)), upper(zintercambiotexto(r.estado)),
         CASE WHEN r.codigopostal > 0 THEN lpad(r.codigopostal::text, 5, '0') ELSE '' END, '',
         zintercambiotexto(coalesce(nullif(btrim(r.telefonocasa), ''), r.celular)), 'C', '',
         upper(zintercambiotexto(r.empresa)),
         upper(zintercambiotexto(concat_ws(' ', nullif(btrim(r.ecalle), ''), nullif(btrim(r.enoexterior), ''),
                                           nullif(btrim(r.enointerior), '')))),
         upper(zintercambiotexto(r.ecolonia)), upper(zintercambiotexto(r.emunicipio)),
         upper(zintercambiotexto(r.emunicipio)), upper(zintercambiotexto(r.eestado)),
         CASE WHEN r.ecodigopostal > 0 THEN lpad(r.ecodigopostal::text, 5, '0') ELSE '' END,
         zintercambiotexto(r.telefonotrabajo), '', '',
         upper(zintercambiotexto(coalesce(nullif(btrim(r.puesto), ''), r.ocupacion))), '', 'MX',
         zcirculoimporte(r.ingresomensual)::text, '', '',
         coalesce(vmember, ''), coalesce(vnombre, ''), zintercambiotexto(r.noprestamo), 'I', 'F', 'PL', 'MX', '',
         r.noamortizaciones::text, zcirculofrecuencia(r.periododias), zcirculoimporte(r.cuota)::text,
         zcirculofecha(r.fechaentrega), zcirculofecha(r.fechaultimopago), zcirculofecha(r.fechaentrega),
         zcirculofecha(r.fechaliquidacion), zcirculofecha(vfecha), '', zcirculoimporte(r.monto)::text,
         r.actual::text, '', r.vencidototal::text, r.amortizacionesvencidas::text,
         CASE WHEN r.estatus = 6 THEN '01' ELSE zcirculomop(r.diasatraso) END, coalesce(r.historia, ''),
         CASE WHEN r.estatus = 6 THEN 'CC' ELSE '' END, coalesce(r.pagadas, 0)::text, '', '', '',
         zcirculofecha(r.incumplimiento), zcirculoimporte(r.saldoinsoluto)::text,
         t.actuales::text, t.vencidos::text, t.n::text, t.n::text, t.n::text, t.n::text,
         coalesce(vnombre, ''), coalesce(vdomicilio, '')
  FROM r CROSS JOIN t
  ORDER BY r.sucursalid, r.paterno, r.materno, r.nombres, r.noprestamo;
END $$;

-- The Patmir member file: one row per member (status SOCIO at the end of the range, joined by then) of the branch
-- (0: every branch), repeated for each loan of the branch outstanding at the end of the range or delivered in
-- it, with the loan fields empty for a member without one. A loan stays in the file of the branch that made it:
-- a member moved to another branch since is also listed there, with those loans. 42 columns, 41 the loan's id
-- (the file leaves it out). The social share required is the member's branch's amount, the one the share report
-- measures against; the share paid and the savings and term balances are those of the member's social-share,
-- savings and investment contracts at the end of the range. The system holds no remittance or insurance data:
-- those columns (26-37) are empty, and so are the indigenous indicator (8), the service record (38) and the
-- technology type (40).
-- Dates are dd/mm/yyyy, amounts plain numbers with two decimals, sex H or M (none for a company).
CREATE OR REPLACE FUNCTION rpatmir(psucursalid integer, pdesde text, phasta text)
RETURNS TABLE (cve_sacpyc text, cve_pa text, id_socio text, num_ide text, ape_nom text, fec_nac text, sexo text,
               fec_ins text, ind text, pobox text, dir_nom text, cve_loc text, nom_loc text, cve_mun text,
               nom_mun text, cve_est text, nom_est text, cap_req text, cap_acu text, sld_av text, sld_dpf text,
               sld_crt text, sld_reg text, fec_ini_cre text, fec_ven_cre text, mto_cre text, fec_rem_nac text,
               sld_rem_nac text, fec_rem_int text, sld_rem_int text, fec_ini_seg_vida text,
               fec_ven_seg_vida text, sum_aseg text, val_prima_seg_vida text, fec_ini_otros_seg text,
               fec_ven_otros_seg text, sum_aseg_otros_seg text, val_prima_otros_seg text, reg_serv text,
               fec_cor text, tip_tec text, prestamoid integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vdesde date := ztextdate(pdesde);
  vhasta date := ztextdate(phasta);
  vclave text;
BEGIN
  PERFORM zexigeperiodo(vdesde, vhasta);
  SELECT zintercambiotexto(valor) INTO vclave FROM parametrosistema WHERE clave = 'patmirclave';
  RETURN QUERY
  WITH prestamos AS (
    SELECT k.* FROM cartera_al(vhasta, psucursalid) k
    WHERE k.estatus IN (3, 4) OR k.fechaentrega BETWEEN vdesde AND vhasta
  ),
  -- The status a file had at the end of the range is that of its change log's last state stored by then; a
  -- file captured later (with an earlier application date) is taken as it was first stored. So a member who
  -- left afterwards stays in the file of a past range with what he owed, and one admitted afterwards is out.
  socio AS (
    SELECT c.* FROM cliente c
    WHERE c.clienteid <> 1 AND coalesce(c.fechasolicitud, c.fechaalta::date) <= vhasta
      AND coalesce((SELECT g.estatusclienteid FROM logcliente g
                    WHERE g.clienteid = c.clienteid AND g.fechahora < vhasta + 1
                    ORDER BY g.logclienteid DESC LIMIT 1),
                   (SELECT g.estatusclienteid FROM logcliente g
                    WHERE g.clienteid = c.clienteid ORDER BY g.logclienteid LIMIT 1),
                   c.estatusclienteid) = 2
      AND (coalesce(psucursalid, 0) <= 0 OR c.sucursalid = psucursalid
           OR c.clienteid IN (SELECT l.clienteid FROM prestamos l))
  ),
  saldo AS (
    SELECT k.clienteid, p.clasificacionproductoid AS clase,
           sum(coalesce((SELECT sum(m.importe) FROM movimientocontrato m
                         WHERE m.contratoid = k.contratoid AND m.fecha <= vhasta), 0)) AS saldo
    FROM contrato k
    JOIN socio s ON s.clienteid = k.clienteid
    JOIN productop p ON p.productopid = k.productopid AND p.clasificacionproductoid IN (1, 2, 3)
    -- An investment dates from the funding that held its money then: one funded again since carries the new date.
    WHERE coalesce(CASE WHEN p.clasificacionproductoid = 2
                        THEN (SELECT i.inicio FROM zfechasinversion(k.contratoid, vhasta, k.fechacontrato,
                                                                    k.fechavencimiento, k.fechaultimopagointeres) i)
                   END, k.fechacontrato, k.fechaalta::date) <= vhasta
    GROUP BY k.clienteid, p.clasificacionproductoid
  )
  -- A company's name is its razón social (its file's names are the legal representative's) and it has no sex.
  SELECT coalesce(vclave, ''), zintercambiotexto(b.esquema), zintercambiotexto(s.clave), zintercambiotexto(s.curp),
         upper(zintercambiotexto(zclientenombre(s.personaid, s.razonsocial, s.paterno, s.materno, s.nombre))),
         coalesce(to_char(s.fechanacimiento, 'DD/MM/YYYY'), ''),
         CASE WHEN s.personaid = 2 THEN '' WHEN s.sexo = 1 THEN 'M' ELSE 'H' END,
         coalesce(to_char(coalesce(s.fechasolicitud, s.fechaalta::date), 'DD/MM/YYYY'), ''), '',
         CASE WHEN s.codigopostal > 0 THEN lpad(s.codigopostal::text, 5, '0') ELSE '' END,
         upper(zintercambiotexto(concat_ws(' ', nullif(btrim(s.calle), ''), nullif(btrim(s.noexterior), ''),
                                           nullif(btrim(s.nointerior), ''), col.nombre))),
         zintercambiotexto(loc.clave), upper(zintercambiotexto(loc.nombre)),
         coalesce(lpad(mun.municipioid::text, 3, '0'), ''), upper(zintercambiotexto(mun.nombre)),
         coalesce(lpad(est.estadoid::text, 2, '0'), ''), upper(zintercambiotexto(est.nombre)),
         to_char(coalesce(b.montopartesocial, 0), 'FM9999999999990.00'), to_char(coalesce(ps.saldo, 0), 'FM9999999999990.00'),
         to_char(coalesce(av.saldo, 0), 'FM9999999999990.00'), to_char(coalesce(dpf.saldo, 0), 'FM9999999999990.00'),
         coalesce(to_char(l.saldoinsoluto, 'FM9999999999990.00'), ''),
         coalesce(to_char(l.capitalvencido, 'FM9999999999990.00'), ''),
         coalesce(to_char(l.fechaentrega, 'DD/MM/YYYY'), ''), coalesce(to_char(l.fechavencimiento, 'DD/MM/YYYY'), ''),
         coalesce(to_char(l.monto, 'FM9999999999990.00'), ''),
         '', '', '', '', '', '', '', '', '', '', '', '', '',
         to_char(vhasta, 'DD/MM/YYYY'), '', l.prestamoid
  FROM socio s
  LEFT JOIN sucursal b ON b.sucursalid = s.sucursalid
  LEFT JOIN colonia col ON col.coloniaid = s.coloniaid
  LEFT JOIN localidad loc ON loc.localidadid = s.localidadid
  LEFT JOIN municipio mun ON mun.municipioid = s.municipioid
  LEFT JOIN estado est ON est.estadoid = s.estadoid
  LEFT JOIN saldo ps ON ps.clienteid = s.clienteid AND ps.clase = 3
  LEFT JOIN saldo av ON av.clienteid = s.clienteid AND av.clase = 1
  LEFT JOIN saldo dpf ON dpf.clienteid = s.clienteid AND dpf.clase = 2
  LEFT JOIN prestamos l ON l.clienteid = s.clienteid
  ORDER BY s.sucursalid, s.clave, s.clienteid, l.fechaentrega, l.prestamoid;
END $$;

-- The insured loans for the insurer: one row per loan outstanding at the end of pfecha (status current or
-- overdue) of the branch (0: every branch) whose amount granted is at least pminimo, and per beneficiary of
-- its borrower: the beneficiaries of the ordinary savings contract the engine disburses to (the borrower's
-- first active "AA" contract, as zcontratoaa finds it). Their percentages are shared out so that they add up
-- to 100 per loan (the last beneficiary takes what rounding leaves); a loan whose borrower named nobody gives
-- one row with the beneficiary columns empty. The folio is the policy folio of the parameters followed by
-- the loan number. Dates dd/mm/yyyy, amounts plain with two decimals, gender MASCULINO or FEMENINO.
CREATE OR REPLACE FUNCTION rprestamosaseguradora(psucursalid integer, pfecha text, pminimo numeric)
RETURNS TABLE (folio text, nosocio text, nombre text, paterno text, materno text, genero text,
               fechanacimiento text, fechacredito text, monto text, plazo text, saldo text, empresa text,
               sucursal text, nombrebeneficiario text, paternobeneficiario text, maternobeneficiario text,
               parentesco text, porcentaje text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := ztextdate(pfecha);
  vpoliza text;
BEGIN
  PERFORM zimportes(pminimo);
  IF vfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha del reporte';
  END IF;
  SELECT zintercambiotexto(valor) INTO vpoliza FROM parametrosistema WHERE clave = 'aseguradorapoliza';
  RETURN QUERY
  WITH k AS (
    SELECT k.* FROM cartera_al(vfecha, psucursalid) k
    WHERE k.estatus IN (3, 4) AND k.monto >= coalesce(pminimo, 0)
  ),
  aa AS (
    SELECT DISTINCT ON (c.clienteid) c.clienteid, c.contratoid FROM contrato c
    WHERE c.clienteid IN (SELECT k.clienteid FROM k) AND c.productopid = 'AA' AND c.estatuscontratoid = 1
    ORDER BY c.clienteid, c.contratoid
  ),
  b AS (
    SELECT aa.clienteid, x.beneficiarioid, x.nombre, x.paterno, x.materno, x.parentesco, x.porcentaje,
           row_number() OVER w AS n, count(*) OVER (PARTITION BY aa.clienteid) AS cuantos,
           sum(x.porcentaje) OVER (PARTITION BY aa.clienteid) AS total,
           sum(x.porcentaje) OVER w AS acumulado
    FROM aa JOIN beneficiario x ON x.contratoid = aa.contratoid
    WINDOW w AS (PARTITION BY aa.clienteid ORDER BY x.beneficiarioid)
  ),
  -- Each share as a part of 100: rounded running totals, so that the parts add up to 100 exactly.
  r AS (
    SELECT b.*, CASE WHEN b.total > 0
                     THEN round(100 * b.acumulado / b.total, 2)
                          - round(100 * (b.acumulado - b.porcentaje) / b.total, 2)
                     ELSE CASE WHEN b.n = b.cuantos THEN round(100 - trunc(100.0 / b.cuantos, 2) * (b.cuantos - 1), 2)
                               ELSE trunc(100.0 / b.cuantos, 2) END END AS parte
    FROM b
  )
  SELECT zintercambiotexto(coalesce(vpoliza, '') || coalesce(k.noprestamo, '')), zintercambiotexto(c.clave),
         upper(zintercambiotexto(c.nombre)), upper(zintercambiotexto(c.paterno)), upper(zintercambiotexto(c.materno)),
         CASE c.sexo WHEN 1 THEN 'FEMENINO' ELSE 'MASCULINO' END,
         coalesce(to_char(c.fechanacimiento, 'DD/MM/YYYY'), ''), to_char(k.fechaentrega, 'DD/MM/YYYY'),
         to_char(k.monto, 'FM9999999999990.00'), p.noamortizaciones::text,
         to_char(k.saldoinsoluto, 'FM9999999999990.00'),
         CASE WHEN c.empresaid > 1 THEN c.empresaid::text ELSE '' END, zintercambiotexto(s.esquema),
         upper(zintercambiotexto(r.nombre)), upper(zintercambiotexto(r.paterno)), upper(zintercambiotexto(r.materno)),
         upper(zintercambiotexto(r.parentesco)), coalesce(to_char(r.parte, 'FM990.00'), '')
  FROM k
  -- Its instalments at the date: a payout taken back since stood on the number it had then.
  JOIN zprestamosal(vfecha) p ON p.prestamoid = k.prestamoid
  JOIN cliente c ON c.clienteid = k.clienteid
  LEFT JOIN sucursal s ON s.sucursalid = k.sucursalid
  LEFT JOIN r ON r.clienteid = k.clienteid
  ORDER BY k.sucursalid, k.noprestamo, k.prestamoid, r.n;
END $$;

-- The loans funded by a financier, disbursed in the range, of the branch (0: every branch): those whose
-- financier references (client, line, drawdown, contract) the loan window records, a tranche loan made before
-- they were typed on its loan taking its loan's, and any flagged fondeo (no window sets it). With the
-- borrower's key in the key range (empty bounds open), the product ('' and '<TODOS>': any), the status at the
-- end of the range by its position in ascending id (0 and -1: any) and the promoter's serie ('' and
-- '<TODOS>': any). 38 columns: the figures are the portfolio's at the end of the range, the current interest
-- the accrued interest not yet due (what is due is in the overdue interest); dates yyyy-mm-dd ('' when none),
-- amounts plain numbers. The agricultural columns (15, 17-20) and the legal form (13) are empty: the system
-- holds no such data.
CREATE OR REPLACE FUNCTION rprestamosfinanciera(psucursalid integer, pdesde text, phasta text, pclavedesde text,
                                                pclavehasta text, pproducto text, pestatus integer, ppromotor text)
RETURNS TABLE (tipooperacion text, clienteintermediario text, linea text, disposicion text, cliente text,
               contrato text, nombre text, tipopersona text, sexo text, curp text, rfc text, entidad text,
               tipoproducto text, figurajuridica text, tipocredito text, productocultivo text, destino text,
               tipounidad text, unidades text, riego text, cicloagricola text, fechaapertura text,
               fechavencimiento text, monto numeric, moneda text, periodicidad text, estatus text,
               diasatraso integer, capitalvigente numeric, interesvigente numeric, capitalvencido numeric,
               interesesvencidos numeric, saldo numeric, fecha text, tipotasa text, basereferencia text,
               puntosadicionales numeric, tasa numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vdesde date := ztextdate(pdesde);
  vhasta date := ztextdate(phasta);
  vclavedesde text := zclaveclientenorm(pclavedesde);
  vclavehasta text := zclaveclientenorm(pclavehasta);
  vproducto text := nullif(nullif(upper(btrim(coalesce(pproducto, ''))), ''), '<TODOS>');
  vpromotor text := nullif(nullif(upper(btrim(coalesce(ppromotor, ''))), ''), '<TODOS>');
  vestatus integer;
BEGIN
  PERFORM zexigeperiodo(vdesde, vhasta);
  IF coalesce(pestatus, -1) > 0 THEN
    vestatus := zcatalogoposicion('estatusprestamo', pestatus);
    IF vestatus IS NULL THEN
      RAISE EXCEPTION 'Estatus de préstamo desconocido: %', pestatus;
    END IF;
  END IF;
  RETURN QUERY
  SELECT 'ALTA'::text, zintercambiotexto(f.clientefinanciera), zintercambiotexto(f.lineafinanciera),
         zintercambiotexto(f.disposicionfinanciera), zintercambiotexto(c.clave), zintercambiotexto(f.contratofinanciera),
         upper(zintercambiotexto(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre))),
         CASE WHEN c.personaid = 2 THEN 'MORAL' ELSE 'FISICA' END,
         CASE WHEN c.personaid = 2 THEN '' WHEN c.sexo = 1 THEN 'M' ELSE 'H' END,
         upper(zintercambiotexto(c.curp)), upper(zintercambiotexto(c.rfc)), upper(zintercambiotexto(est.nombre)),
         upper(zintercambiotexto(a.descripcion)), '', upper(zintercambiotexto(cc.descripcion)), '',
         upper(zintercambiotexto(p.destino)), '', '', '', '',
         coalesce(to_char(k.fechaentrega, 'YYYY-MM-DD'), ''), coalesce(to_char(k.fechavencimiento, 'YYYY-MM-DD'), ''),
         k.monto, 'MXN',
         CASE zcirculofrecuencia(p.periododias) WHEN 'S' THEN 'SEMANAL' WHEN 'C' THEN 'CATORCENAL'
              WHEN 'Q' THEN 'QUINCENAL' WHEN 'M' THEN 'MENSUAL' WHEN 'B' THEN 'BIMESTRAL' WHEN 'T' THEN 'TRIMESTRAL'
              WHEN 'H' THEN 'SEMESTRAL' WHEN 'A' THEN 'ANUAL' ELSE 'VARIABLE' END,
         upper(zintercambiotexto(ep.descripcion)), k.diasatraso, k.capitalvigente,
         -- The accrued interest holds that of the instalments due, which goes under overdue interest.
         greatest(k.interesdevengado - k.interes, 0), k.capitalvencido, k.interes + k.moratorio, k.saldoinsoluto,
         to_char(vhasta, 'YYYY-MM-DD'), 'FIJA', '', 0.00::numeric, p.tasanormal
  FROM cartera_al(vhasta, psucursalid) k
  -- The loan's terms at the end of the range: a payout taken back since stood on those it had then.
  JOIN zprestamosal(vhasta) p ON p.prestamoid = k.prestamoid
  -- The references of the loan, or of its loan when a tranche loan has none: uprestamo changes only the loan.
  CROSS JOIN LATERAL (
    SELECT x.clientefinanciera, x.lineafinanciera, x.disposicionfinanciera, x.contratofinanciera
    FROM prestamo x
    WHERE x.prestamoid IN (p.prestamoid, p.prestamopadreid)
    ORDER BY btrim(x.clientefinanciera || x.lineafinanciera || x.disposicionfinanciera || x.contratofinanciera) = '',
             x.prestamoid <> p.prestamoid
    LIMIT 1
  ) f
  JOIN cliente c ON c.clienteid = k.clienteid
  JOIN productoa a ON a.producto = k.producto
  LEFT JOIN clasificacioncredito cc ON cc.clasificacioncreditoid = p.clasificacioncreditoid
  LEFT JOIN estado est ON est.estadoid = c.estadoid
  LEFT JOIN estatusprestamo ep ON ep.estatusprestamoid = k.estatus
  WHERE k.fechaentrega BETWEEN vdesde AND vhasta
    AND (p.fondeo OR btrim(f.clientefinanciera || f.lineafinanciera || f.disposicionfinanciera
                           || f.contratofinanciera) <> '')
    AND zclaveenrango(c.clave, vclavedesde, vclavehasta)
    AND (vproducto IS NULL OR upper(k.producto) = vproducto)
    AND (vestatus IS NULL OR k.estatus = vestatus)
    AND (vpromotor IS NULL OR upper(btrim(p.promotor)) = vpromotor)
  ORDER BY k.sucursalid, c.clave, k.fechaentrega, k.prestamoid;
END $$;
