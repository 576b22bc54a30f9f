// Loans the demo lacks, for the portfolio tests that read a history with loans overdue, made through the
// functions the loan and payout windows call.
#pragma once
#include <string>

// Client 9's loan paid out on 15 May 2026 and never paid since: overdue by months.
inline const char* const kPrestamoAtrasado =
    "SELECT fdispersacredito(0, 9, 0, 0, 'ADM', '2026-05-15', 'AA', 0, 0, iprestamo('PI', 'ADM', 'ADM', 1, 0, 9, 2, "
    "1, 1, 1, '', 6, 36, 72, '2026-05-15', '', '2026-06-15', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, "
    "'ADM', 6000, '2026-05-10', 0, 4, '', '', '', '', 'ATRASO', '', 1), 6000)";

// Group 2's members (clients 5 and 6), one application, paid out on 6 July 2026.
inline const char* const kPrestamosDeGrupo = R"SQL(DO $$
DECLARE vsolicitud integer := 0; vid integer; m record;
BEGIN
  FOR m IN SELECT i.integranteid, i.clienteid FROM integrante i
           WHERE i.grupoid = 2 AND i.clienteid IN (5, 6) ORDER BY i.nointegrante LOOP
    vid := iprestamo('PG', 'ADM', 'ADM', 2, m.integranteid, m.clienteid, 2, 1, 1, 1, '', 16, 48, 96, '2026-07-06', '',
                     '', 1, 7, 4, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', 4000, '2026-07-01', vsolicitud, 2, '',
                     '', '', '', 'INVENTARIO', '', 1);
    SELECT p.nosolicitud INTO vsolicitud FROM prestamo p WHERE p.prestamoid = vid;
    PERFORM fdispersacredito(0, m.clienteid, 0, 0, 'ADM', '2026-07-06', 'AA', 0, 0, vid, 4000);
  END LOOP;
END $$)SQL";

// Client 16's loan in two tranches of 1 June and 15 October 2026; the first paid out, the second too when
// `segundoPagado` (else it waits for its payout, made later by the test).
inline std::string PrestamoEnTramos(bool segundoPagado)
{
    return std::string(R"SQL(DO $$
DECLARE vid integer; vtramo integer; p prestamo%ROWTYPE; vfecha date;
BEGIN
  vid := iprestamo('PI', 'ADM', 'ADM', 1, 0, 16, 2, 1, 4, 1, '', 6, 36, 72, '2026-06-01', '2026-12-01', '2026-07-01', 1,
                   30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', 8000, '2026-05-20', 0, 4, '', '', '', '', 'OBRA',
                   '', 2);
  SELECT * INTO p FROM prestamo WHERE prestamoid = vid;
  FOR k IN 1..2 LOOP
    vfecha := CASE k WHEN 1 THEN date '2026-06-01' ELSE date '2026-10-15' END;
    vtramo := iprestamo('PI', 'ADM', 'ADM', 1, 0, 16, 2, 1, 4, 1, p.noprestamo || '-M0' || k, 6, 36, 72, vfecha::text,
                        p.fechavencimiento::text, (vfecha + 30)::text, 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0,
                        'ADM', 4000, p.fecha::text, p.nosolicitud, 4, '', '', '', '', 'OBRA', '', 1);
    PERFORM iministracion(vtramo, k, vfecha::text, 4000, 2, vid);
    IF k = 1 OR )SQL") +
           (segundoPagado ? "true" : "false") + R"SQL( THEN
      PERFORM fdispersacredito(0, 16, 0, 0, 'ADM', vfecha::text, 'AA', 0, 0, vtramo, 4000);
    END IF;
  END LOOP;
END $$)SQL";
}

// Late interest only on the overdue loan, in the week of 28 September 2026.
inline const char* const kMoratorioEnParte =
    "SELECT fabonoprestamo(ztransaccionsiguiente(1), 9, 0, 0, prestamoid, 'ADM', '2026-09-28', 0, 0, 100, 0, 100, "
    "100, 0, 0, 0, 0, 0, 'ABONO', 1) FROM prestamo WHERE clienteid = 9 AND destino = 'ATRASO'";
