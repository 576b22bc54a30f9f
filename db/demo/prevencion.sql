-- The demo institution's prevention parameters, a few watch-list entries and risk profiles.
INSERT INTO parametropld (parametropldid, claveorganosupervisor, nombreagente, paternoagente, maternoagente,
                          rfcagente, curpagente, montousd, claveentidad, abonosperiodo, liquidacionperiodoentrega,
                          considerarnivelriesgo, validarusuarios)
VALUES (1, 'SP001', 'LAURA', 'CASTILLO', 'MENDOZA', 'CAML7803156T2', 'CAML780315MPLSNR04', 7500.00, 'K7', 10, 1, 1,
        0)
ON CONFLICT (parametropldid) DO NOTHING;

INSERT INTO listapld (listapldid, tipolistapldid, nombre, paterno, materno, rfc, alias, direccion) VALUES
  (1, 1, 'ROBERTO', 'ALCÁNTARA', 'GUZMÁN', 'AAGR6702148N1', '', 'PALACIO MUNICIPAL, PUEBLA, PUE.'),
  (2, 2, 'ERNESTO', 'VILLALOBOS', 'QUIROZ', '', 'EL INGE', 'DOMICILIO DESCONOCIDO'),
  (3, 5, 'IMPORTADORA DEL GOLFO, S.A. DE C.V.', '', '', 'IGO1104059K2', '', 'VERACRUZ, VER.')
ON CONFLICT (listapldid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('listapld', 'listapldid'), greatest((SELECT max(listapldid) FROM listapld), 1));

INSERT INTO clientepld (clienteid, nivelriesgoid) VALUES (2, 1), (5, 2), (8, 2)
ON CONFLICT ON CONSTRAINT clientepld_cliente DO NOTHING;
