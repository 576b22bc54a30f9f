-- Small helpers every function uses: dates as the program sends them, ids where 0 means none.

-- For the install only (a temporary function, gone with its session): a table's rules as its one check
-- <table>_valido, in place of the checks one per rule (pviejas) that a database made before carries. Nothing
-- happens once the check is there.
CREATE FUNCTION pg_temp.zunacheck(ptabla text, pviejas text[], pregla text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_constraint
                 WHERE conname = ptabla || '_valido' AND conrelid = format('%I', ptabla)::regclass) THEN
    EXECUTE format('ALTER TABLE %I %s ADD CONSTRAINT %I CHECK (%s)', ptabla,
                   (SELECT string_agg(format('DROP CONSTRAINT IF EXISTS %I, ', v), '') FROM unnest(pviejas) v),
                   ptabla || '_valido', pregla);
  END IF;
END $$;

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

-- The span of a report: both dates given, the first not after the second.
CREATE OR REPLACE FUNCTION zexigeperiodo(pdesde date, phasta date) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF pdesde IS NULL OR phasta IS NULL THEN
    RAISE EXCEPTION 'No ha especificado el periodo del reporte';
  END IF;
  IF pdesde > phasta THEN
    RAISE EXCEPTION 'La fecha inicial no puede ser mayor que la final';
  END IF;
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

-- Amounts a function receives: NaN and the infinities are no amount (a NaN balance would let any later
-- withdrawal pass). Every function taking money calls this once with all of them, before anything else.
CREATE OR REPLACE FUNCTION zimportes(VARIADIC pimportes numeric[]) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v numeric;
BEGIN
  FOREACH v IN ARRAY pimportes LOOP
    IF v = 'NaN'::numeric OR v = 'Infinity'::numeric OR v = '-Infinity'::numeric THEN
      RAISE EXCEPTION 'El importe % no es un número válido', v;
    END IF;
  END LOOP;
END $$;

-- Texts a function stores: every character must have a LATIN1 form, as it is and in capitals (upper() turns
-- 'ÿ' and 'µ' into letters LATIN1 lacks), or the rows holding it could no longer be sent to the program.
-- Every function storing text calls this once with all of them. The message shows the text with '?' in
-- place of what cannot be stored, so it can always be sent.
CREATE OR REPLACE FUNCTION ztextos(VARIADIC ptextos text[]) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  t text;
  c text;
  vhex text;
BEGIN
  FOREACH t IN ARRAY ptextos LOOP
    CONTINUE WHEN t IS NULL OR (t !~ '[^\u0001-\u00ff]' AND upper(t) !~ '[^\u0001-\u00ff]');
    c := coalesce(substring(t FROM '[^\u0001-\u00ff]'), substring(upper(t) FROM '[^\u0001-\u00ff]'));
    vhex := upper(to_hex(ascii(c)));
    RAISE EXCEPTION 'El texto "%" tiene un carácter que no se puede guardar (U+%)',
      regexp_replace(t, '[^\u0001-\u00ff]', '?', 'g'), lpad(vhex, greatest(length(vhex), 4), '0');
  END LOOP;
END $$;

-- The arguments pdesde to the last but pfinal of a function, as a signature (firma) and as the list of their
-- names (nombres): for writing, at install, the entry points that pass their arguments on to one function.
CREATE OR REPLACE FUNCTION zargumentos(pfuncion regproc, pdesde integer, pfinal integer DEFAULT 0,
                                       OUT firma text, OUT nombres text)
LANGUAGE sql STABLE AS $$
  SELECT string_agg(p.proargnames[i] || ' ' || format_type(p.proargtypes[i - 1], NULL), ', ' ORDER BY i),
         string_agg(p.proargnames[i], ', ' ORDER BY i)
  FROM pg_proc p CROSS JOIN generate_series(pdesde, p.pronargs - pfinal) i
  WHERE p.oid = pfuncion;
$$;
