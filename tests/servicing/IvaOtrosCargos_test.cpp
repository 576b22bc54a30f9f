// The tax on a loan's other charges (its insurance) is one rule, by loan: an individual loan's carry the loan's
// rate, a group member's none, whichever window takes the payment. So the same loan owes the same figure on every
// road that charges, prints or reports it.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "AbonoTestSupport.h"
#include "servicing/PagoPrestamo.h"

namespace {

class IvaOtrosCargosDbTest : public AbonoTest
{
protected:
    static constexpr int32_t kIndividual = 5;
    static constexpr int32_t kMiembro = 15; // a member of the demo's group 3

    // An insured loan of a product that charges 16 % tax, paid out 75 days ago with its first instalment due 45
    // days ago: 12 monthly instalments of 10,000.00 for client 5, or 8 weekly ones of 3,000.00 for member 15 on an
    // application of its own. Two or seven instalments are in arrears today.
    int32_t InsuredLoan(bool grupo)
    {
        AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.2 WHERE producto IN ('PI', 'PG')");
        const std::string entrega = AdminScalar("SELECT current_date - 75");
        const std::string primero = AdminScalar("SELECT current_date - 45");
        const int32_t client = grupo ? kMiembro : kIndividual;
        const double monto = grupo ? 3000 : 10000;
        if (grupo) {
            const std::string integrante = AdminScalar("SELECT integranteid FROM integrante WHERE grupoid = 3 AND "
                                                       "clienteid = " + Id(client));
            RunCommand(FormatCommand("select iprestamo('PG', 'ADM', 'ADM', 3, %s, %li, 2, 1, 1, 1, '', 8, 48, 96, "
                                     "'%s', '', '%s', 1, 7, 2, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', %f, "
                                     "'%s', 0, 4, '', '', '', '', 'CAPITAL', '', 1);",
                                     integrante.c_str(), client, entrega.c_str(), primero.c_str(), monto,
                                     entrega.c_str()),
                       Echo::None);
        } else {
            RunCommand(FormatCommand("select iprestamo('PI', 'ADM', 'ADM', 1, 0, %li, 2, 1, 1, 1, '', 12, 36, 72, "
                                     "'%s', '', '%s', 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', %f, "
                                     "'%s', 0, 4, '', '', '', '', 'CAPITAL', '', 1);",
                                     client, entrega.c_str(), primero.c_str(), monto, entrega.c_str()),
                       Echo::None);
        }
        const int32_t loan = ResultInt(0, 0);
        SetSessionResult(nullptr);
        BeginTransaction();
        RunCommand(FormatCommand("select * from fdispersacredito(0, %li, 0, 0, 'ADM', '%s', 'AA', 0, 0, %li, %f);",
                                 client, entrega.c_str(), loan, monto),
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
        return loan;
    }

    // The subtotal of the loan's first payment row that a window function gives (on the individual window,
    // everything due).
    std::string Subtotal(const std::string& sql, int32_t loan)
    {
        const std::vector<Fila> rows = RowsOf(sql, loan);
        return rows.empty() ? "no row" : rows[0].c[10];
    }
    // The loan's rows among those a window function gives (the employer's gives every employee's loans).
    static std::vector<Fila> RowsOf(const std::string& sql, int32_t loan)
    {
        std::vector<Fila> rows;
        for (const Fila& f : PaymentRows(sql))
            if (f.c[0] == Id(loan)) rows.push_back(f);
        return rows;
    }
    // A call of the employer window's functions for the client's employer, at a date and for a period.
    std::string EmployerCall(const char* function, int32_t client, const std::string& fecha,
                             const std::string& desde, const std::string& hasta) const
    {
        return FormatCommand("select * from %s(%s, '%s', '%s', '%s');", function,
                             AdminScalar("SELECT empresaid FROM cliente WHERE clienteid = " + Id(client)).c_str(),
                             fecha.c_str(), desde.c_str(), hasta.c_str());
    }

    // A window's split of part payments on everything an insured loan owes today, individual and a group member's:
    // the engine accepts every split; a payment of the late interest and the other charges with their tax and half
    // the interest keeps the charges' tax apart on an individual loan only, all its tax reaches the entry, and
    // the loan's row afterwards owes no other charges (a group member's owes what it owed less the payment).
    template <class Sql> void ExpectPartPaymentsFollowTheLoansRule(Sql sql, const ReglaPago& regla, int saldo)
    {
        struct Case
        {
            const char* name;
            bool grupo;
        };
        const Case cases[] = {{"individual loan", false}, {"group member's loan", true}};
        const std::string hoy = AdminScalar("SELECT current_date");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const int32_t loan = InsuredLoan(c.grupo);
            const int32_t client = c.grupo ? kMiembro : kIndividual;
            const std::string rowsSql = sql(client, loan);
            const std::vector<Fila> rows = RowsOf(rowsSql, loan);
            ASSERT_FALSE(rows.empty());
            const RenglonAdeudo due = Adeudo(rows[0], saldo);
            const int nopago = std::stoi(rows[0].c[4]);
            ASSERT_GT(due.otros, 0);
            ASSERT_GT(due.interes, 0);
            const Centavos accesorios = due.subtotal - due.capital;
            BeginTransaction();
            for (Centavos pago : {Centavos(1), due.otros, accesorios / 3, accesorios / 2, accesorios - 1,
                                  accesorios + 1, due.subtotal - 1}) {
                const PartesPago p = RepartePago(due, pago, 1600, regla);
                ASSERT_EQ(p.importe, pago);
                EXPECT_EQ(TryLine(Line(client, loan, hoy, p, nopago)), "") << "pago " << pago;
            }
            RollbackTransaction();

            // The late interest and the other charges with their tax, and half the interest.
            const PartesPago p =
                RepartePago(due, HalfUp((due.moratorio + due.otros) * 116, 100) + 2 + due.interes / 2, 1600, regla);
            ASSERT_EQ(p.otros, due.otros);
            ASSERT_LT(p.interes, due.interes);
            EXPECT_EQ(Raised(Line(client, loan, hoy, p, nopago)), "");
            EXPECT_EQ(AdminScalar("SELECT (ivaotros > 0)::text FROM abonoprestamo WHERE prestamoid = " + Id(loan)),
                      c.grupo ? "false" : "true");
            EXPECT_EQ(AdminScalar("SELECT sum(m.abono - m.cargo) FROM abonoprestamo b JOIN movipoliza m ON "
                                  "m.polizaid = b.polizaid WHERE btrim(m.cuenta) = '230103' AND b.prestamoid = " +
                                  Id(loan)),
                      Money(p.iva));
            const std::vector<Fila> after = RowsOf(rowsSql, loan);
            ASSERT_FALSE(after.empty());
            EXPECT_EQ(after[0].Amount(8), 0);
            if (c.grupo) {
                EXPECT_EQ(after[0].Amount(10), due.subtotal - p.importe);
            }
        }
    }

