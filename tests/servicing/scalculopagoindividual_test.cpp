// The amounts-due functions of the individual payment window against an independent computation, and the
// loan engine accepting what the window's split builds from them, VAT on other charges included.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include "AbonoTestSupport.h"
#include "servicing/PagoPrestamo.h"

using PagoIndividualDbTest = AbonoTest;

// The loans a payment window offers: the client's loans in force or overdue, nothing else.
TEST_F(PagoIndividualDbTest, LoansInForceOfTheClient)
{
    const int32_t client = DemoClient(), loan = DemoLoan();
    OwnLoan(client, 3000, 3, "2026-01-05", "2026-02-05");
    AdminExec("UPDATE prestamo SET estatusprestamoid = 4 WHERE prestamoid = (SELECT max(prestamoid) FROM prestamo)");
    RunCommand(FormatCommand("select * from iprestamo('PI', 'ADM', 'ADM', 1, 0, %li, 2, 1, 1, 1, '', 3, 36, 72, "
                             "'2026-01-05', '', '2026-02-05', 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, "
                             "'ADM', 1000, '2026-01-05', 0, 4, '', '', '', '', 'CAPITAL', '', 1);",
                             client),
               Echo::None); // authorised, not disbursed: not offered
    SetSessionResult(nullptr);
    std::vector<Fila> rows = PaymentRows(FormatCommand("select * from sprestamosvigentes(%li);", client));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].c[0], Id(loan));
    EXPECT_EQ(rows[0].c[1], LoanNumber(loan));
    EXPECT_EQ(rows[0].c[2], AdminScalar("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + Id(loan)));
    EXPECT_EQ(rows[1].c[2], "3000.00");
    EXPECT_TRUE(PaymentRows("select * from sprestamosvigentes(1);").empty());
}

// On the demo client: one row for the instalment in arrears (late interest at the late rate from the day
// after it fell due, with its VAT) and one for the next instalment, each checked against the schedule.
TEST_F(PagoIndividualDbTest, DueRowsOfTheDemoClient)
{
    const int32_t client = DemoClient(), loan = DemoLoan();
    const std::string hoy = AdminScalar("SELECT current_date");
    std::vector<Fila> rows = PaymentRows(FormatCommand("select * from scalculopagoindividual(%li,'%s', '%s');", client,
                                                LoanNumber(loan), hoy));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].c.size(), 24u);
    const std::string a1 = " FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " + Id(loan);
    const std::string a2 = " FROM amortizacion WHERE noamortizacion = 2 AND prestamoid = " + Id(loan);
    const int64_t dias = Number("SELECT current_date - fechavencimiento" + a1);
    EXPECT_GE(dias, 20);
    // The next instalment falls due six days ahead, or on the first working day after that.
    EXPECT_LE(Number("SELECT fechavencimiento - current_date" + a2), 10);
    EXPECT_GT(Number("SELECT fechavencimiento - current_date" + a2), 0);

    const int64_t capital = Cents("SELECT capital" + a1), interes = Cents("SELECT interes" + a1);
    const int64_t moratorio = HalfUp(capital * 72 * dias, 36000);
    const int64_t iva = Cents("SELECT iva" + a1) + HalfUp(moratorio * 16, 100);
    const int64_t subtotal = capital + interes + moratorio + iva;
    const Fila& r = rows[0];
    EXPECT_EQ(r.c[0], Id(loan));
    EXPECT_EQ(r.c[1], "1");
    EXPECT_EQ(r.c[2], ClientKey(client));
    EXPECT_EQ(r.c[3], Latin1("CARMEN RODRÍGUEZ JIMÉNEZ"));
    EXPECT_EQ(r.c[4], "1");
    EXPECT_EQ(r.Amount(5), capital);
    EXPECT_EQ(r.Amount(6), interes);
    EXPECT_EQ(r.Amount(7), moratorio);
    EXPECT_EQ(r.Amount(8), 0);
    EXPECT_EQ(r.Amount(9), iva);
    EXPECT_EQ(r.Amount(10), subtotal);
    EXPECT_EQ(r.Amount(11), subtotal);
    EXPECT_EQ(r.Amount(12) + r.Amount(13), 0);
    EXPECT_EQ(r.Amount(14), subtotal);
    EXPECT_EQ(r.c[15], Id(client));
    EXPECT_EQ(r.c[16], AdminScalar("SELECT contratoid FROM contrato WHERE productopid = 'AA' AND clienteid = " +
                                   Id(client)));
    EXPECT_EQ(r.c[17], Id(dias));
    EXPECT_EQ(r.c[18], AdminScalar("SELECT contratoid FROM contrato WHERE productopid = 'PS' AND clienteid = " +
                                   Id(client)));
    EXPECT_EQ(r.c[19], "6000.00");
    EXPECT_EQ(r.c[20], "AA");
    EXPECT_EQ(r.c[21], "PS");
    EXPECT_EQ(r.Amount(22) + r.Amount(23), 0);

    const Fila& s = rows[1];
    EXPECT_EQ(s.c[1], "2");
    EXPECT_EQ(s.c[4], "2");
    EXPECT_EQ(s.Amount(5), Cents("SELECT capital" + a2));
    EXPECT_EQ(s.Amount(6), Cents("SELECT interes" + a2));
    EXPECT_EQ(s.Amount(7), 0);
    EXPECT_EQ(s.Amount(9), Cents("SELECT iva" + a2));
    EXPECT_EQ(s.c[17], "0");

    // Settling today: all the capital, the charges due and the late interest, numbered by the last instalment.
    rows = PaymentRows(FormatCommand("select * from scalculopagoindividualliquidar(%li,'%s', '%s');", client,
                              LoanNumber(loan), hoy));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].c[4], "6");
    EXPECT_EQ(rows[0].Amount(5), 600000);
    EXPECT_EQ(rows[0].Amount(6), interes);
    EXPECT_EQ(rows[0].Amount(7), moratorio);
    EXPECT_EQ(rows[0].Amount(9), iva);
    EXPECT_EQ(rows[0].Amount(10), 600000 + interes + moratorio + iva);
}

