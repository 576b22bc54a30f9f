// The loan portfolio at a date (cartera_al) against loans worked out by hand: payments dated later do not
// count, late interest rebuilt to the date, days overdue from the oldest unpaid instalment, the product's
// transfer days, a settled loan; and its figures at today against the engine's own amounts due.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "servicing/AbonoTestSupport.h"
#include "support/LoanCheck.h"

namespace {

// The columns a case checks, as the server writes them.
const char* const kColumns =
    "estatus, saldoinsoluto, capitalvencido, interes, iva, moratorio, amortizacionesvencidas, "
    "coalesce(fechaatraso::text, ''), diasatraso, coalesce(fechaultimopago::text, ''), montoultimopago, "
    "interesdevengado, coalesce(fechaliquidacion::text, '')";

class CarteraTest : public AbonoTest
{
protected:
    // Client 3 has the savings account a disbursement needs.
    static constexpr int32_t kClient = 3;

    void TearDown() override
    {
        if (!IsSkipped() && !m_dbName.empty())
            for (const char* date : {"2026-03-31", "2026-04-05", "2026-05-20", "2026-06-10", "2026-07-01"})
                ExpectPortfolioConsistent(m_dbName, date);
        AbonoTest::TearDown();
    }

    std::vector<std::string> Row(const std::string& date, int32_t loan) const
    {
        auto rows = AdminRows("SELECT " + std::string(kColumns) + " FROM cartera_al('" + date +
                              "', 0) WHERE prestamoid = " + Id(loan));
        return rows.empty() ? std::vector<std::string>() : rows[0];
    }

    // Pays on that date everything the instalments up to nopago owe then.
    void PayUpTo(int32_t loan, const std::string& date, int nopago)
    {
        auto a = AdminRows(FormatCommand("SELECT coalesce(sum(capital), 0), coalesce(sum(interes), 0), "
                                         "coalesce(sum(moratorio), 0), coalesce(sum(iva), 0), coalesce(sum(otros), 0) "
                                         "FROM zadeudo(%li, '%s', %i) WHERE noamortizacion <= %i",
                                         loan, date.c_str(), nopago, nopago));
        ASSERT_EQ(a.size(), 1u);
        int64_t total = 0;
        for (const std::string& v : a[0]) total += CentsOf(v);
        const std::string t = Money(total);
        EXPECT_EQ(Raised(FormatCommand("select * from fabonoprestamo(0, %li, %i, 0, %li, 'ADM', '%s', %s, %s, %s, %s, "
                                       "%s, %s, 0, 0, 0, 0, %s, '', %i);",
                                       kClient, nopago, loan, date.c_str(), a[0][0].c_str(), a[0][1].c_str(),
                                       a[0][2].c_str(), a[0][3].c_str(), t.c_str(), t.c_str(), a[0][4].c_str(),
                                       nopago)),
                  "");
    }
};

} // namespace

