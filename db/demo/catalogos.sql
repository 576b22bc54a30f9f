-- The small lists of the demo institution (ids fixed so every run gives the same rows).
INSERT INTO region (regionid, descripcion) VALUES
  (1, 'CENTRO'), (2, 'SIERRA NORTE'), (3, 'MIXTECA'), (4, 'VALLE DE TEHUACÁN')
ON CONFLICT (regionid) DO NOTHING;
-- Departments are numbered as the menus whose modules their new users get preset (db/admin/usuario.sql);
-- SISTEMAS has no menu of its own. A database still holding the older numbering, unchanged, is renumbered
-- with its users, so everyone stays in the department of the same name.
DO $$
BEGIN
  IF (SELECT string_agg(departamentoid || '=' || descripcion, ',' ORDER BY departamentoid) FROM departamento)
     = '1=DIRECCIÓN GENERAL,2=CAJA,3=CRÉDITO,4=COBRANZA,5=CONTABILIDAD,6=SISTEMAS,7=PROMOCIÓN,8=CUMPLIMIENTO' THEN
    UPDATE usuario u SET departamentoid = n.nuevo
    FROM (VALUES (2, 3), (3, 5), (4, 7), (5, 6), (6, 9), (7, 2)) AS n (viejo, nuevo)
    WHERE u.departamentoid = n.viejo;
    UPDATE departamento d SET descripcion = n.descripcion
    FROM (VALUES (2, 'PROMOCIÓN'), (3, 'CAJA'), (4, 'TESORERÍA'), (5, 'CRÉDITO'), (6, 'CONTABILIDAD'),
                 (7, 'COBRANZA')) AS n (departamentoid, descripcion)
    WHERE d.departamentoid = n.departamentoid;
  END IF;
END $$;
INSERT INTO departamento (departamentoid, descripcion) VALUES
  (1, 'DIRECCIÓN GENERAL'), (2, 'PROMOCIÓN'), (3, 'CAJA'), (4, 'TESORERÍA'), (5, 'CRÉDITO'),
  (6, 'CONTABILIDAD'), (7, 'COBRANZA'), (8, 'CUMPLIMIENTO'), (9, 'SISTEMAS')
ON CONFLICT (departamentoid) DO NOTHING;
INSERT INTO clasificacioncredito (clasificacioncreditoid, descripcion) VALUES
  (1, 'CONSUMO'), (2, 'COMERCIAL'), (3, 'VIVIENDA')
ON CONFLICT (clasificacioncreditoid) DO NOTHING;
INSERT INTO condicionpago (condicionpagoid, descripcion) VALUES
  (1, 'SEMANAL'), (2, 'CATORCENAL'), (3, 'QUINCENAL'), (4, 'MENSUAL'), (5, 'PAGO ÚNICO AL VENCIMIENTO')
ON CONFLICT (condicionpagoid) DO NOTHING;
INSERT INTO finalidad (finalidadid, descripcion) VALUES
  (1, 'CAPITAL DE TRABAJO'), (2, 'CONSUMO PERSONAL'), (3, 'MEJORA DE VIVIENDA'),
  (4, 'ADQUISICIÓN DE ACTIVO FIJO'), (5, 'EDUCACIÓN'), (6, 'GASTOS MÉDICOS')
ON CONFLICT (finalidadid) DO NOTHING;
INSERT INTO medioseentero (medioseenteroid, descripcion) VALUES
  (1, 'RECOMENDACIÓN DE UN SOCIO'), (2, 'PROMOTOR'), (3, 'RADIO'), (4, 'VOLANTE'), (5, 'REDES SOCIALES'),
  (6, 'VISITA A SUCURSAL')
ON CONFLICT (medioseenteroid) DO NOTHING;
INSERT INTO motivobaja (motivobajaid, descripcion) VALUES
  (1, 'RENUNCIA VOLUNTARIA'), (2, 'CAMBIO DE DOMICILIO'), (3, 'FALLECIMIENTO'),
  (4, 'EXCLUSIÓN POR INCUMPLIMIENTO'), (5, 'INSATISFACCIÓN CON EL SERVICIO')
