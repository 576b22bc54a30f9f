// The balance enquiry's functions against the loan engine and the contracts' movements: the amounts due at a
// table of dates and loan states, the schedule's paid parts against the payments, the accounts' balances at
// a date, the loans of a key, and the statement of what a loan owes.
#include "reports/portfolio/ConsultaTestSupport.h"
#include "servicing/AbonoTestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class ConsultaSaldosDbTest : public AbonoTest
{
protected:
    void TearDown() override
    {
        if (!IsSkipped() && !m_dbName.empty()) ExpectContractBalancesConsistent(m_dbName);
        AbonoTest::TearDown();
    }

    // A loan of the test's own of a product, disbursed on fixed dates every 30 days.
    int32_t Loan(const char* producto, int32_t client, double amount, int n, const std::string& entrega,
                 const std::string& primer)
    {
        RunCommand(
            FormatCommand("select iprestamo('%s', 'ADM', 'ADM', 1, 0, %li, 2, 1, 1, 1, '', %i, 36, 72, '%s', '', "
                          "'%s', 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', %f, '%s', 0, 4, '', '', "
                          "'', '', 'CAPITAL', '', 1);",
                          producto, static_cast<long>(client), n, entrega.c_str(), primer.c_str(), amount,
                          entrega.c_str()),
            Echo::None);
        const int32_t loan = ResultInt(0, 0);
        SetSessionResult(nullptr);
        BeginTransaction();
        RunCommand(FormatCommand("select * from fdispersacredito(0, %li, 0, 0, 'ADM', '%s', 'AA', 0, 0, %li, %f);",
                                 static_cast<long>(client), entrega.c_str(), static_cast<long>(loan), amount),
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
        return loan;
    }
    std::string Due(int32_t loan, int n) const
    {
        return AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE prestamoid = " + Id(loan) +
                           " AND noamortizacion = " + std::to_string(n));
    }
    std::string Shift(const std::string& date, int days) const
    {
        return AdminScalar("SELECT date '" + date + "' + " + std::to_string(days));
    }
    // A payment at the till outside a cash transaction: the capital given (all of it: -1) and every charge due
    // up to instalment nopago, with the tax on the other charges; the settlement when settle is set.
    void Pay(int32_t client, int32_t loan, const std::string& fecha, double capitalShare, int nopago,
             bool settle = false)
    {
        const std::string sums =
            settle ? "SELECT capital, interes, moratorio, iva, otros FROM zadeudoliquidacion(" + Id(loan) + ", '" +
                         fecha + "')"
                   : "SELECT coalesce(sum(capital), 0), coalesce(sum(interes), 0), coalesce(sum(moratorio), 0), "
                     "coalesce(sum(iva), 0), coalesce(sum(otros), 0) FROM zadeudo(" +
                         Id(loan) + ", '" + fecha + "', " + std::to_string(nopago) +
                         ") WHERE noamortizacion <= " + std::to_string(nopago);
        const std::string row = AdminScalar("SELECT round(capital * " + std::to_string(capitalShare) +
                                            ", 2) || ',' || interes || ',' || moratorio || ',' || "
                                            "(iva + round(otros * 16 / 100, 2)) || ',' || otros FROM (" +
                                            sums + ") AS s(capital, interes, moratorio, iva, otros)");
        std::vector<std::string> v;
        size_t start = 0;
        for (size_t comma; (comma = row.find(',', start)) != std::string::npos; start = comma + 1)
            v.push_back(row.substr(start, comma - start));
        v.push_back(row.substr(start));
        ASSERT_EQ(v.size(), 5u) << row;
        const std::string total =
            AdminScalar("SELECT " + v[0] + " + " + v[1] + " + " + v[2] + " + " + v[3] + " + " + v[4]);
        BeginTransaction();
        RunCommand("select * from fabonoprestamo(0, " + Id(client) + ", 1, 0, " + Id(loan) + ", 'ADM', '" + fecha +
                       "', " + v[0] + ", " + v[1] + ", " + v[2] + ", " + v[3] + ", " + total + ", " + total +
                       ", 0, 0, 0, 0, " + v[4] + ", '', " + std::to_string(nopago) + ");",
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
    }

    struct Estado
    {
        const char* name;
        int32_t loan;
    };
    // One loan of each state: none paid (a product that charges insurance, so there are other charges and
    // their tax), the first instalment paid on its day, half of it paid ten days late, settled.
    std::vector<Estado> LoansOfEveryState()
    {
        AdminExec("CREATE TEMP TABLE zt AS SELECT * FROM productoa WHERE producto = 'PI';"
                  "UPDATE zt SET producto = 'PIS', descripcion = 'CREDITO CON SEGURO', aplicaseguro = true, "
                  "porcentajeseguro = 3;"
                  "INSERT INTO productoa SELECT * FROM zt;");
        const int32_t late = Loan("PIS", 3, 3000, 3, "2026-01-05", "2026-02-05");
        const int32_t onTime = Loan("PI", 4, 3000, 3, "2026-01-05", "2026-02-05");
        const int32_t partial = Loan("PI", 5, 3000, 3, "2026-01-05", "2026-02-05");
        const int32_t settled = Loan("PI", 6, 3000, 3, "2026-01-05", "2026-02-05");
        Pay(4, onTime, Due(onTime, 1), 1, 1);
        Pay(5, partial, Shift(Due(partial, 1), 10), 0.5, 1);
        Pay(6, settled, Shift(Due(settled, 2), 3), 1, 3, true);
        return {{"late", late}, {"on time", onTime}, {"partial", partial}, {"settled", settled}};
    }
};

} // namespace

