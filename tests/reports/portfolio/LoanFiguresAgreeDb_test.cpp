// What a loan owes on a day is one set of figures: for every loan of the demo and the days of its own history
// (its payout, its first due date and the day after, a day before it, that month's end, the day after its first
// payment, 100 days past its first due date, its last payment, its settlement, today), the balance enquiry,
// the till's quote and settlement, the overdue portfolio, the loan balances, the analytic report, the natural
// persons' bureau file, the collection letters, the account statement's loan rows and the statement of debt,
// its total and its rows per instalment, give what the portfolio at that day (cartera_al) gives; the next due
// date they show is the first instalment after the day not paid by then. Insured loans among them.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "reports/portfolio/OverdueLoansHistory.h"

namespace {

// Each loan delivered (settled ones and those whose payout was taken back and paid again included) and its
// days, none before its payout or after today. pagado: the day from which the loan's schedule holds no later
// payment nor cancellation, so that the engine's figures of a day are those of the history up to it.
const char* const kCasos = R"SQL(
  casos AS MATERIALIZED (
    SELECT p.prestamoid, p.clienteid, p.noprestamo, p.estatusprestamoid, d.caso, d.dia,
           d.dia >= coalesce(u.dia, p.fechaentrega) AS pagado
    FROM prestamo p
    CROSS JOIN LATERAL (SELECT min(x.fechavencimiento) AS primera FROM amortizacion x
                        WHERE x.prestamoid = p.prestamoid) a
    LEFT JOIN LATERAL (SELECT min(b.fecha) FILTER (WHERE b.cancelado = 0 AND b.importe > 0) AS primero,
                              max(b.fecha) FILTER (WHERE b.cancelado = 0) AS ultimo,
                              greatest(max(b.fecha), max(c.fecha)) AS dia
                       FROM abonoprestamo b LEFT JOIN cancelacionfolio c ON c.folioid = b.folioid
                       WHERE b.prestamoid = p.prestamoid) u ON true
    CROSS JOIN LATERAL (VALUES ('entrega', p.fechaentrega), ('antes del primer pago', a.primera - 1),
                               ('primer vencimiento', a.primera), ('dia siguiente', a.primera + 1),
                               ('fin de mes', (date_trunc('month', a.primera) + interval '1 month - 1 day')::date),
                               ('tras el primer abono', u.primero + 1), ('cien dias', a.primera + 100),
                               ('ultimo abono', u.ultimo), ('liquidacion', p.fechaliquidacion),
                               ('hoy', current_date)) d (caso, dia)
    WHERE p.estatusprestamoid IN (3, 4, 6) AND a.primera IS NOT NULL
      AND d.dia BETWEEN p.fechaentrega AND current_date
  ),
  dias AS MATERIALIZED (SELECT DISTINCT dia FROM casos),
  k AS MATERIALIZED (
    SELECT d.dia, k.prestamoid, k.saldoinsoluto AS saldo, k.capitalvencido AS capital, k.interes, k.moratorio,
           k.iva, k.otros, k.diasatraso AS dias,
           k.capitalvencido + k.interes + k.moratorio + k.iva + k.otros AS adeudo,
           k.saldoinsoluto + k.interes + k.moratorio + k.iva + k.otros AS liquidacion,
           k.amortizacionesvencidas AS vencidas, k.montovencido AS vencido, k.fechaatraso, k.fechaliquidacion
    FROM dias d CROSS JOIN LATERAL cartera_al(d.dia, 0) k
  ))SQL";

// The next due date of a loan at a day (l.prestamoid, l.dia): the first instalment of the schedule it had then
// falling due after the day whose capital or interest was not paid by then (payments cancelled since still
// paid it); none (-1) once it owed no capital. As days from 2000-01-01, like every date compared here.
const char* const kProximo = R"SQL(
  SELECT coalesce(min(x.fechavencimiento) - date '2000-01-01', -1) AS dia
  FROM zamortizacionesal(l.prestamoid, l.dia) x
  LEFT JOIN LATERAL (SELECT sum(d.capital) AS capital, sum(d.interes + d.bonificacioninteres) AS interes
                     FROM abonoprestamodetalle d JOIN abonoprestamo b ON b.abonoprestamoid = d.abonoprestamoid
                     WHERE d.amortizacionid = x.amortizacionid AND b.fecha <= l.dia
                       AND (b.cancelado = 0 OR zabonocancelado(b) > l.dia)) g ON true
  WHERE (l.fecha IS NOT NULL OR l.proximo IS NOT NULL) AND k.saldo > 0 AND x.fechavencimiento > l.dia
    AND (coalesce(g.capital, 0) < x.capital OR coalesce(g.interes, 0) < x.interes + x.interescancelado))SQL";

