// The overdue portfolio and expected collections functions on loans disbursed and paid through the engine:
// arrears as at the cut day (the engine's amounts, later payments and stored arrears ignored), every filter,
// and the expected collections against the schedule itself, grouped rows against their members.
#include <gtest/gtest.h>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "reports/portfolio/CarteraTestSupport.h"

namespace {

class CarteraDbTest : public CarteraTest
{
protected:
    // The loan's row in the portfolio at the day and its row in the overdue portfolio (none when nothing is
    // overdue): "" when it is in neither.
    std::string Foto(int loan, const std::string& d) const
    {
        std::string foto = AdminScalar("SELECT c::text FROM cartera_al('" + d + "', 0) c WHERE c.prestamoid = " +
                                       std::to_string(loan));
        for (const std::string& v :
             RowOf(Rows("select * from rcarteravencida(1, '" + d + "', '', '', -1, '', '');"), loan))
            foto += "|" + v;
        return foto;
    }
    // The loan's principal at the day in the portfolio and in the ledger: the lines of its number on the
    // product's current portfolio account, and those of the entries that took its payouts back (they name the
    // savings account the money had gone to).
    std::string Principal(int loan, const std::string& d) const
    {
        const std::string l = std::to_string(loan);
        return AdminScalar("SELECT coalesce((SELECT saldoinsoluto FROM cartera_al('" + d + "', 0) WHERE prestamoid = " +
                           l + "), 0.00)") +
               " " +
               AdminScalar("SELECT coalesce(sum(m.cargo - m.abono), 0.00) FROM prestamo p JOIN productoa a USING "
                           "(producto) JOIN movipoliza m ON m.cuenta = a.cuentaactivovigente JOIN poliza z ON "
                           "z.polizaid = m.polizaid WHERE p.prestamoid = " + l + " AND z.fecha <= '" + d +
                           "' AND (m.referencia = p.noprestamo OR m.polizaid IN (SELECT k.polizaid FROM "
                           "cancelacionfolio k JOIN movimientocontrato y ON y.folioid = k.folioid WHERE y.tipo = "
                           "'DIS' AND y.referenciaid = p.prestamoid))");
    }
};

// Cents of an amount text.
long long Cents(const std::string& text) { return std::llround(std::stod(text.empty() ? "0" : text) * 100); }

std::string Lower(std::string text)
{
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

} // namespace

// The loan with two instalments unpaid at the cut: two overdue instalments, ten days late from the oldest,
// and capital, interest, late interest and tax as the engine's zadeudo gives them at that date. A payment made
// after the cut does not count; a loan paid up to the cut, a settled one and one whose first instalment falls
// due after it are not listed, whatever their stored arrears and status say.
TEST_F(CarteraDbTest, ArrearsAsAtTheCutDay)
{
    const Fixture f = AddLoans();
    const std::vector<Strings> rows = Rows(std::string("select * from rcarteravencida(1, '") + kCorte +
                                           "', '', '', -1, '', '');");
    const Strings r = RowOf(rows, f.vencido);
    ASSERT_FALSE(r.empty());
    ASSERT_EQ(r.size(), 21u);
    EXPECT_EQ(r[2], "GES " + Latin1(u8"MARTHA LUCÍA REYES CAMPOS"));
    EXPECT_EQ(r[3], "");
    EXPECT_EQ(r[5], Clave(12));
    EXPECT_EQ(r[7], "2026-03-03");
    EXPECT_EQ(r[9], "4000.00");
    EXPECT_EQ(r[10], "4000.00");
    EXPECT_EQ(r[12], "10") << "days from the oldest unpaid due date";
    EXPECT_EQ(r[13], "2") << "overdue instalments";
    const Strings due = AdminRows(std::string("SELECT sum(capital), sum(interes), sum(moratorio), sum(iva), "
                                              "sum(capital + interes + moratorio + iva + otros) FROM zadeudo(") +
                                  std::to_string(f.vencido) + ", '" + kCorte + "') WHERE vencida")[0];
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Cents(r[14 + i]), Cents(due[i])) << "column " << 14 + i;
    EXPECT_GT(Cents(r[16]), 0) << "late interest accrues from the day after the due date";
    EXPECT_EQ(r[20], "") << "no payment";

