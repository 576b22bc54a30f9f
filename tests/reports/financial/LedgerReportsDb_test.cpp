// The entity statement, the journal, the general ledger and the chart listing on the ledger of the trial
// balance tests: each invariant is a query that must return no rows, checked for every branch (0 all) and
// several periods or ranges; then their refusals.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "common/Text.h"
#include "reports/financial/BalanzaTestSupport.h"

namespace {

// Builds the shared ledger afresh before each test. The tests mostly put the whole check into SQL:
// the report function under test and a figure worked out from sbalanza or the tables meet in one
// query, which keeps only the combinations where they disagree.
class LedgerReportsDbTest : public BalanzaTest
{
protected:
    void SetUp() override
    {
        BalanzaTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so control
        // still arrives here. Without this check BuildLedger would run on a database that may not
        // be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        m_cancelada = BuildLedger();
    }
    int m_cancelada = 0;
};

// The expected result of the queries that select only offending rows. When one fails, the printed
// difference is the list of those rows, led by their branch and dates or periods.
const std::vector<std::string> kNone;

// Branches 0 to 2, years 2025 and 2026, periods 1 to 13.
const char* const kPeriodos =
    "generate_series(0, 2) b, generate_series(2025, 2026) y, generate_series(1, 13) p, LATERAL (SELECT b, y, p) k";

// The expected rows take the period's figures from sbalanza for that period and the accumulated
// ones by adding sbalanza over periods 1 to p. An account stays if any of its five figures is not
// zero: one charged 50 in January and credited 50 in February has nothing in March and no balance,
// yet March must list it for its accumulated 50 and 50.
TEST_F(LedgerReportsDbTest, TheEntityStatementIsThePeriodAndTheYearToDateOfTheTrialBalance)
{
    // Every account with a figure, and only those, both ways round.
    const std::string expected =
        "SELECT s.cuenta, s.nombre::varchar, s.cargos, s.abonos, a.c, a.h "
        "FROM sbalanza(k.y, k.p, '', '', 0, k.b) s JOIN (SELECT t.cuenta, sum(t.cargos) AS c, sum(t.abonos) AS h "
        "FROM generate_series(1, k.p) q CROSS JOIN LATERAL sbalanza(k.y, q, '', '', 0, k.b) t GROUP BY t.cuenta) a "
        "ON a.cuenta = s.cuenta WHERE s.cargos <> 0 OR s.abonos <> 0 OR a.c <> 0 OR a.h <> 0 OR s.saldofinal <> 0";
    // EXCEPT looks one way only: the first order finds rows the function lacks or has with other
    // figures, the second finds rows it should not have.
    for (const char* const order : {"e EXCEPT SELECT * FROM x", "x EXCEPT SELECT * FROM e"})
        EXPECT_EQ(AdminLines(std::string("SELECT k.b, k.y, k.p, d.* FROM ") + kPeriodos + " CROSS JOIN LATERAL (WITH e AS (" +
                       expected + "), x AS (SELECT * FROM restadoentidad(k.b, k.y, k.p)) SELECT * FROM " + order +
                       ") d"),
                  kNone)
            << order;
    // The second branch's April: its salaries; the cancelled rent shows nowhere.
    EXPECT_EQ(AdminLines("SELECT rtrim(cuenta), cargos, abonos, cargosacumulados, abonosacumulados "
                   "FROM restadoentidad(2, 2026, 4) WHERE cuenta IN ('540101', '540103', '110101')"),
              (std::vector<std::string>{"110101|0.00|90.00|370.00|90.00", "540101|90.00|0.00|90.00|0.00"}));
    // Each call has a single bad argument, so the message can come only from that check. 14 is the
    // first number past the thirteen periods.
    for (const auto& [sql, message] : std::vector<std::pair<std::string, std::string>>{
             {"select * from restadoentidad(1,2026,14);", u8"Periodo inválido: 14"},
             {"select * from restadoentidad(0,0,3);", u8"Ejercicio inválido: 0"}})
        EXPECT_EQ(Refusal(sql), Latin1(message.c_str())) << sql;
}

TEST_F(LedgerReportsDbTest, TheJournalBalancesInEveryRangeAndFollowsItsFilters)
{
    // Three branches, three types and four ranges make 36 cases, among them a single day and
    // ranges that cross the year end. The balance query groups by branch, type and first date
    // only, so each range needs a first date of its own; two sharing one would be added together
    // and could hide a difference.
    const std::string ranges = "(SELECT b, t, d1::date, d2::date FROM generate_series(0, 2) b, "
                               "unnest(ARRAY['<', 'D', 'E']) t, (VALUES ('2026-03-01', '2026-03-31'), "
                               "('2025-06-10', '2026-04-05'), ('2025-01-01', '2026-12-31'), "
                               "('2026-03-06', '2026-03-06')) r(d1, d2)) k";
    EXPECT_EQ(AdminLines("SELECT k.b, k.t, k.d1, sum(j.cargo), sum(j.abono) FROM " + ranges +
                   " CROSS JOIN LATERAL rdiario(k.b, k.d1, k.d2, k.t, '') j GROUP BY 1, 2, 3 "
                   "HAVING sum(j.cargo) <> sum(j.abono)"),
              kNone);
    // Branch 0 is every branch's lines; each line is its entry's; the cancelled entry and its reversal are out.
    EXPECT_EQ(Scalar("SELECT count(*) FROM (SELECT * FROM rdiario(0, '2025-01-01', '2026-12-31', '<', '') "
                     "EXCEPT ALL SELECT j.* FROM generate_series(1, 2) s, "
                     "rdiario(s, '2025-01-01', '2026-12-31', '<', '') j) d"),
              "0");
    // An empty journal would pass this check and the balance check too; the count against
    // movipoliza that follows rules that out.
    EXPECT_EQ(Scalar("SELECT count(*) FROM rdiario(0, '2025-01-01', '2026-12-31', '<', '') WHERE concepto LIKE "
                     "'%RENTA CANCELADA%'"),
              "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM rdiario(0, '2025-01-01', '2026-12-31', '<', '')"),
              Scalar("SELECT count(*) FROM movipoliza m JOIN poliza z USING (polizaid) WHERE NOT z.cancelada AND "
                     "z.cancelaa IS NULL AND z.fecha BETWEEN '2025-01-01' AND '2026-12-31'"));
    // In date, entry and line order, with the account's name; the type and the serie filter.
    EXPECT_EQ(AdminLines("SELECT serie, tipo, fecha, rtrim(cuenta), nombre, cargo, abono, concepto "
                   "FROM rdiario(1, '2026-03-05', '2026-03-13', 'D', 'adm ') "
                   "WHERE concepto IN ('INTERES BANCARIO', 'RENTA DE MARZO')"),
              (std::vector<std::string>{
                  Latin1(u8"ADM|D|2026-03-05|110201|") + Scalar("SELECT nombre FROM catalogo WHERE cuenta = '110201'") +
                      "|75.50|0.00|INTERES BANCARIO",
                  "ADM|D|2026-03-05|410202|" + Scalar("SELECT nombre FROM catalogo WHERE cuenta = '410202'") +
                      "|0.00|75.50|INTERES BANCARIO",
                  "ADM|D|2026-03-13|540103|" + Scalar("SELECT nombre FROM catalogo WHERE cuenta = '540103'") +
                      "|500.00|0.00|RENTA DE MARZO",
                  "ADM|D|2026-03-13|110101|" + Scalar("SELECT nombre FROM catalogo WHERE cuenta = '110101'") +
                      "|0.00|500.00|RENTA DE MARZO"}));
    // The same branch and days gave lines for type D, so a zero here shows that the type really
    // filters.
    EXPECT_EQ(Scalar("SELECT count(*) FROM rdiario(1, '2026-03-05', '2026-03-13', 'E', '')"), "0");
    // The doubled quote is SQL's escape, so the serie sent is ZZ followed by one apostrophe. It
    // must match nothing and raise no error, while 'adm ' above still found ADM despite its case
    // and trailing blank.
    EXPECT_EQ(Scalar("SELECT count(*) FROM rdiario(1, '2026-03-05', '2026-03-13', 'D', 'ZZ''')"), "0");
    EXPECT_EQ(Refusal("select * from rdiario(0,'2026-03-31','2026-03-01','<','');"),
              "La fecha inicial no puede ser mayor que la final");
    // An unknown type is refused rather than answered with an empty journal, which would look like
    // a range without entries.
    EXPECT_EQ(Refusal("select * from rdiario(0,'2026-03-01','2026-03-31','X','');"),
              Latin1(u8"Tipo de póliza inválido: X"));
}

