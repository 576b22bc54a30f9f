// The loan payment invariant, read as the superuser so that it sees every table.
#include "support/LoanCheck.h"
#include "support/InvariantCheck.h"

namespace {

// Checks loans from four sides: payments against the schedule, the loan rows and what refers to
// them, the portfolio at a date, and the money paid out. Each side has its query constant, a
// function that returns the broken rules as texts and one that makes them a test failure. In this
// query the schedule is amortizacion, and its paid columns must equal the payments in
// abonoprestamo. Sums are coalesced to 0 because the row comparisons would otherwise give null for
// a loan without payments and skip it.
const char* const kQuery = R"SQL(
WITH p AS (SELECT * FROM prestamo WHERE $1::integer = 0 OR prestamoid = $1::integer)
SELECT 'abonos/amortizacion', p.noprestamo FROM p
  CROSS JOIN LATERAL (SELECT coalesce(sum(capital), 0) c, coalesce(sum(interes), 0) i, coalesce(sum(moratorio), 0) m,
                             coalesce(sum(iva), 0) v, coalesce(sum(otros), 0) o,
                             coalesce(sum(bonificacioninteres), 0) bi, coalesce(sum(bonificacionmoratorio), 0) bm
                      FROM abonoprestamo b WHERE b.prestamoid = p.prestamoid AND b.cancelado = 0) a
  CROSS JOIN LATERAL (SELECT coalesce(sum(capitalpagado), 0) c, coalesce(sum(interespagado), 0) i,
                             coalesce(sum(moratoriopagado), 0) m, coalesce(sum(ivapagado), 0) v,
                             coalesce(sum(otrospagado), 0) o, coalesce(sum(bonificacioninteres), 0) bi,
                             coalesce(sum(bonificacionmoratorio), 0) bm
                      FROM amortizacion x WHERE x.prestamoid = p.prestamoid) s
  WHERE (a.c, a.i, a.m, a.v, a.o, a.bi, a.bm) <> (s.c, s.i, s.m, s.v, s.o, s.bi, s.bm)
UNION ALL
SELECT 'detalle', p.noprestamo || ' folio ' || b.folio FROM p JOIN abonoprestamo b ON b.prestamoid = p.prestamoid
  CROSS JOIN LATERAL (SELECT coalesce(sum(d.capital), 0) c, coalesce(sum(d.interes), 0) i,
                             coalesce(sum(d.moratorio), 0) m, coalesce(sum(d.iva), 0) v, coalesce(sum(d.otros), 0) o,
                             coalesce(sum(d.bonificacioninteres), 0) bi, coalesce(sum(d.bonificacionmoratorio), 0) bm
                      FROM abonoprestamodetalle d WHERE d.abonoprestamoid = b.abonoprestamoid) d
  WHERE (d.c, d.i, d.m, d.v, d.o, d.bi, d.bm)
        <> (b.capital, b.interes, b.moratorio, b.iva, b.otros, b.bonificacioninteres, b.bonificacionmoratorio)
UNION ALL
SELECT 'importe', p.noprestamo || ' folio ' || b.folio FROM p JOIN abonoprestamo b ON b.prestamoid = p.prestamoid
  WHERE b.importe <> b.capital + b.interes + b.moratorio + b.iva + b.otros + b.ivaotros
UNION ALL
SELECT 'saldo', p.noprestamo FROM p
  WHERE p.saldoinsoluto <> (SELECT sum(x.capital - x.capitalpagado) FROM amortizacion x WHERE x.prestamoid = p.prestamoid)
UNION ALL
SELECT 'capital', p.noprestamo FROM p
  WHERE p.monto <> (SELECT sum(x.capital) FROM amortizacion x WHERE x.prestamoid = p.prestamoid)
UNION ALL
SELECT 'liquidado', p.noprestamo FROM p
  WHERE p.estatusprestamoid = 6 AND (p.saldoinsoluto <> 0 OR EXISTS (SELECT 1 FROM amortizacion x
                                      WHERE x.prestamoid = p.prestamoid AND x.estatus <> 2))
)SQL";

} // namespace

