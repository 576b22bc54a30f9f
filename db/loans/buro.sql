-- The natural-person credit-bureau report: the bureau's parameters and rburof, which gives each loan account
-- of a natural person at a date in the bureau's forms, read from the portfolio at that date (cartera_al).

-- The institution as the bureau knows it: member code, member name and the address the bureau returns to.
INSERT INTO parametrosistema (clave, valor, descripcion) VALUES
  ('burofmember', '0000000000', 'Clave de otorgante ante el buró de crédito (10 caracteres)'),
  ('burofnombre', 'CAJA POPULAR', 'Nombre del otorgante ante el buró de crédito (16 caracteres)'),
  ('burofdomicilio', '', 'Domicilio para devolución del buró de crédito')
ON CONFLICT (clave) DO NOTHING;

-- The manner of payment (MOP) by days overdue: a loan takes the code of the highest row not above its days.
CREATE TABLE IF NOT EXISTS burofmop (
  diasdesde integer PRIMARY KEY CHECK (diasdesde >= 0),
  mop       varchar(2) NOT NULL,
  descripcion varchar(80) NOT NULL DEFAULT ''
);
INSERT INTO burofmop (diasdesde, mop, descripcion) VALUES
  (0, '01', 'Cuenta al corriente'),
  (1, '02', 'Atraso de 1 a 29 días'),
  (30, '03', 'Atraso de 30 a 59 días'),
  (60, '04', 'Atraso de 60 a 89 días'),
  (90, '05', 'Atraso de 90 a 119 días'),
  (120, '06', 'Atraso de 120 a 149 días'),
  (150, '07', 'Atraso de 150 días a 12 meses'),
  (366, '96', 'Atraso de más de 12 meses')
ON CONFLICT (diasdesde) DO NOTHING;

-- The observation code of an account by its situation at the date.
CREATE TABLE IF NOT EXISTS burofobservacion (
  situacion   varchar(20) PRIMARY KEY,
  clave       varchar(2) NOT NULL,
  descripcion varchar(80) NOT NULL DEFAULT ''
);
INSERT INTO burofobservacion (situacion, clave, descripcion) VALUES
  ('LIQUIDADA', 'CC', 'Cuenta cerrada: liquidada en el mes'),
  ('REESTRUCTURADA', 'RV', 'Cuenta reestructurada')
ON CONFLICT (situacion) DO NOTHING;

-- The bureau's state codes, by the state's CURP code (estado.clave).
CREATE TABLE IF NOT EXISTS burofestado (
  clave  varchar(10) PRIMARY KEY,
  codigo varchar(4) NOT NULL
);
INSERT INTO burofestado (clave, codigo) VALUES
  ('AS', 'AGS'), ('BC', 'BC'), ('BS', 'BCS'), ('CC', 'CAM'), ('CL', 'COAH'), ('CM', 'COL'), ('CS', 'CHIS'),
  ('CH', 'CHIH'), ('DF', 'CDMX'), ('DG', 'DGO'), ('GT', 'GTO'), ('GR', 'GRO'), ('HG', 'HGO'), ('JC', 'JAL'),
  ('MC', 'EM'), ('MN', 'MICH'), ('MS', 'MOR'), ('NT', 'NAY'), ('NL', 'NL'), ('OC', 'OAX'), ('PL', 'PUE'),
  ('QT', 'QRO'), ('QR', 'QROO'), ('SP', 'SLP'), ('SL', 'SIN'), ('SR', 'SON'), ('TC', 'TAB'), ('TS', 'TAMP'),
  ('TL', 'TLAX'), ('VZ', 'VER'), ('YN', 'YUC'), ('ZS', 'ZAC')
ON CONFLICT (clave) DO NOTHING;

