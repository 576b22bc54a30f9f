-- Employers of the demo clients, and a solidarity group of three members.
INSERT INTO empresa (empresaid, estadoid, municipioid, coloniaid, nombre, calle, noexterior, nointerior,
                     entrecalles, referenciadomicilio, codigopostal) VALUES
  (2, 21, 1, 1, 'SECRETARÍA DE EDUCACIÓN PÚBLICA DEL ESTADO', 'AV. REFORMA', '711', '', 'CALLE 7 NTE. Y CALLE 9 NTE.',
   'EDIFICIO DE GOBIERNO', 72000),
  (3, 21, 1, 4, 'TEXTILES DEL VALLE, S.A. DE C.V.', 'BLVD. 5 DE MAYO', '3902', 'NAVE 4', 'CALLE 39 PTE. Y CALLE 41 PTE.',
   'PARQUE INDUSTRIAL', 72534),
  (4, 21, 2, 10, 'HOSPITAL SAN JOSÉ DE CHOLULA', 'CALLE 14 ORIENTE', '1202', '', '5 DE MAYO Y 16 DE SEPTIEMBRE',
   'FRENTE A LA CLÍNICA DEL ISSSTE', 72810),
  (5, 9, 7, 25, 'SERVICIOS DE INGENIERÍA NARVARTE, S.C.', 'ANAXÁGORAS', '845', '201', 'LUZ SAVIÑÓN Y XOLA', '', 3020)
ON CONFLICT (empresaid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('empresa', 'empresaid'), greatest((SELECT max(empresaid) FROM empresa), 1));

UPDATE cliente SET empresaid = 2 WHERE clienteid = 4 AND empresaid IS NULL;
UPDATE cliente SET empresaconyugeid = 2 WHERE clienteid = 3 AND empresaconyugeid IS NULL;
UPDATE cliente SET empresaid = 5 WHERE clienteid = 9 AND empresaid IS NULL;
UPDATE cliente SET empresaid = 4 WHERE clienteid = 15 AND empresaid IS NULL;
UPDATE cliente SET empresaconyugeid = 4 WHERE clienteid = 16 AND empresaconyugeid IS NULL;

INSERT INTO grupo (grupoid, sucursalid, nombre, nointegrantes, horapago) VALUES
  (2, 1, 'MUJERES EMPRENDEDORAS DEL CENTRO', 3, '10:00')
ON CONFLICT (grupoid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('grupo', 'grupoid'), greatest((SELECT max(grupoid) FROM grupo), 1));
INSERT INTO integrante (clienteid, grupoid, nointegrante, marca) VALUES (2, 2, 1, 1), (4, 2, 2, 1), (6, 2, 3, 0)
ON CONFLICT ON CONSTRAINT integrante_cliente_grupo DO NOTHING;
