-- The account statement of a client for one month, of one branch or of all of them (branch 0): every savings
-- account with its opening balance, the month's movements and its closing balance, then every loan with its
-- disbursement, its payments and the capital owed after each. Everything comes from the posted records
-- (movimientocontrato, abonoprestamo, amortizacion); one computation, zestadocuenta, feeds the three ways the
-- statement is given: the lines the program draws itself, the FDF of the printed form and the markup.
-- A cancelled loan payment or disbursement stays in its own month and its cancellation shows in the month of
-- the cancellation, as the savings side's contra movements do: a month's statement never changes afterwards.
-- Nothing here writes.

INSERT INTO formatoimpreso (formato, fdf) VALUES ('estadocuenta', 1) ON CONFLICT (formato) DO NOTHING;

-- The route of the custom statement: one row, the printed form unless a row says markup.
CREATE OR REPLACE FUNCTION redo_ctatipoformato() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT ztipoformato('estadocuenta')
$$;

-- The first and last day of the month asked for; a month outside 1 to 12 or a year out of range is refused
-- with a message (the window sends 0 for a text that holds no number).
CREATE OR REPLACE FUNCTION zestadocuentaperiodo(pejercicio integer, pperiodo integer, OUT desde date,
                                                OUT hasta date)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF coalesce(pejercicio, 0) NOT BETWEEN 1900 AND 9999 THEN
    RAISE EXCEPTION 'El ejercicio % no es válido', coalesce(pejercicio::text, '');
  END IF;
  IF coalesce(pperiodo, 0) NOT BETWEEN 1 AND 12 THEN
    RAISE EXCEPTION 'El periodo % no es válido: es un mes del 1 al 12', coalesce(pperiodo::text, '');
  END IF;
  SELECT z.inicial, z.final INTO desde, hasta FROM zfechasperiodo(pejercicio, pperiodo) z;
END $$;

-- The client of a statement by id; the reserved "not a client" row and unknown ids are refused.
CREATE OR REPLACE FUNCTION zestadocuentacliente(pclienteid bigint) RETURNS cliente
LANGUAGE plpgsql STABLE AS $$
DECLARE
  c cliente%ROWTYPE;
BEGIN
  SELECT * INTO c FROM cliente x WHERE x.clienteid = pclienteid AND x.clienteid <> 1;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'El socio % no existe', coalesce(pclienteid::text, '');
  END IF;
  RETURN c;
END $$;

-- The client of a statement by key (case and surrounding blanks ignored, as fclientexclave finds it).
CREATE OR REPLACE FUNCTION zestadocuentaclave(pclave text) RETURNS cliente
LANGUAGE plpgsql STABLE AS $$
DECLARE
  vid integer;
BEGIN
  IF zclaveclientenorm(pclave) IS NULL THEN
    RAISE EXCEPTION 'No ha especificado la clave del socio';
  END IF;
  SELECT k.clienteid INTO vid FROM fclientexclave(pclave) k;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'No existe un socio con la clave %', btrim(pclave);
  END IF;
  RETURN zestadocuentacliente(vid);
END $$;

-- The branch whose name heads the statement: the one asked for, or the client's own for all branches (0).
CREATE OR REPLACE FUNCTION zestadocuentasucursal(psucursalid integer, pcliente cliente) RETURNS sucursal
LANGUAGE plpgsql STABLE AS $$
DECLARE
  s sucursal%ROWTYPE;
BEGIN
  SELECT * INTO s FROM sucursal x
  WHERE x.sucursalid = CASE WHEN coalesce(psucursalid, 0) > 0 THEN psucursalid ELSE pcliente.sucursalid END;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'La sucursal % no existe', psucursalid;
  END IF;
  RETURN s;
END $$;

-- The client's address on one line: street and numbers, neighbourhood, municipality, state, postal code.
CREATE OR REPLACE FUNCTION zestadocuentadomicilio(c cliente) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT concat_ws(', ',
           nullif(concat_ws(' ', nullif(btrim(c.calle), ''), nullif(btrim(c.noexterior), ''),
                            'INT. ' || nullif(btrim(c.nointerior), '')), ''),
           (SELECT 'COL. ' || x.nombre FROM colonia x WHERE x.coloniaid = c.coloniaid),
           (SELECT x.nombre FROM municipio x WHERE x.municipioid = c.municipioid),
           (SELECT x.nombre FROM estado x WHERE x.estadoid = c.estadoid),
           CASE WHEN c.codigopostal > 0 THEN 'C.P. ' || lpad(c.codigopostal::text, 5, '0') END);
$$;