    // An amount with, on an individual loan, 16 % on the other charges in it added (a group loan's bear none).
    static std::string WithTax(const std::string& importe, const std::string& otros, bool grupo)
    {
        return Money(CentsOf(importe) + (grupo ? 0 : HalfUp(CentsOf(otros) * 16, 100)));
    }
};

} // namespace

// An insured individual loan and an insured group member's loan, each of an employee and with instalments in
// arrears. What its first instalment costs on the day it falls due, what everything due costs today and what
// settling it costs today are each one figure on every road: the individual till's rows, the employer window's,
// the group window's (the group loan's), the printed schedule, the portfolio (cartera_al) and the reports read
// from it, and restructuring, whose payment and entry carry the tax as the till charges it. That figure is
// worked out here from the schedule and the engine's amounts due: the individual loan's adds 16 % on its other
// charges, the group loan's nothing.
TEST_F(IvaOtrosCargosDbTest, EveryRoadChargesTheSameForTheSameLoan)
{
    struct Case
    {
        const char* name;
        bool grupo;
    };
    const Case cases[] = {{"individual loan", false}, {"group member's loan", true}};
    const std::string hoy = AdminScalar("SELECT current_date");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t loan = InsuredLoan(c.grupo);
        const int32_t client = c.grupo ? kMiembro : kIndividual;
        const std::string id = Id(loan), numero = LoanNumber(loan);
        const std::string a1 = " FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " + id;
        ASSERT_EQ(AdminScalar("SELECT count(*) FROM amortizacion WHERE seguro > 0 AND prestamoid = " + id),
                  c.grupo ? "8" : "12");
        const std::string vence = AdminScalar("SELECT fechavencimiento" + a1);
        ASSERT_GT(Number("SELECT empresaid FROM cliente WHERE clienteid = " + Id(client)), 1) << "an employee";
        auto window = [&](const char* function, const std::string& fecha) {
            return FormatCommand("select * from %s(%li, '%s', '%s');", function, client, numero.c_str(),
                                 fecha.c_str());
        };
        auto cartera = [&](const std::string& fecha, const char* capital) {
            return AdminScalar(std::string("SELECT ") + capital + " + interes + iva + moratorio + otros FROM "
                               "cartera_al('" + fecha + "', 1) WHERE prestamoid = " + id);
        };
        struct Road
        {
            std::string name, amount;
        };
        struct Figure
        {
            const char* name;
            std::string expected;
            std::vector<Road> roads;
        };
        std::vector<Figure> figures;

        // The first instalment on its due day: no late interest yet.
        figures.push_back(
            {"the first instalment on its day",
             WithTax(AdminScalar("SELECT capital + interes + iva + seguro + otros" + a1),
                     AdminScalar("SELECT seguro + otros" + a1), c.grupo),
             {{"printed schedule",
               AdminScalar("SELECT total FROM zformatotabla(" + id + ") WHERE noamortizacion = 1")},
              {"individual till", Subtotal(window("scalculopagoindividual", vence), loan)},
              {"employer window, the period of that day",
               Subtotal(EmployerCall("scalculopagoempresa", client, vence, vence, vence), loan)},
              {"portfolio", cartera(vence, "capitalvencido")}}});
        // Everything due today, late interest included.
        const std::vector<std::string> vencido =
            AdminRows("SELECT sum(capital + interes + moratorio + iva + otros), sum(otros) FROM zadeudo(" + id +
                      ", current_date) WHERE vencida")[0];
        figures.push_back(
            {"everything due today",
             WithTax(vencido[0], vencido[1], c.grupo),
             {{"individual till", Subtotal(window("scalculopagoindividual", hoy), loan)},
              {"employer window", Subtotal(EmployerCall("scalculopagoempresa", client, hoy, hoy, hoy), loan)},
              {"portfolio", cartera(hoy, "capitalvencido")},
              {"overdue portfolio",
               AdminScalar("SELECT totalpago FROM rcarteravencida(1, current_date::text, '', '', -1, '', '') "
                           "WHERE prestamoid = " + id)},
              {"loan balances",
               AdminScalar("SELECT totalvencido FROM rsaldoprestamos(1, '', '', current_date::text, 0, '', '', 0, 0) "
                           "WHERE noprestamo = '" + numero + "'")}}});
        // Settling it today.
        const std::vector<std::string> liquidacion =
            AdminRows("SELECT capital + interes + moratorio + iva + otros, otros, iva FROM zadeudoliquidacion(" + id +
                      ", current_date)")[0];
        figures.push_back({"settling it today",
                           WithTax(liquidacion[0], liquidacion[1], c.grupo),
                           {{"individual till", Subtotal(window("scalculopagoindividualliquidar", hoy), loan)},
                            {"employer window",
                             Subtotal(EmployerCall("scalculopagoempresaliquidar", client, hoy, "", ""), loan)},
                            {"portfolio", cartera(hoy, "saldoinsoluto")}}});
        if (c.grupo) {
            figures[0].roads.push_back({"group window", Subtotal(window("scalculopagogrupo", vence), loan)});
            figures[1].roads.push_back({"group window", Subtotal(window("scalculopagogrupo", hoy), loan)});
            figures[2].roads.push_back({"group window", Subtotal(window("scalculopagogrupoliquidar", hoy), loan)});
        }

        RunCommand(FormatCommand("select reestructurar(%li, 'ADM');", loan), Echo::None);
        const int32_t nuevo = ResultInt(0, 0);
        SetSessionResult(nullptr);
        figures[2].roads.push_back(
            {"restructuring", AdminScalar("SELECT monto FROM prestamo WHERE prestamoid = " + Id(nuevo))});
        figures[2].roads.push_back(
            {"its settlement",
             AdminScalar("SELECT importe FROM abonoprestamo WHERE tipo = 'E' AND prestamoid = " + id)});
        for (const Figure& f : figures)
            for (const Road& r : f.roads) EXPECT_EQ(r.amount, f.expected) << f.name << ", " << r.name;

        // The tax credited by the settlement's entry is all the tax it charged.
        EXPECT_EQ(AdminScalar("SELECT sum(m.abono - m.cargo) FROM abonoprestamo b JOIN movipoliza m ON m.polizaid = "
                              "b.polizaid WHERE btrim(m.cuenta) = '230103' AND b.tipo = 'E' AND b.prestamoid = " + id),
                  WithTax(liquidacion[2], liquidacion[1], c.grupo));
        EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + id), "6");
    }
    ExpectPortfolioConsistent(m_dbName, hoy);
}

