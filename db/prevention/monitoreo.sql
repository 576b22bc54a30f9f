-- Operations monitoring, the analysis of its alerts and the dollar value report. Which operations the
-- monitoring lists is set down in db/prevention/REGLAS.md, beside the reports to the authority.

-- A text's words with a single blank between them and none at either end. A no-break space, tab or line end
-- pasted with a name is a blank like any other (\s leaves the no-break space out).
CREATE OR REPLACE FUNCTION zblancospld(ptexto text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT btrim(regexp_replace(coalesce(ptexto, ''), '[\s\u00a0]+', ' ', 'g'));
$$;

-- A person's whole name as the watch lists and the clients are compared: given names and surnames in one
-- text without accents, capitals, single blanks.
CREATE OR REPLACE FUNCTION znombrepld(pnombre text, ppaterno text, pmaterno text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT zblancospld(zsinacentos(coalesce(pnombre, '') || ' ' || coalesce(ppaterno, '') || ' '
                                 || coalesce(pmaterno, '')));
$$;

-- The name each watch-list entry is matched by, kept beside it.
ALTER TABLE listapld ADD COLUMN IF NOT EXISTS nombrecompleto text
  GENERATED ALWAYS AS (znombrepld(nombre, paterno, materno)) STORED;
CREATE INDEX IF NOT EXISTS listapld_nombrecompleto ON listapld (nombrecompleto);

-- A part of a name as a client file holding n characters of it keeps it: its words single-blanked, cut at n.
CREATE OR REPLACE FUNCTION zcortepld(ptexto text, pn integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT left(zblancospld(ptexto), pn);
$$;

-- The list holds longer names than the client file (80 for given names, 20 for each surname, 100 for a
-- company's name), so a listed person with a longer part can only stand there cut: the entry's name as the
-- client file would cut it. An entry without surnames may be a company.
ALTER TABLE listapld ADD COLUMN IF NOT EXISTS nombrecliente text
  GENERATED ALWAYS AS (CASE WHEN btrim(paterno) = '' AND btrim(materno) = ''
                            THEN znombrepld(zcortepld(nombre, 100), '', '')
                            ELSE znombrepld(zcortepld(nombre, 80), zcortepld(paterno, 20), zcortepld(materno, 20))
                       END) STORED;
CREATE INDEX IF NOT EXISTS listapld_nombrecliente ON listapld (nombrecliente);

-- The stored names an older install computed otherwise are computed again, as the columns compute them now
-- (their indexes follow the rows); rows already right are left alone.
DO $$
DECLARE
  distinto text;
BEGIN
  SELECT string_agg(format('%I IS DISTINCT FROM (%s)', a.attname, pg_get_expr(d.adbin, d.adrelid)), ' OR ')
  INTO distinto
  FROM pg_attribute a JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
  WHERE a.attrelid = 'listapld'::regclass AND a.attgenerated = 's' AND NOT a.attisdropped;
  EXECUTE 'UPDATE listapld SET nombre = nombre WHERE ' || distinto;
END $$;

-- The name a client is matched by: a company's name, else the given names and surnames.
CREATE OR REPLACE FUNCTION znombreclientepld(ppersonaid integer, prazonsocial text, pnombre text, ppaterno text,
                                             pmaterno text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN ppersonaid = 2 AND btrim(coalesce(prazonsocial, '')) <> '' THEN znombrepld(prazonsocial, '', '')
              ELSE znombrepld(pnombre, ppaterno, pmaterno) END;
$$;

-- The operations of a period and a branch (0: all) that meet a monitoring rule, once each, by date and
-- operation: date, client key, client name, operation type, amount (a withdrawal below zero), the operation's
-- id (db/prevention/REGLAS.md) and its alert mark, '1' or '0'. Its queries are planned for the period asked:
-- from a session's sixth refresh on, the plan made for any period took ten seconds over a month of 200,000
-- operations instead of one and a half.
CREATE OR REPLACE FUNCTION smonitoreooperaciones(psucursalid integer, pdesde date, phasta date)
RETURNS TABLE (fecha date, clave text, nombre text, tipooperacion text, monto numeric, movimientoid bigint,
               marca text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off
SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  par parametropld%ROWTYPE;
  vnivel integer;
  vminimo numeric;
BEGIN
  IF pdesde IS NULL OR phasta IS NULL THEN
    RAISE EXCEPTION 'No ha especificado el periodo del monitoreo';
  END IF;
  par := zparametrospld();
  SELECT max(n.nivelriesgoid) INTO vnivel FROM nivelriesgo n;
  -- The least amount the cash rule can take: no operation below it needs its cash part worked out (all of
  -- them do when a day of the period has no rate, which stops the monitoring if one of its operations had
  -- cash).
  SELECT coalesce(CASE WHEN bool_or(d.tipocambio IS NULL) THEN 0
                       ELSE round(par.montousd * min(d.tipocambio) * 0.75, 2) END, 0)
  INTO vminimo FROM ztipocambiodias(pdesde, phasta) d;

  RETURN QUERY
  WITH o AS MATERIALIZED (
    SELECT * FROM zoperacionesbase(psucursalid, pdesde, phasta)
  ),
  dia AS MATERIALIZED (
    SELECT * FROM ztipocambiodias(pdesde, phasta)
  ),
  -- The cash part of the operations that may reach the cash rule.
  efectivo AS MATERIALIZED (
    SELECT e.operacionid, e.fecha, e.efectivo
    FROM zoperacionespld(psucursalid, pdesde, phasta, vminimo) e
    WHERE par.montousd > 0 AND e.efectivo > 0
  ),
  -- The clients of the period whose name stands on a watch list, whole or as their file would cut it.
  lista AS MATERIALIZED (
    SELECT c.clienteid
    FROM (SELECT DISTINCT o.clienteid FROM o) x
    JOIN cliente c ON c.clienteid = x.clienteid
    CROSS JOIN LATERAL (SELECT znombreclientepld(c.personaid, c.razonsocial, c.nombre, c.paterno, c.materno)
                        AS nombre) n
    WHERE EXISTS (SELECT 1 FROM listapld l WHERE l.nombrecompleto = n.nombre)
       OR EXISTS (SELECT 1 FROM listapld l WHERE l.nombrecliente = n.nombre)
  ),
  -- Each rule gives the operations it takes, whole.
  regla AS MATERIALIZED (
    -- Cash at or above three quarters of the relevant operations' dollar amount at the rate of its day; a
    -- day without a rate stops the monitoring with its date.
    SELECT o.*
    FROM efectivo e JOIN dia ON dia.dia = e.fecha JOIN o ON o.operacionid = e.operacionid
    WHERE e.efectivo >= round(par.montousd * coalesce(dia.tipocambio, zsintipocambio(e.fecha)) * 0.75, 2)
    UNION
    -- The client's profile at the highest risk level on the operation's day.
    SELECT o.*
    FROM o
    JOIN clientepld p ON p.clienteid = o.clienteid
    JOIN clientepldhistoria h ON h.clientepldid = p.clientepldid
    WHERE h.nivelriesgoid = vnivel AND h.desde < o.fecha + 1 AND (h.hasta IS NULL OR h.hasta >= o.fecha + 1)
    UNION
    -- The client is named on a watch list.
    SELECT o.* FROM o JOIN lista ON lista.clienteid = o.clienteid
    UNION
    -- The client's deposits of a month beyond the number allowed, in every branch.
    SELECT o.*
    FROM o JOIN zabonosexcedentes(pdesde, phasta, par.abonosperiodo) n ON n.operacionid = o.operacionid
    WHERE par.abonosperiodo > 0
  )
  SELECT r.fecha, zcampopld(c.clave),
         zcampopld(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
         tp.descripcion::text, zimporteoperacionpld(r.tipo, r.importe), r.operacionid,
         coalesce(a.alerta, 0)::text
  FROM regla r
  JOIN cliente c ON c.clienteid = r.clienteid
  JOIN tipooperacionpld tp ON tp.tipo = r.tipo
  LEFT JOIN alertapld a ON a.operacionid = r.operacionid
  ORDER BY r.fecha, r.operacionid;
END $$;

-- Stores the alert mark of one operation (1 an alert, 0 not) with the user who judged it and when; saving the
-- mark it has keeps its date (the trigger of alertapld).
CREATE OR REPLACE FUNCTION ualertapld(poperacionid bigint, palerta integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  u usuario%ROWTYPE;
BEGIN
  u := zllamador('ualertapld');
  IF palerta IS NULL OR palerta NOT IN (0, 1) THEN
    RAISE EXCEPTION 'La marca de alerta de la operación % debe ser 0 o 1', poperacionid;
  END IF;
  IF poperacionid IS NULL OR NOT zoperacionpldexiste(poperacionid) THEN
    RAISE EXCEPTION 'La operación % no existe', coalesce(poperacionid::text, '');
  END IF;
  INSERT INTO alertapld AS x (operacionid, alerta, serie, fecha)
  VALUES (poperacionid, palerta, coalesce(btrim(u.serie), ''), localtimestamp(0))
  ON CONFLICT (operacionid) DO UPDATE SET alerta = EXCLUDED.alerta, serie = EXCLUDED.serie, fecha = EXCLUDED.fecha;
  RETURN palerta;
END $$;

-- The operations of a period and a branch (0: all) marked as alerts, by date and operation: date, client key,
-- client name, operation type, its folio, the serie of the user who posted it, and amount (a withdrawal below zero). The same operations as
-- the unusual operations report takes by its first rule.
CREATE OR REPLACE FUNCTION sanalisisalertas(psucursalid integer, pdesde date, phasta date)
RETURNS TABLE (fecha date, clave text, nombre text, movimiento text, folio text, serie text, monto numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT o.fecha, zcampopld(c.clave),
         zcampopld(zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
         tp.descripcion::text, f.folio, zcampopld(o.serie), zimporteoperacionpld(o.tipo, o.importe)
  FROM zoperacionespld(psucursalid, pdesde, phasta) o
  JOIN alertapld a ON a.operacionid = o.operacionid AND a.alerta = 1
  JOIN cliente c ON c.clienteid = o.clienteid
  JOIN tipooperacionpld tp ON tp.tipo = o.tipo
  CROSS JOIN LATERAL (
    SELECT coalesce(x.folio::text, '') AS folio
    FROM movimientocontrato m LEFT JOIN folio x ON x.folioid = m.folioid
    WHERE o.operacionid % 10 = 1 AND m.movimientocontratoid = o.operacionid / 10
    UNION ALL
    -- The receipt's folio: the payment's own is the loan's count of payments.
    SELECT coalesce(x.folio, b.folio)::text
    FROM abonoprestamo b LEFT JOIN folio x ON x.folioid = b.folioid
    WHERE o.operacionid % 10 = 2 AND b.abonoprestamoid = o.operacionid / 10
  ) f
  ORDER BY o.fecha, o.operacionid;
$$;

-- The dollar's rates stored for the days of a period, by date, each as stored (four decimals). The rate is
-- the institution's: every branch (0: all) has the same.
CREATE OR REPLACE FUNCTION rvalordolar(psucursalid integer, pdesde date, phasta date)
RETURNS TABLE (fecha date, tipocambio text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT t.fecha, t.tipocambio::text FROM tipocambio t WHERE t.fecha BETWEEN pdesde AND phasta ORDER BY t.fecha;
$$;
