-- Printed forms: which route each form takes, and the helpers the form functions build their text with.

-- The route of each form: 1 fills the blank form from FDF data, 0 draws the document from markup. A form
-- without a row takes the FDF route.
CREATE TABLE IF NOT EXISTS formatoimpreso (
  formato text PRIMARY KEY CHECK (formato ~ '^[a-z0-9_]+$'),
  fdf integer NOT NULL DEFAULT 1 CHECK (fdf IN (0, 1))
);

-- The answer of a f<form>tipoformato function.
CREATE OR REPLACE FUNCTION ztipoformato(p_formato text) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT fdf FROM formatoimpreso WHERE formato = p_formato), 1)
$$;

-- A value as a PDF string body for FDF: ASCII only, so pdftk fills accented letters correctly. Parentheses
-- and backslashes are escaped, Latin-1 letters become octal escapes, a line end becomes \r (a new line in a
-- multi-line field), anything beyond Latin-1 becomes '?'.
CREATE OR REPLACE FUNCTION zfdfvalor(t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  r text := '';
  c text;
  n integer;
BEGIN
  FOR i IN 1 .. coalesce(length(t), 0) LOOP
    c := substr(t, i, 1);
    n := ascii(c);
    IF c IN ('(', ')', '\') THEN
      r := r || '\' || c;
    ELSIF n = 10 THEN
      r := r || '\r';
    ELSIF n = 13 THEN
      CONTINUE;
    ELSIF n = 9 THEN
      r := r || ' ';
    ELSIF n BETWEEN 32 AND 126 THEN
      r := r || c;
    ELSIF n BETWEEN 160 AND 255 THEN
      r := r || '\' || (n / 64)::text || ((n / 8) % 8)::text || (n % 8)::text;
    ELSE
      r := r || '?';
    END IF;
  END LOOP;
  RETURN r;
END $$;

-- The FDF document that fills a form: zfdf('nombre', v_nombre, 'importe', v_importe, ...). The names are
-- those of the form's field list (resources/forms/fields/<form>.form); a NULL value leaves the field empty.
CREATE OR REPLACE FUNCTION zfdf(VARIADIC pares text[]) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  campos text := '';
  n integer := coalesce(array_length(pares, 1), 0);
BEGIN
  IF n % 2 <> 0 THEN
    RAISE EXCEPTION 'zfdf: los nombres y los valores van en pares';
  END IF;
  FOR i IN 1 .. n BY 2 LOOP
    IF zblank(pares[i]) THEN
      RAISE EXCEPTION 'zfdf: campo sin nombre';
    END IF;
    campos := campos || '<< /T (' || zfdfvalor(pares[i]) || ') /V (' || zfdfvalor(coalesce(pares[i + 1], '')) || ') >>' || E'\n';
  END LOOP;
  RETURN '%FDF-1.2' || E'\n' || '1 0 obj' || E'\n' || '<< /FDF << /Fields [' || E'\n' || campos || '] >> >>' || E'\n'
      || 'endobj' || E'\n' || 'trailer' || E'\n' || '<< /Root 1 0 R >>' || E'\n' || '%%EOF';
END $$;

-- A value escaped for the document markup (text or attribute).
CREATE OR REPLACE FUNCTION zxml(t text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT replace(replace(replace(replace(replace(coalesce(t, ''), '&', '&amp;'), '<', '&lt;'), '>', '&gt;'),
                 '"', '&quot;'), '''', '&apos;')
$$;
