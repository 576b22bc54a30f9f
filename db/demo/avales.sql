-- More lines of the first client's authorised loan: beside the guarantor who works at the textile plant
-- (db/demo/empresas.sql), José Luis Peña (a member) and José Ángel Muñoz Peña (not a client) back it; beside
-- the house (db/demo/prestamos.sql), a car and 500.00 of her social share.
DO $$
DECLARE
  vid integer;
  vtitular integer;
  vparte integer;
BEGIN
  IF to_regclass('public.cliente') IS NULL THEN
    RETURN;
  END IF;
  EXECUTE 'SELECT min(clienteid) FROM cliente WHERE clienteid > 1' INTO vtitular;
  SELECT min(p.prestamoid) INTO vid FROM prestamo p WHERE p.clienteid = vtitular AND p.producto = 'PI';
  IF vid IS NULL THEN
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM aval a WHERE a.prestamoid = vid AND a.clienteid = 3) THEN
    IF EXISTS (SELECT 1 FROM cliente c WHERE c.clienteid = 3 AND c.clienteid <> vtitular) THEN
      PERFORM iaval(1, vid, 3, c.tipoviviendaid, c.nombre, c.paterno, c.materno, c.calle, c.noexterior,
                    c.nointerior, c.entrecalles, c.referenciadomicilio, c.codigopostal, c.telefonocasa, '',
                    c.celular, '', 1, c.negociopropio, '08:00 A 18:00', '19:00 A 21:00', c.ingresomensual, 0,
                    c.gastomensual, 'CONOCE A LA SOCIA DESDE HACE 10 AÑOS', 'VECINO', c.coloniaid, c.municipioid,
                    c.estadoid)
      FROM cliente c WHERE c.clienteid = 3;
    END IF;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM aval a WHERE a.prestamoid = vid AND a.paterno = 'MUÑOZ' AND a.materno = 'PEÑA') THEN
    PERFORM iaval(1, vid, 0, 2, 'JOSÉ ÁNGEL', 'MUÑOZ', 'PEÑA', 'CALLE 9 SUR', '1507', '2', 'AV. 15 PTE. Y AV. 17 PTE.',
                  'TIENDA DE ABARROTES EN LA ESQUINA', 72000, '2222465871', '2222318800', '2221983344', '',
                  1, 1, '09:00 A 17:00', '18:00 A 21:00', 14200, 1500, 8300, 'ATIENDE SU TIENDA DE ABARROTES',
                  'COMPADRE', 1, 1, 21);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM garantia g WHERE g.prestamoid = vid AND g.tipogarantiaid = 7) THEN
    PERFORM igarantia(vid, 7, 0, 0, '', '', '', '', 0, 0, 'NISSAN', 1, 2019, 145000, '3N1CN7AD9KL812345',
                      'HR16123456X', 'POL-558812-01', '2026-02-12', '2026-02-12');
  END IF;
  SELECT min(k.contratoid) INTO vparte FROM contrato k WHERE k.clienteid = vtitular AND k.productopid = 'PS';
  IF vparte IS NOT NULL AND NOT EXISTS (SELECT 1 FROM garantia g WHERE g.prestamoid = vid AND g.tipogarantiaid = 4) THEN
    PERFORM igarantia(vid, 4, vparte, 0, '', '', '', '', 500, 0, '', 0, 0, 0, '', '', '', '2026-02-20', '2026-02-20');
  END IF;
END $$;