    // Paid on the 25th: as at the 20th it owes both instalments.
    const Strings despues = RowOf(rows, f.pagadoDespues);
    ASSERT_FALSE(despues.empty());
    EXPECT_EQ(despues[13], "2");
    EXPECT_EQ(despues[20], "");

    EXPECT_EQ(Listed(f, "'', '', -1, '', ''"), (std::vector<int>{f.pagadoDespues, f.vencido, f.grupal}))
        << "by collector, individual loans before group ones, then key";
    // On the 31st the loan paid on the 25th owes only the instalment due that day, not overdue yet, and shows
    // its payment.
    const Strings tarde = RowOf(Rows("select * from rcarteravencida(0, '2026-03-26', '', '', 0, '<TODOS>', '<TODOS>');"),
                                f.pagadoDespues);
    EXPECT_TRUE(tarde.empty());
    const Strings fin = RowOf(Rows("select * from rcarteravencida(0, '2026-04-01', '', '', 0, '', '');"),
                              f.pagadoDespues);
    ASSERT_FALSE(fin.empty());
    EXPECT_EQ(fin[13], "1");
    EXPECT_EQ(fin[20], "2026-03-25");
}

// A payment cancelled at the till stood until the day of its cancellation: the portfolio and the overdue
// portfolio of a day before it are what they were when that day's reports were run, and the principal is that
// day's ledger's (which keeps the payment on its date and reverses it on the cancellation's, from when the
// payment no longer counts). Capital paid ahead, an instalment paid late with its late interest, and one paid
// late in part (the late interest the cancellation takes back from the schedule accrued on more capital than
// was owed after it).
TEST_F(CarteraDbTest, APaymentCountsUntilTheDayOfItsCancellation)
{
    AdminExec(AlertaFixtureFunctions());
    // 4,000.00 over eight weekly instalments from Tuesday 10 March.
    const int loan = Id("SELECT zt_prestamo(1, 12, 'GES')");
    const std::string l = std::to_string(loan);
    const std::vector<std::string> dias = {"2026-03-08", "2026-03-09", "2026-03-10", "2026-03-11", "2026-03-12",
                                           "2026-03-15", "2026-03-16", "2026-03-17", "2026-03-18", "2026-03-19",
                                           "2026-03-20", "2026-03-31"};
    // Each day: the loan's portfolio row and its overdue portfolio row.
    auto fotos = [&] {
        std::vector<std::string> out;
        for (const std::string& d : dias) out.push_back(Foto(loan, d));
        return out;
    };
    struct Case
    {
        const char* pago;
        const char* cancelacion;
        int nopago;       // 0: 1,000.00 of capital ahead; else what is overdue up to that instalment
        const char* parte; // of its capital
    };
    const Case cases[] = {{"2026-03-09", "2026-03-11", 0, "1"},
                          {"2026-03-16", "2026-03-19", 1, "1"},
                          {"2026-03-12", "2026-03-16", 1, "0.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pago) + " cancelled on " + c.cancelacion);
        const std::vector<std::string> antes = fotos();
        // Capital, interest, late interest and tax, and their total.
        const std::string importes =
            c.nopago == 0 ? "1000, 0, 0, 0, 1000, 1000"
                          : AdminScalar("SELECT concat_ws(', ', k.capital, i, m, v, k.capital + i + m + v, "
                                        "k.capital + i + m + v) FROM (SELECT sum(capital) AS c, sum(interes) AS i, "
                                        "sum(moratorio) AS m, sum(iva) AS v FROM zadeudo(" + l + ", '" + c.pago +
                                        "') WHERE vencida) d, LATERAL (SELECT round(d.c * " + c.parte +
                                        ", 2) AS capital) k");
        const std::string abono = AdminScalar("SELECT fabonoprestamo(ztransaccionsiguiente(1), 12, 0, 0, " + l +
                                              ", 'ADM', '" + c.pago + "', " + importes + ", 0, 0, 0, 0, 0, '', " +
                                              std::to_string(c.nopago) + ")");
        ASSERT_FALSE(abono.empty());
        const std::vector<std::string> pagado = fotos();
        AdminExec("SELECT fcancelafolio('" + std::string(c.cancelacion) + "', 'ADM', (SELECT f.folio FROM abonoprestamo "
                  "b JOIN folio f USING (folioid) WHERE b.abonoprestamoid = " + abono + "), 'ABONO DUPLICADO', 'ADM')");
        const std::vector<std::string> cancelado = fotos();
        for (size_t i = 0; i < dias.size(); ++i) {
            const std::string& d = dias[i];
            if (d < c.pago) {
                EXPECT_EQ(cancelado[i], antes[i]) << d;
            } else if (d < c.cancelacion) {
                EXPECT_EQ(cancelado[i], pagado[i]) << d << ": the payment stood that day";
                EXPECT_NE(pagado[i], antes[i]) << d;
            }
            const std::string p = Principal(loan, d);
            EXPECT_EQ(p.substr(0, p.find(' ')), p.substr(p.find(' ') + 1)) << d << ": portfolio and ledger";
        }
    }
}

// A payout taken back at the till on a later day stood until then, as the ledger keeps it (the reversal is
// dated the cancellation's day): the portfolio and the overdue portfolio of each day from the payout to the day
// before are what they were when that day's reports were run, and the balance enquiry of those days gives the
// ledger's principal too. Before the payout and from the cancellation on the loan is in neither, until it is
// paid out again, never on a day before the cancellation. Taken back before its first instalment fell due and
// after (it owed that instalment and its late interest then).
TEST_F(CarteraDbTest, APayoutCountsUntilTheDayOfItsCancellation)
{
    AdminExec(AlertaFixtureFunctions());
    const std::vector<std::string> dias = {"2026-03-02", "2026-03-03", "2026-03-04", "2026-03-05", "2026-03-09",
                                           "2026-03-10", "2026-03-11", "2026-03-12", "2026-03-13", "2026-03-16",
                                           "2026-03-17", "2026-03-31"};
    struct Case
    {
        const char* cancelacion;
        const char* otraVez; // paid out again that day ("": not)
    };
    const Case cases[] = {{"2026-03-05", ""}, {"2026-03-12", "2026-03-16"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("cancelled on ") + c.cancelacion);
        // 4,000.00 paid out on Tuesday 3 March, over eight weekly instalments from 10 March.
        const int loan = Id("SELECT zt_prestamo(1, 12, 'GES')");
        const std::string l = std::to_string(loan);
        std::vector<std::string> antes;
        for (const std::string& d : dias) antes.push_back(Foto(loan, d));
        AdminExec("SELECT fcanceladispercion('" + std::string(c.cancelacion) + "', 'ADM', (SELECT f.folio FROM "
                  "movimientocontrato m JOIN folio f USING (folioid) WHERE m.tipo = 'DIS' AND m.referenciaid = " + l +
                  "), 'OTRO SOCIO', 'ADM')");
        if (*c.otraVez) {
            auto entrega = [&](const std::string& dia) {
                return "SELECT fdispersacredito(0, 12, 0, 0, 'ADM', '" + dia + "', 'AA', 0, 0, " + l + ", 4000)";
            };
            PGconn* cajero = OpenConnection();
            EXPECT_EQ(ExecOn(cajero, entrega("2026-03-11")),
                      Latin1(u8"ERROR: La entrega del préstamo ") +
                          AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + l) +
                          Latin1(u8" se canceló el 12/03/2026: no puede entregarse otra vez con una fecha anterior"))
                << "one payout of a loan stands at a time";
            EXPECT_EQ(ExecOn(cajero, entrega(c.otraVez)), l);
            PQfinish(cajero);
        }
        for (size_t i = 0; i < dias.size(); ++i) {
            const std::string& d = dias[i];
            const std::string despues = Foto(loan, d);
            if (d >= "2026-03-03" && d < c.cancelacion) {
                EXPECT_EQ(despues, antes[i]) << d << ": the payout stood that day";
                EXPECT_NE(despues, "") << d;
            } else if (d < "2026-03-03" || !*c.otraVez || d < c.otraVez) {
                EXPECT_EQ(despues, "") << d;
            }
            const std::string p = Principal(loan, d);
            const std::string libro = p.substr(p.find(' ') + 1);
            EXPECT_EQ(p.substr(0, p.find(' ')), libro) << d << ": portfolio and ledger";
            EXPECT_EQ(AdminScalar("SELECT saldoinsoluto FROM scalculoabonod(" + l + ", '" + d + "')"), libro)
                << d << ": the balance enquiry";
        }
    }
}

