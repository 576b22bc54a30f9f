-- The test form "prueba": one function per route of the printed forms, used by the program's tests.

INSERT INTO formatoimpreso (formato, fdf) VALUES ('prueba', 1) ON CONFLICT (formato) DO NOTHING;

CREATE OR REPLACE FUNCTION fpruebatipoformato() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT ztipoformato('prueba')
$$;

-- FDF data of the test form for one person; no row when the name is blank (no such record).
CREATE OR REPLACE FUNCTION fprueba(p_nombre text, p_importe numeric, p_miembro integer) RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF zblank(p_nombre) THEN
    RETURN;
  END IF;
  RETURN NEXT zfdf('nombre', upper(p_nombre),
                   'clave', lpad(p_miembro::text, 6, '0'),
                   'importe', to_char(p_importe, 'FM999,999,990.00'),
                   'miembro', p_miembro::text,
                   'observaciones', 'Importe con letra pendiente' || E'\n' || 'Miembro ' || p_miembro,
                   'detalle_1_1', to_char(p_importe, 'FM999,999,990.00'),
                   'detalle_2_1', to_char(p_importe * 2, 'FM999,999,990.00'));
END $$;

-- The markup of a test document with a table of p_filas numbered rows and their running total.
CREATE OR REPLACE FUNCTION zpruebamarcado(p_titulo text, p_filas integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT '<p align="center"><font size="12"><b>' || zxml(p_titulo) || '</b></font></p>'
      || '<p align="justify">Documento de prueba para <i>' || zxml(p_titulo) || '</i>, con <u>' || p_filas
      || '</u> renglones.</p><br/>'
      || '<table border="1" cellpadding="1"><colgroup><col width="20"/><col width="100"/><col width="40"/></colgroup>'
      || '<thead><tr bgcolor="#DDDDDD"><th>No.</th><th>Concepto</th><th>Acumulado</th></tr></thead><tbody>'
      || coalesce((SELECT string_agg('<tr><td align="center">' || n || '</td><td>Renglón ' || n || ' de '
                                     || zxml(p_titulo) || '</td><td align="right">'
                                     || to_char(n * (n + 1) / 2, 'FM999,990') || '</td></tr>', '' ORDER BY n)
                   FROM generate_series(1, greatest(p_filas, 0)) AS n), '')
      || '</tbody></table><hr/><p align="right">Fin del documento</p>'
$$;

-- Plain markup route: the document in column 0.
CREATE OR REPLACE FUNCTION fpruebaxml(p_titulo text, p_filas integer) RETURNS SETOF text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF zblank(p_titulo) THEN
    RETURN;
  END IF;
  RETURN NEXT zpruebamarcado(p_titulo, p_filas);
END $$;

-- Titled markup route: title, footer line, an unused column and the document.
CREATE OR REPLACE FUNCTION fpruebatituladaxml(p_titulo text, p_filas integer)
RETURNS TABLE (titulo text, pie text, reservado text, marcado text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF zblank(p_titulo) THEN
    RETURN;
  END IF;
  RETURN QUERY SELECT p_titulo, 'Formato de prueba - ' || p_filas || ' renglones', ''::text,
                      zpruebamarcado(p_titulo, p_filas);
END $$;