std::vector<std::string> LoanPaymentProblems(const std::string& dbName, int32_t prestamoID)
{
    // A prestamoID of 0 checks every loan, another value only that loan. Cancelled payments are
    // left out of the comparison with the schedule, but their detail lines and importe must still
    // add up. If a loan of 1000 has one live payment with capital 300, the schedule must show 300
    // as capitalpagado and saldoinsoluto must be 700.
    return InvariantProblems(dbName, "pagos de préstamos", kQuery, {std::to_string(prestamoID)});
}

void ExpectLoanPaymentsConsistent(const std::string& dbName, int32_t prestamoID)
{
    if (dbName.empty())
        return;
    ExpectNoProblems(LoanPaymentProblems(dbName, prestamoID), "loan payment rules broken:");
}

namespace {

// A grupoid of 1 stands for no group here, so such loans skip both group rules. Null loan numbers
// are filtered out first, since GROUP BY would put them together and report them as repeated. In a
// group request the status rule counts only 1, 2, 5 and 7: members at 1 and 6 agree, members at 1
// and 2 do not. Loans with a prestamopadreid are not compared with the rest of the request.
const char* const kRowsQuery = R"SQL(
SELECT 'cliente 0', p.prestamoid::text FROM prestamo p WHERE coalesce(p.clienteid, 0) <= 0
UNION ALL
SELECT 'número repetido', p.sucursalid || ' ' || p.noprestamo FROM prestamo p WHERE p.noprestamo IS NOT NULL
  GROUP BY p.sucursalid, p.noprestamo HAVING count(*) > 1
UNION ALL
SELECT 'aval sin préstamo', a.avalid::text FROM aval a
  WHERE NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.prestamoid = a.prestamoid)
UNION ALL
SELECT 'garantía sin préstamo', g.garantiaid::text FROM garantia g
  WHERE NOT EXISTS (SELECT 1 FROM prestamo p WHERE p.prestamoid = g.prestamoid)
UNION ALL
SELECT 'integrante fuera del grupo', p.prestamoid || ' ' || p.grupoid || '/' || p.clienteid FROM prestamo p
  WHERE p.grupoid <> 1
    AND NOT EXISTS (SELECT 1 FROM integrante i WHERE i.grupoid = p.grupoid AND i.clienteid = p.clienteid)
UNION ALL
SELECT 'solicitud grupal discordante', p.sucursalid || ' ' || p.nosolicitud FROM prestamo p
  WHERE p.grupoid <> 1 AND p.prestamopadreid IS NULL
  GROUP BY p.sucursalid, p.nosolicitud
  HAVING count(DISTINCT p.grupoid) > 1 OR count(DISTINCT p.producto) > 1
      OR count(DISTINCT p.estatusprestamoid) FILTER (WHERE p.estatusprestamoid IN (1, 2, 5, 7)) > 1
)SQL";

} // namespace

std::vector<std::string> LoanRowProblems(const std::string& dbName)
{
    return InvariantProblems(dbName, "préstamos", kRowsQuery);
}

void ExpectLoanRowsConsistent(const std::string& dbName)
{
    ExpectNoProblems(LoanRowProblems(dbName), "loan rows inconsistent:");
}

namespace {

// Comparing two conditions with <> reports a mismatch either way: status 6 without a settlement
// date, or a date without status 6. Payments dated on the day itself count. In the arrears rule a
// diastraspaso that is null or 0 becomes 90, so a loan 90 days late must not yet have status 4,
// while one 91 days late must have it and be marked vencido.
const char* const kPortfolioQuery = R"SQL(
WITH c AS (SELECT * FROM cartera_al($1::date, 0))
SELECT 'saldo', c.noprestamo FROM c
  WHERE c.saldoinsoluto <> c.monto - (SELECT coalesce(sum(b.capital), 0) FROM abonoprestamo b
                                       WHERE b.prestamoid = c.prestamoid AND b.fecha <= $1::date AND b.cancelado = 0)
     OR c.capitalpagado <> c.monto - c.saldoinsoluto
UNION ALL
SELECT 'vigente y vencido', c.noprestamo FROM c
  WHERE c.capitalvigente + c.capitalvencido <> c.saldoinsoluto OR c.capitalvigente < 0 OR c.capitalvencido < 0
UNION ALL
SELECT 'liquidado', c.noprestamo FROM c
  WHERE (c.estatus = 6) <> (c.fechaliquidacion IS NOT NULL)
     OR (c.estatus = 6 AND c.saldoinsoluto + c.interes + c.iva + c.moratorio + c.otros + c.diasatraso <> 0)
     OR (c.estatus <> 6 AND c.saldoinsoluto = 0)
UNION ALL
SELECT 'atraso', c.noprestamo FROM c JOIN prestamo p ON p.prestamoid = c.prestamoid
  JOIN productoa a ON a.producto = p.producto
  WHERE c.diasatraso <> coalesce($1::date - c.fechaatraso, 0)
     OR (c.estatus = 4) <> (c.diasatraso > coalesce(nullif(a.diastraspaso, 0), 90))
     OR (c.vencido = 1) <> (c.estatus = 4)
)SQL";

