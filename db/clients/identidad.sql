-- What the natural-person file asks the database about a name: the age, the RFC and the CURP computed from
-- names and birth date, and the clients of the same name (homonyms). The rules are written out in
-- db/clients/REGLAS.md. Nothing here writes.

-- Completed years from a birth date to today.
CREATE OR REPLACE FUNCTION fedad(pfecha date)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE WHEN pfecha IS NULL OR pfecha > current_date THEN 0
              ELSE date_part('year', age(current_date, pfecha))::integer END;
$$;

-- A name as the identity codes read it: capitals, accents removed (Ñ kept), the apostrophe, the dot and the
-- acute accent dropped, any other character but letters, digits and & a blank, blanks single.
CREATE OR REPLACE FUNCTION znombreidentidad(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT btrim(regexp_replace(regexp_replace(regexp_replace(
           replace(upper(public.unaccent('public.unaccent'::regdictionary,
                                         replace(replace(coalesce(t, ''), 'ñ', chr(1)), 'Ñ', chr(1)))),
                   chr(1), 'Ñ'),
           '[''.´`]', '', 'g'), '[^A-Z0-9Ñ& ]', ' ', 'g'), ' +', ' ', 'g'));
$$;

-- The words of a normalised name without the particles the codes skip; all of them when nothing else is left.
CREATE OR REPLACE FUNCTION zpalabrasidentidad(t text) RETURNS text[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  WITH w AS (SELECT string_to_array(nullif(public.znombreidentidad(t), ''), ' ') AS todas),
       f AS (SELECT array(SELECT x FROM unnest(w.todas) WITH ORDINALITY AS u (x, n)
                          WHERE x NOT IN ('DA', 'DAS', 'DE', 'DEL', 'DER', 'DI', 'DIE', 'DD', 'EL', 'LA', 'LAS',
                                          'LE', 'LES', 'LOS', 'MAC', 'MC', 'VAN', 'VON', 'Y')
                          ORDER BY n) AS resto
             FROM w)
  SELECT CASE WHEN cardinality(f.resto) > 0 THEN f.resto ELSE coalesce(w.todas, '{}') END FROM w, f;
$$;

-- The surname the codes take: its first word once the particles are gone ('' when there is none).
CREATE OR REPLACE FUNCTION zapellidoidentidad(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT coalesce((public.zpalabrasidentidad(t))[1], '');
$$;

-- The given name the codes take: the first one, or the second when the first is MARIA or JOSE (or their
-- abbreviations MA and J) and another follows.
CREATE OR REPLACE FUNCTION znombrepila(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN cardinality(p) > 1 AND p[1] IN ('MARIA', 'MA', 'JOSE', 'J') THEN p[2]
              ELSE coalesce(p[1], '') END
  FROM (SELECT public.zpalabrasidentidad(t) AS p) s;
$$;

-- The first letter after the first that is (vocales) or is not (consonantes) a vowel; X when there is none.
CREATE OR REPLACE FUNCTION zletrainterna(palabra text, vocales boolean) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT coalesce(substring(substr(coalesce(palabra, ''), 2)
                            FROM CASE WHEN vocales THEN '[AEIOU]' ELSE '[B-DF-HJ-NP-TV-ZÑ]' END), 'X');
$$;

-- The natural person's RFC: four letters, the birth date yymmdd and the three-character homoclave.
CREATE OR REPLACE FUNCTION frfc(ppaterno text, pmaterno text, pnombre text, pfecha date)
RETURNS text LANGUAGE plpgsql IMMUTABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p text := zapellidoidentidad(ppaterno);
  m text := zapellidoidentidad(pmaterno);
  n text := znombrepila(pnombre);
  letras text;
  completo text;
  digitos text := '0';
  c text;
  suma integer := 0;
  v integer;
  base text;
  tabla constant text := '123456789ABCDEFGHIJKLMNPQRSTUVWXYZ';
  valores constant text := '0123456789ABCDEFGHIJKLMN&OPQRSTUVWXYZ Ñ';
  i integer;
BEGIN
  IF pfecha IS NULL THEN
    RETURN NULL;
  END IF;
  IF p = '' THEN
    letras := left(m, 2) || left(n, 2);
  ELSIF m = '' THEN
    letras := left(p, 2) || left(n, 2);
  ELSIF length(p) <= 2 THEN
    letras := left(p, 1) || left(m, 1) || left(n, 2);
  ELSE
    letras := left(p, 1) || zletrainterna(p, true) || left(m, 1) || left(n, 1);
  END IF;
  letras := rpad(replace(letras, 'Ñ', 'X'), 4, 'X');
  IF letras IN ('BUEI', 'BUEY', 'CACA', 'CACO', 'CAGA', 'CAGO', 'CAKA', 'CAKO', 'COGE', 'COJA', 'COJE', 'COJI',
                'COJO', 'CULO', 'FETO', 'GUEY', 'JOTO', 'KACA', 'KACO', 'KAGA', 'KAGO', 'KAKA', 'KOGE', 'KOJO',
                'KULO', 'MAME', 'MAMO', 'MEAR', 'MEAS', 'MEON', 'MION', 'MOCO', 'MULA', 'PEDA', 'PEDO', 'PENE',
                'PUTA', 'PUTO', 'QULO', 'RATA', 'RUIN') THEN
    letras := left(letras, 3) || 'X';
  END IF;
  base := letras || to_char(pfecha, 'YYMMDD');

  -- Homoclave: the whole name as written, each character as two digits.
  completo := concat_ws(' ', nullif(znombreidentidad(ppaterno), ''), nullif(znombreidentidad(pmaterno), ''),
                        nullif(znombreidentidad(pnombre), ''));
  FOR i IN 1 .. length(completo) LOOP
    c := substr(completo, i, 1);
    digitos := digitos || CASE
      WHEN c = ' ' THEN '00'
      WHEN c BETWEEN '0' AND '9' THEN '0' || c
      WHEN c = '&' THEN '10'
      WHEN c = 'Ñ' THEN '40'
      WHEN c BETWEEN 'A' AND 'I' THEN (ascii(c) - ascii('A') + 11)::text
      WHEN c BETWEEN 'J' AND 'R' THEN (ascii(c) - ascii('J') + 21)::text
      ELSE (ascii(c) - ascii('S') + 32)::text END;
  END LOOP;
  FOR i IN 1 .. length(digitos) - 1 LOOP
    suma := suma + substr(digitos, i, 2)::integer * substr(digitos, i + 1, 1)::integer;
  END LOOP;
  v := suma % 1000;
  base := base || substr(tabla, v / 34 + 1, 1) || substr(tabla, v % 34 + 1, 1);

  -- Check digit over the twelve characters.
  suma := 0;
  FOR i IN 1 .. 12 LOOP
    suma := suma + (strpos(valores, substr(base, i, 1)) - 1) * (14 - i);
  END LOOP;
  v := suma % 11;
  RETURN base || CASE WHEN v = 0 THEN '0' WHEN v = 1 THEN 'A' ELSE (11 - v)::text END;
END $$;

-- The CURP: initials, birth date, sex, state, internal consonants, the differentiator by century and the
-- check digit.
CREATE OR REPLACE FUNCTION fcurp(ppaterno text, pmaterno text, pnombre text, pfecha date, psexo integer,
                                 pestadoid integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p text := replace(zapellidoidentidad(ppaterno), 'Ñ', 'X');
  m text := replace(zapellidoidentidad(pmaterno), 'Ñ', 'X');
  n text := replace(znombrepila(pnombre), 'Ñ', 'X');
  letras text;
  estado text;
  base text;
  valores constant text := '0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZ';
  suma integer := 0;
  i integer;
BEGIN
  IF pfecha IS NULL THEN
    RETURN NULL;
  END IF;
  -- One surname only: it is taken as the first.
  IF p = '' THEN
    p := m;
    m := '';
  END IF;
  letras := coalesce(nullif(left(p, 1), ''), 'X') || zletrainterna(p, true) || coalesce(nullif(left(m, 1), ''), 'X')
            || coalesce(nullif(left(n, 1), ''), 'X');
  IF letras IN ('BACA', 'BAKA', 'BUEI', 'BUEY', 'CACA', 'CACO', 'CAGA', 'CAGO', 'CAKA', 'CAKO', 'COGE', 'COGI',
                'COJA', 'COJE', 'COJI', 'COJO', 'COLA', 'CULO', 'FALO', 'FETO', 'GETA', 'GUEI', 'GUEY', 'JETA',
                'JOTO', 'KACA', 'KACO', 'KAGA', 'KAGO', 'KAKA', 'KAKO', 'KOGE', 'KOGI', 'KOJA', 'KOJE', 'KOJI',
                'KOJO', 'KOLA', 'KULO', 'LILO', 'LOCA', 'LOCO', 'LOKA', 'LOKO', 'MAME', 'MAMO', 'MEAR', 'MEAS',
                'MEON', 'MIAR', 'MION', 'MOCO', 'MOKO', 'MULA', 'MULO', 'NACA', 'NACO', 'PEDA', 'PEDO', 'PENE',
                'PIPI', 'PITO', 'POPO', 'PUTA', 'PUTO', 'QULO', 'RATA', 'ROBA', 'ROBE', 'ROBO', 'RUIN', 'SENO',
                'TETA', 'VACA', 'VAGA', 'VAGO', 'VAKA', 'VUEI', 'VUEY', 'WUEI', 'WUEY') THEN
    letras := left(letras, 1) || 'X' || substr(letras, 3);
  END IF;
  SELECT left(upper(btrim(e.clave)), 2) INTO estado FROM estado e WHERE e.estadoid = pestadoid;
  IF coalesce(length(estado), 0) <> 2 THEN
    estado := 'NE';
  END IF;
  base := letras || to_char(pfecha, 'YYMMDD') || CASE WHEN psexo = 1 THEN 'M' ELSE 'H' END || estado
          || CASE WHEN p = '' THEN 'X' ELSE zletrainterna(p, false) END
          || CASE WHEN m = '' THEN 'X' ELSE zletrainterna(m, false) END
          || CASE WHEN n = '' THEN 'X' ELSE zletrainterna(n, false) END
          || CASE WHEN extract(year FROM pfecha) < 2000 THEN '0' ELSE 'A' END;
  FOR i IN 1 .. 17 LOOP
    suma := suma + (strpos(valores, substr(base, i, 1)) - 1) * (19 - i);
  END LOOP;
  RETURN base || ((10 - suma % 10) % 10)::text;
END $$;

-- Homonyms ---------------------------------------------------------------------------------------------------

-- A name part as homonyms compare it: capitals, no accents, no punctuation, single blanks.
CREATE OR REPLACE FUNCTION znombrehomonimo(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT btrim(regexp_replace(regexp_replace(public.zsinacentos(t), '[''.´`]', '', 'g'), '[^A-Z0-9&]+', ' ', 'g'));
$$;

CREATE INDEX IF NOT EXISTS cliente_homonimo_paterno ON cliente (znombrehomonimo(paterno));
CREATE INDEX IF NOT EXISTS cliente_homonimo_materno ON cliente (znombrehomonimo(materno));
CREATE INDEX IF NOT EXISTS cliente_homonimo_nombre ON cliente (split_part(znombrehomonimo(nombre), ' ', 1));

-- The natural persons whose names are those given, once case, accents, punctuation and extra blanks are
-- ignored: each surname given is equal, and the given names given are equal or the first words of the
-- other's. A part left empty matches any; nothing given finds nobody. Branch 0 means every branch.
CREATE OR REPLACE FUNCTION shomonimos(psucursalid integer, ppaterno text, pmaterno text, pnombre text)
RETURNS TABLE (clave text, nombre text, sucursal text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  p text := znombrehomonimo(ppaterno);
  m text := znombrehomonimo(pmaterno);
  n text := znombrehomonimo(pnombre);
  condiciones text := '';
BEGIN
  IF p = '' AND m = '' AND n = '' THEN
    RETURN;
  END IF;
  -- Only the conditions given, so each can use its index.
  IF p <> '' THEN
    condiciones := condiciones || format(' AND znombrehomonimo(c.paterno) = %L', p);
  END IF;
  IF m <> '' THEN
    condiciones := condiciones || format(' AND znombrehomonimo(c.materno) = %L', m);
  END IF;
  IF n <> '' THEN
    condiciones := condiciones || format(
      ' AND split_part(znombrehomonimo(c.nombre), '' '', 1) = %L'
      ' AND (znombrehomonimo(c.nombre) || '' '' LIKE %L OR %L LIKE znombrehomonimo(c.nombre) || '' %%'')',
      split_part(n, ' ', 1), replace(replace(n, '%', ''), '_', '') || ' %', n || ' ');
  END IF;
  IF coalesce(psucursalid, 0) > 0 THEN
    condiciones := condiciones || format(' AND c.sucursalid = %s', psucursalid);
  END IF;
  RETURN QUERY EXECUTE
    'SELECT btrim(c.clave)::text, zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre),'
    '       s.nombre::text'
    '  FROM cliente c JOIN sucursal s ON s.sucursalid = c.sucursalid'
    ' WHERE c.clienteid <> 1 AND c.personaid <> 2' || condiciones ||
    ' ORDER BY 2, 1, c.clienteid';
END $$;
