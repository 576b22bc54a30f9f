-- The printouts of a bank movement: the cheque's lines, the entry-and-cheque form (FDF for the blank form
-- resources/forms/polizacheque.pdf, or markup) and the bank receipt. The amount of a movement is what its entry
-- moves on the checkbook's ledger account.

INSERT INTO formatoimpreso (formato, fdf) VALUES ('polizacheque', 1) ON CONFLICT (formato) DO NOTHING;

-- What the printouts show of a movement; no row for an unknown one.
CREATE OR REPLACE FUNCTION zimpresomovibanco(pmovibancoid integer)
RETURNS TABLE (movibancoid integer, clase character(1), fecha date, tipomovimiento varchar, nodocumento varchar,
               beneficiario varchar, referencia varchar, costo numeric, importe numeric, banco varchar,
               nocuenta varchar, cuentabanco character(40), polizaid integer, tipopoliza character(1),
               numeropoliza integer, concepto varchar, ejercicio integer, periodo integer, institucion text,
               sucursal text, clave text, cliente text)
LANGUAGE sql STABLE AS $$
  SELECT b.movibancoid, b.clase, b.fecha, b.tipomovimiento, b.nodocumento, b.beneficiario, b.referencia, b.costo,
         abs(zimportemovibanco(b.polizaid, q.cuenta)), q.banco, q.nocuenta, q.cuenta, z.polizaid, z.tipo, z.numero,
         z.concepto, p.ejercicio, p.periodo, coalesce(s.razonsocial, '')::text, coalesce(s.nombre, '')::text,
         CASE WHEN b.clienteid > 0 THEN btrim(c.clave) END,
         CASE WHEN b.clienteid > 0 THEN btrim(concat_ws(' ', c.nombre, c.paterno, c.materno)) END
  FROM movibanco b
  JOIN chequera q ON q.chequeraid = b.chequeraid
  JOIN poliza z ON z.polizaid = b.polizaid
  JOIN periodo p ON p.periodoid = z.periodoid
  LEFT JOIN sucursal s ON s.sucursalid = z.sucursalid
  LEFT JOIN cliente c ON c.clienteid = b.clienteid
  WHERE b.movibancoid = pmovibancoid;
$$;