// The reports that read an instalment from the schedule, or what is overdue from the engine, show it as the till
// charges it: with the tax on an individual loan's insurance, none on a group member's. Each report's figure is
// checked against the till's row for the same amounts: the first instalment on its day, everything overdue
// today, and (for the reports of a month's end) the instalment after last month's end as the printed schedule
// gives it.
TEST_F(IvaOtrosCargosDbTest, ReportsShowAnInstalmentAsTheTillChargesIt)
{
    struct Case
    {
        const char* name;
        bool grupo;
    };
    const Case cases[] = {{"individual loan", false}, {"group member's loan", true}};
    const std::string hoy = AdminScalar("SELECT current_date");
    // Last month's end, the period of the month's reports.
    const std::vector<std::string> periodo =
        AdminRows("SELECT d, extract(year FROM d)::int, extract(month FROM d)::int FROM "
                  "(SELECT (date_trunc('month', current_date) - interval '1 day')::date AS d) x")[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t loan = InsuredLoan(c.grupo);
        const int32_t client = c.grupo ? kMiembro : kIndividual;
        const std::string id = Id(loan), numero = LoanNumber(loan), clave = ClientKey(client);
        const std::string producto = c.grupo ? "PG" : "PI";
        const std::string vence =
            AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " + id);
        auto till = [&](const std::string& fecha) {
            return Subtotal(FormatCommand("select * from scalculopagoindividual(%li, '%s', '%s');", client,
                                          numero.c_str(), fecha.c_str()),
                            loan);
        };
        const std::string cuota = till(vence), vencido = till(hoy);
        ASSERT_NE(cuota, "no row");
        // The instalment after last month's end, from the schedule, with the loan's tax on its charges.
        const std::vector<std::string> siguiente =
            AdminRows("SELECT noamortizacion, capital + interes + iva + seguro + otros, seguro + otros FROM amortizacion "
                      "WHERE fechavencimiento > '" + periodo[0] + "' AND prestamoid = " + id +
                      " ORDER BY noamortizacion LIMIT 1")[0];
        const std::string mes = WithTax(siguiente[1], siguiente[2], c.grupo);
        // The bureau files give whole pesos.
        auto pesos = [](const std::string& importe) { return std::to_string(HalfUp(CentsOf(importe), 100)); };
        // The company bureau file reports the same loan once its borrower is a company.
        AdminExec("UPDATE cliente SET personaid = 2 WHERE clienteid = " + Id(client));
        const std::string moral = AdminScalar("SELECT ltrim(c62, '0') FROM rburom(1, current_date::text) "
                                              "WHERE rtrim(c53) = '" + numero + "'");
        AdminExec("UPDATE cliente SET personaid = 1 WHERE clienteid = " + Id(client));

        struct Road
        {
            const char* name;
            std::string expected, amount;
        };
        const Road roads[] = {
            {"printed schedule, the first instalment", cuota,
             AdminScalar("SELECT total FROM zformatotabla(" + id + ") WHERE noamortizacion = 1")},
            {"overdue portfolio, the instalment", cuota,
             AdminScalar("SELECT importeamortizacion FROM rcarteravencida(1, current_date::text, '', '', -1, '', '') "
                         "WHERE prestamoid = " + id)},
            {"expected collections", cuota,
             AdminScalar("SELECT pagototal FROM rcobranzaesperada(1, '" + clave + "', '" + clave + "', '" + vence +
                         "', '" + vence + "', -1, '" + producto + "', '', 0, 0) WHERE saldo = (SELECT saldoinsoluto "
                         "FROM prestamo WHERE prestamoid = " + id + ")")},
            {"loan balances, the next instalment", cuota,
             AdminScalar("SELECT totalamortizacion FROM rsaldoprestamos(1, '', '', ('" + vence +
                         "'::date - 1)::text, 0, '', '', 0, 0) WHERE noprestamo = '" + numero + "'")},
            {"bureau, payment", pesos(cuota),
             AdminScalar("SELECT importepago FROM rburof(1, current_date::text) WHERE cuenta = '" + numero + "'")},
            {"company bureau, payment", pesos(cuota), moral},
            {"Círculo file, amount to pay", pesos(cuota),
             AdminScalar("SELECT montopagar FROM rburocredito(1, current_date::text) WHERE cuentaactual = '" + numero +
                         "'")},
            {"collection letters, total", vencido,
             AdminScalar("SELECT total FROM scartascobranza(1, current_date::text, 0, '" + clave + "', '" + clave +
                         "') WHERE prestamoid = " + id)},
            {"debtor's letter, total to pay", vencido,
             AdminScalar("SELECT replace(substring(fcartacobranza1(" + id +
                         ", 0) FROM '/T \\(totalpagar\\) /V \\(([^)]*)\\)'), ',', '')")},
            {"printed schedule, the instalment after the month", mes,
             AdminScalar("SELECT total FROM zformatotabla(" + id + ") WHERE noamortizacion = " + siguiente[0])},
            {"analytic file, minimum payment", mes,
             AdminScalar("SELECT pagominimo FROM ranaliticocreditos(1, " + periodo[1] + ", " + periodo[2] +
                         ") WHERE noprestamo = '" + numero + "'")},
            {"loan balances at the month's end", mes,
             AdminScalar("SELECT totalamortizacion FROM rsaldoprestamos(1, '', '', '" + periodo[0] +
                         "', 0, '', '', 0, 0) WHERE noprestamo = '" + numero + "'")},
        };
        for (const Road& r : roads) EXPECT_EQ(r.amount, r.expected) << r.name;
    }
}

