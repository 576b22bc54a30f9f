-- The journal entry list and the printed entry.

-- The entries of one period: branch 0 is every branch, type '<' (or '') every type, serie '' every serie.
-- Ordered by date, type and number; the branch and the id only break ties between branches.
CREATE OR REPLACE FUNCTION spolizas(psucursalid integer, pejercicio integer, pperiodo integer, pserie text,
                                    ptipo text)
RETURNS TABLE (polizaid integer, sucursal varchar, fecha date, serie varchar, tipo character(1), numero integer,
               concepto varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vtipo text := upper(btrim(coalesce(ptipo, '')));
  vserie text := upper(btrim(coalesce(pserie, '')));
BEGIN
  IF vtipo NOT IN ('', '<', 'D', 'I', 'E', 'O') THEN
    RAISE EXCEPTION 'Tipo de poliza inválido: %', vtipo;
  END IF;
  RETURN QUERY
  SELECT z.polizaid, s.nombre, z.fecha, z.serie, z.tipo, z.numero, z.concepto
  FROM periodo p
  JOIN poliza z ON z.periodoid = p.periodoid
  JOIN sucursal s ON s.sucursalid = z.sucursalid
  WHERE p.ejercicio = pejercicio AND p.periodo = pperiodo
    AND (coalesce(psucursalid, 0) = 0 OR p.sucursalid = psucursalid)
    AND (vserie = '' OR upper(z.serie) = vserie)
    AND (vtipo IN ('', '<') OR z.tipo = vtipo)
  ORDER BY z.fecha, z.tipo, z.numero, z.sucursalid, z.polizaid;
END $$;

CREATE OR REPLACE FUNCTION ztipopolizapalabra(ptipo text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE ptipo WHEN 'D' THEN 'DIARIO' WHEN 'I' THEN 'INGRESO' WHEN 'E' THEN 'EGRESO' WHEN 'O' THEN 'ORDEN'
                    ELSE coalesce(ptipo, '') END;
$$;

CREATE OR REPLACE FUNCTION zimportexml(pimporte numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT to_char(coalesce(pimporte, 0), 'FM999,999,999,999,990.00');
$$;

-- The printed entry as markup: institution and branch, type, number and date, concept, the cancellation
-- marks, the lines with their sums, and the signature lines. An unknown id returns no row.
CREATE OR REPLACE FUNCTION rpolizaxml(ppolizaid integer) RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  z poliza%ROWTYPE;
  s sucursal%ROWTYPE;
  vcancela poliza%ROWTYPE;
  vcancelacion poliza%ROWTYPE;
  velaboro text;
  vlineas text;
  vcargos numeric;
  vabonos numeric;
  vmarcas text := '';
BEGIN
  SELECT * INTO z FROM poliza x WHERE x.polizaid = ppolizaid;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  SELECT * INTO s FROM sucursal x WHERE x.sucursalid = z.sucursalid;
  SELECT u.nombre INTO velaboro FROM usuario u WHERE rtrim(u.serie) = rtrim(coalesce(z.seriealta, z.serie));

  IF z.cancelada THEN
    SELECT * INTO vcancelacion FROM poliza x WHERE x.polizaid = z.polizacancelacionid;
    vmarcas := vmarcas || '<p align="center"><font size="14" color="#CC0000"><b>CANCELADA</b></font></p>'
      || '<p align="center">Cancelada con la póliza ' || zxml(ztipopolizapalabra(vcancelacion.tipo)) || ' '
      || lpad(vcancelacion.numero::text, 6, '0') || ' del ' || to_char(vcancelacion.fecha, 'DD/MM/YYYY') || '</p>';
  END IF;
  IF z.cancelaa IS NOT NULL THEN
    SELECT * INTO vcancela FROM poliza x WHERE x.polizaid = z.cancelaa;
    vmarcas := vmarcas || '<p align="center"><b>CANCELA LA PÓLIZA ' || zxml(ztipopolizapalabra(vcancela.tipo)) || ' '
      || lpad(vcancela.numero::text, 6, '0') || ' DEL ' || to_char(vcancela.fecha, 'DD/MM/YYYY') || '</b></p>';
  END IF;

  SELECT string_agg('<tr><td>' || zxml(rtrim(m.cuenta)) || '</td><td>' || zxml(coalesce(c.nombre, '')) || '</td><td>'
                    || zxml(m.referencia) || '</td><td>' || zxml(m.concepto) || '</td><td align="right">'
                    || CASE WHEN m.cargo <> 0 THEN zimportexml(m.cargo) ELSE '' END || '</td><td align="right">'
                    || CASE WHEN m.abono <> 0 THEN zimportexml(m.abono) ELSE '' END || '</td></tr>',
                    '' ORDER BY m.movipolizaid),
         sum(m.cargo), sum(m.abono)
  INTO vlineas, vcargos, vabonos
  FROM movipoliza m LEFT JOIN catalogo c ON c.cuenta = m.cuenta
  WHERE m.polizaid = z.polizaid;

  RETURN NEXT
    '<p align="center"><font size="11"><b>' || zxml(s.razonsocial) || '</b></font><br/>'
    || 'SUCURSAL ' || zxml(s.nombre) || '</p><br/>'
    || '<table border="0" cellpadding="1"><colgroup><col width="95"/><col width="95"/></colgroup>'
    || '<tr><td><font size="10"><b>PÓLIZA DE ' || zxml(ztipopolizapalabra(z.tipo)) || '</b></font></td>'
    || '<td align="right"><font size="10"><b>No. ' || lpad(z.numero::text, 6, '0') || '</b></font></td></tr>'
    || '<tr><td>Serie: ' || zxml(z.serie) || '</td><td align="right">Fecha: ' || to_char(z.fecha, 'DD/MM/YYYY')
    || '</td></tr></table>'
    || '<p><b>Concepto:</b> ' || zxml(z.concepto) || '</p>'
    || vmarcas || '<br/>'
    || '<table border="1" cellpadding="1"><colgroup><col width="28"/><col width="46"/><col width="22"/>'
    || '<col width="50"/><col width="22"/><col width="22"/></colgroup>'
    || '<thead><tr bgcolor="#DDDDDD"><th>Cuenta</th><th>Nombre</th><th>Referencia</th><th>Concepto</th>'
    || '<th>Cargo</th><th>Abono</th></tr></thead><tbody>'
    || coalesce(vlineas, '')
    || '<tr><td colspan="4" align="right"><b>SUMAS</b></td><td align="right"><b>' || zimportexml(vcargos)
    || '</b></td><td align="right"><b>' || zimportexml(vabonos) || '</b></td></tr>'
    || '</tbody></table><br/><br/><br/><br/>'
    || '<table border="0" cellpadding="1"><colgroup><col width="63"/><col width="64"/><col width="63"/></colgroup>'
    || '<tr><td align="center">______________________________</td><td align="center">______________________________</td>'
    || '<td align="center">______________________________</td></tr>'
    || '<tr><td align="center"><b>ELABORÓ</b></td><td align="center"><b>REVISÓ</b></td>'
    || '<td align="center"><b>AUTORIZÓ</b></td></tr>'
    || '<tr><td align="center">' || zxml(coalesce(velaboro, coalesce(z.seriealta, z.serie))) || '</td><td></td><td></td></tr>'
    || '</table>';
END $$;
