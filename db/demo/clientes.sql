-- A handful of client files of the head office: members, an application, a withdrawn member, a married
-- couple, a legal person and a client living in Mexico City. Keys follow the branch's key form.
INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, medioseenteroid, motivoingresoid, municipionacid,
  estadonacid, tipoviviendaid, regimenbienesid, estadocivilid, tipoclienteid, personaid, estatusclienteid,
  localidadid, coloniaid, municipioid, estadoid, ocupacionid, nivelestudioid, nosolicitud, fechasolicitud, clave,
  nombre, paterno, materno, telefonocasa, celular, fechanacimiento, edad, rfc, curp, ife, correo, calle,
  noexterior, nointerior, entrecalles, referenciadomicilio, codigopostal, sexo, tiempovivienda, ingresomensual,
  gastomensual, dependienteseconomicos, edadesdependientes, compromisoahorro, periodoahorro, negociopropio,
  puesto, observaciones, razonsocial, seriealta, fechaalta)
SELECT v.id, 1, 'ADM', 'ADM', v.medio, v.motivo, v.munnac, v.edonac, v.vivienda, v.regimen, v.civil, 1,
       v.persona, v.estatus, v.localidad, v.colonia, v.municipio, v.estado, v.ocupacion, v.estudio, v.solicitud,
       v.fsol, CASE WHEN v.numclave > 0 THEN zclavecliente(1, v.numclave) ELSE ' ' END, v.nombre, v.paterno,
       v.materno, v.telcasa, v.celular, v.fnac,
       CASE WHEN v.persona = 1 THEN date_part('year', age(current_date, v.fnac))::integer ELSE 0 END,
       v.rfc, v.curp, v.ife, v.correo, v.calle, v.noext, v.noint, v.entre, v.referencia, v.cp, v.sexo, v.tiempo,
       v.ingreso, v.gasto, v.dependientes, v.edades, v.compromiso, v.periodo, v.negocio, v.puesto, v.obs,
       v.razon, 'ADM', v.fsol::timestamp + interval '10 hours'
FROM (VALUES
  -- id, medio, motivo, munnac, edonac, vivienda, regimen, civil, persona, estatus, localidad, colonia,
  -- municipio, estado, ocupacion, estudio, solicitud, fsol, numclave
  (2, 1, 1, 1, 21, 1, 1, 1, 1, 2, 1, 1, 1, 21, 2, 3, 1, date '2026-06-15', 1,
   'MARÍA GUADALUPE', 'HERNÁNDEZ', 'LÓPEZ', '2222423310', '2221557890', date '1985-03-12', 'HELG850312KJ4',
   'HELG850312MPLRPD09', 'HRLPGD85031221M400', 'lupita.hernandez@correo.mx', 'AV. 5 DE MAYO', '1204', '',
   'CALLE 12 PTE. Y CALLE 14 PTE.', 'FRENTE AL MERCADO LA VICTORIA', 72000, 1, '8 AÑOS', 12500.00, 7800.00,
   2, '12,9', 500.00, 15, 1, 'PROPIETARIA', 'Vende ropa en el mercado municipal', ''),
  (3, 2, 2, 1, 21, 1, 2, 2, 1, 2, 1, 4, 1, 21, 15, 3, 2, date '2026-08-03', 2,
   'JOSÉ LUIS', 'PEÑA', 'RAMÍREZ', '2222310045', '2226781234', date '1978-07-21', 'PERL780721H52',
   'PERL780721HPLXMS04', 'PXRMLS78072121H300', '', 'PRIV. 16 DE SEPTIEMBRE', '4507', 'B',
   'BLVD. 5 DE MAYO Y CALLE 43 SUR', 'CASA AZUL CON PORTÓN NEGRO', 72534, 0, '15 AÑOS', 18000.00, 11000.00,
   3, '17,14,8', 800.00, 15, 0, 'CARPINTERO', '', ''),
  (4, 1, 1, 2, 21, 1, 2, 2, 1, 2, 1, 4, 1, 21, 8, 6, 3, date '2026-08-03', 3,
   'ANA ISABEL', 'MARTÍNEZ', 'SÁNCHEZ', '2222310045', '2229014567', date '1980-11-02', 'MASA801102QW7',
   'MASA801102MPLRNN01', 'MRSNAN80110221M200', 'ana.martinez@correo.mx', 'PRIV. 16 DE SEPTIEMBRE', '4507', 'B',
   'BLVD. 5 DE MAYO Y CALLE 43 SUR', 'CASA AZUL CON PORTÓN NEGRO', 72534, 1, '15 AÑOS', 9500.00, 3000.00,
   3, '17,14,8', 300.00, 15, 0, 'PROFESORA', 'Maestra de primaria', ''),
  (5, 5, 3, 6, 9, 2, 1, 1, 1, 2, 1, 3, 1, 21, 40, 6, 4, date '2026-10-20', 4,
   'PATRICK', 'O''BRIEN', 'GARCÍA', '', '2223345566', date '1990-04-15', 'OIGP900415T83', 'OIGP900415HDFBRT05',
   'OBGRPT90041509H100', 'pobrien@correo.mx', 'CALLE 25 SUR', '908', '3', 'AV. JUÁREZ Y CALLE 27 SUR',
   'EDIFICIO DE LADRILLO', 72160, 0, '2 AÑOS', 26000.00, 15500.00, 0, '', 1500.00, 30, 0, 'CONSULTOR', '', ''),
  (6, 2, 1, 1, 21, 2, 1, 1, 1, 1, 1, 1, 1, 21, 20, 3, 5, date '2026-12-02', 0,
   'ROSA ELENA', 'MUÑOZ', 'CRUZ', '', '2225553412', date '1995-02-14', 'MUCR950214LM2', 'MUCR950214MPLXRS08',
   'MXCRRS95021421M500', '', 'CALLE 3 NORTE', '210', '', 'AV. REFORMA Y CALLE 5 PTE.', 'JUNTO A LA FARMACIA',
   72000, 1, '1 AÑO', 7000.00, 5200.00, 1, '3', 200.00, 7, 1, 'COSTURERA', 'Solicitud en revisión', ''),
  (7, 6, 2, 4, 21, 1, 1, 4, 1, 3, 7, 15, 4, 21, 35, 2, 6, date '2025-03-10', 5,
   'MIGUEL ÁNGEL', 'TORRES', 'VÁZQUEZ', '2444461122', '2441238765', date '1970-09-30', 'TOVM700930D41',
   'TOVM700930HPLRZG02', 'TRVZMG70093021H600', '', 'AV. INDEPENDENCIA', '33', '', 'CALLE 3 PTE. Y CALLE 5 PTE.',
   '', 74200, 0, '30 AÑOS', 15000.00, 9000.00, 2, '20,18', 400.00, 15, 1, 'MAESTRO DE OBRA', '', ''),
  (8, 2, 2, 1, 21, NULL, NULL, NULL, 2, 2, 1, 7, 1, 21, 24, NULL, 7, date '2026-11-05', 6,
   'JORGE', 'GÓMEZ', 'FLORES', '2222487766', '2221102030', date '2005-01-01', 'AGU050101AB3',
   'GOFJ650505HPLMLR03', 'GMFLJR65050521H700', 'contacto@laguadalupana.mx', 'AV. 18 PONIENTE', '502', '',
   'CALLE 5 NTE. Y CALLE 7 NTE.', 'ESQUINA CON BODEGA AMARILLA', 72180, 0, '', 0.00, 0.00, 0, '', 0.00, 0, 0,
   'REPRESENTANTE LEGAL', '', 'ABARROTES LA GUADALUPANA, S.A. DE C.V.'),
  (9, 3, 1, 7, 9, 2, 1, 1, 1, 2, 10, 25, 7, 9, 13, 6, 8, date '2026-12-07', 7,
   'CARMEN', 'RODRÍGUEZ', 'JIMÉNEZ', '5556871234', '5512345678', date '1988-12-24', 'ROJC881224PE9',
   'ROJC881224MDFDMR06', 'RDJMCR88122409M800', 'carmen.rodriguez@correo.mx', 'PITÁGORAS', '1120', '5',
   'LUZ SAVIÑÓN Y EUGENIA', 'FRENTE AL PARQUE', 3020, 1, '4 AÑOS', 21000.00, 14000.00, 0, '', 1000.00, 30, 0,
   'INGENIERA', '', '')
) AS v(id, medio, motivo, munnac, edonac, vivienda, regimen, civil, persona, estatus, localidad, colonia,
       municipio, estado, ocupacion, estudio, solicitud, fsol, numclave, nombre, paterno, materno, telcasa,
       celular, fnac, rfc, curp, ife, correo, calle, noext, noint, entre, referencia, cp, sexo, tiempo, ingreso,
       gasto, dependientes, edades, compromiso, periodo, negocio, puesto, obs, razon)
