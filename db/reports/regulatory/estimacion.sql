-- Preventive estimates for credit risk: the percentage of a loan's balance to reserve, by its portfolio type
-- and its days overdue. The install seeds the percentages; the rating report and the federation's credit
-- reports read them. Posts nothing.

-- Portfolio types: 1 consumer, 2 commercial, 3 housing.
-- estimacionpreventiva: one row per band of days overdue of a portfolio type (the bands of a type neither
-- overlap nor leave a gap, from 0 up):
--   tipocartera  the portfolio type
--   diasdesde    the band's first day overdue
--   diashasta    its last (NULL: no end)
--   grado        its rating grade (A-1, A-2, B-1, B-2, B-3, C-1, C-2, D, E)
--   porcentaje   the percentage of the balance to reserve
CREATE TABLE IF NOT EXISTS estimacionpreventiva (
  tipocartera  integer NOT NULL CHECK (tipocartera IN (1, 2, 3)),
  diasdesde    integer NOT NULL CHECK (diasdesde >= 0),
  diashasta    integer CHECK (diashasta >= diasdesde),
  grado        varchar(3) NOT NULL CHECK (grado IN ('A-1', 'A-2', 'B-1', 'B-2', 'B-3', 'C-1', 'C-2', 'D', 'E')),
  porcentaje   numeric(7,4) NOT NULL CHECK (porcentaje BETWEEN 0 AND 100),
  PRIMARY KEY (tipocartera, diasdesde)
);

INSERT INTO estimacionpreventiva (tipocartera, diasdesde, diashasta, grado, porcentaje) VALUES
  (1, 0, 0, 'A-1', 1.00), (1, 1, 7, 'A-2', 4.00), (1, 8, 30, 'B-1', 15.00), (1, 31, 60, 'B-2', 30.00),
  (1, 61, 90, 'B-3', 50.00), (1, 91, 120, 'C-1', 75.00), (1, 121, 180, 'C-2', 90.00),
  (1, 181, 365, 'D', 100.00), (1, 366, NULL, 'E', 100.00),
  (2, 0, 0, 'A-1', 0.50), (2, 1, 30, 'A-2', 2.50), (2, 31, 60, 'B-1', 15.00), (2, 61, 90, 'B-2', 30.00),
  (2, 91, 120, 'B-3', 50.00), (2, 121, 150, 'C-1', 75.00), (2, 151, 180, 'C-2', 90.00),
  (2, 181, 365, 'D', 100.00), (2, 366, NULL, 'E', 100.00),
  (3, 0, 0, 'A-1', 0.35), (3, 1, 30, 'A-2', 1.05), (3, 31, 60, 'B-1', 2.45), (3, 61, 90, 'B-2', 8.50),
  (3, 91, 120, 'B-3', 28.90), (3, 121, 150, 'C-1', 35.00), (3, 151, 180, 'C-2', 41.00),
  (3, 181, 1460, 'D', 70.00), (3, 1461, NULL, 'E', 100.00)
ON CONFLICT (tipocartera, diasdesde) DO NOTHING;

-- The portfolio type of a loan product when it is not the borrower's: a product listed here is of that type
-- (housing products, say); any other lends commercial credit to a legal person and consumer credit to a
-- natural one.
CREATE TABLE IF NOT EXISTS tipocarteraproducto (
  producto     varchar(4) PRIMARY KEY REFERENCES productoa (producto),
  tipocartera  integer NOT NULL CHECK (tipocartera IN (1, 2, 3))
);

-- The portfolio type of a loan of a product to a borrower of a person type (2: legal person).
CREATE OR REPLACE FUNCTION ztipocartera(pproducto text, ppersonaid integer) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT coalesce((SELECT t.tipocartera FROM tipocarteraproducto t WHERE t.producto = pproducto),
                  CASE WHEN ppersonaid = 2 THEN 2 ELSE 1 END);
$$;

-- The band of a portfolio type that a number of days overdue falls in (fewer than 0 count as 0): its grade
-- and percentage.
CREATE OR REPLACE FUNCTION zestimacion(ptipocartera integer, pdias integer)
RETURNS TABLE (grado text, porcentaje numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT e.grado::text, e.porcentaje
  FROM estimacionpreventiva e
  WHERE e.tipocartera = ptipocartera AND e.diasdesde <= greatest(coalesce(pdias, 0), 0)
  ORDER BY e.diasdesde DESC
  LIMIT 1;
$$;
