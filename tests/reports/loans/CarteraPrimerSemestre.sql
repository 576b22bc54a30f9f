-- The loan balance reports' fixture, run on each test's copy of the demo: a portfolio of the first half of
-- 2026 on fixed dates. The solidarity group "COMERCIANTES DEL PORTAL" borrowed for Alejandro Cuapio (15, who
-- works for an employer company) and Leticia Vega (16) in February; Ana Isabel Martínez (4) and the company of
-- Raúl Castillo (11) each guarantee the other's individual loan, promoted by GES; Alejandro also took a loan
-- with savings in April. Everything is disbursed and paid through the loan engine's functions. On 30/06/2026
-- Leticia's loan is overdue (one instalment paid), Alejandro's group loan current with two instalments left,
-- Ana Isabel has paid three of six instalments, Raúl's company paid its first one ten days late and
-- Alejandro's April loan has paid nothing. It is not part of the demo: the demo's fixed history of those
-- months (its journal entries, loan numbers and products without loans) is what other tests rely on.
DO $demo$
DECLARE
  vid integer;
  vsolicitud integer := 0;
  vpago date;
  vfactura integer;
  a record;
  m record;
  l record;
BEGIN
  IF (SELECT count(*) FROM integrante i WHERE i.grupoid = 3 AND i.clienteid IN (15, 16)) <> 2
     OR (SELECT count(*) FROM contrato k WHERE k.clienteid IN (4, 11, 15, 16) AND k.productopid = 'AA') <> 4
     OR NOT EXISTS (SELECT 1 FROM usuario u WHERE u.serie = 'GES')
     OR NOT EXISTS (SELECT 1 FROM usuario u WHERE u.serie = 'CJA')
     OR EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid IN (4, 11)) THEN
    RETURN;
  END IF;

  -- The group loan: eight instalments every fourteen days.
  FOR m IN SELECT i.integranteid, i.clienteid, v.monto, v.tipo
           FROM integrante i
           JOIN (VALUES (15, 3000, 1), (16, 4000, 2)) AS v(clienteid, monto, tipo) ON v.clienteid = i.clienteid
           WHERE i.grupoid = 3
           ORDER BY i.nointegrante LOOP
    vid := iprestamo('PG', 'ADM', 'ADM', 3, m.integranteid, m.clienteid, 2, 1, 1, 1, '', 8, 48, 96, '2026-02-02',
                     '2026-05-25', '2026-02-16', 1, 14, 4, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', m.monto,
                     '2026-01-26', vsolicitud, m.tipo, '', '', '', '', 'COMPRA DE MERCANCIA', '', 1);
    IF vsolicitud = 0 THEN
      SELECT p.nosolicitud INTO vsolicitud FROM prestamo p WHERE p.prestamoid = vid;
    END IF;
    PERFORM fdispersacredito(0, m.clienteid, 0, 0, 'ADM', '2026-02-02', 'AA', 0, 0, vid, m.monto);
  END LOOP;

  -- The two individual loans guaranteed crosswise, and Alejandro's loan with savings.
  vid := iprestamo('PI', 'GES', 'ADM', 1, 0, 4, 2, 1, 4, 1, '', 6, 36, 72, '2026-01-15', '2026-07-14', '2026-02-14',
                   1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'GES', 10000, '2026-01-08', 0, 4, '', '', '', '',
                   'EQUIPO PARA SU TALLER', '', 1);
  PERFORM iaval(1, vid, 11, coalesce(nullif(c.tipoviviendaid, 0), 1), c.nombre, c.paterno, c.materno, c.calle, c.noexterior, c.nointerior,
                '', '', 0, '', '', '', '', 1, 0, '', '', 0, 0, 0, 'AVAL CRUZADO', 'CONOCIDO', c.coloniaid, c.municipioid, c.estadoid)
  FROM cliente c WHERE c.clienteid = 11;
  PERFORM fdispersacredito(0, 4, 0, 0, 'ADM', '2026-01-15', 'AA', 0, 0, vid, 10000);

  vid := iprestamo('PI', 'GES', 'ADM', 1, 0, 11, 2, 1, 4, 1, '', 4, 36, 72, '2026-03-02', '2026-06-30', '2026-04-01',
                   1, 30, 4, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'GES', 5000, '2026-02-23', 0, 4, '', '', '', '',
                   'MATERIAL DE CONSTRUCCION', '', 1);
  PERFORM iaval(1, vid, 4, coalesce(nullif(c.tipoviviendaid, 0), 1), c.nombre, c.paterno, c.materno, c.calle, c.noexterior, c.nointerior,
                '', '', 0, '', '', '', '', 1, 0, '', '', 0, 0, 0, 'AVAL CRUZADO', 'CONOCIDA', c.coloniaid, c.municipioid, c.estadoid)
  FROM cliente c WHERE c.clienteid = 4;
  PERFORM fdispersacredito(0, 11, 0, 0, 'ADM', '2026-03-02', 'AA', 0, 0, vid, 5000);

  vid := iprestamo('PIT', 'ADM', 'ADM', 1, 0, 15, 2, 1, 4, 1, '', 3, 36, 72, '2026-04-01', '2026-06-30', '2026-05-01',
                   1, 30, 3, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', 2500, '2026-03-25', 0, 4, '', '', '', '',
                   'SURTIDO DE TIENDA', '', 1);
  PERFORM fdispersacredito(0, 15, 0, 0, 'ADM', '2026-04-01', 'AA', 0, 0, vid, 2500);

  -- The payments, each of whole instalments on a given day, at the teller CJA's window.
  FOR l IN SELECT p.prestamoid, p.clienteid, v.hasta, v.atraso
           FROM prestamo p
           JOIN (VALUES (15, 'PG', 6, 0), (16, 'PG', 1, 0), (4, 'PI', 3, 0), (11, 'PI', 1, 10))
             AS v(clienteid, producto, hasta, atraso) ON v.clienteid = p.clienteid AND v.producto = p.producto
           WHERE p.fechaentrega < '2026-06-30'
           ORDER BY p.prestamoid LOOP
    FOR n IN 1 .. l.hasta LOOP
      SELECT x.fechavencimiento + l.atraso INTO vpago FROM amortizacion x
      WHERE x.prestamoid = l.prestamoid AND x.noamortizacion = n;
      SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
             coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
             coalesce(sum(d.otros), 0) AS otros
      INTO a FROM zadeudo(l.prestamoid, vpago) d WHERE d.vencida;
      SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
      PERFORM fabonoprestamo(utransaccionid(1), l.clienteid, 1, 0, l.prestamoid, 'CJA', to_char(vpago, 'YYYY-MM-DD'),
                             a.capital, a.interes, a.moratorio, a.iva,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros,
                             a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros, '', 1);
    END LOOP;
  END LOOP;
END $demo$;
