// The ledger's reporting core: sbalanza (by period and by dates), sauxiliar and rsaldoctas on two branches
// and two years, the first closed by its period-13 entry. Each invariant is a query that must return no rows.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "common/Text.h"
#include "reports/financial/BalanzaTestSupport.h"

namespace {

// Every branch (0 all) with every period of both years.
const char* const kPeriods = "(SELECT b, y, p FROM generate_series(0, 2) b, generate_series(2025, 2026) y, "
                             "generate_series(1, 13) p) k";

std::string Balanza(const char* args) { return std::string("sbalanza(") + args + ", '0', '99999', 0, k.b)"; }

class BalanzaDbTest : public BalanzaTest
{
protected:
    void SetUp() override
    {
        BalanzaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cancelada = BuildLedger();
    }
    int cancelada = 0;
};

} // namespace

TEST_F(BalanzaDbTest, EveryPeriodOfEveryBranchBalancesAndRollsForward)
{
    ASSERT_EQ(Scalar("SELECT count(*) FROM ejercicio WHERE ejercicio = 2025 AND cerrado"), "2");
    ASSERT_EQ(Scalar("SELECT count(*) FROM poliza WHERE origen = 'CIERRE'"), "2") << "one closing entry a branch";

    // Debits equal credits over the postable accounts; each row's closing is opening + debits - credits.
    EXPECT_EQ(AdminLines(std::string("SELECT k.b, k.y, k.p FROM ") + kPeriods + " CROSS JOIN LATERAL (SELECT "
                   "sum(cargos) FILTER (WHERE tipo = 1) c, sum(abonos) FILTER (WHERE tipo = 1) a, "
                   "count(*) FILTER (WHERE saldofinal <> saldoinicial + cargos - abonos) n FROM " +
                   Balanza("k.y, k.p") + ") t WHERE t.c <> t.a OR t.n <> 0 OR t.c IS NULL"),
              std::vector<std::string>{});

    // The opening of a period is the closing of the one before, across the closed year too (13/2025 to 1/2026).
    EXPECT_EQ(AdminLines(std::string("SELECT k.b, k.y, k.p, rtrim(a.cuenta) FROM ") + kPeriods +
                   " CROSS JOIN LATERAL " + Balanza("k.y, k.p") +
                   " a JOIN LATERAL sbalanza(CASE WHEN k.p = 1 THEN k.y - 1 ELSE k.y END, "
                   "CASE WHEN k.p = 1 THEN 13 ELSE k.p - 1 END, '0', '99999', 0, k.b) z USING (cuenta) "
                   "WHERE (k.y, k.p) > (2025, 1) AND a.saldoinicial <> z.saldofinal"),
              std::vector<std::string>{});

    // Branch 0 is the sum of the branches, figure by figure.
    EXPECT_EQ(AdminLines(std::string("SELECT k.y, k.p, rtrim(t.cuenta) FROM ") + kPeriods + " CROSS JOIN LATERAL " +
                   Balanza("k.y, k.p") +
                   " t JOIN LATERAL (SELECT cuenta, sum(saldoinicial) i, sum(cargos) c, sum(abonos) a, sum(saldofinal) f "
                   "FROM generate_series(1, 2) s CROSS JOIN LATERAL sbalanza(k.y, k.p, '0', '99999', 0, s) GROUP BY cuenta) "
                   "u USING (cuenta) WHERE k.b = 0 AND (t.saldoinicial, t.cargos, t.abonos, t.saldofinal) <> (u.i, u.c, "
                   "u.a, u.f)"),
              std::vector<std::string>{});

    // A summary account is the sum of the accounts that accumulate into it.
    EXPECT_EQ(AdminLines(std::string("SELECT k.b, k.y, k.p, rtrim(t.cuenta) FROM ") + kPeriods + " CROSS JOIN LATERAL " +
                   Balanza("k.y, k.p") +
                   " t JOIN LATERAL (SELECT h.acumulaa, sum(h.saldoinicial) i, sum(h.cargos) c, sum(h.abonos) a, "
                   "sum(h.saldofinal) f FROM " + Balanza("k.y, k.p") +
                   " h GROUP BY h.acumulaa) u ON u.acumulaa = t.cuenta WHERE t.tipo <> 1 AND "
                   "(t.saldoinicial, t.cargos, t.abonos, t.saldofinal) <> (u.i, u.c, u.a, u.f)"),
              std::vector<std::string>{});

    // The closing balances of the postable accounts add up to zero.
    EXPECT_EQ(AdminLines(std::string("SELECT k.b, k.y, k.p, t.s FROM ") + kPeriods +
                   " CROSS JOIN LATERAL (SELECT sum(saldofinal) s FROM rsaldoctas(k.y, k.p, '0', '99999', 0, k.b)) t "
                   "WHERE t.s <> 0"),
              std::vector<std::string>{});
    EXPECT_EQ(Scalar("SELECT count(*) FROM rsaldoctas(2026, 3, '0', '99999', 0, 0) r JOIN catalogo c USING (cuenta) "
                     "WHERE c.tipo <> 1"),
              "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM rsaldoctas(2026, 3, '0', '99999', 0, 0)"),
              Scalar("SELECT count(*) FROM catalogo WHERE tipo = 1"));
}

