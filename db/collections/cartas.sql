-- Collection letters: the loans due a letter at a date, the guarantors a letter goes to, and the form data of
-- the eighteen letters (debtor, guarantor, extrajudicial debtor and extrajudicial guarantor).

-- A text for a '|'-separated line: no separator, CR or LF inside.
CREATE OR REPLACE FUNCTION zcampocsv(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT translate(coalesce(t, ''), E'|\r\n', '   ') $$;

-- What the loans owe at a date as the loan engine reckons it (zadeudos), one row per loan with something
-- overdue: the overdue instalments' capital, interest, late interest, tax and other charges, how
-- many instalments are overdue, and the days since the oldest unpaid due date.
CREATE OR REPLACE FUNCTION zatrasos(pfecha date)
RETURNS TABLE (prestamoid integer, capital numeric, interes numeric, moratorio numeric, iva numeric,
               otros numeric, pagos integer, dias integer)
LANGUAGE sql STABLE AS $$
  SELECT d.prestamoid, sum(d.capital), sum(d.interes), sum(d.moratorio), sum(d.iva), sum(d.otros),
         count(*)::integer, max(d.diasatraso)
  FROM zadeudos(pfecha) d
  WHERE d.fechavencimiento < pfecha AND d.capital + d.interes + d.moratorio + d.iva + d.otros > 0
  GROUP BY d.prestamoid;
$$;

-- The same for one loan; zeros when nothing is overdue.
CREATE OR REPLACE FUNCTION zatrasoprestamo(pprestamoid integer, pfecha date,
                                           OUT capital numeric, OUT interes numeric, OUT moratorio numeric,
                                           OUT iva numeric, OUT otros numeric, OUT pagos integer, OUT dias integer)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(a.capital), 0), coalesce(sum(a.interes), 0), coalesce(sum(a.moratorio), 0),
         coalesce(sum(a.iva), 0), coalesce(sum(a.otros), 0), coalesce(sum(a.pagos), 0)::integer,
         coalesce(max(a.dias), 0)
  FROM zatrasos(pfecha) a
  WHERE a.prestamoid = pprestamoid;
$$;

-- Whether days fall in letter range k; a range that does not exist never applies.
CREATE OR REPLACE FUNCTION zenrangocarta(pdias integer, prango integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM rangocartacobranza r WHERE r.rangoid = prango
                   AND pdias BETWEEN r.diasdesde AND r.diashasta);
$$;

-- The loans in force of a branch (0: all) and key range ('' or '<TODOS>': open) with an instalment unpaid
-- past its due date at the date (yyyy-mm-dd), with the days since the oldest one. Range -1 or 0 lists them
-- all; k only those whose days fall in range k. GENERAR is "1" when the days fall in some letter range.
-- What is owed comes from the engine in one pass over the open instalments (zatrasos), not loan by loan.
CREATE OR REPLACE FUNCTION scartascobranza(psucursalid integer, pfecha text, prango integer, pclavedesde text,
                                           pclavehasta text)