// scalculoabonod gives the total to pay in column 6: capital due, interest, late interest, tax, other charges
// and the tax on them. Today and later they are the engine's (scalculoabono, zadeudo); a past day is what the
// loan owed at the end of it, as the portfolio at that date (cartera_al) counts it, which for the loan never
// paid is the engine's too.
TEST_F(ConsultaSaldosDbTest, AmountsDueAreThoseOfTheEndOfTheDayPicked)
{
    const std::vector<Estado> states = LoansOfEveryState();
    const std::string hoy = AdminScalar("SELECT current_date");
    for (const Estado& e : states) {
        const std::string due = Due(e.loan, 1);
        for (const std::string& fecha : {Shift(due, -1), due, Shift(due, 1), Shift(due, 20), Shift(Due(e.loan, 3), 10),
                                         hoy, Shift(hoy, 30)}) {
            SCOPED_TRACE(std::string(e.name) + " " + fecha);
            const std::vector<Strings> a = Rows(FormatCommand("select * from scalculoabonod(%i,'%s');", e.loan, fecha));
            ASSERT_EQ(a.size(), 1u);
            ASSERT_EQ(a[0].size(), 9u);
            const bool past = fecha < hoy;
            if (!past || e.name == std::string("late")) {
                const std::vector<Strings> b =
                    Rows(FormatCommand("select * from scalculoabono(%i,'%s');", e.loan, fecha));
                ASSERT_EQ(b.size(), 1u);
                for (int c : {0, 7, 8}) EXPECT_EQ(a[0][c], b[0][c]) << "column " << c;
                for (int c : {1, 2, 3, 4, 5}) EXPECT_EQ(CentsOf(a[0][c]), CentsOf(b[0][c])) << "column " << c;
                const int64_t otros = CentsOf(b[0][6]);
                EXPECT_EQ(CentsOf(a[0][6]), CentsOf(b[0][2]) + CentsOf(b[0][3]) + CentsOf(b[0][4]) +
                                                CentsOf(b[0][5]) + otros + HalfUp(otros * 16, 100));
            }
            const std::string engine =
                "SELECT coalesce(sum(capital) FILTER (WHERE vencida), 0) + coalesce(sum(interes), 0) + "
                "coalesce(sum(moratorio), 0) + coalesce(sum(iva), 0) + coalesce(sum(otros), 0) + "
                "round(coalesce(sum(otros), 0) * 16 / 100, 2) FROM zadeudo(" + Id(e.loan) + ", '" + fecha + "')";
            // The portfolio's tax has that on the other charges in it (an individual loan's, at 16 %).
            const std::string portfolio =
                "SELECT saldoinsoluto || ' ' || capitalvencido || ' ' || interes || ' ' || moratorio || ' ' || "
                "(iva - round(otros * 16 / 100, 2)) || ' ' || (capitalvencido + interes + moratorio + iva + otros) "
                "|| ' ' || diasatraso FROM cartera_al('" + fecha + "', 1) WHERE prestamoid = " + Id(e.loan);
            if (past)
                EXPECT_EQ(a[0][1] + " " + a[0][2] + " " + a[0][3] + " " + a[0][4] + " " + a[0][5] + " " + a[0][6] +
                              " " + a[0][8],
                          AdminScalar(portfolio));
            else
                EXPECT_EQ(CentsOf(a[0][6]), Cents(engine));
        }
    }

    // What was owed at past days, worked out here: the first instalment (due on "due") in full until a payment
    // counts, late interest at 72 % a year on its unpaid capital from the day after it fell due.
    const int32_t late = states[0].loan, onTime = states[1].loan, partial = states[2].loan, settled = states[3].loan;
    const auto first = [&](int32_t loan, const char* column) {
        return Cents(std::string("SELECT ") + column + " FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " +
                     Id(loan));
    };
    const int64_t capital = first(partial, "capital"), interes = first(partial, "interes"), iva = first(partial, "iva");
    ASSERT_EQ(first(settled, "capital"), capital);
    const int64_t resto = capital - Cents("SELECT sum(capital) FROM abonoprestamo WHERE prestamoid = " + Id(partial));
    ASSERT_GT(resto, 0);
    ASSERT_LT(resto, capital);
    const auto mora = [](int64_t unpaid, int days) { return HalfUp(unpaid * 72 * days, 36000); };
    const std::string due = Due(partial, 1);
    struct Case
    {
        const char* name;
        int32_t loan;
        std::string fecha;
        int64_t capital, interes, moratorio, iva;
        int dias;
    };
    const Case cases[] = {
        {"partial on the due day, before its payment", partial, due, capital, interes, 0, iva, 0},
        {"partial 5 days late, before its payment", partial, Shift(due, 5), capital, interes, mora(capital, 5),
         iva + HalfUp(mora(capital, 5) * 16, 100), 5},
        {"partial 5 days after its payment", partial, Shift(due, 15), resto, 0, mora(resto, 5),
         HalfUp(mora(resto, 5) * 16, 100), 15},
        {"settled, 20 days late before its settlement", settled, Shift(due, 20), capital, interes, mora(capital, 20),
         iva + HalfUp(mora(capital, 20) * 16, 100), 20},
        {"paid on its day", onTime, Shift(due, 1), 0, 0, 0, 0, 0},
        {"the day before its delivery", late, "2026-01-04", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Strings> rows =
            Rows(FormatCommand("select * from scalculoabonod(%i,'%s');", c.loan, c.fecha.c_str()));
        ASSERT_EQ(rows.size(), 1u);
        const Strings& r = rows[0];
        EXPECT_EQ(CentsOf(r[2]), c.capital);
        EXPECT_EQ(CentsOf(r[3]), c.interes);
        EXPECT_EQ(CentsOf(r[4]), c.moratorio);
        EXPECT_EQ(CentsOf(r[5]), c.iva);
        EXPECT_EQ(CentsOf(r[6]), c.capital + c.interes + c.moratorio + c.iva);
        EXPECT_EQ(r[8], std::to_string(c.dias));
    }

    // The late loan owes its insurance, whose tax the total carries; the settled one owes nothing.
    const Strings owed = Rows(
        FormatCommand("select * from scalculoabono(%i,'%s');", late, Shift(Due(late, 1), 1)))[0];
    EXPECT_EQ(CentsOf(owed[6]), 3000);
    EXPECT_EQ(Rows(FormatCommand("select totalpago from scalculoabonod(%i,'%s');", settled, Shift(hoy, 1)))[0][0],
              "0.00");
    EXPECT_TRUE(Rows("select * from scalculoabonod(999999,'2026-03-01');").empty());
    EXPECT_EQ(Raised("select * from scalculoabonod(" + Id(DemoLoan()) + ",'31/02/2026');"),
              Latin1("Fecha inválida: 31/02/2026"));
}

// A payout taken back at the till on a later day: what the loan owed at the end of each day it stood is what
// the enquiry gave then (its principal, the instalment due and the late interest on it, and the next due date of
// the schedule it had), and from the cancellation on it owes nothing.
TEST_F(ConsultaSaldosDbTest, APayoutTakenBackLaterWasOwedOnTheDaysItStood)
{
    const int32_t loan = Loan("PI", 3, 3000, 3, "2026-01-05", "2026-02-05");
    const std::string due = Due(loan, 1), cancelacion = Shift(due, 5);
    const std::vector<std::string> dias = {"2026-01-05", Shift(due, -1), due, Shift(due, 4), cancelacion,
                                           Shift(due, 20)};
    auto consulta = [&] {
        std::vector<std::string> out;
        for (const std::string& d : dias)
            out.push_back(AdminScalar("SELECT s::text FROM scalculoabonod(" + Id(loan) + ", '" + d + "') s"));
        return out;
    };
    const std::vector<std::string> antes = consulta();
    const std::string folio = AdminScalar("SELECT f.folio FROM movimientocontrato m JOIN folio f USING (folioid) "
                                          "WHERE m.tipo = 'DIS' AND m.referenciaid = " + Id(loan));
    ASSERT_EQ(Raised("select * from fcanceladispercion('" + cancelacion + "', 'ADM', " + folio +
                     ", 'ERROR DE CAPTURA', 'ADM');"),
              "");
    const std::vector<std::string> despues = consulta();
    for (size_t i = 0; i < dias.size(); ++i) {
        SCOPED_TRACE(dias[i]);
        if (dias[i] < cancelacion) {
            EXPECT_EQ(despues[i], antes[i]);
        } else {
            EXPECT_EQ(AdminScalar("SELECT saldoinsoluto || ' ' || totalpago FROM scalculoabonod(" + Id(loan) + ", '" +
                                  dias[i] + "')"),
                      "0.00 0.00");
        }
    }
}

// The schedule's paid columns add up, loan by loan, to the payments the engine recorded; each row shows its
// instalment's status, last payment and days late, and late interest accrued to today with its tax.
TEST_F(ConsultaSaldosDbTest, ScheduleRowsAndTheirPaidParts)
{
    const std::vector<Estado> states = LoansOfEveryState();
    EXPECT_EQ(
        AdminScalar(
            "SELECT count(*) FROM prestamo p WHERE"
            " (SELECT ROW(coalesce(sum(f.capitalpagado), 0), coalesce(sum(f.interespagado), 0),"
            "  coalesce(sum(f.moratoriopagado), 0), coalesce(sum(f.ivapagado), 0), coalesce(sum(f.otrospagado), 0))"
            "  FROM fconsultaamortizacion(p.prestamoid) f) IS DISTINCT FROM"
            " (SELECT ROW(coalesce(sum(b.capital), 0), coalesce(sum(b.interes), 0), coalesce(sum(b.moratorio), 0),"
            "  coalesce(sum(b.iva), 0), coalesce(sum(b.otros), 0)) FROM abonoprestamo b WHERE b.prestamoid = "
            "p.prestamoid AND b.cancelado = 0)"),
        "0");
    EXPECT_GE(Number("SELECT count(DISTINCT prestamoid) FROM abonoprestamo"), 5) << "the demo's payments and these";

    const int32_t late = states[0].loan, onTime = states[1].loan, partial = states[2].loan;
    const std::vector<Strings> l = Rows(FormatCommand("select * from fconsultaamortizacion(%i);", late));
    ASSERT_EQ(l.size(), 3u);
    ASSERT_EQ(l[0].size(), 16u);
    const std::string a1 = " FROM amortizacion WHERE noamortizacion = 1 AND prestamoid = " + Id(late);
    const int64_t dias = Number("SELECT current_date - fechavencimiento" + a1);
    const int64_t capital = Cents("SELECT capital" + a1);
    const int64_t moratorio = HalfUp(capital * 72 * dias, 36000);
    EXPECT_EQ(l[0][0], "1");
    EXPECT_EQ(l[0][1], Due(late, 1));
    EXPECT_EQ(CentsOf(l[0][2]), capital);
    EXPECT_EQ(CentsOf(l[0][4]), moratorio);
    EXPECT_EQ(CentsOf(l[0][5]), Cents("SELECT iva" + a1) + HalfUp(moratorio * 16, 100));
    EXPECT_EQ(CentsOf(l[0][6]), 3000) << "the insurance, 3 % of 3,000.00 in three";
    EXPECT_EQ(l[0][12], "VENCIDA");
    EXPECT_EQ(l[0][13], "");
    EXPECT_EQ(l[0][15], std::to_string(dias));

    const std::vector<Strings> o = Rows(FormatCommand("select * from fconsultaamortizacion(%i);", onTime));
    EXPECT_EQ(o[0][12], "PAGADA");
    EXPECT_EQ(o[0][13], Due(onTime, 1));
    EXPECT_EQ(o[0][15], "0");
    EXPECT_EQ(o[0][7], o[0][2]) << "all its capital paid";
    EXPECT_EQ(CentsOf(o[0][4]), 0);

    const std::vector<Strings> p = Rows(FormatCommand("select * from fconsultaamortizacion(%i);", partial));
    EXPECT_EQ(p[0][12], "VENCIDA");
    EXPECT_EQ(p[0][13], Shift(Due(partial, 1), 10));
    EXPECT_EQ(CentsOf(p[0][7]), HalfUp(CentsOf(p[0][2]), 2));
    EXPECT_EQ(p[0][15], AdminScalar("SELECT current_date - date '" + Due(partial, 1) + "'"));

    // A loan of twelve instalments, the last one still to come.
    const int32_t vigente = static_cast<int32_t>(
        Number("SELECT min(prestamoid) FROM prestamo WHERE clienteid = 10 AND noamortizaciones = 12"));
    const std::vector<Strings> v = Rows(FormatCommand("select * from fconsultaamortizacion(%i);", vigente));
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[11][12], "PENDIENTE");
    EXPECT_EQ(v[11][15], "0");
    EXPECT_TRUE(Rows("select * from fconsultaamortizacion(999999);").empty());
}

