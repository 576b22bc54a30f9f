-- Receipts of a registered cash transaction: the folio look-up, the transaction's movements by receipt, and
-- each receipt as raw printer text or as FDF data for the receipt form (resources/forms/fields/recibo.form).
-- Every receipt is drawn by its own folio's type: 1 disbursement, 2 ordinary (deposits, withdrawals and
-- investment funding), 3 loan payment.

CREATE INDEX IF NOT EXISTS folio_serietransaccion ON folio (serie, transaccionid);
CREATE INDEX IF NOT EXISTS movimientocontrato_folio ON movimientocontrato (folioid);
CREATE INDEX IF NOT EXISTS abonoprestamo_folio ON abonoprestamo (folioid);

-- The folio a teller names: serie and number identify it (UNIQUE (serie, folio)); the date the teller sees
-- is taken as sent. One row always: type 0 and transaction -1 when there is no such folio. The folio is
-- remembered for the session: transaction numbers are per branch, and the movement list and the reprint that
-- follow, which get only the serie and the number, take its branch (zfoliostransaccion).
CREATE OR REPLACE FUNCTION ftipodefolio(pfolio integer, pserie text, pfecha text)
RETURNS TABLE (tipo integer, transaccionid integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  f folio%ROWTYPE;
BEGIN
  IF length(btrim(coalesce(pserie, ''))) <= 3 THEN
    SELECT * INTO f FROM folio x WHERE x.serie = upper(btrim(coalesce(pserie, '')))::bpchar AND x.folio = pfolio;
  END IF;
  PERFORM set_config('zelvo.folionombrado', coalesce(f.folioid::text, ''), false);
  tipo := coalesce(f.tipo, 0);
  transaccionid := coalesce(f.transaccionid, -1);
  RETURN NEXT;
END $$;

-- A folio is a receipt when it holds something of a client. The offsetting withdrawal of a registration sent
-- to a bank account is client 1's ("not a client", holder of the clearing contract only), booked on the
-- transaction's ordinary folio: it is no part of the client's receipt, and a folio holding nothing else is
-- none.
CREATE OR REPLACE FUNCTION zfoliorecibo(pfolioid integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.folioid = pfolioid AND m.clienteid <> 1)
      OR EXISTS (SELECT 1 FROM abonoprestamo b WHERE b.folioid = pfolioid);
$$;

-- The client a folio is for, as the cash cut and the folio report name it: its own, leaving out client 1's
-- clearing offset; for a folio that holds nothing but that offset, the client of its transaction's other
-- folios. None for a folio with nothing in it.
CREATE OR REPLACE FUNCTION zclientefolio(pfolioid integer) RETURNS integer
LANGUAGE sql STABLE AS $$
  WITH propios AS (
    SELECT m.clienteid FROM movimientocontrato m WHERE m.folioid = pfolioid
    UNION ALL
    SELECT b.clienteid FROM abonoprestamo b WHERE b.folioid = pfolioid
  )
  SELECT coalesce(
    (SELECT min(p.clienteid) FROM propios p WHERE p.clienteid <> 1),
    (SELECT min(y.clienteid)
     FROM folio f
     JOIN folio g ON g.sucursalid = f.sucursalid AND g.transaccionid = f.transaccionid AND g.folioid <> f.folioid
     CROSS JOIN LATERAL (SELECT m.clienteid FROM movimientocontrato m WHERE m.folioid = g.folioid
                         UNION ALL
                         SELECT b.clienteid FROM abonoprestamo b WHERE b.folioid = g.folioid) y
     WHERE f.folioid = pfolioid AND y.clienteid <> 1 AND EXISTS (SELECT 1 FROM propios)),
    (SELECT min(p.clienteid) FROM propios p));
$$;

-- The receipts a teller drew for one transaction. A teller moved to another branch may have drawn the same
-- transaction number in both: the folios are those of the branch of the folio the teller named last
-- (ftipodefolio) when it is of this transaction, else of the teller's latest folio of that number.
CREATE OR REPLACE FUNCTION zfoliostransaccion(ptransaccionid integer, pserie text) RETURNS SETOF folio
LANGUAGE sql STABLE AS $$
  WITH propios AS (
    SELECT f.* FROM folio f
    WHERE length(btrim(coalesce(pserie, ''))) <= 3 AND f.serie = upper(btrim(coalesce(pserie, '')))::bpchar
      AND f.transaccionid = ptransaccionid
  ), rama AS (
    SELECT p.sucursalid FROM propios p
    ORDER BY (p.folioid::text = current_setting('zelvo.folionombrado', true)) DESC NULLS LAST, p.folioid DESC
    LIMIT 1
  )
  SELECT p.* FROM propios p JOIN rama r ON r.sucursalid = p.sucursalid
  WHERE zfoliorecibo(p.folioid);
$$;

-- A contract as the cash desk shows it: product code, a blank and the number in six digits.
CREATE OR REPLACE FUNCTION zcontratotexto(pcontratoid integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT c.productopid || ' ' || lpad(c.nocontrato::text, 6, '0') FROM contrato c WHERE c.contratoid = pcontratoid;
$$;

-- An amount as receipts print it: thousands separated, two decimals.
CREATE OR REPLACE FUNCTION zimportetexto(pimporte numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT to_char(round(pimporte, 2), 'FM999,999,999,999,990.00');
$$;

-- The movements of a transaction's receipts: kind, product or loan, contract or loan number, signed amount,
-- the receipt key (the folio number, column 4) and the folio's type, ordered by the receipt key. The clearing
-- offset of a registration sent to a bank account (client 1's) is on no receipt.
CREATE OR REPLACE FUNCTION smovimiento(ptransaccionid integer, pserie text)
RETURNS TABLE (movimiento text, producto text, referencia text, importe numeric, folio integer, tipofolio integer,
               clienteid integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT x.movimiento, x.producto, x.referencia, x.importe, x.folio, x.tipofolio, x.clienteid
  FROM (
    SELECT m.tipo::text AS movimiento, c.productopid::text AS producto, lpad(c.nocontrato::text, 6, '0') AS referencia,
           m.importe, f.folio, f.tipo AS tipofolio, m.clienteid, 0 AS clase, m.movimientocontratoid AS orden
    FROM zfoliostransaccion(ptransaccionid, pserie) f
    JOIN movimientocontrato m ON m.folioid = f.folioid AND m.clienteid <> 1
    JOIN contrato c ON c.contratoid = m.contratoid
    UNION ALL
    SELECT 'ABO', p.producto::text, coalesce(p.noprestamo, p.prestamoid::text)::text, b.importe, f.folio, f.tipo,
           b.clienteid, 1, b.abonoprestamoid
    FROM zfoliostransaccion(ptransaccionid, pserie) f
    JOIN abonoprestamo b ON b.folioid = f.folioid
    JOIN prestamo p ON p.prestamoid = b.prestamoid
  ) x
  ORDER BY x.folio, x.clase, x.orden;
$$;

-- One receipt, ready to be drawn: what its header says, its lines (concept, contract or loan, amount as
-- printed, signed), the total and its words, the balances after it, and the transaction's cash count.
-- No row when the key is not a folio of that transaction and serie, or holds no receipt (zfoliorecibo).
CREATE OR REPLACE FUNCTION zrecibo(ptransaccionid integer, pserie text, pfolio integer)
RETURNS TABLE (tipo integer, folio integer, serie text, fecha date, hora text, cancelado boolean, transaccion integer,
               factura integer, institucion text, sucursal text, leyenda text, cajero text, clave text, nombre text,
               operacion text, encabezado text, conceptos text[], referencias text[], importes numeric[],
               total numeric, totalletra text, saldoetiquetas text[], saldos numeric[], efectivo numeric,
               cambio numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  f folio%ROWTYPE;
  s sucursal%ROWTYPE;
  b abonoprestamo%ROWTYPE;
  p prestamo%ROWTYPE;
  cl cliente%ROWTYPE;
  vcl cliente%ROWTYPE;
  r record;
  vcliente integer;
  valta timestamp;  -- when the transaction was posted
BEGIN
  -- The key names the folio itself (UNIQUE (serie, folio)), whichever branch it was drawn in.
  SELECT * INTO f FROM folio x
  WHERE length(btrim(coalesce(pserie, ''))) <= 3 AND x.serie = upper(btrim(coalesce(pserie, '')))::bpchar
    AND x.folio = pfolio AND x.transaccionid = ptransaccionid;
  IF NOT FOUND OR NOT zfoliorecibo(f.folioid) THEN
    RETURN;
  END IF;
  SELECT * INTO s FROM sucursal x WHERE x.sucursalid = f.sucursalid;
  tipo := f.tipo;
  folio := f.folio;
  serie := btrim(f.serie);
  fecha := f.fecha;
  cancelado := f.cancelado = 1;
  transaccion := f.transaccionid;
  factura := 0;
  SELECT t.fechaalta INTO valta FROM transaccion t
  WHERE t.sucursalid = f.sucursalid AND t.transaccionid = f.transaccionid;
  hora := to_char(valta, 'HH24:MI');
  -- The header as the branch had it when the receipt was posted.
  SELECT coalesce(h.razonsocial, s.razonsocial), coalesce(h.nombre, s.nombre),
         coalesce(h.leyendarecibo, s.leyendarecibo)
  INTO institucion, sucursal, leyenda
  FROM (SELECT 1) u LEFT JOIN LATERAL zsucursalal(f.sucursalid, valta) h ON true;
  SELECT u.nombre INTO cajero FROM usuario u WHERE u.serie = f.serie;
  conceptos := '{}';
  referencias := '{}';
  importes := '{}';
  saldoetiquetas := '{}';
  saldos := '{}';
  encabezado := '';

  IF f.tipo = 3 THEN
    operacion := 'ABONO A PRESTAMO';
    SELECT * INTO b FROM abonoprestamo x WHERE x.folioid = f.folioid ORDER BY x.abonoprestamoid LIMIT 1;
    SELECT * INTO p FROM prestamo x WHERE x.prestamoid = b.prestamoid;
    vcliente := b.clienteid;
    factura := b.factura;
    encabezado := coalesce(p.noprestamo, p.prestamoid::text);
    -- The IVA line holds the tax on other charges too, as the total does.
    FOR r IN SELECT * FROM (VALUES (1, 'CAPITAL', b.capital, true), (2, 'INTERES', b.interes, true),
                                   (3, 'INTERES MORATORIO', b.moratorio, true),
                                   (4, 'IVA', b.iva + b.ivaotros, true),
                                   (5, 'OTROS CARGOS', b.otros, b.otros <> 0),
                                   (6, 'INTERES BONIFICADO', b.bonificacioninteres, b.bonificacioninteres <> 0),
                                   (7, 'MORATORIO BONIFICADO', b.bonificacionmoratorio, b.bonificacionmoratorio <> 0)
                            ) AS v(n, concepto, importe, muestra)
             WHERE v.muestra ORDER BY v.n LOOP
      conceptos := conceptos || r.concepto::text;
      referencias := referencias || encabezado;
      importes := importes || r.importe::numeric;
    END LOOP;
    total := b.importe;
    -- The loan's capital still owed once this payment was applied, as its receipt said then: the payments up to
    -- this one that stood at the time. Only a loan's last live payment can be cancelled, so an earlier one that
    -- is cancelled stood then exactly when it was cancelled after this one. The reversing entries' ids follow
    -- the order in which the loan's lock let the cancellations through; a cancellation that moved no money has
    -- no entry, and its time decides.
    saldoetiquetas := ARRAY['SALDO DEL PRESTAMO'];
    saldos := ARRAY[p.monto - coalesce((SELECT sum(y.capital) FROM abonoprestamo y
                                        LEFT JOIN cancelacionfolio cy ON cy.folioid = y.folioid
                                        LEFT JOIN cancelacionfolio cb ON cb.folioid = b.folioid
                                        WHERE y.prestamoid = p.prestamoid AND y.abonoprestamoid <= b.abonoprestamoid
                                          AND (y.cancelado = 0 OR y.abonoprestamoid = b.abonoprestamoid
                                               OR coalesce(cy.polizaid > cb.polizaid, cy.fechaalta >= cb.fechaalta))),
                                       0)];
  ELSE
    operacion := CASE f.tipo WHEN 1 THEN 'DISPERSION DE CREDITO' ELSE 'DEPOSITOS Y RETIROS' END;
    total := 0;
    FOR r IN SELECT m.*, zcontratotexto(m.contratoid) AS contrato,
                    (SELECT coalesce(x.noprestamo, x.prestamoid::text) FROM prestamo x
                     WHERE x.prestamoid = m.referenciaid) AS noprestamo
             FROM movimientocontrato m WHERE m.folioid = f.folioid AND m.clienteid <> 1
             ORDER BY m.movimientocontratoid LOOP
      IF vcliente IS NULL THEN
        vcliente := r.clienteid;
      END IF;
      IF r.tipo = 'DIS' THEN
        conceptos := conceptos || ('DISPERSION PRESTAMO ' || coalesce(r.noprestamo, ''));
        encabezado := coalesce(r.noprestamo, '');
      ELSE
        conceptos := conceptos || CASE r.tipo WHEN 'DEP' THEN 'DEPOSITO' WHEN 'RET' THEN 'RETIRO'
                                              WHEN 'INV' THEN 'INVERSION' WHEN 'IDE' THEN 'IDE' ELSE r.tipo END::text;
      END IF;
      referencias := referencias || r.contrato;
      importes := importes || r.importe;
      -- The cash the receipt moved: the tax on cash deposits is charged to the account, not paid.
      IF r.tipo <> 'IDE' THEN
        total := total + r.importe;
      END IF;
    END LOOP;
    -- Each contract's balance once the receipt's last movement on it was written.
    FOR r IN SELECT zcontratotexto(m.contratoid) AS contrato,
                    (SELECT sum(y.importe) FROM movimientocontrato y
                     WHERE y.contratoid = m.contratoid AND y.movimientocontratoid <= max(m.movimientocontratoid)) AS saldo
             FROM movimientocontrato m WHERE m.folioid = f.folioid AND m.clienteid <> 1
             GROUP BY m.contratoid ORDER BY min(m.movimientocontratoid) LOOP
      saldoetiquetas := saldoetiquetas || ('SALDO ' || r.contrato);
      saldos := saldos || r.saldo;
    END LOOP;
  END IF;

  -- The client as the file stood when the receipt was posted: a later correction of the file is no change of
  -- what was paid or taken. Logged states after the posting only when none came before it (a file that began
  -- in the posting's own transaction); a file with no log at all, as it is.
  SELECT * INTO cl FROM cliente x WHERE x.clienteid = vcliente;
  SELECT (jsonb_populate_record(cl, l.datos)).* INTO vcl
  FROM logcliente l
  WHERE l.clienteid = vcliente
  ORDER BY l.fechahora <= valta DESC, CASE WHEN l.fechahora <= valta THEN l.logclienteid END DESC NULLS LAST,
           l.logclienteid
  LIMIT 1;
  IF FOUND THEN
    cl := vcl;
  END IF;
  clave := btrim(coalesce(cl.clave, ''));
  nombre := CASE WHEN cl.personaid = 2 AND NOT zblank(cl.razonsocial) THEN cl.razonsocial
                 ELSE btrim(concat_ws(' ', btrim(cl.nombre), btrim(cl.paterno), btrim(cl.materno))) END;
  nombre := coalesce(nombre, '');
  totalletra := zimporteletra(abs(total));
  -- Cash only: transfers (15) and cheques (16) are no cash, as the posting and the prevention reports count it.
  SELECT coalesce(sum(k.importe) FILTER (WHERE k.importe > 0), 0), coalesce(-sum(k.importe) FILTER (WHERE k.importe < 0), 0)
  INTO efectivo, cambio
  FROM tabulacion k WHERE k.sucursalid = f.sucursalid AND k.transaccionid = f.transaccionid AND k.instrumentoid < 15;
  RETURN NEXT;
END $$;

-- Text layout of the raw receipts: 40 columns.
CREATE OR REPLACE FUNCTION zrenglon(pizquierda text, pderecha text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(pderecha, '') = '' THEN left(coalesce(pizquierda, ''), 40)
              ELSE rpad(left(coalesce(pizquierda, ''), greatest(39 - length(pderecha), 0)), 40 - length(pderecha))
                   || left(pderecha, 40) END;
$$;

-- A text broken at its blanks into lines of at most pancho characters (a word longer than a line is split).
CREATE OR REPLACE FUNCTION zrenglonestexto(ptexto text, pancho integer) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  lineas text[] := '{}';
  actual text := '';
  palabra text;
BEGIN
  FOREACH palabra IN ARRAY coalesce(regexp_split_to_array(btrim(coalesce(ptexto, '')), '\s+'), '{}') LOOP
    CONTINUE WHEN palabra = '';
    WHILE length(palabra) > pancho LOOP
      IF actual <> '' THEN
        lineas := lineas || actual;
        actual := '';
      END IF;
      lineas := lineas || left(palabra, pancho);
      palabra := substr(palabra, pancho + 1);
    END LOOP;
    IF actual = '' THEN
      actual := palabra;
    ELSIF length(actual) + 1 + length(palabra) <= pancho THEN
      actual := actual || ' ' || palabra;
    ELSE
      lineas := lineas || actual;
      actual := palabra;
    END IF;
  END LOOP;
  IF actual <> '' THEN
    lineas := lineas || actual;
  END IF;
  RETURN lineas;
END $$;

-- The receipt's paragraphs: lines of 40 columns.
CREATE OR REPLACE FUNCTION zparrafo(ptexto text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$ SELECT zrenglonestexto(ptexto, 40) $$;

-- The lines of a text centred on 40 columns.
CREATE OR REPLACE FUNCTION zcentrado(ptexto text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(array_agg(repeat(' ', (40 - length(l)) / 2) || l ORDER BY n), '{}')
  FROM unnest(zparrafo(ptexto)) WITH ORDINALITY AS x(l, n);
$$;

-- The receipt as raw printer text: Latin-1 lines of at most 40 columns, each ended by CR LF.
CREATE OR REPLACE FUNCTION zrecibotexto(ptransaccionid integer, pserie text, pfolio integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r record;
  l text[] := '{}';
  raya text := repeat('-', 40);
BEGIN
  SELECT * INTO r FROM zrecibo(ptransaccionid, pserie, pfolio);
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  l := l || zcentrado(r.institucion) || zcentrado('SUCURSAL ' || r.sucursal) || repeat('=', 40)
         || zcentrado('COMPROBANTE DE ' || r.operacion);
  IF r.cancelado THEN
    l := l || zcentrado('*** CANCELADO ***');
  END IF;
  l := l || zrenglon('SERIE: ' || r.serie, 'FOLIO: ' || r.folio)
         || zrenglon('FECHA: ' || to_char(r.fecha, 'DD/MM/YYYY'), CASE WHEN r.hora IS NULL THEN '' ELSE 'HORA: ' || r.hora END)
         || zrenglon('TRANSACCION: ' || r.transaccion, CASE WHEN r.factura > 0 THEN 'FACTURA: ' || r.factura ELSE '' END)
         || raya || ('CLIENTE: ' || r.clave) || zparrafo(r.nombre) || raya;
  IF r.tipo = 3 THEN
    l := l || zrenglon('PRESTAMO: ' || r.encabezado, '');
    FOR i IN 1 .. coalesce(array_length(r.conceptos, 1), 0) LOOP
      l := l || zrenglon(r.conceptos[i], zimportetexto(r.importes[i]));
    END LOOP;
  ELSE
    FOR i IN 1 .. coalesce(array_length(r.conceptos, 1), 0) LOOP
      IF r.tipo = 1 THEN
        l := l || zparrafo(r.conceptos[i]) || zrenglon('A CUENTA ' || r.referencias[i], zimportetexto(r.importes[i]));
      ELSE
        l := l || zrenglon(r.conceptos[i] || ' ' || r.referencias[i], zimportetexto(r.importes[i]));
      END IF;
    END LOOP;
  END IF;
  l := l || raya || zrenglon(CASE WHEN r.total < 0 THEN 'TOTAL ENTREGADO' ELSE 'TOTAL' END, zimportetexto(abs(r.total)))
         || zparrafo(r.totalletra) || raya;
  FOR i IN 1 .. coalesce(array_length(r.saldos, 1), 0) LOOP
    l := l || zrenglon(r.saldoetiquetas[i], zimportetexto(r.saldos[i]));
  END LOOP;
  IF r.efectivo <> 0 OR r.cambio <> 0 THEN
    l := l || zrenglon('EFECTIVO RECIBIDO', zimportetexto(r.efectivo)) || zrenglon('CAMBIO', zimportetexto(r.cambio));
  END IF;
  l := l || raya || zparrafo('CAJERO: ' || coalesce(r.cajero, r.serie));
  IF NOT zblank(r.leyenda) THEN
    l := l || ''::text || zparrafo(r.leyenda);
  END IF;
  RETURN array_to_string(l, E'\r\n') || E'\r\n';
END $$;

-- The receipt as FDF data for the fields of the receipt form: header, the 8 x 3 table of lines (a ninth line
-- and beyond are summed into the eighth), total and its words, cash count and the balance after it (when the
-- receipt moved one contract or loan).
CREATE OR REPLACE FUNCTION zrecibofdf(ptransaccionid integer, pserie text, pfolio integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r record;
  campos text[];
  n integer;
  concepto text;
  referencia text;
  importe numeric;
BEGIN
  SELECT * INTO r FROM zrecibo(ptransaccionid, pserie, pfolio);
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  n := coalesce(array_length(r.conceptos, 1), 0);
  campos := ARRAY['institucion', r.institucion, 'sucursal', r.sucursal, 'folio', r.folio::text, 'serie', r.serie,
                  'fecha', to_char(r.fecha, 'DD/MM/YYYY'), 'hora', coalesce(r.hora, ''),
                  'cajero', coalesce(r.cajero, r.serie),
                  'tipooperacion', r.operacion || CASE WHEN r.cancelado THEN ' - CANCELADO' ELSE '' END,
                  'transaccion', r.transaccion::text, 'factura', CASE WHEN r.factura > 0 THEN r.factura::text ELSE '' END,
                  'clave', r.clave, 'nombre', r.nombre];
  FOR i IN 1 .. 8 LOOP
    IF i < 8 OR n <= 8 THEN
      concepto := r.conceptos[i];
      referencia := r.referencias[i];
      importe := r.importes[i];
    ELSE
      concepto := (n - 7) || ' MOVIMIENTOS MAS';
      referencia := '';
      importe := (SELECT sum(v) FROM unnest(r.importes[8:n]) AS v);
    END IF;
    campos := campos || ARRAY['concepto_' || i || '_1', coalesce(concepto, ''), 'concepto_' || i || '_2',
                              coalesce(referencia, ''), 'concepto_' || i || '_3', coalesce(zimportetexto(importe), '')];
  END LOOP;
  campos := campos || ARRAY['total', zimportetexto(abs(r.total)), 'totalletra', r.totalletra,
                            'efectivo', CASE WHEN r.efectivo <> 0 OR r.cambio <> 0 THEN zimportetexto(r.efectivo) ELSE '' END,
                            'cambio', CASE WHEN r.efectivo <> 0 OR r.cambio <> 0 THEN zimportetexto(r.cambio) ELSE '' END,
                            'saldo', CASE WHEN coalesce(array_length(r.saldos, 1), 0) = 1
                                          THEN zimportetexto(r.saldos[1]) ELSE '' END];
  RETURN zfdf(VARIADIC campos);
END $$;

-- The six receipt functions the folio print sends, by the type of the folio that opens the transaction: raw
-- text (rfoliot, rfichadisperciont, rfichaprestamot) and FDF (rfolio, rfichadispercion, rfichaprestamo). Each
-- draws the receipt of key pfolio by that receipt's own type, so a transaction that mixes folio types prints
-- every receipt in its own layout; the three of a kind are therefore one and the same.
DO $do$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT n.nombre || v.sufijo AS nombre, v.columna, v.dibujo
           FROM (VALUES ('t', 'recibo', 'zrecibotexto'), ('', 'fdf', 'zrecibofdf')) v(sufijo, columna, dibujo)
           CROSS JOIN (VALUES ('rfolio'), ('rfichadispercion'), ('rfichaprestamo')) n(nombre) LOOP
    EXECUTE format($f$CREATE OR REPLACE FUNCTION %I(ptransaccionid integer, pserie text, pfolio integer)
RETURNS TABLE (%I text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $b$
  SELECT x FROM %I(ptransaccionid, pserie, pfolio) x WHERE x IS NOT NULL;
$b$$f$, r.nombre, r.columna, r.dibujo);
  END LOOP;
END $do$;
