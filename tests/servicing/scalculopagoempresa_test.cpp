// The amounts-due functions of the employer payment window on the demo's engineering consultancy (Carmen's loan
// in arrears, Patrick's payroll loan) and the other employers: which loans and instalments a period takes,
// against the schedules, and the loan engine accepting the rows and every split of the employer rule ahead of
// the instalments' dates.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include "AbonoTestSupport.h"
#include "servicing/PagoPrestamo.h"

class PagoEmpresaDbTest : public AbonoTest
{
protected:
    // Patrick's fortnightly payroll loan at the consultancy (company 5), where Carmen's loan is in arrears.
    int32_t PayrollLoan() const
    {
        return static_cast<int32_t>(Number("SELECT prestamoid FROM prestamo WHERE quincenal AND estatusprestamoid IN "
                                           "(3, 4) AND clienteid = 5"));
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
    // The schedule's unpaid capital, interest or tax of the instalments up to k.
    int64_t Schedule(int32_t loan, int k, const char* column) const
    {
        return Cents(std::string("SELECT sum(") + column + ") FROM amortizacion WHERE estatus < 2 AND noamortizacion <= " +
                     Id(k) + " AND prestamoid = " + Id(loan));
    }
    // The loans in force of a company's staff (0: of every employer's) with an unpaid instalment due by
    // fecha or in the period, and the last such instalment, in the order of the employees' names as the
    // windows show them (given names first).
    std::vector<std::pair<int32_t, int>> Expected(int32_t empresa, const std::string& fecha, const std::string& desde,
                                                  const std::string& hasta) const
    {
        const std::string list = AdminScalar(
            "SELECT string_agg(prestamoid || ':' || nopago, ',' ORDER BY nombre, prestamoid) FROM (SELECT "
            "p.prestamoid, max(x.noamortizacion) AS nopago, concat_ws(' ', c.nombre, c.paterno, c.materno) AS "
            "nombre FROM cliente c JOIN prestamo p ON p.clienteid = c.clienteid JOIN amortizacion x ON "
            "x.prestamoid = p.prestamoid WHERE " +
            (empresa > 0 ? "c.empresaid = " + Id(empresa) : std::string("c.empresaid > 1")) +
            " AND p.estatusprestamoid IN (3, 4) AND x.estatus < 2 AND (x.fechavencimiento <= '" + fecha +
            "' OR x.fechavencimiento BETWEEN '" + desde + "' AND '" + hasta + "') GROUP BY p.prestamoid, c.nombre, "
            "c.paterno, c.materno) t");
        std::vector<std::pair<int32_t, int>> rows;
        size_t start = 0;
        while (!list.empty()) {
            const size_t end = list.find(',', start);
            const std::string item = list.substr(start, end - start);
            rows.emplace_back(std::stoi(item), std::stoi(item.substr(item.find(':') + 1)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return rows;
    }
};

// A period takes, for each loan in force of the company's staff, the instalments falling due in it and
// everything overdue, "No" the last of them, against the schedules; rows in the order of the employees'
// names; a loan with nothing of the kind and a settled loan give no row; company 0 takes every company's
// staff.
TEST_F(PagoEmpresaDbTest, APeriodTakesTheStaffsInstalments)
{
    const int32_t patrick = PayrollLoan(), carmen = DemoLoan();
    ASSERT_GT(patrick, 0);
    ASSERT_EQ(ClientOf(carmen), 9);
    const std::string hoy = Today().TextoSQL;
    const std::string d1 = Due(patrick, 1), d2 = Due(patrick, 2);

    struct Case
    {
        const char* name;
        int32_t empresa;
        std::string desde, hasta;
    };
    const Case cases[] = {
        {"the fortnight of the payroll loan's first instalment", 5, d1, d1},
        {"two fortnights", 5, hoy, d2},
        {"a period long gone: what is overdue", 5, "2026-01-01", "2026-01-31"},
        {"every company", 0, d1, d2},
        {"a company whose employee has no loan", 2, hoy, d2},
        {"a company whose employee has settled his loan", 4, hoy, d2},
        {"the reserved company", 1, hoy, d2},
        {"a period far ahead", 5, "2030-01-01", "2030-01-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::pair<int32_t, int>> expected = Expected(c.empresa, hoy, c.desde, c.hasta);
        const std::vector<Fila> rows = PaymentRows(Call("scalculopagoempresa", c.empresa, hoy, c.desde, c.hasta));
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto [loan, no] = expected[i];
            const Fila& f = rows[i];
            ASSERT_EQ(f.c.size(), 13u);
            EXPECT_EQ(f.c[0], Id(loan));
            EXPECT_EQ(f.c[1], Id(i + 1));
            EXPECT_EQ(f.c[2], ClientKey(ClientOf(loan)));
            EXPECT_EQ(f.c[4], Id(no));
            EXPECT_EQ(f.Amount(5), Schedule(loan, no, "capital - capitalpagado"));
            EXPECT_EQ(f.Amount(6), Schedule(loan, no, "interes - interespagado"));
            EXPECT_EQ(f.Amount(8), 0);
            if (f.Amount(7) == 0)
                EXPECT_EQ(f.Amount(9), Schedule(loan, no, "iva - ivapagado")) << "the tax on interest alone";
            else
                EXPECT_EQ(loan, carmen) << "only Carmen's loan is overdue";
            EXPECT_EQ(f.Amount(10), f.Amount(5) + f.Amount(6) + f.Amount(7) + f.Amount(8) + f.Amount(9));
            EXPECT_EQ(f.Amount(11), f.Amount(10)) << "the proposed payment is the subtotal";
            EXPECT_EQ(f.c[12], Id(ClientOf(loan)));
        }
    }
    // What the cases rest on: Carmen overdue, then Patrick in his fortnight (by name); the other employers'
    // staff without loans to pay; nothing but Carmen's arrears outside the payroll loan's dates.
    using Filas = std::vector<std::pair<int32_t, int>>;
    const Filas fortnight = Expected(5, hoy, d1, d1);
    ASSERT_EQ(fortnight.size(), 2u);
    EXPECT_EQ(fortnight[0].first, carmen);
    EXPECT_EQ(fortnight[1], std::make_pair(patrick, 1));
    EXPECT_EQ(Expected(5, hoy, "2026-01-01", "2026-01-31"), (Filas{{carmen, 1}}));
    EXPECT_EQ(Expected(0, hoy, d1, d2), Expected(5, hoy, d1, d2));
    EXPECT_TRUE(Expected(2, hoy, hoy, d2).empty());
    EXPECT_TRUE(Expected(4, hoy, hoy, d2).empty());
    EXPECT_EQ(PaymentRows(Call("scalculopagoempresa", 5, hoy, d1, d1))[1].c[3], Latin1("PATRICK O'BRIEN GARCÍA"));

    // An instalment later than one not yet due takes the one before it too: the engine pays the oldest first.
    // Patrick's fortnight may fall on the same day, depending on the day the demo was installed.
    const std::string c2 = Due(carmen, 2), c3 = Due(carmen, 3);
    if (c2 > hoy) {
        const std::vector<Fila> rows = PaymentRows(Call("scalculopagoempresa", 5, hoy, c3, c3));
        ASSERT_EQ(rows.size(), Expected(5, hoy, c3, c3).size());
        const auto own = std::find_if(rows.begin(), rows.end(), [&](const Fila& f) { return f.c[0] == Id(carmen); });
        ASSERT_NE(own, rows.end());
        EXPECT_EQ(own->c[4], "3");
        EXPECT_EQ(own->Amount(5), Schedule(carmen, 3, "capital - capitalpagado"));
        for (const Fila& f : rows) {
            if (f.c[0] != Id(carmen)) {
                EXPECT_EQ(f.c[0], Id(patrick)) << "only Patrick's fortnight may share the day";
            }
        }
    }
}

// The payoff of every loan of the staff, whatever the period: all the capital, and only the interest already
// due; "No" the loan's last instalment.
TEST_F(PagoEmpresaDbTest, ThePayoffOfEveryLoan)
{
    const std::vector<Fila> rows = PaymentRows(Call("scalculopagoempresaliquidar", 5, Today().TextoSQL, "", ""));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].c[0] + " " + rows[1].c[0], Id(DemoLoan()) + " " + Id(PayrollLoan()));
    EXPECT_EQ(rows[0].c[12] + " " + rows[1].c[12], "9 5");
    for (const Fila& f : rows) {
        const std::string loan = f.c[0];
        EXPECT_EQ(f.c[4], AdminScalar("SELECT max(noamortizacion) FROM amortizacion WHERE prestamoid = " + loan));
        EXPECT_EQ(f.Amount(5), Cents("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + loan));
        EXPECT_EQ(f.Amount(10), f.Amount(5) + f.Amount(6) + f.Amount(7) + f.Amount(8) + f.Amount(9));
    }
    EXPECT_GT(rows[0].Amount(7), 0) << "Carmen's late interest";
    EXPECT_EQ(rows[1].Amount(6), 0) << "Patrick owes no interest yet";
}

// The rows of two fortnights, Patrick's ahead of their dates and Carmen's with her arrears: the engine takes the
// full row and every split of the employer's rule, the capital never beyond the capital due.
TEST_F(PagoEmpresaDbTest, TheEngineAcceptsTheRowsAheadOfTheirDates)
{
    const std::string hoy = Today().TextoSQL;
    const std::vector<Fila> rows = PaymentRows(Call("scalculopagoempresa", 5, hoy, hoy, Due(PayrollLoan(), 2)));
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
    EXPECT_EQ(checked, 4 * static_cast<int>(rows.size()));
}