// The instalment of a loan is the one it had at the date, whatever happened to the loan since: 4,000.00 over
// eight weekly instalments from 10 March, the first a grace one of interest only and unpaid, so on the 11th and
// 12th the instalment is the one of 17 March. Settled at the till on 13 March, which cancelled that instalment's
// interest and tax; or its payout taken back on 13 March and the loan paid out again without the grace payment
// on the 16th. The rows of those days are the same before and after.
TEST_F(CarteraDbTest, TheInstalmentIsTheOneTheLoanHadAtTheDate)
{
    AdminExec(AlertaFixtureFunctions());
    const struct
    {
        const char* despues;
        const char* sql; // '%' stands for the loan's id
        const char* comprueba; // what shows that it happened
        const char* esperado;
    } cases[] = {
        {"settled at the till", "SELECT zt_liquida(%, '2026-03-13')",
         "SELECT p.estatusprestamoid || ' ' || (x.interescancelado > 0) FROM prestamo p JOIN amortizacion x USING "
         "(prestamoid) WHERE x.noamortizacion = 2 AND p.prestamoid = %",
         "6 true"},
        // The loan window may change its terms once the payout is taken back.
        {"paid out again without the grace payment",
         "SELECT fcanceladispercion('2026-03-13', 'ADM', (SELECT f.folio FROM movimientocontrato m JOIN folio f USING "
         "(folioid) WHERE m.tipo = 'DIS' AND m.referenciaid = %), 'OTRO SOCIO', 'ADM');"
         "UPDATE prestamo SET nopagosgracia = 0 WHERE prestamoid = %;"
         "SELECT fdispersacredito(0, 12, 0, 0, 'ADM', '2026-03-16', 'AA', 0, 0, %, 4000)",
         "SELECT p.estatusprestamoid || ' ' || p.fechaentrega FROM prestamo p JOIN amortizacion x USING (prestamoid) "
         "WHERE x.noamortizacion = 1 AND x.capital > 0 AND p.prestamoid = %",
         "3 2026-03-16"},
    };
    const auto conId = [](std::string sql, const std::string& l) {
        for (size_t at = sql.find('%'); at != std::string::npos; at = sql.find('%', at + l.size()))
            sql.replace(at, 1, l);
        return sql;
    };
    const std::vector<std::string> dias = {"2026-03-11", "2026-03-12"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.despues);
        // zt_prestamo's loan with one grace payment.
        const std::string l = AdminScalar(
            "SELECT iprestamo('PI', 'GES', 'ADM', 1, 0, 12, 2, 1, 1, 1, '', 8, 48, 96, '2026-03-03', '', '2026-03-10', "
            "1, 7, 2, 0, 0, 0, 0, 1, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 4000, '2026-03-03', 0, 4, '', '', '', '', "
            "'CAPITAL DE TRABAJO', '', 1)");
        AdminScalar("SELECT fdispersacredito(0, 12, 0, 0, 'ADM', '2026-03-03', 'AA', 0, 0, " + l + ", 4000)");
        const int loan = std::stoi(l);
        std::vector<std::string> antes;
        for (const std::string& d : dias) {
            antes.push_back(Foto(loan, d));
            const Strings r = RowOf(Rows("select * from rcarteravencida(1, '" + d + "', '', '', -1, '', '');"), loan);
            ASSERT_FALSE(r.empty()) << d << ": the grace instalment is overdue";
            EXPECT_EQ(Cents(r[11]), Cents(AdminScalar("SELECT capital + interes + iva + seguro + otros FROM "
                                                      "amortizacion WHERE noamortizacion = 2 AND prestamoid = " + l)))
                << d;
        }
        AdminExec(conId(c.sql, l));
        ASSERT_EQ(AdminScalar(conId(c.comprueba, l)), c.esperado);
        for (size_t i = 0; i < dias.size(); ++i) EXPECT_EQ(Foto(loan, dias[i]), antes[i]) << dias[i];
    }
}

