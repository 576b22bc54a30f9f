-- The printed investment contract: its route, and its content as FDF data for the blank form
-- (resources/forms/fields/contratoinversion.form) or as markup. Its interest is what the whole term earns on
-- the investments' interest model (db/savings/REGLAS.md).

INSERT INTO formatoimpreso (formato, fdf) VALUES ('contratoinversion', 1) ON CONFLICT (formato) DO NOTHING;

CREATE OR REPLACE FUNCTION fcontratoinversiontipoformato() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT ztipoformato('contratoinversion')
$$;

-- What the contract prints: no row for an unknown contract. Earlier installs returned no interest columns, and
-- a result type cannot be replaced in place.
DROP FUNCTION IF EXISTS zcontratoinversion(integer);
CREATE FUNCTION zcontratoinversion(pcontratoid integer)
RETURNS TABLE (institucion text, sucursal text, contrato text, fecha text, producto text, clave text,
               nombre text, fechanacimiento text, rfc text, curp text, telefono text, ocupacion text,
               domicilio text, colonia text, municipio text, estado text, codigopostal text, monto text,
               montoletra text, tasa text, plazo text, fechainicio text, fechavencimiento text, formapago text,
               interesbruto text, isr text, interesneto text, totalvencimiento text,
               beneficiarios text[], parentescos text[], porcentajes text[])
LANGUAGE sql STABLE AS $$
  SELECT s.razonsocial::text, s.nombre::text, k.nocontrato::text, to_char(k.fechacontrato, 'DD/MM/YYYY'),
         p.productopid || ' ' || p.descripcion, btrim(c.clave),
         zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre),
         coalesce(to_char(c.fechanacimiento, 'DD/MM/YYYY'), ''), btrim(c.rfc), btrim(c.curp),
         btrim(c.telefonocasa), coalesce(o.nombre, ''),
         btrim(btrim(c.calle) || ' ' || btrim(c.noexterior)
               || CASE WHEN btrim(c.nointerior) <> '' THEN ' INT. ' || btrim(c.nointerior) ELSE '' END),
         coalesce(col.nombre, ''), coalesce(m.nombre, ''), coalesce(e.nombre, ''),
         CASE WHEN c.codigopostal > 0 THEN lpad(c.codigopostal::text, 5, '0') ELSE '' END,
         to_char(k.monto, 'FM999,999,999,990.00'), zimporteletra(k.monto), to_char(k.tasa, 'FM990.00'),
         coalesce((k.fechavencimiento - k.fechacontrato)::text, ''), to_char(k.fechacontrato, 'DD/MM/YYYY'),
         coalesce(to_char(k.fechavencimiento, 'DD/MM/YYYY'), ''),
         -- What is done with the interest: the maturity action as the contract editor names it.
         (ARRAY['AL VENCIMIENTO', 'RETIRO DE CAPITAL E INTERES', 'RETIRO DE INTERES PARCIAL Y CAPITAL AL VENCIMIENTO',
                'REINVERSION DE CAPITAL E INTERES', 'RETIRO DE INTERES Y REINVERSION DE CAPITAL'])[k.accionvencimiento + 1],
         coalesce(to_char(r.bruto, 'FM999,999,999,990.00'), ''), coalesce(to_char(r.isr, 'FM999,999,999,990.00'), ''),
         coalesce(to_char(r.neto, 'FM999,999,999,990.00'), ''),
         coalesce(to_char(k.monto + r.neto, 'FM999,999,999,990.00'), ''),
         coalesce(b.nombres, '{}'), coalesce(b.parentescos, '{}'), coalesce(b.porcentajes, '{}')
  FROM contrato k
  JOIN cliente c ON c.clienteid = k.clienteid
  JOIN productop p ON p.productopid = k.productopid
  LEFT JOIN sucursal s ON s.sucursalid = k.sucursalid
  LEFT JOIN ocupacion o ON o.ocupacionid = c.ocupacionid
  LEFT JOIN colonia col ON col.coloniaid = c.coloniaid
  LEFT JOIN municipio m ON m.municipioid = c.municipioid
  LEFT JOIN estado e ON e.estadoid = c.estadoid
  LEFT JOIN LATERAL zrendimientoinversion(k.monto, k.tasa, k.fechavencimiento - k.fechacontrato, p.aplicaisr,
                                        s.tasaisr, s.parteexentaisr) r ON true
  LEFT JOIN LATERAL (
    SELECT array_agg(btrim(x.nombre || ' ' || x.paterno || ' ' || x.materno) ORDER BY x.beneficiarioid) AS nombres,
           array_agg(x.parentesco::text ORDER BY x.beneficiarioid) AS parentescos,
           array_agg(to_char(x.porcentaje, 'FM990.00') ORDER BY x.beneficiarioid) AS porcentajes
    FROM beneficiario x WHERE x.contratoid = k.contratoid) b ON true
  WHERE k.contratoid = pcontratoid;
