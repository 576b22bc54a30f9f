-- The small two-column catalogues (id, description) that the combos show, and their s<name>(id) selects:
-- a null or non-positive id lists every row in id order, any other id returns that row.
-- Tables: region, departamento, clasificacioncredito, clasificacionproducto, condicionpago, estadocivil,
-- estatuscliente, estatusprestamo, finalidad, medioseentero, motivobaja, motivoingreso, nivelestudio, persona,
-- regimenbienes, tipoasentamiento, tipocliente, tipogarantia, tipotablaamortizacion, tipovivienda,
-- calificacionburo, tipointegrante, estatuscontrato, nivelriesgo. Each has <name>id and descripcion, the width
-- being the one the program's record holds.
DO $do$
DECLARE
  c record;
BEGIN
  FOR c IN SELECT * FROM (VALUES
      ('region', 'sregion', 50), ('departamento', 'sdepartamento', 50),
      ('clasificacioncredito', 'sclasificacioncredito', 80),
      ('clasificacionproducto', 'sclasificacionproducto', 80),
      ('condicionpago', 'scondicionpago', 80), ('estadocivil', 'sestadocivil', 40),
      ('estatuscliente', 'sestatuscliente', 40), ('estatusprestamo', 'sestatusprestamo', 40),
      ('finalidad', 'sfinalidad', 80), ('medioseentero', 'smedioseentero', 40),
      ('motivobaja', 'smotivobaja', 80), ('motivoingreso', 'smotivoingreso', 40),
      ('nivelestudio', 'snivelestudio', 40), ('persona', 'spersona', 40),
      ('regimenbienes', 'sregimenbienes', 40), ('tipoasentamiento', 'stipoasentamiento', 80),
      ('tipocliente', 'stipocliente', 50), ('tipogarantia', 'stipogarantia', 50),
      ('tipotablaamortizacion', 'stipotablaamortizacion', 40), ('tipovivienda', 'stipovivienda', 40),
      ('calificacionburo', 'scalificacionburo', 40), ('tipointegrante', 'stipointegrante', 50),
      ('estatuscontrato', 'sestatuscontrato', 40), ('nivelriesgo', 'snivelriesgo', 30))
    AS v(tabla, funcion, ancho)
  LOOP
    EXECUTE format($f$
      CREATE TABLE IF NOT EXISTS %1$I (
        %2$I        serial PRIMARY KEY,
        descripcion varchar(%3$s) NOT NULL CHECK (btrim(descripcion) <> '')
      )$f$, c.tabla, c.tabla || 'id', c.ancho);
    EXECUTE format($f$
      CREATE OR REPLACE FUNCTION %1$I(pid integer)
      RETURNS TABLE (%2$I integer, descripcion varchar)
      LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $b$
        SELECT t.%2$I, t.descripcion FROM %3$I t
        WHERE pid IS NULL OR pid < 1 OR t.%2$I = pid
        ORDER BY t.%2$I;
      $b$$f$, c.funcion, c.tabla || 'id', c.tabla);
  END LOOP;
END $do$;

-- Seeds whose ids the program and the database rely on.
-- Client statuses: 1 application, 2 member (has a key), 3 withdrawn, 4 rejected; the client files allow
-- 1 -> {2, 4}, 2 -> {3}, 3 -> {2} and lock 4.
INSERT INTO estatuscliente (estatusclienteid, descripcion) VALUES
  (1, 'SOLICITUD'), (2, 'SOCIO'), (3, 'BAJA'), (4, 'RECHAZADO')
ON CONFLICT (estatusclienteid) DO NOTHING;
-- The client list tells a legal person by the description "MORAL".
INSERT INTO persona (personaid, descripcion) VALUES (1, 'FISICA'), (2, 'MORAL')
ON CONFLICT (personaid) DO NOTHING;
-- Marital status 2 is the married one; property regime 1 the one of everybody else.
INSERT INTO estadocivil (estadocivilid, descripcion) VALUES
  (1, 'SOLTERO(A)'), (2, 'CASADO(A)'), (3, 'DIVORCIADO(A)'), (4, 'VIUDO(A)'), (5, 'UNION LIBRE')
