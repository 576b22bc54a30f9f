// The federation analytic reports' functions against what they come from: the loans' report against the
// portfolio at the period's end (principal, state, interest, estimates), the guarantees and the borrower's
// data of a loan, and the year and period the ledger reports accept.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "reports/regulatory/AnaliticoTestSupport.h"

namespace {

using AnaliticosDbTest = AnaliticoFederacionTest;

const int kCreditos = 66;

std::string Num(const std::string& v) { return v.empty() ? "0" : v; }

} // namespace

// Every month of 2026, every branch and each one: one row per loan in force at the month's end, 66 columns,
// no separator or line break in a value; the principal split into current and past due as the portfolio's
// state says adds up to its outstanding principal, and the total balance is principal plus accrued interest.
TEST_F(AnaliticosDbTest, LoansAddUpToThePortfolio)
{
    for (int periodo = 1; periodo <= 12; ++periodo) {
        for (int sucursal : {0, 1}) {
            const std::string args = std::to_string(sucursal) + ", 2026, " + std::to_string(periodo);
            const std::vector<Strings> rows = Rows("select * from ranaliticocreditos(" + args + ");");
            const std::string fin = AdminScalar("SELECT (zfechasperiodo(2026, " + std::to_string(periodo) + ")).final");
            const std::vector<std::vector<std::string>> cartera = AdminRows(
                "SELECT count(*), coalesce(sum(saldoinsoluto), 0), coalesce(sum(saldoinsoluto) FILTER (WHERE vencido = 1), 0) "
                "FROM cartera_al('" + fin + "', " + std::to_string(sucursal) + ") WHERE estatus IN (3, 4)");
            ASSERT_EQ(std::to_string(rows.size()), cartera[0][0]) << args;
            double vigente = 0, vencido = 0;
            for (const Strings& r : rows) {
                ASSERT_EQ(r.size(), static_cast<size_t>(kCreditos));
                for (const std::string& v : r) EXPECT_EQ(v.find_first_of("|\r\n"), std::string::npos) << v;
                vigente += std::stod(r[25]);
                vencido += std::stod(r[26]);
                EXPECT_TRUE(std::stod(r[25]) == 0 || std::stod(r[26]) == 0) << r[6] << ": all current or all past due";
                EXPECT_NEAR(std::stod(r[28]), std::stod(r[25]) + std::stod(r[26]) + std::stod(r[27]), 0.001) << r[6];
                EXPECT_EQ(r[9], std::stod(r[26]) > 0 ? "2" : "1") << r[6];
            }
            EXPECT_NEAR(vigente + vencido, std::stod(cartera[0][1]), 0.001) << args;
            EXPECT_NEAR(vencido, std::stod(cartera[0][2]), 0.001) << args;
        }
    }
}

// On the fixed history at the end of November 2026: the loan 95 days overdue is past due with its accrued
// interest in memorandum accounts, the one 35 days overdue and the current one current; each row's figures
// are the portfolio's at that date.
TEST_F(AnaliticosDbTest, TheFixedHistorysNovember)
{
    KeepFixedHistory();
    const std::vector<Strings> rows = Rows("select * from ranaliticocreditos(1, 2026, 11);");
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::vector<std::string>> cartera = AdminRows(
        "SELECT noprestamo, saldoinsoluto, interesdevengado, interes, diasatraso, fechaatraso, amortizacionesvencidas, "
        "capitalvencido + interes + iva + otros, capitalvencido + interes + iva + otros + moratorio "
        "FROM cartera_al('2026-11-30', 1) WHERE estatus IN (3, 4) ORDER BY noprestamo");
    ASSERT_EQ(cartera.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Strings& r = rows[i];
        const std::vector<std::string>& k = cartera[i];
        SCOPED_TRACE(k[0]);
        EXPECT_EQ(r[0], AdminScalar("SELECT btrim(clave) FROM cliente WHERE curp = 'MUAL800915MPLXVR05'"));
        EXPECT_EQ(r[1], Latin1(u8"MUÑOZ ÁVILA MARÍA DE LOURDES"));
        EXPECT_EQ(r[2], "MUAL800915AB1");
        EXPECT_EQ(r[3], "MATRIZ");
        EXPECT_EQ(r[6], k[0]);
        EXPECT_EQ(r[52], k[4]);
        EXPECT_EQ(r[50], k[5]);
        EXPECT_EQ(r[60], k[6]);
        EXPECT_EQ(r[61], k[7]);
        EXPECT_EQ(r[23], k[8]);
        EXPECT_EQ(r[31], k[3]);
        const bool vencido = std::stoi(k[4]) > 90;
        EXPECT_EQ(r[vencido ? 26 : 25], k[1]);
        EXPECT_EQ(r[vencido ? 25 : 26], "0.00");
        EXPECT_EQ(r[vencido ? 29 : 27], k[2]) << "accrued interest, in memorandum accounts when past due";
        EXPECT_EQ(r[vencido ? 27 : 29], "0.00");
        EXPECT_EQ(r[30], r[27]);
        EXPECT_EQ(r[42], "36.0000");
        EXPECT_EQ(r[43], "72.0000");
    }
    EXPECT_EQ(rows[0][52], "95");
    EXPECT_EQ(rows[2][52], "35");
}

