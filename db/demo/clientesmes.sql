-- Client files of the month the demo is installed in, so the client list opens on something whatever the
-- day: a member with an apostrophe in her surname, a legal person, a member with notices on the board and a
-- pending application. Dates count back from the install day and stay inside its month; ids, application
-- numbers and keys are 10 to 13, after the fixed history of clientes.sql.
INSERT INTO cliente (clienteid, sucursalid, promotor, usuario, medioseenteroid, motivoingresoid, municipionacid,
  estadonacid, tipoviviendaid, regimenbienesid, estadocivilid, tipoclienteid, personaid, estatusclienteid,
  localidadid, coloniaid, municipioid, estadoid, ocupacionid, nivelestudioid, nosolicitud, fechasolicitud, clave,
  nombre, paterno, materno, telefonocasa, celular, fechanacimiento, edad, rfc, curp, ife, correo, calle,
  noexterior, nointerior, entrecalles, referenciadomicilio, codigopostal, sexo, tiempovivienda, ingresomensual,
  gastomensual, dependienteseconomicos, edadesdependientes, compromisoahorro, periodoahorro, negociopropio,
  puesto, observaciones, razonsocial, seriealta, fechaalta)
SELECT v.id, 1, 'ADM', 'ADM', v.medio, v.motivo, v.munnac, v.edonac, v.vivienda, v.regimen, v.civil, v.tipo,
       v.persona, v.estatus, 1, v.colonia, 1, 21, v.ocupacion, v.estudio, v.id, f.fsol,
       CASE WHEN v.estatus = 2 THEN zclavecliente(1, v.id) ELSE ' ' END, v.nombre, v.paterno, v.materno,
       v.telcasa, v.celular, v.fnac,
       CASE WHEN v.persona = 1 THEN date_part('year', age(current_date, v.fnac))::integer ELSE 0 END,
       v.rfc, v.curp, v.ife, v.correo, v.calle, v.noext, v.noint, v.entre, v.referencia, v.cp, v.sexo, v.tiempo,
       v.ingreso, v.gasto, v.dependientes, v.edades, v.compromiso, v.periodo, v.negocio, v.puesto, v.obs,
       v.razon, 'ADM', f.fsol::timestamp + interval '10 hours'
FROM (VALUES
  -- id, days before the install day, medio, motivo, munnac, edonac, vivienda, regimen, civil, tipo, persona,
  -- estatus, colonia, ocupacion, estudio
  (10, 3, 1, 1, 1, 21, 1, 1, 1, 1, 1, 2, 1, 8, 6,
   'FRANCESCA', 'D''ANGELO', 'RUIZ', '2222451890', '2224567812', date '1987-05-19', 'AERF870519MX2',
   'AERF870519MPLNZR03', 'DNRZFR87051921M100', 'francesca.dangelo@correo.mx', 'CALLE 7 SUR', '1510', '2',
   'AV. 15 PTE. Y AV. 17 PTE.', 'FRENTE A LA PAPELERÍA', 72000, 1, '6 AÑOS', 14000.00, 8500.00, 1, '9',
   600.00, 15, 0, 'PROFESORA', 'Maestra de secundaria', ''),
  (11, 2, 3, 2, 1, 21, NULL, NULL, NULL, 1, 2, 2, 4, 23, NULL,
   'RAÚL', 'CASTILLO', 'MORENO', '2222339010', '2227781245', date '2019-02-11', 'PEO190211RT5',
   'CAMR760812HPLSRL05', 'CSMRRL76081221H900', 'ventas@laespiga.mx', 'AV. 11 SUR', '3302', '',
   'CALLE 33 PTE. Y CALLE 35 PTE.', 'LOCAL CON TOLDO VERDE', 72534, 0, '', 0.00, 0.00, 0, '', 0.00, 0, 0,
   'REPRESENTANTE LEGAL', '', 'PANIFICADORA LA ESPIGA, S.A. DE C.V.'),
  (12, 1, 2, 1, 1, 21, 1, 1, 4, 1, 1, 2, 1, 32, 3,
   'ERNESTO', 'SALGADO', 'ORTIZ', '', '2226603344', date '1962-10-08', 'SAOE621008PL7', 'SAOE621008HPLLRR06',
   'SLORER62100821H400', '', 'CALLE 2 NORTE', '805', '', 'AV. 8 OTE. Y AV. 10 OTE.', 'PUESTO DE TAMALES',
   72000, 0, '20 AÑOS', 9000.00, 6000.00, 0, '', 250.00, 7, 1, 'COMERCIANTE', 'Vende tamales en el portal', ''),
  (13, 0, 2, 1, 1, 21, 1, 1, 1, 2, 1, 1, 3, 6, 4,
   'VALERIA', 'NÚÑEZ', 'AGUILAR', '2222876501', '', date '2012-01-23', 'NUAV120123HX1', 'NUAV120123MPLXGL02',
   '', '', 'CALLE 21 SUR', '2704', '', 'AV. 27 PTE. Y AV. 29 PTE.', 'CASA DE DOS PISOS COLOR CREMA', 72160, 1,
   '12 AÑOS', 0.00, 0.00, 0, '', 100.00, 30, 0, 'ESTUDIANTE', 'Solicitud de menor ahorradora', '')
) AS v(id, dias, medio, motivo, munnac, edonac, vivienda, regimen, civil, tipo, persona, estatus, colonia,
       ocupacion, estudio, nombre, paterno, materno, telcasa, celular, fnac, rfc, curp, ife, correo, calle, noext,
       noint, entre, referencia, cp, sexo, tiempo, ingreso, gasto, dependientes, edades, compromiso, periodo,
       negocio, puesto, obs, razon)
CROSS JOIN LATERAL (SELECT greatest(date_trunc('month', current_date)::date, current_date - v.dias) AS fsol) f
ON CONFLICT (clienteid) DO NOTHING;

-- The member with a stand at the market has two notices in force and one expired, all left the day he
-- applied.
INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia)
SELECT 1, 'ADM', c.clienteid, c.fechasolicitud, n.texto, 1, current_date + n.vence
FROM cliente c
CROSS JOIN (VALUES
  ('EL SOCIO AVISA QUE CAMBIARÁ SU PUESTO AL PORTAL HIDALGO; CONFIRMAR DOMICILIO EN SU PRÓXIMA VISITA.', -1),
  ('PRESENTAR COMPROBANTE DE DOMICILIO ACTUALIZADO ANTES DE SU SIGUIENTE RETIRO.', 30),
  ('EL SOCIO SOLICITA QUE SE LE LLAME AL CELULAR Y NO AL TELÉFONO DE CASA.', 90)
) AS n(texto, vence)
WHERE c.clienteid = 12 AND NOT EXISTS (SELECT 1 FROM tablon t WHERE t.clienteid = 12);

-- Ids and application numbers go on after them. The key counter is left to the history: the next key steps
-- over the keys already taken.
SELECT setval(pg_get_serial_sequence('cliente', 'clienteid'), greatest((SELECT max(clienteid) FROM cliente), 1));
UPDATE clientesolicitud SET ultimo = greatest(ultimo, (SELECT max(nosolicitud) FROM cliente));