ON CONFLICT (estadocivilid) DO NOTHING;
INSERT INTO regimenbienes (regimenbienesid, descripcion) VALUES
  (1, 'NO APLICA'), (2, 'SOCIEDAD CONYUGAL'), (3, 'SEPARACION DE BIENES')
ON CONFLICT (regimenbienesid) DO NOTHING;
-- Loan statuses: an application is authorised (2) or rejected (7); an authorised loan is disbursed or
-- cancelled (5).
INSERT INTO estatusprestamo (estatusprestamoid, descripcion) VALUES
  (1, 'SOLICITUD'), (2, 'AUTORIZADO'), (3, 'VIGENTE'), (4, 'VENCIDO'), (5, 'CANCELADO'),
  (6, 'LIQUIDADO'), (7, 'RECHAZADO')
ON CONFLICT (estatusprestamoid) DO NOTHING;
-- Contract statuses: a new investment waits in 4 for its deposit; 4 may only be cancelled (3).
INSERT INTO estatuscontrato (estatuscontratoid, descripcion) VALUES
  (1, 'ACTIVO'), (2, 'VENCIDO'), (3, 'CANCELADO'), (4, 'POR DEPOSITAR')
ON CONFLICT (estatuscontratoid) DO NOTHING;
-- Status 2 is the matured investment that maturity processing sets; databases seeded before read "BLOQUEADO".
UPDATE estatuscontrato SET descripcion = 'VENCIDO' WHERE estatuscontratoid = 2 AND descripcion = 'BLOQUEADO';
-- Member types; an individual loan is stored with type 4.
INSERT INTO tipointegrante (tipointegranteid, descripcion) VALUES
  (1, 'PRESIDENTE'), (2, 'TESORERO'), (3, 'SECRETARIO'), (4, 'INTEGRANTE')
ON CONFLICT (tipointegranteid) DO NOTHING;

-- Guarantee types: 7 is a vehicle and 8 a property (the guarantee editor opens their fields); 2, 4, 5 and 6
-- pledge a savings contract of the borrower. Installs that seeded four types under other names take these.
INSERT INTO tipogarantia (tipogarantiaid, descripcion) VALUES
  (1, 'QUIROGRAFARIA'), (2, 'LÍQUIDA: AHORRO A LA VISTA'), (3, 'PRENDARIA: MAQUINARIA Y EQUIPO'),
  (4, 'LÍQUIDA: PARTE SOCIAL'), (5, 'LÍQUIDA: INVERSIÓN A PLAZO'), (6, 'LÍQUIDA: DEPÓSITO EN GARANTÍA'),
  (7, 'PRENDARIA: VEHÍCULO'), (8, 'HIPOTECARIA: INMUEBLE')
ON CONFLICT (tipogarantiaid) DO NOTHING;
UPDATE tipogarantia t SET descripcion = v.nueva
FROM (VALUES (1, 'PRENDARIA', 'QUIROGRAFARIA'), (2, 'HIPOTECARIA', 'LÍQUIDA: AHORRO A LA VISTA'),
             (3, 'LÍQUIDA', 'PRENDARIA: MAQUINARIA Y EQUIPO'), (4, 'QUIROGRAFARIA', 'LÍQUIDA: PARTE SOCIAL'))
  AS v(id, anterior, nueva)
WHERE t.tipogarantiaid = v.id AND t.descripcion = v.anterior;

-- Savings product classes: a product of class 2 opens investment contracts.
INSERT INTO clasificacionproducto (clasificacionproductoid, descripcion) VALUES
  (1, 'AHORRO'), (2, 'INVERSION'), (3, 'PARTE SOCIAL')
ON CONFLICT (clasificacionproductoid) DO NOTHING;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['estatuscliente', 'persona', 'estadocivil', 'regimenbienes', 'estatusprestamo',
                           'estatuscontrato', 'tipointegrante', 'clasificacionproducto', 'tipogarantia'] LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), greatest((SELECT max(%I) FROM %I), 1))',
                   t, t || 'id', t || 'id', t);
  END LOOP;
END $$;