// The portfolio and the reports that scan every loan take the rate on the other charges from the product and
// branch they have joined, never by looking the loan's rate up once per loan (which, with every settled loan in
// history among them, is what made them slow).
TEST_F(IvaOtrosCargosDbTest, LoanScansTakeTheRateFromTheirOwnJoins)
{
    const int32_t loan = InsuredLoan(false);
    const std::string numero = LoanNumber(loan), clave = ClientKey(kIndividual);
    const std::vector<std::string> periodo =
        AdminRows("SELECT extract(year FROM d)::int, extract(month FROM d)::int FROM "
                  "(SELECT (date_trunc('month', current_date) - interval '1 day')::date AS d) x")[0];
    struct Scan
    {
        const char* name;
        std::string sql;
        bool moral;
    };
    const Scan scans[] = {
        {"portfolio", "SELECT count(*) FROM cartera_al(current_date, 0)", false},
        {"overdue portfolio", "SELECT count(*) FROM rcarteravencida(1, current_date::text, '', '', -1, '', '')", false},
        {"expected collections", "SELECT count(*) FROM rcobranzaesperada(1, '', '', (current_date - 60)::text, "
                                 "(current_date + 400)::text, -1, '', '', 0, 0)", false},
        {"loan balances", "SELECT count(*) FROM rsaldoprestamos(1, '', '', current_date::text, 0, '', '', 0, 0)", false},
        {"bureau", "SELECT count(*) FROM rburof(1, current_date::text)", false},
        {"company bureau", "SELECT count(*) FROM rburom(1, current_date::text)", true},
        {"Círculo file", "SELECT count(*) FROM rburocredito(1, current_date::text)", false},
        {"collection letters", "SELECT count(*) FROM scartascobranza(1, current_date::text, 0, '" + clave + "', '" +
                                   clave + "')", false},
        {"analytic file", "SELECT count(*) FROM ranaliticocreditos(1, " + periodo[0] + ", " + periodo[1] + ")", false},
    };
    for (const Scan& s : scans) {
        SCOPED_TRACE(s.name);
        AdminExec("UPDATE cliente SET personaid = " + std::string(s.moral ? "2" : "1") +
                  " WHERE clienteid = " + Id(kIndividual));
        // One transaction (one message), so that its own count of calls tells what the scan called.
        const std::vector<std::string> r = AdminRows(
            "SELECT set_config('track_functions', 'all', true); SELECT (" + s.sql + "), coalesce("
            "pg_stat_get_xact_function_calls('ztasaivaprestamo(prestamo)'::regprocedure), 0)")[0];
        EXPECT_NE(r[0], "0") << "the loan is not in it";
        EXPECT_EQ(r[1], "0");
    }
    AdminExec("UPDATE cliente SET personaid = 1 WHERE clienteid = " + Id(kIndividual));
}