CREATE OR REPLACE FUNCTION ztipopolizatexto(ptipo text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE left(coalesce(ptipo, ''), 1) WHEN 'D' THEN 'DIARIO' WHEN 'E' THEN 'EGRESO' WHEN 'I' THEN 'INGRESO'
                                           WHEN 'O' THEN 'ORDEN' ELSE coalesce(ptipo, '') END
$$;

-- The cheque as printed lines, for the demo cheque stock in 7-point Courier (about 17 characters an inch):
--   line 2  the date (DD/MM/YYYY) from column 62, on the stock's date box;
--   line 4  the payee from column 7, 56 characters at most, and the amount in figures between asterisks
--           from column 66, on the "Páguese a la orden de" line and its amount box;
--   line 6  the amount in words from column 7, 90 characters at most, on the words line.
-- Lines 1, 3 and 5 stay empty to step over the stock's printed headings. No row for an unknown movement.
-- The payee field takes line breaks: any run of blanks or line ends prints as one blank, so the line stays one.
CREATE OR REPLACE FUNCTION rformatocheque(pmovibancoid integer)
RETURNS TABLE (linea text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT l.linea
  FROM zimpresomovibanco(pmovibancoid) m
  CROSS JOIN LATERAL (VALUES
    (1, ''),
    (2, repeat(' ', 61) || to_char(m.fecha, 'DD/MM/YYYY')),
    (3, ''),
    (4, repeat(' ', 6) || rpad(left(btrim(regexp_replace(m.beneficiario, '\s+', ' ', 'g')), 56), 59) || '**' ||
        zimportetexto(m.importe) || '**'),
    (5, ''),
    (6, repeat(' ', 6) || left(zimporteletra(m.importe), 90))
  ) AS l(n, linea)
  ORDER BY l.n;
$$;

-- The route of the entry-and-cheque form: 1 the blank form filled by pdftk, 0 the markup.
CREATE OR REPLACE FUNCTION rpolizachequetipoformato() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT ztipoformato('polizacheque');
$$;

-- The lines of a movement's entry as the form prints them: account, its name, debit and credit; in line order.
CREATE OR REPLACE FUNCTION zlineaspolizacheque(ppolizaid integer)
RETURNS TABLE (n integer, cuenta text, nombre text, cargo numeric, abono numeric)
LANGUAGE sql STABLE AS $$
  SELECT row_number() OVER (ORDER BY m.movipolizaid)::integer, rtrim(m.cuenta), coalesce(c.nombre, '')::text,
         m.cargo, m.abono
  FROM movipoliza m LEFT JOIN catalogo c ON c.cuenta = m.cuenta
  WHERE m.polizaid = ppolizaid
  ORDER BY m.movipolizaid;
$$;

-- The FDF that fills the entry-and-cheque form (fields of resources/forms/fields/polizacheque.form): the
-- cheque, then the entry with its first 12 lines and its sums. No row for an unknown movement.
CREATE OR REPLACE FUNCTION rpolizacheque(pmovibancoid integer)
RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m record;
  l record;
  vlineas text[] := ARRAY[]::text[];
BEGIN
  SELECT * INTO m FROM zimpresomovibanco(pmovibancoid);
  IF NOT FOUND THEN
    RETURN;
  END IF;
  FOR l IN SELECT * FROM zlineaspolizacheque(m.polizaid) x WHERE x.n <= 12 LOOP
    vlineas := vlineas || ARRAY['movimiento_' || l.n || '_1', l.cuenta, 'movimiento_' || l.n || '_2', l.nombre,
                                'movimiento_' || l.n || '_3', zimportetexto(l.cargo),
                                'movimiento_' || l.n || '_4', zimportetexto(l.abono)];
  END LOOP;
  RETURN NEXT zfdf(VARIADIC ARRAY['institucion', m.institucion, 'sucursal', m.sucursal, 'banco', m.banco,
                                  'cuenta', m.nocuenta, 'cheque', m.nodocumento, 'fecha', to_char(m.fecha, 'DD/MM/YYYY'),
                                  'beneficiario', m.beneficiario, 'importe', zimportetexto(m.importe),
                                  'importeletra', zimporteletra(m.importe), 'concepto', m.concepto,
                                  'poliza', lpad(m.numeropoliza::text, 6, '0'), 'tipopoliza', ztipopolizatexto(m.tipopoliza),
                                  'ejercicio', m.ejercicio::text, 'periodo', m.periodo::text,
                                  'sumacargos', zimportetexto((SELECT sum(x.cargo) FROM zlineaspolizacheque(m.polizaid) x)),
                                  'sumaabonos', zimportetexto((SELECT sum(x.abono) FROM zlineaspolizacheque(m.polizaid) x))]
                            || vlineas);
END $$;

-- The same form as markup (src/common/pdf/MARKUP.md), every line of the entry. No row for an unknown movement.
CREATE OR REPLACE FUNCTION rpolizachequexml(pmovibancoid integer)
RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m record;
  l record;
  vtabla text := '';
BEGIN
  SELECT * INTO m FROM zimpresomovibanco(pmovibancoid);
  IF NOT FOUND THEN
    RETURN;
  END IF;
  FOR l IN SELECT * FROM zlineaspolizacheque(m.polizaid) LOOP
    vtabla := vtabla || '<tr><td>' || zxml(l.cuenta) || '</td><td>' || zxml(l.nombre) || '</td><td align="right">'
      || zimportetexto(l.cargo) || '</td><td align="right">' || zimportetexto(l.abono) || '</td></tr>';
  END LOOP;
  RETURN NEXT zxmlencabezado(m.institucion, m.sucursal, 'PÓLIZA CHEQUE')
    || zxmldatos('Banco', m.banco, 'Cuenta bancaria', m.nocuenta, 'Cheque No.', m.nodocumento,
                 'Fecha', to_char(m.fecha, 'DD/MM/YYYY'), 'Páguese a la orden de', m.beneficiario,
                 'Importe', zimportetexto(m.importe))
    || '<p>' || zxml(zimporteletra(m.importe)) || '</p>'
    || '<p>' || zxml('CONCEPTO: ' || m.concepto) || '</p>'
    || zxmlseccion('REGISTRO CONTABLE')
    || zxmldatos('Póliza No.', lpad(m.numeropoliza::text, 6, '0'), 'Tipo de póliza', ztipopolizatexto(m.tipopoliza),
                 'Ejercicio', m.ejercicio::text, 'Periodo', m.periodo::text)
    || '<table border="1" cellpadding="1"><colgroup><col width="38"/><col width="82"/><col width="35"/>'
    || '<col width="35"/></colgroup><tr><th>Cuenta</th><th>Nombre de la cuenta</th><th>Cargo</th><th>Abono</th></tr>'
    || vtabla
    || '<tr><td colspan="2" align="right"><b>SUMAS</b></td><td align="right"><b>'
    || zimportetexto(coalesce((SELECT sum(x.cargo) FROM zlineaspolizacheque(m.polizaid) x), 0))
    || '</b></td><td align="right"><b>'
    || zimportetexto(coalesce((SELECT sum(x.abono) FROM zlineaspolizacheque(m.polizaid) x), 0))
    || '</b></td></tr></table>'
    || zxmlfirmas('Elaboró', 'Revisó', 'Autorizó', 'Recibí cheque');
END $$;

-- The bank receipt: title, footer, an unused column, then the body: the institution, the checkbook, the
-- movement, the client, the amount in figures and words, the concept and the signature. No row for an
-- unknown movement.
CREATE OR REPLACE FUNCTION rfoliobancoxml(pmovibancoid integer)
RETURNS TABLE (titulo text, pie text, nada text, cuerpo text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m record;
BEGIN
  SELECT * INTO m FROM zimpresomovibanco(pmovibancoid);
  IF NOT FOUND THEN
    RETURN;
  END IF;
  titulo := 'RECIBO DE MOVIMIENTO BANCARIO';
  pie := m.institucion || ' - SUCURSAL ' || m.sucursal;
  nada := '';
  cuerpo := '<p align="center"><font size="12"><b>' || zxml(m.institucion) || '</b></font></p>'
    || '<p align="center">SUCURSAL ' || zxml(m.sucursal) || '</p><br/>'
    || zxmldatos('Banco', m.banco, 'Cuenta bancaria', m.nocuenta,
                 'Movimiento', CASE m.clase WHEN 'D' THEN 'DEPOSITO' ELSE 'RETIRO' END || ' ' || m.tipomovimiento,
                 'Documento', m.nodocumento, 'Fecha', to_char(m.fecha, 'DD/MM/YYYY'),
                 'Póliza', ztipopolizatexto(m.tipopoliza) || ' ' || lpad(m.numeropoliza::text, 6, '0'),
                 'Cliente', coalesce(m.clave || ' ' || m.cliente, ''), 'Beneficiario', m.beneficiario,
                 'Importe', zimportetexto(m.importe), 'Costo', zimportetexto(m.costo))
    || '<p>' || zxml(zimporteletra(m.importe)) || '</p>'
    || '<p>' || zxml('CONCEPTO: ' || m.concepto) || '</p>'
    || zxmlfirmas(coalesce(m.cliente, m.beneficiario));
  RETURN NEXT;
END $$;