// 3,000.00 in three instalments every 30 days from 1 April 2026 at 36 % (late 72 %, tax 16 %): 970.59 + 90.00
// (tax 14.40) on 1 April, 999.71 + 60.88 (9.74) on 2 May (1 May is a holiday), 1,029.70 + 30.89 (4.94) on
// 1 June. The first is paid on 10 April with 9 days of late interest (17.47 and its tax 2.80: 1,095.26 in
// all); the rest on 10 June, which settles the loan. Every figure below is worked out from those terms.
TEST_F(CarteraTest, HandWorkedLoanAtEachDate)
{
    const int32_t loan = OwnLoan(kClient, 3000, 3, "2026-03-02", "2026-04-01");
    PayUpTo(loan, "2026-04-10", 1);
    PayUpTo(loan, "2026-06-10", 3);
    ASSERT_EQ(Number("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + Id(loan)), 6);

    struct Case
    {
        const char* date;
        const char* why;
        std::vector<std::string> row;
    } cases[] = {
        // Nothing due yet; 29 of the first period's 30 days accrued at 3.00 a day.
        {"2026-03-31", "before the first due date",
         {"3", "3000.00", "0.00", "0.00", "0.00", "0.00", "0", "", "0", "", "0.00", "87.00", ""}},
        // The payment of 10 April does not count yet: the first instalment owes its capital, interest and tax,
        // 4 days of late interest (970.59 x 72 % x 4 / 360 = 7.76, tax 1.24) rebuilt though the schedule holds
        // 9; accrued: the first 90.00 and 4 days of the second at trunc(60.88 / 31) = 1.96.
        {"2026-04-05", "a payment after the date does not count",
         {"3", "3000.00", "970.59", "90.00", "15.64", "7.76", "1", "2026-04-01", "4", "", "0.00", "97.84", ""}},
        // Paid that day: nothing due, the second period's 9 days accrued.
        {"2026-04-10", "the payment of the day counts",
         {"3", "2029.41", "0.00", "0.00", "0.00", "0.00", "0", "", "0", "2026-04-10", "1095.26", "17.64", ""}},
        // The second instalment 18 days late: 999.71 x 72 % x 18 / 360 = 35.99 (tax 5.76); accrued 60.88 and
        // 18 days of the third at trunc(30.89 / 30) = 1.02.
        {"2026-05-20", "one instalment overdue",
         {"3", "2029.41", "999.71", "60.88", "15.50", "35.99", "1", "2026-05-02", "18", "2026-04-10", "1095.26",
          "79.24", ""}},
        // Two instalments overdue, days from the older: 38 and 8 days of late interest (75.98 + 16.48).
        {"2026-06-09", "days from the oldest unpaid instalment",
         {"3", "2029.41", "2029.41", "91.77", "29.48", "92.46", "2", "2026-05-02", "38", "2026-04-10", "1095.26",
          "91.77", ""}},
        {"2026-06-10", "settled: principal 0, nothing owed",
         {"6", "0.00", "0.00", "0.00", "0.00", "0.00", "0", "", "0", "2026-06-10",
          AdminScalar("SELECT importe FROM abonoprestamo WHERE fecha = '2026-06-10' AND prestamoid = " + Id(loan)),
          "0.00", "2026-06-10"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Row(c.date, loan), c.row) << c.date << ": " << c.why;
    EXPECT_TRUE(Row("2026-03-01", loan).empty()) << "not disbursed yet";
}

// Overdue once the days overdue pass the product's transfer days, 90 when it has none; never the loan's own
// status, which the engine sets only at a payment.
TEST_F(CarteraTest, OverdueAfterTheTransferDays)
{
    const int32_t loan = OwnLoan(kClient, 1000, 1, "2026-03-02", "2026-04-01");
    struct Case
    {
        int traspaso;
        const char* date;
        const char* dias;
        const char* estatus;
        const char* vencido;
    } cases[] = {
        {0, "2026-06-30", "90", "3", "0"}, {0, "2026-07-01", "91", "4", "1"},
        {90, "2026-06-30", "90", "3", "0"}, {90, "2026-07-01", "91", "4", "1"},
        {30, "2026-05-01", "30", "3", "0"}, {30, "2026-05-02", "31", "4", "1"},
    };
    for (const Case& c : cases) {
        AdminExec("UPDATE productoa SET diastraspaso = " + std::to_string(c.traspaso) + " WHERE producto = 'PI'");
        auto rows = AdminRows("SELECT diasatraso, estatus, vencido FROM cartera_al('" + std::string(c.date) +
                              "', 0) WHERE prestamoid = " + Id(loan));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], (std::vector<std::string>{c.dias, c.estatus, c.vencido}))
            << "traspaso " << c.traspaso << " at " << c.date;
        ExpectPortfolioConsistent(m_dbName, c.date);
    }
    EXPECT_EQ(Number("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + Id(loan)), 3);
}

// Branch 0 (or less) is every branch; another branch has none of the head office's loans. The login role
// runs it; a missing date is refused.
TEST_F(CarteraTest, BranchFilterAndTheDate)
{
    const int32_t loan = OwnLoan(kClient, 1000, 1, "2026-03-02", "2026-04-01");
    for (const char* branch : {"0", "-1", "1"})
        EXPECT_EQ(AdminScalar(std::string("SELECT count(*) FROM cartera_al('2026-04-15', ") + branch +
                              ") WHERE prestamoid = " + Id(loan)),
                  "1")
            << branch;
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM cartera_al('2026-04-15', 2)"), "0");
    RunCommand("select * from cartera_al('2026-04-15', 0);", Echo::None);
    EXPECT_GE(ResultRows(), 1);
    SetSessionResult(nullptr);
    EXPECT_EQ(Raised("select * from cartera_al(NULL, 0);"), "No ha especificado la fecha de la cartera");
}

// At today every open loan shows what the engine's own amounts due show.
TEST_F(CarteraTest, TodayAgreesWithTheEnginesAmountsDue)
{
    OwnLoan(kClient, 3000, 3, "2026-03-02", "2026-04-01");
    EXPECT_EQ(AdminRows("SELECT c.noprestamo FROM cartera_al(current_date, 0) c "
                        "CROSS JOIN LATERAL scalculoabono(c.prestamoid, current_date::text) s "
                        "WHERE c.estatus <> 6 AND (c.saldoinsoluto, c.capitalvencido, c.interes, c.moratorio, c.iva, "
                        "c.otros, c.diasatraso) IS DISTINCT FROM (s.saldoinsoluto, s.capitalvencido, s.interesnormal, "
                        "s.interesmoratorio, s.iva, s.otros, s.diasatraso)"),
              std::vector<std::vector<std::string>>());
    EXPECT_GT(std::stoi(AdminScalar("SELECT count(*) FROM cartera_al(current_date, 0) WHERE estatus <> 6")), 1);
    ExpectPortfolioConsistent(m_dbName, AdminScalar("SELECT current_date::text"));
}

// The demo's natural-person borrower on 30 November 2026: one loan current, one 35 days and one 95 days
// overdue, one settled that month; her address carries accents.
TEST_F(CarteraTest, DemoBorrowerAtTheEndOfNovember)
{
    auto rows = AdminRows("SELECT p.destino, c.estatus, c.diasatraso, coalesce(c.fechaliquidacion::text, '') "
                          "FROM cartera_al('2026-11-30', 0) c JOIN prestamo p ON p.prestamoid = c.prestamoid "
                          "JOIN cliente k ON k.clienteid = c.clienteid WHERE k.curp = 'MUAL800915MPLXVR05' "
                          "ORDER BY p.destino");
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"LOCAL COMERCIAL", "4", "95", ""},
                                                           {"MAQUINA DE COSER", "3", "35", ""},
                                                           {"MOBILIARIO", "6", "0", "2026-11-10"},
                                                           {"TALLER DE COSTURA", "3", "0", ""}}));
    EXPECT_EQ(std::string(FromLatin1(AdminScalar("SELECT paterno || ' ' || calle FROM cliente "
                                                 "WHERE curp = 'MUAL800915MPLXVR05'")).utf8_str()),
              "MUÑOZ CALLE JOSÉ MARÍA MORELOS");
    ExpectPortfolioConsistent(m_dbName, "2026-11-30");
}
