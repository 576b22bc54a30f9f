// Deposits at a date (captacion_al) over the demo's contracts, and the preventive-estimate bands: balances
// from the movements up to the day, the savings accrual rule's average and interest, the investments' one
// interest model, the estimate bands and the portfolio type of a loan.
#include "common/Session.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

class CaptacionDbTest : public DbTest
{
protected:
    // contratoid -> balance at the end of a day, from captacion_al and from the movements themselves.
    std::map<std::string, std::string> Balances(const std::string &day) const
    {
        std::map<std::string, std::string> out;
        for (const auto &r : AdminRows("SELECT contratoid, saldo FROM captacion_al('" + day + "', 0) WHERE saldo <> 0"))
            out[r[0]] = r[1];
        return out;
    }
    std::map<std::string, std::string> MovementBalances(const std::string &day) const
    {
        std::map<std::string, std::string> out;
        for (const auto &r : AdminRows("SELECT contratoid, sum(importe) FROM movimientocontrato WHERE fecha <= '" +
                                       day + "' GROUP BY contratoid HAVING sum(importe) <> 0"))
            out[r[0]] = r[1];
        return out;
    }
};

} // namespace

// Mid-month and month ends through the demo's year: the balance of every contract is the sum of its movements
// up to the day, whatever contrato.saldo says today.
TEST_F(CaptacionDbTest, BalancesAreTheMovementsUpToTheDay)
{
    for (const char *day : {"2026-01-31", "2026-03-15", "2026-06-30", "2026-09-11", "2026-12-31"}) {
        SCOPED_TRACE(day);
        const auto balances = Balances(day);
        EXPECT_FALSE(balances.empty());
        EXPECT_EQ(balances, MovementBalances(day));
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM captacion_al('2025-12-31', 0) WHERE saldo <> 0"), "0");
}

// At each month's end the savings contracts' average balance and interest are those of the savings accrual
// list, which applies the same rule to the whole month; social share earns nothing.
TEST_F(CaptacionDbTest, SavingsFollowTheAccrualRule)
{
    for (int mes : {1, 3, 7, 12}) {
        SCOPED_TRACE(mes);
        const std::string fin =
            AdminScalar("SELECT (make_date(2026, " + std::to_string(mes) + ", 1) + interval '1 month - 1 day')::date");
        const Rows ours =
            AdminRows("SELECT count(*), sum(saldopromedio), sum(interesdevengado) FROM captacion_al('" + fin +
                      "', 0) c JOIN contrato k USING (contratoid) "
                      "WHERE c.clasificacion = 1 AND c.saldopromedio > 0 AND k.clienteid > 1");
        const Rows accrual = AdminRows("SELECT count(*), sum(saldopromedio), sum(interesdevengado) "
                                       "FROM sdevengamientoahorro(0, 2026, " +
                                       std::to_string(mes) + ")");
        EXPECT_EQ(ours, accrual);
        EXPECT_NE(accrual[0][2], "0.00");
    }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM captacion_al('2026-12-31', 0) WHERE clasificacion = 3 "
                          "AND interesdevengado <> 0"),
              "0");
    EXPECT_NE(AdminScalar("SELECT count(*) FROM captacion_al('2026-12-31', 0) WHERE clasificacion = 3"), "0");
}

// The demo's funded investments (their dates count back from the install day) at the end of every month of
// 2026 and 2027 and on their own maturities: the ones with money in them are those of the investment balances
// report, earning what it says they have earned gross (the investments' one interest model), with their
// agreed term and the days left to maturity; the ones waiting for their funding are not deposits.
TEST_F(CaptacionDbTest, InvestmentsEarnWhatTheirBalancesReportSays)
{
    const Rows days = AdminRows("SELECT d::date FROM generate_series(date '2026-01-31', date '2027-12-31', "
                                "interval '1 month') d UNION SELECT fechavencimiento FROM contrato "
                                "WHERE productopid = 'PF' AND fechavencimiento IS NOT NULL ORDER BY 1");
    int seen = 0;
    for (const auto &day : days) {
        SCOPED_TRACE(day[0]);
        const Rows ours = AdminRows("SELECT k.nocontrato, c.fechaapertura, c.fechavencimiento, c.plazo, "
                                    "c.fechavencimiento - date '" +
                                    day[0] +
                                    "', c.saldo, c.interesdevengado "
                                    "FROM captacion_al('" +
                                    day[0] +
                                    "', 0) c JOIN contrato k USING (contratoid) "
                                    "WHERE c.clasificacion = 2 AND c.saldo <> 0 ORDER BY 1");
        const Rows report = AdminRows("SELECT nocontrato, fechacontrato, fechavencimiento, diast, "
                                      "fechavencimiento - date '" +
                                      day[0] +
                                      "', monto, interesbruto "
                                      "FROM rsaldosinversiones(0, '" +
                                      day[0] + "', '', '', '', '') ORDER BY 1");
        EXPECT_EQ(ours, report);
        EXPECT_EQ(AdminScalar("SELECT count(*) FROM captacion_al('" + day[0] +
                              "', 0) WHERE clasificacion = 2 "
                              "AND (diasvencimiento <> greatest(fechavencimiento - date '" +
                              day[0] +
                              "', 0) "
                              "OR (saldo = 0 AND interesdevengado <> 0))"),
                  "0");
        seen += static_cast<int>(ours.size());
    }
    EXPECT_GT(seen, 0);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM captacion_al('2027-12-31', 0) c JOIN contrato k USING (contratoid) "
                          "WHERE k.estatuscontratoid = 4"),
              "0");
}