// A place that states what a loan owes on a day: its figures by the portfolio's names (NULL where it gives
// none), for the cases of casos it covers, each read with the arguments its window sends.
struct Lugar
{
    const char* nombre;
    // prestamoid, dia, saldo, capital, interes, moratorio, iva, otros, dias, adeudo, liquidacion, vencido
    // (what the instalments due before the day owe), fecha (the oldest unpaid due date, else the settlement,
    // else the next due date) and proximo (the next due date; -1 none), dates as days from 2000-01-01
    std::string sql;
};

const Lugar kLugares[] = {
    // The enquiry's tax leaves out that on other charges, which its total takes.
    {"consulta de saldos",
     "SELECT c.prestamoid, c.dia, s.saldoinsoluto, s.capitalvencido, s.interesnormal, s.interesmoratorio, NULL, "
     "NULL, s.diasatraso, s.totalpago, NULL, NULL, s.fecha - date '2000-01-01', NULL FROM casos c "
     "CROSS JOIN LATERAL scalculoabonod(c.prestamoid, to_char(c.dia, 'YYYY-MM-DD')) s"},
    // The till charges a loan in force, on the engine's schedule, which holds every payment made to date.
    {"caja: lo vencido",
     "SELECT c.prestamoid, c.dia, p.saldoinsoluto, coalesce(s.capital, 0), coalesce(s.interes, 0), "
     "coalesce(s.moratorio, 0), coalesce(s.iva, 0), coalesce(s.otros, 0), coalesce(s.atraso, 0), "
     "coalesce(s.subtotal, 0), NULL, NULL, NULL, NULL FROM casos c JOIN prestamo p USING (prestamoid) "
     "LEFT JOIN LATERAL (SELECT s.* FROM scalculopagoindividual(c.clienteid, c.noprestamo, to_char(c.dia, "
     "'DD/MM/YYYY')) s JOIN amortizacion x ON x.prestamoid = c.prestamoid AND x.noamortizacion = s.nopago "
     "WHERE x.fechavencimiento <= c.dia) s ON true WHERE c.pagado AND c.estatusprestamoid IN (3, 4)"},
    {"caja: liquidacion",
     "SELECT c.prestamoid, c.dia, s.saldo, NULL, s.interes, s.moratorio, s.iva, s.otros, s.atraso, NULL, s.pago, "
     "NULL, NULL, NULL FROM casos c CROSS JOIN LATERAL scalculopagoindividualliquidar(c.clienteid, c.noprestamo, "
     "to_char(c.dia, 'DD/MM/YYYY')) s WHERE c.pagado AND c.estatusprestamoid IN (3, 4)"},
    // The loans with an instalment due before the day.
    {"cartera vencida",
     "SELECT r.prestamoid, d.dia, r.saldo, r.capitalvencido, r.interes, r.moratorio, r.iva, NULL, r.atraso, "
     "r.totalpago, NULL, NULL, NULL, NULL FROM dias d CROSS JOIN LATERAL rcarteravencida(0, to_char(d.dia, "
     "'YYYY-MM-DD'), '', '', -1, '', '') r"},
    // The loans in force at the day. Its next instalment is the first to fall due after the day, paid or not,
    // and it shows no date.
    {"saldos de prestamos",
     "SELECT p.prestamoid, d.dia, r.saldo, r.capitalvencido, r.interesvencido, r.moratorio, r.ivavencido, "
     "r.otrosvencido, r.diasvencido, r.totalvencido, NULL, NULL, NULL, NULL FROM dias d CROSS JOIN LATERAL "
     "rsaldoprestamos(0, '', '', to_char(d.dia, 'YYYY-MM-DD'), -1, '', '', 0, 0) r "
     "JOIN prestamo p ON p.noprestamo = r.noprestamo"},
    // At a month's end; the due amount (23) with late interest.
    {"analitico",
     "SELECT p.prestamoid, d.dia, r.capitalvigente + r.capitalvencido, NULL, r.interesvencido, NULL, NULL, NULL, "
     "r.diasatraso, r.saldoexigible, NULL, NULL, NULL, NULL FROM dias d CROSS JOIN LATERAL ranaliticocreditos(0, "
     "extract(year FROM d.dia)::integer, extract(month FROM d.dia)::integer) r "
     "JOIN prestamo p ON p.noprestamo = r.noprestamo WHERE d.dia = (date_trunc('month', d.dia) + "
     "interval '1 month - 1 day')::date"},
    // In whole pesos: the current balance is what settling would cost, the principal apart.
    {"buro personas fisicas",
     "SELECT p.prestamoid, d.dia, r.saldoinsoluto::numeric, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
     "r.saldoactual::numeric, NULL, NULL, NULL FROM dias d CROSS JOIN LATERAL rburof(0, to_char(d.dia, "
     "'YYYY-MM-DD')) r JOIN prestamo p ON upper(p.noprestamo) = r.cuenta"},
    // The loans in force with an instalment due before the day, on the engine's schedule: its figures but the
    // balance and the late interest are those of the instalments due before the day alone; the total adds the
    // tax on the other charges.
    {"cartas de cobranza",
     "SELECT c.prestamoid, c.dia, s.saldo, NULL, NULL, s.moratorio, NULL, NULL, s.dias, NULL, NULL, s.total, NULL, "
     "NULL FROM (SELECT DISTINCT dia FROM casos WHERE pagado AND estatusprestamoid IN (3, 4)) d "
     "CROSS JOIN LATERAL scartascobranza(0, to_char(d.dia, 'YYYY-MM-DD'), -1, '', '') s "
     "JOIN casos c ON c.prestamoid = s.prestamoid AND c.dia = d.dia WHERE c.pagado AND c.estatusprestamoid IN (3, 4)"},
    // At a month's end, as the printed form gives each of the client's first loans: its capital owed, that of
    // the instalments due and its next due date.
    {"estado de cuenta", R"SQL(
     SELECT p.prestamoid, e.dia, replace(f.v[4], ',', '')::numeric, replace(f.v[5], ',', '')::numeric, NULL, NULL,
            NULL, NULL, NULL, NULL, NULL, NULL, NULL,
            coalesce(to_date(nullif(f.v[6], ''), 'DD/MM/YYYY') - date '2000-01-01', -1)
     FROM (SELECT DISTINCT c.clienteid, c.dia FROM casos c
           WHERE c.dia = (date_trunc('month', c.dia) + interval '1 month - 1 day')::date) e
     JOIN cliente k ON k.clienteid = e.clienteid AND btrim(k.clave) <> ''
     CROSS JOIN LATERAL redo_cta(0, btrim(k.clave), extract(year FROM e.dia)::integer,
                                 extract(month FROM e.dia)::integer) r (fdf)
     CROSS JOIN LATERAL generate_series(1, 3) i
     CROSS JOIN LATERAL (SELECT array_agg((regexp_match(r.fdf, '/T \(prestamo_' || i || '_' || j
                                                               || '\) /V \(([^)]*)\)'))[1] ORDER BY j) AS v
                         FROM generate_series(1, 6) j) f
     JOIN prestamo p ON p.clienteid = e.clienteid AND p.noprestamo = f.v[2])SQL"},
    // Printed today only: its total is what is due today.
    {"estado de adeudo",
     "SELECT c.prestamoid, c.dia, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
     "replace(substring(a.marcado FROM 'TOTAL A PAGAR HOY [0-9/]+: \\$ ([0-9,.]+)'), ',', '')::numeric, NULL, NULL, "
     "NULL, NULL FROM casos c CROSS JOIN LATERAL fadeudoxml(c.prestamoid) a WHERE c.dia = current_date"},
    // Its rows are the instalments not paid, each with all it owes, the interest of those not yet due too.
    // The tax on the other charges goes per instalment there and on their sum in the total (a cent apart):
    // its tax is compared where no instalment due has other charges.
    {"estado de adeudo: amortizaciones", R"SQL(
     SELECT c.prestamoid, c.dia, coalesce(sum(r.capital), 0), coalesce(sum(r.capital) FILTER (WHERE r.debe), 0),
            coalesce(sum(r.interes) FILTER (WHERE r.debe), 0), coalesce(sum(r.moratorio), 0),
            CASE WHEN NOT coalesce(bool_or(r.debe AND r.otros > 0), false)
                 THEN coalesce(sum(r.iva) FILTER (WHERE r.debe), 0) END,
            coalesce(sum(r.otros) FILTER (WHERE r.debe), 0), coalesce(max(r.dias) FILTER (WHERE r.debe), 0),
            NULL, NULL, NULL, NULL, coalesce(min(r.vence) FILTER (WHERE NOT r.debe) - date '2000-01-01', -1)
     FROM (SELECT DISTINCT c.prestamoid, c.dia FROM casos c WHERE c.dia = current_date) c
     CROSS JOIN LATERAL fadeudoxml(c.prestamoid) a
     LEFT JOIN LATERAL regexp_matches(a.marcado, '<tr><td align="center">([0-9]+)</td><td align="center">([0-9/]+)'
       '</td><td align="center">[A-Z ]+</td><td align="right">([0-9-]+)</td><td align="right">([0-9,.-]+)</td>'
       '<td align="right">([0-9,.-]+)</td><td align="right">([0-9,.-]+)</td><td align="right">([0-9,.-]+)</td>'
       '<td align="right">([0-9,.-]+)</td>', 'g') m ON true
     LEFT JOIN LATERAL (SELECT to_date(m[2], 'DD/MM/YYYY') AS vence, to_date(m[2], 'DD/MM/YYYY') <= c.dia AS debe,
                               m[3]::integer AS dias, replace(m[4], ',', '')::numeric AS capital,
                               replace(m[5], ',', '')::numeric AS interes, replace(m[6], ',', '')::numeric AS moratorio,
                               replace(m[7], ',', '')::numeric AS iva, replace(m[8], ',', '')::numeric AS otros
                        WHERE m IS NOT NULL) r ON true
     GROUP BY c.prestamoid, c.dia)SQL"},
    // The collection alert sums the loans of a group whose instalment falls due on the day, as unpaid now: it
    // says nothing of one loan.
};