// Each filter narrows as documented; '', '<TODOS>', 0 and -1 keep everything.
TEST_F(CarteraDbTest, EachFilterNarrows)
{
    const Fixture f = AddLoans();
    const std::vector<int> all{f.pagadoDespues, f.vencido, f.grupal};
    const std::string desde = Clave(3), hasta = Clave(12);
    struct Case
    {
        std::string filters;
        std::vector<int> listed;
    } cases[] = {
        {"'', '', -1, '', ''", all},
        {"'', '', 0, '<TODOS>', '<TODOS>'", all},
        {"'', '', -1, '', 'GES'", {f.vencido, f.grupal}},
        {"'', '', -1, '', 'ges'", {f.vencido, f.grupal}},
        {"'', '', -1, '', 'CJA'", {}},
        {"'', '', -1, 'PG', ''", {f.grupal}},
        {"'', '', -1, 'PI', ''", {f.pagadoDespues, f.vencido}},
        {"'', '', 1, '', ''", {f.pagadoDespues, f.vencido}},
        {"'', '', 2, '', ''", {f.grupal}},
        {"'', '', 3, '', ''", {}},
        {"'', '', 9, '', ''", {}},
        {"'" + desde + "', '" + hasta + "', -1, '', ''", {f.vencido, f.grupal}},
        {"' " + Lower(desde) + "', '', -1, '', ''", {f.vencido, f.grupal}},
        {"'', '" + desde + "', -1, '', ''", {f.pagadoDespues, f.grupal}},
        {"'" + hasta + "', '', -1, 'PI', 'GES'", {f.vencido}},
    };
    for (const Case& c : cases) EXPECT_EQ(Listed(f, c.filters), c.listed) << c.filters;
    // The branch: the loans' own, 0 every one.
    EXPECT_EQ(Listed(f, "'', '', -1, '', ''"), all);
    std::vector<int> ninguno;
    for (const Strings& r : Rows(std::string("select * from rcarteravencida(2, '") + kCorte + "', '', '', -1, '', '');"))
        ninguno.push_back(std::stoi(r[0]));
    EXPECT_TRUE(ninguno.empty());
    // A text with a quote is a filter like any other.
    EXPECT_EQ(Listed(f, "'O''BRIEN', '', -1, '', 'O''B'"), (std::vector<int>{}));
    EXPECT_EQ(RaisedText([] { Rows("select * from rcarteravencida(1, '', '', '', -1, '', '');"); }),
              "No ha especificado la fecha del reporte");
}

