-- The three reports to the authority: relevant (ropr), unusual (ropi) and internal worrying (ropp)
-- operations, each row the 36 fields of the authority's layout already in its format. Which operations each
-- report holds and how each field is written is set down in db/prevention/REGLAS.md.

-- A text field of the layout: none of the separators of its files (';' and '|') nor a line end inside.
CREATE OR REPLACE FUNCTION zcampopld(ptexto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT btrim(regexp_replace(coalesce(ptexto, ''), '[;|\r\n]+', ' ', 'g'));
$$;

-- A date as yyyymmdd; '' for none.
CREATE OR REPLACE FUNCTION zfechapld(pfecha date) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(to_char(pfecha, 'YYYYMMDD'), '') $$;

-- An amount with two decimals and no thousands separator.
CREATE OR REPLACE FUNCTION zmontopld(pmonto numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(round(coalesce(pmonto, 0), 2), 'FM999999999999999990.00') $$;

-- A place as the nine digits of its state (2), municipality (3) and locality (4); '' when unknown.
CREATE OR REPLACE FUNCTION zlugarpld(pestadoid integer, pmunicipioid integer, plocalidad text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(pestadoid, 0) > 0 AND coalesce(pmunicipioid, 0) > 0 AND plocalidad ~ '^[0-9]{1,4}$'
              THEN lpad(pestadoid::text, 2, '0') || lpad(pmunicipioid::text, 3, '0') || lpad(plocalidad, 4, '0')
              ELSE '' END;
$$;

-- The rows of report ptipo (1 relevant, 2 unusual, 3 worrying) for a branch (0: all) and a period. Its plan
-- is large and its rows are mostly few: compiling it (jit) costs more than it saves. It is planned for its own
-- arguments on every call: after five reports in a session PostgreSQL would otherwise keep one generic plan
-- for all three types, which made the unusual and the worrying reports take half as long again.
CREATE OR REPLACE FUNCTION zreportepld(ptipo integer, psucursalid integer, pdesde date, phasta date)
RETURNS TABLE (tiporeporte text, periodo text, folio text, organosupervisor text, sujetoobligado text,
               localidad text, codigopostal text, tipooperacion text, instrumento text, cuenta text, monto text,
               moneda text, fechaoperacion text, fechadeteccion text, nacionalidad text, tipopersona text,
               razonsocial text, nombre text, paterno text, materno text, rfc text, curp text,
               fechanacimiento text, domicilio text, colonia text, ciudad text, telefono text, actividad text,
               consecutivo text, cuentarelacionada text, sujetorelacionado text, nombrerelacionado text,
               paternorelacionado text, maternorelacionado text, descripcion text, razones text)
LANGUAGE plpgsql STABLE SET jit = off SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  par parametropld%ROWTYPE;
  vnivel integer;
  vnivelnombre text;
BEGIN
  IF ptipo NOT IN (1, 2, 3) THEN
    RAISE EXCEPTION 'Tipo de reporte inválido: %', ptipo;
  END IF;
  IF pdesde IS NULL OR phasta IS NULL THEN
    RAISE EXCEPTION 'No ha especificado el periodo del reporte';
  END IF;
  par := zparametrospld();
  IF ptipo = 1 AND par.montousd <= 0 THEN
    RAISE EXCEPTION 'No ha especificado el monto en dólares de las operaciones relevantes';
  END IF;
  SELECT n.nivelriesgoid, n.descripcion INTO vnivel, vnivelnombre FROM nivelriesgo n
  ORDER BY n.nivelriesgoid DESC LIMIT 1;

  RETURN QUERY
  WITH o AS MATERIALIZED (
    SELECT * FROM zoperacionespld(psucursalid, pdesde, phasta)
  ),
  -- The dollar's rate of each day of the period, NULL where none holds.
  dia AS MATERIALIZED (
    SELECT * FROM ztipocambiodias(pdesde, phasta)
  ),
  -- Cash operations a rule converts to dollars, with the rate of their day; a day without one stops the
  -- report with its date.
  efectivo AS NOT MATERIALIZED (
    SELECT o.operacionid, o.clienteid, o.fecha, o.efectivo,
           coalesce(dia.tipocambio, zsintipocambio(o.fecha)) AS tipocambio
    FROM o JOIN dia ON dia.dia = o.fecha
    WHERE o.efectivo > 0
      AND (ptipo = 1
           OR (ptipo = 2 AND par.considerarnivelriesgo = 1 AND par.montousd > 0
               -- The level in force at the end of the operation's day, as the monitoring reads it: a past
               -- period does not change with later changes of level.
               AND EXISTS (SELECT 1 FROM clientepld cp
                           JOIN clientepldhistoria h ON h.clientepldid = cp.clientepldid
                           WHERE cp.clienteid = o.clienteid AND h.nivelriesgoid = vnivel
                             AND h.desde < o.fecha + 1 AND (h.hasta IS NULL OR h.hasta >= o.fecha + 1))))
  ),
  -- Each reason that puts an operation in the report: the rule's number, the amount reported, the date the
  -- operation was detected and the text of field 36.
  regla AS (
    -- Relevant: cash at or above the dollar amount at the rate of its day.
    SELECT e.operacionid, 1 AS numero, e.efectivo AS importe, e.fecha AS deteccion,
           'OPERACION EN EFECTIVO DE ' || zmontopld(e.efectivo) || ' PESOS, IGUAL O SUPERIOR A '
             || zmontopld(par.montousd) || ' DOLARES AL TIPO DE CAMBIO DE ' || e.tipocambio || ' DEL '
             || to_char(e.fecha, 'DD/MM/YYYY') AS razon
    FROM efectivo e
    WHERE ptipo = 1 AND e.efectivo >= round(par.montousd * e.tipocambio, 2)
    UNION ALL
    -- Unusual: marked as an alert by the monitoring.
    SELECT o.operacionid, 1, o.importe, greatest(a.fecha::date, o.fecha),
           'MARCADA COMO ALERTA EN EL MONITOREO DE OPERACIONES'
    FROM o JOIN alertapld a ON a.operacionid = o.operacionid AND a.alerta = 1
    WHERE ptipo = 2
    UNION ALL
    -- Unusual: the client's deposits of a calendar month beyond the number allowed, in every branch.
    SELECT o.operacionid, 2, o.importe, o.fecha,
           'DEPOSITO ' || n.numero || ' DEL CLIENTE EN EL MES, MAS DE ' || par.abonosperiodo || ' ABONOS EN EL PERIODO'
    FROM o
    JOIN zabonosexcedentes(pdesde, phasta, par.abonosperiodo) n ON n.operacionid = o.operacionid
    WHERE ptipo = 2 AND par.abonosperiodo > 0
    UNION ALL
    -- Unusual: the cash-desk payment that settled a loan before its first instalment fell due.
    SELECT o.operacionid, 3, o.importe, o.fecha,
           'PRESTAMO ' || p.noprestamo || ' ENTREGADO EL ' || to_char(p.fechaentrega, 'DD/MM/YYYY')
             || ' Y LIQUIDADO EL ' || to_char(o.fecha, 'DD/MM/YYYY') || ', DENTRO DE SU PERIODO DE ENTREGA'
    FROM o
    JOIN prestamo p ON p.prestamoid = o.prestamoid
    WHERE ptipo = 2 AND par.liquidacionperiodoentrega = 1 AND o.tipo = 'ABO'
      AND p.estatusprestamoid = 6 AND p.fechaliquidacion = o.fecha
      AND o.operacionid = (SELECT zoperacionpld(2, max(b.abonoprestamoid)) FROM abonoprestamo b
                           WHERE b.prestamoid = p.prestamoid)
      AND o.fecha < (SELECT min(x.fechavencimiento) FROM amortizacion x WHERE x.prestamoid = p.prestamoid)
    UNION ALL
    -- Unusual: clients of the highest risk level, from half the dollar amount in cash.
    SELECT e.operacionid, 4, o.importe, e.fecha,
           'CLIENTE DE NIVEL DE RIESGO ' || vnivelnombre || ' CON OPERACION EN EFECTIVO DE '
             || zmontopld(e.efectivo) || ' PESOS, IGUAL O SUPERIOR A ' || zmontopld(par.montousd / 2)
             || ' DOLARES AL TIPO DE CAMBIO DE ' || e.tipocambio
    FROM efectivo e
    JOIN o ON o.operacionid = e.operacionid
    WHERE ptipo = 2 AND par.considerarnivelriesgo = 1 AND par.montousd > 0
      AND e.efectivo >= round(par.montousd * e.tipocambio / 2, 2)
    UNION ALL
    -- Worrying: the client is an active user of the institution.
    SELECT o.operacionid, 1, o.importe, o.fecha,
           'EL CLIENTE ES USUARIO DE LA INSTITUCION CON SERIE ' || string_agg(btrim(u.serie), ', ' ORDER BY u.serie)
    FROM o JOIN usuario u ON u.clienteid = o.clienteid AND u.activo = 1
    WHERE ptipo = 3 AND par.validarusuarios = 1
    GROUP BY o.operacionid, o.importe, o.fecha
    UNION ALL
    -- Worrying: registered by a user on his own account.
    SELECT o.operacionid, 2, o.importe, o.fecha,
           'REGISTRADA POR EL USUARIO ' || btrim(u.serie) || ' EN SU PROPIA CUENTA'
    FROM o JOIN usuario u ON btrim(u.serie) = o.serie AND u.clienteid = o.clienteid
    WHERE ptipo = 3 AND par.validarusuarios = 1
  ),
  s AS (
    SELECT r.operacionid, max(r.importe) AS importe, min(r.deteccion) AS deteccion,
           string_agg(r.razon, '. ' ORDER BY r.numero) AS razones
    FROM regla r GROUP BY r.operacionid
  ),
  -- The operations reported, few beside the period's: joined first, so that the plan finds them by hash.
  x AS MATERIALIZED (
    SELECT o.operacionid, o.tipo, o.sucursalid, o.transaccionid, o.fecha, o.clienteid, o.contratoid, o.prestamoid,
           t.cuenta, o.instrumento, t.folio, s.importe, s.deteccion, s.razones
    FROM s JOIN o ON o.operacionid = s.operacionid
    CROSS JOIN LATERAL zoperacionpldtexto(o.operacionid) t
  )
  SELECT ptipo::text,
         CASE WHEN ptipo = 1 THEN to_char(phasta, 'YYYYMM') ELSE to_char(phasta, 'YYYYMMDD') END,
         lpad((row_number() OVER (ORDER BY x.fecha, x.operacionid))::text, 6, '0'),
         zcampopld(par.claveorganosupervisor),
         zcampopld(par.claveentidad),
         zlugarpld(su.estadoid, su.municipioid,
                   coalesce((SELECT min(l.clave) FROM localidad l WHERE l.municipioid = su.municipioid), '0001')),
         CASE WHEN su.codigopostal > 0 THEN lpad(su.codigopostal::text, 5, '0') ELSE '' END,
         tp.clave::text,
         x.instrumento,
         zcampopld(x.cuenta),
         zmontopld(x.importe),
         '1',
         zfechapld(x.fecha),
         zfechapld(x.deteccion),
         CASE WHEN c.personaid = 1 AND upper(substr(btrim(c.curp), 12, 2)) = 'NE' THEN '2' ELSE '1' END,
         CASE WHEN c.personaid = 2 THEN '2' ELSE '1' END,
         CASE WHEN c.personaid = 2 THEN zcampopld(c.razonsocial) ELSE '' END,
         CASE WHEN c.personaid = 2 THEN '' ELSE zcampopld(c.nombre) END,
         CASE WHEN c.personaid = 2 THEN '' ELSE zcampopld(c.paterno) END,
         CASE WHEN c.personaid = 2 THEN '' ELSE zcampopld(c.materno) END,
         upper(zcampopld(c.rfc)),
         CASE WHEN c.personaid = 2 THEN '' ELSE upper(zcampopld(c.curp)) END,
         zfechapld(c.fechanacimiento),
         zcampopld(concat_ws(' ', nullif(btrim(c.calle), ''), nullif(btrim(c.noexterior), ''),
                             'INT ' || nullif(btrim(c.nointerior), ''))),
         zcampopld(col.nombre),
         coalesce(zlugarpld(l.estadoid, l.municipioid, l.clave), ''),
         regexp_replace(coalesce(nullif(btrim(c.telefonocasa), ''), nullif(btrim(c.celular), ''),
                                 c.telefonotrabajo), '[^0-9]', '', 'g'),
         CASE WHEN oc.ocupacionid IS NULL THEN ''
              ELSE lpad(greatest(oc.c2, 0)::text, 2, '0') || lpad(oc.ocupacionid::text, 5, '0') END,
         '00', '', '', '', '', '',
         zcampopld(tp.descripcion
                   || CASE WHEN x.prestamoid IS NOT NULL THEN ' DEL PRESTAMO ' || x.cuenta
                           ELSE ' EN EL CONTRATO ' || x.cuenta || ' (' || coalesce(btrim(k.productopid), '') || ')' END
                   || CASE WHEN x.transaccionid > 0 THEN ', TRANSACCION ' || x.transaccionid ELSE '' END
                   || CASE WHEN x.folio <> '' THEN ', FOLIO ' || x.folio ELSE '' END
                   || ', INSTRUMENTO ' || (SELECT i.descripcion FROM instrumentopld i WHERE i.clave = x.instrumento)),
         zcampopld(x.razones)
  FROM x
  JOIN cliente c ON c.clienteid = x.clienteid
  JOIN sucursal su ON su.sucursalid = x.sucursalid
  JOIN tipooperacionpld tp ON tp.tipo = x.tipo
  LEFT JOIN contrato k ON k.contratoid = x.contratoid
  LEFT JOIN colonia col ON col.coloniaid = c.coloniaid
  LEFT JOIN localidad l ON l.localidadid = c.localidadid
  LEFT JOIN ocupacion oc ON oc.ocupacionid = c.ocupacionid
  ORDER BY x.fecha, x.operacionid;
END $$;

-- The three reports are zreportepld of their type, with its columns: ropr (1), ropi (2) and ropp (3).
DO $do$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES ('ropr', 1), ('ropi', 2), ('ropp', 3)) AS t (nombre, tipo) LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %I(psucursalid integer, pdesde date, phasta date)
RETURNS %s
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $b$
  SELECT * FROM zreportepld(%s, psucursalid, pdesde, phasta);
$b$$f$,
      r.nombre, pg_get_function_result('zreportepld(integer, integer, date, date)'::regprocedure), r.tipo);
  END LOOP;
END $do$;