// Each account's balance at a date is the sum of its movements up to that day, whatever the day.
TEST_F(ConsultaSaldosDbTest, AccountBalancesAreTheirMovementsUpToTheDate)
{
    const std::string client = "10";
    std::vector<std::string> fechas = {"2026-01-01"};
    for (const std::string& d : {std::string("min"), std::string("max")}) {
        const std::string f =
            AdminScalar("SELECT " + d + "(fecha) FROM movimientocontrato WHERE clienteid = " + client);
        fechas.push_back(Shift(f, -1));
        fechas.push_back(f);
    }
    fechas.push_back("2099-12-31");
    ASSERT_GE(Number("SELECT count(DISTINCT fecha) FROM movimientocontrato WHERE clienteid = " + client), 3);
    for (const std::string& fecha : fechas) {
        SCOPED_TRACE(fecha);
        const std::vector<Strings> rows = Rows("select * from sconsultasaldod(" + client + ", date '" + fecha + "');");
        EXPECT_EQ(
            AdminScalar("SELECT string_agg(c.contratoid || ' ' || c.productopid || ' ' || y.descripcion || ' ' ||"
                        " (SELECT coalesce(sum(m.importe), 0) FROM movimientocontrato m WHERE m.contratoid = "
                        " c.contratoid AND m.fecha <= '" +
                        fecha +
                        "')::numeric(18,2), ';' ORDER BY c.contratoid)"
                        " FROM contrato c JOIN productop y ON y.productopid = c.productopid WHERE c.clienteid = " +
                        client),
            [&] {
                std::string out;
                for (const Strings& r : rows)
                    out += (out.empty() ? "" : ";") + r[0] + " " + r[1] + " " + r[2] + " " + r[3];
                return out;
            }());
    }
    // Without a date, today's balances: the contracts' own.
    const std::vector<Strings> today = Rows("select * from sconsultasaldod(10, NULL);");
    for (const Strings& r : today)
        EXPECT_EQ(r[3], AdminScalar("SELECT saldo FROM contrato WHERE contratoid = " + r[0]));
    EXPECT_TRUE(Rows("select * from sconsultasaldod(999999, date '2026-06-01');").empty());
}

