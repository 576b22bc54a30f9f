// The product schedules' and the supervision committee's functions against what they come from: the product
// catalogues, the deposits at the period's end and the federation's deposit report, the social capital's
// ledger account, the loan balances at that date, and the year and period the ledger reports accept.
#include "reports/regulatory/AnaliticoTestSupport.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

void ExpectShape(const std::vector<Strings> &rows, size_t columns, const std::string &what)
{
    for (const Strings &r : rows) {
        ASSERT_EQ(r.size(), columns) << what;
        for (const std::string &v : r)
            EXPECT_EQ(v.find_first_of("|\r\n"), std::string::npos) << what << ": " << v;
    }
}

double Sum(const std::vector<Strings> &rows, std::initializer_list<size_t> columns)
{
    double total = 0;
    for (const Strings &r : rows)
        for (size_t c : columns)
            total += r[c].empty() ? 0 : std::stod(r[c]);
    return total;
}

class ComiteDbTest : public AnaliticoFederacionTest
{
protected:
    std::string FinDe(int periodo) const
    {
        return AdminScalar("SELECT (zfechasperiodo(2026, " + std::to_string(periodo) + ")).final");
    }
};

} // namespace

// One row per product of the catalogue, for every branch alike, with its schedule's data where it has one;
// a branch that does not exist is refused.
TEST_F(ComiteDbTest, ProductSchedulesListTheCatalogue)
{
    for (const char *sucursal : {"0", "1"}) {
        const std::vector<Strings> captacion =
            Rows(std::string("select * from rproductoscaptacion(") + sucursal + ");");
        ExpectShape(captacion, 9, "rproductoscaptacion");
        // Every demand and term product but the clearing product of the bank route.
        EXPECT_EQ(std::to_string(captacion.size()),
                  AdminScalar("SELECT count(*) FROM productop WHERE activo AND clasificacionproductoid IN (1, 2) "
                              "AND productopid <> 'RE'"));
        for (const Strings &r : captacion)
            EXPECT_NE(r[0], "CUENTA PUENTE DE TRANSFERENCIAS");
        const std::vector<Strings> colocacion =
            Rows(std::string("select * from rproductoscolocacion(") + sucursal + ");");
        ExpectShape(colocacion, 13, "rproductoscolocacion");
        EXPECT_EQ(std::to_string(colocacion.size()), AdminScalar("SELECT count(*) FROM productoa WHERE activo"));
    }
    const std::vector<Strings> captacion = Rows("select * from rproductoscaptacion(0);");
    EXPECT_EQ(captacion.front(), (Strings{"AHORRO ORDINARIO", "1", "0.00", "0.00", "1.5000", "MENSUAL",
                                          "SOBRE SALDO PROMEDIO DIARIO", "360", "MENSUAL"}));
    EXPECT_EQ(captacion.back(),
              (Strings{"INVERSION A PLAZO FIJO", "2", "1000.00", "5000000.00", "6.5000", "FIJA DURANTE EL PLAZO",
                       "SOBRE EL MONTO INVERTIDO", "360", "AL VENCIMIENTO"}));
    // A product without schedule data shows those fields empty.
    EXPECT_EQ(captacion[1][0] + "|" + captacion[1][5] + captacion[1][8], "AHORRO DE MENORES|");
    const std::vector<Strings> colocacion = Rows("select * from rproductoscolocacion(0);");
    ASSERT_EQ(colocacion.size(), 3u);
    EXPECT_EQ(colocacion[1], (Strings{"CREDITO INDIVIDUAL", "24", "1000.00", "150000.00", "UNICA", "1",
                                      "PAGOS PERIODICOS DE CAPITAL E INTERES", "30", "FIJA", "PAGOS FIJOS",
                                      "PAGO FIJO MENOS EL INTERES DEL PERIODO", "SALDOS INSOLUTOS",
                                      Latin1(u8"Interés sobre el saldo de capital por los días transcurridos")}));
    EXPECT_EQ(colocacion[2][0] + "|" + colocacion[2][4], "CREDITO CON AHORRO|MULTIPLE");
    EXPECT_EQ(Refusal("select * from rproductoscaptacion(99);"), "La sucursal 99 no existe");
    EXPECT_EQ(Refusal("select * from rproductoscolocacion(99);"), "La sucursal 99 no existe");
}