TEST_F(BalanzaDbTest, ResultAccountsOpenEachYearAtZeroAndTheClosingStandsInPeriod13)
{
    // Period 13 of 2025: income and expense closed into 320401, in each branch.
    EXPECT_EQ(AdminLines("SELECT rtrim(cuenta), saldoinicial, cargos, abonos, saldofinal FROM sbalanza(2025, 13, '0', "
                   "'99999', 0, 2) WHERE cuenta IN ('410102', '530101', '320401', '110101')"),
              (std::vector<std::string>{"110101|200.00|0.00|0.00|200.00", "320401|0.00|0.00|200.00|-200.00",
                                        "410102|-300.00|300.00|0.00|0.00", "530101|100.00|0.00|100.00|0.00"}));
    // 2026 opens income at zero and keeps the balance sheet.
    EXPECT_EQ(AdminLines("SELECT rtrim(cuenta), saldoinicial FROM sbalanza(2026, 1, '0', '99999', 0, 0) "
                   "WHERE cuenta IN ('4', '410101', '3204', '170101')"),
              (std::vector<std::string>{"170101|1200.00", "3204|-850.00", "4|0.00", "410101|0.00"}));
    // The cancelled entry and its reversal are in no figure; what stands of April is there.
    EXPECT_EQ(AdminLines("SELECT rtrim(cuenta), cargos, abonos FROM sbalanza(2026, 4, '0', '99999', 0, 2) "
                   "WHERE cuenta IN ('540103', '540101', '110101')"),
              (std::vector<std::string>{"110101|0.00|90.00", "540101|90.00|0.00", "540103|0.00|0.00"}));
    EXPECT_EQ(Scalar("SELECT count(*) FROM sauxiliar(2026, 4, '540103', 0) WHERE polizaid = " +
                     std::to_string(cancelada)),
              "0");
}

// The demo's year of the head office: every month from January to November has postings, and the stationery
// captured twice in June counts once (the copy and its reversal are in no figure).
TEST_F(BalanzaDbTest, TheDemoYearFillsEveryMonthToNovember)
{
    EXPECT_EQ(AdminLines("SELECT p FROM generate_series(1, 11) p WHERE NOT EXISTS (SELECT 1 FROM sbalanza(2026, p, '0', "
                   "'99999', 0, 1) WHERE tipo = 1 AND cargos <> 0)"),
              std::vector<std::string>{});
    EXPECT_EQ(Scalar("SELECT count(*) FROM poliza WHERE concepto = 'PAPELERIA DE JUNIO'"), "2");
    EXPECT_EQ(Scalar("SELECT cargos || ' ' || abonos FROM sbalanza(2026, 6, '0', '99999', 0, 1) WHERE cuenta = '540104'"),
              "1350.00 0.00");
    EXPECT_EQ(Scalar("SELECT count(*) FROM sauxiliar(2026, 6, '540104', 1)"), "1");
}