ON CONFLICT (motivobajaid) DO NOTHING;
INSERT INTO motivoingreso (motivoingresoid, descripcion) VALUES
  (1, 'AHORRO'), (2, 'CRÉDITO'), (3, 'INVERSIÓN'), (4, 'COBRO DE REMESAS'), (5, 'SEGURO')
ON CONFLICT (motivoingresoid) DO NOTHING;
INSERT INTO nivelestudio (nivelestudioid, descripcion) VALUES
  (1, 'SIN ESTUDIOS'), (2, 'PRIMARIA'), (3, 'SECUNDARIA'), (4, 'BACHILLERATO'), (5, 'CARRERA TÉCNICA'),
  (6, 'LICENCIATURA'), (7, 'POSGRADO')
ON CONFLICT (nivelestudioid) DO NOTHING;
INSERT INTO tipoasentamiento (tipoasentamientoid, descripcion) VALUES
  (1, 'COLONIA'), (2, 'FRACCIONAMIENTO'), (3, 'BARRIO'), (4, 'UNIDAD HABITACIONAL'), (5, 'PUEBLO'),
  (6, 'EJIDO'), (7, 'RANCHERÍA'), (8, 'CONDOMINIO')
ON CONFLICT (tipoasentamientoid) DO NOTHING;
INSERT INTO tipocliente (tipoclienteid, descripcion) VALUES
  (1, 'SOCIO'), (2, 'MENOR AHORRADOR'), (3, 'USUARIO')
ON CONFLICT (tipoclienteid) DO NOTHING;
INSERT INTO tipotablaamortizacion (tipotablaamortizacionid, descripcion) VALUES
  (1, 'PAGOS FIJOS'), (2, 'CAPITAL FIJO (PAGOS DECRECIENTES)')
ON CONFLICT (tipotablaamortizacionid) DO NOTHING;
INSERT INTO tipovivienda (tipoviviendaid, descripcion) VALUES
  (1, 'PROPIA'), (2, 'RENTADA'), (3, 'FAMILIAR'), (4, 'HIPOTECADA'), (5, 'PRESTADA')
ON CONFLICT (tipoviviendaid) DO NOTHING;
INSERT INTO calificacionburo (calificacionburoid, descripcion) VALUES
  (1, 'SIN HISTORIAL'), (2, 'EXCELENTE'), (3, 'BUENA'), (4, 'REGULAR'), (5, 'MALA')
ON CONFLICT (calificacionburoid) DO NOTHING;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['region', 'departamento', 'clasificacioncredito', 'condicionpago', 'finalidad',
                           'medioseentero', 'motivobaja', 'motivoingreso', 'nivelestudio', 'tipoasentamiento',
                           'tipocliente', 'tipogarantia', 'tipotablaamortizacion', 'tipovivienda',
                           'calificacionburo'] LOOP
    EXECUTE format('SELECT setval(pg_get_serial_sequence(%L, %L), greatest((SELECT max(%I) FROM %I), 1))',
                   t, t || 'id', t || 'id', t);
  END LOOP;
END $$;

-- Formulas the loan products choose from.
INSERT INTO formula (formulaid, clave, texto, factor, tasa, importe, minimo, maximo, diasbase) VALUES
  (1, 'SALDOS INSOLUTOS', 'Interés sobre el saldo de capital por los días transcurridos', 1, 0, 0, 0, 0, 360),
  (2, 'SALDO GLOBAL', 'Interés sobre el monto original por los días del periodo', 1, 0, 0, 0, 0, 360),
  (3, 'MORATORIO SOBRE CAPITAL VENCIDO', 'Interés moratorio sobre el capital vencido por los días de atraso', 1, 0, 0, 0, 0, 360),
  (4, 'GASTO DE COBRANZA FIJO', 'Cargo fijo por cada pago vencido', 0, 0, 150, 0, 0, 360),
  (5, 'SEGURO SOBRE MONTO', 'Porcentaje del monto del préstamo cobrado al entregarlo', 0, 0.5, 0, 50, 1500, 360),
  (6, 'SIN CARGO', 'No se cobra', 0, 0, 0, 0, 0, 360)
ON CONFLICT (formulaid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('formula', 'formulaid'), greatest((SELECT max(formulaid) FROM formula), 1));