// Every instalment of a loan in force due in the range, and only those, with the schedule's own figures;
// the group flag adds the members of one application up per instalment; the company keeps its employees.
TEST_F(CarteraDbTest, ExpectedCollectionsAreTheScheduleRowsDueInTheRange)
{
    AddLoans();
    using Key = std::string;
    auto rowKey = [](const Strings& r) {
        std::string k;
        for (int c : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) k += r[c] + "|";
        return k;
    };
    std::multiset<Key> reported, schedule;
    for (const Strings& r :
         Rows("select * from rcobranzaesperada(0, '', '', '2026-03-15', '2026-04-05', -1, '', '', 0, 0);"))
        reported.insert(rowKey(r));
    const std::vector<Strings> expected = AdminRows(Latin1(u8R"SQL(
        SELECT '', '', btrim(c.clave), zclientenombre(c.personaid, c.razonsocial, c.paterno, c.materno, c.nombre),
               a.fechavencimiento, p.monto, p.meses, p.noamortizaciones, p.saldoinsoluto, a.capital, a.saldoinicial,
               a.interes, a.iva, a.seguro + a.otros, a.capital + a.interes + a.iva + a.seguro + a.otros
        FROM amortizacion a JOIN prestamo p USING (prestamoid) JOIN cliente c ON c.clienteid = p.clienteid
        WHERE p.estatusprestamoid IN (3, 4) AND a.fechavencimiento BETWEEN '2026-03-15' AND '2026-04-05')SQL"));
    for (const Strings& r : expected) schedule.insert(rowKey(r));
    EXPECT_EQ(reported, schedule);
    EXPECT_GE(reported.size(), 12u) << "four loans of the fixture in force with instalments in the range";

    // One group row per instalment of the application, the members' figures added up, the group's name.
    const std::string filtros = "'', '', '2026-03-01', '2026-05-31', -1, 'PG', 'GES'";
    const std::vector<Strings> miembros = Rows("select * from rcobranzaesperada(1, " + filtros + ", 0, 0);");
    const std::vector<Strings> grupo = Rows("select * from rcobranzaesperada(1, " + filtros + ", 1, 0);");
    ASSERT_EQ(miembros.size(), 16u);
    ASSERT_EQ(grupo.size(), 8u);
    std::map<std::string, std::vector<long long>> sumas;
    for (const Strings& m : miembros) {
        std::vector<long long>& s = sumas[m[4]];
        s.resize(15);
        for (int c : {5, 8, 9, 10, 11, 12, 13, 14}) s[c] += Cents(m[c]);
    }
    const std::string nombreGrupo = AdminScalar("SELECT btrim(nombre) FROM grupo WHERE grupoid = 3");
    for (const Strings& g : grupo) {
        SCOPED_TRACE(g[4]);
        EXPECT_EQ(g[0], "GES");
        EXPECT_EQ(g[2], "");
        EXPECT_EQ(g[3], nombreGrupo);
        EXPECT_EQ(g[6] + "/" + g[7], "2/8");
        for (int c : {5, 8, 9, 10, 11, 12, 13, 14}) EXPECT_EQ(Cents(g[c]), sumas[g[4]][c]) << "column " << c;
    }

    // Company 5 employs client 5 only, of the loans in force in the range; company 1 stands for none.
    AdminExec("UPDATE cliente SET empresaid = 5 WHERE clienteid = 5; UPDATE cliente SET empresaid = NULL WHERE "
              "clienteid = 12");
    const std::string rango = "'', '', '2026-03-15', '2026-04-05', -1, '', '', 0, ";
    const std::vector<Strings> empresa = Rows("select * from rcobranzaesperada(0, " + rango + "5);");
    ASSERT_FALSE(empresa.empty());
    for (const Strings& r : empresa) {
        EXPECT_EQ(r[2], Clave(5));
        EXPECT_EQ(r[1], Latin1(u8"SERVICIOS DE INGENIERÍA NARVARTE, S.C.")) << "the whole name";
    }
    bool sinEmpresa = false;
    for (const Strings& r : Rows("select * from rcobranzaesperada(0, " + rango + "1);")) {
        EXPECT_NE(r[2], Clave(5));
        sinEmpresa |= r[2] == Clave(12);
    }
    EXPECT_TRUE(sinEmpresa);
    EXPECT_TRUE(Rows("select * from rcobranzaesperada(0, '', '', '2026-04-05', '2026-03-15', -1, '', '', 0, 0);")
                    .empty())
        << "a range the wrong way round holds nothing";
}