class LoanFiguresAgreeTest : public PastDateReportsFixture
{
};

// The loans the demo lacks, and their history, through the functions the windows call: the individual and
// group products insured from here on (as the loan engine's tests insure them), so that each loan below owes
// insurance with its instalments; one overdue by
// months with late interest paid in part, two group members' loans, a loan in tranches with its second paid
// out later; then payments in part and in full with interest and late interest waived, an early settlement,
// a member's loan renewed and a loan restructured.
const struct
{
    const char* suceso;
    std::string sql;
} kHistoria[] = {
    {"insured products", "UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.2 WHERE producto IN ('PI', 'PG')"},
    {"a loan gone overdue", kPrestamoAtrasado},
    {"group members' loans", kPrestamosDeGrupo},
    {"a loan in tranches", PrestamoEnTramos(true)},
    {"late interest paid in part", kMoratorioEnParte},
    {"overdue instalments paid in part and in full",
     "SELECT fabonoprestamo(ztransaccionsiguiente(1), 9, 0, 0, s.prestamoid, 'ADM', '2026-10-05', 0, 50, "
     "s.moratorio, 0, s.moratorio + 50, s.moratorio + 50, 0, 0, 0, 0, 0, 'ABONO', s.nopago) "
     "FROM prestamo p CROSS JOIN LATERAL scalculopagoindividual(9, p.noprestamo, '2026-10-05') s "
     "WHERE p.clienteid = 9 AND p.destino = 'ATRASO' AND s.referencia = 1; "
     "SELECT fabonoprestamo(ztransaccionsiguiente(1), s.clienteid, 0, 0, s.prestamoid, 'ADM', '2026-10-06', "
     "s.capital, s.interes, s.moratorio, s.iva, s.subtotal, s.pago, 0, 0, 0, 0, s.otros, 'ABONO', s.nopago) "
     "FROM prestamo p CROSS JOIN LATERAL scalculopagoindividual(p.clienteid, p.noprestamo, '2026-10-06') s "
     "WHERE p.clienteid IN (6, 16) AND p.destino IN ('INVENTARIO', 'OBRA') AND p.estatusprestamoid IN (3, 4) "
     "AND p.noprestamo NOT LIKE '%-M02' AND s.referencia = 1"},
    {"late interest waived",
     "SELECT fabonoprestamo(ztransaccionsiguiente(1), s.clienteid, 0, 0, s.prestamoid, 'ADM', '2026-10-08', "
     "s.capital, s.interes, 0, s.iva - w.iva, s.subtotal - s.moratorio - w.iva, s.pago - s.moratorio - w.iva, 0, 0, "
     "s.moratorio, uautorizacionestatus(iautorizacion(0, 'ADM', '08/10/2026', 0, s.moratorio, 0, 'BONIFICACION', 0, "
     "0), 5, s.prestamoid), s.otros, 'ABONO', s.nopago) FROM scalculopagoindividual(20, 'PI00022', '2026-10-08') s "
     "CROSS JOIN LATERAL (SELECT round(s.moratorio * stasaivaprestamo(s.prestamoid) / 100, 2) AS iva) w "
     "WHERE s.referencia = 1"},
    {"an early settlement",
     "SELECT fabonoprestamo(ztransaccionsiguiente(1), s.clienteid, 0, 0, s.prestamoid, 'ADM', '2026-10-20', "
     "s.capital, s.interes, s.moratorio, s.iva, s.subtotal, s.pago, 0, 0, 0, 0, s.otros, 'LIQUIDACION', s.nopago) "
     "FROM scalculopagoindividualliquidar(21, 'PI00026', '2026-10-20') s"},
    {"a member's loan renewed", "SELECT renovar(prestamoid, 'ADM') FROM prestamo WHERE clienteid = 6 AND "
                                "destino = 'INVENTARIO'"},
    {"a loan restructured", "SELECT reestructurar(prestamoid, 'ADM') FROM prestamo WHERE noprestamo = 'PI00017'"},
};

