// The financial statements on the two-branch, two-year ledger of the trial balance: the statement lines add
// up to their accounts' balances, the balance sheet balances, the income statement's net result is the
// balance sheet's result of the year, and "En Miles" totals add up the rounded lines; then the same ledger
// with 2025 not closed yet. Each invariant is a query that must return no rows.
#include "common/Text.h"
#include "reports/financial/BalanzaTestSupport.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every branch (0 all) with every period of both years, in units and in thousands.
const char *const kCases = "(SELECT b, y, p, m FROM generate_series(0, 2) b, generate_series(2025, 2026) y, "
                           "generate_series(1, 13) p, generate_series(0, 1) m) k";

class EstadosTest : public BalanzaTest
{
protected:
    std::vector<std::string> Rows(const std::string &sql) const
    {
        std::vector<std::string> out;
        for (const auto &row : AdminRows(sql)) {
            std::string line;
            for (const auto &v : row)
                line += (line.empty() ? "" : "|") + v;
            out.push_back(line);
        }
        return out;
    }
    // The amount of one line of a statement for every case.
    static std::string LineAmount(const char *estado, int orden, const char *alias)
    {
        return std::string("(SELECT importe FROM zestadolineas('") + estado +
               "', k.b, k.y, k.p, k.m) WHERE orden = " + std::to_string(orden) + ") " + alias;
    }
};

class EstadosDbTest : public EstadosTest
{
protected:
    void SetUp() override
    {
        EstadosTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        BuildLedger();
    }
};

// The same ledger in the first weeks of 2026: 2025 (850.00 of result, 650.00 at the head office and 200.00 at
// the second branch) not closed yet.
class EstadosEjercicioAbiertoTest : public EstadosTest
{
protected:
    void SetUp() override
    {
        EstadosTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        BuildLedger(false);
    }
};

// Every branch (0 all) with every period of 2026, in units.
const char *const kCases2026 = "(SELECT b, 2026 y, p, 0 m FROM generate_series(0, 2) b, generate_series(1, 13) p) k";

} // namespace

// Each postable account of the balance sheet's groups lies in exactly one detail line of the balance sheet, each
// result account in exactly one of the income statement; so no figure is left out or counted twice.
TEST_F(EstadosDbTest, EveryAccountFallsInOneDetailLine)
{
    for (const char *estado : {"B", "R"}) {
        const std::string rubros = std::string(estado) == "B" ? "0, 1, 2, 3, 4" : "3, 4";
        EXPECT_EQ(Rows(std::string("SELECT rtrim(c.cuenta), count(k.*) FROM catalogo c LEFT JOIN (estadolineacuenta k "
                                   "JOIN estadolinea l USING (estado, orden)) ON k.estado = '") +
                       estado +
                       "' AND l.clase = 0 AND zcuentaenrango(c.cuenta, k.cuentainicial, k.cuentafinal) "
                       "WHERE c.tipo = 1 AND c.rubro IN (" +
                       rubros + ") GROUP BY c.cuenta HAVING count(k.*) <> 1"),
                  std::vector<std::string>{})
            << estado;
    }
    // Sums are sums, headings have no accounts.
    EXPECT_EQ(Scalar("SELECT count(*) FROM estadolinea l JOIN estadolineacuenta k USING (estado, orden) "
                     "WHERE l.clase <> 0"),
              "0");
}

