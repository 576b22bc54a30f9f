-- The printed forms of the loan lists: the route each form takes, the data of a loan and of a group application
-- for their documents, and every document as FDF data for its blank form (resources/forms/fields/<form>.form) or
-- as markup (src/common/pdf/MARKUP.md). A branch of 0 ("<CONSOLIDADO>") names the loan's own branch. An unknown
-- loan, or an application without member loans, gives no row. Nothing here writes.

-- Pieces of text ------------------------------------------------------------------------------------------

-- A date as the documents print it, dd/mm/yyyy; '' for none.
CREATE OR REPLACE FUNCTION zfechaformato(pfecha date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(to_char(pfecha, 'DD/MM/YYYY'), '')
$$;

-- A date in words for the place and date of signature: '20 DE FEBRERO DE 2026'; '' for none.
CREATE OR REPLACE FUNCTION zfechaletra(pfecha date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pfecha IS NULL THEN '' ELSE
    extract(day FROM pfecha)::integer || ' DE ' ||
    (ARRAY['ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO', 'JULIO', 'AGOSTO', 'SEPTIEMBRE', 'OCTUBRE',
           'NOVIEMBRE', 'DICIEMBRE'])[extract(month FROM pfecha)::integer]
    || ' DE ' || extract(year FROM pfecha)::integer
  END
$$;

-- A place and the date in words, as notes and letters are dated; the date alone where the place is unknown.
-- Stable like concat_ws, so that it is inlined.
CREATE OR REPLACE FUNCTION zlugarfechaletra(plugar text, pfecha date) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT concat_ws(', ', nullif(plugar, ''), zfechaletra(pfecha))
$$;

-- A rate as the forms print it, two decimals.
CREATE OR REPLACE FUNCTION ztasaformato(ptasa numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT to_char(round(coalesce(ptasa, 0), 2), 'FM99990.00')
$$;

-- How often a loan is paid, from the days of its period.
CREATE OR REPLACE FUNCTION zfrecuenciapago(pdias integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE pdias WHEN 7 THEN 'SEMANAL' WHEN 14 THEN 'CATORCENAL' WHEN 15 THEN 'QUINCENAL' WHEN 30 THEN 'MENSUAL'
                    ELSE 'CADA ' || pdias || ' DÍAS' END
$$;

-- The street part of an address: street, outside and inside number.
CREATE OR REPLACE FUNCTION zcalleformato(pcalle text, pnoexterior text, pnointerior text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT concat_ws(' ', nullif(btrim(pcalle), ''), nullif(btrim(pnoexterior), ''),
                   'INT. ' || nullif(btrim(pnointerior), ''))
$$;

-- A whole address: street and numbers, neighbourhood, municipality, state and postcode.
CREATE OR REPLACE FUNCTION zdomicilioformato(pcalle text, pnoexterior text, pnointerior text, pcoloniaid integer,
                                             pmunicipioid integer, pestadoid integer, pcodigopostal integer)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT concat_ws(', ', nullif(zcalleformato(pcalle, pnoexterior, pnointerior), ''),
                   (SELECT 'COL. ' || c.nombre FROM colonia c WHERE c.coloniaid = pcoloniaid),
                   (SELECT m.nombre FROM municipio m WHERE m.municipioid = pmunicipioid),
                   (SELECT e.nombre FROM estado e WHERE e.estadoid = pestadoid),
                   CASE WHEN pcodigopostal > 0 THEN 'C.P. ' || lpad(pcodigopostal::text, 5, '0') END)
$$;

-- Markup pieces ---------------------------------------------------------------------------------------------

-- The institution's name, large and centred, as every document starts.
CREATE OR REPLACE FUNCTION zxmlinstitucion(pinstitucion text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT '<p align="center"><font size="12"><b>' || zxml(pinstitucion) || '</b></font></p>'
$$;

-- The head of a document drawn on a plain page: the institution, the branch and the document's title.
CREATE OR REPLACE FUNCTION zxmlencabezado(pinstitucion text, psucursal text, ptitulo text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT zxmlinstitucion(pinstitucion)
      || '<p align="center">SUCURSAL ' || zxml(psucursal) || '</p><br/>'
      || '<p align="center"><font size="11"><b>' || zxml(ptitulo) || '</b></font></p><br/>'
$$;

-- A band naming a section of a document.
CREATE OR REPLACE FUNCTION zxmlseccion(ptitulo text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT '<br/><table border="1" cellpadding="1"><tr bgcolor="#DDDDDD"><td><b>' || zxml(ptitulo)
      || '</b></td></tr></table>'
$$;

-- Labels and values, two pairs a row: zxmldatos('Clave', clave, 'Nombre', nombre, ...). A NULL value prints
-- nothing.
CREATE OR REPLACE FUNCTION zxmldatos(VARIADIC ppares text[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  r text := '<table border="1" cellpadding="1"><colgroup><col width="32"/><col width="63"/><col width="32"/>'
            || '<col width="63"/></colgroup>';
  n integer := coalesce(array_length(ppares, 1), 0);
  i integer := 1;
BEGIN
  WHILE i <= n LOOP
    r := r || '<tr><td bgcolor="#EEEEEE"><b>' || zxml(ppares[i]) || '</b></td><td>' || zxml(ppares[i + 1]) || '</td>';
    IF i + 2 <= n THEN
      r := r || '<td bgcolor="#EEEEEE"><b>' || zxml(ppares[i + 2]) || '</b></td><td>' || zxml(ppares[i + 3])
          || '</td></tr>';
    ELSE
      r := r || '<td colspan="2"></td></tr>';
    END IF;
    i := i + 4;
  END LOOP;
  RETURN r || '</table>';
END $$;

-- Signature lines side by side, each with the name or role under it.
CREATE OR REPLACE FUNCTION zxmlfirmas(VARIADIC pnombres text[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  n integer := coalesce(array_length(pnombres, 1), 0);
  ancho integer;
  cols text := '';
  celdas text := '';
BEGIN
  IF n = 0 THEN
    RETURN '';
  END IF;
  ancho := (190 - 10 * (n - 1)) / n;
  FOR i IN 1 .. n LOOP
    IF i > 1 THEN
      cols := cols || '<col width="10"/>';
      celdas := celdas || '<td border="0"></td>';
    END IF;
    cols := cols || '<col width="' || ancho || '"/>';
    celdas := celdas || '<td border="T" align="center">' || zxml(pnombres[i]) || '</td>';
  END LOOP;
  RETURN '<br/><br/><br/><br/><table border="0" cellpadding="1"><colgroup>' || cols || '</colgroup><tr>' || celdas
      || '</tr></table>';
END $$;

-- Signature lines for any number of signers: one row as zxmlfirmas draws it when they fit in pporfila, else
-- rows of pporfila lines of one width, the last row's spare places left blank.
CREATE OR REPLACE FUNCTION zxmlfirmasfilas(pnombres text[], pporfila integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  n integer := coalesce(array_length(pnombres, 1), 0);
  ancho integer := (190 - 10 * (pporfila - 1)) / pporfila;
  cols text := '';
  r text := '';
  celdas text;
BEGIN
  IF n <= pporfila THEN
    RETURN zxmlfirmas(VARIADIC pnombres);
  END IF;
  FOR j IN 1 .. pporfila LOOP
    cols := cols || CASE WHEN j > 1 THEN '<col width="10"/>' ELSE '' END || '<col width="' || ancho || '"/>';
  END LOOP;
  FOR i IN 1 .. n BY pporfila LOOP
    celdas := '';
    FOR j IN 0 .. pporfila - 1 LOOP
      celdas := celdas || CASE WHEN j > 0 THEN '<td border="0"></td>' ELSE '' END
                || CASE WHEN i + j <= n THEN '<td border="T" align="center">' || zxml(pnombres[i + j]) || '</td>'
                        ELSE '<td border="0"></td>' END;
    END LOOP;
    r := r || '<br/><br/><br/><br/><table border="0" cellpadding="1"><colgroup>' || cols || '</colgroup><tr>' || celdas
         || '</tr></table>';
  END LOOP;
  RETURN r;
END $$;

-- A justified paragraph of text already escaped.
CREATE OR REPLACE FUNCTION zxmlparrafo(ptexto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT '<p align="justify">' || ptexto || '</p>'
$$;

-- The data of a loan ---------------------------------------------------------------------------------------

-- What the documents of one loan print: the institution and branch (branch 0: the loan's own), the loan's
-- numbers, terms and dates, the borrower with address and economic data, and the promoter. No row for a
-- loan that does not exist.
CREATE OR REPLACE FUNCTION zformatoprestamo(pprestamoid integer, psucursalid integer)
RETURNS TABLE (prestamoid integer, grupoid integer, nosolicitud integer, noprestamo text, estatus text,
               institucion text, sucursal text, lugar text, domiciliosucursal text, gerente text,
               producto text, fecha date, fechaentrega date, fechaprimerpago date, fechavencimiento date,
               monto numeric, saldoinsoluto numeric, tasanormal numeric, tasamoratorio numeric,
               noamortizaciones integer, periododias integer, frecuencia text, plazo text, promotor text,
               destino text, finalidad text, grupo text, horapago text, ciclo integer, clienteid integer, clave text,
               nombre text,
               rfc text, curp text, fechanacimiento date, telefono text, ocupacion text, calle text, colonia text,
               municipio text, estado text, codigopostal text, domicilio text, estadocivil text,
               dependientes integer, vivienda text, antiguedad text, empresa text, ingresos numeric,
               otrosingresos numeric, egresos numeric)
LANGUAGE sql STABLE AS $$
  SELECT p.prestamoid, p.grupoid, p.nosolicitud, coalesce(p.noprestamo, '')::text,
         coalesce(ep.descripcion, '')::text,
         s.razonsocial::text, s.nombre::text,
         concat_ws(', ', (SELECT m.nombre FROM municipio m WHERE m.municipioid = s.municipioid),
                   (SELECT e.nombre FROM estado e WHERE e.estadoid = s.estadoid)),
         zdomicilioformato(s.calle, s.noexterior, s.nointerior, s.coloniaid, s.municipioid, s.estadoid,
                           s.codigopostal),
         s.gerente::text,
         coalesce(a.descripcion, p.producto)::text, p.fecha, p.fechaentrega, p.fechaprimerpago, p.fechavencimiento,
         p.monto, p.saldoinsoluto, p.tasanormal, p.tasamoratorio, p.noamortizaciones,
         zdiasperiodo(p.periododias, p.quincenal), zfrecuenciapago(zdiasperiodo(p.periododias, p.quincenal)),
         p.noamortizaciones || ' PAGOS', coalesce(u.nombre, p.promotor)::text,
         CASE WHEN zblank(p.destino) OR upper(btrim(p.destino)) = upper(btrim(coalesce(f.descripcion, '')))
              THEN coalesce(f.descripcion, btrim(p.destino))
              ELSE concat_ws(': ', nullif(btrim(f.descripcion), ''), btrim(p.destino)) END::text,
         coalesce(f.descripcion, '')::text, CASE WHEN p.grupoid = 1 THEN '' ELSE coalesce(g.nombre, '') END::text,
         CASE WHEN p.grupoid = 1 THEN '' ELSE coalesce(g.horapago, '') END::text, p.ciclo, c.clienteid,
         btrim(c.clave)::text,
         zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), btrim(c.rfc)::text,
         btrim(c.curp)::text, c.fechanacimiento,
         coalesce(nullif(btrim(c.telefonocasa), ''), nullif(btrim(c.celular), ''), btrim(c.telefonotrabajo))::text,
         coalesce(o.nombre, '')::text, zcalleformato(c.calle, c.noexterior, c.nointerior),
         coalesce(co.nombre, '')::text, coalesce(mu.nombre, '')::text, coalesce(es.nombre, '')::text,
         CASE WHEN c.codigopostal > 0 THEN lpad(c.codigopostal::text, 5, '0') ELSE '' END,
         zdomicilioformato(c.calle, c.noexterior, c.nointerior, c.coloniaid, c.municipioid, c.estadoid,
                           c.codigopostal),
         coalesce(ec.descripcion, '')::text, c.dependienteseconomicos, coalesce(tv.descripcion, '')::text,
         btrim(c.tiempovivienda)::text,
         coalesce((SELECT x.nombre FROM empresa x WHERE x.empresaid = c.empresaid AND x.empresaid > 1), '')::text,
         c.ingresomensual, c.ingresoextra, c.gastomensual
  FROM prestamo p
  JOIN sucursal s ON s.sucursalid = CASE WHEN coalesce(psucursalid, 0) > 0 THEN psucursalid ELSE p.sucursalid END
  JOIN cliente c ON c.clienteid = p.clienteid
  LEFT JOIN productoa a ON a.producto = p.producto
  LEFT JOIN estatusprestamo ep ON ep.estatusprestamoid = p.estatusprestamoid
  LEFT JOIN usuario u ON u.serie = p.promotor
  LEFT JOIN finalidad f ON f.finalidadid = p.finalidadid
  LEFT JOIN grupo g ON g.grupoid = p.grupoid
  LEFT JOIN ocupacion o ON o.ocupacionid = c.ocupacionid
  LEFT JOIN colonia co ON co.coloniaid = c.coloniaid
  LEFT JOIN municipio mu ON mu.municipioid = c.municipioid
  LEFT JOIN estado es ON es.estadoid = c.estadoid
  LEFT JOIN estadocivil ec ON ec.estadocivilid = c.estadocivilid
  LEFT JOIN tipovivienda tv ON tv.tipoviviendaid = c.tipoviviendaid
  WHERE p.prestamoid = pprestamoid;
$$;

-- The schedule of a loan as its documents print it, in that order: the stored one, in due-date order (for a
-- loan given in tranches, the instalments of its tranche loans delivered so far, each with the loan's capital
-- outstanding before it, its own capital and that of every row after it, since a tranche's balance is not what
-- the loan owes). A loan not delivered yet has none stored: its rows are then the ones the engine would store
-- on the delivery (zcalculatabla with the loan's terms, from its first payment date, or its payment day at or after
-- it, or, with none or one on or before its delivery, one period after its delivery or application date), marked
-- projected, in instalment order. None when the terms do not make a schedule. The tax is that of the interest and,
-- for an individual loan, of the other charges, as the individual payment window charges them (the group window
-- charges none on those).
CREATE OR REPLACE FUNCTION zformatotabla(pprestamoid integer)
RETURNS TABLE (noamortizacion integer, fechavencimiento date, saldoinicial numeric, capital numeric,
               interes numeric, iva numeric, otros numeric, total numeric, proyectada boolean)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  p prestamo%ROWTYPE;
  a productoa%ROWTYPE;
  vtipo integer;
  vprimer date;
  vdia integer;
  ventrega date;
BEGIN
  RETURN QUERY
    SELECT x.noamortizacion, x.fechavencimiento,
           CASE WHEN t.tramos THEN sum(x.capital) OVER (ORDER BY x.fechavencimiento, s.noministracion, x.noamortizacion
                                                        ROWS BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING)
                ELSE x.saldoinicial END,
           x.capital, k.interes, k.iva + o.ivaotros, k.cargos,
           x.capital + k.interes + k.iva + o.ivaotros + k.cargos, false
    FROM (SELECT pprestamoid AS prestamoid, 0 AS noministracion
          UNION ALL
          SELECT m.prestamoid, m.noministracion FROM ministracion m WHERE m.prestamopadreid = pprestamoid) s
    JOIN amortizacion x ON x.prestamoid = s.prestamoid
    JOIN prestamo q ON q.prestamoid = x.prestamoid
    -- The instalment as agreed: what a settlement cancelled and the tax a payment in force forgave are no
    -- change of the schedule the borrower signed.
    CROSS JOIN LATERAL (
      SELECT x.interes + x.interescancelado AS interes,
             x.iva + x.ivacancelado + coalesce((SELECT sum(r.ivaredondeo) FROM abonoprestamomoratorio r
                                                JOIN abonoprestamo b ON b.abonoprestamoid = r.abonoprestamoid
                                                WHERE r.amortizacionid = x.amortizacionid AND b.cancelado = 0), 0)
               AS iva,
             x.seguro + x.segurocancelado + x.otros + x.otroscancelado AS cargos) k
    CROSS JOIN LATERAL (SELECT zivaotros(k.cargos, ztasaivaotros(q)) AS ivaotros) o
    CROSS JOIN (SELECT EXISTS (SELECT 1 FROM ministracion m WHERE m.prestamopadreid = pprestamoid) AS tramos) t
    ORDER BY x.fechavencimiento, s.noministracion, x.noamortizacion;
  IF FOUND THEN
    RETURN;
  END IF;
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  SELECT * INTO a FROM productoa x WHERE x.producto = p.producto;
  vtipo := coalesce(nullif(a.tipotablaamortizacionid, 0), 1);
  -- As the payout on the planned day takes it: a first payment on or before the delivery (a monthly loan's window
  -- stores the delivery itself) is none.
  ventrega := coalesce(p.fechaentrega, p.fecha);
  IF p.fechaprimerpago IS NULL OR p.fechaprimerpago <= ventrega THEN
    vdia := zdiamensual(ventrega, p.periododias, p.quincenal, p.diapago);
    vprimer := zprimerpago(ventrega, p.periododias, p.quincenal, vdia);
  ELSE
    vdia := p.diapago;
    vprimer := zprimerdiapago(p.fechaprimerpago, p.periododias, p.quincenal, vdia);
  END IF;
  IF vtipo NOT IN (1, 2) OR p.noamortizaciones < 1 OR p.noamortizaciones <= p.nopagosgracia OR p.monto <= 0
     OR vprimer IS NULL THEN
    RETURN;
  END IF;
  RETURN QUERY
    SELECT t.noamortizacion, t.fechavencimiento, t.saldoinicial, t.capital, t.interes, t.iva + o.ivaotros, t.seguro,
           t.capital + t.interes + t.iva + o.ivaotros + t.seguro, true
    FROM zcalculatabla(vtipo, p.monto, p.tasanormal, p.noamortizaciones, p.nopagosgracia, p.periododias,
                       p.quincenal, vdia, vprimer, p.sucursalid, ztasaivaprestamo(p),
                       CASE WHEN a.aplicaseguro THEN round(p.monto * a.porcentajeseguro / 100, 2) ELSE 0 END) t
    CROSS JOIN LATERAL (SELECT zivaotros(t.seguro, ztasaivaotros(p)) AS ivaotros) o
    ORDER BY t.fechavencimiento, t.noamortizacion;
END $$;

-- The periodic payment a loan's documents name: the first instalment that repays capital (0 without a
-- schedule).
CREATE OR REPLACE FUNCTION zpagoformato(pprestamoid integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT t.total FROM zformatotabla(pprestamoid) t WHERE t.capital > 0
                   ORDER BY t.fechavencimiento, t.noamortizacion LIMIT 1), 0)
$$;

-- The guarantors of a loan, in the order they were added: name first, the address in its parts and whole,
-- phone, occupation (a client's, else the remarks taken on the guarantor), income and relationship.
CREATE OR REPLACE FUNCTION zformatoavales(pprestamoid integer)
RETURNS TABLE (avalid integer, clienteid integer, clave text, nombre text, calle text, colonia text,
               municipio text, domicilio text, telefono text, ocupacion text, ingresos numeric, parentesco text,
               vivienda text)
LANGUAGE sql STABLE AS $$
  SELECT a.avalid, coalesce(a.clienteid, 0), coalesce(btrim(c.clave), '')::text,
         concat_ws(' ', nullif(btrim(a.nombre), ''), nullif(btrim(a.paterno), ''), nullif(btrim(a.materno), '')),
         zcalleformato(a.calle, a.noexterior, a.nointerior), coalesce(co.nombre, '')::text,
         coalesce(mu.nombre, '')::text,
         zdomicilioformato(a.calle, a.noexterior, a.nointerior, a.coloniaid, a.municipioid, a.estadoid,
                           a.codigopostal),
         coalesce(nullif(btrim(a.telefonocasa), ''), nullif(btrim(a.celular), ''), btrim(a.telefonotrabajo))::text,
         coalesce(o.nombre, nullif(btrim(a.observaciones), ''), '')::text, a.ingresomensual + a.ingresoextra,
         btrim(a.parentesco)::text, coalesce(tv.descripcion, '')::text
  FROM aval a
  LEFT JOIN cliente c ON c.clienteid = a.clienteid
  LEFT JOIN ocupacion o ON o.ocupacionid = c.ocupacionid
  LEFT JOIN colonia co ON co.coloniaid = a.coloniaid
  LEFT JOIN municipio mu ON mu.municipioid = a.municipioid
  LEFT JOIN tipovivienda tv ON tv.tipoviviendaid = a.tipoviviendaid
  WHERE a.prestamoid = pprestamoid
  ORDER BY a.avalid;
$$;

-- The guarantees of a loan, each told in one line: its type and what identifies and values it. A vehicle's
-- fields print only for a vehicle (7) and a property's only for a property (8), as the guarantee window opens
-- them: after a change of type the other type's fields keep what was typed before and describe nothing pledged.
-- A type the window does not know (outside 1-8) opens them all, so they all print.
CREATE OR REPLACE FUNCTION zformatogarantias(pprestamoid integer)
RETURNS TABLE (garantiaid integer, descripcion text)
LANGUAGE sql STABLE AS $$
  SELECT g.garantiaid,
         concat_ws(', ', coalesce(t.descripcion, 'GARANTÍA ' || g.tipogarantiaid),
           CASE WHEN v.vehiculo AND btrim(g.marcaauto) <> '' THEN concat_ws(' ', btrim(g.marcaauto),
                                                             'MODELO ' || nullif(g.modeloauto, 0)) END,
           CASE WHEN v.vehiculo THEN 'SERIE ' || nullif(btrim(g.noserie), '') END,
           CASE WHEN v.inmueble THEN 'UBICADO EN ' || nullif(btrim(g.ubicacion), '') END,
           CASE WHEN v.inmueble THEN 'PROPIETARIO ' || nullif(btrim(g.nombrepropietario), '') END,
           CASE WHEN v.inmueble THEN 'REGISTRO ' || nullif(btrim(g.noregistro), '') END,
           CASE WHEN v.inmueble THEN 'TOMO ' || nullif(btrim(g.notomo), '') END,
           'CONTRATO ' || zcontratotexto(g.contratoid),
           'VALOR $' || zimportetexto(nullif(zvalorgarantia(g.tipogarantiaid, g.contratoid, g.valorcomercial,
                                                            g.valorebc, g.valorcomercial), 0)))
  FROM garantia g
  LEFT JOIN tipogarantia t ON t.tipogarantiaid = g.tipogarantiaid
  CROSS JOIN LATERAL (SELECT g.tipogarantiaid = 7 OR g.tipogarantiaid NOT BETWEEN 1 AND 8 AS vehiculo,
                             g.tipogarantiaid = 8 OR g.tipogarantiaid NOT BETWEEN 1 AND 8 AS inmueble) v
  WHERE g.prestamoid = pprestamoid
  ORDER BY g.garantiaid;
$$;

-- The member loans of a group application with what their documents print of each member; no row for an
-- individual loan's application (group 1).
CREATE OR REPLACE FUNCTION zformatointegrantes(pgrupoid integer, pnosolicitud integer)
RETURNS TABLE (prestamoid integer, nointegrante integer, clave text, nombre text, cargo text, noprestamo text,
               monto numeric, domicilio text, pago numeric)
LANGUAGE sql STABLE AS $$
  SELECT i.prestamoid, i.nointegrante, i.clave, i.nombre, coalesce(ti.descripcion, '')::text,
         coalesce(p.noprestamo, '')::text, i.monto,
         zdomicilioformato(c.calle, c.noexterior, c.nointerior, c.coloniaid, c.municipioid, c.estadoid,
                           c.codigopostal),
         zpagoformato(i.prestamoid)
  FROM sintegrantesprestamo(pgrupoid, pnosolicitud) i
  JOIN prestamo p ON p.prestamoid = i.prestamoid
  JOIN cliente c ON c.clienteid = p.clienteid
  LEFT JOIN tipointegrante ti ON ti.tipointegranteid = i.tipointegrante
  WHERE pgrupoid <> 1
  ORDER BY i.nointegrante, i.prestamoid;
$$;

-- The loan that stands for a group application in its documents (its first member's): the terms, dates,
-- product and promoter are the application's, the same for every member.
CREATE OR REPLACE FUNCTION zprestamosolicitudgrupo(pgrupoid integer, pnosolicitud integer) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT min(i.prestamoid) FROM zformatointegrantes(pgrupoid, pnosolicitud) i
$$;

-- The total amount of a group application.
CREATE OR REPLACE FUNCTION ztotalsolicitud(pgrupoid integer, pnosolicitud integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(i.monto), 0) FROM zformatointegrantes(pgrupoid, pnosolicitud) i
$$;

-- The fields of a form's table of members (15 rows): <table>_<row>_<column>, the columns named in the form's order
-- among no, clave, nombre, cargo, prestamo, monto and domicilio. When the members do not fit, the last row stands
-- for the 15th and every later one: "Y N INTEGRANTES MAS" as the name and their sum as the amount, as the
-- receipt and the account statement fold theirs, so the rows add up to the totals the forms print.
CREATE OR REPLACE FUNCTION zcamposintegrantes(pgrupoid integer, pnosolicitud integer, ptabla text,
                                              VARIADIC pcolumnas text[])
RETURNS text[] LANGUAGE sql STABLE AS $$
  WITH m AS (
    SELECT i.*, row_number() OVER (ORDER BY i.nointegrante, i.prestamoid) AS k, count(*) OVER () AS n
    FROM zformatointegrantes(pgrupoid, pnosolicitud) i),
  f AS (
    SELECT m.k, m.nointegrante::text AS no, m.clave, m.nombre, m.cargo, m.noprestamo, m.monto, m.domicilio
    FROM m WHERE m.k < 15 OR m.n <= 15
    UNION ALL
    SELECT 15, '', '', 'Y ' || count(*) || ' INTEGRANTES MAS', '', '', sum(m.monto), ''
    FROM m WHERE m.k >= 15 AND m.n > 15
    HAVING count(*) > 0)
  SELECT coalesce(array_agg(x.valor ORDER BY f.k, c.j, x.par), '{}')
  FROM f
  CROSS JOIN LATERAL unnest(pcolumnas) WITH ORDINALITY AS c (nombre, j)
  CROSS JOIN LATERAL (VALUES (1, ptabla || '_' || f.k || '_' || c.j),
                             (2, CASE c.nombre WHEN 'no' THEN f.no WHEN 'clave' THEN f.clave
                                               WHEN 'nombre' THEN f.nombre WHEN 'cargo' THEN f.cargo
                                               WHEN 'prestamo' THEN f.noprestamo
                                               WHEN 'monto' THEN zimportetexto(f.monto)
                                               WHEN 'domicilio' THEN f.domicilio END)) AS x (par, valor)
$$;

-- A promissory note or a contract names every obligor: a form whose table cannot hold them all is refused,
-- never printed with some left out. pdocumento names the document in the message, pclase its kind.
DROP FUNCTION IF EXISTS zobligadoscaben(text, bigint, integer, text);
CREATE OR REPLACE FUNCTION zobligadoscaben(pdocumento text, pclase text, pobligados bigint, pfilas integer,
                                           pquienes text)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF pobligados > pfilas THEN
    RAISE EXCEPTION '% no se imprime en su formato: tiene % %, el formato solo tiene lugar para % y un % '
                    'debe nombrar a todos sus obligados', pdocumento, pobligados, pquienes, pfilas, pclase;
  END IF;
END $$;

-- The same for the guarantors of one loan on a form of pfilas rows of them (the note's and the contract's).
CREATE OR REPLACE FUNCTION zavalescaben(pprestamoid integer, pclase text, pfilas integer)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
  PERFORM zobligadoscaben('El ' || pclase || ' del préstamo '
                          || coalesce(nullif(p.noprestamo, ''), 'S' || p.nosolicitud),
                          pclase, (SELECT count(*) FROM aval a WHERE a.prestamoid = p.prestamoid), pfilas, 'avales')
  FROM prestamo p WHERE p.prestamoid = pprestamoid;
END $$;

-- The fields of a form's table of guarantors (at most prows rows): aval_<row>_<column>, the columns named
-- in the form's order among nombre, domicilio, telefono and clave.
CREATE OR REPLACE FUNCTION zcamposavales(pprestamoid integer, pfilas integer, VARIADIC pcolumnas text[])
RETURNS text[] LANGUAGE sql STABLE AS $$
  SELECT coalesce(array_agg(x.valor ORDER BY m.k, c.j, x.par), '{}')
  FROM (SELECT a.*, row_number() OVER (ORDER BY a.avalid) AS k FROM zformatoavales(pprestamoid) a) m
  CROSS JOIN LATERAL unnest(pcolumnas) WITH ORDINALITY AS c (nombre, j)
  CROSS JOIN LATERAL (VALUES (1, 'aval_' || m.k || '_' || c.j),
                             (2, CASE c.nombre WHEN 'nombre' THEN m.nombre WHEN 'domicilio' THEN m.domicilio
                                               WHEN 'telefono' THEN m.telefono WHEN 'clave' THEN m.clave END))
                      AS x (par, valor)
  WHERE m.k <= pfilas
$$;

-- Routes -------------------------------------------------------------------------------------------------------

-- f<form>tipoformato of each form: 1 fills its blank form, 0 draws its markup (formatoimpreso).
DO $do$
DECLARE
  f text;
BEGIN
  FOREACH f IN ARRAY ARRAY['solicitudprestamo', 'solicitudprestamogrupal', 'pagareindividual', 'pagaregrupal',
                           'contratoindividual', 'contratogrupal', 'verificacion', 'checklistprestamo'] LOOP
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION %I() RETURNS integer
      LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $b$ SELECT ztipoformato(%L) $b$$f$,
      'f' || f || 'tipoformato', f);
  END LOOP;
END $do$;

-- Application ----------------------------------------------------------------------------------------------

-- The application of one loan (each member of a group has one): fields of solicitudprestamo.form.
CREATE OR REPLACE FUNCTION fsolicitudprestamo(pprestamoid integer, psucursalid integer) RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zfdf(VARIADIC ARRAY[
    'institucion', d.institucion, 'sucursal', d.sucursal, 'solicitud', d.nosolicitud::text,
    'fecha', zfechaformato(d.fecha), 'promotor', d.promotor, 'grupo', d.grupo,
    'clave', d.clave, 'nombre', d.nombre, 'fechanacimiento', zfechaformato(d.fechanacimiento),
    'rfc', d.rfc, 'curp', d.curp, 'telefono', d.telefono, 'ocupacion', d.ocupacion,
    'domicilio', d.calle, 'colonia', d.colonia, 'municipio', d.municipio, 'estado', d.estado,
    'codigopostal', d.codigopostal, 'estadocivil', d.estadocivil,
    'dependientes', d.dependientes::text, 'vivienda', d.vivienda, 'antiguedaddomicilio', d.antiguedad,
    'producto', d.producto, 'monto', zimportetexto(d.monto), 'plazo', d.plazo,
    'frecuencia', d.frecuencia, 'tasa', ztasaformato(d.tasanormal / 12),
    'pago', zimportetexto(nullif(zpagoformato(pprestamoid), 0)),
    'destino', d.destino,
    'actividad', d.ocupacion, 'empresa', d.empresa, 'ingresos', zimportetexto(d.ingresos),
    'otrosingresos', zimportetexto(d.otrosingresos), 'egresos', zimportetexto(d.egresos),
    'capacidadpago', zimportetexto(d.ingresos + d.otrosingresos - d.egresos)]
    || zcamposavales(pprestamoid, 2, 'nombre', 'domicilio', 'telefono', 'clave'))
  FROM zformatoprestamo(pprestamoid, psucursalid) d;
$$;

-- The same application drawn from markup, on a plain page.
CREATE OR REPLACE FUNCTION fsolicitudprestamoxml(pprestamoid integer, psucursalid integer) RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zxmlencabezado(d.institucion, d.sucursal, 'SOLICITUD DE PRÉSTAMO')
    || zxmldatos('Solicitud No.', d.nosolicitud::text, 'Fecha', zfechaformato(d.fecha),
                 'Promotor', d.promotor, 'Grupo', d.grupo)
    || zxmlseccion('DATOS DEL SOLICITANTE')
    || zxmldatos('Clave de socio', d.clave, 'Nombre', d.nombre,
                 'Fecha de nacimiento', zfechaformato(d.fechanacimiento), 'RFC', d.rfc, 'CURP', d.curp,
                 'Teléfono', d.telefono, 'Domicilio', d.domicilio, 'Ocupación', d.ocupacion,
                 'Estado civil', d.estadocivil, 'Dependientes', d.dependientes::text, 'Vivienda', d.vivienda,
                 'Antigüedad', d.antiguedad)
    || zxmlseccion('CRÉDITO SOLICITADO')
    || zxmldatos('Producto', d.producto, 'Monto', '$' || zimportetexto(d.monto), 'Importe con letra',
                 zimporteletra(d.monto), 'Plazo', d.plazo, 'Frecuencia de pago', d.frecuencia,
                 'Tasa mensual %', ztasaformato(d.tasanormal / 12), 'Pago periódico',
                 zimportetexto(nullif(zpagoformato(pprestamoid), 0)), 'Destino', d.destino)
    || zxmlseccion('SITUACIÓN ECONÓMICA')
    || zxmldatos('Empresa o negocio', d.empresa, 'Ingresos mensuales', zimportetexto(d.ingresos),
                 'Otros ingresos', zimportetexto(d.otrosingresos), 'Egresos mensuales', zimportetexto(d.egresos),
                 'Capacidad de pago', zimportetexto(d.ingresos + d.otrosingresos - d.egresos))
    || zxmlseccion('AVALES')
    || CASE WHEN avales IS NULL THEN '<p>Sin avales registrados.</p>'
            ELSE '<table border="1" cellpadding="1"><colgroup><col width="60"/><col width="80"/><col width="25"/>'
                 || '<col width="25"/></colgroup><thead><tr bgcolor="#DDDDDD"><th>Nombre</th><th>Domicilio</th>'
                 || '<th>Teléfono</th><th>Clave</th></tr></thead><tbody>' || avales || '</tbody></table>' END
    || '<br/>' || zxmlparrafo('Declaro bajo protesta de decir verdad que los datos asentados en esta solicitud son '
                              || 'ciertos y autorizo a ' || zxml(d.institucion) || ' a verificarlos y a consultar mi '
                              || 'historial en las sociedades de información crediticia.')
    || zxmlfirmas(d.nombre, d.promotor, 'COMITÉ DE CRÉDITO')
  FROM zformatoprestamo(pprestamoid, psucursalid) d
  CROSS JOIN LATERAL (
    SELECT string_agg('<tr><td>' || zxml(a.nombre) || '</td><td>' || zxml(a.domicilio) || '</td><td>'
                      || zxml(a.telefono) || '</td><td>' || zxml(a.clave) || '</td></tr>', '' ORDER BY a.avalid)
             AS avales
    FROM zformatoavales(pprestamoid) a) AS x;
$$;

-- The application of a group: fields of solicitudprestamogrupal.form.
CREATE OR REPLACE FUNCTION fsolicitudprestamogrupal(psucursalid integer, pgrupoid integer, pnosolicitud integer)
RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zfdf(VARIADIC ARRAY[
    'institucion', d.institucion, 'sucursal', d.sucursal, 'solicitud', pnosolicitud::text,
    'fecha', zfechaformato(d.fecha), 'grupo', d.grupo, 'ciclo', d.ciclo::text, 'producto', d.producto,
    'promotor', d.promotor, 'montototal', zimportetexto(ztotalsolicitud(pgrupoid, pnosolicitud)), 'plazo', d.plazo,
    'frecuencia', d.frecuencia, 'tasa', ztasaformato(d.tasanormal / 12),
    'fechareunion', concat_ws(' ', d.frecuencia, nullif(btrim(d.horapago), '') || ' HRS.'),
    'lugarreunion', (SELECT i.domicilio FROM zformatointegrantes(pgrupoid, pnosolicitud) i
                     ORDER BY i.nointegrante LIMIT 1),
    'totalintegrantes', (SELECT count(*) FROM zformatointegrantes(pgrupoid, pnosolicitud))::text,
    'sumamontos', zimportetexto(ztotalsolicitud(pgrupoid, pnosolicitud))]
    || zcamposintegrantes(pgrupoid, pnosolicitud, 'integrante', 'no', 'clave', 'nombre', 'cargo', 'monto'))
  FROM zformatoprestamo(zprestamosolicitudgrupo(pgrupoid, pnosolicitud), psucursalid) d;
$$;

-- The members of a group application as a table of markup: number, key, name, role, loan and amount, with
-- the instalment each one pays when asked.
CREATE OR REPLACE FUNCTION zxmlintegrantes(pgrupoid integer, pnosolicitud integer, ppago boolean) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT '<table border="1" cellpadding="1"><colgroup><col width="10"/><col width="25"/><col width="65"/>'
      || '<col width="25"/><col width="30"/><col width="35"/></colgroup><thead><tr bgcolor="#DDDDDD"><th>No.</th>'
      || '<th>Clave</th><th>Nombre</th><th>Cargo</th><th>Préstamo</th><th>'
      || CASE WHEN ppago THEN 'Monto / Pago' ELSE 'Monto' END || '</th></tr></thead><tbody>'
      || coalesce(string_agg('<tr><td align="center">' || i.nointegrante || '</td><td>' || zxml(i.clave)
                             || '</td><td>' || zxml(i.nombre) || '</td><td>' || zxml(i.cargo) || '</td><td>'
                             || zxml(i.noprestamo) || '</td><td align="right">' || zimportetexto(i.monto)
                             || CASE WHEN ppago THEN ' / ' || zimportetexto(i.pago) ELSE '' END || '</td></tr>',
                             '' ORDER BY i.nointegrante, i.prestamoid), '')
      || '<tr><td colspan="5" align="right"><b>TOTAL</b></td><td align="right"><b>'
      || zimportetexto(coalesce(sum(i.monto), 0))
      || CASE WHEN ppago THEN ' / ' || zimportetexto(coalesce(sum(i.pago), 0)) ELSE '' END
      || '</b></td></tr></tbody></table>'
  FROM zformatointegrantes(pgrupoid, pnosolicitud) i
$$;

-- The title, footer line, an unused column and the markup of a group document; no row for an application
-- without member loans.
CREATE OR REPLACE FUNCTION fsolicitudprestamogrupalxml(psucursalid integer, pgrupoid integer, pnosolicitud integer)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT 'SOLICITUD DE PRÉSTAMO GRUPAL'::text,
    'SUCURSAL ' || d.sucursal || ' - SOLICITUD ' || pnosolicitud, ''::text,
    zxmlinstitucion(d.institucion) || '<br/>'
    || zxmldatos('Solicitud No.', pnosolicitud::text, 'Fecha', zfechaformato(d.fecha), 'Grupo', d.grupo,
                 'Ciclo', d.ciclo::text, 'Producto', d.producto, 'Promotor', d.promotor, 'Plazo', d.plazo,
                 'Frecuencia de pago', d.frecuencia, 'Tasa mensual %', ztasaformato(d.tasanormal / 12),
                 'Hora de reunión', d.horapago)
    || zxmlseccion('INTEGRANTES') || zxmlintegrantes(pgrupoid, pnosolicitud, false)
    || '<br/>' || zxmlparrafo('Los integrantes del grupo ' || zxml(d.grupo) || ' solicitamos los créditos '
                              || 'indicados y nos constituimos en obligados solidarios entre nosotros por su pago.')
    || zxmlfirmas('PRESIDENTE(A)', 'TESORERO(A)', 'SECRETARIO(A)', 'PROMOTOR')
  FROM zformatoprestamo(zprestamosolicitudgrupo(pgrupoid, pnosolicitud), psucursalid) d;
$$;

-- Amortisation tables --------------------------------------------------------------------------------------

-- A schedule as a table of markup with its totals; a projected one says so.
CREATE OR REPLACE FUNCTION zxmltabla(pfilas text, pcapital numeric, pinteres numeric, piva numeric, potros numeric,
                                     ptotal numeric, pproyectada boolean) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pfilas IS NULL THEN '<p>El préstamo no tiene tabla de amortización: faltan sus condiciones.</p>'
    ELSE
      CASE WHEN pproyectada THEN zxmlparrafo('<i>Tabla proyectada: el préstamo aún no se entrega; las fechas y los '
                                             || 'importes definitivos se fijan el día de la entrega.</i>') ELSE '' END
      || '<table border="1" cellpadding="1"><colgroup><col width="12"/><col width="26"/><col width="28"/>'
      || '<col width="26"/><col width="24"/><col width="22"/><col width="22"/><col width="30"/></colgroup>'
      || '<thead><tr bgcolor="#DDDDDD"><th>No.</th><th>Fecha</th><th>Saldo</th><th>Capital</th><th>Interés</th>'
      || '<th>IVA</th><th>Otros</th><th>Total</th></tr></thead><tbody>' || pfilas
      || '<tr><td colspan="3" align="right"><b>TOTALES</b></td><td align="right"><b>' || zimportetexto(pcapital)
      || '</b></td><td align="right"><b>' || zimportetexto(pinteres) || '</b></td><td align="right"><b>'
      || zimportetexto(piva) || '</b></td><td align="right"><b>' || zimportetexto(potros)
      || '</b></td><td align="right"><b>' || zimportetexto(ptotal) || '</b></td></tr></tbody></table>'
    END
$$;

-- One row of a schedule table.
CREATE OR REPLACE FUNCTION zxmlrenglontabla(pno integer, pfecha date, psaldo numeric, pcapital numeric,
                                            pinteres numeric, piva numeric, potros numeric, ptotal numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT '<tr><td align="center">' || pno || '</td><td align="center">' || zfechaformato(pfecha)
      || '</td><td align="right">' || zimportetexto(psaldo) || '</td><td align="right">' || zimportetexto(pcapital)
      || '</td><td align="right">' || zimportetexto(pinteres) || '</td><td align="right">' || zimportetexto(piva)
      || '</td><td align="right">' || zimportetexto(potros) || '</td><td align="right">' || zimportetexto(ptotal)
      || '</td></tr>'
$$;

-- The amortisation table of one loan: its data and its schedule in the order zformatotabla gives it (so the
-- balances of a loan in tranches read down), with the borrower's signature.
CREATE OR REPLACE FUNCTION ftablaindividualxml(pprestamoid integer)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT 'TABLA DE AMORTIZACIÓN'::text,
    'PRÉSTAMO ' || coalesce(nullif(d.noprestamo, ''), 'SOLICITUD ' || d.nosolicitud), ''::text,
    zxmlinstitucion(d.institucion) || '<br/>'
    || zxmldatos('Clave', d.clave, 'Nombre', d.nombre, 'Préstamo', d.noprestamo, 'Solicitud', d.nosolicitud::text,
                 'Producto', d.producto, 'Monto', '$' || zimportetexto(d.monto), 'Tasa mensual %',
                 ztasaformato(d.tasanormal / 12), 'Número de pagos', d.noamortizaciones::text,
                 'Frecuencia de pago', d.frecuencia, 'Entrega', zfechaformato(d.fechaentrega))
    || '<br/>' || zxmltabla(t.filas, t.capital, t.interes, t.iva, t.otros, t.total, t.proyectada)
    || zxmlfirmas(d.nombre)
  FROM zformatoprestamo(pprestamoid, 0) d
  CROSS JOIN LATERAL (
    SELECT string_agg(zxmlrenglontabla(x.noamortizacion, x.fechavencimiento, x.saldoinicial, x.capital, x.interes,
                                       x.iva, x.otros, x.total), '' ORDER BY x.orden) AS filas,
           sum(x.capital) AS capital, sum(x.interes) AS interes, sum(x.iva) AS iva, sum(x.otros) AS otros,
           sum(x.total) AS total, bool_or(x.proyectada) AS proyectada
    FROM zformatotabla(pprestamoid) WITH ORDINALITY AS x (noamortizacion, fechavencimiento, saldoinicial, capital,
                                                          interes, iva, otros, total, proyectada, orden)) AS t;
$$;

-- The amortisation table of a group application: its members with their amounts and instalments, and the
-- group's schedule, each instalment the sum of the members' instalments of that number.
CREATE OR REPLACE FUNCTION ftablagrupalxml(psucursalid integer, pgrupoid integer, pnosolicitud integer)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT 'TABLA DE AMORTIZACIÓN GRUPAL'::text,
    'GRUPO ' || d.grupo || ' - SOLICITUD ' || pnosolicitud, ''::text,
    zxmlinstitucion(d.institucion) || '<br/>'
    || zxmldatos('Grupo', d.grupo, 'Solicitud', pnosolicitud::text, 'Producto', d.producto,
                 'Tasa mensual %', ztasaformato(d.tasanormal / 12), 'Número de pagos', d.noamortizaciones::text,
                 'Frecuencia de pago', d.frecuencia)
    || zxmlseccion('INTEGRANTES') || zxmlintegrantes(pgrupoid, pnosolicitud, true)
    || zxmlseccion('CALENDARIO DE PAGOS DEL GRUPO')
    || zxmltabla(t.filas, t.capital, t.interes, t.iva, t.otros, t.total, t.proyectada)
    || zxmlfirmas('PRESIDENTE(A)', 'TESORERO(A)', 'SECRETARIO(A)')
  FROM zformatoprestamo(zprestamosolicitudgrupo(pgrupoid, pnosolicitud), psucursalid) d
  CROSS JOIN LATERAL (WITH cuotas AS (
    SELECT x.noamortizacion, min(x.fechavencimiento) AS fecha, sum(x.saldoinicial) AS saldo, sum(x.capital) AS capital,
           sum(x.interes) AS interes, sum(x.iva) AS iva, sum(x.otros) AS otros, sum(x.total) AS total,
           bool_or(x.proyectada) AS proyectada
    FROM zformatointegrantes(pgrupoid, pnosolicitud) i
    CROSS JOIN LATERAL zformatotabla(i.prestamoid) x
    GROUP BY x.noamortizacion)
  SELECT string_agg(zxmlrenglontabla(c.noamortizacion, c.fecha, c.saldo, c.capital, c.interes, c.iva, c.otros,
                                     c.total), '' ORDER BY c.noamortizacion) AS filas,
         sum(c.capital) AS capital, sum(c.interes) AS interes, sum(c.iva) AS iva, sum(c.otros) AS otros,
         sum(c.total) AS total, bool_or(c.proyectada) AS proyectada
    FROM cuotas c) AS t;
$$;

-- Promissory notes -------------------------------------------------------------------------------------------

-- The note of one loan: fields of pagareindividual.form, its four rows of guarantors (a loan with more is
-- refused). The third argument is the copy's number: one above 1 is printed after the note's number (the lists
-- send 1).
CREATE OR REPLACE FUNCTION fpagareindividual(pprestamoid integer, psucursalid integer, pejemplar integer)
RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zavalescaben(pprestamoid, 'pagaré', 4);
  RETURN QUERY
  SELECT zfdf(VARIADIC ARRAY[
    'pagare', coalesce(nullif(d.noprestamo, ''), 'S' || d.nosolicitud)
              || CASE WHEN coalesce(pejemplar, 1) > 1 THEN '-' || pejemplar ELSE '' END,
    'lugarfecha', zlugarfechaletra(d.lugar, coalesce(d.fechaentrega, d.fecha)),
    'importe', zimportetexto(d.monto), 'institucion', d.institucion,
    'importeletra', zimporteletra(d.monto), 'fechavencimiento', zfechaformato(d.fechavencimiento),
    'tasaordinaria', ztasaformato(d.tasanormal / 12), 'tasamoratoria', ztasaformato(d.tasamoratorio / 12),
    'prestamo', d.noprestamo, 'nombre', d.nombre, 'clave', d.clave, 'domicilio', d.domicilio]
    || zcamposavales(pprestamoid, 4, 'nombre', 'domicilio'))
  FROM zformatoprestamo(pprestamoid, psucursalid) d;
END $$;

-- The body of a promissory note: who owes what to whom, at what rates and when.
CREATE OR REPLACE FUNCTION zxmlpagare(pinstitucion text, plugarfecha text, pmonto numeric, pvencimiento date,
                                      ptasa numeric, pmoratorio numeric, pnumeropagos integer, pfrecuencia text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT '<p align="right"><b>BUENO POR $' || zimportetexto(pmonto) || '</b></p>'
      || '<p align="right">' || zxml(plugarfecha) || '</p><br/>'
      || zxmlparrafo('Debo(emos) y pagaré(mos) incondicionalmente a la orden de <b>' || zxml(pinstitucion)
                     || '</b>, en el domicilio de cualquiera de sus sucursales, la cantidad de <u>$'
                     || zimportetexto(pmonto) || ' (' || zxml(zimporteletra(pmonto)) || ')</u> en '
                     || pnumeropagos || ' pagos de periodicidad ' || lower(zxml(pfrecuencia))
                     || ', en las fechas y por los importes de la tabla de pagos del préstamo, el último el día '
                     || zfechaformato(pvencimiento) || '.')
      || zxmlparrafo('Este pagaré causará intereses ordinarios a la tasa de ' || ztasaformato(ptasa / 12)
                     || '% mensual sobre saldos insolutos y, en caso de mora, intereses moratorios a la tasa de '
                     || ztasaformato(pmoratorio / 12) || '% mensual sobre el importe vencido, desde la fecha de su '
                     || 'vencimiento hasta su total liquidación. La falta de pago de una sola amortización hará '
                     || 'exigible el saldo total.')
$$;

CREATE OR REPLACE FUNCTION fpagareindividualxml(pprestamoid integer)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT 'PAGARÉ'::text,
    'PAGARÉ ' || coalesce(nullif(d.noprestamo, ''), 'S' || d.nosolicitud), ''::text,
    zxmlpagare(d.institucion, zlugarfechaletra(d.lugar, coalesce(d.fechaentrega, d.fecha)),
               d.monto, d.fechavencimiento, d.tasanormal, d.tasamoratorio, d.noamortizaciones, d.frecuencia)
    || zxmlseccion('SUSCRIPTOR')
    || zxmldatos('Nombre', d.nombre, 'Clave de socio', d.clave, 'Domicilio', d.domicilio, 'Préstamo', d.noprestamo)
    || zxmlseccion('AVALES') || coalesce(avales, '<p>Sin avales registrados.</p>')
    || zxmlfirmasfilas(ARRAY[d.nombre] || coalesce(firmas, '{}'), 4)
  FROM zformatoprestamo(pprestamoid, 0) d
  CROSS JOIN LATERAL (
    SELECT string_agg(zxmldatos('Aval', a.nombre, 'Clave', a.clave, 'Domicilio', a.domicilio, 'Teléfono', a.telefono),
                      '<br/>' ORDER BY a.avalid) AS avales,
           array_agg(a.nombre ORDER BY a.avalid) AS firmas
    FROM zformatoavales(pprestamoid) a) AS x;
$$;

-- The note of a group application, signed by every member: fields of pagaregrupal.form, whose table holds 15
-- subscribers (an application of more members is refused).
CREATE OR REPLACE FUNCTION fpagaregrupal(psucursalid integer, pgrupoid integer, pnosolicitud integer)
RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zobligadoscaben('El pagaré grupal de la solicitud ' || pnosolicitud, 'pagaré',
                          (SELECT count(*) FROM zformatointegrantes(pgrupoid, pnosolicitud)), 15, 'integrantes');
  RETURN QUERY
  SELECT zfdf(VARIADIC ARRAY[
    'pagare', 'SG' || pnosolicitud,
    'lugarfecha', zlugarfechaletra(d.lugar, coalesce(d.fechaentrega, d.fecha)),
    'importe', zimportetexto(vtotal), 'institucion', d.institucion, 'grupo', d.grupo,
    'importeletra', zimporteletra(vtotal), 'fechavencimiento', zfechaformato(d.fechavencimiento),
    'tasaordinaria', ztasaformato(d.tasanormal / 12), 'tasamoratoria', ztasaformato(d.tasamoratorio / 12),
    'prestamo', 'SOLICITUD ' || pnosolicitud]
    || zcamposintegrantes(pgrupoid, pnosolicitud, 'suscriptor', 'no', 'nombre', 'domicilio'))
  FROM zformatoprestamo(zprestamosolicitudgrupo(pgrupoid, pnosolicitud), psucursalid) d
  CROSS JOIN ztotalsolicitud(pgrupoid, pnosolicitud) AS vtotal;
END $$;

CREATE OR REPLACE FUNCTION fpagaregrupalxml(psucursalid integer, pgrupoid integer, pnosolicitud integer)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT 'PAGARÉ GRUPAL'::text,
    'GRUPO ' || d.grupo || ' - SOLICITUD ' || pnosolicitud, ''::text,
    zxmlpagare(d.institucion, zlugarfechaletra(d.lugar, coalesce(d.fechaentrega, d.fecha)),
               vtotal, d.fechavencimiento, d.tasanormal, d.tasamoratorio, d.noamortizaciones, d.frecuencia)
    || zxmlparrafo('Los suscriptores, integrantes del grupo <b>' || zxml(d.grupo) || '</b>, nos obligamos '
                   || 'solidariamente al pago de este pagaré.')
    || zxmlseccion('SUSCRIPTORES')
    || '<table border="1" cellpadding="1"><colgroup><col width="10"/><col width="65"/><col width="80"/>'
    || '<col width="35"/></colgroup><thead><tr bgcolor="#DDDDDD"><th>No.</th><th>Nombre</th><th>Domicilio</th>'
    || '<th>Firma</th></tr></thead><tbody>' || coalesce(suscriptores, '') || '</tbody></table>'
  FROM zformatoprestamo(zprestamosolicitudgrupo(pgrupoid, pnosolicitud), psucursalid) d
  CROSS JOIN LATERAL (
    SELECT sum(i.monto) AS vtotal,
           string_agg('<tr><td align="center">' || i.nointegrante || '</td><td>' || zxml(i.nombre) || '</td><td>'
                      || zxml(i.domicilio) || '</td><td></td></tr>', '' ORDER BY i.nointegrante, i.prestamoid)
             AS suscriptores
    FROM zformatointegrantes(pgrupoid, pnosolicitud) i) AS x;
$$;

-- Contracts --------------------------------------------------------------------------------------------------

-- The guarantees of a loan in one text ('' without any).
CREATE OR REPLACE FUNCTION zgarantiastexto(pprestamoid integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(string_agg(g.descripcion, '; ' ORDER BY g.garantiaid), '') FROM zformatogarantias(pprestamoid) g
$$;

-- The guarantees of a loan as a section of markup, one line each.
CREATE OR REPLACE FUNCTION zxmlgarantias(pprestamoid integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT zxmlseccion('GARANTÍAS')
      || coalesce('<table border="1" cellpadding="1">'
                  || string_agg('<tr><td>' || zxml(g.descripcion) || '</td></tr>', '' ORDER BY g.garantiaid)
                  || '</table>', '<p>Sin garantías registradas.</p>')
  FROM zformatogarantias(pprestamoid) g
$$;

-- The credit contract of one loan: fields of contratoindividual.form, its four rows of guarantors, who are
-- obligors (a loan with more is refused). The third argument as the note's.
CREATE OR REPLACE FUNCTION fcontratoindividual(pprestamoid integer, psucursalid integer, pejemplar integer)
RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM zavalescaben(pprestamoid, 'contrato', 4);
  RETURN QUERY
  SELECT zfdf(VARIADIC ARRAY[
    'institucion', d.institucion, 'sucursal', d.sucursal,
    'contrato', 'CC-' || coalesce(nullif(d.noprestamo, ''), 'S' || d.nosolicitud)
                || CASE WHEN coalesce(pejemplar, 1) > 1 THEN '-' || pejemplar ELSE '' END,
    'prestamo', d.noprestamo, 'fecha', zfechaformato(coalesce(d.fechaentrega, d.fecha)),
    'producto', d.producto, 'clave', d.clave, 'nombre', d.nombre, 'domicilio', d.domicilio,
    'rfc', d.rfc, 'monto', zimportetexto(d.monto), 'montoletra', zimporteletra(d.monto),
    'plazo', d.plazo, 'frecuencia', d.frecuencia, 'numeropagos', d.noamortizaciones::text,
    'pago', zimportetexto(nullif(zpagoformato(pprestamoid), 0)),
    'fechavencimiento', zfechaformato(d.fechavencimiento),
    'tasaordinaria', ztasaformato(d.tasanormal / 12), 'tasamoratoria', ztasaformato(d.tasamoratorio / 12),
    'garantia', zgarantiastexto(pprestamoid)]
    || zcamposavales(pprestamoid, 4, 'nombre', 'domicilio'))
  FROM zformatoprestamo(pprestamoid, psucursalid) d;
END $$;

CREATE OR REPLACE FUNCTION fcontratoindividualxml(pprestamoid integer)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT 'CONTRATO DE CRÉDITO SIMPLE'::text,
    'CONTRATO CC-' || coalesce(nullif(d.noprestamo, ''), 'S' || d.nosolicitud), ''::text,
    zxmlinstitucion(d.institucion) || '<br/>'
    || zxmlparrafo('Contrato de crédito simple que celebran, por una parte, <b>' || zxml(d.institucion)
                   || '</b>, por conducto de su sucursal ' || zxml(d.sucursal) || ', a quien en lo sucesivo se le '
                   || 'denominará la institución, y por la otra <b>' || zxml(d.nombre) || '</b>, socio con clave '
                   || zxml(d.clave) || ', a quien se le denominará el acreditado, el día '
                   || zxml(zfechaletra(coalesce(d.fechaentrega, d.fecha))) || ', al tenor de las siguientes cláusulas.')
    || zxmlseccion('CONDICIONES DEL CRÉDITO')
    || zxmldatos('Préstamo', d.noprestamo, 'Producto', d.producto, 'Monto', '$' || zimportetexto(d.monto),
                 'Importe con letra', zimporteletra(d.monto), 'Plazo', d.plazo, 'Frecuencia de pago', d.frecuencia,
                 'Importe del pago', zimportetexto(nullif(zpagoformato(pprestamoid), 0)), 'Vencimiento final',
                 zfechaformato(d.fechavencimiento), 'Tasa ordinaria mensual %', ztasaformato(d.tasanormal / 12),
                 'Tasa moratoria mensual %', ztasaformato(d.tasamoratorio / 12))
    || zxmlgarantias(pprestamoid)
    || zxmlseccion('CLÁUSULAS')
    || zxmlparrafo('<b>PRIMERA.</b> La institución otorga al acreditado un crédito simple por $'
                   || zimportetexto(d.monto) || ' (' || zxml(zimporteletra(d.monto)) || '), que éste se obliga a '
                   || 'destinar a ' || zxml(lower(d.destino)) || ' y a pagar '
                   || 'en ' || d.noamortizaciones || ' pagos en las fechas de la tabla de amortización que forma '
                   || 'parte de este contrato.')
    || zxmlparrafo('<b>SEGUNDA.</b> El crédito causará intereses ordinarios sobre saldos insolutos a la tasa de '
                   || ztasaformato(d.tasanormal / 12) || '% mensual. En caso de incumplimiento, el importe vencido '
                   || 'causará intereses moratorios a la tasa de ' || ztasaformato(d.tasamoratorio / 12) || '% '
                   || 'mensual, sin perjuicio de que la institución dé por vencido anticipadamente el plazo.')
    || zxmlparrafo('<b>TERCERA.</b> El acreditado podrá realizar pagos anticipados sin penalización, que se '
                   || 'aplicarán a las amortizaciones en orden inverso a su vencimiento.'
                   || CASE WHEN avales IS NULL THEN ''
                           ELSE ' Se constituyen en obligados solidarios por todas las obligaciones del acreditado: '
                                || avales || '.' END)
    || zxmlfirmas('EL ACREDITADO', 'EL AVAL', 'POR LA INSTITUCIÓN')
  FROM zformatoprestamo(pprestamoid, 0) d
  CROSS JOIN LATERAL (
    SELECT string_agg(zxml(a.nombre) || ', con domicilio en ' || zxml(a.domicilio), '; ' ORDER BY a.avalid) AS avales
    FROM zformatoavales(pprestamoid) a) AS x;
$$;

-- The credit contract of a group application: fields of contratogrupal.form.
CREATE OR REPLACE FUNCTION fcontratogrupal(psucursalid integer, pgrupoid integer, pnosolicitud integer)
RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zfdf(VARIADIC ARRAY[
    'institucion', d.institucion, 'sucursal', d.sucursal, 'contrato', 'CG-' || pnosolicitud,
    'solicitud', pnosolicitud::text, 'fecha', zfechaformato(coalesce(d.fechaentrega, d.fecha)), 'grupo', d.grupo,
    'montototal', zimportetexto(vtotal), 'montoletra', zimporteletra(vtotal), 'plazo', d.plazo,
    'frecuencia', d.frecuencia, 'tasaordinaria', ztasaformato(d.tasanormal / 12),
    'tasamoratoria', ztasaformato(d.tasamoratorio / 12), 'fechavencimiento', zfechaformato(d.fechavencimiento)]
    || zcamposintegrantes(pgrupoid, pnosolicitud, 'integrante', 'no', 'clave', 'nombre', 'prestamo', 'monto'))
  FROM zformatoprestamo(zprestamosolicitudgrupo(pgrupoid, pnosolicitud), psucursalid) d
  CROSS JOIN ztotalsolicitud(pgrupoid, pnosolicitud) AS vtotal;
$$;

CREATE OR REPLACE FUNCTION fcontratogrupalxml(psucursalid integer, pgrupoid integer, pnosolicitud integer)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT 'CONTRATO DE CRÉDITO GRUPAL'::text,
    'CONTRATO CG-' || pnosolicitud, ''::text,
    zxmlinstitucion(d.institucion) || '<br/>'
    || zxmlparrafo('Contrato de crédito grupal con obligación solidaria que celebran, por una parte, <b>'
                   || zxml(d.institucion) || '</b>, por conducto de su sucursal ' || zxml(d.sucursal)
                   || ', y por la otra los integrantes del grupo <b>' || zxml(d.grupo) || '</b> que lo firman, el día '
                   || zxml(zfechaletra(coalesce(d.fechaentrega, d.fecha))) || '.')
    || zxmlseccion('CONDICIONES DEL CRÉDITO')
    || zxmldatos('Solicitud', pnosolicitud::text, 'Producto', d.producto, 'Monto total', '$' || zimportetexto(vtotal),
                 'Importe con letra', zimporteletra(vtotal), 'Plazo', d.plazo, 'Frecuencia de pago', d.frecuencia,
                 'Tasa ordinaria mensual %', ztasaformato(d.tasanormal / 12), 'Tasa moratoria mensual %',
                 ztasaformato(d.tasamoratorio / 12), 'Vencimiento final', zfechaformato(d.fechavencimiento))
    || zxmlseccion('INTEGRANTES Y MONTOS') || zxmlintegrantes(pgrupoid, pnosolicitud, false)
    || zxmlseccion('CLÁUSULAS')
    || zxmlparrafo('<b>PRIMERA.</b> La institución otorga a cada integrante el crédito indicado. Los integrantes se '
                   || 'constituyen en obligados solidarios entre sí por el pago total del crédito del grupo, por $'
                   || zimportetexto(vtotal) || ' (' || zxml(zimporteletra(vtotal)) || '), con sus intereses '
                   || 'ordinarios y moratorios.')
    || zxmlparrafo('<b>SEGUNDA.</b> El grupo se obliga a reunirse en el día, hora y lugar acordados para concentrar '
                   || 'los pagos y a entregarlos a la institución en las fechas de la tabla de amortización. La falta '
                   || 'de pago de cualquier integrante podrá exigirse a los demás.')
    || zxmlfirmas('PRESIDENTE(A)', 'TESORERO(A)', 'SECRETARIO(A)', 'POR LA INSTITUCIÓN')
  FROM zformatoprestamo(zprestamosolicitudgrupo(pgrupoid, pnosolicitud), psucursalid) d
  CROSS JOIN ztotalsolicitud(pgrupoid, pnosolicitud) AS vtotal;
$$;

-- Verification -------------------------------------------------------------------------------------------------

-- The guarantors to verify for a loan, in the order they were added: the guarantor's id and the client id
-- of a guarantor who is a member (0 otherwise), the two numbers fverificacion takes after the loan's.
CREATE OR REPLACE FUNCTION savalesverificacion(pprestamoid integer)
RETURNS TABLE (avalid integer, clienteid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a.avalid, coalesce(a.clienteid, 0) FROM aval a WHERE a.prestamoid = pprestamoid ORDER BY a.avalid;
$$;

-- The home visit of one guarantor of a loan: fields of verificacion.form. No row for a guarantor who does
-- not back the loan (or whose client id differs from the one sent).
CREATE OR REPLACE FUNCTION fverificacion(pprestamoid integer, pavalid integer, pclienteid integer)
RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zfdf('institucion', d.institucion, 'sucursal', d.sucursal, 'prestamo', d.noprestamo,
              'solicitud', d.nosolicitud::text, 'clave', d.clave, 'nombre', d.nombre,
              'monto', zimportetexto(d.monto), 'producto', d.producto, 'claveaval', a.clave,
              'nombreaval', a.nombre, 'domicilioaval', a.calle, 'telefonoaval', a.telefono,
              'coloniaaval', a.colonia, 'municipioaval', a.municipio, 'tipovivienda', a.vivienda,
              'ocupacion', a.ocupacion, 'ingresos', zimportetexto(a.ingresos), 'parentesco', a.parentesco)
  FROM zformatoprestamo(pprestamoid, 0) d
  JOIN zformatoavales(pprestamoid) a ON a.avalid = pavalid AND a.clienteid = coalesce(pclienteid, 0);
$$;

-- Every guarantor's home visit in one document.
CREATE OR REPLACE FUNCTION fverificacionxml(pprestamoid integer)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT 'VERIFICACIÓN DOMICILIARIA'::text,
    'PRÉSTAMO ' || coalesce(nullif(d.noprestamo, ''), 'SOLICITUD ' || d.nosolicitud), ''::text,
    zxmlinstitucion(d.institucion) || '<br/>'
    || zxmldatos('Préstamo', d.noprestamo, 'Solicitud', d.nosolicitud::text, 'Clave de socio', d.clave,
                 'Nombre', d.nombre, 'Monto', '$' || zimportetexto(d.monto), 'Producto', d.producto)
    || coalesce(visitas, '<br/><p>El préstamo no tiene avales registrados.</p>')
  FROM zformatoprestamo(pprestamoid, 0) d
  CROSS JOIN LATERAL (SELECT string_agg(zxmlseccion('AVAL ' || k || ': ' || a.nombre)
                    || zxmldatos('Clave', a.clave, 'Teléfono', a.telefono, 'Domicilio', a.domicilio,
                                 'Vivienda', a.vivienda, 'Ocupación', a.ocupacion, 'Ingresos mensuales',
                                 zimportetexto(a.ingresos), 'Relación con el solicitante', a.parentesco,
                                 'Fecha y hora de la visita', '', 'Persona que atendió', '',
                                 'Resultado (favorable / no favorable)', '', 'Observaciones', '', 'Verificó', '')
                    || zxmlfirmas('VERIFICADOR', 'GERENTE DE SUCURSAL'), '' ORDER BY k) AS visitas
    FROM (SELECT x.*, row_number() OVER (ORDER BY x.avalid) AS k FROM zformatoavales(pprestamoid) x) a) AS xvisitas;
$$;

-- Document checklist ---------------------------------------------------------------------------------------

-- The documents a loan asks for, delivered or not, with the date and who received them. The checklist's
-- rows are created by the checklist window; a type it has not marked yet prints undelivered.
CREATE OR REPLACE FUNCTION zformatodocumentos(pprestamoid integer)
RETURNS TABLE (tipodocumentoid integer, descripcion text, entregado text, fecha text, recibio text)
LANGUAGE sql STABLE AS $$
  SELECT t.tipodocumentoid, t.descripcion::text, CASE WHEN d.entregado = 1 THEN 'SÍ' ELSE 'NO' END,
         CASE WHEN d.entregado = 1 THEN zfechaformato(d.fecha) ELSE '' END,
         CASE WHEN d.entregado = 1 THEN coalesce(u.nombre, d.usuario) ELSE '' END::text
  FROM tipodocumento t
  LEFT JOIN documento d ON d.prestamoid = pprestamoid AND d.tipodocumentoid = t.tipodocumentoid
  LEFT JOIN usuario u ON u.serie = d.usuario
  WHERE t.indicador2 <> 0 OR d.documentoid IS NOT NULL
  ORDER BY t.tipodocumentoid;
$$;

-- Whether a loan's file is complete: 'EXPEDIENTE COMPLETO' or how many of its documents are missing.
CREATE OR REPLACE FUNCTION zexpedienteformato(pprestamoid integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN count(*) FILTER (WHERE z.entregado <> 'SÍ') = 0 THEN 'EXPEDIENTE COMPLETO'
              ELSE 'FALTAN ' || count(*) FILTER (WHERE z.entregado <> 'SÍ') || ' DE ' || count(*) || ' DOCUMENTOS' END
  FROM zformatodocumentos(pprestamoid) z
$$;

-- The fields of the form's table of documents (at most 15 rows): documento_<row>_<column>, number,
-- document, delivered, date and who received it.
CREATE OR REPLACE FUNCTION zcamposdocumentos(pprestamoid integer) RETURNS text[]
LANGUAGE sql STABLE AS $$
  SELECT coalesce(array_agg(x.valor ORDER BY m.k, x.j), '{}')
  FROM (SELECT z.*, row_number() OVER (ORDER BY z.tipodocumentoid) AS k FROM zformatodocumentos(pprestamoid) z) m
  CROSS JOIN LATERAL (VALUES (1, 'documento_' || m.k || '_1'), (2, m.k::text), (3, 'documento_' || m.k || '_2'),
                             (4, m.descripcion), (5, 'documento_' || m.k || '_3'), (6, m.entregado),
                             (7, 'documento_' || m.k || '_4'), (8, m.fecha), (9, 'documento_' || m.k || '_5'),
                             (10, m.recibio)) AS x (j, valor)
  WHERE m.k <= 15
$$;

-- The checklist of one loan's file: fields of checklistprestamo.form.
CREATE OR REPLACE FUNCTION fchecklistprestamo(pprestamoid integer) RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zfdf(VARIADIC ARRAY[
    'institucion', d.institucion, 'sucursal', d.sucursal, 'prestamo', d.noprestamo, 'solicitud', d.nosolicitud::text,
    'fecha', zfechaformato(d.fecha), 'producto', d.producto, 'clave', d.clave, 'nombre', d.nombre,
    'observaciones', zexpedienteformato(pprestamoid)]
    || zcamposdocumentos(pprestamoid))
  FROM zformatoprestamo(pprestamoid, 0) d;
$$;

CREATE OR REPLACE FUNCTION fchecklistprestamoxml(pprestamoid integer) RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zxmlencabezado(d.institucion, d.sucursal, 'LISTA DE VERIFICACIÓN DEL EXPEDIENTE DE CRÉDITO')
    || zxmldatos('Préstamo', d.noprestamo, 'Solicitud', d.nosolicitud::text, 'Fecha', zfechaformato(d.fecha),
                 'Producto', d.producto, 'Clave de socio', d.clave, 'Nombre', d.nombre)
    || '<br/><table border="1" cellpadding="1"><colgroup><col width="10"/><col width="90"/><col width="22"/>'
    || '<col width="25"/><col width="43"/></colgroup><thead><tr bgcolor="#DDDDDD"><th>No.</th><th>Documento</th>'
    || '<th>Entregado</th><th>Fecha</th><th>Recibió</th></tr></thead><tbody>' || coalesce(filas, '')
    || '</tbody></table><br/><p><b>' || zexpedienteformato(pprestamoid) || '</b></p>'
    || zxmlfirmas('PROMOTOR', 'MESA DE CONTROL')
  FROM zformatoprestamo(pprestamoid, 0) d
  CROSS JOIN LATERAL (
    SELECT string_agg('<tr><td align="center">' || x.k || '</td><td>' || zxml(x.descripcion)
                      || '</td><td align="center">' || x.entregado || '</td><td align="center">' || x.fecha
                      || '</td><td>' || zxml(x.recibio) || '</td></tr>', '' ORDER BY x.k) AS filas
    FROM (SELECT z.*, row_number() OVER (ORDER BY z.tipodocumentoid) AS k FROM zformatodocumentos(pprestamoid) z) x
  ) AS x;
$$;

-- Loan card and privacy notice ------------------------------------------------------------------------------

-- The loan's card: the borrower, the loan's terms and state, its guarantors and guarantees.
CREATE OR REPLACE FUNCTION fcedulaxml(pprestamoid integer) RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zxmlencabezado(d.institucion, d.sucursal, 'CÉDULA DEL CRÉDITO')
    || zxmlseccion('ACREDITADO')
    || zxmldatos('Clave de socio', d.clave, 'Nombre', d.nombre, 'RFC', d.rfc, 'CURP', d.curp,
                 'Domicilio', d.domicilio, 'Teléfono', d.telefono, 'Ocupación', d.ocupacion, 'Grupo', d.grupo)
    || zxmlseccion('CRÉDITO')
    || zxmldatos('Préstamo', d.noprestamo, 'Solicitud', d.nosolicitud::text, 'Producto', d.producto,
                 'Estatus', d.estatus, 'Monto', '$' || zimportetexto(d.monto), 'Importe con letra',
                 zimporteletra(d.monto), 'Saldo insoluto', '$' || zimportetexto(d.saldoinsoluto), 'Plazo', d.plazo,
                 'Frecuencia de pago', d.frecuencia, 'Tasa mensual %', ztasaformato(d.tasanormal / 12),
                 'Fecha de solicitud', zfechaformato(d.fecha), 'Fecha de entrega', zfechaformato(d.fechaentrega),
                 'Primer pago', zfechaformato(d.fechaprimerpago), 'Vencimiento', zfechaformato(d.fechavencimiento),
                 'Promotor', d.promotor, 'Destino', d.destino)
    || zxmlseccion('AVALES')
    || CASE WHEN avales IS NULL THEN '<p>Sin avales registrados.</p>'
            ELSE '<table border="1" cellpadding="1"><colgroup><col width="60"/><col width="100"/><col width="30"/>'
                 || '</colgroup>' || avales || '</table>' END
    || zxmlgarantias(pprestamoid)
    || zxmlfirmas('ELABORÓ', 'AUTORIZÓ')
  FROM zformatoprestamo(pprestamoid, 0) d
  CROSS JOIN LATERAL (
    SELECT string_agg('<tr><td>' || zxml(a.nombre) || '</td><td>' || zxml(a.domicilio) || '</td><td>'
                      || zxml(a.telefono) || '</td></tr>', '' ORDER BY a.avalid) AS avales
    FROM zformatoavales(pprestamoid) a) AS x;
$$;

-- The privacy notice the borrower signs: who keeps the data, what for, and how to exercise the rights over it.
CREATE OR REPLACE FUNCTION favisoprivacidadxml(pprestamoid integer) RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zxmlencabezado(d.institucion, d.sucursal, 'AVISO DE PRIVACIDAD')
    || zxmlparrafo('<b>' || zxml(d.institucion) || '</b>, con domicilio en ' || zxml(d.domiciliosucursal)
                   || ', es responsable del tratamiento de los datos personales de <b>' || zxml(d.nombre)
                   || '</b> (clave de socio ' || zxml(d.clave) || ') y de sus avales, recabados con motivo de la '
                   || 'solicitud de préstamo número ' || d.nosolicitud || '.')
    || zxmlparrafo('Los datos personales, patrimoniales y financieros se utilizan para evaluar la solicitud, '
                   || 'otorgar y administrar el crédito, verificar la información proporcionada, consultar y '
                   || 'reportar el historial crediticio a las sociedades de información crediticia, cumplir las '
                   || 'obligaciones legales de la institución y, en su caso, gestionar la cobranza.')
    || zxmlparrafo('Los datos no se transfieren a terceros sin su consentimiento, salvo a las autoridades que los '
                   || 'requieran conforme a la ley y a las sociedades de información crediticia.')
    || zxmlparrafo('El titular puede ejercer sus derechos de acceso, rectificación, cancelación y oposición, o '
                   || 'revocar su consentimiento, mediante solicitud por escrito presentada en la sucursal '
                   || zxml(d.sucursal) || ' o en cualquiera de las sucursales de la institución.')
    || zxmlparrafo('Declaro que he leído y entendido este aviso de privacidad y otorgo mi consentimiento para el '
                   || 'tratamiento de mis datos personales en los términos aquí señalados.')
    || '<br/><p align="right">' || zxml(zlugarfechaletra(d.lugar, d.fecha)) || '</p>'
    || zxmlfirmas(d.nombre)
  FROM zformatoprestamo(pprestamoid, 0) d;
$$;
