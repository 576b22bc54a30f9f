// The detail and group functions of the balance enquiry against the rules they show: a loan's daily accrual
// against its instalments' interest and against what the accrual process books, a savings account's months
// against the accrual list, the guarantors in the order of the loan's own list, and a group's loans, schedule
// and accounts against its members'.
#include "accounting/DevengamientoTestSupport.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

class ConsultaDetalleDbTest : public DevengamientoTest
{
protected:
    std::string Scalar(const std::string& sql) const { return AdminScalar(sql); }

    // A group loan of the test's own for members 15 and 16 of the demo's group 3, weekly from 2026-01-12, whose
    // product charges insurance (other charges, which the group pays without tax): its member loans.
    std::vector<int32_t> GroupLoanWithInsurance()
    {
        AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.9 WHERE producto = 'PG'");
        return GroupLoan({"2026-01-05", "2026-01-05"});
    }
    // The same group loan for members 15 and 16 of product PG as it stands, each member loan delivered on its
    // own day: its member loans.
    std::vector<int32_t> GroupLoan(const std::vector<std::string>& entregas)
    {
        int32_t solicitud = 0;
        std::vector<int32_t> loans;
        for (int32_t client : {15, 16}) {
            const std::string& entrega = entregas[loans.size()];
            const double monto = 3000.0 + 1234.56 * static_cast<double>(loans.size());
            const int32_t integrante = static_cast<int32_t>(
                Number("SELECT integranteid FROM integrante WHERE grupoid = 3 AND clienteid = " + Id(client)));
            RunCommand(FormatCommand("select iprestamo('PG', 'ADM', 'ADM', 3, %li, %li, 2, 1, 1, 1, '', 8, 48, 96, "
                                     "'2026-01-05', '', '2026-01-12', 1, 7, 2, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, "
                                     "0, 'ADM', %f, '2026-01-05', %li, 4, '', '', '', '', 'CAPITAL', '', 1);",
                                     integrante, client, monto, solicitud),
                       Echo::None);
            loans.push_back(ResultInt(0, 0));
            SetSessionResult(nullptr);
            solicitud = static_cast<int32_t>(
                Number("SELECT nosolicitud FROM prestamo WHERE prestamoid = " + Id(loans.back())));
            BeginTransaction();
            RunCommand(FormatCommand("select * from fdispersacredito(0, %li, 0, 0, 'ADM', '%s', 'AA', 0, 0, %li, %f);",
                                     client, entrega.c_str(), loans.back(), monto),
                       Echo::None);
            SetSessionResult(nullptr);
            CommitTransaction();
        }
        return loans;
    }
};

// An amount of the statement's markup ("1,234.56") in cents.
int64_t MarkupCents(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return CentsOf(text);
}

// The cell after a member's loan number in the statement's member table: what the member owes today.
std::string PagoHoy(const std::string& marcado, const std::string& noprestamo)
{
    const std::string celda = "<td align=\"right\">";
    const std::string saldo = "<td align=\"center\">" + noprestamo + "</td>" + celda;
    size_t at = marcado.find(saldo);
    if (at == std::string::npos) return "(no row)";
    at = marcado.find(celda, at + saldo.size());
    if (at == std::string::npos) return "(no cell)";
    at += celda.size();
    return marcado.substr(at, marcado.find('<', at) - at);
}

} // namespace

