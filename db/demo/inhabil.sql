-- Official rest days of the head office for the current and next year.
INSERT INTO inhabil (sucursalid, fecha, concepto)
SELECT 1, d, c FROM (VALUES
  ('2026-01-01'::date, 'AÑO NUEVO'), ('2026-02-02', 'DÍA DE LA CONSTITUCIÓN'),
  ('2026-03-16', 'NATALICIO DE BENITO JUÁREZ'), ('2026-05-01', 'DÍA DEL TRABAJO'),
  ('2026-09-16', 'DÍA DE LA INDEPENDENCIA'), ('2026-11-16', 'DÍA DE LA REVOLUCIÓN'),
  ('2026-12-25', 'NAVIDAD'),
  ('2027-01-01', 'AÑO NUEVO'), ('2027-02-01', 'DÍA DE LA CONSTITUCIÓN'),
  ('2027-03-15', 'NATALICIO DE BENITO JUÁREZ'), ('2027-05-01', 'DÍA DEL TRABAJO'),
  ('2027-09-16', 'DÍA DE LA INDEPENDENCIA'), ('2027-11-15', 'DÍA DE LA REVOLUCIÓN'),
  ('2027-12-25', 'NAVIDAD')) AS v(d, c)
ON CONFLICT (sucursalid, fecha) DO NOTHING;