// The loans of a key, however it is typed: the promoter's name, number, delivery, product, status and
// outstanding capital; an application shows no number and no delivery.
TEST_F(ConsultaSaldosDbTest, LoansOfAKey)
{
    const std::string key = AdminScalar("SELECT lower(btrim(clave)) FROM cliente WHERE clienteid = 10");
    const std::vector<Strings> rows = Rows("select * from fconsultaprestamos('  " + key + " ');");
    EXPECT_EQ(AdminScalar("SELECT string_agg(p.prestamoid || '|10|ADMINISTRADOR DEL SISTEMA|' || coalesce(p.noprestamo, '')"
                          " || '|' || coalesce(p.fechaentrega::text, '') || '|' || btrim(p.producto) || '|' ||"
                          " e.descripcion || '|' || p.saldoinsoluto, ';' ORDER BY p.prestamoid)"
                          " FROM prestamo p JOIN estatusprestamo e USING (estatusprestamoid) WHERE p.clienteid = 10"),
              [&] {
                  std::string out;
                  for (const Strings& r : rows) {
                      if (!out.empty()) out += ";";
                      for (size_t c = 0; c < r.size(); ++c) out += (c ? "|" : "") + r[c];
                  }
                  return out;
              }());
    ASSERT_EQ(rows.size(), 3u) << "two loans and her group's application";

    const std::vector<Strings> solicitud = Rows(FormatCommand(
        "select * from fconsultaprestamos('%s');", AdminScalar("SELECT clave FROM cliente WHERE clienteid = 12")));
    ASSERT_FALSE(solicitud.empty());
    EXPECT_EQ(solicitud[0][3], "");
    EXPECT_EQ(solicitud[0][4], "");
    EXPECT_EQ(solicitud[0][6], "SOLICITUD");
    for (const char* nadie : {"", "   ", "MTZ999999"})
        EXPECT_TRUE(Rows(FormatCommand("select * from fconsultaprestamos('%s');", nadie)).empty()) << nadie;
}

