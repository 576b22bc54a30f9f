-- Employers of the demo clients and of a guarantor, a company nobody names yet, and the two solidarity groups
-- of the demo: "MUJERES EMPRENDEDORAS DEL CENTRO" of four members (ROSA ELENA MUÑOZ, an applicant without a
-- key, unmarked) and "COMERCIANTES DEL PORTAL" of five. Later loans go to these groups.
INSERT INTO empresa (empresaid, estadoid, municipioid, coloniaid, nombre, calle, noexterior, nointerior,
                     entrecalles, referenciadomicilio, codigopostal) VALUES
  (2, 21, 1, 1, 'SECRETARÍA DE EDUCACIÓN PÚBLICA DEL ESTADO', 'AV. REFORMA', '711', '', 'CALLE 7 NTE. Y CALLE 9 NTE.',
   'EDIFICIO DE GOBIERNO', 72000),
  (3, 21, 1, 4, 'TEXTILES DEL VALLE, S.A. DE C.V.', 'BLVD. 5 DE MAYO', '3902', 'NAVE 4', 'CALLE 39 PTE. Y CALLE 41 PTE.',
   'PARQUE INDUSTRIAL', 72534),
  (4, 21, 2, 10, 'HOSPITAL SAN JOSÉ DE CHOLULA', 'CALLE 14 ORIENTE', '1202', '', '5 DE MAYO Y 16 DE SEPTIEMBRE',
   'FRENTE A LA CLÍNICA DEL ISSSTE', 72810),
  (5, 9, 7, 25, 'SERVICIOS DE INGENIERÍA NARVARTE, S.C.', 'ANAXÁGORAS', '845', '201', 'LUZ SAVIÑÓN Y XOLA', '', 3020),
  (6, 21, 1, 1, 'REFACCIONARIA EL PISTÓN', 'CALLE 11 NORTE', '1408', '', 'AV. 14 PTE. Y AV. 16 PTE.',
   'JUNTO A LA GASOLINERA', 72000)
ON CONFLICT (empresaid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('empresa', 'empresaid'), greatest((SELECT max(empresaid) FROM empresa), 1));

UPDATE cliente SET empresaid = 2 WHERE clienteid = 4 AND empresaid IS NULL;
UPDATE cliente SET empresaconyugeid = 2 WHERE clienteid = 3 AND empresaconyugeid IS NULL;
UPDATE cliente SET empresaid = 5 WHERE clienteid = 9 AND empresaid IS NULL;
UPDATE cliente SET empresaid = 4 WHERE clienteid = 15 AND empresaid IS NULL;
UPDATE cliente SET empresaconyugeid = 4 WHERE clienteid = 16 AND empresaconyugeid IS NULL;

INSERT INTO grupo (grupoid, sucursalid, nombre, nointegrantes, horapago) VALUES
  (2, 1, 'MUJERES EMPRENDEDORAS DEL CENTRO', 4, '10:00'),
  (3, 1, 'COMERCIANTES DEL PORTAL', 5, '16:30')
ON CONFLICT (grupoid) DO NOTHING;
UPDATE grupo SET nointegrantes = 4 WHERE grupoid = 2 AND nointegrantes = 3;
SELECT setval(pg_get_serial_sequence('grupo', 'grupoid'), greatest((SELECT max(grupoid) FROM grupo), 1));
INSERT INTO integrante (clienteid, grupoid, nointegrante, marca) VALUES
  (2, 2, 1, 1), (4, 2, 2, 1), (6, 2, 3, 0), (5, 2, 4, 1),
  (3, 3, 1, 1), (10, 3, 2, 1), (12, 3, 3, 1), (15, 3, 4, 1), (16, 3, 5, 1)
ON CONFLICT ON CONSTRAINT integrante_cliente_grupo DO NOTHING;

-- The guarantor of the first client's loan works at the textile plant, which no client names; the parts shop
-- stays named by nobody.
DO $$
DECLARE
  vprestamo integer;
BEGIN
  IF to_regclass('public.aval') IS NULL OR NOT EXISTS (SELECT 1 FROM empresa WHERE empresaid = 3) THEN
    RETURN;
  END IF;
  SELECT min(p.prestamoid) INTO vprestamo FROM prestamo p WHERE p.clienteid = 2 AND p.producto = 'PI';
  IF vprestamo IS NULL OR EXISTS (SELECT 1 FROM aval a WHERE a.prestamoid = vprestamo) THEN
    RETURN;
  END IF;
  PERFORM iaval(3, vprestamo, 0, 1, 'HUGO', 'LIMÓN', 'PÉREZ', 'CALLE 9 SUR', '3105', '', 'AV. 31 PTE. Y AV. 33 PTE.',
                'CASA VERDE DE UN PISO', 72000, '2222404512', '2222350090', '2221876543', '', 1, 0, '07:00 A 15:00',
                '16:00 A 22:00', 11000, 0, 6500, 'SUPERVISOR DE TURNO EN TEXTILES DEL VALLE', 'HERMANO', 1, 1, 21);
END $$;