// A branch of its own: the demo's one branch holds every contract; a branch without contracts none. A day is
// required.
// A reinvestment processed days after the old investment's maturity is dated that maturity; until the old one
// is processed the money is the old one's, and the deposits at those days list one investment, not two.
TEST_F(CaptacionDbTest, AReinvestmentProcessedLateIsListedOnce)
{
    const std::string inversion =
        AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, 3, 'ADM', 0, 0, '2026-02-16', '2026-03-18', 10000, 8.00, 3, "
                    "'', 0, 0, 0, 4)");
    AdminExec("SELECT fdeposito(ztransaccionsiguiente(1), 3, 0, " + inversion +
              ", 'ADM', '2026-02-16', 'PF', 10000, 10000, 'DEPOSITO DE INVERSION')");
    const auto investments = [&](const char *day) {
        return AdminScalar(std::string("SELECT count(*) || '/' || sum(saldo) FROM captacion_al('") + day +
                           "', 0) WHERE clienteid = 3 AND productopid = 'PF'");
    };
    const char *const days[] = {"2026-03-17", "2026-03-18", "2026-03-19"};
    std::map<std::string, std::string> before;
    for (const char *day : days) before[day] = investments(day);
    EXPECT_EQ(before["2026-03-18"], "1/10000.00");

    AdminExec("SELECT fretiroinversion('MTZ000002', " + inversion + ", 'ADM', '20/03/2026', 'PF', 0, 0, 0, 0, 1)");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM vencimientoinversion WHERE reinversionid IS NOT NULL "
                          "AND contratoid = " + inversion),
              "1");
    for (const char *day : days) EXPECT_EQ(investments(day), before[day]) << day;
}

TEST_F(CaptacionDbTest, BranchFilterAndMissingDay)
{
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM captacion_al('2026-12-31', 1)"),
              AdminScalar("SELECT count(*) FROM captacion_al('2026-12-31', 0)"));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM captacion_al('2026-12-31', 999)"), "0");
    ExpectRaises([] { RunCommand("SELECT count(*) FROM captacion_al(NULL, 0)", Echo::None); },
                 "No ha especificado la fecha de la captación");
}

// Each portfolio type's bands cover every day overdue from 0 up exactly once, and the grades run in order.
TEST_F(CaptacionDbTest, EstimateBandsCoverEveryDayOnce)
{
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM generate_series(1, 3) t, generate_series(0, 4000) d "
                          "WHERE (SELECT count(*) FROM estimacionpreventiva e WHERE e.tipocartera = t "
                          "AND d BETWEEN e.diasdesde AND coalesce(e.diashasta, d)) <> 1"),
              "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM estimacionpreventiva a JOIN estimacionpreventiva b "
                          "ON a.tipocartera = b.tipocartera AND a.diasdesde < b.diasdesde "
                          "WHERE a.grado > b.grado OR a.porcentaje > b.porcentaje"),
              "0");
    struct Case
    {
        int tipo, dias;
        const char *grado;
        const char *porcentaje;
    };
    for (const Case &c :
         {Case{1, 0, "A-1", "1.0000"}, Case{1, -3, "A-1", "1.0000"}, Case{1, 7, "A-2", "4.0000"},
          Case{1, 8, "B-1", "15.0000"}, Case{1, 400, "E", "100.0000"}, Case{2, 30, "A-2", "2.5000"},
          Case{2, 31, "B-1", "15.0000"}, Case{3, 1460, "D", "70.0000"}, Case{3, 1461, "E", "100.0000"}}) {
        SCOPED_TRACE(std::to_string(c.tipo) + "/" + std::to_string(c.dias));
        EXPECT_EQ(
            AdminRows("SELECT * FROM zestimacion(" + std::to_string(c.tipo) + ", " + std::to_string(c.dias) + ")"),
            (Rows{{c.grado, c.porcentaje}}));
    }
}

// A natural person's loan is consumer credit and a legal person's commercial, unless its product is listed
// with a type of its own.
TEST_F(CaptacionDbTest, PortfolioTypeOfALoan)
{
    EXPECT_EQ(AdminScalar("SELECT ztipocartera('PI', 1)"), "1");
    EXPECT_EQ(AdminScalar("SELECT ztipocartera('PI', 2)"), "2");
    AdminExec("INSERT INTO tipocarteraproducto VALUES ('PI', 3)");
    EXPECT_EQ(AdminScalar("SELECT ztipocartera('PI', 2)"), "3");
    EXPECT_EQ(AdminScalar("SELECT ztipocartera('PG', 1)"), "1");
}
