-- Cash instruments the cash count lists with a quantity: notes and coins by face value, then transfers and
-- cheques (counted in pesos, one unit worth 1.00), which stay the two highest ids.
CREATE TABLE IF NOT EXISTS instrumento (
  instrumentoid integer PRIMARY KEY,
  descripcion   varchar(51) NOT NULL,
  valor         numeric(18,2) NOT NULL CHECK (valor > 0)
);

INSERT INTO instrumento (instrumentoid, descripcion, valor) VALUES
  (1, 'BILLETE DE $1,000', 1000), (2, 'BILLETE DE $500', 500), (3, 'BILLETE DE $200', 200),
  (4, 'BILLETE DE $100', 100), (5, 'BILLETE DE $50', 50), (6, 'BILLETE DE $20', 20),
  (7, 'MONEDA DE $20', 20), (8, 'MONEDA DE $10', 10), (9, 'MONEDA DE $5', 5), (10, 'MONEDA DE $2', 2),
  (11, 'MONEDA DE $1', 1), (12, 'MONEDA DE $0.50', 0.50), (13, 'MONEDA DE $0.20', 0.20),
  (14, 'MONEDA DE $0.10', 0.10), (15, 'TRANSFERENCIA', 1), (16, 'CHEQUE', 1)
ON CONFLICT (instrumentoid) DO NOTHING;

CREATE OR REPLACE FUNCTION sinstrumento(pid integer)
RETURNS TABLE (instrumentoid integer, descripcion varchar, valor numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT i.instrumentoid, i.descripcion, i.valor FROM instrumento i
  WHERE pid IS NULL OR pid < 1 OR i.instrumentoid = pid ORDER BY i.instrumentoid;
$$;
