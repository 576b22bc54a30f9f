// The amounts-due functions of the group payment window against an independent computation on the demo's group
// loan with a member in arrears, the member check, and the loan engine accepting what the group window's split builds from
// them when other charges are due.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "AbonoTestSupport.h"
#include "servicing/PagoPrestamo.h"

class PagoGrupoDbTest : public AbonoTest
{
protected:
    // The member loans of the demo's group loan in force ("COMERCIANTES DEL PORTAL": members 3 and 12).
    std::vector<int32_t> GroupLoans() const
    {
        std::vector<int32_t> loans;
        for (int32_t client : {3, 12})
            loans.push_back(static_cast<int32_t>(
                Number("SELECT prestamoid FROM prestamo WHERE grupoid = 3 AND estatusprestamoid IN (3, 4) AND "
                       "clienteid = " + Id(client))));
        return loans;
    }
    // The day the members' next instalment falls due: everyone owes something then.
    std::string NextDue() const
    {
        return AdminScalar("SELECT min(x.fechavencimiento) FROM amortizacion x JOIN prestamo p ON p.prestamoid = "
                           "x.prestamoid WHERE x.estatus < 2 AND p.grupoid = 3 AND p.clienteid = 3");
    }
    static std::string Call(const char* function, int32_t client, const std::string& loan, const std::string& fecha)
    {
        return FormatCommand("select * from %s(%li,'%s', '%s');", function, client, loan, fecha);
    }

    // What a member loan owes at a date, from its schedule: the unpaid capital, interest and interest tax of the
    // instalments due by then, and late interest at the loan's late rate per day on their unpaid capital, with
    // its tax. No late interest has been accrued on the demo's group loan yet.
    RenglonAdeudo Owed(int32_t loan, const std::string& fecha) const
    {
        RenglonAdeudo a;
        const int64_t tasa = Number("SELECT tasamoratorio FROM prestamo WHERE prestamoid = " + Id(loan));
        const std::string rows = AdminScalar(
            "SELECT string_agg(format('%s %s %s %s', (x.capital - x.capitalpagado) * 100, (x.interes - "
            "x.interespagado) * 100, (x.iva - x.ivapagado) * 100, date '" + fecha + "' - x.fechavencimiento), ',') "
            "FROM amortizacion x WHERE x.estatus < 2 AND x.fechavencimiento <= date '" + fecha + "' AND x.prestamoid = " +
            Id(loan));
        size_t start = 0;
        while (!rows.empty() && start <= rows.size()) {
            const size_t end = rows.find(',', start);
            long double capital, interes, iva;
            long dias;
            std::sscanf(rows.substr(start, end - start).c_str(), "%Lf %Lf %Lf %ld", &capital, &interes, &iva, &dias);
            const int64_t mora = HalfUp(static_cast<int64_t>(capital) * tasa * dias, 36000);
            a.capital += static_cast<int64_t>(capital);
            a.interes += static_cast<int64_t>(interes);
            a.moratorio += mora;
            a.iva += static_cast<int64_t>(iva) + HalfUp(mora * 16, 100);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        a.subtotal = a.capital + a.interes + a.moratorio + a.iva;
        return a;
    }
};

// On the day of the next instalment: one row per member in the members' order, each its loan's amounts due
// (overdue instalments together, "No" the latest), the tax on interest and late interest alone, the days in
// arrears, the member's client id, savings contracts and unpaid capital. Any member of the group names it.
TEST_F(PagoGrupoDbTest, OneRowPerMemberWithWhatItOwes)
{
    const std::vector<int32_t> loans = GroupLoans();
    ASSERT_GT(loans[1], 0);
    const std::string fecha = NextDue();
    const std::string numero = LoanNumber(loans[0]);
    const std::vector<Fila> rows = PaymentRows(Call("scalculopagogrupo", 3, numero, fecha));
    ASSERT_EQ(rows.size(), 2u);
    const int32_t clients[] = {3, 12};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(clients[i]);
        const Fila& f = rows[i];
        const std::string a = " FROM amortizacion WHERE estatus < 2 AND fechavencimiento <= date '" + fecha +
                              "' AND prestamoid = " + Id(loans[i]);
        EXPECT_EQ(f.c[0], Id(loans[i]));
        EXPECT_EQ(f.c[1], Id(i + 1));
        EXPECT_EQ(f.c[2], ClientKey(clients[i]));
        EXPECT_EQ(f.c[4], AdminScalar("SELECT max(noamortizacion)" + a));
        const RenglonAdeudo owed = Owed(loans[i], fecha), got = Adeudo(f);
        EXPECT_EQ(got.capital, owed.capital);
        EXPECT_EQ(got.interes, owed.interes);
        EXPECT_EQ(got.moratorio, owed.moratorio);
        EXPECT_EQ(got.otros, 0);
        EXPECT_EQ(got.iva, owed.iva);
        EXPECT_EQ(got.subtotal, owed.subtotal);
        EXPECT_EQ(f.Amount(11), owed.subtotal) << "the proposed payment";
        EXPECT_EQ(f.Amount(12) + f.Amount(13), 0);
        EXPECT_EQ(f.Amount(14), owed.subtotal);
        EXPECT_EQ(f.c[15], Id(clients[i]));
        EXPECT_EQ(f.c[16], AdminScalar("SELECT contratoid FROM contrato WHERE productopid = 'AA' AND clienteid = " +
                                       Id(clients[i])));
        EXPECT_EQ(f.c[17], AdminScalar("SELECT date '" + fecha + "' - min(fechavencimiento)" + a));
        EXPECT_EQ(f.c[18], AdminScalar("SELECT contratoid FROM contrato WHERE productopid = 'PS' AND clienteid = " +
                                       Id(clients[i])));
        EXPECT_EQ(got.saldo, Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loans[i])));
        EXPECT_EQ(f.c[20] + " " + f.c[21], "AA PS");
    }
    EXPECT_EQ(rows[0].c[4], "3") << "the member who paid owes only the instalment of the day";
    EXPECT_EQ(rows[1].c[4], "3");
    EXPECT_GT(rows[1].Amount(7), 0) << "Ernesto owes late interest";
    // Named by the other member's loan, with blanks around it, the same rows.
    const std::vector<Fila> again = PaymentRows(Call("scalculopagogrupo", 12, " " + LoanNumber(loans[1]) + " ", fecha));
    ASSERT_EQ(again.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(again[i].c, rows[i].c);

    // Today the member who paid owes nothing yet: a row of zeros numbered 0.
    const std::vector<Fila> today = PaymentRows(Call("scalculopagogrupo", 3, numero, Today().TextoSQL));
    ASSERT_EQ(today.size(), 2u);
    EXPECT_EQ(today[0].c[4] + " " + std::to_string(today[0].Amount(10)), "0 0");
    EXPECT_GT(today[1].Amount(10), 0);
    EXPECT_GE(std::stoi(today[1].c[17]), 8) << "ten days in arrears, fewer when that day was not a working day";
}

