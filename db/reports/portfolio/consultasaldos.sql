-- The balance enquiry of a client: the loans and the savings accounts with their balances, a loan's schedule
-- with what is paid of it, the amounts due at a date and the statement of what is owed. Every figure comes
-- from the loan engine (db/loans/motor.sql: amortizacion, abonoprestamo, zadeudo, scalculoabono) or from the
-- contracts' movements (movimientocontrato); nothing is calculated a second way and nothing is written.

-- The rows of the enquiry's grids, the same for a client and for a group (consultagrupal.sql): the loans
-- (zconsultaprestamo), the accounts (zconsultacuenta) and a loan's schedule (zconsultaamortizacion). A database
-- from before these types has the functions that return them returning the same columns as a table: those are
-- dropped here, to be made anew.
DO $do$
DECLARE
  f regprocedure;
BEGIN
  IF to_regtype('zconsultaprestamo') IS NULL THEN
    CREATE TYPE zconsultaprestamo AS (prestamoid integer, clienteid integer, promotor text, referencia text,
                                      fechaentrega date, producto text, estatus text, saldo numeric);
    CREATE TYPE zconsultacuenta AS (contratoid integer, producto text, descripcion text, saldo numeric);
    CREATE TYPE zconsultaamortizacion AS (noamortizacion integer, fechavencimiento date, capital numeric,
      interes numeric, moratorio numeric, iva numeric, otros numeric, capitalpagado numeric, interespagado numeric,
      moratoriopagado numeric, ivapagado numeric, otrospagado numeric, estatus text, fechapago date,
      saldoinicial numeric, diasatraso integer);
  END IF;
  FOR f IN SELECT p.oid FROM pg_proc p
           WHERE p.prorettype = 'record'::regtype
             AND p.oid IN (to_regprocedure('fconsultaprestamos(text)'),
                           to_regprocedure('fconsultaprestamosgrupales(bigint)'),
                           to_regprocedure('sconsultasaldod(bigint, date)'),
                           to_regprocedure('sconsultasaldo(bigint, text)'),
                           to_regprocedure('sconsultasaldodgrupales(bigint, date)'),
                           to_regprocedure('fconsultaamortizacion(integer)'),
                           to_regprocedure('fconsultaamortizaciongrupal(integer)')) LOOP
    EXECUTE format('DROP FUNCTION %s', f);
  END LOOP;
END $do$;

