// The collection letters' functions on loans of fixed dates: the loans due a letter at a date with their days
// overdue and the filters, the guarantor list, and the form data of the eighteen letters.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include "collections/AlertaFixture.h"
#include "common/Text.h"
#include "support/DbFixture.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"

namespace {

// The field names of a blank form's list, its includes followed.
std::set<std::string> FormFields(const std::string& name)
{
    const char* root = std::getenv("ZELVO_SOURCE");
    std::ifstream in(std::string(root ? root : "") + "/resources/forms/fields/" + name);
    std::set<std::string> fields;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, value;
        words >> word >> value;
        if (word == "campo") fields.insert(value);
        if (word == "incluye") {
            const std::set<std::string> more = FormFields(value);
            fields.insert(more.begin(), more.end());
        }
    }
    return fields;
}

// Loan A of client 12 owes its instalments of 10, 17 and 24 March 2026; loan B of client 10 has paid them.
class CartasTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AdminExec(AlertaFixtureFunctions());
        m_a = AdminScalar("SELECT zt_prestamo(1, 12, 'ADM')");
        m_b = AdminScalar("SELECT zt_prestamo(1, 10, 'GES')");
        AdminExec("SELECT zt_paga(" + m_b + ", '2026-03-24')");
    }
    void TearDown() override
    {
        if (!m_dbName.empty()) {
            ExpectLedgerConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
        }
        DbTest::TearDown();
    }
    // Whether the list's amount columns of a loan at a date hold the engine's overdue parts, one 't'/'f' each:
    // capital, ordinary interest, late interest, Iva (the tax, that on the other charges included) and Total
    // (every part, the other charges and their tax included).
    std::string AmountsAsTheEngineOwes(const std::string& loan, const std::string& fecha) const
    {
        return AdminScalar("SELECT concat_ws('|', s.capitalvencido = d.capital, s.interesnormal = d.interes, "
                           "s.moratorio = d.moratorio, s.iva = d.iva + d.ivaotros, "
                           "s.total = d.capital + d.interes + d.moratorio + d.iva + d.otros + d.ivaotros) "
                           "FROM scartascobranza(0, '" + fecha + "', -1, '', '') s, "
                           "(SELECT sum(z.capital) capital, sum(z.interes) interes, sum(z.moratorio) moratorio, "
                           "sum(z.iva) iva, sum(z.otros) otros, zivaotros(sum(z.otros), (SELECT ztasaivaotros(p) FROM "
                           "prestamo p WHERE p.prestamoid = " + loan + ")) ivaotros FROM zadeudo(" + loan + ", '" +
                           fecha + "') z WHERE z.fechavencimiento < '" + fecha + "') d WHERE s.prestamoid = " + loan);
    }
    // Loan id, GENERAR and DIAS of every row, one "id:generar:dias" each in loan order, joined by ','.
    std::string Listed(const std::string& args) const
    {
        return AdminScalar("SELECT coalesce(string_agg(prestamoid || ':' || generar || ':' || dias, ',' ORDER BY prestamoid), '') FROM "
                           "scartascobranza(" + args + ")");
    }
    std::string m_a, m_b;
};

} // namespace

TEST_F(CartasTest, TheDaysCountFromTheOldestUnpaidDueDateAndOnlyOverdueLoansAreListed)
{
    // 25 March: 15 days since the 10th; B is current, the demo's loans are not yet disbursed or settled.
    EXPECT_EQ(Listed("0, '2026-03-25', -1, '', ''"), m_a + ":1:15");
    // On the due date itself nothing is overdue yet.
    EXPECT_EQ(Listed("0, '2026-03-10', -1, '', ''"), "");
    EXPECT_EQ(Listed("0, '2026-03-11', 0, '', ''"), m_a + ":1:1");
    // The columns: the loan's data, and the engine's amounts due at the date with their total.
    EXPECT_EQ(AdminScalar("SELECT concat_ws('|', clave, nombre, prestamo, entrega, plazo, monto, pagado, saldo, "
                          "coalesce(ultimopago::text, '-')) FROM scartascobranza(0, '2026-03-25', -1, '', '')"),
              AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 12") + Latin1("|SALGADO ORTIZ ERNESTO|") +
                  AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + m_a) +
                  "|2026-03-03|8|4000.00|0.00|4000.00|-");
    EXPECT_EQ(AmountsAsTheEngineOwes(m_a, "2026-03-25"), "t|t|t|t|t");
    // Paid up to the date, the loan leaves the list until its next instalment is overdue.
    AdminExec("SELECT zt_paga(" + m_a + ", '2026-03-25')");
    EXPECT_EQ(Listed("0, '2026-03-25', -1, '', ''"), "");
    EXPECT_EQ(Listed("0, '2026-04-08', -1, '', ''"), m_a + ":1:8," + m_b + ":1:8");
    // The demo's settled loans never are.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM scartascobranza(0, '2027-12-31', -1, '', '') s JOIN prestamo p "
                          "USING (prestamoid) WHERE p.estatusprestamoid = 6"),
              "0");
}