// The individual window's split of a part payment taxes the other charges it pays at the row's rate. On a group
// member's loan the engine takes that money as the tax its interest owes, never as tax on the charges: every
// split is accepted, and what the loan owes afterwards is what it owed less the payment, as the group window
// would have left it. An individual loan's payment keeps the tax on its charges apart.
TEST_F(IvaOtrosCargosDbTest, PartPaymentsAtTheIndividualTillFollowTheLoansRule)
{
    const std::string hoy = AdminScalar("SELECT current_date");
    ExpectPartPaymentsFollowTheLoansRule([&](int32_t client, int32_t loan) {
        return FormatCommand("select * from scalculopagoindividual(%li, '%s', '%s');", client,
                             LoanNumber(loan).c_str(), hoy.c_str());
    }, ReglaIndividual(), 19);
}

// The employer window's split taxes the other charges as the individual window's does: an employee's individual
// loan keeps that tax apart, a group member's has it taken as the tax its interest owes.
TEST_F(IvaOtrosCargosDbTest, PartPaymentsAtTheEmployerWindowFollowTheLoansRule)
{
    const std::string hoy = AdminScalar("SELECT current_date");
    ExpectPartPaymentsFollowTheLoansRule([&](int32_t client, int32_t) {
        return EmployerCall("scalculopagoempresa", client, hoy, hoy, hoy);
    }, ReglaEmpresa(), -1);
}