RETURNS TABLE (prestamoid integer, generar text, dias integer, promotor text, clave text, nombre text,
               direccion text, ciudad text, telefono text, prestamo text, entrega date, plazo text,
               vencimiento date, monto numeric, pagado numeric, saldo numeric, ultimopago date,
               capitalvencido numeric, interesnormal numeric, moratorio numeric, iva numeric, total numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date := coalesce(ztextdate(pfecha), current_date);
  vdesde text := nullif(nullif(upper(btrim(coalesce(pclavedesde, ''))), ''), '<TODOS>');
  vhasta text := nullif(nullif(upper(btrim(coalesce(pclavehasta, ''))), ''), '<TODOS>');
BEGIN
  RETURN QUERY
  SELECT p.prestamoid,
         CASE WHEN EXISTS (SELECT 1 FROM rangocartacobranza r WHERE a.dias BETWEEN r.diasdesde AND r.diashasta)
              THEN '1' ELSE '0' END,
         a.dias, zcampocsv(p.promotor), zcampocsv(btrim(c.clave)),
         zcampocsv(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
         zcampocsv(concat_ws(' ', nullif(btrim(c.calle), ''), nullif(btrim(c.noexterior), ''),
                             CASE WHEN col.nombre IS NOT NULL THEN 'COL. ' || col.nombre END)),
         zcampocsv(coalesce(m.nombre, '')),
         zcampocsv(coalesce(nullif(btrim(c.telefonocasa), ''), nullif(btrim(c.celular), ''), '')),
         zcampocsv(p.noprestamo), p.fechaentrega, p.noamortizaciones::text, p.fechavencimiento, p.monto,
         p.monto - p.saldoinsoluto, p.saldoinsoluto, p.fechaultimopago, a.capital, a.interes, a.moratorio,
         -- Iva is the tax only. The list has no column for the other charges (insurance, commissions): Total
         -- adds them to the columns shown.
         a.iva + o.iva, a.capital + a.interes + a.moratorio + a.iva + a.otros + o.iva
  FROM zatrasos(vfecha) a
  JOIN prestamo p ON p.prestamoid = a.prestamoid
  JOIN productoa pa ON pa.producto = p.producto
  LEFT JOIN sucursal ps ON ps.sucursalid = p.sucursalid
  -- The tax on the other charges overdue, as the till's row of everything overdue charges it.
  CROSS JOIN LATERAL (SELECT zivaotros(a.otros, ztasaivaotros(p.grupoid, pa.aplicaiva, ps.tasaiva)) AS iva) o
  JOIN cliente c ON c.clienteid = p.clienteid
  LEFT JOIN colonia col ON col.coloniaid = c.coloniaid
  LEFT JOIN municipio m ON m.municipioid = c.municipioid
  WHERE p.estatusprestamoid IN (3, 4) AND a.dias > 0
    AND (coalesce(psucursalid, 0) <= 0 OR p.sucursalid = psucursalid)
    AND (vdesde IS NULL OR upper(btrim(c.clave)) >= vdesde)
    AND (vhasta IS NULL OR upper(btrim(c.clave)) <= vhasta)
    AND (coalesce(prango, -1) <= 0 OR zenrangocarta(a.dias, prango))
  ORDER BY a.dias DESC, btrim(c.clave), p.prestamoid;
END $$;

-- The guarantors of a loan, in the order of savales: the id, then the name.
CREATE OR REPLACE FUNCTION savalescartascobranza(pprestamoid integer)
RETURNS TABLE (avalid integer, nombre text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a.avalid, concat_ws(' ', nullif(btrim(a.nombre), ''), nullif(btrim(a.paterno), ''),
                             nullif(btrim(a.materno), ''))
  FROM aval a WHERE a.prestamoid = pprestamoid ORDER BY a.avalid;
$$;

-- The form data of one letter to the debtor of a loan (no guarantor) or to one of its guarantors, with the
-- debtor's data (pdeudor) and the collection agency's (pdespacho) for the forms that carry them. The branch is
-- the one the letters were listed for, the loan's own when 0. No row for an unknown loan or guarantor.
CREATE OR REPLACE FUNCTION zcartacobranza(pprestamoid integer, psucursalid integer, pavalid integer,
                                          pdeudor boolean, pdespacho boolean, pfolio text)
RETURNS SETOF text LANGUAGE plpgsql STABLE AS $$
DECLARE
  p prestamo%ROWTYPE;
  c cliente%ROWTYPE;
  s sucursal%ROWTYPE;
  av aval%ROWTYPE;
  a record;
  vhoy date := current_date;
  vdeudor text;
  vnombre text;
  vclave text;
  vdomicilio text;
  vgestor text;
  campos text[];
BEGIN
  SELECT * INTO p FROM prestamo x WHERE x.prestamoid = pprestamoid;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  SELECT * INTO c FROM cliente x WHERE x.clienteid = p.clienteid;
  SELECT * INTO s FROM sucursal x WHERE x.sucursalid = CASE WHEN coalesce(psucursalid, 0) > 0 THEN psucursalid
                                                            ELSE p.sucursalid END;
  vdeudor := zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre);
  IF pavalid IS NULL THEN
    vnombre := vdeudor;
    vclave := btrim(c.clave);
    vdomicilio := concat_ws(' ', nullif(btrim(c.calle), ''), nullif(btrim(c.noexterior), ''),
                            (SELECT 'COL. ' || x.nombre FROM colonia x WHERE x.coloniaid = c.coloniaid),
                            (SELECT x.nombre FROM municipio x WHERE x.municipioid = c.municipioid));
  ELSE
    SELECT * INTO av FROM aval x WHERE x.avalid = pavalid AND x.prestamoid = pprestamoid;
    IF NOT FOUND THEN
      RETURN;
    END IF;
    vnombre := concat_ws(' ', nullif(btrim(av.nombre), ''), nullif(btrim(av.paterno), ''),
                         nullif(btrim(av.materno), ''));
    vclave := coalesce((SELECT btrim(x.clave) FROM cliente x WHERE x.clienteid = av.clienteid), '');
    vdomicilio := concat_ws(' ', nullif(btrim(av.calle), ''), nullif(btrim(av.noexterior), ''),
                            (SELECT 'COL. ' || x.nombre FROM colonia x WHERE x.coloniaid = av.coloniaid),
                            (SELECT x.nombre FROM municipio x WHERE x.municipioid = av.municipioid));
  END IF;
  SELECT * INTO a FROM zatrasoprestamo(p.prestamoid, vhoy);
  -- The tax the till charges on the other charges overdue.
  a.iva := a.iva + zivaotros(a.otros, ztasaivaotros(p));
  SELECT u.nombre INTO vgestor FROM usuario u WHERE u.serie = p.gestor;
  campos := ARRAY['institucion', s.razonsocial, 'sucursal', s.nombre,
                  'lugarfecha', concat_ws(', ', (SELECT x.nombre FROM municipio x WHERE x.municipioid = s.municipioid),
                                          to_char(vhoy, 'DD/MM/YYYY')),
                  'folio', pfolio || '-' || p.prestamoid || CASE WHEN pavalid IS NULL THEN '' ELSE '-' || pavalid END,
                  'nombre', vnombre, 'clave', vclave, 'domicilio', vdomicilio,
                  'prestamo', coalesce(p.noprestamo, ''), 'fechaotorgamiento', to_char(p.fechaentrega, 'DD/MM/YYYY'),
                  'monto', to_char(p.monto, 'FM999,999,990.00'), 'saldo', to_char(p.saldoinsoluto, 'FM999,999,990.00'),
                  'pagosvencidos', a.pagos::text, 'saldovencido', to_char(a.capital, 'FM999,999,990.00'),
                  'intereses', to_char(a.interes, 'FM999,999,990.00'),
                  'moratorios', to_char(a.moratorio, 'FM999,999,990.00'),
                  'iva', to_char(a.iva, 'FM999,999,990.00'),
                  'otroscargos', to_char(a.otros, 'FM999,999,990.00'),
                  'totalpagar', to_char(a.capital + a.interes + a.moratorio + a.iva + a.otros, 'FM999,999,990.00'),
                  'diasatraso', a.dias::text, 'fechalimite', to_char(zdiahabil(p.sucursalid, vhoy + 5), 'DD/MM/YYYY'),
                  'gestor', coalesce(vgestor, p.gestor)];
  IF pdeudor THEN
    campos := campos || ARRAY['deudor', vdeudor, 'clavedeudor', btrim(c.clave)];
  END IF;
  IF pdespacho THEN
    campos := campos || ARRAY['despacho', 'DEPARTAMENTO JURIDICO DE ' || s.razonsocial, 'telefonodespacho', s.telefono,
                              'expediente', 'EXP-' || coalesce(p.noprestamo, p.prestamoid::text)];
  END IF;
  RETURN NEXT zfdf(VARIADIC campos);
END $$;

-- The eighteen letters: debtor and guarantor letters 1 to 4, extrajudicial ones 1 to 5. They differ only in
-- the form's folio, whether a guarantor is named and which data the form carries, so one loop writes them all:
-- fcartacobranza1..4, fcartacobranzaaval1..4, fcartacobranzaex1..5, fcartacobranzaexaval1..5.
DO $do$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT 'cartacobranza' || t.tipo || n AS nombre, t.aval, t.despacho
    FROM (VALUES ('', false, false, 4), ('aval', true, false, 4), ('ex', false, true, 5), ('exaval', true, true, 5))
           AS t (tipo, aval, despacho, cartas),
         generate_series(1, t.cartas) n
  LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %I(pprestamoid integer, psucursalid integer%s)
RETURNS SETOF text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $b$
  SELECT zcartacobranza(pprestamoid, psucursalid, %s, %s, %s, %L);
$b$$f$,
      'f' || r.nombre, CASE WHEN r.aval THEN ', pavalid integer' ELSE '' END,
      CASE WHEN r.aval THEN 'pavalid' ELSE 'NULL' END, r.aval::text, r.despacho::text, upper(r.nombre));
  END LOOP;
END $do$;