// Every month's end of 2026, for every branch and each one: the demand and term contracts open that day, their
// total balance that of the deposits at that date and of the federation's deposit report (its demand and term
// rows), both layouts alike.
TEST_F(ComiteDbTest, DepositsAddUpToTheDepositsAtTheDate)
{
    for (int periodo = 1; periodo <= 12; ++periodo) {
        for (int sucursal : {0, 1}) {
            const std::string args = std::to_string(sucursal) + ", 2026, " + std::to_string(periodo);
            SCOPED_TRACE(args);
            const std::vector<Strings> comite = Rows("select * from rcaptacioncomite(" + args + ");");
            const std::vector<Strings> comite2 = Rows("select * from rcaptacioncomite2(" + args + ");");
            ExpectShape(comite, 16, "rcaptacioncomite");
            ExpectShape(comite2, 14, "rcaptacioncomite2");
            const std::vector<std::vector<std::string>> al =
                AdminRows("SELECT count(*), coalesce(sum(saldo + interesdevengado), 0), coalesce(sum(saldo), 0) "
                          "FROM captacion_al('" +
                          FinDe(periodo) + "', " + std::to_string(sucursal) + ") WHERE clasificacion IN (1, 2)");
            ASSERT_EQ(std::to_string(comite.size()), al[0][0]);
            ASSERT_EQ(comite2.size(), comite.size());
            const std::string analitico = AdminScalar(
                "SELECT coalesce(sum(saldototal), 0) FROM ranaliticocaptacion(" + args +
                ") WHERE tipodeposito IN "
                "(SELECT codigo FROM codigofederacion WHERE catalogo = 'tipodeposito' AND clave IN (1, 2))");
            EXPECT_NEAR(Sum(comite, {14}), std::stod(al[0][1]), 0.001);
            EXPECT_NEAR(Sum(comite, {14}), std::stod(analitico), 0.001);
            EXPECT_NEAR(Sum(comite, {12}), std::stod(al[0][2]), 0.001);
            EXPECT_NEAR(Sum(comite2, {13}), Sum(comite, {14}), 0.001);
            for (size_t i = 0; i < comite.size(); ++i) {
                EXPECT_NEAR(std::stod(comite[i][14]), std::stod(comite[i][12]) + std::stod(comite[i][13]), 0.001);
                EXPECT_EQ(comite2[i][2], comite[i][2]);
                EXPECT_EQ(comite2[i][10], std::to_string(std::stoi(FinDe(periodo).substr(8, 2))));
            }
        }
    }
}

// The fixed history's October in the head office: Muñoz's term deposit of 20,000.00 at 7 % for 182 days,
// opened on 5 October, its interest paid at maturity (its term) and 26 days earned, all of them this month;
// La Peña's demand account paid monthly.
TEST_F(ComiteDbTest, ATermDepositsRow)
{
    const std::vector<Strings> rows = Rows("select * from rcaptacioncomite(1, 2026, 10);");
    const Strings *plazo = nullptr;
    const Strings *vista = nullptr;
    for (const Strings &r : rows) {
        if (r[0] == "MTZ000020" && r[5] == "INVERSION A PLAZO FIJO")
            plazo = &r;
        if (r[0] == "MTZ000021" && r[5] == "AHORRO ORDINARIO")
            vista = &r;
    }
    ASSERT_NE(plazo, nullptr);
    ASSERT_NE(vista, nullptr);
    const Strings &r = *plazo;
    EXPECT_EQ(r[1], Latin1(u8"MUÑOZ ÁVILA MARÍA DE LOURDES"));
    EXPECT_EQ(r[3] + "|" + r[4] + "|" + r[6] + "|" + r[7] + "|" + r[8] + "|" + r[9] + "|" + r[10] + "|" + r[12],
              "MATRIZ|2026-10-05|2026-10-05|2027-04-05|182|182|7.0000|20000.00");
    const std::string interes =
        AdminScalar("SELECT zinteresinversion(20000.00, 7.00, zdiasinteres(date '2026-10-05', NULL, "
                    "date '2027-04-05', date '2026-10-31'))");
    EXPECT_EQ(r[13], interes);
    EXPECT_EQ(r[15], interes) << "all of it earned this month";
    EXPECT_EQ((*vista)[9], "30") << "the demand account's interest is paid monthly";
}

// With the social capital moved only by contracts, every month's end of 2026: the members' contributions add up
// to the balance of the social share's ledger account.
TEST_F(ComiteDbTest, SocialCapitalIsTheLedgersAccount)
{
    DepositsOnlyFromContracts();
    const std::string cuenta = AdminScalar("SELECT rtrim(cuentamovimiento) FROM productop WHERE productopid = 'PS'");
    for (int periodo = 1; periodo <= 12; ++periodo) {
        const std::string p = std::to_string(periodo);
        SCOPED_TRACE(p);
        const std::vector<Strings> rows = Rows("select * from rcaptacionsocial(0, 2026, " + p + ");");
        ExpectShape(rows, 5, "rcaptacionsocial");
        const std::string libro = AdminScalar("SELECT coalesce(-sum(saldofinal), 0) FROM zsaldosperiodos(0, 2026, " +
                                              p + ", " + p + ") WHERE rtrim(cuenta) = '" + cuenta + "'");
        EXPECT_NEAR(Sum(rows, {4}), std::stod(libro), 0.001);
    }
    // The members whose share holds money, in key order; a share still unpaid is no contribution.
    const std::vector<Strings> noviembre = Rows("select * from rcaptacionsocial(0, 2026, 11);");
    EXPECT_EQ(std::to_string(noviembre.size()),
              AdminScalar("SELECT count(*) FROM (SELECT 1 FROM contrato k JOIN movimientocontrato m ON m.contratoid = "
                          "k.contratoid WHERE k.productopid = 'PS' AND m.fecha <= '2026-11-30' GROUP BY k.contratoid "
                          "HAVING sum(m.importe) <> 0) x"));
    ASSERT_FALSE(noviembre.empty());
    EXPECT_EQ(noviembre.front(),
              (Strings{"MTZ000005", Latin1(u8"TORRES VÁZQUEZ MIGUEL ÁNGEL"), "PARTE SOCIAL", "2026-01-05", "500.00"}));
}