// A matured loan and a weekly one: one row a day from the day after delivery to maturity, and the days of each
// instalment's period add up to its interest to the cent; what the accrual process books for the loan is the
// enquiry's sum. A loan not delivered has no row.
TEST_F(ConsultaDetalleDbTest, DailyAccrualAddsUpToEachInstalmentAndToWhatIsBooked)
{
    const int32_t mensual = OwnLoan(4, 12000, 6, "2026-02-03", "2026-03-03", 30);
    const int32_t semanal = OwnLoan(5, 5000, 8, "2026-01-05", "2026-01-12", 7);
    for (const int32_t loan : {mensual, semanal}) {
        SCOPED_TRACE(loan);
        const std::string of = "FROM sconsultadevengamiento(" + Id(loan) + ")";
        EXPECT_EQ(Scalar("SELECT count(*) || ' ' || min(fecha) || ' ' || max(fecha) || ' ' || count(DISTINCT fecha) " +
                         of),
                  Scalar("SELECT (fechavencimiento - fechaentrega) || ' ' || (fechaentrega + 1) || ' ' || "
                         "fechavencimiento || ' ' || (fechavencimiento - fechaentrega) FROM prestamo WHERE "
                         "prestamoid = " + Id(loan)));
        EXPECT_EQ(Scalar("SELECT count(*) FROM amortizacion x LEFT JOIN (SELECT noamortizacion, sum(interes) AS s " +
                         of + " GROUP BY 1) d USING (noamortizacion) WHERE x.prestamoid = " + Id(loan) +
                         " AND d.s IS DISTINCT FROM x.interes"),
                  "0");
        EXPECT_EQ(Scalar("SELECT min(dia) " + of), "1");
        ASSERT_EQ(Raised("select * from devengaprestamo(" + Id(loan) + ");"), "");
        EXPECT_EQ(Scalar("SELECT sum(vigente + vencido + orden) FROM devengoprestamo WHERE prestamoid = " + Id(loan)),
                  Scalar("SELECT sum(interes) " + of));
    }
    // The monthly loan's last days are past due: its balance moves from the current to the past-due column.
    EXPECT_EQ(Scalar("SELECT saldovigente || ' ' || (saldovencido = saldoinsoluto) FROM sconsultadevengamiento(" +
                     Id(mensual) + ") ORDER BY fecha DESC LIMIT 1"),
              "0 true");
    EXPECT_EQ(Scalar("SELECT count(*) FROM sconsultadevengamiento((SELECT min(prestamoid) FROM prestamo WHERE "
                     "fechaentrega IS NULL))"),
              "0");
}

// A payment cancelled at the till leaves the outstanding capital of the loan's accrual enquiry and of the
// accrual list on the day of its cancellation: cancelled the same day, it never counts; cancelled days later,
// it counts on the days it stood, as in the portfolio at a date and in the ledger.
TEST_F(ConsultaDetalleDbTest, ACancelledPaymentLeavesTheBalanceOnTheDayOfItsCancellation)
{
    struct Case
    {
        const char* pago;
        const char* cancelacion;
    };
    const Case cases[] = {{"2026-02-20", "2026-02-20"}, {"2026-02-24", "2026-02-27"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pago) + " cancelled on " + c.cancelacion);
        const int32_t loan = OwnLoan(4, 20000, 6, "2026-02-03", "2026-03-03", 30);
        // 2,500.00 of capital ahead, at the till.
        const std::string abono = Scalar("SELECT fabonoprestamo(ztransaccionsiguiente(1), 4, 0, 0, " + Id(loan) +
                                         ", 'ADM', '" + c.pago + "', 2500, 0, 0, 0, 2500, 2500, 0, 0, 0, 0, 0, "
                                         "'ABONO A CAPITAL', 0)");
        AdminExec("SELECT fcancelafolio('" + std::string(c.cancelacion) + "', 'ADM', (SELECT f.folio FROM abonoprestamo "
                  "b JOIN folio f USING (folioid) WHERE b.abonoprestamoid = " + abono + "), 'ABONO DUPLICADO', 'ADM')");
        const std::string saldo = "CASE WHEN fecha >= '" + std::string(c.pago) + "' AND fecha < '" + c.cancelacion +
                                  "' THEN 17500.00 ELSE 20000.00 END";
        EXPECT_EQ(Scalar("SELECT count(*) FILTER (WHERE saldoinsoluto <> " + saldo + " OR saldovigente + saldovencido "
                         "<> saldoinsoluto) || ' ' || count(*) FILTER (WHERE saldoinsoluto = 17500) FROM "
                         "sconsultadevengamiento(" + Id(loan) + ")"),
                  "0 " + Scalar("SELECT date '" + std::string(c.cancelacion) + "' - date '" + c.pago + "'"));
        // The list's balance, at the last day of spans ending around the payment and its cancellation.
        for (const char* dias : {"-1", "0", "2", "3", "10"}) {
            const std::string fin = Scalar("SELECT (date '" + std::string(c.pago) + "' + " + dias + ")::text");
            EXPECT_EQ(Scalar("SELECT saldovigente + saldovencido FROM sdevengamientoprestamo('04/02/2026', '" +
                             fin.substr(8, 2) + "/" + fin.substr(5, 2) + "/" + fin.substr(0, 4) +
                             "') WHERE prestamoid = " + Id(loan)),
                      Scalar("SELECT " + saldo + " FROM (SELECT date '" + fin + "' AS fecha) d"))
                << fin;
        }
    }
}

