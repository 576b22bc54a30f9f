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

-- The columns of each of the cheque's two lines for the amount in words.
CREATE OR REPLACE FUNCTION zanchoimporteletracheque() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 90 $$;

-- The cheque as printed lines, for the demo cheque stock in 7-point Courier (about 17 characters an inch):
--   line 2  the date (DD/MM/YYYY) from column 62, on the stock's date box;
--   line 4  the payee from column 7, 56 characters at most, and the amount in figures between asterisks
--           from column 66, on the "Páguese a la orden de" line and its amount box;
--   line 6  the amount in words from column 7, 90 characters at most, on the words line; words that do not
--           fit go on, broken at a blank, in line 7, the free line under it.
-- Lines 1, 3 and 5 stay empty to step over the stock's printed headings. No row for an unknown movement.
-- Nothing is ever cut: a cancelled movement or a deposit has no cheque, and a payee or words that do not fit
-- the stock are refused, each with its message.
CREATE OR REPLACE FUNCTION rformatocheque(pmovibancoid integer)
RETURNS TABLE (linea text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m record;
  b movibanco%ROWTYPE;
  vbeneficiario text;
  vletra text[];
BEGIN
  SELECT * INTO b FROM movibanco x WHERE x.movibancoid = pmovibancoid;
  SELECT * INTO m FROM zimpresomovibanco(pmovibancoid);
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF b.cancelado THEN
    RAISE EXCEPTION 'El movimiento % está cancelado: no se imprime su cheque', pmovibancoid;
  END IF;
  IF b.clase <> 'R' THEN
    RAISE EXCEPTION 'El movimiento % es un depósito: no tiene cheque que imprimir', pmovibancoid;
  END IF;
  vbeneficiario := zbeneficiariocheque(m.beneficiario);
  IF length(vbeneficiario) > zanchobeneficiariocheque() THEN
    RAISE EXCEPTION 'El beneficiario del cheque tiene % caracteres y en el cheque caben %: abrévielo en el movimiento',
      length(vbeneficiario), zanchobeneficiariocheque();
  END IF;
  vletra := zrenglonestexto(zimporteletra(m.importe), zanchoimporteletracheque());
  IF coalesce(array_length(vletra, 1), 0) > 2 THEN
    RAISE EXCEPTION 'El importe con letra no cabe en el cheque';
  END IF;
  RETURN QUERY
    SELECT l.linea
    FROM (VALUES (1, ''),
                 (2, repeat(' ', 61) || to_char(m.fecha, 'DD/MM/YYYY')),
                 (3, ''),
                 (4, repeat(' ', 6) || rpad(vbeneficiario, 59) || '**' || zimportetexto(m.importe) || '**'),
                 (5, ''),
                 (6, repeat(' ', 6) || coalesce(vletra[1], '')),
                 (7, repeat(' ', 6) || vletra[2])) AS l(n, linea)
    WHERE l.linea IS NOT NULL
    ORDER BY l.n;
END $$;

-- The route of the entry-and-cheque form: 1 the blank form filled by pdftk, 0 the markup.
CREATE OR REPLACE FUNCTION rpolizachequetipoformato() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT ztipoformato('polizacheque');
$$;

-- The entry that cancelled a movement, as its printouts name it: type, number and date; NULL for a movement in
-- force.
CREATE OR REPLACE FUNCTION zcancelacionmovibanco(pmovibancoid integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT ztipopolizatexto(z.tipo) || ' ' || lpad(z.numero::text, 6, '0') || ' DEL ' || to_char(z.fecha, 'DD/MM/YYYY')
  FROM movibanco b JOIN poliza z ON z.polizaid = b.polizacancelacionid
  WHERE b.movibancoid = pmovibancoid AND b.cancelado
$$;

-- The mark of a cancelled movement at the head of its markup printouts ('' for one in force).
CREATE OR REPLACE FUNCTION zxmlcancelacionmovibanco(pmovibancoid integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN c IS NULL THEN ''
              ELSE '<p align="center"><font size="14" color="#CC0000"><b>CANCELADO</b></font></p>'
                   || '<p align="center">Póliza de cancelación: ' || zxml(c) || '</p><br/>' END
  FROM zcancelacionmovibanco(pmovibancoid) AS c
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
-- cheque, then the entry in the form's 12 rows and its sums. An entry of more lines shows 11 and puts the rest
-- in the last row, "N MOVIMIENTOS MAS" with their debits and credits, so the rows add up to the sums under them.
-- A cancelled movement says so in the concept and the entry's type. No row for an unknown movement.
CREATE OR REPLACE FUNCTION rpolizacheque(pmovibancoid integer)
RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m record;
  l record;
  vlineas text[] := ARRAY[]::text[];
  vfilas constant integer := 12;
  vn integer;
  vcancelacion text;
BEGIN
  SELECT * INTO m FROM zimpresomovibanco(pmovibancoid);
  IF NOT FOUND THEN
    RETURN;
  END IF;
  vcancelacion := zcancelacionmovibanco(pmovibancoid);
  SELECT count(*) INTO vn FROM zlineaspolizacheque(m.polizaid);
  FOR l IN SELECT y.k, min(y.cuenta) AS cuenta, min(y.nombre) AS nombre, sum(y.cargo) AS cargo,
                  sum(y.abono) AS abono, count(*) AS lineas
           FROM (SELECT CASE WHEN vn > vfilas THEN least(x.n, vfilas) ELSE x.n END AS k, x.*
                 FROM zlineaspolizacheque(m.polizaid) x) y
           GROUP BY y.k
           ORDER BY y.k LOOP
    vlineas := vlineas || ARRAY['movimiento_' || l.k || '_1', CASE WHEN l.lineas > 1 THEN '' ELSE l.cuenta END,
                                'movimiento_' || l.k || '_2',
                                CASE WHEN l.lineas > 1 THEN l.lineas || ' MOVIMIENTOS MAS' ELSE l.nombre END,
                                'movimiento_' || l.k || '_3', zimportetexto(l.cargo),
                                'movimiento_' || l.k || '_4', zimportetexto(l.abono)];
  END LOOP;
  RETURN NEXT zfdf(VARIADIC ARRAY['institucion', m.institucion, 'sucursal', m.sucursal, 'banco', m.banco,
                                  'cuenta', m.nocuenta, 'cheque', m.nodocumento, 'fecha', to_char(m.fecha, 'DD/MM/YYYY'),
                                  'beneficiario', m.beneficiario, 'importe', zimportetexto(m.importe),
                                  'importeletra', zimporteletra(m.importe),
                                  'concepto', concat_ws(' - ', 'CANCELADO CON LA PÓLIZA ' || vcancelacion, m.concepto),
                                  'poliza', lpad(m.numeropoliza::text, 6, '0'),
                                  'tipopoliza', ztipopolizatexto(m.tipopoliza)
                                                || CASE WHEN vcancelacion IS NULL THEN '' ELSE ' - CANCELADA' END,
                                  'ejercicio', m.ejercicio::text, 'periodo', m.periodo::text,
                                  'sumacargos', zimportetexto((SELECT sum(x.cargo) FROM zlineaspolizacheque(m.polizaid) x)),
                                  'sumaabonos', zimportetexto((SELECT sum(x.abono) FROM zlineaspolizacheque(m.polizaid) x))]
                            || vlineas);
END $$;

-- The same form as markup (src/common/pdf/MARKUP.md), every line of the entry, a cancelled movement marked. No
-- row for an unknown movement.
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
    || zxmlcancelacionmovibanco(pmovibancoid)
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
-- movement, the client, the amount in figures and words, the concept and the signature. A cancelled movement
-- is marked in the title and at the head of the body. No row for an unknown movement.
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
  titulo := 'RECIBO DE MOVIMIENTO BANCARIO'
            || CASE WHEN zcancelacionmovibanco(pmovibancoid) IS NULL THEN '' ELSE ' - CANCELADO' END;
  pie := m.institucion || ' - SUCURSAL ' || m.sucursal;
  nada := '';
  cuerpo := '<p align="center"><font size="12"><b>' || zxml(m.institucion) || '</b></font></p>'
    || '<p align="center">SUCURSAL ' || zxml(m.sucursal) || '</p><br/>'
    || zxmlcancelacionmovibanco(pmovibancoid)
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
