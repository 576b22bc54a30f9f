-- The company credit-bureau report: the width of every field of its tape and rburom, which gives the loans of
-- companies at a date in the bureau's forms, read from the portfolio at that date (cartera_al) with the same
-- bureau parameters as the natural-person report (db/loans/buro.sql).

-- The fields of the tape by column of rburom: the header row's ten (registro 'HD') and those of every other
-- row (registro 'RG': company 0-26, shareholder 27-49, credit 50-71, detail 72-76, guarantor 77-98, totals
-- 99-101). Every value is cut or padded to ancho: tipo 'A' left-aligned and filled with blanks, 'N' a whole
-- number right-aligned and filled with zeros (blanks when there is none). The tape's tags and closing
-- blanks are the program's; these widths keep the bureau's positions fixed.
CREATE TABLE IF NOT EXISTS buromcampo (
  registro    varchar(2) NOT NULL CHECK (registro IN ('HD', 'RG')),
  columna     integer NOT NULL CHECK (columna BETWEEN 0 AND 101),
  etiqueta    varchar(2) NOT NULL,
  ancho       integer NOT NULL CHECK (ancho > 0),
  tipo        char(1) NOT NULL CHECK (tipo IN ('A', 'N')),
  descripcion varchar(60) NOT NULL DEFAULT '',
  PRIMARY KEY (registro, columna)
);
INSERT INTO buromcampo (registro, columna, etiqueta, ancho, tipo, descripcion) VALUES
  ('HD', 0, 'HD', 5, 'A', 'Identificador del formato (BNCPM)'),
  ('HD', 1, '00', 10, 'A', 'Clave de otorgante'),
  ('HD', 2, '01', 10, 'A', 'Clave de otorgante anterior'),
  ('HD', 3, '02', 3, 'N', 'Tipo de institución'),
  ('HD', 4, '03', 1, 'N', 'Formato'),
  ('HD', 5, '04', 8, 'A', 'Fecha del reporte (ddmmaaaa)'),
  ('HD', 6, '05', 6, 'A', 'Periodo que reporta (mmaaaa)'),
  ('HD', 7, '06', 4, 'A', 'Uso futuro'),
  ('HD', 8, '', 75, 'A', 'Nombre del otorgante'),
  ('HD', 9, '', 52, 'A', 'Uso futuro'),
  -- Company
  ('RG', 0, 'EM', 13, 'A', 'RFC de la empresa'),
  ('RG', 1, '00', 13, 'A', 'RFC'),
  ('RG', 2, '01', 18, 'A', 'CURP (personas físicas)'),
  ('RG', 3, '02', 10, 'N', 'Número DUN'),
  ('RG', 4, '03', 75, 'A', 'Razón social'),
  ('RG', 5, '04', 30, 'A', 'Primer nombre (personas físicas)'),
  ('RG', 6, '05', 30, 'A', 'Segundo nombre'),
  ('RG', 7, '06', 25, 'A', 'Apellido paterno'),
  ('RG', 8, '07', 25, 'A', 'Apellido materno'),
  ('RG', 9, '08', 2, 'A', 'Nacionalidad'),
  ('RG', 10, '09', 2, 'A', 'Calificación de cartera (Banco de México)'),
  ('RG', 11, '10', 11, 'N', 'Actividad económica 1 (Banco de México)'),
  ('RG', 12, '11', 11, 'N', 'Actividad económica 2'),
  ('RG', 13, '12', 11, 'N', 'Actividad económica 3'),
  ('RG', 14, '13', 40, 'A', 'Calle y número'),
  ('RG', 15, '14', 40, 'A', 'Segunda línea de dirección'),
  ('RG', 16, '15', 60, 'A', 'Colonia o población'),
  ('RG', 17, '16', 40, 'A', 'Delegación o municipio'),
  ('RG', 18, '17', 40, 'A', 'Ciudad'),
  ('RG', 19, '18', 4, 'A', 'Estado (código del buró)'),
  ('RG', 20, '19', 10, 'A', 'Código postal'),
  ('RG', 21, '20', 11, 'A', 'Teléfono'),
  ('RG', 22, '21', 8, 'A', 'Extensión'),
  ('RG', 23, '22', 11, 'A', 'Fax'),
  ('RG', 24, '23', 1, 'N', 'Tipo de cliente (1 moral, 2 física)'),
  ('RG', 25, '24', 40, 'A', 'Estado en el extranjero'),
  ('RG', 26, '25', 2, 'A', 'País'),
  -- Shareholder: the legal representative of the client's file
  ('RG', 27, 'AC', 13, 'A', 'RFC de la empresa'),
  ('RG', 28, '00', 13, 'A', 'RFC del accionista'),
  ('RG', 29, '01', 18, 'A', 'CURP'),
  ('RG', 30, '02', 10, 'N', 'Número DUN'),
  ('RG', 31, '03', 75, 'A', 'Nombre de la compañía accionista'),
  ('RG', 32, '04', 30, 'A', 'Primer nombre'),
  ('RG', 33, '05', 30, 'A', 'Segundo nombre'),
  ('RG', 34, '06', 25, 'A', 'Apellido paterno'),
  ('RG', 35, '07', 25, 'A', 'Apellido materno'),
  ('RG', 36, '08', 2, 'N', 'Porcentaje'),
  ('RG', 37, '09', 40, 'A', 'Calle y número'),
  ('RG', 38, '10', 40, 'A', 'Segunda línea de dirección'),
  ('RG', 39, '11', 60, 'A', 'Colonia o población'),
  ('RG', 40, '12', 40, 'A', 'Delegación o municipio'),
  ('RG', 41, '13', 40, 'A', 'Ciudad'),
  ('RG', 42, '14', 4, 'A', 'Estado (código del buró)'),
  ('RG', 43, '15', 10, 'A', 'Código postal'),
  ('RG', 44, '16', 11, 'A', 'Teléfono'),
  ('RG', 45, '17', 8, 'A', 'Extensión'),
  ('RG', 46, '18', 11, 'A', 'Fax'),
  ('RG', 47, '19', 1, 'N', 'Tipo de cliente'),
  ('RG', 48, '20', 40, 'A', 'Estado en el extranjero'),
  ('RG', 49, '21', 2, 'A', 'País'),
  -- Credit
  ('RG', 50, 'CR', 13, 'A', 'RFC de la empresa'),
  ('RG', 51, '00', 13, 'A', 'RFC de la empresa'),
  ('RG', 52, '01', 6, 'N', 'Número de experiencias (créditos de la empresa)'),
  ('RG', 53, '02', 25, 'A', 'Contrato'),
  ('RG', 54, '03', 25, 'A', 'Contrato anterior'),
  ('RG', 55, '04', 8, 'A', 'Fecha de apertura (ddmmaaaa)'),
  ('RG', 56, '05', 5, 'N', 'Plazo en días'),
  ('RG', 57, '06', 4, 'A', 'Tipo de crédito (producto)'),
  ('RG', 58, '07', 20, 'N', 'Saldo inicial'),
  ('RG', 59, '08', 3, 'N', 'Moneda (001 pesos)'),
  ('RG', 60, '09', 4, 'N', 'Número de pagos'),
  ('RG', 61, '10', 3, 'N', 'Frecuencia de pagos en días'),
  ('RG', 62, '11', 20, 'N', 'Importe de los pagos'),
  ('RG', 63, '12', 8, 'A', 'Fecha del último pago'),
  ('RG', 64, '13', 8, 'A', 'Fecha de reestructura'),
  ('RG', 65, '14', 20, 'N', 'Pago en efectivo (liquidación)'),
  ('RG', 66, '15', 8, 'A', 'Fecha de liquidación'),
  ('RG', 67, '16', 20, 'N', 'Quita'),
  ('RG', 68, '17', 20, 'N', 'Dación en pago'),
  ('RG', 69, '18', 20, 'N', 'Quebranto'),
  ('RG', 70, '19', 4, 'A', 'Observación'),
  ('RG', 71, '20', 1, 'A', 'Créditos especiales'),
  -- Detail
  ('RG', 72, 'DE', 13, 'A', 'RFC de la empresa'),
  ('RG', 73, '00', 13, 'A', 'RFC de la empresa'),
  ('RG', 74, '01', 25, 'A', 'Contrato'),
  ('RG', 75, '02', 3, 'N', 'Días de vencimiento'),
  ('RG', 76, '03', 20, 'N', 'Cantidad (vigente, o vencida cuando hay atraso)'),
  -- Guarantor: the loan's first guarantor
  ('RG', 77, 'AV', 13, 'A', 'RFC de la empresa'),
  ('RG', 78, '00', 13, 'A', 'RFC del aval'),
  ('RG', 79, '01', 18, 'A', 'CURP'),
  ('RG', 80, '02', 10, 'N', 'Número DUN'),
  ('RG', 81, '03', 75, 'A', 'Nombre de la compañía aval'),
  ('RG', 82, '04', 30, 'A', 'Primer nombre'),
  ('RG', 83, '05', 30, 'A', 'Segundo nombre'),
  ('RG', 84, '06', 25, 'A', 'Apellido paterno'),
  ('RG', 85, '07', 25, 'A', 'Apellido materno'),
  ('RG', 86, '08', 40, 'A', 'Calle y número'),
  ('RG', 87, '09', 40, 'A', 'Segunda línea de dirección'),
  ('RG', 88, '10', 60, 'A', 'Colonia o población'),
  ('RG', 89, '11', 40, 'A', 'Delegación o municipio'),
  ('RG', 90, '12', 40, 'A', 'Ciudad'),
  ('RG', 91, '13', 4, 'A', 'Estado (código del buró)'),
  ('RG', 92, '14', 10, 'A', 'Código postal'),
  ('RG', 93, '15', 11, 'A', 'Teléfono'),
  ('RG', 94, '16', 8, 'A', 'Extensión'),
  ('RG', 95, '17', 11, 'A', 'Fax'),
  ('RG', 96, '18', 1, 'N', 'Tipo de cliente'),
  ('RG', 97, '19', 40, 'A', 'Estado en el extranjero'),
  ('RG', 98, '20', 2, 'A', 'País'),
  -- Totals, the same on every row; the tape takes them from the last
  ('RG', 99, 'TS', 10, 'A', 'Clave de otorgante'),
  ('RG', 100, '00', 7, 'N', 'Número de compañías reportadas'),
  ('RG', 101, '01', 30, 'N', 'Cantidad: suma de los saldos')