// Interest for exactly the days asked on the unpaid capital, at the loan's rate (36 % a year, 360 days).
TEST_F(PagoIndividualDbTest, PayoffWithInterestForSoManyDays)
{
    const int32_t client = 6;
    const int32_t loan = OwnLoan(client, 7315.45, 4, "2026-01-05", "2026-02-05");
    for (int dias : {15, 0, 31}) {
        SCOPED_TRACE(dias);
        std::vector<Fila> rows = PaymentRows(FormatCommand("select * from scalculopagoindividualliquidari(%li,'%s', '%s', %i);",
                                                    client, LoanNumber(loan), "2026-01-20", dias));
        ASSERT_EQ(rows.size(), 1u);
        const int64_t interes = HalfUp(731545LL * 36 * dias, 36000);
        EXPECT_EQ(rows[0].Amount(5), 731545);
        EXPECT_EQ(rows[0].Amount(6), interes);
        EXPECT_EQ(rows[0].Amount(7), 0);
        EXPECT_EQ(rows[0].Amount(9), HalfUp(interes * 16, 100));
        EXPECT_EQ(rows[0].c[4], "4");
    }
    EXPECT_EQ(Raised(FormatCommand("select * from scalculopagoindividualliquidari(%li,'%s', '%s', %i);", client,
                                   LoanNumber(loan), "2026-01-20", -1)),
              Latin1("Los días de interés no pueden ser negativos"));
}