TEST_F(CartasTest, EachFilterNarrowsTheList)
{
    const std::string a = m_a + ":1:15";
    const std::string clave = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 12");
    const struct { const char* what; std::string args, expected; } cases[] = {
        {"the loan's branch", "1, '2026-03-25', -1, '', ''", a},
        {"another branch", "2, '2026-03-25', -1, '', ''", ""},
        {"no range", "0, '2026-03-25', -1, '', ''", a},
        {"every range", "0, '2026-03-25', 0, '', ''", a},
        {"the range holding 15 days", "0, '2026-03-25', 1, '', ''", a},
        {"another range", "0, '2026-03-25', 2, '', ''", ""},
        {"a range without a row", "0, '2026-03-25', 9, '', ''", ""},
        {"16 days fall in range 2", "0, '2026-03-26', 2, '', ''", m_a + ":1:16"},
        {"keys around the client's", "0, '2026-03-25', -1, '" + clave + "', '" + clave + "'", a},
        {"keys after the client's", "0, '2026-03-25', -1, '" + clave + "0', ''", ""},
        {"keys before the client's", "0, '2026-03-25', -1, '', 'A'", ""},
        {"keys as <TODOS>", "0, '2026-03-25', -1, '<TODOS>', '<TODOS>'", a},
    };
    for (const auto& c : cases) EXPECT_EQ(Listed(c.args), c.expected) << c.what;
    // Past every range's upper bound but range 5's: no letter of ranges 1 to 4.
    AdminExec("UPDATE rangocartacobranza SET diashasta = 10 WHERE rangoid = 1");
    EXPECT_EQ(Listed("0, '2026-03-25', -1, '', ''"), m_a + ":0:15") << "15 days in no range";
}

TEST_F(CartasTest, EveryLetterIsAsciiNamingOnlyFieldsOfItsForm)
{
    AdminExec(Latin1(("INSERT INTO aval (empresaid, prestamoid, tipoviviendaid, nombre, paterno, materno, calle, "
                      "coloniaid, municipioid, estadoid) VALUES (1, " + m_a + ", 1, 'JOSÉ', 'NÚÑEZ', 'PEÑA', "
                      "'AV. JUÁREZ 12 (ALTOS)', 1, 1, 21), (1, " + m_a + ", 1, 'ANA', 'LÓPEZ', '', '', 1, 1, 21)")
                         .c_str()));
    const std::string aval = AdminScalar("SELECT min(avalid) FROM aval WHERE prestamoid = " + m_a);
    EXPECT_EQ(AdminScalar("SELECT string_agg(avalid || ' ' || nombre, ',') FROM savalescartascobranza(" + m_a + ")"),
              AdminScalar("SELECT string_agg(avalid || ' ' || concat_ws(' ', nombre, nullif(paterno, ''), "
                          "nullif(materno, '')), ',') FROM savales(" + m_a + ")"));
    const struct { const char* name; int letters; bool guarantor; } kinds[] = {
        {"cartacobranza", 4, false}, {"cartacobranzaaval", 4, true},
        {"cartacobranzaex", 5, false}, {"cartacobranzaexaval", 5, true}};
    for (const auto& kind : kinds)
        for (int k = 1; k <= kind.letters; ++k) {
            const std::string form = kind.name + std::to_string(k);
            SCOPED_TRACE(form);
            const std::string call = "f" + form + "(" + m_a + ", 0" + (kind.guarantor ? ", " + aval : "") + ")";
            const std::string fdf = AdminScalar("SELECT * FROM " + call);
            ASSERT_FALSE(fdf.empty());
            for (unsigned char ch : fdf) EXPECT_LT(ch, 128u);
            const std::set<std::string> fields = FormFields(form + ".form");
            std::set<std::string> named;
            const std::regex name("/T \\(([a-z]+)\\)");
            for (auto it = std::sregex_iterator(fdf.begin(), fdf.end(), name); it != std::sregex_iterator(); ++it)
                named.insert((*it)[1]);
            for (const std::string& n : named) EXPECT_EQ(fields.count(n), 1u) << n;
            EXPECT_EQ(named.size(), fields.size());
            EXPECT_NE(fdf.find(kind.guarantor ? "(JOS\\311 N\\332\\321EZ PE\\321A)" : "(SALGADO ORTIZ ERNESTO)"),
                      std::string::npos) << fdf;
            // An unknown loan, or a guarantor of no such loan, gives no row.
            EXPECT_EQ(AdminScalar("SELECT count(*) FROM f" + form + "(999999, 0" + (kind.guarantor ? ", " + aval : "") +
                                  ")"),
                      "0");
            if (kind.guarantor) {
                EXPECT_EQ(AdminScalar("SELECT count(*) FROM f" + form + "(" + m_b + ", 0, " + aval + ")"), "0");
            }
        }
    EXPECT_NE(AdminScalar("SELECT * FROM fcartacobranza1(" + m_a + ", 0)").find("/T (diasatraso) /V ("),
              std::string::npos);
}