TEST_F(BalanzaDbTest, LedgerRowsAddUpToTheTrialBalance)
{
    // Every account with movements in the periods that have them, and the summary accounts above them.
    const std::string checked = std::string("(SELECT k.b, k.y, k.p, t.cuenta, t.saldoinicial, t.cargos, t.abonos, "
                                            "t.saldofinal FROM ") + kPeriods + " CROSS JOIN LATERAL " +
                                Balanza("k.y, k.p") + " t WHERE (t.cargos <> 0 OR t.abonos <> 0) AND k.y = 2026 "
                                "AND k.p IN (1, 3, 4) OR k.y = 2025 AND k.p = 13 AND t.cargos <> 0) t";
    EXPECT_EQ(AdminLines("SELECT t.b, t.y, t.p, rtrim(t.cuenta) FROM " + checked +
                   " CROSS JOIN LATERAL (SELECT coalesce(sum(cargo), 0) c, coalesce(sum(abono), 0) a, count(*) n, "
                   "(array_agg(saldoinicial ORDER BY r))[1] i, (array_agg(saldofinal ORDER BY r DESC))[1] f, "
                   "count(*) FILTER (WHERE saldofinal <> saldoinicial + cargo - abono) malos "
                   "FROM sauxiliar(t.y, t.p, t.cuenta, t.b) WITH ORDINALITY AS x(fe, se, ti, nu, co, saldoinicial, cargo, "
                   "abono, saldofinal, id, r)) x WHERE (x.c, x.a, x.i, x.f) <> (t.cargos, t.abonos, t.saldoinicial, "
                   "t.saldofinal) OR x.malos <> 0"),
              std::vector<std::string>{});
    EXPECT_NE(Scalar("SELECT count(*) FROM " + checked), "0");

    // Movements in date order, each balance running on from the one before; the entry id in column 9.
    const std::string renta = Scalar("SELECT polizaid FROM poliza WHERE concepto = 'RENTA DE MARZO'");
    EXPECT_EQ(AdminLines("SELECT fecha, serie, tipo, numero, concepto, cargo, abono, saldofinal - saldoinicial FROM "
                   "sauxiliar(2026, 3, '5401', 1) WHERE polizaid = " + renta),
              (std::vector<std::string>{"2026-03-13|ADM|D|" +
                                        Scalar("SELECT numero FROM poliza WHERE polizaid = " + renta) +
                                        "|RENTA DE MARZO|500.00|0.00|500.00"}));
    EXPECT_EQ(AdminLines("SELECT count(*) FROM (SELECT fecha, lag(fecha) OVER w AS antes, saldoinicial, lag(saldofinal) "
                   "OVER w AS anterior FROM sauxiliar(2026, 3, '5', 0) WITH ORDINALITY AS x(fecha, se, ti, nu, co, "
                   "saldoinicial, ca, ab, saldofinal, id, r) WINDOW w AS (ORDER BY r)) m WHERE m.fecha < m.antes OR "
                   "m.saldoinicial <> m.anterior"),
              std::vector<std::string>{"0"});
    // A code padded with blanks reads as the code; an empty one gives no rows; an unknown one is refused.
    EXPECT_EQ(Scalar("SELECT count(*) FROM sauxiliar(2026, 3, '110101' || repeat(' ', 34), 0)"),
              Scalar("SELECT count(*) FROM sauxiliar(2026, 3, '110101', 0)"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM sauxiliar(2026, 3, '', 0)"), "0");
    EXPECT_EQ(Refusal("select * from sauxiliar(2026,3,'999999',0);"), "La cuenta 999999 no existe");
}

TEST_F(BalanzaDbTest, DatesGiveThePeriodsRowsReadDayFirst)
{
    for (int branch : {0, 1, 2}) {
        const std::string b = std::to_string(branch);
        EXPECT_EQ(Scalar("SELECT count(*) FROM (SELECT * FROM sbalanza('2026-03-01'::date, '2026-03-31'::date, '0', "
                         "'99999', 0, " + b + ") EXCEPT SELECT * FROM sbalanza(2026, 3, '0', '99999', 0, " + b + ")) d"),
                  "0")
            << branch;
        EXPECT_EQ(Scalar("SELECT count(*) FROM sbalanza(2026, 3, '0', '99999', 0, " + b + ")"),
                  Scalar("SELECT count(*) FROM catalogo"));
    }
    // The window's call: day-first texts inside the casts, as the session reads them.
    RunCommand("select * from sbalanza(cast('05/03/2026' as date),cast('13/03/2026' as date),'0','99999',0,2);",
               Echo::None);
    std::string found;
    for (int i = 0; i < ResultRows(); ++i)
        if (std::string(ResultValue(i, 0)).rfind("110101", 0) == 0)
            found = std::string(ResultValue(i, 4)) + " " + ResultValue(i, 5) + " " + ResultValue(i, 6);
    SetSessionResult(nullptr);
    EXPECT_EQ(found, "200.00 0.00 0.00") << "2025 carried over; the branch's March movements lie outside 5 to 13 March";
    EXPECT_EQ(Scalar("SELECT cargos FROM sbalanza('2026-03-05'::date, '2026-03-13'::date, '0', '99999', 0, 1) "
                     "WHERE cuenta = '540103'"),
              "500.00");
    EXPECT_EQ(Refusal("select * from sbalanza(cast('13/03/2026' as date),cast('05/03/2026' as date),'0','99999',0,1);"),
              "La fecha inicial no puede ser mayor que la final");
}

TEST_F(BalanzaDbTest, YearAndPeriodAreChecked)
{
    struct Case
    {
        const char* command;
        const char* message; // UTF-8
    } cases[] = {
        {"select * from sbalanza(2026,14,'0','99999',0,1);", "Periodo inválido: 14"},
        {"select * from sbalanza(2026,0,'0','99999',0,0);", "Periodo inválido: 0"},
        {"select * from sbalanza(0,0,'0','99999',0,0);", "Ejercicio inválido: 0"},
        {"select * from sbalanza(2019,3,'0','99999',0,0);", "Ejercicio inválido: 2019"},
        {"select * from sbalanza(2026,3,'0','99999',0,7);", "Ejercicio inválido: 2026"},
        {"select * from sauxiliar(2026,14,'110101',1);", "Periodo inválido: 14"},
        {"select * from rsaldoctas(0,3,'0','99999',0,1);", "Ejercicio inválido: 0"},
        {"select * from rsaldoctas(2026,-1,'0','99999',0,2);", "Periodo inválido: -1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Refusal(c.command), Latin1(c.message)) << c.command;
    // Period 13 of an open year is a period like the others, for the branch and for all of them.
    EXPECT_EQ(Refusal("select * from sbalanza(2026,13,'0','99999',0,0);"), "");
    // The account range: '0' to '99999' is the whole chart; narrower texts narrow it.
    EXPECT_EQ(Scalar("SELECT string_agg(rtrim(cuenta), ',' ORDER BY cuenta) FROM sbalanza(2026, 3, '2', '21', 0, 1)"),
              "2,21,2101,210101,210102,210103,2102,210201,210202");
}
