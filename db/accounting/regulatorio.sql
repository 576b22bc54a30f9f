-- The regulatory reports' common ground: the institution's regulatory parameters and the minimum catalogue
-- (R01 A-0111) with the report that reads it from the ledger balances.
--
-- Parameters (rows of parametrosistema, seeded here, changed only by the administrator):
--   clavefederacion  the federation's key before the regulator
--   claveentidad     the institution's key before the regulator
--   nivelentidad     the institution's level of operations (the regulator's key for it)
-- Other SQL reads them through these accessors, never from parametrosistema directly:
--   zclavefederacion() text, zclaveentidad() text, znivelentidad() text
--   zparametroregulatorio(clave text) text: the same by key; an unknown key raises.
-- The values come trimmed and with '|', CR, LF and tabs replaced by blanks, so they can go into any report
-- file as they are.

INSERT INTO parametrosistema (clave, valor, descripcion) VALUES
  ('clavefederacion', '0001', 'Clave de la federación ante el regulador'),
  ('claveentidad', '290001', 'Clave de la entidad ante el regulador'),
  ('nivelentidad', '1', 'Clave del nivel de operaciones de la entidad')
ON CONFLICT (clave) DO NOTHING;

CREATE OR REPLACE FUNCTION zparametroregulatorio(pclave text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  vvalor text;
BEGIN
  IF pclave IS NULL OR pclave NOT IN ('clavefederacion', 'claveentidad', 'nivelentidad') THEN
    RAISE EXCEPTION 'Parámetro regulatorio desconocido: %', coalesce(pclave, '');
  END IF;
  SELECT p.valor INTO vvalor FROM parametrosistema p WHERE p.clave = pclave;
  RETURN btrim(translate(coalesce(vvalor, ''), E'|\r\n\t', '    '));
END $$;

CREATE OR REPLACE FUNCTION zclavefederacion() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zparametroregulatorio('clavefederacion');
$$;

CREATE OR REPLACE FUNCTION zclaveentidad() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zparametroregulatorio('claveentidad');
$$;

CREATE OR REPLACE FUNCTION znivelentidad() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT zparametroregulatorio('nivelentidad');
$$;
