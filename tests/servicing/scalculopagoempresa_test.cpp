// The amounts-due functions of the employer payment window on the demo's hospital nurses and their colleagues:
// which loans and instalments a period takes, against the schedules, and the loan engine accepting the rows
// and every split of the employer rule ahead of the instalments' dates.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "AbonoTestSupport.h"
#include "servicing/PagoPrestamo.h"

class PagoEmpresaDbTest : public AbonoTest
{
protected:
    // The payroll loan in force of a demo employee, by surname.
    int32_t LoanOf(const std::string& paterno) const
    {
        return static_cast<int32_t>(Number("SELECT p.prestamoid FROM prestamo p JOIN cliente c ON c.clienteid = "
                                           "p.clienteid WHERE p.estatusprestamoid IN (3, 4) AND c.paterno = '" +
                                           paterno + "'"));
    }
    int32_t ClientOf(int32_t loan) const
    {
        return static_cast<int32_t>(Number("SELECT clienteid FROM prestamo WHERE prestamoid = " + Id(loan)));
    }
    std::string Due(int32_t loan, int k) const
    {
        return AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = " + Id(k) +
                           " AND prestamoid = " + Id(loan));
    }
    static std::string Call(const char* function, int32_t empresa, const std::string& fecha, const std::string& desde,
                            const std::string& hasta)
    {
        return FormatCommand("select * from %s(%i, '%s', '%s', '%s');", function, empresa, fecha, desde, hasta);
    }
    // The schedule's capital, interest and tax of the instalments up to k, unpaid.
    int64_t Schedule(int32_t loan, int k, const char* column) const
    {
        return Cents(std::string("SELECT sum(") + column + ") FROM amortizacion WHERE estatus < 2 AND noamortizacion <= " +
                     Id(k) + " AND prestamoid = " + Id(loan));
    }
};

// A period takes, for each loan of the company's staff, the instalments falling due in it and everything
// overdue, "No" the last of them; rows in the order of the employees' names; a loan with nothing of the kind
// and a settled loan give no row; company 0 takes every company's staff.
TEST_F(PagoEmpresaDbTest, APeriodTakesTheStaffsInstalments)
{
    const int32_t beatriz = LoanOf("TEPOX"), omar = LoanOf("XOCHIPA"), carmen = DemoLoan();
    ASSERT_GT(beatriz, 0);
    ASSERT_GT(omar, 0);
    const std::string hoy = Today().TextoSQL;
    const std::string d1 = Due(beatriz, 1), d2 = Due(beatriz, 2);
    ASSERT_EQ(Due(omar, 1), d1) << "the same payroll fortnight";
    // Carmen's instalments by the end of the fortnight: the one overdue, and the next if it falls due then.
    const int noCarmen = static_cast<int>(Number("SELECT max(noamortizacion) FROM amortizacion WHERE prestamoid = " +
                                                 Id(carmen) + " AND (fechavencimiento <= '" + hoy +
                                                 "' OR fechavencimiento = '" + d1 + "')"));

    struct Case
    {
        const char* name;
        int32_t empresa;
        std::string desde, hasta;
        std::vector<std::pair<int32_t, int>> rows; // loan and "No", in order
    };
    const Case cases[] = {
        {"the fortnight of the first instalments", 4, d1, d1, {{beatriz, 1}, {omar, 1}}},
        {"two fortnights", 4, hoy, d2, {{beatriz, 2}, {omar, 2}}},
        {"a period before them", 4, "2026-01-01", "2026-01-31", {}},
        {"every company: Carmen's overdue instalment too", 0, d1, d1, {{beatriz, 1}, {carmen, noCarmen}, {omar, 1}}},
        {"a company whose employee has no loan", 2, d1, d2, {}},
        {"the reserved company", 1, d1, d2, {}},
        {"overdue whatever the period", 5, "2030-01-01", "2030-01-31", {{carmen, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Fila> rows = Rows(Call("scalculopagoempresa", c.empresa, hoy, c.desde, c.hasta));
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto [loan, no] = c.rows[i];
            const Fila& f = rows[i];
            ASSERT_EQ(f.c.size(), 13u);
            EXPECT_EQ(f.c[0], Id(loan));
            EXPECT_EQ(f.c[1], Id(i + 1));
            EXPECT_EQ(f.c[2], ClientKey(ClientOf(loan)));
            EXPECT_EQ(f.c[4], Id(no));
            EXPECT_EQ(f.Amount(5), Schedule(loan, no, "capital - capitalpagado"));
            EXPECT_EQ(f.Amount(6), Schedule(loan, no, "interes - interespagado"));
            EXPECT_EQ(f.Amount(11), f.Amount(10)) << "the proposed payment is the subtotal";
            EXPECT_EQ(f.Amount(10), f.Amount(5) + f.Amount(6) + f.Amount(7) + f.Amount(8) + f.Amount(9));
            EXPECT_EQ(f.c[12], Id(ClientOf(loan)));
            if (loan != carmen) {
                EXPECT_EQ(f.Amount(7), 0);
                EXPECT_EQ(f.Amount(9), Schedule(loan, no, "iva - ivapagado")) << "the tax on interest alone";
            } else {
                EXPECT_GT(f.Amount(7), 0) << "late interest";
            }
        }
    }
    EXPECT_EQ(Rows(Call("scalculopagoempresa", 4, hoy, d1, d1))[0].c[3], "BEATRIZ ADRIANA TEPOX ZEMPOALTECA");

    // An instalment later than one not yet due takes the one before it too: the engine pays the oldest first.
    const std::string c2 = Due(carmen, 2), c3 = Due(carmen, 3);
    if (c2 > hoy) {
        const std::vector<Fila> rows = Rows(Call("scalculopagoempresa", 5, hoy, c3, c3));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].c[4], "3");
        EXPECT_EQ(rows[0].Amount(5), Schedule(carmen, 3, "capital - capitalpagado"));
    }
}