TEST_F(PagoIndividualDbTest, AWindowNamesOnlyAClientsLoanInForce)
{
    const int32_t client = DemoClient(), loan = DemoLoan();
    const std::string numero = LoanNumber(loan);
    struct Case
    {
        int32_t client;
        std::string loan;
        std::string message;
    };
    const Case cases[] = {
        {client, "", Latin1("No ha especificado el préstamo")},
        {client, "XX999", Latin1("El préstamo XX999 no existe")},
        {client + 1, numero, Latin1("El préstamo ") + numero + Latin1(" no es del cliente ") + Id(client + 1)},
    };
    for (const Case& c : cases) {
        for (const char* f : {"scalculopagoindividual", "scalculopagoindividualliquidar"})
            EXPECT_EQ(Raised(FormatCommand("select * from %s(%li,'%s', '%s');", f, c.client, c.loan, "2026-12-01")),
                      c.message)
                << f;
    }
    // Lower case and blanks around the number name the same loan.
    EXPECT_EQ(PaymentRows(FormatCommand("select * from scalculopagoindividual(%li,' %s ', '%s');", client,
                                 AdminScalar("SELECT lower('" + numero + "')"), "2026-12-01"))
                  .empty(),
              false);
}

// Other charges carry VAT at the loan's rate on the row; the engine accepts it, keeps it apart on the payment
// record and books all the tax to the VAT account; more tax than the concepts carry is refused.
TEST_F(PagoIndividualDbTest, VatOnOtherChargesIsAcceptedAndBooked)
{
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.2 WHERE producto = 'PI'");
    const int32_t client = 5;
    const int32_t loan = OwnLoan(client, 6000, 3, "2026-01-05", "2026-02-05");
    std::vector<Fila> rows = PaymentRows(FormatCommand("select * from scalculopagoindividual(%li,'%s', '%s');", client,
                                                LoanNumber(loan), "2026-02-20"));
    ASSERT_EQ(rows.size(), 2u);
    const RenglonAdeudo due = Adeudo(rows[0]);
    EXPECT_EQ(due.otros, 2400);
    const std::string a1 = " FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " + Id(loan);
    const int64_t dias = Number("SELECT date '2026-02-20' - fechavencimiento" + a1);
    const int64_t moratorio = HalfUp(Cents("SELECT capital" + a1) * 72 * dias, 36000);
    EXPECT_EQ(due.moratorio, moratorio);
    EXPECT_EQ(due.iva, Cents("SELECT iva" + a1) + HalfUp(moratorio * 16, 100) + 384);

    PartesPago full{due.capital, due.interes, due.moratorio, due.otros, due.iva, due.subtotal, 0};
    PartesPago more = full;
    more.iva += 100;
    more.importe += 100;
    EXPECT_EQ(Raised(Line(client, loan, "2026-02-20", more, 1)),
              "El IVA (" + Money(more.iva) + ") excede el IVA adeudado (" + Money(full.iva) + ")");
    const std::string vatBefore = AdminScalar("SELECT coalesce(sum(abono - cargo), 0) FROM movipoliza "
                                              "WHERE btrim(cuenta) = '230103'");
    EXPECT_EQ(Raised(Line(client, loan, "2026-02-20", full, 1)), "");
    EXPECT_EQ(AdminScalar("SELECT iva || ' ' || ivaotros || ' ' || otros || ' ' || importe FROM abonoprestamo "
                          "WHERE prestamoid = " + Id(loan)),
              Money(full.iva - 384) + " 3.84 24.00 " + Money(full.importe));
    EXPECT_EQ(CentsOf(AdminScalar("SELECT coalesce(sum(abono - cargo), 0) FROM movipoliza WHERE btrim(cuenta) = "
                                  "'230103'")) - CentsOf(vatBefore),
              full.iva);
    EXPECT_EQ(AdminScalar("SELECT estatus" + a1), "2");
}

