-- Small helpers every function uses: dates as the program sends them, ids where 0 means none.

-- A date sent as text: '', blanks and '0000-00-00' are no date; 'dd/mm/yyyy' and 'yyyy-mm-dd' are read
-- explicitly (never through DateStyle); anything else is refused.
CREATE OR REPLACE FUNCTION ztextdate(t text) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  m text[];
BEGIN
  IF t IS NULL OR btrim(t) = '' OR btrim(t) = '0000-00-00' OR btrim(t) = '00/00/0000' THEN
    RETURN NULL;
  END IF;
  m := regexp_match(btrim(t), '^(\d{1,2})/(\d{1,2})/(\d{4})$');
  IF m IS NOT NULL THEN
    RETURN make_date(m[3]::int, m[2]::int, m[1]::int);
  END IF;
  m := regexp_match(btrim(t), '^(\d{4})-(\d{1,2})-(\d{1,2})$');
  IF m IS NOT NULL THEN
    RETURN make_date(m[1]::int, m[2]::int, m[3]::int);
  END IF;
  RAISE EXCEPTION 'Fecha inválida: %', t;
EXCEPTION
  WHEN datetime_field_overflow OR invalid_datetime_format THEN
    RAISE EXCEPTION 'Fecha inválida: %', t;
END $$;

-- A 'dd/mm/yyyy' text only.
CREATE OR REPLACE FUNCTION zdmy(t text) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  m text[];
BEGIN
  IF t IS NULL OR btrim(t) = '' OR btrim(t) = '00/00/0000' THEN
    RETURN NULL;
  END IF;
  m := regexp_match(btrim(t), '^(\d{1,2})/(\d{1,2})/(\d{4})$');
  IF m IS NULL THEN
    RAISE EXCEPTION 'Fecha inválida: %', t;
  END IF;
  RETURN make_date(m[3]::int, m[2]::int, m[1]::int);
EXCEPTION
  WHEN datetime_field_overflow OR invalid_datetime_format THEN
    RAISE EXCEPTION 'Fecha inválida: %', t;
END $$;

-- Id 0 (or below) from the program means none.
CREATE OR REPLACE FUNCTION zid(i integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN i > 0 THEN i END $$;

-- Flags go back to the program as 0/1.
CREATE OR REPLACE FUNCTION zflag(b boolean) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN b THEN 1 ELSE 0 END $$;

-- A required text: blank-only counts as missing.
CREATE OR REPLACE FUNCTION zblank(t text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT t IS NULL OR btrim(t) = '' $$;