// What each loan was paid out: the cash desk's disbursements into savings (net of their cancellations) and
// the bank payouts not cancelled (their entries' debit on the product's current-portfolio account).
const char* const kDisbursementQuery = R"SQL(
WITH d AS (
  SELECT l.prestamoid, coalesce(l.noprestamo, l.prestamoid::text) AS noprestamo, l.monto, l.estatusprestamoid,
         EXISTS (SELECT 1 FROM amortizacion x WHERE x.prestamoid = l.prestamoid) AS entregado,
         coalesce((SELECT sum(x.capital) FROM amortizacion x WHERE x.prestamoid = l.prestamoid), 0) AS capital,
         coalesce((SELECT sum(m.importe) FROM movimientocontrato m
                   WHERE m.referenciaid = l.prestamoid AND m.tipo IN ('DIS', 'CDI')), 0)
         + coalesce((SELECT sum(m.cargo - m.abono) FROM movibanco b JOIN movipoliza m ON m.polizaid = b.polizaid
                     JOIN productoa a ON a.producto = l.producto
                     WHERE b.prestamoid = l.prestamoid AND b.clase = 'R' AND NOT b.cancelado
                       AND m.cuenta = a.cuentaactivovigente), 0) AS pagado
  FROM prestamo l
  WHERE coalesce(l.prestamoorigenid, 0) = 0
)
SELECT 'entrega', d.noprestamo || ': capital ' || d.capital || ', entregado ' || d.pagado FROM d
  WHERE d.entregado AND d.pagado <> 0 AND (d.capital <> d.monto OR d.pagado <> d.monto)
UNION ALL
SELECT 'entrega sin préstamo entregado', d.noprestamo || ': ' || d.pagado FROM d
  WHERE NOT d.entregado AND d.pagado <> 0
UNION ALL
SELECT 'pago bancario', d.noprestamo FROM d
  WHERE (SELECT count(*) FROM movibanco b WHERE b.prestamoid = d.prestamoid AND b.clase = 'R' AND NOT b.cancelado) > 1
)SQL";

} // namespace

std::vector<std::string> PortfolioProblems(const std::string& dbName, const std::string& isoDate)
{
    // The date travels as text and the query casts it, so a text the server cannot read as a date
    // comes back as one problem under this label.
    return InvariantProblems(dbName, "cartera a una fecha", kPortfolioQuery, {isoDate});
}

void ExpectPortfolioConsistent(const std::string& dbName, const std::string& isoDate)
{
    if (dbName.empty())
        return;
    // The date is used only by the query and is not part of the failure's heading.
    ExpectNoProblems(PortfolioProblems(dbName, isoDate), "portfolio rules broken:");
}

std::vector<std::string> LoanDisbursementProblems(const std::string& dbName)
{
    // A loan counts as delivered once it has amortizacion rows, and loans with a nonzero
    // prestamoorigenid are left out. For a delivered loan of 1000 with some net payout, both the
    // scheduled capital and the payout must be 1000; a DIS of 1000 cancelled by a CDI of -1000
    // nets to 0 and raises nothing. Money paid out on an undelivered loan is reported, and so is a
    // second live bank payout, even when the amounts add up.
    return InvariantProblems(dbName, "entregas de préstamos", kDisbursementQuery);
}

void ExpectLoanDisbursementsConsistent(const std::string& dbName)
{
    if (dbName.empty()) return;
    ExpectNoProblems(LoanDisbursementProblems(dbName), "loan disbursements inconsistent:");
}