-- A text as the bureau's files take it: capitals, no ',' or '|' (the files' separators), no line breaks or
-- runs of blanks, under 100 characters.
CREATE OR REPLACE FUNCTION zburotexto(ptexto text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT left(btrim(regexp_replace(upper(translate(coalesce(ptexto, ''), ',|', '  ')), '\s+', ' ', 'g')), 99);
$$;

-- A date as ddmmyyyy ('' when none); an amount as whole pesos.
CREATE OR REPLACE FUNCTION zburofecha(pfecha date)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(to_char(pfecha, 'DDMMYYYY'), '');
$$;
CREATE OR REPLACE FUNCTION zburoimporte(pimporte numeric)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT round(greatest(coalesce(pimporte, 0), 0))::bigint::text;
$$;

-- The bureau's payment frequency of a schedule of instalments every so many days.
CREATE OR REPLACE FUNCTION zburofrecuencia(pdias integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN pdias = 7 THEN 'S' WHEN pdias = 14 THEN 'K' WHEN pdias BETWEEN 15 AND 16 THEN 'Q'
              WHEN pdias BETWEEN 28 AND 31 THEN 'M' WHEN pdias BETWEEN 59 AND 62 THEN 'B'
              WHEN pdias BETWEEN 89 AND 92 THEN 'T' WHEN pdias BETWEEN 180 AND 183 THEN 'H'
              WHEN pdias BETWEEN 360 AND 366 THEN 'A' ELSE 'V' END;
$$;

-- One row per loan of a natural-person client (personaid 1) open at the end of pfecha, or settled in its
-- month, of the branch (0: every branch). The 60 columns are texts in the bureau's forms (capitals, dates
-- ddmmyyyy, whole amounts, its codes); what the system does not hold is ''. Columns:
--   0 member code (10), 1 member name (16), 2 report date: the header, from any row
--   3-14 name: paternal, maternal, additional surname, first and second given names, birth date, RFC, prefix,
--        marital status, sex, date and indicator of death
--   15-22 address: street and number, second line, neighbourhood, municipality, city, state, postal code, phone
--   23-49 account: member code and name, loan number, responsibility, account type, contract type, currency,
--        instalments, frequency, instalment amount, opened, last payment, last purchase, closed, report date,
--        maximum credit, current balance, outstanding principal, credit limit, past-due balance, past-due
--        instalments, MOP, observation, previous member code, name and account, first default
--   50-59 trailer, the same on every row: member name (16), return address, total current balance (14), total
--        past-due balance (14), INTF segments (3), PN, PA, PE and TL segments (9 each), blocks (6)
CREATE OR REPLACE FUNCTION rburof(psucursalid integer, pfecha text)
RETURNS TABLE (member text, nombre text, fechareporte text, paterno text, materno text, adicional text,
               primernombre text, segundonombre text, fechanacimiento text, rfc text, prefijo text, estadocivil text,
               sexo text, fechadefuncion text, indicadordefuncion text, calle text, calle2 text, colonia text,
               municipio text, ciudad text, estado text, codigopostal text, telefono text, tlmember text,
               tlnombre text, cuenta text, responsabilidad text, tipocuenta text, tipocontrato text, moneda text,
               numeropagos text, frecuencia text, importepago text, apertura text, ultimopago text, compra text,
               cierre text, tlfechareporte text, creditomaximo text, saldoactual text, saldoinsoluto text,
               limitecredito text, saldovencido text, pagosvencidos text, mop text, observacion text,
               memberanterior text, nombreanterior text, numeroanterior text, primerincumplimiento text,
               trnombre text, trdomicilio text, totalsaldos text, totalvencidos text, segmentosintf text,
               segmentospn text, segmentospa text, segmentospe text, segmentostl text, bloques text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vfecha date;
  vmember text;
  vnombre text;
  vdomicilio text;
BEGIN
  vfecha := ztextdate(pfecha);
  IF vfecha IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la fecha del reporte';
  END IF;
  SELECT left(zburotexto(max(valor) FILTER (WHERE clave = 'burofmember')), 10),
         left(zburotexto(max(valor) FILTER (WHERE clave = 'burofnombre')), 16),
         zburotexto(max(valor) FILTER (WHERE clave = 'burofdomicilio'))
  INTO vmember, vnombre, vdomicilio
  FROM parametrosistema WHERE clave IN ('burofmember', 'burofnombre', 'burofdomicilio');
  vmember := coalesce(vmember, '');
  vnombre := coalesce(vnombre, '');
  vdomicilio := coalesce(vdomicilio, '');
  RETURN QUERY
  WITH c AS (
    SELECT k.*, p.noamortizaciones, p.periododias, p.noreestructuras,
           ztasaivaotros(p.grupoid, pa.aplicaiva, ps.tasaiva) AS tasaivaotros
    FROM cartera_al(vfecha, coalesce(psucursalid, 0)) k
    -- The loan's terms at the date: a payout taken back since stood on those it had then.
    JOIN zprestamosal(vfecha) p ON p.prestamoid = k.prestamoid
    JOIN productoa pa ON pa.producto = p.producto
    LEFT JOIN sucursal ps ON ps.sucursalid = p.sucursalid
    JOIN cliente l ON l.clienteid = k.clienteid AND l.personaid = 1
    WHERE k.estatus IN (3, 4) OR k.fechaliquidacion >= date_trunc('month', vfecha)::date
  ),
  r AS (
    SELECT c.*, l.paterno AS lpaterno, l.materno AS lmaterno, l.nombre AS lnombre, l.fechanacimiento AS lnacimiento,
           l.rfc AS lrfc, l.estadocivilid, l.sexo AS lsexo, l.calle AS lcalle, l.noexterior, l.nointerior,
           l.codigopostal AS lcp, l.telefonocasa, l.celular,
           co.nombre AS lcolonia, mu.nombre AS lmunicipio, lo.nombre AS lciudad, be.codigo AS lestado,
           -- as the till charges it: the other charges with their tax
           coalesce(a.capital + a.interes + a.iva + a.seguro + a.otros
                      + zivaotros(a.seguro + a.otros, c.tasaivaotros), 0) AS pago,
           (SELECT m.mop FROM burofmop m WHERE m.diasdesde <= c.diasatraso ORDER BY m.diasdesde DESC LIMIT 1) AS lmop,
           CASE WHEN c.fechaliquidacion IS NOT NULL
                  THEN (SELECT o.clave FROM burofobservacion o WHERE o.situacion = 'LIQUIDADA')
                WHEN c.noreestructuras > 0
                  THEN (SELECT o.clave FROM burofobservacion o WHERE o.situacion = 'REESTRUCTURADA') END AS lobs,
           c.saldoinsoluto + c.interes + c.iva + c.moratorio + c.otros AS lactual,
           -- The instalments the past-due payments count: one due on the date is not past due yet.
           CASE WHEN c.diasatraso > 0 THEN c.montovencido ELSE 0 END AS lvencido
    FROM c
    JOIN cliente l ON l.clienteid = c.clienteid
    LEFT JOIN colonia co ON co.coloniaid = l.coloniaid
    LEFT JOIN municipio mu ON mu.municipioid = l.municipioid
    LEFT JOIN localidad lo ON lo.localidadid = l.localidadid
    LEFT JOIN estado es ON es.estadoid = l.estadoid
    LEFT JOIN burofestado be ON be.clave = es.clave
    -- The first instalment as it stood at the date: a later settlement cancelled what was still owed of it.
    LEFT JOIN zcalendarioal(vfecha) a ON a.prestamoid = c.prestamoid AND a.noamortizacion = 1
  ),
  t AS (
    SELECT r.*, count(*) OVER () AS cuentas,
           sum(round(r.lactual)) OVER () AS sumaactual, sum(round(r.lvencido)) OVER () AS sumavencido
    FROM r
  )
  SELECT vmember, rpad(vnombre, 16), zburofecha(vfecha),
         zburotexto(t.lpaterno), zburotexto(t.lmaterno), ''::text,
         zburotexto(split_part(btrim(t.lnombre), ' ', 1)),
         zburotexto(substr(btrim(t.lnombre), length(split_part(btrim(t.lnombre), ' ', 1)) + 2)),
         zburofecha(t.lnacimiento), zburotexto(t.lrfc), ''::text,
         CASE t.estadocivilid WHEN 1 THEN 'S' WHEN 2 THEN 'M' WHEN 3 THEN 'D' WHEN 4 THEN 'W' WHEN 5 THEN 'L'
                              ELSE '' END,
         CASE t.lsexo WHEN 1 THEN 'F' ELSE 'M' END, ''::text, ''::text,
         zburotexto(t.lcalle || ' ' || t.noexterior || CASE WHEN btrim(t.nointerior) <> ''
                                                            THEN ' INT ' || t.nointerior ELSE '' END),
         ''::text, zburotexto(t.lcolonia), zburotexto(t.lmunicipio), zburotexto(t.lciudad),
         coalesce(t.lestado, '')::text,
         CASE WHEN t.lcp > 0 THEN lpad(t.lcp::text, 5, '0') ELSE '' END,
         left(regexp_replace(coalesce(nullif(btrim(t.telefonocasa), ''), t.celular), '\D', '', 'g'), 20),
         vmember, vnombre, zburotexto(t.noprestamo),
         CASE WHEN t.grupoid > 1 THEN 'J' ELSE 'I' END, 'I'::text, 'PP'::text, 'MX'::text,
         t.noamortizaciones::text, zburofrecuencia(t.periododias), zburoimporte(t.pago),
         zburofecha(t.fechaentrega), zburofecha(t.fechaultimopago), zburofecha(t.fechaentrega),
         zburofecha(t.fechaliquidacion), zburofecha(vfecha),
         zburoimporte(t.monto), zburoimporte(t.lactual), zburoimporte(t.saldoinsoluto), ''::text,
         zburoimporte(t.lvencido), t.amortizacionesvencidas::text, coalesce(t.lmop, '')::text,
         coalesce(t.lobs, '')::text, ''::text, ''::text, ''::text,
         CASE WHEN t.diasatraso > 0 THEN zburofecha(t.fechaatraso) ELSE '' END,
         rpad(vnombre, 16), vdomicilio,
         lpad(t.sumaactual::bigint::text, 14, '0'), lpad(t.sumavencido::bigint::text, 14, '0'), '001'::text,
         lpad(t.cuentas::text, 9, '0'), lpad(t.cuentas::text, 9, '0'), lpad('0', 9, '0'),
         lpad(t.cuentas::text, 9, '0'), lpad('0', 6, '0')
  FROM t
  ORDER BY t.sucursalid, t.noprestamo COLLATE "C", t.prestamoid;
END $$;
