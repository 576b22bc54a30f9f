-- The head office: branch 1, key MATRIZ (its schema matriz), accepting program version 1.0.15.
INSERT INTO sucursal (sucursalid, estadoid, municipioid, coloniaid, regionid, nombre, host, basedatos, esquema,
  calle, noexterior, nointerior, codigopostal, razonsocial, rfc, gerente, contador, homoclave, niveloperaciones,
  nivelprudencial, tasaisr, tasaiva, tasaide, parteexentaisr, parteexentaide, montopartesocial, leyendarecibo,
  centralizado, version, estatus, gerentegeneral, contadorgeneral, presidenteconsejo, presidentevigilancia,
  telefono, diascambiopassword, intentosfallidos, minutosinactividad, porcentajereserva)
VALUES (1, 14, 1, 1, 1, 'MATRIZ', 'LOCALHOST', 'ZELVO', 'MATRIZ',
  'AV. HIDALGO', '120', '', 44100, 'CAJA POPULAR SAN RAFAEL, S.C. DE A.P. DE R.L. DE C.V.', 'CPS9803126K4',
  'MARÍA GUADALUPE HERNÁNDEZ LÓPEZ', 'JOSÉ LUIS RAMÍREZ ORTEGA', 'MTZ', 2,
  2, 0.15, 16, 3, 0, 15000, 500, 'CONSERVE ESTE COMPROBANTE. NO ES VÁLIDO SIN EL SELLO Y LA FIRMA DEL CAJERO.',
  1, '1.0.15', 1, 'ROBERTO CARLOS MENDOZA SILVA', 'ANA LAURA GUTIÉRREZ PÉREZ', 'FRANCISCO JAVIER TORRES RUIZ',
  'MARTHA ELENA VARGAS CRUZ', '33 3614 2200', 90, 3, 15, 10)
ON CONFLICT (sucursalid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('sucursal', 'sucursalid'), (SELECT max(sucursalid) FROM sucursal));
SELECT zcreaesquema('MATRIZ');
