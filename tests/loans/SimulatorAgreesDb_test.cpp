// What the loan simulator quotes is what the loan then does: for each case the simulator's schedule, sent as the
// product simulator sends it, against a loan of the same terms saved as the loan window saves it, paid out at the
// till on the planned day and then paid instalment by instalment on each due date at the individual window, on the
// row that window quotes. Dates, balances, capital, interest, insurance, tax and totals must come out the same in
// the stored schedule, the printed table and contract, and every payment.
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/PastDateReports.h"
#include "support/SessionRows.h"
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct Caso
{
    const char* what;
    const char* producto;
    bool iva;          // the product charges it
    double seguro;     // the product's insurance percentage, 0 none
    double monto;
    int n;
    int periodo;
    const char* entrega;
    const char* primer; // "" as the windows fill it: one period after the delivery
    bool grupo;         // a member's loan of the demo's group 3
};

// The simulator counts every periododias days without grace (its rule), so the loans take no grace, fortnight or
// calendar month; each product's table type comes with it (PI and PIT level payments, PG level capital).
const Caso kCasos[] = {
    {"level payments every 30 days with VAT, an amount with cents", "PI", true, 0, 7654.32, 6, 30, "2026-01-05", "",
     false},
    {"weekly, the first due on a 31st", "PI", true, 0, 3210.55, 10, 7, "2026-01-20", "2026-01-31", false},
    {"every 15 days with insurance", "PI", true, 1.2, 15000.01, 12, 15, "2026-02-03", "", false},
    {"without VAT, with insurance, the first due on a Sunday", "PI", false, 2.5, 9999.99, 8, 14, "2026-02-15",
     "2026-03-01", false},
    {"level capital every 14 days with VAT and insurance", "PG", true, 1.2, 4321.09, 12, 14, "2026-03-02", "",
     false},
    {"level capital without VAT, the first due on a rest day", "PG", false, 0, 2500.50, 6, 30, "2026-02-14", "",
     false},
    {"the savings-backed product, 20 payments from a 29th", "PIT", true, 0.8, 20000.75, 20, 15, "2026-01-14",
     "2026-01-29", false},
    {"ten monthly payments from the 30th of January", "PI", true, 0, 120000, 10, 30, "2026-01-30", "", false},
    {"a group member's loan", "PG", true, 0, 3000, 8, 7, "2026-04-06", "", true},
};

// Rows compared by instalment number: the simulator's against the loan's.
const PastDateReport kRenglon{"renglon", "", {0}, {}};

class SimulatorAgreesTest : public PastDateReportsFixture
{
protected:
    std::string Tasa(const Caso& c) const
    {
        return AdminScalar("SELECT tasanormal FROM productoa WHERE producto = '" + std::string(c.producto) + "'");
    }
    // The first payment the windows fill in: the delivery plus one period.
    std::string Primer(const Caso& c) const
    {
        if (*c.primer) return c.primer;
        return AdminScalar("SELECT (date '" + std::string(c.entrega) + "' + " + std::to_string(c.periodo) + ")::text");
    }

    // The simulator's call as the window sends it (no payment condition picked changes nothing).
    Rows Quote(const Caso& c) const
    {
        return SessionRows(FormatCommand("select * from fsimuladorprestamo(%i,'%s', %f, %i, %i,'%s', %i, '%s', %f);", 1,
                                         c.producto, c.monto, c.n, c.periodo, c.entrega, 0, Primer(c).c_str(),
                                         std::stod(Tasa(c))));
    }

    // The loan saved authorised as the loan window saves it, then paid out at the till on its delivery day.
    int32_t Loan(const Caso& c) const
    {
        const double tasa = std::stod(Tasa(c));
        const std::string primer = Primer(c);
        int32_t client = 5, integrante = 0;
        if (c.grupo) {
            client = 16;
            integrante = static_cast<int32_t>(std::stol(
                AdminScalar("SELECT integranteid FROM integrante WHERE grupoid = 3 AND clienteid = 16")));
        }
        const Rows id = SessionRows(FormatCommand(
            "select iprestamo('%s', 'ADM', 'ADM', %i, %li, %li, 2, 1, 1, 1, '', %i, %f, 72, '%s', '', '%s', 1, %i, 0, "
            "0, "
            "0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', %f, '%s', 0, 4, '', '', '', '', 'CAPITAL', '', 1);",
            c.producto, c.grupo ? 3 : 1, integrante, client, c.n, tasa, c.entrega, primer.c_str(), c.periodo, c.monto,
            c.entrega));
        const int32_t loan = std::stoi(id.at(0).at(0));
        BeginTransaction();
        RunCommand(FormatCommand("select * from fdispersacredito(%li, %li, %li, %li, '%s', '%s', '%s', %f, %f, %li, "
                                 "%f);",
                                 0, client, 0, 0, "ADM", c.entrega, "AA", 0.0, 0.0, loan, c.monto),
                   Echo::None);
        SetSessionResult(nullptr);
        CommitTransaction();
        return loan;
    }