// Everything an employee's insured loan owes today, paid at the employer window as F10 lines a full row: the row's
// tax is what the individual till charges for it (16 % on an individual loan's other charges, none on a group
// member's), the engine keeps the charges' tax apart, and the entry credits all of it as tax payable.
TEST_F(IvaOtrosCargosDbTest, TheEmployerWindowPostsTheTaxItCharges)
{
    struct Case
    {
        const char* name;
        bool grupo;
    };
    const Case cases[] = {{"individual loan", false}, {"group member's loan", true}};
    const std::string hoy = AdminScalar("SELECT current_date");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t loan = InsuredLoan(c.grupo);
        const int32_t client = c.grupo ? kMiembro : kIndividual;
        const std::string id = Id(loan);
        const std::vector<Fila> rows = RowsOf(EmployerCall("scalculopagoempresa", client, hoy, hoy, hoy), loan);
        ASSERT_EQ(rows.size(), 1u);
        const std::vector<std::string> vencido =
            AdminRows("SELECT sum(iva), sum(otros) FROM zadeudo(" + id + ", current_date) WHERE vencida")[0];
        ASSERT_GT(CentsOf(vencido[1]), 0);
        const std::string iva = WithTax(vencido[0], vencido[1], c.grupo);
        EXPECT_EQ(Money(rows[0].Amount(9)), iva);
        EXPECT_EQ(rows[0].c[10], Subtotal(FormatCommand("select * from scalculopagoindividual(%li, '%s', '%s');",
                                                        client, LoanNumber(loan).c_str(), hoy.c_str()),
                                          loan));

        RenglonCaptura r;
        r.referencia = rows[0].c[1];
        r.clave = rows[0].c[2];
        r.prestamoID = loan;
        r.adeudo = Adeudo(rows[0], -1);
        r.pago = r.adeudo.subtotal;
        std::vector<std::optional<LineaPago>> lineas;
        ASSERT_EQ(PreparaPagos({r}, 1600, ReglaEmpresa(), lineas), "");
        ASSERT_TRUE(lineas[0] && lineas[0]->completo);
        EXPECT_EQ(Raised(Line(client, loan, hoy, lineas[0]->partes, std::stoi(rows[0].c[4]))), "");

        EXPECT_EQ(AdminScalar("SELECT iva + ivaotros FROM abonoprestamo WHERE prestamoid = " + id), iva);
        EXPECT_EQ(AdminScalar("SELECT ivaotros FROM abonoprestamo WHERE prestamoid = " + id),
                  WithTax("0.00", vencido[1], c.grupo));
        EXPECT_EQ(AdminScalar("SELECT sum(m.abono - m.cargo) FROM abonoprestamo b JOIN movipoliza m ON m.polizaid = "
                              "b.polizaid WHERE btrim(m.cuenta) = '230103' AND b.prestamoid = " + id),
                  iva);
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM amortizacion WHERE estatus < 2 AND fechavencimiento <= current_date "
                              "AND prestamoid = " + id),
                  "0");
    }
    ExpectPortfolioConsistent(m_dbName, hoy);
}