$$;

-- FDF data of the form, one row; none for an unknown contract. The form has room for three beneficiaries.
CREATE OR REPLACE FUNCTION fcontratoinversion(pcontratoid integer) RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r record;
  campos text[];
BEGIN
  SELECT * INTO r FROM zcontratoinversion(pcontratoid);
  IF NOT FOUND THEN
    RETURN;
  END IF;
  campos := ARRAY['institucion', r.institucion, 'sucursal', r.sucursal, 'contrato', r.contrato, 'fecha', r.fecha,
                  'producto', r.producto, 'clave', r.clave, 'nombre', r.nombre,
                  'fechanacimiento', r.fechanacimiento, 'rfc', r.rfc, 'curp', r.curp, 'telefono', r.telefono,
                  'ocupacion', r.ocupacion, 'domicilio', r.domicilio, 'colonia', r.colonia,
                  'municipio', r.municipio, 'estado', r.estado, 'codigopostal', r.codigopostal,
                  'monto', r.monto, 'montoletra', r.montoletra, 'tasa', r.tasa, 'plazo', r.plazo,
                  'fechainicio', r.fechainicio, 'fechavencimiento', r.fechavencimiento, 'formapago', r.formapago,
                  'interesbruto', r.interesbruto, 'isr', r.isr, 'interesneto', r.interesneto,
                  'totalvencimiento', r.totalvencimiento];
  FOR i IN 1 .. 3 LOOP
    campos := campos || ARRAY['beneficiario_' || i || '_1', coalesce(r.beneficiarios[i], ''),
                              'beneficiario_' || i || '_2', coalesce(r.parentescos[i], ''),
                              'beneficiario_' || i || '_3', coalesce(r.porcentajes[i], '')];
  END LOOP;
  RETURN NEXT zfdf(VARIADIC campos);
END $$;

-- The same contract as markup (src/common/pdf/MARKUP.md), every beneficiary listed; none for an unknown one.
CREATE OR REPLACE FUNCTION fcontratoinversionxml(pcontratoid integer) RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r record;
  m text;