// The interest of the month is what the daily rule accrued within it: the accrual at the period's end less the
// accrual at the end of the period before, with the interest collected in the month added back.
TEST_F(AnaliticosDbTest, InterestOfTheMonthByTheDailyRule)
{
    KeepFixedHistory();
    for (int periodo : {9, 10, 11}) {
        const std::vector<Strings> rows = Rows("select * from ranaliticocreditos(1, 2026, " + std::to_string(periodo) + ");");
        const std::string fin = AdminScalar("SELECT (zfechasperiodo(2026, " + std::to_string(periodo) + ")).final");
        const std::string antes = AdminScalar("SELECT (zfechasperiodo(2026, " + std::to_string(periodo) + ")).inicial - 1");
        for (const Strings& r : rows) {
            // Accrued at each end (current and memorandum alike), and the ordinary interest paid between.
            const std::string esperado = AdminScalar(
                "SELECT (SELECT interesdevengado FROM cartera_al('" + fin + "', 1) WHERE noprestamo = '" + r[6] + "') "
                "- coalesce((SELECT interesdevengado FROM cartera_al('" + antes + "', 1) WHERE noprestamo = '" + r[6] +
                "'), 0) + coalesce((SELECT sum(b.interes + b.bonificacioninteres) FROM abonoprestamo b JOIN prestamo p "
                "USING (prestamoid) WHERE p.noprestamo = '" + r[6] + "' AND b.cancelado = 0 AND b.fecha > '" + antes +
                "' AND b.fecha <= '" + fin + "'), 0)");
            EXPECT_NEAR(std::stod(r[32]), std::stod(esperado), 0.001) << r[6] << " " << periodo;
        }
    }
}

// A loan's guarantees, reciprocity, address and employer: pledged savings at their balance on the date, the
// house at its value with its latest valuation, the car at its book value; the estimate's covered part is the
// percentage on what the pledged savings cover.
TEST_F(AnaliticosDbTest, GuaranteesAndTheBorrowersData)
{
    KeepFixedHistory();
    const std::string prestamo = AdminScalar(
        "SELECT p.prestamoid FROM prestamo p JOIN cliente c USING (clienteid) WHERE c.curp = 'MUAL800915MPLXVR05' "
        "AND p.destino = 'TALLER DE COSTURA'");
    const std::string contrato = AdminScalar(
        "SELECT k.contratoid FROM contrato k JOIN cliente c USING (clienteid) WHERE c.curp = 'MUAL800915MPLXVR05' "
        "AND k.productopid = 'AA'");
    AdminExec("INSERT INTO garantia (prestamoid, tipogarantiaid, contratoid, valorcomercial, fechaavaluo, ultimoavaluo) "
              "VALUES (" + prestamo + ", 2, " + contrato + ", 0, NULL, NULL), "
              "(" + prestamo + ", 8, NULL, 350000, '2026-02-10', '2026-10-01'), "
              "(" + prestamo + ", 8, NULL, 50000, '2026-03-01', NULL), "
              "(" + prestamo + ", 7, NULL, 0, '2026-02-12', '2026-02-12');"
              "UPDATE garantia SET valorebc = 145000 WHERE prestamoid = " + prestamo + " AND tipogarantiaid = 7;"
              "UPDATE prestamo SET reciprocidad = 1250.50 WHERE prestamoid = " + prestamo + ";"
              "UPDATE cliente SET empresaid = (SELECT min(empresaid) FROM empresa WHERE empresaid > 1) "
              "WHERE curp = 'MUAL800915MPLXVR05';");
    const std::vector<Strings> rows = Rows("select * from ranaliticocreditos(1, 2026, 11);");
    const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + prestamo);
    const Strings* r = nullptr;
    for (const Strings& row : rows)
        if (row[6] == noprestamo) r = &row;
    ASSERT_NE(r, nullptr);
    const std::string ahorro = AdminScalar("SELECT sum(importe) FROM movimientocontrato WHERE contratoid = " + contrato +
                                           " AND fecha <= '2026-11-30'");
    EXPECT_EQ((*r)[35], "1250.50");
    EXPECT_EQ(std::stod((*r)[36]), std::stod(Num(ahorro)));
    EXPECT_EQ((*r)[37], "400000.00");
    EXPECT_EQ((*r)[38], "2026-10-01");
    EXPECT_EQ((*r)[40], "145000.00");
    const double saldo = std::stod((*r)[28]), pct = std::stod((*r)[53]);
    const double cubierto = std::min(std::stod(Num(ahorro)), saldo);
    EXPECT_NEAR(std::stod((*r)[54]), std::round(cubierto * pct) / 100, 0.0051);
    EXPECT_NEAR(std::stod((*r)[54]) + std::stod((*r)[55]), std::stod((*r)[56]), 0.001);
    EXPECT_EQ((*r)[65], AdminScalar("SELECT nombre FROM empresa WHERE empresaid = (SELECT min(empresaid) FROM empresa "
                                    "WHERE empresaid > 1)"));
    EXPECT_EQ((*r)[63], Latin1(u8"SANTA MARÍA TONANTZINTLA"));
    for (int vacia : {33, 39, 41, 51, 58, 59}) EXPECT_EQ((*r)[vacia], "") << "column " << vacia << " is not held";
}

// The year and period the ledger reports accept; anything else is refused with its message.
TEST_F(AnaliticosDbTest, RefusesAYearOrPeriodTheLedgerHasNot)
{
    struct Case
    {
        const char* args;
        const char* message;
    } cases[] = {
        {"0, 2026, 14", u8"Periodo inválido: 14"},
        {"0, 2026, 0", u8"Periodo inválido: 0"},
        {"1, 0, 3", u8"Ejercicio inválido: 0"},
        {"0, 2016, 3", u8"Ejercicio inválido: 2016"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(std::string("select * from ranaliticocreditos(") + c.args + ");"), Latin1(c.message)) << c.args;
    EXPECT_EQ(Refusal("select * from ranaliticocreditos(0, 2026, 13);"), "") << "the closing period is the year's end";
}