-- An amount of a movement line: nothing where it is zero, so that a line shows only what moved.
CREATE OR REPLACE FUNCTION zimportemovimiento(pimporte numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN coalesce(pimporte, 0) = 0 THEN '' ELSE zimportetexto(pimporte) END;
$$;

-- An amount of a statement line by its kind: none on the opening line, what moved on a movement line, the
-- month's sum on the closing line.
CREATE OR REPLACE FUNCTION zestadocuentaimporte(pclase integer, pimporte numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE pclase WHEN 0 THEN '' WHEN 1 THEN zimportemovimiento(pimporte) ELSE zimportetexto(pimporte) END;
$$;

-- The statement's lines, section by section: savings accounts (seccion 1, cuentaid the contract) and loans
-- (seccion 2, cuentaid the loan). For each: the opening balance (clase 0, dated the first day), the month's
-- movements (clase 1) with the balance after each, and the closing balance (clase 2, dated the last day) with
-- the month's sums. `aumento` raises the balance (a deposit, a disbursement), `disminucion` lowers it (a
-- withdrawal, the capital of a payment); a payment also carries its interest (ordinary and late) and its tax
-- and other charges. A loan's balance is the capital owed: what was lent less the capital paid.
-- A loan's movements are its disbursement and its payments on their own days, and the cancellation of either
-- on the day of the cancellation: a payment's gives the capital back and takes its interest and charges back
-- (negative); a disbursement's takes the amount back. A disbursement taken back left no schedule, so it is
-- found by its cancelled folio (the 'DIS' credit to savings) or its cancelled bank payout.
-- An account shows when it had a balance, moved in the month, or is active and was opened by the month's end
-- (a processed investment only while it held money or moved; an investment from its funding, as the balances
-- at a date count it); a loan when it owed capital at the start or moved in the month. Sort by seccion,
-- cuentaid, clase, fecha, orden.
CREATE OR REPLACE FUNCTION zestadocuenta(psucursalid integer, pclienteid integer, pdesde date, phasta date)
RETURNS TABLE (seccion integer, cuentaid integer, referencia text, producto text, descripcion text, clase integer,
               fecha date, orden bigint, concepto text, folio text, aumento numeric, disminucion numeric,
               saldo numeric, intereses numeric, ivaotros numeric)
LANGUAGE sql STABLE AS $$
  WITH cuentas AS (
    SELECT k.contratoid, k.nocontrato, btrim(k.productopid) AS productopid,
           coalesce(y.descripcion, '')::text AS descripcion,
           k.estatuscontratoid, coalesce(k.fechacontrato, k.fechaalta::date) AS apertura,
           y.clasificacionproductoid IS NOT DISTINCT FROM 2 AS inversion,
           coalesce((SELECT sum(m.importe) FROM movimientocontrato m
                     WHERE m.contratoid = k.contratoid AND m.fecha < pdesde), 0) AS anterior
    FROM contrato k
    LEFT JOIN productop y ON y.productopid = k.productopid
    WHERE k.clienteid = pclienteid AND (coalesce(psucursalid, 0) = 0 OR k.sucursalid = psucursalid)
  ),
  movimientos AS (
    SELECT m.contratoid, m.movimientocontratoid, m.fecha, m.importe,
           left(coalesce(nullif(btrim(m.concepto), ''),
                         CASE m.tipo WHEN 'DEP' THEN 'DEPOSITO' WHEN 'RET' THEN 'RETIRO' WHEN 'IDE' THEN 'IMPUESTO IDE'
                                     WHEN 'INV' THEN 'INVERSION' WHEN 'DIS' THEN 'ENTREGA DE PRESTAMO'
                                     ELSE m.tipo END), 30) AS concepto,
           coalesce(f.folio::text, '') AS folio
    FROM cuentas c
    JOIN movimientocontrato m ON m.contratoid = c.contratoid
    LEFT JOIN folio f ON f.folioid = m.folioid
    WHERE m.fecha BETWEEN pdesde AND phasta
  ),
  vistas AS (
    SELECT c.*, lpad(c.nocontrato::text, 6, '0') AS ref FROM cuentas c
    WHERE c.anterior <> 0 OR EXISTS (SELECT 1 FROM movimientos m WHERE m.contratoid = c.contratoid)
       OR (c.estatuscontratoid = 1 AND c.apertura <= phasta
           -- A reinvestment is dated its old one's maturity but funded the day that one is processed.
           AND (NOT c.inversion
                OR EXISTS (SELECT 1 FROM movimientocontrato m WHERE m.contratoid = c.contratoid AND m.fecha <= phasta)))
  ),
  prestamos AS (
    SELECT p.prestamoid, coalesce(p.noprestamo, p.prestamoid::text)::text AS ref, btrim(p.producto) AS producto,
           coalesce(a.descripcion, '')::text AS descripcion, p.monto, p.fechaentrega,
           EXISTS (SELECT 1 FROM amortizacion x WHERE x.prestamoid = p.prestamoid) AS entregado
    FROM prestamo p
    LEFT JOIN productoa a ON a.producto = p.producto
    WHERE p.clienteid = pclienteid AND (coalesce(psucursalid, 0) = 0 OR p.sucursalid = psucursalid)
  ),
  -- Each disbursement: the standing one, and those taken back with the day they were.
  entregas AS (
    SELECT p.prestamoid, p.fechaentrega AS fecha, p.monto AS importe, NULL::date AS cancelada, ''::text AS folio
    FROM prestamos p WHERE p.entregado
    UNION ALL
    SELECT p.prestamoid, m.fecha, m.importe, z.fecha, f.folio::text
    FROM prestamos p
    JOIN movimientocontrato m ON m.clienteid = pclienteid AND m.tipo = 'DIS' AND m.referenciaid = p.prestamoid
    JOIN cancelacionfolio z ON z.folioid = m.folioid
    JOIN folio f ON f.folioid = m.folioid
    UNION ALL
    SELECT p.prestamoid, b.fecha, p.monto, y.fecha, ''
    FROM prestamos p
    JOIN movibanco b ON b.prestamoid = p.prestamoid AND b.clase = 'R' AND b.cancelado
    JOIN poliza y ON y.polizaid = b.polizacancelacionid
  ),
  abonos AS (
    SELECT b.*, zabonocancelado(b) AS cancelada, coalesce(f.folio, b.folio)::text AS foliotexto
    FROM prestamos p
    JOIN abonoprestamo b ON b.prestamoid = p.prestamoid
    LEFT JOIN folio f ON f.folioid = b.folioid
  ),
  -- Everything up to the month's end. Within a day a disbursement taken back and its cancellation come
  -- before the standing disbursement, and those before the day's payments. A payment cancelled and registered
  -- again the same day is the usual correction, so payments and their cancellations of one day go in the order
  -- they were recorded (`momento`); ties keep a payment before its own cancellation.
  eventos AS (
    SELECT e.prestamoid, CASE WHEN e.cancelada IS NULL THEN 0 ELSE -2 END::bigint AS orden, e.fecha,
           '-infinity'::timestamptz AS momento,
           'ENTREGA'::text AS concepto, ''::text AS folio, e.importe AS aumento, 0::numeric AS disminucion,
           0::numeric AS intereses, 0::numeric AS ivaotros
    FROM entregas e WHERE e.fecha <= phasta
    UNION ALL
    SELECT e.prestamoid, -1, e.cancelada, '-infinity', 'CANCELACION DE ENTREGA', e.folio, 0, e.importe, 0, 0
    FROM entregas e WHERE e.cancelada <= phasta
    UNION ALL
    SELECT b.prestamoid, b.abonoprestamoid, b.fecha, b.fechaalta,
           CASE b.tipo WHEN 'R' THEN 'PAGO POR RENOVACION' WHEN 'E' THEN 'PAGO POR REESTRUCTURA' ELSE 'PAGO' END,
           b.foliotexto, 0, b.capital, b.interes + b.moratorio, b.iva + b.ivaotros + b.otros
    FROM abonos b WHERE b.fecha <= phasta
    UNION ALL
    SELECT b.prestamoid, 2147483648 + b.abonoprestamoid, b.cancelada,
           coalesce((SELECT z.fechaalta FROM cancelacionfolio z WHERE z.folioid = b.folioid), b.fechaalta),
           'CANCELACION DE PAGO', b.foliotexto,
           b.capital, 0, -(b.interes + b.moratorio), -(b.iva + b.ivaotros + b.otros)
    FROM abonos b WHERE b.cancelada <= phasta
  ),
  -- The month's events. A payment line's orden is its place among the loan's payment lines, so that every
  -- route sorting by (fecha, orden) keeps the recorded order; orden above 0 still marks a payment line.
  pagos AS (
    SELECT x.prestamoid, x.fecha, x.momento, x.concepto, x.folio, x.aumento, x.disminucion, x.intereses, x.ivaotros,
           CASE WHEN x.orden > 0
                THEN row_number() OVER (PARTITION BY x.prestamoid, x.orden > 0 ORDER BY x.fecha, x.momento, x.orden)
                ELSE x.orden END AS orden
    FROM eventos x WHERE x.fecha >= pdesde
  ),
  conanterior AS (
    SELECT p.*, coalesce((SELECT sum(x.aumento - x.disminucion) FROM eventos x
                          WHERE x.prestamoid = p.prestamoid AND x.fecha < pdesde), 0) AS anterior
    FROM prestamos p
    WHERE EXISTS (SELECT 1 FROM eventos x WHERE x.prestamoid = p.prestamoid)
  ),
  vistos AS (
    SELECT p.* FROM conanterior p
    WHERE p.anterior <> 0 OR EXISTS (SELECT 1 FROM pagos x WHERE x.prestamoid = p.prestamoid)
  )
  SELECT 1, c.contratoid, c.ref, c.productopid, c.descripcion, 0, pdesde, 0::bigint, 'SALDO ANTERIOR', '',
         0::numeric, 0::numeric, c.anterior, 0::numeric, 0::numeric
  FROM vistas c
  UNION ALL
  SELECT 1, c.contratoid, c.ref, c.productopid, c.descripcion, 1, m.fecha, m.movimientocontratoid, m.concepto,
         m.folio, greatest(m.importe, 0), greatest(-m.importe, 0),
         c.anterior + sum(m.importe) OVER (PARTITION BY m.contratoid ORDER BY m.fecha, m.movimientocontratoid), 0, 0
  FROM vistas c JOIN movimientos m ON m.contratoid = c.contratoid
  UNION ALL
  SELECT 1, c.contratoid, c.ref, c.productopid, c.descripcion, 2, phasta, 0, 'SALDO FINAL', '',
         coalesce(s.aumento, 0), coalesce(s.disminucion, 0),
         c.anterior + coalesce(s.aumento, 0) - coalesce(s.disminucion, 0),
         0, 0
  FROM vistas c
  LEFT JOIN LATERAL (SELECT sum(greatest(m.importe, 0)) AS aumento, sum(greatest(-m.importe, 0)) AS disminucion
                     FROM movimientos m WHERE m.contratoid = c.contratoid) s ON true
  UNION ALL
  SELECT 2, p.prestamoid, p.ref, p.producto, p.descripcion, 0, pdesde, 0, 'SALDO ANTERIOR', '', 0, 0, p.anterior, 0, 0
  FROM vistos p
  UNION ALL
  SELECT 2, p.prestamoid, p.ref, p.producto, p.descripcion, 1, x.fecha, x.orden, x.concepto, x.folio, x.aumento,
         x.disminucion,
         p.anterior + sum(x.aumento - x.disminucion) OVER (PARTITION BY x.prestamoid ORDER BY x.fecha, x.orden),
         x.intereses, x.ivaotros
  FROM vistos p JOIN pagos x ON x.prestamoid = p.prestamoid
  UNION ALL
  SELECT 2, p.prestamoid, p.ref, p.producto, p.descripcion, 2, phasta, 0, 'SALDO FINAL', '',
         coalesce(s.aumento, 0), coalesce(s.disminucion, 0),
         p.anterior + coalesce(s.aumento, 0) - coalesce(s.disminucion, 0), coalesce(s.intereses, 0),
         coalesce(s.ivaotros, 0)
  FROM vistos p
  LEFT JOIN LATERAL (SELECT sum(x.aumento) AS aumento, sum(x.disminucion) AS disminucion,
                            sum(x.intereses) AS intereses, sum(x.ivaotros) AS ivaotros
                     FROM pagos x WHERE x.prestamoid = p.prestamoid) s ON true;
$$;

-- The heading lines of the drawn statement: institution, branch, client key and name, address, RFC, period.
CREATE OR REPLACE FUNCTION sestadocuentaencabezado(psucursalid integer, pclienteid bigint, pejercicio integer,
                                                   pperiodo integer)
RETURNS TABLE (texto text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p record;
  c cliente%ROWTYPE;
  s sucursal%ROWTYPE;
BEGIN
  p := zestadocuentaperiodo(pejercicio, pperiodo);
  c := zestadocuentacliente(pclienteid);
  s := zestadocuentasucursal(psucursalid, c);
  RETURN QUERY VALUES
    (btrim(s.razonsocial)::text),
    ('SUCURSAL: ' || CASE WHEN coalesce(psucursalid, 0) > 0 THEN btrim(s.nombre) ELSE 'CONSOLIDADO' END),
    ('SOCIO: ' || btrim(c.clave) || ' ' || zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre)),
    ('DOMICILIO: ' || zestadocuentadomicilio(c)),
    ('RFC: ' || btrim(c.rfc)),
    ('ESTADO DE CUENTA DEL ' || to_char(p.desde, 'DD/MM/YYYY') || ' AL ' || to_char(p.hasta, 'DD/MM/YYYY'));
END $$;

-- The statement's lines as the program draws them, eight texts each. For every account or loan: a line
-- marked ',' (drawn bold on dark grey, the marker dropped) naming it, a plain line of column titles, the
-- opening balance, the movements (date, concept, folio, the amount that raises and the one that lowers the
-- balance, the balance after it; a loan's payment and a payment's cancellation, the only loan lines with an
-- orden above 0, also the interest and the tax and other charges), and a line marked '-' (bold on lighter
-- grey) with the closing balance and the month's sums.
CREATE OR REPLACE FUNCTION sestadocuenta(psucursalid integer, pclienteid bigint, pejercicio integer,
                                         pperiodo integer)
RETURNS TABLE (c0 text, c1 text, c2 text, c3 text, c4 text, c5 text, c6 text, c7 text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p record;
  c cliente%ROWTYPE;
BEGIN
  p := zestadocuentaperiodo(pejercicio, pperiodo);
  c := zestadocuentacliente(pclienteid);
  PERFORM zestadocuentasucursal(psucursalid, c);
  RETURN QUERY
  WITH l AS (SELECT * FROM zestadocuenta(psucursalid, c.clienteid, p.desde, p.hasta)),
  renglones AS (
    SELECT l.seccion, l.cuentaid, -2 AS clase, NULL::date AS fecha, 0::bigint AS orden,
           ARRAY[',' || CASE l.seccion WHEN 1 THEN 'CUENTA' ELSE 'PRESTAMO' END, ',' || l.referencia, ',', ',', ',',
                 ',',
                 ',', ',' || concat_ws(' ', l.producto, nullif(l.descripcion, ''))] AS t
    FROM l WHERE l.clase = 0
    UNION ALL
    SELECT l.seccion, l.cuentaid, -1, NULL, 0,
           CASE l.seccion WHEN 1 THEN ARRAY['FECHA', 'CONCEPTO', 'FOLIO', 'DEPOSITOS', 'RETIROS', 'SALDO', '', '']
                          ELSE ARRAY['FECHA', 'CONCEPTO', 'FOLIO', 'ENTREGADO', 'CAPITAL', 'SALDO', 'INTERESES',
                                     'IVA Y OTROS'] END
    FROM l WHERE l.clase = 0
    UNION ALL
    SELECT l.seccion, l.cuentaid, l.clase, l.fecha, l.orden,
           CASE l.clase
             WHEN 0 THEN ARRAY[to_char(l.fecha, 'DD/MM/YYYY'), l.concepto, '', '', '', zimportetexto(l.saldo), '', '']
             WHEN 1 THEN ARRAY[to_char(l.fecha, 'DD/MM/YYYY'), l.concepto, l.folio, zimportemovimiento(l.aumento),
                               zimportemovimiento(l.disminucion), zimportetexto(l.saldo),
                               CASE WHEN l.seccion = 2 AND l.orden > 0
                                         AND (l.aumento, l.disminucion, l.intereses, l.ivaotros) <> (0, 0, 0, 0)
                                    THEN zimportetexto(l.intereses) ELSE '' END,
                               CASE WHEN l.seccion = 2 AND l.orden > 0
                                         AND (l.aumento, l.disminucion, l.intereses, l.ivaotros) <> (0, 0, 0, 0)
                                    THEN zimportetexto(l.ivaotros) ELSE '' END]
             ELSE ARRAY['-' || to_char(l.fecha, 'DD/MM/YYYY'), '-' || l.concepto, '-',
                        '-' || zimportetexto(l.aumento), '-' || zimportetexto(l.disminucion),
                        '-' || zimportetexto(l.saldo),
                        '-' || CASE WHEN l.seccion = 2 THEN zimportetexto(l.intereses) ELSE '' END,
                        '-' || CASE WHEN l.seccion = 2 THEN zimportetexto(l.ivaotros) ELSE '' END]
           END
    FROM l
  )
  SELECT r.t[1], r.t[2], r.t[3], r.t[4], r.t[5], r.t[6], r.t[7], r.t[8]
  FROM renglones r
  ORDER BY r.seccion, r.cuentaid, r.clase, r.fecha, r.orden;
  IF NOT FOUND THEN
    RETURN QUERY SELECT ''::text, 'SIN CUENTAS NI PRESTAMOS EN EL PERIODO'::text, ''::text, ''::text, ''::text,
                        ''::text, ''::text, ''::text;
  END IF;
END $$;

-- What the printed form and the markup head a statement with, for the client of a key: the client and the
-- period (refused as the drawn statement refuses them), and the texts of the heading fields.
CREATE OR REPLACE FUNCTION zestadocuentadatos(psucursalid integer, pclave text, pejercicio integer, pperiodo integer,
  OUT clienteid integer, OUT desde date, OUT hasta date, OUT institucion text, OUT sucursal text, OUT periodo text,
  OUT fechacorte text, OUT clave text, OUT fechaemision text, OUT nombre text, OUT rfc text, OUT domicilio text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  c cliente%ROWTYPE;
  s sucursal%ROWTYPE;
BEGIN
  SELECT z.desde, z.hasta INTO desde, hasta FROM zestadocuentaperiodo(pejercicio, pperiodo) z;
  c := zestadocuentaclave(pclave);
  s := zestadocuentasucursal(psucursalid, c);
  clienteid := c.clienteid;
  institucion := btrim(s.razonsocial);
  sucursal := CASE WHEN coalesce(psucursalid, 0) > 0 THEN btrim(s.nombre) ELSE 'CONSOLIDADO' END;
  periodo := to_char(desde, 'DD/MM/YYYY') || ' AL ' || to_char(hasta, 'DD/MM/YYYY');
  fechacorte := to_char(hasta, 'DD/MM/YYYY');
  clave := btrim(c.clave);
  fechaemision := to_char(current_date, 'DD/MM/YYYY');
  nombre := zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre);
  rfc := btrim(c.rfc);
  domicilio := zestadocuentadomicilio(c);
END $$;

-- A loan at the cut date: what was lent, the capital of the instalments due by then and not paid by then
-- (a payment cancelled later still paid them then), and the day the next instalment falls due: the first one
-- after the cut whose capital or interest was not paid by then; none once the schedule is over or the loan owed
-- no capital at the cut (a settlement keeps the schedule's rows). The schedule and the amount are those of the
-- disbursement standing at the cut: one taken back since stood on what was kept with it (zregresaentrega), and
-- the loan may have been changed since. None before it was paid out.
CREATE OR REPLACE FUNCTION zestadocuentaprestamo(pprestamoid integer, phasta date, OUT monto numeric,
                                                 OUT vencido numeric, OUT proximo date)
LANGUAGE sql STABLE AS $$
  WITH entrega AS (
    SELECT p.monto, p.fechaentrega FROM zprestamosal(phasta) p WHERE p.prestamoid = pprestamoid
  ),
  cuotas AS (
    -- Each instalment with what was paid of it by the cut. A loan not yet settled at the cut still owed the
    -- interest a later settlement cancelled.
    SELECT x.fechavencimiento, x.capital, x.interes + x.interescancelado AS interes,
           coalesce(y.capital, 0) AS capitalpagado, coalesce(y.interes, 0) AS interespagado
    FROM entrega w
    CROSS JOIN LATERAL zamortizacionesal(pprestamoid, phasta) x
    LEFT JOIN LATERAL (SELECT sum(d.capital) AS capital, sum(d.interes + d.bonificacioninteres) AS interes
                       FROM abonoprestamodetalle d JOIN abonoprestamo b ON b.abonoprestamoid = d.abonoprestamoid
                       WHERE d.amortizacionid = x.amortizacionid AND b.fecha <= phasta
                         AND coalesce(zabonocancelado(b) > phasta, true)) y ON true
    WHERE w.fechaentrega <= phasta
  )
  SELECT w.monto,
         coalesce((SELECT sum(greatest(c.capital - c.capitalpagado, 0)) FROM cuotas c
                   WHERE c.fechavencimiento <= phasta), 0),
         (SELECT min(c.fechavencimiento) FROM cuotas c
          WHERE c.fechavencimiento > phasta AND (c.capitalpagado < c.capital OR c.interespagado < c.interes)
            AND EXISTS (SELECT 1 FROM cuotas o WHERE o.capitalpagado < o.capital))
  FROM entrega w;
$$;

-- The FDF of the printed form (resources/forms/fields/estadocuenta.form) for the client of a key: the heading
-- fields; a row per account (product, contract, opening balance, deposits, withdrawals, closing balance) and
-- per loan (product, number, amount lent, capital owed, overdue capital, next due day); and the month's
-- movements of all of them in date order. Accounts beyond the fifth are summed in the fifth row, loans beyond
-- the third in the third, and movements beyond the eighteenth are counted in the last row.
CREATE OR REPLACE FUNCTION redo_cta(psucursalid integer, pclave text, pejercicio integer, pperiodo integer)
RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  d record;
  r record;
  x record;
  campos text[];
  k integer;
  fila integer;
  n integer;
  t1 text[];
  t2 text[];
  v1 numeric[];
  v2 numeric[];
  v3 numeric[];
  v4 numeric[];
  f6 text[];
BEGIN
  d := zestadocuentadatos(psucursalid, pclave, pejercicio, pperiodo);
  campos := ARRAY['institucion', d.institucion, 'sucursal', d.sucursal, 'periodo', d.periodo,
                  'fechacorte', d.fechacorte, 'clave', d.clave, 'fechaemision', d.fechaemision,
                  'nombre', d.nombre, 'rfc', d.rfc, 'domicilio', d.domicilio];

  -- Accounts, from their closing lines: the opening balance is the closing one less the month's net.
  k := 0;
  t1 := '{}'; t2 := '{}'; v1 := '{}'; v2 := '{}'; v3 := '{}'; v4 := '{}';
  FOR r IN SELECT * FROM zestadocuenta(psucursalid, d.clienteid, d.desde, d.hasta) l
           WHERE l.seccion = 1 AND l.clase = 2 ORDER BY l.cuentaid LOOP
    k := k + 1;
    fila := least(k, 5);
    IF k <= 5 THEN
      t1[fila] := concat_ws(' ', r.producto, nullif(r.descripcion, ''));
      t2[fila] := r.referencia;
      v1[fila] := 0; v2[fila] := 0; v3[fila] := 0; v4[fila] := 0;
    ELSE
      t1[fila] := 'OTRAS ' || (k - 4) || ' CUENTAS';
      t2[fila] := '';
    END IF;
    v1[fila] := v1[fila] + r.saldo - r.aumento + r.disminucion;
    v2[fila] := v2[fila] + r.aumento;
    v3[fila] := v3[fila] + r.disminucion;
    v4[fila] := v4[fila] + r.saldo;
  END LOOP;
  FOR i IN 1 .. 5 LOOP
    campos := campos || ARRAY['cuenta_' || i || '_1', coalesce(t1[i], ''), 'cuenta_' || i || '_2', coalesce(t2[i], ''),
                              'cuenta_' || i || '_3', coalesce(zimportetexto(v1[i]), ''),
                              'cuenta_' || i || '_4', coalesce(zimportetexto(v2[i]), ''),
                              'cuenta_' || i || '_5', coalesce(zimportetexto(v3[i]), ''),
                              'cuenta_' || i || '_6', coalesce(zimportetexto(v4[i]), '')];
  END LOOP;

  -- Loans, with what they owe at the cut date.
  k := 0;
  t1 := '{}'; t2 := '{}'; v1 := '{}'; v2 := '{}'; v3 := '{}'; f6 := '{}';
  FOR r IN SELECT * FROM zestadocuenta(psucursalid, d.clienteid, d.desde, d.hasta) l
           WHERE l.seccion = 2 AND l.clase = 2 ORDER BY l.cuentaid LOOP
    k := k + 1;
    fila := least(k, 3);
    x := zestadocuentaprestamo(r.cuentaid, d.hasta);
    IF k <= 3 THEN
      t1[fila] := concat_ws(' ', r.producto, nullif(r.descripcion, ''));
      t2[fila] := r.referencia;
      f6[fila] := coalesce(to_char(x.proximo, 'DD/MM/YYYY'), '');
      v1[fila] := 0; v2[fila] := 0; v3[fila] := 0;
    ELSE
      t1[fila] := 'OTROS ' || (k - 2) || ' PRESTAMOS';
      t2[fila] := '';
      f6[fila] := '';
    END IF;
    v1[fila] := v1[fila] + x.monto;
    v2[fila] := v2[fila] + r.saldo;
    v3[fila] := v3[fila] + x.vencido;
  END LOOP;
  FOR i IN 1 .. 3 LOOP
    campos := campos || ARRAY['prestamo_' || i || '_1', coalesce(t1[i], ''),
                              'prestamo_' || i || '_2', coalesce(t2[i], ''),
                              'prestamo_' || i || '_3', coalesce(zimportetexto(v1[i]), ''),
                              'prestamo_' || i || '_4', coalesce(zimportetexto(v2[i]), ''),
                              'prestamo_' || i || '_5', coalesce(zimportetexto(v3[i]), ''),
                              'prestamo_' || i || '_6', coalesce(f6[i], '')];
  END LOOP;

  -- The movements in date order: a withdrawal or a disbursement is a charge, a deposit or capital paid a credit.
  SELECT count(*) INTO n FROM zestadocuenta(psucursalid, d.clienteid, d.desde, d.hasta) l WHERE l.clase = 1;
  k := 0;
  FOR r IN SELECT * FROM zestadocuenta(psucursalid, d.clienteid, d.desde, d.hasta) l
           WHERE l.clase = 1 ORDER BY l.fecha, l.seccion, l.cuentaid, l.orden LIMIT 18 LOOP
    k := k + 1;
    IF k = 18 AND n > 18 THEN
      campos := campos || ARRAY['movimiento_18_1', '', 'movimiento_18_2', 'Y ' || (n - 17) || ' MOVIMIENTOS MAS',
                                'movimiento_18_3', '', 'movimiento_18_4', '', 'movimiento_18_5', '',
                                'movimiento_18_6', ''];
    ELSE
      campos := campos || ARRAY[
        'movimiento_' || k || '_1', to_char(r.fecha, 'DD/MM/YYYY'),
        'movimiento_' || k || '_2', r.concepto,
        'movimiento_' || k || '_3',
        CASE WHEN r.seccion = 1 THEN r.producto || ' ' || r.referencia ELSE r.referencia END,
        'movimiento_' || k || '_4', zimportemovimiento(CASE WHEN r.seccion = 1 THEN r.disminucion ELSE r.aumento END),
        'movimiento_' || k || '_5', zimportemovimiento(CASE WHEN r.seccion = 1 THEN r.aumento ELSE r.disminucion END),
        'movimiento_' || k || '_6', zimportetexto(r.saldo)];
    END IF;
  END LOOP;
  FOR i IN k + 1 .. 18 LOOP
    campos := campos || ARRAY['movimiento_' || i || '_1', '', 'movimiento_' || i || '_2', '',
                              'movimiento_' || i || '_3', '', 'movimiento_' || i || '_4', '',
                              'movimiento_' || i || '_5', '', 'movimiento_' || i || '_6', ''];
  END LOOP;
  RETURN NEXT zfdf(VARIADIC campos);
END $$;

-- The same statement in the document markup (src/common/pdf/MARKUP.md), for the client of a key: the heading,
-- the client's data, and a table per account and per loan with its opening balance, movements and closing
-- balance.
CREATE OR REPLACE FUNCTION redo_ctaxml(psucursalid integer, pclave text, pejercicio integer, pperiodo integer)
RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  d record;
  r record;
  m text;
  -- The pieces, joined once at the end: appending to one growing text would copy it again for every line.
  piezas text[];
  b text;
  e text;
  hay boolean := false;
BEGIN
  d := zestadocuentadatos(psucursalid, pclave, pejercicio, pperiodo);
  m := '<p align="center"><font size="12"><b>ESTADO DE CUENTA</b></font></p>'
    || '<p align="center"><b>' || zxml(d.institucion) || '</b> - SUCURSAL ' || zxml(d.sucursal) || '</p>'
    || '<p align="center">PERIODO DEL ' || zxml(d.periodo) || '</p><br/>'
    || '<table border="1" cellpadding="1"><colgroup><col width="40"/><col width="150"/></colgroup>'
    || '<tr><td><b>Clave de socio</b></td><td>' || zxml(d.clave) || '</td></tr>'
    || '<tr><td><b>Nombre</b></td><td>' || zxml(d.nombre) || '</td></tr>'
    || '<tr><td><b>RFC</b></td><td>' || zxml(d.rfc) || '</td></tr>'
    || '<tr><td><b>Domicilio</b></td><td>' || zxml(d.domicilio) || '</td></tr>'
    || '<tr><td><b>Fecha de corte</b></td><td>' || zxml(d.fechacorte) || '</td></tr>'
    || '<tr><td><b>Fecha de emisión</b></td><td>' || zxml(d.fechaemision) || '</td></tr></table>';
  piezas := ARRAY[m];
  FOR r IN SELECT * FROM zestadocuenta(psucursalid, d.clienteid, d.desde, d.hasta) l
           ORDER BY l.seccion, l.cuentaid, l.clase, l.fecha, l.orden LOOP
    hay := true;
    IF r.clase = 0 THEN
      piezas := array_append(piezas, '<br/><p><b>' || CASE r.seccion WHEN 1 THEN 'CUENTA ' ELSE 'PRÉSTAMO ' END || zxml(r.referencia)
        || ' - '
        || zxml(concat_ws(' ', r.producto, nullif(r.descripcion, ''))) || '</b></p>'
        || CASE r.seccion
             WHEN 1 THEN '<table border="1" cellpadding="1"><colgroup><col width="20"/><col width="70"/>'
                      || '<col width="20"/>'
                      || '<col width="25"/><col width="25"/><col width="30"/></colgroup><thead><tr bgcolor="#DDDDDD">'
                      || '<th>FECHA</th><th>CONCEPTO</th><th>FOLIO</th><th>DEPÓSITOS</th><th>RETIROS</th>'
                      || '<th>SALDO</th></tr></thead><tbody>'
             ELSE '<table border="1" cellpadding="1"><colgroup><col width="20"/><col width="40"/><col width="15"/>'
               || '<col width="23" span="5"/></colgroup><thead><tr bgcolor="#DDDDDD"><th>FECHA</th><th>CONCEPTO</th>'
               || '<th>FOLIO</th><th>ENTREGADO</th><th>CAPITAL</th><th>INTERESES</th><th>IVA Y OTROS</th>'
               || '<th>SALDO</th></tr></thead><tbody>'
           END);
    END IF;
    -- The movements show what moved, the closing line the month's sums; it stands out, bold on a light band.
    b := CASE WHEN r.clase = 2 THEN '<b>' ELSE '' END;
    e := CASE WHEN r.clase = 2 THEN '</b>' ELSE '' END;
    piezas := array_append(piezas, CASE WHEN r.clase = 2 THEN '<tr bgcolor="#EEEEEE">' ELSE '<tr>' END
      || '<td>' || b || to_char(r.fecha, 'DD/MM/YYYY') || e || '</td><td>' || b || zxml(r.concepto) || e || '</td>'
      || '<td align="center">' || zxml(r.folio) || '</td>'
      || '<td align="right">' || b || zestadocuentaimporte(r.clase, r.aumento) || e || '</td>'
      || '<td align="right">' || b || zestadocuentaimporte(r.clase, r.disminucion) || e || '</td>'
      || CASE WHEN r.seccion = 2
              THEN '<td align="right">' || b || zestadocuentaimporte(r.clase, r.intereses) || e || '</td>'
                || '<td align="right">' || b || zestadocuentaimporte(r.clase, r.ivaotros) || e || '</td>'
              ELSE '' END
      || '<td align="right">' || b || zimportexml(r.saldo) || e || '</td></tr>');
    IF r.clase = 2 THEN
      piezas := array_append(piezas, '</tbody></table>');
    END IF;
  END LOOP;
  IF NOT hay THEN
    piezas := array_append(piezas, '<br/><p>SIN CUENTAS NI PRÉSTAMOS EN EL PERIODO</p>');
  END IF;
  -- As with one growing text, a piece without a value leaves the statement without one.
  RETURN NEXT CASE WHEN array_position(piezas, NULL) IS NULL THEN array_to_string(piezas, '') END;
END $$;