-- The loans of the client with that key (case and surrounding blanks ignored, as fclientexclave finds it),
-- oldest first: id, client, promoter (the user's name when the promoter is a user), loan number, delivery
-- date, product, status and outstanding capital.
CREATE OR REPLACE FUNCTION fconsultaprestamos(pclave text)
RETURNS SETOF zconsultaprestamo
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.prestamoid, p.clienteid, coalesce(u.nombre::text, btrim(p.promotor)), coalesce(p.noprestamo, '')::text,
         p.fechaentrega, p.producto::text, coalesce(e.descripcion, '')::text, p.saldoinsoluto
  FROM cliente c
  JOIN prestamo p ON p.clienteid = c.clienteid
  LEFT JOIN estatusprestamo e ON e.estatusprestamoid = p.estatusprestamoid
  LEFT JOIN usuario u ON btrim(p.promotor) <> '' AND u.serie = btrim(p.promotor)::bpchar
  WHERE upper(btrim(c.clave)) = zclaveclientenorm(pclave) AND btrim(c.clave) <> '' AND c.clienteid <> 1
  ORDER BY p.prestamoid;
$$;

-- The savings and investment accounts of a client, each with its balance at the end of the day given (today
-- when none): the sum of its movements up to that day. Columns: contract id, product, product description,
-- balance.
CREATE OR REPLACE FUNCTION sconsultasaldod(pclienteid bigint, pfecha date)
RETURNS SETOF zconsultacuenta
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT c.contratoid, c.productopid::text, coalesce(y.descripcion, '')::text,
         coalesce((SELECT sum(m.importe) FROM movimientocontrato m
                   WHERE m.contratoid = c.contratoid AND m.fecha <= coalesce(pfecha, current_date)), 0)::numeric(18,2)
  FROM contrato c
  LEFT JOIN productop y ON y.productopid = c.productopid
  WHERE c.clienteid = pclienteid
  ORDER BY c.contratoid;
$$;

-- The schedule of a loan as the enquiry shows it, one row per instalment: number, due date; what it charges
-- (capital, interest, late interest accrued to today, tax, other charges); what is paid of each; status,
-- last payment date, the balance before it and the days late (to its last payment once paid, else to
-- today). The paid columns are the sums of the loan's payments (abonoprestamo) instalment by instalment.
CREATE OR REPLACE FUNCTION fconsultaamortizacion(pprestamoid integer)
RETURNS SETOF zconsultaamortizacion
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT x.noamortizacion, x.fechavencimiento, x.capital, x.interes, x.moratorio + m.nuevo,
         x.iva + x.ivamoratorio + round(m.nuevo * t.tasaiva / 100, 2), x.otros + x.seguro,
         x.capitalpagado, x.interespagado, x.moratoriopagado, x.ivapagado, x.otrospagado,
         CASE WHEN x.estatus = 2 THEN 'PAGADA'
              WHEN x.fechavencimiento < current_date THEN 'VENCIDA'
              WHEN x.estatus = 1 THEN 'PARCIAL'
              ELSE 'PENDIENTE' END,
         x.fechapago, x.saldoinicial,
         CASE WHEN x.estatus = 2 THEN greatest(coalesce(x.fechapago, x.fechavencimiento) - x.fechavencimiento, 0)
              ELSE greatest(current_date - x.fechavencimiento, 0) END
  FROM prestamo p
  JOIN amortizacion x ON x.prestamoid = p.prestamoid
  CROSS JOIN LATERAL (SELECT ztasaivaprestamo(p) AS tasaiva) t
  CROSS JOIN LATERAL (SELECT CASE WHEN x.estatus < 2 THEN zmoratorionuevo(x, p.tasamoratorio, current_date)
                                  ELSE 0 END AS nuevo) m
  WHERE p.prestamoid = pprestamoid
  ORDER BY x.noamortizacion;
$$;

-- The amounts due of a loan at a date ('yyyy-mm-dd'; today when empty), with the total to pay in place of the
-- other charges: capital due, interest, late interest, tax, other charges and the tax on them, as the payment
-- windows charge it. Today and later they are the engine's (scalculoabono). A past day is what the loan owed at
-- the end of it, as the portfolio at that date has it (cartera_al): the engine's schedule counts every payment
-- made since and its late interest stops at the last one; a loan not yet delivered then owed nothing. No row
-- for a loan that does not exist.
CREATE OR REPLACE FUNCTION scalculoabonod(pprestamoid integer, pfecha text)
RETURNS TABLE (prestamoid integer, saldoinsoluto numeric, capitalvencido numeric, interesnormal numeric,
               interesmoratorio numeric, iva numeric, totalpago numeric, fecha date, diasatraso integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p prestamo%ROWTYPE;
  vfecha date;
BEGIN
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  vfecha := coalesce(ztextdate(pfecha), current_date);
  IF vfecha >= current_date THEN
    RETURN QUERY
    SELECT s.prestamoid, s.saldoinsoluto, s.capitalvencido, s.interesnormal, s.interesmoratorio, s.iva,
           s.capitalvencido + s.interesnormal + s.interesmoratorio + s.iva + s.otros
             + zivaotros(s.otros, ztasaivaotros(p)),
           s.fecha, s.diasatraso
    FROM scalculoabono(p.prestamoid, pfecha) s;
    RETURN;
  END IF;
  -- The date shown is the oldest instalment then overdue, else the settlement, else the next one to fall due.
  RETURN QUERY
  SELECT p.prestamoid, coalesce(c.saldoinsoluto, 0.00), coalesce(c.capitalvencido, 0.00),
         coalesce(c.interes, 0.00), coalesce(c.moratorio, 0.00),
         -- The portfolio's tax has that on the other charges in it, which the total takes with them.
         coalesce(c.iva - zivaotros(c.otros, ztasaivaotros(p)), 0.00),
         coalesce(c.capitalvencido + c.interes + c.moratorio + c.iva + c.otros, 0.00),
         coalesce(c.fechaatraso, c.fechaliquidacion,
                  (SELECT min(x.fechavencimiento) FROM zamortizacionesal(p.prestamoid, vfecha) x
                   WHERE x.fechavencimiento > vfecha),
                  p.fechaentrega),
         coalesce(c.diasatraso, 0)
  FROM (SELECT 1) o
  LEFT JOIN cartera_al(vfecha, p.sucursalid) c ON c.prestamoid = p.prestamoid;
END $$;

-- The building blocks of the statements of what is owed (fadeudoxml, fadeudogrupalxml), at today: the
-- heading that names the institution and the branch; one row of the pending instalments (number, due date,
-- state, days late, the amounts still owed, the tax, and their total: the individual statement's tax includes that
-- on other charges, the group's only what the group till charges); the table around those rows; and the closing
-- total to pay.
CREATE OR REPLACE FUNCTION zadeudoencabezadoxml(prazonsocial text, psucursal text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT '<p align="center"><font size="11"><b>' || zxml(prazonsocial) || '</b></font><br/>'
      || 'SUCURSAL ' || zxml(psucursal) || '</p><br/>';
$$;

CREATE OR REPLACE FUNCTION zadeudorenglonxml(pno integer, pvence date, pdias integer, pcapital numeric,
                                             pinteres numeric, pmoratorio numeric, piva numeric, potros numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT '<tr><td align="center">' || pno || '</td><td align="center">' || to_char(pvence, 'DD/MM/YYYY')
      || '</td><td align="center">' || CASE WHEN pvence < current_date THEN 'VENCIDA' ELSE 'POR VENCER' END
      || '</td><td align="right">' || pdias
      || '</td><td align="right">' || zimportexml(pcapital)
      || '</td><td align="right">' || zimportexml(pinteres)
      || '</td><td align="right">' || zimportexml(pmoratorio)
      || '</td><td align="right">' || zimportexml(piva)
      || '</td><td align="right">' || zimportexml(potros)
      || '</td><td align="right">' || zimportexml(pcapital + pinteres + pmoratorio + piva + potros)
      || '</td></tr>';
$$;

CREATE OR REPLACE FUNCTION zadeudotablaxml(prenglones text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT '<p><b>AMORTIZACIONES PENDIENTES AL ' || to_char(current_date, 'DD/MM/YYYY') || '</b></p>'
      || '<table border="1" cellpadding="1"><colgroup><col width="10"/><col width="20"/><col width="20"/>'
      || '<col width="10"/><col width="20"/><col width="20"/><col width="20"/><col width="18"/><col width="18"/>'
      || '<col width="24"/></colgroup>'
      || '<thead><tr bgcolor="#DDDDDD"><th>No.</th><th>Vencimiento</th><th>Estatus</th><th>Días</th>'
      || '<th>Capital</th><th>Interés</th><th>Moratorio</th><th>IVA</th><th>Otros</th><th>Total</th></tr></thead>'
      || '<tbody>' || coalesce(prenglones, '') || '</tbody></table><br/>';
$$;

CREATE OR REPLACE FUNCTION zadeudototalxml(ptotal numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT '<p align="right"><font size="10"><b>TOTAL A PAGAR HOY ' || to_char(current_date, 'DD/MM/YYYY') || ': $ '
      || zimportexml(coalesce(ptotal, 0)) || '</b></font></p>';
$$;

-- A whole statement: its title, the footer, the unused column and the body, that is the heading, the rows of
-- data (pdatos, two label and value pairs a row), what follows them (pdetalle), the pending instalments and the
-- total to pay today.
CREATE OR REPLACE FUNCTION zadeudoxml(ptitulo text, prazonsocial text, psucursal text, pdatos text, pdetalle text,
                                      prenglones text, ptotal numeric)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE sql STABLE AS $$
  SELECT ptitulo,
         'Importes calculados al ' || to_char(current_date, 'DD/MM/YYYY')
           || '. Este documento no es un comprobante de pago.',
         '',
         zadeudoencabezadoxml(prazonsocial, psucursal)
           || '<table border="0" cellpadding="1"><colgroup><col width="30"/><col width="65"/><col width="30"/>'
           || '<col width="65"/></colgroup>'
           || pdatos
           || '</table><br/>'
           || pdetalle
           || zadeudotablaxml(prenglones)
           || zadeudototalxml(ptotal);
$$;

-- The statement of what a loan owes today, for the titled markup route: title, footer, an unused column and
-- the body (src/common/pdf/MARKUP.md). The body names the institution, the client and the loan, lists the
-- instalments not yet paid with everything each still owes (the engine's zadeudo, late interest to today,
-- the tax on other charges as the payment windows charge it) and ends with the total to pay today
-- (scalculoabonod). No row for a loan that does not exist.
CREATE OR REPLACE FUNCTION fadeudoxml(pprestamoid bigint)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p prestamo%ROWTYPE;
  s sucursal%ROWTYPE;
  c cliente%ROWTYPE;
  vproducto text;
  vtasaiva numeric;
  vrenglones text;
  vtotal numeric;
BEGIN
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  SELECT * INTO s FROM sucursal x WHERE x.sucursalid = p.sucursalid;
  SELECT * INTO c FROM cliente x WHERE x.clienteid = p.clienteid;
  SELECT a.descripcion INTO vproducto FROM productoa a WHERE a.producto = p.producto;
  vtasaiva := ztasaivaotros(p);

  SELECT string_agg(zadeudorenglonxml(d.noamortizacion, d.fechavencimiento, d.diasatraso, d.capital, d.interes,
                                       d.moratorio, d.iva + zivaotros(d.otros, vtasaiva), d.otros),
                    '' ORDER BY d.noamortizacion)
  INTO vrenglones
  FROM zadeudo(p.prestamoid, current_date,
               (SELECT max(x.noamortizacion) FROM amortizacion x WHERE x.prestamoid = p.prestamoid)) d;

  SELECT coalesce(max(a.totalpago), 0) INTO vtotal
  FROM scalculoabonod(p.prestamoid, to_char(current_date, 'YYYY-MM-DD')) a;

  RETURN QUERY SELECT * FROM zadeudoxml('ESTADO DE ADEUDO', s.razonsocial, s.nombre,
    '<tr><td><b>Cliente:</b></td><td>' || zxml(btrim(c.clave)) || '</td>'
    || '<td><b>Préstamo:</b></td><td>' || zxml(coalesce(p.noprestamo, p.prestamoid::text)) || '</td></tr>'
    || '<tr><td><b>Nombre:</b></td><td>'
    || zxml(coalesce(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre), '')) || '</td>'
    || '<td><b>Producto:</b></td><td>' || zxml(p.producto || ' ' || coalesce(vproducto, '')) || '</td></tr>'
    || '<tr><td><b>Entrega:</b></td><td>' || coalesce(to_char(p.fechaentrega, 'DD/MM/YYYY'), '') || '</td>'
    || '<td><b>Monto:</b></td><td>' || zimportexml(p.monto) || '</td></tr>'
    || '<tr><td><b>Vencimiento:</b></td><td>' || coalesce(to_char(p.fechavencimiento, 'DD/MM/YYYY'), '') || '</td>'
    || '<td><b>Saldo insoluto:</b></td><td>' || zimportexml(p.saldoinsoluto) || '</td></tr>',
    '', vrenglones, vtotal);
END $$;