// Every complete month of savings accounts with deposits and withdrawals: the enquiry's average and interest
// are the accrual list's for that month (a month the list leaves out, with no balance, shows zero); the
// current month runs to today.
TEST_F(ConsultaDetalleDbTest, SavingsMonthsAreTheAccrualListsFigures)
{
    const int32_t cliente = ClienteTehuacan();
    const int32_t a = Ahorro(cliente, "3.00", "2026-01-02");
    Movimiento(cliente, a, "2026-01-20", "8000");
    Movimiento(cliente, a, "2026-02-10", "-2500.50");
    Movimiento(cliente, a, "2026-02-28", "1234.56");
    Movimiento(cliente, a, "2026-04-16", "10000");
    const std::vector<Strings> meses = Rows("select * from sdevengacapconsultasaldos(" + Id(a) + ");");
    ASSERT_GE(meses.size(), 11u);
    EXPECT_EQ(meses[0][0], "2026-01-31");
    EXPECT_EQ(meses.back()[0], Scalar("SELECT current_date::text"));
    for (size_t m = 0; m + 1 < meses.size(); ++m) {
        const std::string fecha = meses[m][0];
        const std::string lista =
            Scalar("SELECT coalesce((SELECT saldopromedio || ' ' || interesdevengado FROM sdevengamientoahorro(2, "
                   "extract(year FROM date '" + fecha + "')::int, extract(month FROM date '" + fecha +
                   "')::int) WHERE clave = 'TEH-000101' AND producto = 'AA'), '0.00 0.00')");
        EXPECT_EQ(meses[m][1] + " " + meses[m][2], lista) << fecha;
    }
    EXPECT_EQ(meses[1][1] + " " + meses[1][2],
              Scalar("SELECT saldopromedio || ' ' || interesdevengado FROM sdevengamientoahorro(2, 2026, 2)"));
    // Not a savings account: no rows.
    const int32_t pf = Inversion(cliente, "5000", "6.00", "2026-03-02", 90);
    EXPECT_EQ(Scalar("SELECT count(*) FROM sdevengacapconsultasaldos(" + Id(pf) + ")"), "0");
}

