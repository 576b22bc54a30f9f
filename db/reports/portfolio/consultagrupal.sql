-- The balance enquiry of a solidarity group: the group by its id, its loans (one row per group loan, that is
-- per application, its members' loans together), the accounts of its members, a group loan's schedule (its
-- members' instalments summed by number) and the statement of what the group owes. A group loan is named by
-- any one of its members' loans. Every figure comes from the client functions of consultasaldos.sql, the group
-- payment window's (db/servicing/abonogrupal.sql) and the loan engine; nothing is calculated a second way and
-- nothing is written.

-- The members' loans of the group loan that pprestamoid belongs to (the loan alone when it is an individual
-- one), in id order.
CREATE OR REPLACE FUNCTION zprestamosgrupo(pprestamoid bigint)
RETURNS SETOF prestamo
LANGUAGE sql STABLE AS $$
  SELECT q.* FROM prestamo p
  JOIN prestamo q ON q.sucursalid = p.sucursalid AND q.nosolicitud = p.nosolicitud AND q.grupoid = p.grupoid
  WHERE p.prestamoid = pprestamoid AND (p.grupoid > 1 OR q.prestamoid = p.prestamoid)
  ORDER BY q.prestamoid;
$$;

-- The group of an id: id and name. No row for an unknown id nor for group 1 ("no group").
CREATE OR REPLACE FUNCTION fgrupoxclave(pgrupoid bigint)
RETURNS TABLE (grupoid integer, nombre text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT g.grupoid, g.nombre::text FROM grupo g WHERE g.grupoid = pgrupoid AND g.grupoid > 1;
$$;

-- The group's loans, one row per application, oldest first, in the columns of fconsultaprestamos: the first
-- member loan's id (which names the group loan), client 0, promoter, the application as reference, the
-- members' earliest delivery date, product, the status of the group loan as a whole and the members'
-- outstanding capital together. The group loan is overdue while any member loan is, in force while any is, and
-- only otherwise takes the first member loan's status: one member settling early leaves the others owing.
CREATE OR REPLACE FUNCTION fconsultaprestamosgrupales(pgrupoid bigint)
RETURNS SETOF zconsultaprestamo
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT f.prestamoid, 0, coalesce(u.nombre::text, btrim(f.promotor)), 'SOLICITUD ' || s.nosolicitud,
         s.entrega, f.producto::text, coalesce(e.descripcion, '')::text, s.saldo
  FROM (SELECT p.sucursalid, p.nosolicitud, min(p.prestamoid) AS primero, sum(p.saldoinsoluto) AS saldo,
               min(p.fechaentrega) AS entrega,
               max(p.estatusprestamoid) FILTER (WHERE p.estatusprestamoid IN (3, 4)) AS encurso
        FROM prestamo p
        WHERE p.grupoid = pgrupoid AND p.grupoid > 1
        GROUP BY p.sucursalid, p.nosolicitud) s
  JOIN prestamo f ON f.prestamoid = s.primero
  LEFT JOIN estatusprestamo e ON e.estatusprestamoid = coalesce(s.encurso, f.estatusprestamoid)
  LEFT JOIN usuario u ON btrim(f.promotor) <> '' AND u.serie = btrim(f.promotor)::bpchar
  ORDER BY f.prestamoid;
$$;

-- The accounts of the group's members with their balances at the day, in the columns of sconsultasaldod
-- (the description names the member), member by member in their order in the group.
CREATE OR REPLACE FUNCTION sconsultasaldodgrupales(pgrupoid bigint, pfecha date)
RETURNS SETOF zconsultacuenta
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT s.contratoid, s.producto,
         s.descripcion || ' - ' || zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre),
         s.saldo
  FROM integrante i
  JOIN cliente c ON c.clienteid = i.clienteid
  CROSS JOIN LATERAL sconsultasaldod(i.clienteid, pfecha) s
  WHERE i.grupoid = pgrupoid AND i.grupoid > 1
  ORDER BY i.nointegrante, i.integranteid, s.contratoid;
$$;

-- The schedule of a group loan in the columns of fconsultaamortizacion: the members' instalments of each
-- number summed (amounts, paid amounts and the balance before it); the earliest due date; PAGADA when every
-- member paid it, else as the worst member's (VENCIDA, PARCIAL, PENDIENTE); the last payment date; the most
-- days late.
CREATE OR REPLACE FUNCTION fconsultaamortizaciongrupal(pprestamoid integer)
RETURNS SETOF zconsultaamortizacion
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a.noamortizacion, min(a.fechavencimiento), sum(a.capital), sum(a.interes), sum(a.moratorio), sum(a.iva),
         sum(a.otros), sum(a.capitalpagado), sum(a.interespagado), sum(a.moratoriopagado), sum(a.ivapagado),
         sum(a.otrospagado),
         CASE WHEN bool_and(a.estatus = 'PAGADA') THEN 'PAGADA'
              WHEN bool_or(a.estatus = 'VENCIDA') THEN 'VENCIDA'
              WHEN bool_or(a.estatus IN ('PARCIAL', 'PAGADA')) THEN 'PARCIAL'
              ELSE 'PENDIENTE' END,
         max(a.fechapago), sum(a.saldoinicial), max(a.diasatraso)
  FROM zprestamosgrupo(pprestamoid) q
  CROSS JOIN LATERAL fconsultaamortizacion(q.prestamoid) a
  GROUP BY a.noamortizacion
  ORDER BY a.noamortizacion;
$$;

-- The statement of what a group loan owes today, for the titled markup route (as fadeudoxml): the group, its
-- members with their loans and what each owes today, the instalments not yet paid summed by number, and the
-- group's total to pay today. What each member owes, the total and the instalments' tax are those of the group
-- payment window (zpagosgrupo, zadeudogrupo): the group pays no tax on other charges, and a member loan the
-- window takes no payment for owes nothing here. No row for a loan that does not exist.
CREATE OR REPLACE FUNCTION fadeudogrupalxml(pprestamoid bigint)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p prestamo%ROWTYPE;
  s sucursal%ROWTYPE;
  vgrupo text;
  vproducto text;
  vmiembros text;
  vcobrables integer[];
  vrenglones text;
  vtotal numeric;
BEGIN
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  SELECT * INTO s FROM sucursal x WHERE x.sucursalid = p.sucursalid;
  SELECT g.nombre INTO vgrupo FROM grupo g WHERE g.grupoid = p.grupoid;
  SELECT a.descripcion INTO vproducto FROM productoa a WHERE a.producto = p.producto;

  -- Each member: key, name, loan, outstanding capital and the window's total to pay today.
  SELECT string_agg('<tr><td>' || zxml(btrim(c.clave)) || '</td><td>'
                    || zxml(coalesce(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), ''))
                    || '</td><td align="center">' || zxml(coalesce(q.noprestamo, q.prestamoid::text))
                    || '</td><td align="right">' || zimportexml(q.saldoinsoluto)
                    || '</td><td align="right">' || zimportexml(coalesce(t.subtotal, 0))
                    || '</td></tr>', '' ORDER BY q.prestamoid),
         sum(coalesce(t.subtotal, 0)),
         array_agg(t.prestamoid) FILTER (WHERE t.prestamoid IS NOT NULL)
  INTO vmiembros, vtotal, vcobrables
  FROM zprestamosgrupo(p.prestamoid) q
  JOIN cliente c ON c.clienteid = q.clienteid
  LEFT JOIN zpagosgrupo(p, current_date) t ON t.prestamoid = q.prestamoid;

  -- The instalments not yet paid of those member loans, their owed parts summed by number.
  SELECT string_agg(zadeudorenglonxml(d.noamortizacion, d.fechavencimiento, d.diasatraso, d.capital, d.interes,
                                       d.moratorio, d.iva, d.otros), '' ORDER BY d.noamortizacion)
  INTO vrenglones
  FROM (SELECT z.noamortizacion, min(z.fechavencimiento) AS fechavencimiento, max(z.diasatraso) AS diasatraso,
               sum(z.capital) AS capital, sum(z.interes) AS interes, sum(z.moratorio) AS moratorio,
               sum(z.iva) AS iva, sum(z.otros) AS otros
        FROM unnest(vcobrables) q(prestamoid)
        CROSS JOIN LATERAL zadeudogrupo(q.prestamoid, current_date,
                                        (SELECT max(x.noamortizacion) FROM amortizacion x
                                         WHERE x.prestamoid = q.prestamoid)) z
        GROUP BY z.noamortizacion) d;

  RETURN QUERY SELECT * FROM zadeudoxml('ESTADO DE ADEUDO GRUPAL', s.razonsocial, s.nombre,
    '<tr><td><b>Grupo:</b></td><td>' || zxml(coalesce(vgrupo, '')) || '</td>'
    || '<td><b>Solicitud:</b></td><td>' || p.nosolicitud || '</td></tr>'
    || '<tr><td><b>Producto:</b></td><td>' || zxml(p.producto || ' ' || coalesce(vproducto, '')) || '</td>'
    || '<td><b>Entrega:</b></td><td>' || coalesce(to_char(p.fechaentrega, 'DD/MM/YYYY'), '') || '</td></tr>',
    '<p><b>INTEGRANTES</b></p>'
    || '<table border="1" cellpadding="1"><colgroup><col width="30"/><col width="70"/><col width="30"/>'
    || '<col width="30"/><col width="30"/></colgroup>'
    || '<thead><tr bgcolor="#DDDDDD"><th>Clave</th><th>Nombre</th><th>Préstamo</th><th>Saldo insoluto</th>'
    || '<th>Pago hoy</th></tr></thead>'
    || '<tbody>' || coalesce(vmiembros, '') || '</tbody></table><br/>',
    vrenglones, vtotal);
END $$;