ON CONFLICT (clienteid) DO NOTHING;

-- The married couple point at each other.
UPDATE cliente SET clienteconyugeid = 4, nombreconyuge = 'ANA ISABEL', paternoconyuge = 'MARTÍNEZ',
                   maternoconyuge = 'SÁNCHEZ', ocupacionconyugeid = 8, puestoconyuge = 'PROFESORA'
WHERE clienteid = 3 AND clienteconyugeid IS NULL;
UPDATE cliente SET clienteconyugeid = 3, nombreconyuge = 'JOSÉ LUIS', paternoconyuge = 'PEÑA',
                   maternoconyuge = 'RAMÍREZ', ocupacionconyugeid = 15, puestoconyuge = 'CARPINTERO'
WHERE clienteid = 4 AND clienteconyugeid IS NULL;

-- The withdrawn member left because he moved away.
INSERT INTO clientebaja (clienteid, motivobajaid, fecha, serie)
SELECT 7, 2, timestamp '2026-09-18 12:30', 'ADM'
WHERE NOT EXISTS (SELECT 1 FROM clientebaja b WHERE b.clienteid = 7);

SELECT setval(pg_get_serial_sequence('cliente', 'clienteid'), greatest((SELECT max(clienteid) FROM cliente), 1));
UPDATE clientesolicitud SET ultimo = greatest(ultimo, (SELECT max(nosolicitud) FROM cliente));
INSERT INTO clienteclave (sucursalid, ultimo) VALUES (1, 7)
ON CONFLICT (sucursalid) DO UPDATE SET ultimo = greatest(clienteclave.ultimo, excluded.ultimo);

-- Notices on the board: one in force (for two months from the install day), one expired.
INSERT INTO tablon (tablonid, sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia) VALUES
  (1, 1, 'ADM', 2, date '2026-11-20', 'Socia con dos pagos atrasados de su crédito; invitarla a pasar a cobranza.',
   1, current_date + 60),
  (2, 1, 'ADM', 7, date '2025-08-01', 'Avisar al socio que su baja quedó registrada.', 1, date '2025-09-30')
ON CONFLICT (tablonid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('tablon', 'tablonid'), greatest((SELECT max(tablonid) FROM tablon), 1));