// Every month's end of 2026, for every branch and each one: current plus past-due capital of both portfolio
// layouts is the loan balances' total at that date, each loan all current or all past due.
TEST_F(ComiteDbTest, PortfolioAddsUpToTheLoanBalances)
{
    for (int periodo = 1; periodo <= 12; ++periodo) {
        for (int sucursal : {0, 1}) {
            const std::string args = std::to_string(sucursal) + ", 2026, " + std::to_string(periodo);
            SCOPED_TRACE(args);
            const std::vector<Strings> comite = Rows("select * from rcarteracomite(" + args + ");");
            const std::vector<Strings> comite2 = Rows("select * from rcarteracomite2(" + args + ");");
            ExpectShape(comite, 36, "rcarteracomite");
            ExpectShape(comite2, 35, "rcarteracomite2");
            const std::vector<Strings> saldos = Rows("select * from rsaldoprestamos(" + std::to_string(sucursal) +
                                                     ", '', '', '" + FinDe(periodo) + "', -1, '', '', 0, 0);");
            EXPECT_EQ(comite.size(), saldos.size());
            EXPECT_EQ(comite2.size(), saldos.size());
            EXPECT_NEAR(Sum(comite, {16, 17}), Sum(saldos, {18}), 0.001);
            EXPECT_NEAR(Sum(comite2, {14, 15}), Sum(saldos, {18}), 0.001);
            for (const Strings &r : comite) {
                EXPECT_TRUE(std::stod(r[16]) == 0 || std::stod(r[17]) == 0) << r[2];
                EXPECT_EQ(r[27], std::stod(r[17]) > 0 ? "VENCIDO" : "VIGENTE") << r[2];
            }
        }
    }
}

// Every month's end of 2026: the three interest columns of the portfolio report add up to each loan's interest
// accrued and not collected, a past-due loan's due and unpaid interest under past due and only the rest in
// memorandum accounts (the fixed history's loan 95 days overdue in November is one).
TEST_F(ComiteDbTest, PortfolioInterestColumnsAddUpToTheAccruedInterest)
{
    int vencidos = 0;
    for (int periodo = 1; periodo <= 12; ++periodo) {
        SCOPED_TRACE(periodo);
        std::map<std::string, Strings> cartera;
        for (const Strings &k : AdminRows("SELECT noprestamo, interesdevengado, interes FROM cartera_al('" +
                                          FinDe(periodo) + "', 0) WHERE estatus IN (3, 4)"))
            cartera[k[0]] = k;
        for (const Strings &r : Rows("select * from rcarteracomite(0, 2026, " + std::to_string(periodo) + ");")) {
            ASSERT_EQ(cartera.count(r[2]), 1u) << r[2];
            const Strings &k = cartera[r[2]];
            EXPECT_NEAR(std::stod(r[18]) + std::stod(r[19]) + std::stod(r[20]), std::stod(k[1]), 0.001) << r[2];
            if (r[27] == "VENCIDO") {
                EXPECT_EQ(r[19], k[2]) << r[2];
                vencidos += std::stod(r[19]) > 0;
            }
        }
    }
    EXPECT_GT(vencidos, 0);
}

// A year or period the ledger has not: the clear message of every function that takes them.
TEST_F(ComiteDbTest, RefusesAYearOrPeriodTheLedgerHasNot)
{
    for (const char *f :
         {"rcaptacioncomite", "rcaptacioncomite2", "rcaptacionsocial", "rcarteracomite", "rcarteracomite2"}) {
        EXPECT_EQ(Refusal(std::string("select * from ") + f + "(0, 2026, 14);"), Latin1(u8"Periodo inválido: 14")) << f;
        EXPECT_EQ(Refusal(std::string("select * from ") + f + "(1, 0, 3);"), Latin1(u8"Ejercicio inválido: 0")) << f;
    }
}
