-- Client files of 2025 beside the history of clientes.sql: an application the branch rejected, and a married
-- couple of Cholula whose husband was born in Tlaxcala on a 29 February and works at the hospital (his
-- employer is set with the companies). Ids, application numbers and keys are 14 to 16, after the files of the
-- install month.
INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, medioseenteroid, motivoingresoid, municipionacid,
  estadonacid, tipoviviendaid, regimenbienesid, estadocivilid, tipoclienteid, personaid, estatusclienteid,
  localidadid, coloniaid, municipioid, estadoid, ocupacionid, nivelestudioid, nosolicitud,
  fechasolicitud, clave, nombre, paterno, materno, telefonocasa, telefonotrabajo, celular, fechanacimiento, edad,
  rfc, curp, ife, correo, calle, noexterior, nointerior, entrecalles, referenciadomicilio, codigopostal, sexo,
  tiempovivienda, ingresomensual, ingresoextra, gastomensual, dependienteseconomicos, edadesdependientes,
  compromisoahorro, periodoahorro, negociopropio, horariotrabajo, horariodomicilio, puesto, observaciones,
  razonsocial, seriealta, fechaalta)
SELECT v.id, 1, 'ADM', 'ADM', v.medio, v.motivo, v.munnac, v.edonac, v.vivienda, v.regimen, v.civil, 1, 1,
       v.estatus, v.localidad, v.colonia, v.municipio, 21, v.ocupacion, v.estudio, v.id, v.fsol,
       CASE WHEN v.estatus = 2 THEN zclavecliente(1, v.id) ELSE ' ' END, v.nombre, v.paterno, v.materno,
       v.telcasa, v.teltrabajo, v.celular, v.fnac, date_part('year', age(current_date, v.fnac))::integer,
       v.rfc, v.curp, v.ife, v.correo, v.calle, v.noext, v.noint, v.entre, v.referencia, v.cp, v.sexo, v.tiempo,
       v.ingreso, v.extra, v.gasto, v.dependientes, v.edades, v.compromiso, v.periodo, v.negocio, v.htrabajo,
       v.hdomicilio, v.puesto, v.obs, '', 'ADM', v.fsol::timestamp + interval '10 hours'
FROM (VALUES
  -- id, medio, motivo, munnac, edonac, vivienda, regimen, civil, estatus, localidad, colonia, municipio,
  -- ocupacion, estudio, fsol
  (14, 4, 2, 1, 21, 2, 1, 1, 4, 1, 5, 1, 19, 3, date '2025-06-16',
   'GERARDO', 'IBARRA', 'LUNA', '', '', '2225589014', date '1992-09-23', 'IALG920923J65', 'IALG920923HPLBNR09',
   '', '', 'CALLE 16 DE SEPTIEMBRE', '4102', '', 'AV. 41 PTE. Y AV. 43 PTE.', '', 72570, 0, '1 AÑO',
   8000.00, 0.00, 7500.00, 0, '', 0.00, 0, 0, '', '', 'CHOFER',
   'Rechazada: el comprobante de domicilio no corresponde', ''),
  (15, 1, 1, 10, 29, 1, 2, 2, 2, 5, 11, 2, 10, 5, date '2025-11-17',
   'ALEJANDRO', 'CUAPIO', 'MENESES', '2222618840', '2222473300', '2226104477', date '1984-02-29', 'CUMA840229KT3',
   'CUMA840229HTLPNL07', 'CPMNAL84022929H300', 'alejandro.cuapio@correo.mx', 'CALLE 5 DE FEBRERO', '118', '',
   'CALLE 2 SUR Y CALLE 4 SUR', 'CASA BLANCA CON HERRERÍA VERDE', 72840, 0, '9 AÑOS', 16500.00, 2500.00,
   12000.00, 2, '11,7', 700.00, 15, 0, '07:00 A 15:00', '16:00 A 21:00', 'ENFERMERO', '', ''),
  (16, 1, 1, 1, 21, 1, 2, 2, 2, 5, 11, 2, 2, 4, date '2025-11-17',
   'LETICIA', 'VEGA', 'SOLANO', '2222618840', '', '2226109912', date '1986-07-08', 'VESL860708DF1',
   'VESL860708MPLGLT04', 'VGSLLT86070821M500', '', 'CALLE 5 DE FEBRERO', '118', '',
   'CALLE 2 SUR Y CALLE 4 SUR', 'CASA BLANCA CON HERRERÍA VERDE', 72840, 1, '9 AÑOS', 6000.00, 0.00, 3000.00,
   2, '11,7', 300.00, 15, 1, '09:00 A 14:00', '15:00 A 21:00', 'PROPIETARIA', 'Vende dulces típicos en el zócalo de Cholula', '')
) AS v(id, medio, motivo, munnac, edonac, vivienda, regimen, civil, estatus, localidad, colonia, municipio,
       ocupacion, estudio, fsol, nombre, paterno, materno, telcasa, teltrabajo, celular, fnac, rfc, curp,
       ife, correo, calle, noext, noint, entre, referencia, cp, sexo, tiempo, ingreso, extra, gasto, dependientes,
       edades, compromiso, periodo, negocio, htrabajo, hdomicilio, puesto, obs, razon)
ON CONFLICT (clienteid) DO NOTHING;

-- The couple point at each other.
UPDATE cliente SET clienteconyugeid = 16, nombreconyuge = 'LETICIA', paternoconyuge = 'VEGA',
                   maternoconyuge = 'SOLANO', ocupacionconyugeid = 2, puestoconyuge = 'PROPIETARIA'
WHERE clienteid = 15 AND clienteconyugeid IS NULL;
UPDATE cliente SET clienteconyugeid = 15, nombreconyuge = 'ALEJANDRO', paternoconyuge = 'CUAPIO',
                   maternoconyuge = 'MENESES', ocupacionconyugeid = 10, puestoconyuge = 'ENFERMERO'
WHERE clienteid = 16 AND clienteconyugeid IS NULL;

SELECT setval(pg_get_serial_sequence('cliente', 'clienteid'), greatest((SELECT max(clienteid) FROM cliente), 1));
UPDATE clientesolicitud SET ultimo = greatest(ultimo, (SELECT max(nosolicitud) FROM cliente));