// Guarantors whose keys and names sort otherwise than their entry order come in the order of savales, numbered
// from 1; the loans a guarantor backs with their borrowers.
TEST_F(ConsultaDetalleDbTest, GuarantorsInTheOrderOfTheLoansOwnList)
{
    const int32_t loan = OwnLoan(4, 12000, 6, "2026-02-03", "2026-03-03", 30);
    for (int cliente : {7, 2, 5})
        AdminExec("SELECT iaval(1, " + Id(loan) + ", c.clienteid, c.tipoviviendaid, c.nombre, c.paterno, c.materno, "
                  "c.calle, c.noexterior, c.nointerior, c.entrecalles, c.referenciadomicilio, c.codigopostal, "
                  "c.telefonocasa, '', c.celular, '', 1, c.negociopropio, '', '', c.ingresomensual, 0, c.gastomensual, "
                  "'', 'AMIGO', c.coloniaid, c.municipioid, c.estadoid) FROM cliente c WHERE c.clienteid = " +
                  std::to_string(cliente));
    EXPECT_EQ(Scalar("SELECT string_agg(no || ':' || clave, ' ') FROM savalesconsultasaldos(" + Id(loan) + ")"),
              Scalar("SELECT string_agg(n || ':' || btrim(c.clave), ' ' ORDER BY n) FROM (SELECT row_number() OVER () "
                     "AS n, clienteid FROM savales(" + Id(loan) + ")) s JOIN cliente c USING (clienteid)"));
    EXPECT_EQ(Scalar("SELECT string_agg(btrim(c.clave), ' ') FROM savalesconsultasaldos(" + Id(loan) +
                     ") s JOIN cliente c ON btrim(c.clave) = s.clave"),
              Scalar("SELECT string_agg(btrim(clave), ' ' ORDER BY array_position(ARRAY[7, 2, 5], clienteid)) FROM "
                     "cliente WHERE clienteid IN (7, 2, 5)"));
    EXPECT_NE(Scalar("SELECT string_agg(clave, ' ') FROM savalesconsultasaldos(" + Id(loan) + ")"),
              Scalar("SELECT string_agg(clave, ' ' ORDER BY clave) FROM savalesconsultasaldos(" + Id(loan) + ")"));
    EXPECT_EQ(Scalar("SELECT string_agg(prestamo || '|' || clave || '|' || saldo, ' ') FROM "
                     "savaladosconsultasaldos(7) WHERE prestamo = (SELECT noprestamo FROM prestamo WHERE prestamoid = " +
                     Id(loan) + ")"),
              Scalar("SELECT p.noprestamo || '|' || btrim(c.clave) || '|' || p.saldoinsoluto FROM prestamo p JOIN "
                     "cliente c USING (clienteid) WHERE p.prestamoid = " + Id(loan)));
    EXPECT_EQ(Scalar("SELECT count(*) FROM savalesconsultasaldos(999999)"), "0");
}

// The demo group: one loan row per application (the first member loan's id, the members' balances
// together), its schedule the members' instalments summed by number, its accounts the members'; an unknown
// group and group 1 ("no group") are not found.
TEST_F(ConsultaDetalleDbTest, AGroupIsItsMembersTogether)
{
    EXPECT_EQ(Scalar("SELECT grupoid || ' ' || nombre FROM fgrupoxclave(3)"), "3 COMERCIANTES DEL PORTAL");
    EXPECT_EQ(Scalar("SELECT count(*) FROM fgrupoxclave(1)") + Scalar("SELECT count(*) FROM fgrupoxclave(0)") +
                  Scalar("SELECT count(*) FROM fgrupoxclave(999999)"),
              "000");
    EXPECT_EQ(Scalar("SELECT string_agg(prestamoid || ':' || saldo, ' ' ORDER BY prestamoid) FROM "
                     "fconsultaprestamosgrupales(3)"),
              Scalar("SELECT string_agg(primero || ':' || saldo, ' ' ORDER BY primero) FROM (SELECT min(prestamoid) "
                     "AS primero, sum(saldoinsoluto) AS saldo FROM prestamo WHERE grupoid = 3 GROUP BY nosolicitud) s"));
    const std::string loan = Scalar("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 3 AND estatusprestamoid = 3");
    EXPECT_EQ(Scalar("SELECT count(*) FROM prestamo WHERE grupoid = 3 AND estatusprestamoid = 3"), "2");
    const std::string members = "(SELECT q.prestamoid FROM prestamo p JOIN prestamo q USING (nosolicitud, grupoid) "
                                "WHERE p.prestamoid = " + loan + ")";
    EXPECT_EQ(Scalar("SELECT string_agg(concat_ws('|', noamortizacion, fechavencimiento, capital, interes, moratorio, "
                     "iva, otros, capitalpagado, interespagado, saldoinicial, diasatraso), ' ' ORDER BY noamortizacion) "
                     "FROM fconsultaamortizaciongrupal(" + loan + ")"),
              Scalar("SELECT string_agg(concat_ws('|', noamortizacion, f, c, i, m, v, o, cp, ip, s, d), ' ' ORDER BY "
                     "noamortizacion) FROM (SELECT a.noamortizacion, min(a.fechavencimiento) f, sum(a.capital) c, "
                     "sum(a.interes) i, sum(a.moratorio) m, sum(a.iva) v, sum(a.otros) o, sum(a.capitalpagado) cp, "
                     "sum(a.interespagado) ip, sum(a.saldoinicial) s, max(a.diasatraso) d FROM " + members +
                     " q CROSS JOIN LATERAL fconsultaamortizacion(q.prestamoid) a GROUP BY 1) x"));
    // Paid in part by every member: the instalment is partly paid or overdue, never paid in full.
    EXPECT_EQ(Scalar("SELECT estatus FROM fconsultaamortizaciongrupal(" + loan + ") ORDER BY noamortizacion DESC LIMIT 1"),
              "PENDIENTE");
    EXPECT_EQ(Scalar("SELECT string_agg(contratoid || ':' || saldo, ' ' ORDER BY contratoid) FROM "
                     "sconsultasaldodgrupales(3, current_date)"),
              Scalar("SELECT string_agg(s.contratoid || ':' || s.saldo, ' ' ORDER BY s.contratoid) FROM integrante i "
                     "CROSS JOIN LATERAL sconsultasaldod(i.clienteid, current_date) s WHERE i.grupoid = 3"));
    const std::string adeudo = Scalar("SELECT titulo || ' ' || (marcado LIKE '%COMERCIANTES DEL PORTAL%') FROM "
                                      "fadeudogrupalxml(" + loan + ")");
    EXPECT_EQ(adeudo, "ESTADO DE ADEUDO GRUPAL true");
    EXPECT_EQ(Scalar("SELECT count(*) FROM fadeudogrupalxml(999999)"), "0");
}

