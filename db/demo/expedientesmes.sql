-- Change histories of client files, for the change log and the client-file report: an application of the
-- install month that became a member through four changes; a member of 2025 who withdrew in the install
-- month, with his reason; and the history of the withdrawn member 7 (a member since March 2025 who left in
-- September 2026). Ids come from the sequence after the fixed files (the files are known by their CURP);
-- application numbers and keys follow the ids, as in the other demo files, and leave the counters to the
-- history. The times of the states count back from the install day and stay inside its month.
DO $demo$
DECLARE
  vmes date := date_trunc('month', current_date)::date;
  vid integer;
  vdia date;
BEGIN
  -- The application of the month, then: her mobile number, her new address, her admission as a member
  -- with her key, and a remark.
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE curp = 'CAVD930415MPLSLN07') THEN
    vdia := greatest(vmes, current_date - 4);
    vid := nextval(pg_get_serial_sequence('cliente', 'clienteid'));
    INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, medioseenteroid, motivoingresoid, municipionacid,
      estadonacid, tipoviviendaid, regimenbienesid, estadocivilid, tipoclienteid, personaid, estatusclienteid,
      localidadid, coloniaid, municipioid, estadoid, ocupacionid, nivelestudioid, nosolicitud, fechasolicitud, clave,
      nombre, paterno, materno, telefonocasa, celular, fechanacimiento, edad, rfc, curp, ife, correo, calle,
      noexterior, nointerior, entrecalles, referenciadomicilio, codigopostal, sexo, tiempovivienda, ingresomensual,
      gastomensual, dependienteseconomicos, edadesdependientes, compromisoahorro, periodoahorro, negociopropio,
      puesto, observaciones, razonsocial, seriealta, fechaalta)
    VALUES (vid, 1, 'ADM', 'ADM', 2, 1, 1, 21, 2, 1, 1, 1, 1, 1, 1, 1, 1, 21, 2, 4, vid, vdia, ' ',
      'DANIELA', 'CASTAÑEDA', 'VILLEGAS', '2222904417', '', date '1993-04-15',
      date_part('year', age(current_date, date '1993-04-15'))::integer, 'CAVD930415JT8', 'CAVD930415MPLSLN07',
      'CSVLDN93041521M300', 'daniela.castaneda@correo.mx', 'CALLE 9 NORTE', '417', '',
      'AV. 4 PTE. Y AV. 6 PTE.', 'TIENDA DE ABARROTES', 72000, 1, '3 AÑOS', 11000.00, 6500.00, 0, '', 400.00,
      15, 1, 'COMERCIANTE', 'Vende flores en el mercado El Carmen', '', 'ADM', vdia::timestamp + interval '9 hours');
    UPDATE cliente SET celular = '2224107788' WHERE clienteid = vid;
    UPDATE cliente SET calle = 'AV. 16 DE SEPTIEMBRE', noexterior = '2311', entrecalles = 'CALLE 23 SUR Y CALLE 25 SUR',
                       referenciadomicilio = 'PORTÓN GRIS JUNTO A LA TORTILLERÍA'
    WHERE clienteid = vid;
    UPDATE cliente SET estatusclienteid = 2, clave = zclavecliente(1, vid) WHERE clienteid = vid;
    UPDATE cliente SET observaciones = 'Vende flores en el mercado El Carmen; ahorra cada quincena'
    WHERE clienteid = vid;
    -- A state a day, at most up to the install day, the hours going on.
    UPDATE logcliente g SET fechahora = least(vdia + s.n, current_date) + interval '9 hours' + s.n * interval '47 minutes'
    FROM (SELECT x.logclienteid, (row_number() OVER (ORDER BY x.logclienteid) - 1)::integer AS n
          FROM logcliente x WHERE x.clienteid = vid) s
    WHERE g.logclienteid = s.logclienteid;
  END IF;

  -- The member of 2025 who withdrew this month, unhappy with the service.
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE curp = 'BAHR710903HPLRRB02') THEN
    vid := nextval(pg_get_serial_sequence('cliente', 'clienteid'));
    INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, medioseenteroid, motivoingresoid, municipionacid,
      estadonacid, tipoviviendaid, regimenbienesid, estadocivilid, tipoclienteid, personaid, estatusclienteid,
      localidadid, coloniaid, municipioid, estadoid, ocupacionid, nivelestudioid, nosolicitud, fechasolicitud, clave,
      nombre, paterno, materno, telefonocasa, celular, fechanacimiento, edad, rfc, curp, ife, correo, calle,
      noexterior, nointerior, entrecalles, referenciadomicilio, codigopostal, sexo, tiempovivienda, ingresomensual,
      gastomensual, dependienteseconomicos, edadesdependientes, compromisoahorro, periodoahorro, negociopropio,
      puesto, observaciones, razonsocial, seriealta, fechaalta)
    VALUES (vid, 1, 'ADM', 'ADM', 3, 1, 1, 21, 1, 1, 2, 1, 1, 2, 1, 1, 1, 21, 3, 2, vid, date '2025-01-20',
      zclavecliente(1, vid), 'RUBÉN', 'BARRERA', 'HUERTA', '2222650913', '2227734190', date '1971-09-03',
      date_part('year', age(current_date, date '1971-09-03'))::integer, 'BAHR710903QM4', 'BAHR710903HPLRRB02',
      'BRHRRB71090321H800', '', 'CALLE 14 ORIENTE', '1206', '', 'CALLE 12 NTE. Y CALLE 14 NTE.', '', 72000, 0,
      '25 AÑOS', 9500.00, 7000.00, 2, '16,12', 300.00, 15, 0, 'AGRICULTOR', '', '', 'ADM',
      timestamp '2025-01-20 11:00');
    vdia := greatest(vmes, current_date - 1);
    UPDATE cliente SET estatusclienteid = 3 WHERE clienteid = vid;
    INSERT INTO clientebaja (clienteid, motivobajaid, fecha, serie)
    VALUES (vid, 5, vdia + interval '12 hours 10 minutes', 'ADM');
    UPDATE logcliente g SET fechahora = CASE WHEN s.n = 0 THEN timestamp '2025-01-20 11:00'
                                             ELSE vdia + interval '12 hours' END
    FROM (SELECT x.logclienteid, (row_number() OVER (ORDER BY x.logclienteid) - 1)::integer AS n
          FROM logcliente x WHERE x.clienteid = vid) s
    WHERE g.logclienteid = s.logclienteid;
  END IF;

  -- Member 7 was filed withdrawn; his log tells when he was admitted and when he left.
  IF EXISTS (SELECT 1 FROM cliente WHERE clienteid = 7 AND estatusclienteid = 3)
     AND (SELECT count(*) FROM logcliente WHERE clienteid = 7) = 1 THEN
    INSERT INTO logcliente (clienteid, fechahora, serie, datos)
    SELECT 7, timestamp '2025-03-10 10:00', 'ADM', jsonb_set(to_jsonb(c), '{estatusclienteid}', '2')
    FROM cliente c WHERE c.clienteid = 7;
    INSERT INTO logcliente (clienteid, fechahora, serie, datos)
    SELECT 7, timestamp '2026-09-18 12:30', 'ADM', to_jsonb(c) FROM cliente c WHERE c.clienteid = 7;
    DELETE FROM logcliente g
    WHERE g.clienteid = 7 AND g.logclienteid = (SELECT min(x.logclienteid) FROM logcliente x WHERE x.clienteid = 7);
  END IF;
END $demo$;

SELECT setval(pg_get_serial_sequence('cliente', 'clienteid'), greatest((SELECT max(clienteid) FROM cliente), 1));
UPDATE clientesolicitud SET ultimo = greatest(ultimo, (SELECT max(nosolicitud) FROM cliente));