// The payoff of every member: all its capital, what is due with late interest, numbered by the last
// instalment. Paid as it stands, a member's row settles the loan, which then has no row.
TEST_F(PagoGrupoDbTest, ThePayoffOfEveryMember)
{
    const std::vector<int32_t> loans = GroupLoans();
    const std::string hoy = Today().TextoSQL;
    const std::vector<Fila> rows = PaymentRows(Call("scalculopagogrupoliquidar", 12, LoanNumber(loans[1]), hoy));
    ASSERT_EQ(rows.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].c[4], "16");
        EXPECT_EQ(rows[i].Amount(5), Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loans[i])));
        const RenglonAdeudo owed = Owed(loans[i], hoy);
        EXPECT_EQ(rows[i].Amount(6), owed.interes);
        EXPECT_EQ(rows[i].Amount(7), owed.moratorio);
        EXPECT_EQ(rows[i].Amount(9), owed.iva);
    }
    // Ernesto pays his off with his row, as the window queues it: his loan is settled and leaves the list.
    const RenglonAdeudo payoff = Adeudo(rows[1]);
    EXPECT_EQ(Raised(Line(12, loans[1], hoy,
                          {payoff.capital, payoff.interes, payoff.moratorio, payoff.otros, payoff.iva, payoff.subtotal, 0},
                          16)),
              "");
    EXPECT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || saldoinsoluto FROM prestamo WHERE prestamoid = " +
                          Id(loans[1])),
              "6 0.00");
    const std::vector<Fila> left = PaymentRows(Call("scalculopagogrupoliquidar", 3, LoanNumber(loans[0]), hoy));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].c[0] + " " + left[0].c[1], Id(loans[0]) + " 1");
}

