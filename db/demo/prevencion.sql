-- The demo institution's prevention parameters, watch-list entries of every list type, and risk profiles.
INSERT INTO parametropld (parametropldid, claveorganosupervisor, nombreagente, paternoagente, maternoagente,
                          rfcagente, curpagente, montousd, claveentidad, abonosperiodo, liquidacionperiodoentrega,
                          considerarnivelriesgo, validarusuarios)
VALUES (1, 'SP001', 'LAURA', 'CASTILLO', 'MENDOZA', 'CAML7803156T2', 'CAML780315MPLSNR04', 7500.00, 'K7', 10, 1, 1,
        0)
ON CONFLICT (parametropldid) DO NOTHING;

INSERT INTO listapld (listapldid, tipolistapldid, nombre, paterno, materno, rfc, alias, direccion) VALUES
  (1, 1, 'ROBERTO', 'ALCÁNTARA', 'GUZMÁN', 'AAGR6702148N1', '', 'PALACIO MUNICIPAL, PUEBLA, PUE.'),
  (2, 2, 'ERNESTO', 'VILLALOBOS', 'QUIROZ', '', 'EL INGE', 'DOMICILIO DESCONOCIDO'),
  (3, 5, 'IMPORTADORA DEL GOLFO, S.A. DE C.V.', '', '', 'IGO1104059K2', '', 'VERACRUZ, VER.'),
  (4, 1, 'LUIS FERNANDO', 'BRISEÑO', 'ACOSTA', 'BIAL710305QW2', '', 'PALACIO DE GOBIERNO, TLAXCALA, TLAX.'),
  (5, 1, 'GUADALUPE', 'ZAMUDIO', 'ORTEGA', 'ZAOG681120JH1', 'LUPITA', 'CONGRESO DEL ESTADO, PUEBLA, PUE.'),
  (6, 1, 'IÑAKI', 'O''FARRILL', 'MENDIETA', 'OAMI750412RT6', '', 'SECRETARÍA DE FINANZAS, PUEBLA, PUE.'),
  (7, 2, 'BLANCA ESTELA', 'REBOLLEDO', 'SANDOVAL', '', 'LA GÜERA', 'DOMICILIO DESCONOCIDO'),
  (8, 2, 'COMERCIALIZADORA PANTERA, S.A. DE C.V.', '', '', 'CPA0903125R8', '', 'CIUDAD JUÁREZ, CHIH.'),
  (9, 3, 'JOAQUÍN', 'ARELLANO', 'FÉLIX', '', 'EL INGENIERO', 'CULIACÁN, SIN.'),
  (10, 3, 'ABASTECEDORA DEL PACÍFICO LTD', '', '', '', '', 'CIUDAD DE PANAMÁ, PANAMÁ'),
  (11, 4, 'YONG CHOL', 'KIM', '', '', '', 'PYONGYANG'),
  (12, 4, 'ABDUL RAHMAN', 'AL HASSAN', '', '', 'ABU YUSUF', ''),
  (13, 5, 'OSVALDO', 'PERALTA', 'CUEVAS', 'PECO800917LK3', '', 'CALLE 9 SUR 1204, PUEBLA, PUE.'),
  (14, 5, 'MARISOL', 'TREVIÑO', 'GALINDO', 'TEGM851030HN8', 'LA CHOLE', 'AV. REFORMA 310, CHOLULA, PUE.'),
  (15, 2, 'ARTURO', 'MONTAÑO', 'SALAZAR', '', '', 'ZONA CENTRO, TEHUACÁN, PUE.'),
  -- A client of the institution on its own list: the monitoring lists her operations.
  (16, 5, 'ABARROTES LA GUADALUPANA, S.A. DE C.V.', '', '', 'AGU050101AB3', '', 'AV. 18 PONIENTE 502, PUEBLA, PUE.')
ON CONFLICT (listapldid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('listapld', 'listapldid'), greatest((SELECT max(listapldid) FROM listapld), 1));

-- Each profile from the day after the client's application; Patrick O'Brien's level rose in November, so the
-- list of October shows him low and that of November medium.
INSERT INTO clientepld (clienteid, nivelriesgoid, actualizado) VALUES
  (2, 1, '2026-06-16 10:00'), (5, 1, '2026-10-21 10:00'), (8, 2, '2026-11-06 10:00')
ON CONFLICT ON CONSTRAINT clientepld_cliente DO NOTHING;
UPDATE clientepld SET nivelriesgoid = 2, actualizado = '2026-11-18 12:00'
WHERE clienteid = 5 AND nivelriesgoid = 1 AND actualizado = '2026-10-21 10:00';