TEST_F(LoanFiguresAgreeTest, EveryPlaceStatesWhatALoanOwesOnADayAsThePortfolioDoes)
{
    for (const auto& h : kHistoria) {
        SCOPED_TRACE(h.suceso);
        AdminExec(h.sql);
    }
    // Every kind of loan this compares is there.
    ASSERT_EQ(AdminScalar("SELECT count(DISTINCT estatusprestamoid) FILTER (WHERE estatusprestamoid IN (3, 4, 6)) "
                          "> 2 AND bool_or(grupoid > 1) AND bool_or(prestamopadreid IS NOT NULL) "
                          "AND bool_or(noreestructuras + norenovaciones > 0) FROM prestamo"),
              "t");
    const std::string casos = AdminScalar(std::string("WITH") + kCasos + " SELECT count(*) FROM casos");
    ASSERT_GT(std::stoi(casos), 100);
    // Insurance is due on days the till's figures are compared, of individual and group loans.
    ASSERT_EQ(AdminScalar(std::string("WITH") + kCasos + " SELECT count(DISTINCT p.grupoid > 1) FROM casos c "
                          "JOIN prestamo p USING (prestamoid) JOIN amortizacion x USING (prestamoid) "
                          "WHERE c.pagado AND c.estatusprestamoid IN (3, 4) AND x.seguro > 0 AND x.estatus < 2 "
                          "AND x.fechavencimiento <= c.dia"),
              "2");

    // Every place's figures beside the portfolio's in one pass (the portfolio of each day taken once), one line
    // per figure that differs.
    std::string lugares, nombres;
    for (const Lugar& l : kLugares) {
        nombres += std::string(nombres.empty() ? "" : ", ") + "('" + l.nombre + "', '(todas)')";
        lugares += std::string(lugares.empty() ? "" : " UNION ALL ") + "SELECT '" + l.nombre +
                   "', prestamoid, dia, saldo::numeric, capital::numeric, interes::numeric, moratorio::numeric, "
                   "iva::numeric, otros::numeric, dias::numeric, adeudo::numeric, liquidacion::numeric, "
                   "vencido::numeric, fecha::numeric, proximo::numeric FROM (" + l.sql + ") x (prestamoid, dia, "
                   "saldo, capital, interes, moratorio, iva, otros, dias, adeudo, liquidacion, vencido, fecha, proximo)";
    }
    const std::vector<std::vector<std::string>> difieren = AdminRows(
        std::string("WITH") + kCasos + ", l (lugar, prestamoid, dia, saldo, capital, interes, moratorio, iva, otros, "
        "dias, adeudo, liquidacion, vencido, fecha, proximo) AS MATERIALIZED (" + lugares + ") "
        "SELECT l.lugar, coalesce(c.caso, 'sin caso'), p.noprestamo, l.dia, f.figura, "
        "CASE WHEN f.figura NOT IN ('fecha', 'proximo') THEN f.lugar::text WHEN f.lugar < 0 THEN 'ninguna' "
        "ELSE (date '2000-01-01' + f.lugar::integer)::text END, "
        "CASE WHEN k.prestamoid IS NULL THEN '(sin renglon)' WHEN f.figura NOT IN ('fecha', 'proximo') "
        "THEN f.cartera::text WHEN f.cartera < 0 THEN 'ninguna' "
        "ELSE coalesce((date '2000-01-01' + f.cartera::integer)::text, '(ninguna)') END "
        "FROM l JOIN prestamo p USING (prestamoid) "
        "LEFT JOIN k ON k.prestamoid = l.prestamoid AND k.dia = l.dia "
        "LEFT JOIN LATERAL (SELECT min(c.caso) AS caso FROM casos c WHERE c.prestamoid = l.prestamoid "
        "AND c.dia = l.dia) c ON true "
        "LEFT JOIN LATERAL (" + kProximo + ") n ON true "
        "CROSS JOIN LATERAL (VALUES ('saldo', l.saldo::numeric, k.saldo), "
        "('capital vencido', l.capital::numeric, k.capital), ('interes', l.interes::numeric, k.interes), "
        "('moratorio', l.moratorio::numeric, k.moratorio), ('iva', l.iva::numeric, k.iva), "
        "('otros', l.otros::numeric, k.otros), ('dias de atraso', l.dias::numeric, k.dias), "
        "('adeudo', l.adeudo::numeric, k.adeudo), ('liquidacion', l.liquidacion::numeric, k.liquidacion), "
        "('monto vencido', l.vencido::numeric, k.vencido), "
        // The enquiry's date: the oldest instalment unpaid, else the settlement, else the next one.
        "('fecha', l.fecha::numeric, coalesce(k.fechaatraso - date '2000-01-01', k.fechaliquidacion - "
        "date '2000-01-01', nullif(n.dia, -1))), ('proximo', l.proximo::numeric, coalesce(n.dia, -1))) "
        "f (figura, lugar, cartera) "
        // Whole pesos in the bureau's file.
        "WHERE f.lugar IS NOT NULL AND f.lugar IS DISTINCT FROM CASE WHEN l.lugar LIKE 'buro%' "
        "THEN round(f.cartera) ELSE f.cartera END "
        // A place, or a figure, that gives nothing compares nothing.
        "UNION ALL SELECT n.lugar, 'sin renglones', '', NULL, n.figura, '', '' FROM (VALUES " + nombres + ", "
        "('consulta de saldos', 'fecha'), ('estado de cuenta', 'proximo'), "
        "('estado de adeudo: amortizaciones', 'proximo'), ('estado de adeudo: amortizaciones', 'otros')) n (lugar, figura) "
        "WHERE NOT EXISTS (SELECT 1 FROM l WHERE l.lugar = n.lugar AND CASE n.figura WHEN 'fecha' THEN l.fecha > 0 "
        "WHEN 'proximo' THEN l.proximo > 0 WHEN 'otros' THEN l.otros > 0 ELSE true END) "
        "ORDER BY 1, 3, 4, 5");
    for (const std::vector<std::string>& d : difieren)
        ADD_FAILURE() << d[0] << " " << d[2] << " " << d[3] << " (" << d[1] << ") " << d[4] << ": " << d[5]
                      << ", the portfolio " << d[6];
    // The overdue portfolio has every loan the portfolio has past due, and no other.
    for (const std::vector<std::string>& d :
         AdminRows(std::string("WITH") + kCasos + ", r AS MATERIALIZED (SELECT d.dia, r.prestamoid FROM dias d "
                   "CROSS JOIN LATERAL rcarteravencida(0, to_char(d.dia, 'YYYY-MM-DD'), '', '', -1, '', '') r) "
                   "SELECT k.dia::text, k.prestamoid::text, k.vencidas::text FROM k "
                   "WHERE (k.vencidas > 0) <> EXISTS (SELECT 1 FROM r WHERE r.dia = k.dia AND r.prestamoid = k.prestamoid)"))
        ADD_FAILURE() << "cartera vencida " << d[0] << " loan " << d[1] << " with " << d[2] << " instalments past due";

    for (const char* dia : {"2026-06-30", "2026-09-30"}) ExpectPortfolioConsistent(m_dbName, dia);
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
}

} // namespace
