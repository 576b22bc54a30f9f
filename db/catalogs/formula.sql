-- Formulas a loan product names for its interest, late interest, insurance and collection expense: a key the
-- user chooses by, a description of the rule, and its figures (a factor on the rate, a rate, a fixed amount,
-- lower and upper limits, the days of the interest year).
CREATE TABLE IF NOT EXISTS formula (
  formulaid serial PRIMARY KEY,
  clave     varchar(50) NOT NULL UNIQUE CHECK (btrim(clave) <> ''),
  texto     varchar(256) NOT NULL DEFAULT '',
  factor    numeric(18,6) NOT NULL DEFAULT 0,
  tasa      numeric(18,6) NOT NULL DEFAULT 0,
  importe   numeric(18,2) NOT NULL DEFAULT 0,
  minimo    numeric(18,2) NOT NULL DEFAULT 0,
  maximo    numeric(18,2) NOT NULL DEFAULT 0,
  diasbase  integer NOT NULL DEFAULT 360
);

CREATE OR REPLACE FUNCTION sformula(pid integer)
RETURNS TABLE (formulaid integer, clave varchar, texto varchar, factor numeric, tasa numeric, importe numeric,
               minimo numeric, maximo numeric, diasbase integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT f.formulaid, f.clave, f.texto, f.factor, f.tasa, f.importe, f.minimo, f.maximo, f.diasbase
  FROM formula f WHERE pid IS NULL OR pid < 1 OR f.formulaid = pid ORDER BY f.formulaid;
$$;