TEST_F(EstadosDbTest, StatementsBalanceAndAgreeInEveryPeriodOfEveryBranch)
{
    // Activo = Pasivo + Capital, and the income statement's net result is the balance sheet's result of the
    // year, in units; both statements give their lines in the same order every time.
    EXPECT_EQ(Rows(std::string("SELECT k.b, k.y, k.p, a, pc, rb, rr FROM ") + kCases + " CROSS JOIN LATERAL (SELECT " +
                   LineAmount("B", 120, "a") + ", " + LineAmount("B", 260, "pc") + ", " + LineAmount("B", 240, "rb") +
                   ", " + LineAmount("R", 130, "rr") +
                   ") t WHERE k.m = 0 AND (a <> pc OR rb <> rr OR a IS NULL OR rr IS NULL)"),
              std::vector<std::string>{});
    EXPECT_EQ(Rows(std::string("SELECT k.b, k.y, k.p, k.m FROM ") + kCases +
                   " WHERE (SELECT string_agg(orden || concepto || clase, ',' ORDER BY n) FROM zestadolineas('B', k.b, "
                   "k.y, k.p, k.m) WITH ORDINALITY x(orden, concepto, clase, importe, n)) IS DISTINCT FROM (SELECT "
                   "string_agg(orden || concepto || clase, ',' ORDER BY orden) FROM estadolinea WHERE estado = 'B')"),
              std::vector<std::string>{});

    // The figures the fixture gives: 2025 closed with a result of 850 (650 at the head office, 200 at the
    // second branch); the second branch's 2026 to April, 120 of fees less 90 of salaries.
    EXPECT_EQ(
        Rows("SELECT orden, importe FROM zestadolineas('R', 0, 2025, 13, 0) WHERE orden IN (10, 60, 70, 100, 130)"),
        (std::vector<std::string>{"10|700.00", "60|600.00", "70|100.00", "100|350.00", "130|850.00"}));
    EXPECT_EQ(Scalar("SELECT importe FROM zestadolineas('B', 2, 2025, 13, 0) WHERE orden = 240"), "200.00");
    EXPECT_EQ(Scalar("SELECT importe FROM zestadolineas('B', 0, 2026, 1, 0) WHERE orden = 230"), "850.00")
        << "the closed year's result is an earlier year's";
    EXPECT_EQ(Scalar("SELECT importe FROM zestadolineas('R', 2, 2026, 4, 0) WHERE orden = 130"), "30.00");
    EXPECT_EQ(Scalar("SELECT importe FROM zestadolineas('B', 1, 2025, 13, 0) WHERE orden = 100"), "1200.00");
}

// Each detail line is the sum of its accounts' closing balances from the trial balance, presented by the nature
// of the closest account whose code begins both bounds of their range; in period 13 without the year's closing
// entry.
TEST_F(EstadosDbTest, EachLineIsTheSumOfItsAccounts)
{
    // The postable accounts' closing balances of every case, the year's closing entry taken out in period 13.
    const std::string saldos =
        "WITH saldos AS MATERIALIZED (SELECT k.b, k.y, k.p, s.cuenta, s.saldofinal - coalesce((SELECT sum(m.cargo - "
        "m.abono) FROM movipoliza m JOIN poliza z USING (polizaid) JOIN periodo q ON q.periodoid = z.periodoid WHERE "
        "m.cuenta = s.cuenta AND z.origen = 'CIERRE' AND q.ejercicio = k.y AND k.p = 13 AND q.periodo = 13 AND (k.b = "
        "0 "
        "OR q.sucursalid = k.b)), 0) AS saldo FROM (SELECT DISTINCT b, y, p FROM " +
        std::string(kCases) + ") k CROSS JOIN LATERAL sbalanza(k.y, k.p, '0', '99999', 0, k.b) s WHERE s.tipo = 1) ";
    EXPECT_EQ(
        Rows(saldos + "SELECT k.b, k.y, k.p, k.m, x.estado, l.orden, l.importe, e.importe FROM " + kCases +
             " CROSS JOIN (VALUES ('B'), ('R')) x (estado) "
             "CROSS JOIN LATERAL zestadolineas(x.estado, k.b, k.y, k.p, k.m) l "
             "CROSS JOIN LATERAL (SELECT coalesce(sum(a.signo * s.saldo * CASE WHEN coalesce((SELECT g.naturaleza "
             "FROM catalogo g WHERE starts_with(a.cuentainicial, rtrim(g.cuenta)) AND starts_with(a.cuentafinal, "
             "rtrim(g.cuenta)) ORDER BY length(rtrim(g.cuenta)) DESC LIMIT 1), c.naturaleza) = 1 THEN -1 "
             "ELSE 1 END), 0) AS importe FROM estadolineacuenta a JOIN saldos s ON (s.b, s.y, s.p) = (k.b, k.y, "
             "k.p) AND zcuentaenrango(s.cuenta, a.cuentainicial, a.cuentafinal) JOIN catalogo c ON c.cuenta = "
             "s.cuenta WHERE a.estado = x.estado AND a.orden = l.orden) e "
             "WHERE l.clase = 0 AND l.importe <> CASE WHEN k.m = 1 THEN round(e.importe / 1000) ELSE e.importe END"),
        std::vector<std::string>{});
}

