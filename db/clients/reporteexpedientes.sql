-- The client-file report: the files opened and the files withdrawn in a period.

-- The id of the k-th entry (k from 1) of a two-column catalogue in ascending id; NULL past its end.
CREATE OR REPLACE FUNCTION zcatalogoposicion(pcatalogo text, pposicion integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v integer;
BEGIN
  IF pcatalogo NOT IN ('tipocliente', 'estatuscliente', 'estatuscontrato', 'clasificacioncredito',
                       'estatusprestamo') THEN
    RAISE EXCEPTION 'Catálogo desconocido: %', pcatalogo;
  END IF;
  EXECUTE format('SELECT %I FROM %I ORDER BY 1 OFFSET $1 LIMIT 1', pcatalogo || 'id', pcatalogo)
    INTO v USING pposicion - 1;
  RETURN v;
END $$;

-- One row per event of the period, oldest first: a file opened (its application date falls in the period)
-- or a file withdrawn (a state of its change log, stored in the period, whose status is withdrawn while the
-- state before it was not). A withdrawn row carries its own withdrawal's reason: the last one recorded before
-- the file next left the withdrawn status (a re-join), so a later withdrawal's reason never shows on an earlier one.
-- Filters as the report's lists send them: branch 0 all; type and status the position in their list
-- (k the k-th entry in ascending id; 0 and -1 all); the promoter's serie ('' and '<TODOS>' all); sex 0 male,
-- 1 female (legal persons have none), 2 and -1 all. The status filter reads the status the row shows: the
-- file's present one for an opening, withdrawn for a withdrawal.
CREATE OR REPLACE FUNCTION rabrclientes(psucursalid integer, pfechainicial text, pfechafinal text,
  ptipo integer, pestatus integer, ppromotor text, psexo integer)
RETURNS TABLE (clave text, nombre text, direccion text, fecha date, tipo text, estatus text, promotor text,
               sexo text, curp text, fechanacimiento text, ocupacion text, edad text, motivobaja text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  desde date := ztextdate(pfechainicial);
  hasta date := ztextdate(pfechafinal);
  vtipo integer;
  vestatus integer;
  vpromotor text := btrim(coalesce(ppromotor, ''));
BEGIN
  PERFORM zexigeperiodo(desde, hasta);
  IF coalesce(ptipo, 0) > 0 THEN
    vtipo := coalesce(zcatalogoposicion('tipocliente', ptipo), -1);
  END IF;
  IF coalesce(pestatus, 0) > 0 THEN
    vestatus := coalesce(zcatalogoposicion('estatuscliente', pestatus), -1);
  END IF;
  IF vpromotor = '<TODOS>' THEN
    vpromotor := '';
  END IF;
  RETURN QUERY
    WITH eventos AS (
      SELECT c.clienteid, c.fechasolicitud AS dia, c.estatusclienteid AS estatusid, false AS baja,
             NULL::bigint AS orden, NULL::integer AS motivobajaid
      FROM cliente c
      WHERE c.clienteid <> 1 AND c.fechasolicitud BETWEEN desde AND hasta
      UNION ALL
      SELECT g.clienteid, g.fechahora::date, 3, true, g.logclienteid,
             (SELECT b.motivobajaid FROM clientebaja b
              WHERE b.clienteid = g.clienteid
                AND b.fecha < coalesce((SELECT r.fechahora FROM logcliente r
                                        WHERE r.clienteid = g.clienteid AND r.logclienteid > g.logclienteid
                                          AND r.estatusclienteid IS DISTINCT FROM 3
                                        ORDER BY r.logclienteid LIMIT 1), 'infinity')
              ORDER BY b.clientebajaid DESC LIMIT 1)
      FROM logcliente g
      WHERE g.estatusclienteid = 3
        AND g.fechahora >= desde AND g.fechahora < hasta + 1
        AND (SELECT p.estatusclienteid FROM logcliente p
             WHERE p.clienteid = g.clienteid AND p.logclienteid < g.logclienteid
             ORDER BY p.logclienteid DESC LIMIT 1) IS DISTINCT FROM 3
    )
    SELECT zcsv(c.clave),
           zcsv(CASE WHEN pe.descripcion = 'MORAL' AND btrim(c.razonsocial) <> '' THEN btrim(c.razonsocial)
                     ELSE concat_ws(' ', nullif(btrim(c.paterno), ''), nullif(btrim(c.materno), ''),
                                    nullif(btrim(c.nombre), '')) END),
           zcsv(concat_ws(', ',
                  nullif(concat_ws(' ', nullif(btrim(c.calle), ''), nullif(btrim(c.noexterior), ''),
                                   'INT. ' || nullif(btrim(c.nointerior), '')), ''),
                  'COL. ' || co.nombre, mu.nombre,
                  CASE WHEN c.codigopostal > 0 THEN 'C.P. ' || lpad(c.codigopostal::text, 5, '0') END)),
           e.dia,
           zcsv(tc.descripcion),
           zcsv(ec.descripcion),
           zcsv(c.promotor),
           CASE WHEN pe.descripcion = 'MORAL' THEN '' WHEN c.sexo = 1 THEN 'FEMENINO' ELSE 'MASCULINO' END,
           zcsv(c.curp),
           coalesce(to_char(c.fechanacimiento, 'DD/MM/YYYY'), ''),
           zcsv(oc.nombre),
           CASE WHEN pe.descripcion = 'MORAL' OR c.fechanacimiento IS NULL THEN ''
                ELSE date_part('year', age(current_date, c.fechanacimiento))::integer::text END,
           CASE WHEN e.baja THEN zcsv(mb.descripcion) ELSE '' END
    FROM eventos e
    JOIN cliente c ON c.clienteid = e.clienteid
    LEFT JOIN persona pe ON pe.personaid = c.personaid
    LEFT JOIN tipocliente tc ON tc.tipoclienteid = c.tipoclienteid
    LEFT JOIN estatuscliente ec ON ec.estatusclienteid = e.estatusid
    LEFT JOIN colonia co ON co.coloniaid = c.coloniaid
    LEFT JOIN municipio mu ON mu.municipioid = c.municipioid
    LEFT JOIN ocupacion oc ON oc.ocupacionid = c.ocupacionid
    LEFT JOIN motivobaja mb ON mb.motivobajaid = e.motivobajaid
    WHERE (coalesce(psucursalid, 0) = 0 OR c.sucursalid = psucursalid)
      AND (vtipo IS NULL OR c.tipoclienteid = vtipo)
      AND (vestatus IS NULL OR e.estatusid = vestatus)
      AND (vpromotor = '' OR btrim(c.promotor) = vpromotor)
      AND (coalesce(psexo, -1) NOT IN (0, 1)
           OR (c.sexo = psexo AND pe.descripcion IS DISTINCT FROM 'MORAL'))
    ORDER BY e.dia, e.baja, c.clienteid, e.orden;
END $$;
