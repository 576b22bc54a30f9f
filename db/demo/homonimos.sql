-- An applicant of the head office who carries nearly the name of member 2 (MARÍA GUADALUPE HERNÁNDEZ LÓPEZ):
-- the homonym list finds them both. An application without a key, so the client search does not offer her.
-- Her id follows the others; she is found by name.
INSERT INTO cliente (sucursalid, promotor, usuario, medioseenteroid, motivoingresoid, municipionacid, estadonacid,
  tipoviviendaid, regimenbienesid, estadocivilid, tipoclienteid, personaid, estatusclienteid, localidadid,
  coloniaid, municipioid, estadoid, ocupacionid, nivelestudioid, nosolicitud, fechasolicitud, clave, nombre,
  paterno, materno, celular, fechanacimiento, edad, rfc, curp, ife, calle, noexterior, codigopostal, sexo,
  tiempovivienda, ingresomensual, gastomensual, puesto, observaciones, razonsocial, seriealta, fechaalta)
SELECT 1, 'ADM', 'ADM', 1, 1, 1, 21, 1, 1, 1, 1, 1, 1, 1, 1, 1, 21, 2, 3, ztomasolicitud(0), date '2026-04-20', ' ', 'MARÍA',
       'HERNÁNDEZ', 'LÓPEZ', '2227104455', date '1992-07-08', date_part('year', age(current_date, date '1992-07-08'))::integer,
       frfc('HERNÁNDEZ', 'LÓPEZ', 'MARÍA', '1992-07-08'), fcurp('HERNÁNDEZ', 'LÓPEZ', 'MARÍA', '1992-07-08', 1, 21),
       'HRLPMR92070821M300', 'CALLE 9 NORTE', '1402', 72000, 1, '3 AÑOS', 8200.00, 5100.00, 'COMERCIANTE',
       'SOLICITUD EN REVISIÓN', '', 'ADM', timestamp '2026-04-20 10:00'
WHERE NOT EXISTS (SELECT 1 FROM cliente c WHERE c.paterno = 'HERNÁNDEZ' AND c.materno = 'LÓPEZ' AND c.nombre = 'MARÍA');