// An insured individual loan (2 % of 4,000.00 over eight instalments: 10.00 each, with 16 % tax) in arrears with
// late interest: the list's Iva is the tax alone and Total still holds the insurance; the letter prints each
// part on its own line and the parts add up to its total.
TEST_F(CartasTest, TheTaxAndTheOtherChargesStayOutOfTheInterestAndTheTaxColumn)
{
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 2 WHERE producto = 'PI'");
    const std::string loan = AdminScalar("SELECT zt_prestamo(1, 12, 'ADM')");

    // 25 March: three instalments overdue, 30.00 of insurance and 4.80 of tax on it.
    EXPECT_EQ(AdminScalar("SELECT concat_ws('|', sum(otros), sum(moratorio) > 0) FROM zadeudo(" + loan +
                          ", '2026-03-25') WHERE fechavencimiento < '2026-03-25'"),
              "30.00|t");
    EXPECT_EQ(AmountsAsTheEngineOwes(loan, "2026-03-25"), "t|t|t|t|t");
    EXPECT_EQ(AdminScalar("SELECT concat_ws('|', iva - (SELECT sum(iva) FROM zadeudo(" + loan + ", '2026-03-25') WHERE "
                          "fechavencimiento < '2026-03-25'), total - capitalvencido - interesnormal - moratorio - iva) "
                          "FROM scartascobranza(0, '2026-03-25', -1, '', '') WHERE prestamoid = " + loan),
              "4.80|30.00");

    // The letter is of today, when all eight instalments are overdue: 80.00 of insurance, 12.80 of tax on it.
    const std::string fdf = AdminScalar("SELECT * FROM fcartacobranzaex1(" + loan + ", 0)");
    std::map<std::string, std::string> campo;
    const std::regex field("/T \\(([a-z]+)\\) /V \\(([^)]*)\\)");
    for (auto it = std::sregex_iterator(fdf.begin(), fdf.end(), field); it != std::sregex_iterator(); ++it)
        campo[(*it)[1]] = (*it)[2];
    const auto cents = [&](const char* name) {
        std::string digits;
        for (char ch : campo[name])
            if (std::isdigit(static_cast<unsigned char>(ch))) digits += ch;
        EXPECT_FALSE(digits.empty()) << name << " in " << fdf;
        return digits.empty() ? 0LL : std::stoll(digits);
    };
    const struct { const char* field; std::string expected; } parts[] = {
        {"saldovencido", "capital"},
        {"intereses", "interes"},
        {"moratorios", "moratorio"},
        {"iva", "iva + zivaotros(otros, (SELECT ztasaivaotros(p) FROM prestamo p WHERE p.prestamoid = " + loan + "))"},
        {"otroscargos", "otros"},
    };
    long long sum = 0;
    for (const auto& part : parts) {
        EXPECT_EQ(campo[part.field], AdminScalar("SELECT to_char(" + part.expected + ", 'FM999,999,990.00') FROM "
                                                 "zatrasoprestamo(" + loan + ", current_date)"))
            << part.field;
        sum += cents(part.field);
    }
    EXPECT_EQ(campo["otroscargos"], "80.00");
    EXPECT_GT(cents("moratorios"), 0);
    EXPECT_EQ(cents("iva") - std::stoll(AdminScalar("SELECT (iva * 100)::bigint FROM zatrasoprestamo(" + loan +
                                                    ", current_date)")),
              1280);
    EXPECT_EQ(sum, cents("totalpagar"));
}