ON CONFLICT (registro, columna) DO NOTHING;

-- A value at its field's width: text as the bureau takes it (capitals, no separators, line breaks or runs of
-- blanks) cut or filled with blanks; a number filled with zeros on the left, blanks when empty. A number is
-- never cut (lpad would keep its first digits: 1008 in 3 reads 100), so one wider than its field is refused,
-- naming the field (pcampo).
DROP FUNCTION IF EXISTS zburomcampo(text, integer, text);
CREATE OR REPLACE FUNCTION zburomcampo(pvalor text, pancho integer, ptipo text, pcampo text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  vdigitos text;
BEGIN
  IF ptipo = 'N' THEN
    vdigitos := coalesce(regexp_replace(pvalor, '\D', '', 'g'), '');
    IF vdigitos = '' THEN
      RETURN repeat(' ', pancho);
    END IF;
    vdigitos := ltrim(vdigitos, '0');
    IF length(vdigitos) > pancho THEN
      RAISE EXCEPTION 'El valor % no cabe en los % dígitos del campo % del buró de personas morales',
        vdigitos, pancho, pcampo;
    END IF;
    RETURN lpad(vdigitos, pancho, '0');
  END IF;
  RETURN rpad(left(btrim(regexp_replace(upper(translate(coalesce(pvalor, ''), ',|', '  ')), '\s+', ' ', 'g')),
                   pancho), pancho);
END $$;

-- The header row, then one row per loan of a company (personaid 2) open at the end of pfecha or settled in
-- its month, of the branch (0: every branch), every value at its width (buromcampo). Columns 99 to 101 hold
-- the totals on every row: the number of companies and the sum of their current balances (whole pesos).
CREATE OR REPLACE FUNCTION rburom(psucursalid integer, pfecha text)
RETURNS TABLE (c0 text, c1 text, c2 text, c3 text, c4 text, c5 text, c6 text, c7 text, c8 text, c9 text,
  c10 text, c11 text, c12 text, c13 text, c14 text, c15 text, c16 text, c17 text, c18 text, c19 text,
  c20 text, c21 text, c22 text, c23 text, c24 text, c25 text, c26 text, c27 text, c28 text, c29 text,
  c30 text, c31 text, c32 text, c33 text, c34 text, c35 text, c36 text, c37 text, c38 text, c39 text,
  c40 text, c41 text, c42 text, c43 text, c44 text, c45 text, c46 text, c47 text, c48 text, c49 text,
  c50 text, c51 text, c52 text, c53 text, c54 text, c55 text, c56 text, c57 text, c58 text, c59 text,
  c60 text, c61 text, c62 text, c63 text, c64 text, c65 text, c66 text, c67 text, c68 text, c69 text,
  c70 text, c71 text, c72 text, c73 text, c74 text, c75 text, c76 text, c77 text, c78 text, c79 text,
  c80 text, c81 text, c82 text, c83 text, c84 text, c85 text, c86 text, c87 text, c88 text, c89 text,
  c90 text, c91 text, c92 text, c93 text, c94 text, c95 text, c96 text, c97 text, c98 text, c99 text,
  c100 text, c101 text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date;
  vmember text;
  vnombre text;
  h integer[];
  ht text[];
  hd text[];
  w integer[];
  t text[];
  d text[];
BEGIN
  vfecha := ztextdate(pfecha);
  IF vfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha del reporte';
  END IF;
  SELECT coalesce(max(valor) FILTER (WHERE clave = 'burofmember'), ''),
         coalesce(max(valor) FILTER (WHERE clave = 'burofnombre'), '')
  INTO vmember, vnombre
  FROM parametrosistema WHERE clave IN ('burofmember', 'burofnombre');
  -- The widths, types and field names (for a refusal), indexed by column + 1.
  SELECT array_agg(ancho ORDER BY columna), array_agg(tipo::text ORDER BY columna),
         array_agg(format('"%s" (columna %s del encabezado)', descripcion, columna) ORDER BY columna)
  INTO h, ht, hd
  FROM buromcampo WHERE registro = 'HD';
  SELECT array_agg(ancho ORDER BY columna), array_agg(tipo::text ORDER BY columna),
         array_agg(format('"%s" (columna %s)', descripcion, columna) ORDER BY columna)
  INTO w, t, d
  FROM buromcampo WHERE registro = 'RG';
  IF coalesce(array_length(h, 1), 0) <> 10 OR coalesce(array_length(w, 1), 0) <> 102 THEN
    RAISE EXCEPTION 'Faltan anchos de campo del buró de personas morales (buromcampo)';
  END IF;

  RETURN QUERY
  SELECT zburomcampo('BNCPM', h[1], ht[1], hd[1]),
         zburomcampo(vmember, h[2], ht[2], hd[2]),
         zburomcampo('', h[3], ht[3], hd[3]),
         zburomcampo('1', h[4], ht[4], hd[4]),
         zburomcampo('1', h[5], ht[5], hd[5]),
         zburomcampo(zburofecha(vfecha), h[6], ht[6], hd[6]),
         zburomcampo(to_char(vfecha, 'MMYYYY'), h[7], ht[7], hd[7]),
         zburomcampo('', h[8], ht[8], hd[8]),
         zburomcampo(vnombre, h[9], ht[9], hd[9]),
         zburomcampo('', h[10], ht[10], hd[10]),
         ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text, ''::text;
  RETURN QUERY
  WITH c AS (
    SELECT k.*, p.noamortizaciones, p.periododias, p.noreestructuras, p.prestamoorigenid,
           coalesce(p.prestamopadreid, p.prestamoid) AS credito,
           ztasaivaotros(p.grupoid, pa.aplicaiva, ps.tasaiva) AS tasaivaotros
    FROM cartera_al(vfecha, coalesce(psucursalid, 0)) k
    -- The loan's terms at the date: a payout taken back since stood on those it had then.
    JOIN zprestamosal(vfecha) p ON p.prestamoid = k.prestamoid
    JOIN productoa pa ON pa.producto = p.producto
    LEFT JOIN sucursal ps ON ps.sucursalid = p.sucursalid
    JOIN cliente l ON l.clienteid = k.clienteid AND l.personaid = 2
    WHERE k.estatus IN (3, 4) OR k.fechaliquidacion >= date_trunc('month', vfecha)::date
  ),
  -- The company's credits in the report: the tranche loans of one loan are one credit, as the engine counts
  -- them (fcicloprestamo).
  e AS (
    SELECT c.clienteid, count(DISTINCT c.credito) AS experiencias FROM c GROUP BY c.clienteid
  ),
  r AS (
    SELECT c.*, coalesce(nullif(btrim(l.razonsocial), ''), l.nombre) AS lrazon, l.rfc AS lrfc, l.curp AS lcurp,
           l.nombre AS lnombre, l.paterno AS lpaterno, l.materno AS lmaterno, l.calle AS lcalle,
           l.noexterior AS lnoexterior, l.nointerior AS lnointerior, l.codigopostal AS lcp,
           left(regexp_replace(coalesce(nullif(btrim(l.telefonocasa), ''), l.celular), '\D', '', 'g'), 11) AS ltelefono,
           btrim(l.nombre || l.paterno || l.materno) <> '' AS representante,
           co.nombre AS lcolonia, mu.nombre AS lmunicipio, lo.nombre AS lciudad, be.codigo AS lestado,
           coalesce(po.noprestamo, '') AS anterior,
           e.experiencias,
           -- as the till charges it: the other charges with their tax
           coalesce(am.capital + am.interes + am.iva + am.seguro + am.otros
                      + zivaotros(am.seguro + am.otros, c.tasaivaotros), 0) AS pago,
           CASE WHEN c.fechaliquidacion IS NOT NULL
                  THEN (SELECT o.clave FROM burofobservacion o WHERE o.situacion = 'LIQUIDADA')
                WHEN c.noreestructuras > 0
                  THEN (SELECT o.clave FROM burofobservacion o WHERE o.situacion = 'REESTRUCTURADA') END AS lobs,
           c.saldoinsoluto + c.interes + c.iva + c.moratorio + c.otros AS lactual,
           -- The instalments the past-due payments count: one due on the date is not past due yet.
           CASE WHEN c.diasatraso > 0 THEN c.montovencido ELSE 0 END AS lvencido,
           av.avalid, av.nombre AS anombre, av.paterno AS apaterno, av.materno AS amaterno, av.calle AS acalle,
           av.noexterior AS anoexterior, av.nointerior AS anointerior, av.codigopostal AS acp,
           left(regexp_replace(coalesce(nullif(btrim(av.telefonocasa), ''), av.celular), '\D', '', 'g'), 11) AS atelefono,
           coalesce(ac.rfc, '') AS arfc, coalesce(ac.curp, '') AS acurp,
           -- A company as guarantor is reported by its name and as a company: the names and CURP of its file
           -- are its legal representative's.
           coalesce(ac.personaid = 2, false) AS amoral,
           zclientenombre(ac.personaid, ac.razonsocial, ac.paterno, ac.materno, ac.nombre) AS arazon,
           aco.nombre AS acolonia, amu.nombre AS amunicipio, abe.codigo AS aestado
    FROM c
    JOIN e ON e.clienteid = c.clienteid
    JOIN cliente l ON l.clienteid = c.clienteid
    LEFT JOIN colonia co ON co.coloniaid = l.coloniaid
    LEFT JOIN municipio mu ON mu.municipioid = l.municipioid
    LEFT JOIN localidad lo ON lo.localidadid = l.localidadid
    LEFT JOIN estado es ON es.estadoid = l.estadoid
    LEFT JOIN burofestado be ON be.clave = es.clave
    LEFT JOIN prestamo po ON po.prestamoid = c.prestamoorigenid AND c.prestamoorigenid > 0
    -- The first instalment as it stood at the date: a later settlement cancelled what was still owed of it.
    LEFT JOIN zcalendarioal(vfecha) am ON am.prestamoid = c.prestamoid AND am.noamortizacion = 1
    LEFT JOIN LATERAL (SELECT a.* FROM aval a WHERE a.prestamoid = c.prestamoid ORDER BY a.avalid LIMIT 1) av ON true
    LEFT JOIN cliente ac ON ac.clienteid = av.clienteid
    LEFT JOIN colonia aco ON aco.coloniaid = av.coloniaid
    LEFT JOIN municipio amu ON amu.municipioid = av.municipioid
    LEFT JOIN estado aes ON aes.estadoid = av.estadoid
    LEFT JOIN burofestado abe ON abe.clave = aes.clave
  ),
  k AS (
    SELECT count(DISTINCT r.clienteid) AS companias, sum(round(greatest(r.lactual, 0))) AS suma FROM r
  )
  SELECT zburomcampo(r.lrfc, w[1], t[1], d[1]),
         zburomcampo(r.lrfc, w[2], t[2], d[2]),
         zburomcampo('', w[3], t[3], d[3]),
         zburomcampo('', w[4], t[4], d[4]),
         zburomcampo(r.lrazon, w[5], t[5], d[5]),
         zburomcampo('', w[6], t[6], d[6]),
         zburomcampo('', w[7], t[7], d[7]),
         zburomcampo('', w[8], t[8], d[8]),
         zburomcampo('', w[9], t[9], d[9]),
         zburomcampo('MX', w[10], t[10], d[10]),
         zburomcampo('', w[11], t[11], d[11]),
         zburomcampo('', w[12], t[12], d[12]),
         zburomcampo('', w[13], t[13], d[13]),
         zburomcampo('', w[14], t[14], d[14]),
         zburomcampo(r.lcalle || ' ' || r.lnoexterior || CASE WHEN btrim(r.lnointerior) <> '' THEN ' INT ' || r.lnointerior ELSE '' END, w[15], t[15], d[15]),
         zburomcampo('', w[16], t[16], d[16]),
         zburomcampo(r.lcolonia, w[17], t[17], d[17]),
         zburomcampo(r.lmunicipio, w[18], t[18], d[18]),
         zburomcampo(r.lciudad, w[19], t[19], d[19]),
         zburomcampo(r.lestado, w[20], t[20], d[20]),
         zburomcampo(CASE WHEN r.lcp > 0 THEN lpad(r.lcp::text, 5, '0') ELSE '' END, w[21], t[21], d[21]),
         zburomcampo(r.ltelefono, w[22], t[22], d[22]),
         zburomcampo('', w[23], t[23], d[23]),
         zburomcampo('', w[24], t[24], d[24]),
         zburomcampo('1', w[25], t[25], d[25]),
         zburomcampo('', w[26], t[26], d[26]),
         zburomcampo('MX', w[27], t[27], d[27]),
         zburomcampo(r.lrfc, w[28], t[28], d[28]),
         zburomcampo('', w[29], t[29], d[29]),
         zburomcampo(CASE WHEN r.representante THEN r.lcurp ELSE '' END, w[30], t[30], d[30]),
         zburomcampo('', w[31], t[31], d[31]),
         zburomcampo('', w[32], t[32], d[32]),
         zburomcampo(CASE WHEN r.representante THEN zburotexto(split_part(btrim(r.lnombre), ' ', 1)) ELSE '' END, w[33], t[33], d[33]),
         zburomcampo(CASE WHEN r.representante THEN zburotexto(substr(btrim(r.lnombre), length(split_part(btrim(r.lnombre), ' ', 1)) + 2)) ELSE '' END, w[34], t[34], d[34]),
         zburomcampo(CASE WHEN r.representante THEN r.lpaterno ELSE '' END, w[35], t[35], d[35]),
         zburomcampo(CASE WHEN r.representante THEN r.lmaterno ELSE '' END, w[36], t[36], d[36]),
         zburomcampo('', w[37], t[37], d[37]),
         zburomcampo('', w[38], t[38], d[38]),
         zburomcampo('', w[39], t[39], d[39]),
         zburomcampo('', w[40], t[40], d[40]),
         zburomcampo('', w[41], t[41], d[41]),
         zburomcampo('', w[42], t[42], d[42]),
         zburomcampo('', w[43], t[43], d[43]),
         zburomcampo('', w[44], t[44], d[44]),
         zburomcampo('', w[45], t[45], d[45]),
         zburomcampo('', w[46], t[46], d[46]),
         zburomcampo('', w[47], t[47], d[47]),
         zburomcampo(CASE WHEN r.representante THEN '2' ELSE '' END, w[48], t[48], d[48]),
         zburomcampo('', w[49], t[49], d[49]),
         zburomcampo(CASE WHEN r.representante THEN 'MX' ELSE '' END, w[50], t[50], d[50]),
         zburomcampo(r.lrfc, w[51], t[51], d[51]),
         zburomcampo(r.lrfc, w[52], t[52], d[52]),
         zburomcampo(r.experiencias::text, w[53], t[53], d[53]),
         zburomcampo(r.noprestamo, w[54], t[54], d[54]),
         zburomcampo(r.anterior, w[55], t[55], d[55]),
         zburomcampo(zburofecha(r.fechaentrega), w[56], t[56], d[56]),
         zburomcampo((r.fechavencimiento - r.fechaentrega)::text, w[57], t[57], d[57]),
         zburomcampo(r.producto, w[58], t[58], d[58]),
         zburomcampo(zburoimporte(r.monto), w[59], t[59], d[59]),
         zburomcampo('1', w[60], t[60], d[60]),
         zburomcampo(r.noamortizaciones::text, w[61], t[61], d[61]),
         -- 3 digits, and a loan may be stored with a longer period (one payment after 1,095 days): 999 then.
         zburomcampo(least(r.periododias, 999)::text, w[62], t[62], d[62]),
         zburomcampo(zburoimporte(r.pago), w[63], t[63], d[63]),
         zburomcampo(zburofecha(r.fechaultimopago), w[64], t[64], d[64]),
         zburomcampo(CASE WHEN r.noreestructuras > 0 THEN zburofecha(r.fechaentrega) ELSE '' END, w[65], t[65], d[65]),
         zburomcampo(CASE WHEN r.fechaliquidacion IS NOT NULL THEN zburoimporte(r.montoultimopago) ELSE '' END, w[66], t[66], d[66]),
         zburomcampo(zburofecha(r.fechaliquidacion), w[67], t[67], d[67]),
         zburomcampo('0', w[68], t[68], d[68]),
         zburomcampo('0', w[69], t[69], d[69]),
         zburomcampo('0', w[70], t[70], d[70]),
         zburomcampo(r.lobs, w[71], t[71], d[71]),
         zburomcampo('', w[72], t[72], d[72]),
         zburomcampo(r.lrfc, w[73], t[73], d[73]),
         zburomcampo(r.lrfc, w[74], t[74], d[74]),
         zburomcampo(r.noprestamo, w[75], t[75], d[75]),
         -- 3 digits: 999 stands for 999 days overdue or more.
         zburomcampo(least(r.diasatraso, 999)::text, w[76], t[76], d[76]),
         zburomcampo(zburoimporte(CASE WHEN r.diasatraso > 0 THEN r.lvencido ELSE r.lactual END), w[77], t[77], d[77]),
         zburomcampo(r.lrfc, w[78], t[78], d[78]),
         zburomcampo(r.arfc, w[79], t[79], d[79]),
         zburomcampo(CASE WHEN r.amoral THEN '' ELSE r.acurp END, w[80], t[80], d[80]),
         zburomcampo('', w[81], t[81], d[81]),
         zburomcampo(CASE WHEN r.amoral THEN r.arazon ELSE '' END, w[82], t[82], d[82]),
         zburomcampo(CASE WHEN r.amoral THEN '' ELSE zburotexto(split_part(btrim(r.anombre), ' ', 1)) END, w[83], t[83], d[83]),
         zburomcampo(CASE WHEN r.amoral THEN '' ELSE zburotexto(substr(btrim(r.anombre), length(split_part(btrim(r.anombre), ' ', 1)) + 2)) END, w[84], t[84], d[84]),
         zburomcampo(CASE WHEN r.amoral THEN '' ELSE r.apaterno END, w[85], t[85], d[85]),
         zburomcampo(CASE WHEN r.amoral THEN '' ELSE r.amaterno END, w[86], t[86], d[86]),
         zburomcampo(CASE WHEN r.avalid IS NULL THEN '' ELSE r.acalle || ' ' || r.anoexterior || CASE WHEN btrim(r.anointerior) <> '' THEN ' INT ' || r.anointerior ELSE '' END END, w[87], t[87], d[87]),
         zburomcampo('', w[88], t[88], d[88]),
         zburomcampo(r.acolonia, w[89], t[89], d[89]),
         zburomcampo(r.amunicipio, w[90], t[90], d[90]),
         zburomcampo('', w[91], t[91], d[91]),
         zburomcampo(r.aestado, w[92], t[92], d[92]),
         zburomcampo(CASE WHEN r.acp > 0 THEN lpad(r.acp::text, 5, '0') ELSE '' END, w[93], t[93], d[93]),
         zburomcampo(r.atelefono, w[94], t[94], d[94]),
         zburomcampo('', w[95], t[95], d[95]),
         zburomcampo('', w[96], t[96], d[96]),
         zburomcampo(CASE WHEN r.avalid IS NULL THEN '' WHEN r.amoral THEN '1' ELSE '2' END, w[97], t[97], d[97]),
         zburomcampo('', w[98], t[98], d[98]),
         zburomcampo(CASE WHEN r.avalid IS NULL THEN '' ELSE 'MX' END, w[99], t[99], d[99]),
         zburomcampo(vmember, w[100], t[100], d[100]),
         zburomcampo(k.companias::text, w[101], t[101], d[101]),
         zburomcampo(zburoimporte(k.suma), w[102], t[102], d[102])
  FROM r CROSS JOIN k
  ORDER BY r.sucursalid, r.noprestamo COLLATE "C", r.prestamoid;
END $$;