// Accounts added to the chart land in their statement lines, each presented by the nature of the group its
// line's range lies in: a contra account inside income, expenses or fixed assets reduces its line, and a new
// fixed-asset or term-deposit group is not left out. Each case moves exactly the detail lines it names, and
// afterwards both statements still balance and agree in every period of every branch.
TEST_F(EstadosDbTest, NewAccountsLandInTheirLinesByTheirGroupsNature)
{
    struct Cuenta
    {
        const char *codigo, *acumula, *nombre;
        int rubro, naturaleza, tipo;
    };
    struct Movimiento
    {
        const char *cuenta;
        double cargo, abono;
    };
    struct Case
    {
        const char *what;
        std::vector<Cuenta> cuentas;
        std::vector<std::vector<Movimiento>> polizas;
        std::vector<std::string> lineas; // estado|orden|change of every detail line that moves
    } cases[] = {
        {"a debit-nature rebate inside interest income",
         {{"410105", "4101", "BONIFICACIONES DE INTERESES", 3, 0, 1}},
         {{{"110101", 1000, 0}, {"410101", 0, 1000}}, {{"410105", 100, 0}, {"110101", 0, 100}}},
         {"B|20|900.00", "B|240|900.00", "R|10|900.00"}},
        {"a credit-nature recovery inside administrative expenses",
         {{"540199", "5401", "RECUPERACION DE GASTOS", 4, 1, 1}},
         {{{"110101", 60, 0}, {"540199", 0, 60}}},
         {"B|20|60.00", "B|240|60.00", "R|100|-60.00"}},
        {"land in a new fixed-asset group",
         {{"1703", "17", "INMUEBLES", 0, 0, 0}, {"170301", "1703", "TERRENOS", 0, 0, 1}},
         {{{"170301", 50000, 0}, {"110201", 0, 50000}}},
         {"B|20|-50000.00", "B|100|50000.00"}},
        {"the buildings' depreciation in a credit-nature group of fixed assets",
         {{"1704", "17", "DEPRECIACION DE INMUEBLES", 0, 1, 0},
          {"170401", "1704", "DEPRECIACION ACUMULADA DE INMUEBLES", 0, 1, 1}},
         {{{"540105", 5000, 0}, {"170401", 0, 5000}}},
         {"B|100|-5000.00", "B|240|-5000.00", "R|100|5000.00"}},
        {"a new group of term deposits",
         {{"2110", "21", "DEPOSITOS A PLAZO DE MENORES", 1, 1, 0},
          {"211001", "2110", "INVERSIONES A PLAZO DE MENORES", 1, 1, 1}},
         {{{"110101", 700, 0}, {"211001", 0, 700}}},
         {"B|20|700.00", "B|150|700.00"}},
    };
    // The detail lines of both statements of all branches at the end of May.
    const std::string detalle = "SELECT x.estado, l.orden, l.importe FROM (VALUES ('B'), ('R')) x (estado) "
                                "CROSS JOIN LATERAL zestadolineas(x.estado, 0, 2026, 5, 0) l WHERE l.clase = 0";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string before;
        for (const auto &r : AdminRows(detalle))
            before += (before.empty() ? "" : ", ") + ("('" + r[0] + "', " + r[1] + ", " + r[2] + ")");
        for (const Cuenta &k : c.cuentas) {
            cCuentaContable cuenta;
            cuenta.SetCuenta(k.codigo);
            cuenta.SetAcumula(k.acumula);
            cuenta.SetNombre(k.nombre);
            cuenta.Rubro = k.rubro;
            cuenta.Naturaleza = k.naturaleza;
            cuenta.Tipo = k.tipo;
            cuenta.Insert();
        }
        LoadChart();
        for (const auto &poliza : c.polizas) {
            MovimientosPoliza.clear();
            int n = 0;
            for (const Movimiento &m : poliza)
                MovimientosPoliza[n++] = Line(m.cuenta, m.cargo, m.abono);
            Header("D", 2026, 5, 14, "CUENTA NUEVA").Insert();
        }
        EXPECT_EQ(Rows("SELECT d.estado, d.orden, d.importe - b.importe FROM (" + detalle + ") d JOIN (VALUES " +
                       before +
                       ") b (estado, orden, importe) ON (b.estado, b.orden) = (d.estado, d.orden) "
                       "WHERE d.importe <> b.importe ORDER BY d.estado, d.orden"),
                  c.lineas);
        EXPECT_EQ(Rows(std::string("SELECT k.b, k.p, a, pc, rb, rr FROM ") + kCases2026 +
                       " CROSS JOIN LATERAL (SELECT " + LineAmount("B", 120, "a") + ", " + LineAmount("B", 260, "pc") +
                       ", " + LineAmount("B", 240, "rb") + ", " + LineAmount("R", 130, "rr") +
                       ") t WHERE a <> pc OR rb <> rr"),
                  std::vector<std::string>{});
    }
}