// A group loan's row is the group loan as a whole: while any member loan is in force it shows that (the worst
// of them, overdue before in force), even when the member loan that names it is settled; it is settled only when
// every member loan is. Its date is the members' earliest delivery and its balance what they still owe.
TEST_F(ConsultaDetalleDbTest, AGroupLoanIsInForceWhileAnyMemberOwes)
{
    // The member loan that names the group loan was delivered after the other one.
    const std::vector<int32_t> loans = GroupLoan({"2026-01-07", "2026-01-05"});
    ASSERT_EQ(loans.size(), 2u);
    ASSERT_LT(loans[0], loans[1]);
    const auto settle = [&](int32_t loan, int32_t client) {
        const std::vector<Strings> d = AdminRows(
            "SELECT capital, interes, moratorio, iva, otros, noamortizacion FROM zadeudoliquidacion(" + Id(loan) +
            ", '2026-01-12')");
        ASSERT_EQ(d.size(), 1u);
        const std::string total = Scalar("SELECT " + d[0][0] + " + " + d[0][1] + " + " + d[0][2] + " + " + d[0][3] +
                                         " + " + d[0][4]);
        BeginTransaction();
        RunCommand("select * from fabonoprestamo(0, " + Id(client) + ", 1, 0, " + Id(loan) + ", 'ADM', '2026-01-12', " +
                       d[0][0] + ", " + d[0][1] + ", " + d[0][2] + ", " + d[0][3] + ", " + total + ", " + total +
                       ", 0, 0, 0, 0, " + d[0][4] + ", '', " + d[0][5] + ");",
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
        ASSERT_EQ(Scalar("SELECT estatusprestamoid || ' ' || saldoinsoluto FROM prestamo WHERE prestamoid = " +
                         Id(loan)),
                  "6 0.00");
    };
    const std::string row = "SELECT fechaentrega || ' ' || estatus || ' ' || saldo FROM fconsultaprestamosgrupales(3) "
                            "WHERE prestamoid = " + Id(loans[0]);
    // The second member's status, in force or overdue by now, is what the group loan shows while he owes.
    const std::string enCurso = Scalar("SELECT e.descripcion FROM prestamo p JOIN estatusprestamo e USING "
                                       "(estatusprestamoid) WHERE p.prestamoid = " + Id(loans[1]));
    ASSERT_TRUE(enCurso == "VIGENTE" || enCurso == "VENCIDO") << enCurso;
    const std::string ambos = Scalar("SELECT sum(saldoinsoluto) FROM prestamo WHERE prestamoid IN (" + Id(loans[0]) +
                                     ", " + Id(loans[1]) + ")");
    const std::string segundo = Scalar("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loans[1]));
    struct Case
    {
        const char* name;
        int32_t settled; // settled now (0: none)
        int32_t client;
        std::string shown;
    };
    const Case cases[] = {
        {"every member owes", 0, 0, "2026-01-05 " + enCurso + " " + ambos},
        {"the member loan that names it settled", loans[0], 15, "2026-01-05 " + enCurso + " " + segundo},
        {"every member loan settled", loans[1], 16, "2026-01-05 LIQUIDADO 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.settled) settle(c.settled, c.client);
        EXPECT_EQ(Scalar(row), c.shown);
    }
}

// The group's statement of debt asks for what the group payment window takes on the same day: each member's
// "Pago hoy" is his row's SubTotal, the total to pay is their sum, and the instalments due by today carry the
// rows' tax, on interest and late interest alone, never on other charges. The demo's group loan, and one of the
// test's own whose product charges insurance.
TEST_F(ConsultaDetalleDbTest, TheGroupStatementAsksForWhatTheGroupTillTakes)
{
    const std::vector<int32_t> seguro = GroupLoanWithInsurance();
    const int32_t demo = static_cast<int32_t>(
        Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 3 AND estatusprestamoid IN (3, 4) AND "
               "clienteid = 3"));
    struct Case
    {
        const char* name;
        int32_t loan;   // the member loan that names the group loan
        int32_t client; // a member, as the window asks
        bool otros;     // other charges are due
    };
    const Case cases[] = {
        {"the demo's group loan", demo, 3, false},
        {"a group loan with insurance", seguro[0], 16, true},
    };
    const std::string hoy = Scalar("SELECT current_date::text");
    const std::regex renglon("<td align=\"center\">([0-9]{2})/([0-9]{2})/([0-9]{4})</td><td align=\"center\">[A-Z "
                             "]+</td><td align=\"right\">[0-9]+</td>((?:<td align=\"right\">[^<]*</td>){6})");
    const std::regex celda("<td align=\"right\">([^<]*)</td>");
    const std::regex total("TOTAL A PAGAR HOY [0-9/]+: \\$ ([-0-9,.]+)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Fila> rows = PaymentRows(FormatCommand("select * from scalculopagogrupo(%li,'%s', '%s');",
                                                                 c.client, LoanNumber(c.loan).c_str(), hoy.c_str()));
        ASSERT_EQ(rows.size(), 2u);
        const std::string marcado = Scalar("SELECT marcado FROM fadeudogrupalxml(" + Id(c.loan) + ")");
        int64_t subtotales = 0, ivas = 0, otros = 0;
        for (const Fila& f : rows) {
            EXPECT_EQ(MarkupCents(PagoHoy(marcado, LoanNumber(std::stoi(f.c[0])))), f.Amount(10)) << f.c[0];
            subtotales += f.Amount(10);
            ivas += f.Amount(9);
            otros += f.Amount(8);
        }
        EXPECT_EQ(otros > 0, c.otros);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(marcado, m, total)) << marcado;
        EXPECT_EQ(MarkupCents(m[1]), subtotales);

        // The instalments due by today: their tax and their totals are the rows'.
        int64_t ivaVencido = 0, totalVencido = 0;
        for (auto it = std::sregex_iterator(marcado.begin(), marcado.end(), renglon); it != std::sregex_iterator();
             ++it) {
            const std::smatch& r = *it;
            if (r[3].str() + "-" + r[2].str() + "-" + r[1].str() > hoy) continue;
            const std::string importes = r[4];
            std::vector<int64_t> v;
            for (auto j = std::sregex_iterator(importes.begin(), importes.end(), celda); j != std::sregex_iterator();
                 ++j)
                v.push_back(MarkupCents((*j)[1]));
            ASSERT_EQ(v.size(), 6u);
            ivaVencido += v[3];
            totalVencido += v[5];
        }
        EXPECT_EQ(ivaVencido, ivas);
        EXPECT_EQ(totalVencido, subtotales);
    }
}
