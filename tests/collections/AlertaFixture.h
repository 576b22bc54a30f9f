// Test support of the collection alert: loans of fixed dates disbursed and paid through the loan engine on a
// test database. Every loan lends 4,000.00 over eight weekly instalments, the first on Tuesday 10 March
// 2026, so the second falls due on Tuesday 17 March.
#pragma once
#include <string>

// Creates zt_prestamo(group, client, collector) (a group member's loan, or an individual loan in group 1),
// zt_prestamofechas(group, client, collector, delivery, first due date, loan number or '', teller) (the same
// loan on other dates, numbered, paid out by another branch's teller), zt_paga(loan, date) (pays
// everything due at the date) and zt_liquida(loan, date) (settles the loan at the date).
inline const char* AlertaFixtureFunctions()
{
    return R"SQL(
CREATE FUNCTION zt_prestamofechas(pgrupo int, pcliente int, pgestor text, pentrega date, pprimerpago date,
                                  pnumero text DEFAULT '', pcajero text DEFAULT 'ADM') RETURNS int
LANGUAGE plpgsql AS $$
DECLARE vintegrante int; vid int;
BEGIN
  SELECT i.integranteid INTO vintegrante FROM integrante i WHERE i.grupoid = pgrupo AND i.clienteid = pcliente;
  vid := iprestamo(CASE WHEN pgrupo > 1 THEN 'PG' ELSE 'PI' END, pgestor, pcajero, pgrupo, coalesce(vintegrante, 0),
                   pcliente, 2, 1, 1, 1, pnumero, 8, 48, 96, pentrega::text, '', pprimerpago::text, 1, 7, 2, 0, 0, 0,
                   0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 4000, pentrega::text, 0,
                   CASE WHEN pgrupo > 1 THEN 1 ELSE 4 END, '', '', '', '', 'CAPITAL DE TRABAJO', '', 1);
  PERFORM fdispersacredito(0, pcliente, 0, 0, pcajero, pentrega::text, 'AA', 0, 0, vid, 4000);
  RETURN vid;
END $$;
CREATE FUNCTION zt_prestamo(pgrupo int, pcliente int, pgestor text) RETURNS int
LANGUAGE sql AS $$ SELECT zt_prestamofechas(pgrupo, pcliente, pgestor, '2026-03-03', '2026-03-10') $$;
CREATE FUNCTION zt_paga(pid int, pfecha date) RETURNS int LANGUAGE plpgsql AS $$
DECLARE d record; p prestamo%ROWTYPE;
BEGIN
  SELECT * INTO p FROM prestamo WHERE prestamoid = pid;
  SELECT sum(capital) c, sum(interes) i, sum(moratorio) m, sum(iva) v, sum(otros) o, max(noamortizacion) n INTO d
  FROM zadeudo(pid, pfecha) WHERE vencida;
  RETURN fabonoprestamo(0, p.clienteid, 0, 0, pid, 'ADM', pfecha::text, d.c, d.i, d.m, d.v,
                        d.c + d.i + d.m + d.v + d.o, d.c + d.i + d.m + d.v + d.o, 0, 0, 0, 0, d.o, '', d.n);
END $$;
CREATE FUNCTION zt_liquida(pid int, pfecha date) RETURNS int LANGUAGE plpgsql AS $$
DECLARE d record; p prestamo%ROWTYPE;
BEGIN
  SELECT * INTO p FROM prestamo WHERE prestamoid = pid;
  SELECT * INTO d FROM zadeudoliquidacion(pid, pfecha);
  RETURN fabonoprestamo(0, p.clienteid, 0, 0, pid, 'ADM', pfecha::text, d.capital, d.interes, d.moratorio, d.iva,
                        d.capital + d.interes + d.moratorio + d.iva + d.otros,
                        d.capital + d.interes + d.moratorio + d.iva + d.otros, 0, 0, 0, 0, d.otros, '',
                        d.noamortizacion);
END $$;
)SQL";
}

// The alert's cases on 17 March 2026: group 2 owes that day's instalments of two loans collected by ADM (the
// first instalments are overdue and left unpaid); group 3's loan of ADM is paid up to that day, its loan of
// GES is not; and an individual loan of ADM falls due that day too. Returns the SQL that builds them.
inline std::string AlertaFixtureLoans()
{
    return "SELECT zt_prestamo(2, 5, 'ADM'); SELECT zt_prestamo(2, 2, 'ADM');"
           "SELECT zt_paga(zt_prestamo(3, 3, 'ADM'), '2026-03-17');"
           "SELECT zt_prestamo(3, 10, 'GES'); SELECT zt_prestamo(1, 12, 'ADM');";
}
