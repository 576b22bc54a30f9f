-- Occupations and lines of business. c1 is the activity's money-laundering risk (1 low, 2 medium, 3 high),
-- c2 its economic sector (two-digit SCIAN code).
INSERT INTO ocupacion (ocupacionid, c1, c2, nombre) VALUES
  (1, 1, 81, 'EMPLEADO(A)'), (2, 2, 46, 'COMERCIANTE'), (3, 1, 11, 'AGRICULTOR'), (4, 2, 11, 'GANADERO'),
  (5, 1, 81, 'AMA DE CASA'), (6, 1, 61, 'ESTUDIANTE'), (7, 1, 81, 'JUBILADO(A) O PENSIONADO(A)'),
  (8, 1, 61, 'PROFESOR(A)'), (9, 1, 62, 'MÉDICO'), (10, 1, 62, 'ENFERMERO(A)'), (11, 2, 54, 'ABOGADO(A)'),
  (12, 2, 54, 'CONTADOR(A)'), (13, 1, 54, 'INGENIERO(A)'), (14, 1, 23, 'ALBAÑIL'), (15, 1, 31, 'CARPINTERO'),
  (16, 1, 81, 'ELECTRICISTA'), (17, 1, 81, 'PLOMERO'), (18, 1, 81, 'MECÁNICO'), (19, 1, 48, 'CHOFER'),
  (20, 1, 31, 'COSTURERA'), (21, 1, 81, 'ESTILISTA'), (22, 1, 72, 'COCINERO(A)'), (23, 1, 31, 'PANADERO'),
  (24, 2, 46, 'TIENDA DE ABARROTES'), (25, 1, 31, 'ARTESANO(A)'), (26, 1, 31, 'OBRERO(A)'),
  (27, 2, 93, 'POLICÍA'), (28, 3, 93, 'SERVIDOR PÚBLICO'), (29, 1, 81, 'TRABAJADOR(A) DEL HOGAR'),
  (30, 1, 48, 'TAXISTA'), (31, 1, 31, 'HERRERO'), (32, 2, 72, 'VENTA DE ALIMENTOS'),
  (33, 2, 31, 'FABRICACIÓN DE MUEBLES'), (34, 2, 81, 'TALLER AUTOMOTRIZ'), (35, 2, 23, 'CONSTRUCCIÓN'),
  (36, 2, 72, 'RESTAURANTE'), (37, 2, 48, 'TRANSPORTE DE CARGA'), (38, 3, 43, 'COMERCIO AL POR MAYOR'),
  (39, 3, 52, 'CASA DE CAMBIO'), (40, 2, 54, 'SERVICIOS PROFESIONALES')
ON CONFLICT (ocupacionid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('ocupacion', 'ocupacionid'), greatest((SELECT max(ocupacionid) FROM ocupacion), 1));