// One pass over periods 1 to p2 gives both sets of sums: the filter q >= p1 narrows the span's
// own, while the year's take every period. For 2 to 4, the charges add periods 2, 3 and 4, the
// accumulated charges add 1 to 4, and the balance is period 4's alone.
TEST_F(LedgerReportsDbTest, TheGeneralLedgerIsTheSumOfTheTrialBalancesOfItsPeriods)
{
    // Periods 1 to 3 (and 2 to 4, and 13 alone) against sbalanza period by period, account by account, with
    // the year's sums up to the last period and the balance at its end; the amounts as the window shows them.
    const std::string sums =
        "SELECT rtrim(s.cuenta) || ' ' || s.nombre AS cuenta, "
        "zimportetexto(sum(s.cargos) FILTER (WHERE q >= k.p1)) AS c, "
        "zimportetexto(sum(s.abonos) FILTER (WHERE q >= k.p1)) AS a, "
        "zimportetexto(sum(s.saldofinal) FILTER (WHERE q = k.p2)) AS s, zimportetexto(sum(s.cargos)) AS ca, "
        "zimportetexto(sum(s.abonos)) AS aa "
        "FROM generate_series(1, k.p2) q CROSS JOIN LATERAL sbalanza(k.y, q, '', '', 0, k.b) s "
        "GROUP BY s.cuenta, s.nombre HAVING bool_or((q >= k.p1 AND (s.cargos <> 0 OR s.abonos <> 0)) "
        "OR (q = k.p2 AND s.saldofinal <> 0) OR s.cargos <> 0 OR s.abonos <> 0)";
    // From period 1 the span's sums equal the year's, so only the spans starting later can show
    // the two being confused.
    const std::string cases = "generate_series(0, 2) b, generate_series(2025, 2026) y, "
                              "(VALUES (1, 3), (2, 4), (13, 13)) r(p1, p2), LATERAL (SELECT b, y, p1, p2) k";
    // EXCEPT pairs columns by position, not by name, so the expected query must keep the column
    // order of rlibrodemayor.
    for (const char* const order : {"e EXCEPT SELECT * FROM x", "x EXCEPT SELECT * FROM e"})
        EXPECT_EQ(AdminLines("SELECT k.b, k.y, k.p1, d.* FROM " + cases + " CROSS JOIN LATERAL (WITH e AS (" + sums +
                       "), x AS (SELECT * FROM rlibrodemayor(k.b, '', '', k.y, k.p1, k.p2)) SELECT * FROM " + order +
                       ") d"),
                  kNone)
            << order;
    // An account range: the bounds with or without blanks; thousands separated.
    EXPECT_EQ(AdminLines("SELECT cuenta, cargos, abonos, saldo FROM rlibrodemayor(1, '1101 ', '1101', 2026, 3, 3)"),
              AdminLines("SELECT rtrim(cuenta) || ' ' || nombre, zimportetexto(cargos), zimportetexto(abonos), "
                   "zimportetexto(saldofinal) FROM sbalanza(2026, 3, '', '', 0, 1) WHERE cuenta LIKE '1101%' AND "
                   "(cargos <> 0 OR abonos <> 0 OR saldofinal <> 0) ORDER BY cuenta"));
    // The comparisons above pass both sides through zimportetexto and would agree even if it wrote
    // no separators, so the comma is looked for on its own.
    EXPECT_NE(Scalar("SELECT cargos FROM rlibrodemayor(1, '110101', '110101', 2026, 3, 3)").find(','),
              std::string::npos)
        << "thousands separated";
    // The sign goes before the first digit, zero is written out instead of left blank, and 999.999
    // rounds up to a figure that needs a separator.
    EXPECT_EQ(Scalar("SELECT zimportetexto(-1234567.5) || ' ' || zimportetexto(0) || ' ' || zimportetexto(999.999)"),
              "-1,234,567.50 0.00 1,000.00");
    // Both ends of the period range are tried, 0 and 14; in the last case 4 and 3 are each valid
    // and only their order is wrong.
    for (const auto& [sql, message] : std::vector<std::pair<std::string, std::string>>{
             {"select * from rlibrodemayor(1,'','',2026,1,14);", u8"Periodo inválido: 14"},
             {"select * from rlibrodemayor(1,'','',2026,0,3);", u8"Periodo inválido: 0"},
             {"select * from rlibrodemayor(0,'','',0,1,3);", u8"Ejercicio inválido: 0"},
             {"select * from rlibrodemayor(0,'','',2026,4,3);", u8"El periodo inicial (4) no puede ser mayor que el final (3)"}})
        EXPECT_EQ(Refusal(sql), Latin1(message.c_str())) << sql;
}

