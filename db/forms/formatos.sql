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
-- multi-line field), anything beyond Latin-1 becomes '?'. A PDF string is read in the PDF's own encoding,
-- which is Latin-1 from 161 on except 173: its 160 is the euro sign, so a no-break space (pasted from a web
-- page or a document) goes as a blank, and a soft hyphen, undefined there and never printed, is left out.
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
    ELSIF n IN (9, 160) THEN
      r := r || ' ';
    ELSIF n BETWEEN 32 AND 126 THEN
      r := r || c;
    ELSIF n = 173 THEN
      CONTINUE;
    ELSIF n BETWEEN 161 AND 255 THEN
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

-- The words of a number from 1 to 999 as an amount says it ("UN", "VEINTIÚN", "CIENTO UN": the form before
-- a noun); '' for 0.
CREATE OR REPLACE FUNCTION zletras999(n integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT btrim(
    CASE WHEN n = 100 THEN 'CIEN'
         ELSE coalesce((ARRAY['CIENTO', 'DOSCIENTOS', 'TRESCIENTOS', 'CUATROCIENTOS', 'QUINIENTOS', 'SEISCIENTOS',
                              'SETECIENTOS', 'OCHOCIENTOS', 'NOVECIENTOS'])[n / 100], '') END
    || ' ' ||
    CASE WHEN n % 100 = 0 OR n = 100 THEN ''
         WHEN n % 100 < 30
         THEN (ARRAY['UN', 'DOS', 'TRES', 'CUATRO', 'CINCO', 'SEIS', 'SIETE', 'OCHO', 'NUEVE', 'DIEZ', 'ONCE', 'DOCE',
                     'TRECE', 'CATORCE', 'QUINCE', 'DIECISÉIS', 'DIECISIETE', 'DIECIOCHO', 'DIECINUEVE', 'VEINTE',
                     'VEINTIÚN', 'VEINTIDÓS', 'VEINTITRÉS', 'VEINTICUATRO', 'VEINTICINCO', 'VEINTISÉIS',
                     'VEINTISIETE', 'VEINTIOCHO', 'VEINTINUEVE'])[n % 100]
         ELSE (ARRAY['TREINTA', 'CUARENTA', 'CINCUENTA', 'SESENTA', 'SETENTA', 'OCHENTA', 'NOVENTA'])[n % 100 / 10 - 2]
              || CASE WHEN n % 10 > 0
                      THEN ' Y ' || (ARRAY['UN', 'DOS', 'TRES', 'CUATRO', 'CINCO', 'SEIS', 'SIETE', 'OCHO', 'NUEVE'])[n % 10]
                      ELSE '' END
    END)
  WHERE n BETWEEN 0 AND 999
$$;

-- The words of a number below a million: "UN MIL" and "VEINTIÚN MIL" as cheques and contracts write them.
CREATE OR REPLACE FUNCTION zletrasmiles(n integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT btrim(CASE WHEN n / 1000 > 0 THEN zletras999(n / 1000) || ' MIL ' ELSE '' END || zletras999(n % 1000))
  WHERE n BETWEEN 0 AND 999999
$$;

-- An amount in Spanish words, the one text every receipt, form and cheque prints for an amount in pesos:
-- zimporteletra(1500.5) = 'UN MIL QUINIENTOS PESOS 50/100 M.N.'. Rounded to the cent; a negative amount
-- starts with 'MENOS'; exact millions take 'DE PESOS'. NULL for NULL.
CREATE OR REPLACE FUNCTION zimporteletra(pimporte numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v numeric := round(abs(pimporte), 2);
  entero numeric := trunc(round(abs(pimporte), 2));
  centavos integer := ((round(abs(pimporte), 2) - trunc(round(abs(pimporte), 2))) * 100)::integer;
  billones integer;
  millones integer;
  resto integer;
  r text := '';
BEGIN
  IF pimporte IS NULL THEN
    RETURN NULL;
  END IF;
  IF v >= 1e18 OR pimporte = 'NaN' THEN
    RAISE EXCEPTION 'El importe % no se puede escribir con letra', pimporte;
  END IF;
  billones := trunc(entero / 1e12);
  millones := trunc((entero % 1e12) / 1e6);
  resto := entero % 1e6;
  IF billones > 0 THEN
    r := zletrasmiles(billones) || CASE WHEN billones = 1 THEN ' BILLÓN' ELSE ' BILLONES' END;
  END IF;
  IF millones > 0 THEN
    r := r || ' ' || zletrasmiles(millones) || CASE WHEN millones = 1 THEN ' MILLÓN' ELSE ' MILLONES' END;
  END IF;
  IF resto > 0 THEN
    r := r || ' ' || zletrasmiles(resto);
  END IF;
  r := btrim(r);
  IF entero = 0 THEN
    r := 'CERO';
  ELSIF resto = 0 THEN
    r := r || ' DE';
  END IF;
  RETURN CASE WHEN pimporte < 0 AND v > 0 THEN 'MENOS ' ELSE '' END || r
      || CASE WHEN entero = 1 THEN ' PESO ' ELSE ' PESOS ' END || lpad(centavos::text, 2, '0') || '/100 M.N.';
END $$;
