-- The day ranges of the collection letters: letter n goes to the loans whose days overdue fall in range n.
-- The program only reads them.
CREATE TABLE IF NOT EXISTS rangocartacobranza (
  rangoid    integer PRIMARY KEY CHECK (rangoid > 0),
  nombre     varchar(31) NOT NULL,
  diasdesde  integer NOT NULL CHECK (diasdesde >= 0),
  diashasta  integer NOT NULL,
  CHECK (diasdesde <= diashasta)
);

INSERT INTO rangocartacobranza (rangoid, nombre, diasdesde, diashasta) VALUES
  (1, 'PRIMER AVISO', 1, 15),
  (2, 'SEGUNDO AVISO', 16, 30),
  (3, 'REQUERIMIENTO DE PAGO', 31, 60),
  (4, 'ULTIMO AVISO EXTRAJUDICIAL', 61, 90),
  -- the fifth extrajudicial letter alone: 91 days and more
  (5, 'COBRANZA EXTRAJUDICIAL', 91, 36500)
ON CONFLICT (rangoid) DO NOTHING;

CREATE OR REPLACE FUNCTION srangoscartascobranza(pid integer)
RETURNS TABLE (rangoid integer, nombre varchar, diasdesde integer, diashasta integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT r.rangoid, r.nombre, r.diasdesde, r.diashasta FROM rangocartacobranza r
  WHERE pid IS NULL OR pid < 1 OR r.rangoid = pid ORDER BY r.rangoid;
$$;