// What the window's split builds from the rows, for any amount a row can take, is what the engine accepts:
// rows of two instalments in arrears with insurance, alone or after the row before them was paid. The window
// taxes the row's totals and the schedule each instalment, so the two differ by a cent now and then: loans
// are taken where the schedule shows a cent more and where it shows a cent less than the window's split.
// The group rule (no VAT on other charges) is accepted too.
TEST_F(PagoIndividualDbTest, TheEngineAcceptsEverySplitOfTheWindow)
{
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.7 WHERE producto = 'PI'");
    const int32_t client = 7;
    const std::string fecha = "2026-03-20";
    const int64_t tasa = 1600;
    auto rowsOf = [&](int32_t loan) {
        return PaymentRows(FormatCommand("select * from scalculopagoindividual(%li,'%s', '%s');", client, LoanNumber(loan),
                                  fecha));
    };
    // The schedule's VAT on the due row less what the window's split charges on the same concepts in full.
    auto difference = [&](const RenglonAdeudo& r) {
        return r.iva - (HalfUp(r.interes * 16, 100) + HalfUp(r.moratorio * 16, 100) + HalfUp(r.otros * 16, 100));
    };
    std::vector<int32_t> loans;
    bool more = false, less = false;
    for (int k = 0; k < 40 && !(more && less); ++k) {
        const int32_t loan = OwnLoan(client, 9876.54 + 37.13 * k, 5, "2026-01-05", "2026-02-05");
        const int64_t d = difference(Adeudo(rowsOf(loan)[0]));
        if ((d > 0 && !more) || (d < 0 && !less)) loans.push_back(loan);
        more = more || d > 0;
        less = less || d < 0;
    }
    ASSERT_TRUE(more && less) << "no loan shows the rounding both ways";

    std::mt19937 random(4343);
    int checked = 0;
    BeginTransaction();
    for (int32_t loan : loans) {
        std::vector<Fila> rows = rowsOf(loan);
        ASSERT_EQ(rows.size(), 2u);
        ASSERT_EQ(rows[0].c[4], "2"); // instalments 1 and 2 in arrears, together
        const RenglonAdeudo due = Adeudo(rows[0]), next = Adeudo(rows[1]);
        const int nextNo = std::stoi(rows[1].c[4]);
        const PartesPago full{due.capital, due.interes, due.moratorio, due.otros, due.iva, due.subtotal, 0};
        for (const ReglaPago* regla : {&ReglaIndividual(), &ReglaGrupal()}) {
            const Centavos capacidad = CapacidadRenglon(due, tasa, *regla);
            std::vector<Centavos> pagos = {1, 2, 7, due.subtotal - 1, due.subtotal, due.subtotal + 1, capacidad};
            for (int i = 0; i < 40; ++i) pagos.push_back(1 + static_cast<Centavos>(random() % capacidad));
            for (Centavos pago : pagos) {
                PartesPago p = pago == due.subtotal ? full : RepartePago(due, pago, tasa, *regla);
                EXPECT_EQ(TryLine(Line(client, loan, fecha, p, 2)), "") << "loan " << loan << " pago " << pago;
                ++checked;
            }
            // The next instalment after everything due was paid, with the next row's amounts, up to what F10
            // lets both rows place on the loan's balance.
            RenglonAdeudo rest = next;
            rest.saldo -= due.capital;
            const Centavos capNext = CapacidadRenglon(rest, tasa, *regla);
            for (int i = 0; i < 20; ++i) {
                const Centavos pago = 1 + static_cast<Centavos>(random() % capNext);
                RunCommand("SAVEPOINT ambos;", Echo::None);
                RunCommand(Line(client, loan, fecha, full, 2), Echo::None);
                PartesPago p = RepartePago(next, pago, tasa, *regla);
                EXPECT_EQ(TryLine(Line(client, loan, fecha, p, nextNo)), "") << "loan " << loan << " pago " << pago;
                RunCommand("ROLLBACK TO SAVEPOINT ambos;", Echo::None);
                SetSessionResult(nullptr);
                ++checked;
            }
        }
    }
    RollbackTransaction();
    EXPECT_EQ(checked, 2 * 2 * (47 + 20));
}