    // Each instalment paid on its due date at the individual window, on that window's row of it (capital,
    // interest, other charges, tax and total) and the loan's balance after it.
    Rows PayEachInstalment(int32_t loan, int n) const
    {
        const std::string l = std::to_string(loan);
        const std::string client = AdminScalar("SELECT clienteid FROM prestamo WHERE prestamoid = " + l);
        const std::string numero = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + l);
        Rows out;
        for (int k = 1; k <= n; ++k) {
            const std::string fecha = AdminScalar("SELECT fechavencimiento FROM amortizacion WHERE prestamoid = " + l +
                                                  " AND noamortizacion = " + std::to_string(k));
            std::vector<std::string> row;
            for (const auto &r : SessionRows(FormatCommand("select * from scalculopagoindividual(%li, '%s', '%s');",
                                                           std::stol(client), numero.c_str(), fecha.c_str())))
                if (r.at(4) == std::to_string(k)) row = r;
            if (row.empty()) {
                ADD_FAILURE() << "the window quotes no row for instalment " << k << " on " << fecha;
                return out;
            }
            RunCommand("select * from fabonoprestamo(0, " + client + ", 0, 0, " + l + ", 'ADM', '" + fecha + "', " +
                           row[5] + ", " + row[6] + ", " + row[7] + ", " + row[9] + ", " + row[10] + ", " + row[10] +
                           ", 0, 0, 0, 0, " + row[8] + ", '', " + std::to_string(k) + ");",
                       Echo::None);
            SetSessionResult(nullptr);
            out.push_back({std::to_string(k), fecha, row[5], row[6], row[7], row[8], row[9], row[10],
                           AdminScalar("SELECT saldoinsoluto FROM prestamo WHERE prestamoid = " + l)});
        }
        return out;
    }

    // Some columns of each row, as text.
    static Rows Columns(const Rows& rows, std::initializer_list<size_t> columns)
    {
        Rows out;
        for (const auto& r : rows) {
            out.emplace_back();
            for (size_t c : columns) out.back().push_back(c < r.size() ? r[c] : "(none)");
        }
        return out;
    }
    static std::string Cents(long long cents)
    {
        const long long a = cents < 0 ? -cents : cents;
        return std::string(cents < 0 ? "-" : "") + std::to_string(a / 100) + "." + (a % 100 < 10 ? "0" : "") +
               std::to_string(a % 100);
    }
    static long long CentsOf(const std::string& amount) { return std::llround(std::stod(amount) * 100); }

    void ExpectSame(const char* what, const Rows& quoted, const Rows& done) const
    {
        SCOPED_TRACE(what);
        EXPECT_EQ(quoted.size(), done.size()) << "rows";
        PastDateReport r = kRenglon;
        r.name = what;
        ExpectRowsAsBefore(r, KeyedRows(quoted, r.key), KeyedRows(done, r.key));
    }
};

} // namespace

TEST_F(SimulatorAgreesTest, TheQuotedScheduleIsWhatTheLoanThenDoes)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.what);
        // The product's VAT flag and insurance are read as they are now (their rule), so each case sets them
        // before it quotes and compares before the next case changes them.
        AdminExec(std::string("UPDATE productoa SET aplicaiva = ") + (c.iva ? "true" : "false") +
                  ", aplicaseguro = " + (c.seguro > 0 ? "true" : "false") + ", porcentajeseguro = " +
                  std::to_string(c.seguro) + " WHERE producto = '" + c.producto + "'");
        // number, due date, balance before, capital, interest, other charges, tax, total
        const Rows quote = Quote(c);
        ASSERT_EQ(quote.size(), static_cast<size_t>(c.n));
        const int32_t loan = Loan(c);
        ASSERT_FALSE(HasFailure());
        const std::string l = std::to_string(loan);

        ExpectSame("stored schedule", Columns(quote, {0, 1, 2, 3, 4, 5}),
                   AdminRows("SELECT noamortizacion, fechavencimiento, saldoinicial, capital, interes, seguro + otros "
                             "FROM amortizacion WHERE prestamoid = " + l + " ORDER BY noamortizacion"));
        ExpectSame("printed table", quote,
                   AdminRows("SELECT noamortizacion, fechavencimiento, saldoinicial, capital, interes, otros, iva, "
                             "total FROM zformatotabla(" + l + ") ORDER BY noamortizacion"));

        // The contract: its first payment, maturity and periodic payment, and the table's totals.
        long long sums[5] = {0, 0, 0, 0, 0};
        std::string pago;
        for (const auto& r : quote) {
            for (int k = 0; k < 5; ++k) sums[k] += CentsOf(r[3 + k]);
            if (pago.empty() && CentsOf(r[3]) > 0) pago = r[7];
        }
        ExpectSame("contract",
                   {{"", quote.front()[1], quote.back()[1], pago, Cents(sums[0]), Cents(sums[1]), Cents(sums[2]),
                     Cents(sums[3]), Cents(sums[4])}},
                   AdminRows("SELECT '', p.fechaprimerpago, p.fechavencimiento, zpagoformato(p.prestamoid), "
                             "sum(t.capital), sum(t.interes), sum(t.otros), sum(t.iva), sum(t.total) "
                             "FROM prestamo p, zformatotabla(p.prestamoid) t WHERE p.prestamoid = " + l +
                             " GROUP BY p.prestamoid"));

        // Each payment: the quoted row, no late interest, and the balance the quote shows after it.
        Rows expected;
        for (const auto& r : quote)
            expected.push_back({r[0], r[1], r[3], r[4], "0.00", r[5], r[6], r[7],
                                Cents(CentsOf(r[2]) - CentsOf(r[3]))});
        ExpectSame("payments", expected, PayEachInstalment(loan, c.n));
        EXPECT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + l), "6");
        if (HasFailure()) break;
    }
    // The demo's products as they were, for the checks below.
    AdminExec("UPDATE productoa SET aplicaiva = true, aplicaseguro = false, porcentajeseguro = 0 "
              "WHERE producto IN ('PI', 'PG', 'PIT')");
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectPortfolioConsistent(m_dbName, AdminScalar("SELECT current_date::text"));
}
