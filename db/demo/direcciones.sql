-- The 32 states with their CURP codes, and a few municipalities of Puebla, Mexico City and Tlaxcala with
-- their neighbourhoods, postal codes and localities. Two neighbourhoods of Puebla share a name.
INSERT INTO estado (estadoid, clave, nombre) VALUES
  (1, 'AS', 'AGUASCALIENTES'), (2, 'BC', 'BAJA CALIFORNIA'), (3, 'BS', 'BAJA CALIFORNIA SUR'),
  (4, 'CC', 'CAMPECHE'), (5, 'CL', 'COAHUILA DE ZARAGOZA'), (6, 'CM', 'COLIMA'), (7, 'CS', 'CHIAPAS'),
  (8, 'CH', 'CHIHUAHUA'), (9, 'DF', 'CIUDAD DE MÉXICO'), (10, 'DG', 'DURANGO'), (11, 'GT', 'GUANAJUATO'),
  (12, 'GR', 'GUERRERO'), (13, 'HG', 'HIDALGO'), (14, 'JC', 'JALISCO'), (15, 'MC', 'MÉXICO'),
  (16, 'MN', 'MICHOACÁN DE OCAMPO'), (17, 'MS', 'MORELOS'), (18, 'NT', 'NAYARIT'), (19, 'NL', 'NUEVO LEÓN'),
  (20, 'OC', 'OAXACA'), (21, 'PL', 'PUEBLA'), (22, 'QT', 'QUERÉTARO'), (23, 'QR', 'QUINTANA ROO'),
  (24, 'SP', 'SAN LUIS POTOSÍ'), (25, 'SL', 'SINALOA'), (26, 'SR', 'SONORA'), (27, 'TC', 'TABASCO'),
  (28, 'TS', 'TAMAULIPAS'), (29, 'TL', 'TLAXCALA'), (30, 'VZ', 'VERACRUZ DE IGNACIO DE LA LLAVE'),
  (31, 'YN', 'YUCATÁN'), (32, 'ZS', 'ZACATECAS')
ON CONFLICT (estadoid) DO NOTHING;

INSERT INTO municipio (municipioid, estadoid, nombre) VALUES
  (1, 21, 'PUEBLA'), (2, 21, 'SAN ANDRÉS CHOLULA'), (3, 21, 'SAN PEDRO CHOLULA'), (4, 21, 'ATLIXCO'),
  (5, 21, 'TEHUACÁN'), (6, 9, 'CUAUHTÉMOC'), (7, 9, 'BENITO JUÁREZ'), (8, 9, 'COYOACÁN'),
  (9, 29, 'TLAXCALA'), (10, 29, 'APIZACO')
ON CONFLICT (municipioid) DO NOTHING;

INSERT INTO colonia (coloniaid, estadoid, municipioid, nombre, codigopostal) VALUES
  (1, 21, 1, 'CENTRO', 72000), (2, 21, 1, 'EL CARMEN', 72530), (3, 21, 1, 'LA PAZ', 72160),
  (4, 21, 1, 'HUEXOTITLA', 72534), (5, 21, 1, 'SAN MANUEL', 72570), (6, 21, 1, 'JARDINES DE SAN MANUEL', 72570),
  (7, 21, 1, 'BELISARIO DOMÍNGUEZ', 72180), (8, 21, 1, 'AMOR', 72140), (9, 21, 1, 'ANZURES', 72530),
  (10, 21, 2, 'SAN ANDRÉS CHOLULA', 72810), (11, 21, 2, 'SANTA MARÍA TONANTZINTLA', 72840),
  (12, 21, 2, 'RESERVA TERRITORIAL ATLIXCÁYOTL', 72830),
  (13, 21, 3, 'CHOLULA DE RIVADAVIA CENTRO', 72760), (14, 21, 3, 'SAN MATÍAS COCOYOTLA', 72764),
  (15, 21, 4, 'ATLIXCO CENTRO', 74200), (16, 21, 4, 'ÁLVARO OBREGÓN', 74220),
  (17, 21, 5, 'TEHUACÁN CENTRO', 75700), (18, 21, 5, 'EL RIEGO', 75760),
  (19, 9, 6, 'CENTRO', 6000), (20, 9, 6, 'ROMA NORTE', 6700), (21, 9, 6, 'CONDESA', 6140),
  (22, 9, 6, 'JUÁREZ', 6600), (23, 9, 6, 'DOCTORES', 6720),
  (24, 9, 7, 'DEL VALLE CENTRO', 3100), (25, 9, 7, 'NARVARTE PONIENTE', 3020), (26, 9, 7, 'PORTALES NORTE', 3300),
  (27, 9, 7, 'NÁPOLES', 3810),
  (28, 9, 8, 'DEL CARMEN', 4100), (29, 9, 8, 'SANTA CATARINA', 4010), (30, 9, 8, 'VILLA COYOACÁN', 4000),
  (31, 29, 9, 'TLAXCALA CENTRO', 90000), (32, 29, 9, 'LA LOMA XICOHTÉNCATL', 90070),
  (33, 29, 10, 'APIZACO CENTRO', 90300), (34, 29, 10, 'SAN MARTÍN DE PORRES', 90337),
  -- Puebla has a second EL CARMEN, with a postal code of its own.
  (35, 21, 1, 'EL CARMEN', 72590)
ON CONFLICT (coloniaid) DO NOTHING;

INSERT INTO localidad (localidadid, estadoid, municipioid, clave, nombre, ambito) VALUES
  (1, 21, 1, '0001', 'HEROICA PUEBLA DE ZARAGOZA', 1), (2, 21, 1, '0046', 'SAN MIGUEL CANOA', 2),
  (3, 21, 1, '0023', 'SAN ANDRÉS AZUMIATLA', 2),
  (4, 21, 2, '0001', 'SAN ANDRÉS CHOLULA', 1), (5, 21, 2, '0010', 'SANTA MARÍA TONANTZINTLA', 1),
  (6, 21, 3, '0001', 'CHOLULA DE RIVADAVIA', 1), (7, 21, 4, '0001', 'ATLIXCO', 1),
  (8, 21, 5, '0001', 'TEHUACÁN', 1), (9, 9, 6, '0001', 'CUAUHTÉMOC', 1), (10, 9, 7, '0001', 'BENITO JUÁREZ', 1),
  (11, 9, 8, '0001', 'COYOACÁN', 1), (12, 29, 9, '0001', 'TLAXCALA DE XICOHTÉNCATL', 1),
  (13, 29, 10, '0001', 'CIUDAD DE APIZACO', 1)
ON CONFLICT (localidadid) DO NOTHING;

SELECT setval(pg_get_serial_sequence('estado', 'estadoid'), greatest((SELECT max(estadoid) FROM estado), 1));
SELECT setval(pg_get_serial_sequence('municipio', 'municipioid'), greatest((SELECT max(municipioid) FROM municipio), 1));
SELECT setval(pg_get_serial_sequence('colonia', 'coloniaid'), greatest((SELECT max(coloniaid) FROM colonia), 1));
SELECT setval(pg_get_serial_sequence('localidad', 'localidadid'), greatest((SELECT max(localidadid) FROM localidad), 1));