TEST_F(LedgerReportsDbTest, TheChartListingIgnoresTrailingBlanksAndReadsTheCodeOfAnEntry)
{
    // The reference list for the other spellings of the same bounds. The upper bound takes in its
    // whole group: a code such as 210101 sorts after '2' as text but still belongs to the range.
    const std::string all = Scalar("SELECT string_agg(rtrim(cuenta), ',' ORDER BY cuenta) FROM rcatalogo('1', '2')");
    // Without this, an empty listing could match another empty one in the comparisons below.
    EXPECT_FALSE(all.empty());
    for (const char* const bounds : {"'1 ', '2'", "'1', '2                                       '",
                                     "rpad('1', 40), rpad('2', 40)", "' 1', '2 '"})
        EXPECT_EQ(Scalar(std::string("SELECT string_agg(rtrim(cuenta), ',' ORDER BY cuenta) FROM rcatalogo(") + bounds +
                         ")"),
                  all)
            << bounds;
    // Every account of groups 1 and 2 and nothing else; the columns of the chart.
    EXPECT_EQ(all, Scalar("SELECT string_agg(rtrim(cuenta), ',' ORDER BY cuenta) FROM catalogo WHERE left(cuenta, 1) "
                          "IN ('1', '2')"));
    // Only the code at the start of the bound counts. Compared as plain text, '110101' sorts
    // before '110101 CAJA', and the account would fall out of its own range.
    EXPECT_EQ(AdminLines("SELECT rtrim(cuenta), nombre, tipo FROM rcatalogo('110101 CAJA', '110101')"),
              (std::vector<std::string>{"110101|" + Scalar("SELECT nombre FROM catalogo WHERE cuenta = '110101'") +
                                        "|" + Scalar("SELECT tipo FROM catalogo WHERE cuenta = '110101'")}));
    // Empty bounds leave the range open at both ends.
    EXPECT_EQ(Scalar("SELECT count(*) FROM rcatalogo('', '')"), Scalar("SELECT count(*) FROM catalogo"));
    // Reversed bounds give an empty listing, unlike the journal and the general ledger, which
    // refuse a reversed range.
    EXPECT_EQ(Scalar("SELECT count(*) FROM rcatalogo('2', '1')"), "0");
}

} // namespace