// The statement: title and footer of its own, the client and the loan, one row per instalment not yet paid,
// the total due today, every text escaped for the markup.
TEST_F(ConsultaSaldosDbTest, StatementOfWhatALoanOwes)
{
    const int32_t loan = static_cast<int32_t>(
        Number("SELECT min(prestamoid) FROM prestamo WHERE clienteid = 10 AND noamortizaciones = 4"));
    AdminExec(Latin1("UPDATE cliente SET nombre = 'FRANCESCA <B> & CÍA' WHERE clienteid = 10"));
    const std::vector<Strings> rows = Rows(FormatCommand("SELECT * FROM fadeudoxml(%li);", static_cast<long>(loan)));
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[0][0], "ESTADO DE ADEUDO");
    EXPECT_EQ(rows[0][1].rfind("Importes calculados al ", 0), 0u) << rows[0][1];
    const std::string& body = rows[0][3];
    EXPECT_NE(body.find(Latin1("D&apos;ANGELO RUIZ FRANCESCA &lt;B&gt; &amp; CÍA")), std::string::npos) << body;
    EXPECT_EQ(body.find("<B>"), std::string::npos);
    EXPECT_NE(body.find(AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + Id(loan))),
              std::string::npos);
    const int64_t unpaid = Number("SELECT count(*) FROM amortizacion WHERE estatus < 2 AND prestamoid = " + Id(loan));
    EXPECT_GE(unpaid, 3);
    size_t rowsShown = 0;
    for (size_t at = body.find("<tr><td align=\"center\">"); at != std::string::npos;
         at = body.find("<tr><td align=\"center\">", at + 1))
        ++rowsShown;
    EXPECT_EQ(static_cast<int64_t>(rowsShown), unpaid);
    const std::string total = AdminScalar("SELECT to_char(totalpago, 'FM999,999,990.00') FROM scalculoabonod(" +
                                          Id(loan) + ", to_char(current_date, 'YYYY-MM-DD'))");
    EXPECT_NE(body.find("TOTAL A PAGAR HOY"), std::string::npos);
    EXPECT_NE(body.find("$ " + total + "</b>"), std::string::npos) << total;
    EXPECT_TRUE(Rows("SELECT * FROM fadeudoxml(999999);").empty());
}
