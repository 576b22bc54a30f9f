-- The routes of the loan forms: the applications and the promissory notes are filled into their blank forms,
-- the contracts, the verification and the document checklist drawn from markup. A route changed since stays.
INSERT INTO formatoimpreso (formato, fdf) VALUES
  ('solicitudprestamo', 1), ('solicitudprestamogrupal', 1), ('pagareindividual', 1), ('pagaregrupal', 1),
  ('contratoindividual', 0), ('contratogrupal', 0), ('verificacion', 0), ('checklistprestamo', 0)
ON CONFLICT (formato) DO NOTHING;