// The payoff of every loan of the staff, whatever the period: all the capital, and only the interest already
// due; "No" the loan's last instalment.
TEST_F(PagoEmpresaDbTest, ThePayoffOfEveryLoan)
{
    const int32_t beatriz = LoanOf("TEPOX"), omar = LoanOf("XOCHIPA");
    const std::vector<Fila> rows = Rows(Call("scalculopagoempresaliquidar", 4, Today().TextoSQL, "", ""));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].c[0] + " " + rows[1].c[0], Id(beatriz) + " " + Id(omar));
    for (const Fila& f : rows) {
        const std::string loan = f.c[0];
        EXPECT_EQ(f.c[4], AdminScalar("SELECT max(noamortizacion) FROM amortizacion WHERE prestamoid = " + loan));
        EXPECT_EQ(f.Amount(5), Cents("SELECT monto FROM prestamo WHERE prestamoid = " + loan));
        EXPECT_EQ(f.Amount(10), f.Amount(5) + f.Amount(6) + f.Amount(7) + f.Amount(9));
    }
}

// The rows of two fortnights ahead of their dates: the engine takes the full row and every split of the
// employer's rule, the capital never beyond the capital due.
TEST_F(PagoEmpresaDbTest, TheEngineAcceptsTheRowsAheadOfTheirDates)
{
    const int32_t beatriz = LoanOf("TEPOX");
    const std::string hoy = Today().TextoSQL;
    const std::vector<Fila> rows = Rows(Call("scalculopagoempresa", 4, hoy, hoy, Due(beatriz, 2)));
    ASSERT_EQ(rows.size(), 2u);
    int checked = 0;
    BeginTransaction();
    for (const Fila& f : rows) {
        SCOPED_TRACE(f.c[0]);
        const RenglonAdeudo due = Adeudo(f, -1);
        const int32_t client = std::stoi(f.c[12]), loan = std::stoi(f.c[0]), no = std::stoi(f.c[4]);
        const PartesPago full{due.capital, due.interes, due.moratorio, due.otros, due.iva, due.subtotal, 0};
        EXPECT_EQ(TryLine(Line(client, loan, hoy, full, no)), "");
        const Centavos capacidad = CapacidadRenglon(due, 1600, ReglaEmpresa());
        EXPECT_LE(capacidad, due.subtotal) << "the tax stays within the row's";
        for (Centavos pago : {Centavos(1), due.interes / 2, due.interes + due.iva, due.subtotal - 1}) {
            const PartesPago p = RepartePago(due, pago, 1600, ReglaEmpresa());
            ASSERT_EQ(p.importe, pago);
            EXPECT_LE(p.capital, due.capital);
            EXPECT_EQ(TryLine(Line(client, loan, hoy, p, no)), "") << "pago " << pago;
            ++checked;
        }
    }
    RollbackTransaction();
    EXPECT_EQ(checked, 8);
}