BEGIN
  SELECT * INTO r FROM zcontratoinversion(pcontratoid);
  IF NOT FOUND THEN
    RETURN;
  END IF;
  m := '<p align="center"><font size="12"><b>CONTRATO DE DEPÓSITO DE DINERO A PLAZO FIJO</b></font></p>'
    || '<p align="center"><b>' || zxml(r.institucion) || '</b> - SUCURSAL ' || zxml(r.sucursal) || '</p><br/>'
    || '<table border="1" cellpadding="1"><colgroup><col width="40"/><col width="150"/></colgroup>'
    || '<tr><td><b>Contrato No.</b></td><td>' || zxml(r.contrato) || '</td></tr>'
    || '<tr><td><b>Fecha</b></td><td>' || zxml(r.fecha) || '</td></tr>'
    || '<tr><td><b>Producto</b></td><td>' || zxml(r.producto) || '</td></tr></table><br/>'
    || '<p><b>DATOS DEL SOCIO</b></p>'
    || '<table border="1" cellpadding="1"><colgroup><col width="40"/><col width="150"/></colgroup>'
    || '<tr><td><b>Clave de socio</b></td><td>' || zxml(r.clave) || '</td></tr>'
    || '<tr><td><b>Nombre</b></td><td>' || zxml(r.nombre) || '</td></tr>'
    || '<tr><td><b>RFC / CURP</b></td><td>' || zxml(r.rfc) || ' / ' || zxml(r.curp) || '</td></tr>'
    || '<tr><td><b>Domicilio</b></td><td>' || zxml(r.domicilio) || ', ' || zxml(r.colonia) || ', '
    || zxml(r.municipio) || ', ' || zxml(r.estado) || ' C.P. ' || zxml(r.codigopostal) || '</td></tr>'
    || '<tr><td><b>Teléfono</b></td><td>' || zxml(r.telefono) || '</td></tr></table><br/>'
    || '<p><b>CONDICIONES DE LA INVERSIÓN</b></p>'
    || '<table border="1" cellpadding="1"><colgroup><col width="40"/><col width="150"/></colgroup>'
    || '<tr><td><b>Monto invertido</b></td><td>$ ' || zxml(r.monto) || ' (' || zxml(r.montoletra) || ')</td></tr>'
    || '<tr><td><b>Tasa anual %</b></td><td>' || zxml(r.tasa) || '</td></tr>'
    || '<tr><td><b>Plazo (días)</b></td><td>' || zxml(r.plazo) || '</td></tr>'
    || '<tr><td><b>Inicio / Vencimiento</b></td><td>' || zxml(r.fechainicio) || ' / ' || zxml(r.fechavencimiento)
    || '</td></tr>'
    || '<tr><td><b>Pago de intereses</b></td><td>' || zxml(r.formapago) || '</td></tr>'
    || '<tr><td><b>Interés bruto / ISR</b></td><td>$ ' || zxml(r.interesbruto) || ' / $ ' || zxml(r.isr) || '</td></tr>'
    || '<tr><td><b>Interés neto</b></td><td>$ ' || zxml(r.interesneto) || '</td></tr>'
    || '<tr><td><b>Total al vencimiento</b></td><td>$ ' || zxml(r.totalvencimiento) || '</td></tr></table><br/>'
    || '<p><b>BENEFICIARIOS</b></p>'
    || '<table border="1" cellpadding="1"><colgroup><col width="110"/><col width="50"/><col width="30"/></colgroup>'
    || '<thead><tr bgcolor="#DDDDDD"><th>Nombre</th><th>Parentesco</th><th>Porcentaje</th></tr></thead><tbody>'
    || coalesce((SELECT string_agg('<tr><td>' || zxml(r.beneficiarios[i]) || '</td><td>' || zxml(r.parentescos[i])
                                   || '</td><td align="right">' || zxml(r.porcentajes[i]) || '</td></tr>', '' ORDER BY i)
                 FROM generate_subscripts(r.beneficiarios, 1) AS i), '<tr><td colspan="3">SIN BENEFICIARIOS</td></tr>')
    || '</tbody></table><br/>'
    || '<p align="justify">PRIMERA. El socio entrega a la institución la cantidad señalada, que ésta recibe en '
    || 'depósito a plazo fijo y se obliga a restituir al vencimiento junto con los intereses pactados, a la tasa '
    || 'anual indicada, calculados sobre la base de 360 días.</p>'
    || '<p align="justify">SEGUNDA. Los intereses estarán sujetos a la retención del impuesto sobre la renta que '
    || 'marquen las disposiciones fiscales vigentes. El depósito no podrá retirarse antes de su vencimiento salvo '
    || 'autorización expresa de la institución.</p>'
    || '<p align="justify">TERCERA. En caso de fallecimiento del socio, el importe se entregará a los '
    || 'beneficiarios en los porcentajes designados.</p><br/><br/><br/>'
    || '<table cellpadding="1"><colgroup><col width="95"/><col width="95"/></colgroup>'
    || '<tr><td align="center">______________________________</td><td align="center">______________________________</td></tr>'
    || '<tr><td align="center">El socio</td><td align="center">Por la institución</td></tr></table>';
  RETURN NEXT m;
END $$;
