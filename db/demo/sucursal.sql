-- The head office: branch 1, key MATRIZ (its schema matriz), accepting program version 1.0.15, in the centre
-- of Puebla (state 21, municipality 1, neighbourhood 1 and region 1 of the demo catalogues).
INSERT INTO sucursal (sucursalid, estadoid, municipioid, coloniaid, regionid, nombre, host, basedatos, esquema,
  calle, noexterior, nointerior, codigopostal, razonsocial, rfc, gerente, contador, homoclave, niveloperaciones,
  nivelprudencial, tasaisr, tasaiva, tasaide, parteexentaisr, parteexentaide, montopartesocial, leyendarecibo,
  centralizado, version, estatus, gerentegeneral, contadorgeneral, presidenteconsejo, presidentevigilancia,
  telefono, diascambiopassword, intentosfallidos, minutosinactividad, porcentajereserva)
VALUES (1, 21, 1, 1, 1, 'MATRIZ', 'LOCALHOST', 'ZELVO', 'MATRIZ',
  'AV. REFORMA', '120', '', 72000, 'CAJA POPULAR SAN RAFAEL, S.C. DE A.P. DE R.L. DE C.V.', 'CPS9803126K4',
  'MARÍA GUADALUPE HERNÁNDEZ LÓPEZ', 'JOSÉ LUIS RAMÍREZ ORTEGA', 'MTZ', 2,
  2, 0.15, 16, 3, 0, 15000, 500, 'CONSERVE ESTE COMPROBANTE. NO ES VÁLIDO SIN EL SELLO Y LA FIRMA DEL CAJERO.',
  1, '1.0.15', 1, 'ROBERTO CARLOS MENDOZA SILVA', 'ANA LAURA GUTIÉRREZ PÉREZ', 'FRANCISCO JAVIER TORRES RUIZ',
  'MARTHA ELENA VARGAS CRUZ', '222 242 2200', 90, 3, 15, 10)
ON CONFLICT (sucursalid) DO NOTHING;
SELECT setval(pg_get_serial_sequence('sucursal', 'sucursalid'), (SELECT max(sucursalid) FROM sucursal));
-- Earlier demo installs placed the branch at catalogue ids the demo catalogues do not hold.
UPDATE sucursal SET estadoid = 21, calle = 'AV. REFORMA', codigopostal = 72000, telefono = '222 242 2200'
WHERE sucursalid = 1 AND estadoid = 14 AND municipioid = 1 AND coloniaid = 1;
SELECT zcreaesquema('MATRIZ');

-- Keys to the branch that a bare schema could only declare unchecked (its reserved rows name branch 1 before
-- any branch exists) are validated now that the branch is there.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT c.conrelid::regclass AS tabla, c.conname FROM pg_constraint c
           WHERE c.contype = 'f' AND NOT c.convalidated AND c.confrelid = 'sucursal'::regclass LOOP
    EXECUTE format('ALTER TABLE %s VALIDATE CONSTRAINT %I', r.tabla, r.conname);
  END LOOP;
END $$;