// The loan named must be a group's, and the client at the till one of the group's members.
TEST_F(PagoGrupoDbTest, TheLoanNamedAndTheClient)
{
    const std::vector<int32_t> loans = GroupLoans();
    const std::string numero = LoanNumber(loans[0]);
    const std::string individual = LoanNumber(
        static_cast<int32_t>(Number("SELECT min(prestamoid) FROM prestamo WHERE grupoid = 1 AND clienteid = 10 AND "
                                    "estatusprestamoid IN (3, 4)")));
    struct Case
    {
        int32_t client;
        std::string loan;
        std::string message;
    };
    const Case cases[] = {
        {3, "", Latin1("No ha especificado el préstamo")},
        {3, "XX999", Latin1("El préstamo XX999 no existe")},
        {10, individual, Latin1("El préstamo ") + individual + Latin1(" no es de un grupo")},
        {9, numero, Latin1("El cliente 9 no es integrante del grupo COMERCIANTES DEL PORTAL")},
    };
    for (const Case& c : cases)
        for (const char* f : {"scalculopagogrupo", "scalculopagogrupoliquidar"})
            EXPECT_EQ(Raised(Call(f, c.client, c.loan, "2026-12-01")), c.message) << f << " " << c.loan;
}

// A group loan of the test's own whose product charges insurance: the rows carry the other charges without
// tax, and the engine accepts the full row and every split of the group rule, however the money falls.
TEST_F(PagoGrupoDbTest, TheEngineAcceptsTheGroupRowsWithOtherCharges)
{
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.9 WHERE producto = 'PG'");
    int32_t solicitud = 0;
    std::vector<int32_t> loans;
    for (int32_t client : {15, 16}) {
        const int32_t integrante = static_cast<int32_t>(
            Number("SELECT integranteid FROM integrante WHERE grupoid = 3 AND clienteid = " + Id(client)));
        RunCommand(FormatCommand("select iprestamo('PG', 'ADM', 'ADM', 3, %li, %li, 2, 1, 1, 1, '', 8, 48, 96, "
                                 "'2026-01-05', '', '2026-01-12', 1, 7, 2, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, "
                                 "'ADM', %f, '2026-01-05', %li, 4, '', '', '', '', 'CAPITAL', '', 1);",
                                 integrante, client, 3000.0 + 1234.56 * loans.size(), solicitud),
                   Echo::None);
        loans.push_back(ResultInt(0, 0));
        SetSessionResult(nullptr);
        solicitud = static_cast<int32_t>(Number("SELECT nosolicitud FROM prestamo WHERE prestamoid = " + Id(loans.back())));
        BeginTransaction();
        RunCommand(FormatCommand("select * from fdispersacredito(0, %li, 0, 0, 'ADM', '2026-01-05', 'AA', 0, 0, %li, "
                                 "%f);",
                                 client, loans.back(), 3000.0 + 1234.56 * (loans.size() - 1)),
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
    }
    const std::string fecha = "2026-02-03"; // four instalments due, the first three weeks overdue
    const std::vector<Fila> rows = PaymentRows(Call("scalculopagogrupo", 16, LoanNumber(loans[0]), fecha));
    ASSERT_EQ(rows.size(), 2u);
    BeginTransaction();
    int checked = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const RenglonAdeudo due = Adeudo(rows[i]);
        const int32_t client = std::stoi(rows[i].c[15]);
        ASSERT_EQ(rows[i].c[0], Id(loans[i]));
        ASSERT_EQ(rows[i].c[4], "4");
        ASSERT_GT(due.otros, 0);
        const int64_t interestTax = Cents(
            "SELECT sum(iva) FROM zadeudo(" + Id(loans[i]) + ", '" + fecha + "') WHERE vencida");
        EXPECT_EQ(due.iva, interestTax) << "no tax on the other charges";
        const PartesPago full{due.capital, due.interes, due.moratorio, due.otros, due.iva, due.subtotal, 0};
        EXPECT_EQ(TryLine(Line(client, loans[i], fecha, full, 4)), "");
        const Centavos capacidad = CapacidadRenglon(due, 1600, ReglaGrupal());
        for (Centavos pago : {Centavos(1), due.otros - 1, due.otros + 7, due.subtotal - due.capital, due.subtotal - 1,
                              due.subtotal + 1, capacidad}) {
            if (pago <= 0 || pago > capacidad) continue;
            const PartesPago p = RepartePago(due, pago, 1600, ReglaGrupal());
            ASSERT_EQ(p.importe, pago);
            EXPECT_EQ(TryLine(Line(client, loans[i], fecha, p, 4)), "")
                << "pago " << pago;
            ++checked;
        }
    }
    RollbackTransaction();
    EXPECT_GE(checked, 10);
}