// In thousands each subtotal and total is the sum of the rounded lines it takes, not the rounded sum.
TEST_F(EstadosDbTest, ThousandsTotalsAddUpTheRoundedLines)
{
    // Assets of the second branch in May whose thousands round up: 3,600.00 of cash, 2,600.40 of investments
    // and 1,500.00 of receivables are 4 + 3 + 2 = 9 thousand, though together they are 7,700.40.
    gSucursalID = 2;
    Post("D", 2026, 5, 14, "APORTACIONES",
         {Line("110101", 3120, 0), Line("120101", 2600.40, 0), Line("160201", 1500, 0), Line("310101", 0, 7220.40)});
    gSucursalID = 1;
    EXPECT_EQ(Rows(std::string("SELECT k.b, k.y, k.p, x.estado, l.orden FROM ") + kCases +
                   " CROSS JOIN (VALUES ('B'), ('R')) x (estado) CROSS JOIN LATERAL zestadolineas(x.estado, k.b, k.y, "
                   "k.p, k.m) l WHERE l.clase IN (1, 2) AND l.importe <> (SELECT sum(s.signo * t.importe) FROM "
                   "estadolineasuma s JOIN zestadolineas(x.estado, k.b, k.y, k.p, k.m) t ON t.orden = s.sumando "
                   "WHERE s.estado = x.estado AND s.orden = l.orden)"),
              std::vector<std::string>{});
    EXPECT_EQ(Rows("SELECT orden, importe FROM zestadolineas('B', 2, 2026, 5, 1) WHERE orden IN (20, 30, 90, 120)"),
              (std::vector<std::string>{"20|4", "30|3", "90|2", "120|9"}));
    EXPECT_EQ(Rows("SELECT orden, importe FROM zestadolineas('B', 2, 2026, 5, 0) WHERE orden IN (20, 30, 90, 120)"),
              (std::vector<std::string>{"20|3600.00", "30|2600.40", "90|1500.00", "120|7700.40"}));
}

