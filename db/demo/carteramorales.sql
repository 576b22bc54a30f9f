-- The company credit bureau at the end of November 2026: two companies with loans of fixed dates.
--   * Abarrotes La Guadalupana (client 8), whose legal representative Jorge Gómez Flores is kept in its own
--     file, takes "MOSTRADORES" (12,000.00, disbursed 28 August 2026), guaranteed by its partner Óscar Ibáñez
--     Peña, and pays nothing: on 30 November its first instalment, due 28 September, is 63 days overdue;
--   * Panificadora La Peña, S.A. de C.V., of Puebla, a company file with no representative opened in May
--     2026, takes "HORNO DE PISO" (20,000.00, disbursed 27 August 2026) and pays nothing: on 30 November its
--     first instalment, due 26 September, is 65 days overdue.
-- Both are found by their RFC and their loans by destination, never by id.
DO $demo$
DECLARE
  vcliente integer;
  vid integer;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM productoa WHERE producto = 'PI') OR NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 8)
     OR EXISTS (SELECT 1 FROM cliente WHERE rfc = 'PPE150310KQ7') THEN
    RETURN;
  END IF;
  vcliente := nextval(pg_get_serial_sequence('cliente', 'clienteid'));
  INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, medioseenteroid, motivoingresoid, tipoviviendaid,
    tipoclienteid, personaid, estatusclienteid, localidadid, coloniaid, municipioid, estadoid, ocupacionid,
    nosolicitud, fechasolicitud, clave, nombre, paterno, materno, telefonocasa, celular, fechanacimiento, edad, rfc,
    curp, correo, calle, noexterior, nointerior, entrecalles, referenciadomicilio, codigopostal, puesto,
    observaciones, razonsocial, seriealta, fechaalta)
  VALUES (vcliente, 1, 'ADM', 'ADM', 1, 1, 2, 1, 2, 2, 5, 11, 2, 21, 2, vcliente, date '2026-05-11',
    zclavecliente(1, vcliente), '', '', '', '2222403311', '', date '2015-03-10', 0, 'PPE150310KQ7', '',
    'ventas@panificadoralapena.mx', 'AV. REFORMA', '1508', '', 'CALLE 15 NTE. Y CALLE 17 NTE.',
    'FACHADA DE LADRILLO CON TOLDO ROJO', 72000, '', 'Panadería de la familia Peña',
    'PANIFICADORA LA PEÑA, S.A. DE C.V.', 'ADM', timestamp '2026-05-11 10:00');
  UPDATE clientesolicitud SET ultimo = greatest(ultimo, vcliente);
  PERFORM icontrato(1, 'ADM', 'AA', 0, vcliente, 'ADM', 0, 0, '2026-05-11', '2026-05-11', 0, 1.50, 0, '', 0, 0, 0, 1);
  PERFORM icontrato(1, 'ADM', 'PS', 0, vcliente, 'ADM', 0, 0, '2026-05-11', '2026-05-11', 0, 0, 0, '', 0, 0, 0, 1);
  vid := iprestamo('PI', 'ADM', 'ADM', 1, 0, vcliente, 2, 1, 1, 1, '', 6, 36, 72, '2026-08-27', '2027-02-22',
                   '2026-09-26', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 20000, '2026-08-20', 0, 4,
                   '', '', '', '', 'HORNO DE PISO', '', 1);
  PERFORM fdispersacredito(0, vcliente, 0, 0, 'ADM', '2026-08-27', 'AA', 0, 0, vid, 20000);

  IF NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.clienteid = 8 AND p.destino = 'MOSTRADORES') THEN
    vid := iprestamo('PI', 'ADM', 'ADM', 1, 0, 8, 2, 1, 1, 1, '', 6, 36, 72, '2026-08-28', '2027-02-24', '2026-09-28',
                     1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 12000, '2026-08-21', 0, 4, '', '', '',
                     '', 'MOSTRADORES', '', 1);
    PERFORM iaval(1, vid, 0, 1, 'ÓSCAR', 'IBÁÑEZ', 'PEÑA', 'CALLE 9 NORTE', '1402', 'B', 'AV. 14 PTE. Y AV. 16 PTE.',
                  'PORTÓN NEGRO', 72000, '', '2222401588', '2226017733', '', 1, 1, '05:00 A 13:00', '14:00 A 22:00',
                  21000, 0, 12500, 'SOCIO; LLEVA EL REPARTO', 'SOCIO', 1, 1, 21);
    PERFORM fdispersacredito(0, 8, 0, 0, 'ADM', '2026-08-28', 'AA', 0, 0, vid, 12000);
  END IF;
END $demo$;