TEST_F(EstadosDbTest, MarkupHeadsTheStatementAndRefusesAnInvalidPeriod)
{
    const std::string balance = Scalar("SELECT * FROM fbalancegeneralxml(0, 2026, 3, 1)");
    EXPECT_NE(balance.find("BALANCE GENERAL AL 31/03/2026"), std::string::npos) << balance;
    EXPECT_NE(balance.find("CONSOLIDADO"), std::string::npos);
    EXPECT_NE(balance.find("(CIFRAS EN MILES DE PESOS)"), std::string::npos);
    const std::string resultados = Scalar("SELECT * FROM festadoderesultadosxml(2, 2025, 13, 0)");
    EXPECT_NE(resultados.find("DEL 01/01/2025 AL 31/12/2025"), std::string::npos) << resultados;
    EXPECT_NE(resultados.find("<td align=\"right\" border=\"T\"><b>200.00</b></td>"), std::string::npos);
    // A caption with markup characters arrives escaped.
    AdminExec("UPDATE estadolinea SET concepto = 'OTROS <ACTIVOS> & CIA' WHERE estado = 'B' AND orden = 110");
    EXPECT_NE(Scalar("SELECT * FROM fbalancegeneralxml(1, 2026, 3, 0)").find("OTROS &lt;ACTIVOS&gt; &amp; CIA"),
              std::string::npos);

    struct Case
    {
        const char *command;
        const char *message; // UTF-8
    } cases[] = {
        {"SELECT * FROM fbalancegeneralxml(0, 2026, 14, 0);", "Periodo inválido: 14"},
        {"SELECT * FROM fbalancegeneralxml(1, 0, 3, 0);", "Ejercicio inválido: 0"},
        {"SELECT * FROM festadoderesultadosxml(0, 2026, 0, 1);", "Periodo inválido: 0"},
        {"SELECT * FROM festadoderesultadosxml(7, 2026, 3, 0);", "Ejercicio inválido: 2026"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Refusal(c.command), Latin1(c.message)) << c.command;
}

// The statements in columns come from the same lines: thirteen calls of the balance sheet through a year give
// the same lines as the balance sheet of each period; the income statement through a year is 13 blocks of the
// income statement of each period; the branch blocks add up to the consolidated statement.
TEST_F(EstadosDbTest, StatementsInColumnsGiveTheSameLines)
{
    const char *const years = "(SELECT b, y, m FROM generate_series(0, 2) b, generate_series(2025, 2026) y, "
                              "generate_series(0, 1) m) k";
    // January with its captions, then each period's amounts in the same order and number.
    EXPECT_EQ(Rows(std::string("SELECT k.b, k.y, k.m FROM ") + years +
                   " WHERE (SELECT array_agg(concepto || ':' || coalesce(importe::text, '')) FROM "
                   "rbalancexejercicio(k.b, k.y, k.m)) IS DISTINCT FROM (SELECT array_agg(concepto || ':' || "
                   "coalesce(importe::text, '') ORDER BY orden) FROM zestadolineas('B', k.b, k.y, 1, k.m))"),
              std::vector<std::string>{});
    EXPECT_EQ(Rows(std::string("SELECT k.b, k.y, k.m, p FROM ") + years +
                   " CROSS JOIN generate_series(2, 13) p WHERE (SELECT array_agg(coalesce(importe::text, '-')) FROM "
                   "rbalance_sdoperiodo(k.b, k.y, p, k.m)) IS DISTINCT FROM (SELECT array_agg(coalesce(importe::text, "
                   "'-') ORDER BY orden) FROM zestadolineas('B', k.b, k.y, p, k.m))"),
              std::vector<std::string>{});
    EXPECT_EQ(Scalar("SELECT count(*) FROM rbalance_sdoperiodo(0, 2026, 13, 0)"),
              Scalar("SELECT count(*) FROM estadolinea WHERE estado = 'B'"));

    // 13 x L rows, block p the income statement of period p, captions alike in every block.
    const std::string lineas = Scalar("SELECT count(*) FROM estadolinea WHERE estado = 'R'");
    EXPECT_EQ(Scalar("SELECT count(*) FROM redoresultados_ej(0, 2025, 0)"), std::to_string(13 * std::stoi(lineas)));
    EXPECT_EQ(Rows(std::string("SELECT k.b, k.y, k.m, n FROM ") + years +
                   " CROSS JOIN LATERAL redoresultados_ej(k.b, k.y, k.m) WITH ORDINALITY r (concepto, importe, n) "
                   "JOIN LATERAL (SELECT * FROM zestadolineas('R', k.b, k.y, 1 + (r.n::integer - 1) / " +
                   lineas + ", k.m) l ORDER BY l.orden OFFSET (r.n - 1) % " + lineas +
                   " LIMIT 1) l ON true "
                   "WHERE (r.concepto, r.importe) IS DISTINCT FROM (l.concepto, l.importe)"),
              std::vector<std::string>{});

    // Both branches are active: one block each in id order, adding up line by line to the consolidation (in
    // units; in thousands each branch rounds its own lines).
    for (const char *f : {"rbalancexsuc", "redoresultados_suc"}) {
        const std::string estado = std::string(f) == "rbalancexsuc" ? "B" : "R";
        EXPECT_EQ(Scalar(std::string("SELECT string_agg(DISTINCT sucursalid::text, ',') FROM ") + f + "(2026, 4, 0)"),
                  "1,2");
        EXPECT_EQ(Rows(std::string("SELECT y, p, n FROM generate_series(2025, 2026) y, generate_series(1, 13) p, "
                                   "LATERAL (SELECT n, sum(importe) s, min(concepto) c FROM (SELECT importe, concepto, "
                                   "row_number() OVER (PARTITION BY sucursalid) n FROM ") +
                       f + "(y, p, 0)) x GROUP BY n) b JOIN LATERAL (SELECT * FROM zestadolineas('" + estado +
                       "', 0, y, p, 0) ORDER BY orden OFFSET b.n - 1 LIMIT 1) l ON true "
                       "WHERE (b.s, b.c) IS DISTINCT FROM (l.importe, l.concepto)"),
                  std::vector<std::string>{})
            << f;
    }
    // No active branch: no rows, no error.
    AdminExec("UPDATE sucursal SET estatus = 0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM rbalancexsuc(2026, 3, 1)"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM redoresultados_suc(2026, 3, 0)"), "0");
}

// The figures validation: the main lines, six periods ending at the given one (into the year before), the
// budget of the period and the variance = figure - budget.
TEST_F(EstadosDbTest, FiguresValidationComparesWithTheBudget)
{
    AdminExec("INSERT INTO presupuesto (estado, orden, sucursalid, ejercicio, periodo, importe) VALUES "
              "('R', 130, 2, 2026, 3, 100.25), ('B', 120, 2, 2026, 3, 1000)");
    const auto rows = AdminRows("SELECT * FROM rvalidacioncifras(2, 2026, 3)");
    EXPECT_EQ(std::to_string(rows.size()), Scalar("SELECT count(*) FROM estadolinea WHERE clase IN (1, 2)"));
    std::vector<std::string> net, assets;
    for (const auto &r : rows) {
        if (r[0] == "RESULTADO NETO")
            net = r;
        if (r[0] == "TOTAL ACTIVO")
            assets = r;
    }
    // October to December 2025 (the closed year's result to date), then 2026 to March: 120 of fees.
    EXPECT_EQ(net, (std::vector<std::string>{"RESULTADO NETO", "200.00", "200.00", "200.00", "0.00", "0.00", "120.00",
                                             "100.25", "19.75"}));
    EXPECT_EQ(assets[6], Scalar("SELECT zimporteestado(importe, 0) FROM zestadolineas('B', 2, 2026, 3, 0) "
                                "WHERE orden = 120"));
    EXPECT_EQ(assets[7], "1,000.00");
    // Every row: variance = last figure - budget.
    EXPECT_EQ(Rows("SELECT concepto FROM rvalidacioncifras(0, 2026, 6) WHERE replace(variacion, ',', '')::numeric <> "
                   "replace(periodo6, ',', '')::numeric - replace(presupuesto, ',', '')::numeric"),
              std::vector<std::string>{});
    // All branches take every branch's budget; the demo's head office has 2026's.
    EXPECT_EQ(Scalar("SELECT presupuesto FROM rvalidacioncifras(0, 2026, 3) WHERE concepto = 'RESULTADO NETO'"),
              "24,100.25");
    EXPECT_EQ(Refusal("select * from rvalidacioncifras(0,2026,14);"), Latin1(u8"Periodo inválido: 14"));
    EXPECT_EQ(Refusal("select * from rbalancexejercicio(0,2016,1);"), Latin1(u8"Ejercicio inválido: 2016"));
    EXPECT_EQ(Refusal("select * from rbalance_sdoperiodo(0,2026,14,1);"), Latin1(u8"Periodo inválido: 14"));
    EXPECT_EQ(Refusal("select * from rbalancexsuc(2026,14,0);"), Latin1(u8"Periodo inválido: 14"));
    EXPECT_EQ(Refusal("select * from redoresultados_ej(1,0,0);"), Latin1(u8"Ejercicio inválido: 0"));
    EXPECT_EQ(Refusal("select * from redoresultados_suc(2026,0,0);"), Latin1(u8"Periodo inválido: 0"));
}

// While 2025 waits for its close, every statement of a position in 2026 balances: 2025's result stands in
// capital, on the line of the earlier years' results where its close will leave it, and the result of the
// year stays the income statement's.
TEST_F(EstadosEjercicioAbiertoTest, AnOpenEarlierYearsResultStandsInCapital)
{
    EXPECT_EQ(Rows(std::string("SELECT k.b, k.p, a, pc, rb, rr FROM ") + kCases2026 + " CROSS JOIN LATERAL (SELECT " +
                   LineAmount("B", 120, "a") + ", " + LineAmount("B", 260, "pc") + ", " + LineAmount("B", 240, "rb") +
                   ", " + LineAmount("R", 130, "rr") + ") t WHERE a <> pc OR rb <> rr OR a IS NULL OR rr IS NULL"),
              std::vector<std::string>{});
    // January, as once 2025 is closed (EstadosDbTest): the second branch has no 2026 result yet.
    EXPECT_EQ(Rows("SELECT b, orden, importe FROM generate_series(0, 2) b, zestadolineas('B', b, 2026, 1, 0) "
                   "WHERE orden = 230 OR (b = 2 AND orden = 240) ORDER BY b, orden"),
              (std::vector<std::string>{"0|230|850.00", "1|230|650.00", "2|230|200.00", "2|240|0"}));
    // Its siblings: each branch's block, the account balances and R01 (which add up to zero), the sources and
    // uses of funds.
    EXPECT_EQ(Rows("SELECT p, sucursalid FROM generate_series(1, 13) p, LATERAL (SELECT sucursalid, max(importe) "
                   "FILTER (WHERE concepto = 'TOTAL ACTIVO') a, max(importe) FILTER (WHERE concepto = 'TOTAL "
                   "PASIVO Y CAPITAL CONTABLE') pc FROM rbalancexsuc(2026, p, 0) GROUP BY sucursalid) t "
                   "WHERE a IS DISTINCT FROM pc"),
              std::vector<std::string>{});
    EXPECT_EQ(Rows(std::string("SELECT k.b, k.p, s, r FROM ") + kCases2026 +
                   " CROSS JOIN LATERAL (SELECT (SELECT sum(saldofinal) FROM rsaldoctas(k.y, k.p, '0', '99999', 0, "
                   "k.b)) s, (SELECT sum(saldofinal) FROM r01a0111(k.b, k.y, k.p)) r) t WHERE s <> 0 OR r <> 0"),
              std::vector<std::string>{});
    EXPECT_EQ(Rows(std::string("SELECT k.b, k.p FROM ") + kCases2026 +
                   " CROSS JOIN LATERAL (SELECT sum(importe) FILTER (WHERE seccion = 1) o, sum(importe) FILTER "
                   "(WHERE seccion = 2) a FROM zorigenaplicacion(k.b, k.y, k.p, 0)) t WHERE t.o <> t.a"),
              std::vector<std::string>{});
}

// Closing 2025 into the account of the earlier years' results changes nothing that 2026's reports of a
// position show: before its close they already read the ledger as the close leaves it.
TEST_F(EstadosEjercicioAbiertoTest, TheReportsReadTheOpenYearAsItsCloseWillLeaveIt)
{
    const char *const calls[] = {
        "SELECT * FROM fbalancegeneralxml(%b, 2026, %p, 0)",
        "SELECT * FROM rbalance_sdoperiodo(%b, 2026, %p, 1)",
        "SELECT * FROM rbalancexsuc(2026, %p, 0)",
        "SELECT * FROM rvalidacioncifras(%b, 2026, %p)",
        "SELECT * FROM rcambioscapital(%b, 2026, %p, 0)",
        "SELECT * FROM rorigen_aplicacion(%b, 2026, %p, 0)",
        "SELECT * FROM rrazones(%b, 2026, %p, 0)",
        "SELECT * FROM rsaldoctas(2026, %p, '0', '99999', 0, %b)",
        "SELECT * FROM r01a0111(%b, 2026, %p)",
        "SELECT * FROM r21a2111(%b, 2026, %p, 0)",
    };
    auto command = [](std::string sql, int b, int p) {
        for (auto [key, value] : {std::pair{"%b", b}, std::pair{"%p", p}})
            for (size_t at = sql.find(key); at != std::string::npos; at = sql.find(key))
                sql.replace(at, 2, std::to_string(value));
        return sql;
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> before;
    for (const char *call : calls)
        for (int b : {0, 2})
            for (int p : {1, 4, 13}) {
                const std::string sql = command(call, b, p);
                before.emplace_back(sql, Rows(sql));
            }
    CierraEjercicio("320301");
    ASSERT_EQ(Scalar("SELECT count(*) FROM ejercicio WHERE ejercicio = 2025 AND cerrado"), "2");
    for (const auto &[sql, rows] : before)
        EXPECT_EQ(Rows(sql), rows) << sql;
}

// Where the result of an open earlier year goes: the account carrying the minimum catalogue's earlier years'
// results; without one, the capital account of the latest close; without either, it stays on its result
// accounts. Each step adds to the one before, and the balance sheet balances at every step.
TEST_F(EstadosEjercicioAbiertoTest, TheOpenResultGoesWhereTheCloseWouldTakeIt)
{
    struct Case
    {
        const char *step;
        std::function<void()> setup;
        std::vector<std::string> placed;
    } cases[] = {
        {"the account of the earlier years' results", [] {}, {"320301|-850.00"}},
        {"no account carries those results",
         [this] { AdminExec("DELETE FROM catalogominimocuenta WHERE clave = '420601000000'"); },
         {"410101|-400.00", "410102|-300.00", "420101|-600.00", "530101|100.00", "540101|350.00"}},
        {"a closed 2024 of the head office",
         [this] {
             Run("SELECT pabreperiodo(1, 2024, n, 'ADM') FROM generate_series(1, 12) n;");
             Post("D", 2024, 5, 15, "INTERESES 2024", {Line("110101", 50, 0), Line("410101", 0, 50)});
             Run("SELECT pcierraperiodo(1, 2024, n, 'ADM') FROM generate_series(1, 12) n;");
             Run("SELECT pcierraejercicio('320401', 'ADM', 2024);");
         },
         {"320401|-850.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        c.setup();
        EXPECT_EQ(Rows("SELECT rtrim(cuenta), saldo FROM zresultadoanterior(0, 2026) ORDER BY cuenta"), c.placed);
        EXPECT_EQ(Rows(std::string("SELECT k.b, k.p FROM ") + kCases2026 + " CROSS JOIN LATERAL (SELECT " +
                       LineAmount("B", 120, "a") + ", " + LineAmount("B", 260, "pc") +
                       ", (SELECT sum(saldofinal) FROM rsaldoctas(k.y, k.p, '0', '99999', 0, k.b)) s) t "
                       "WHERE k.p IN (1, 13) AND (a <> pc OR s <> 0)"),
                  std::vector<std::string>{});
    }
}
