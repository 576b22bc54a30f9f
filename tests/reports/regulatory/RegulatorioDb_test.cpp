// The regulatory parameters and the minimum catalogue R01 A-0111 on the trial-balance ledger: two branches,
// two years, the first closed, one cancelled entry.
#include "common/Text.h"
#include "reports/financial/BalanzaTestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every branch (0 all) with every period of both years of the ledger.
const char *const kPeriods = "(SELECT b, y, p FROM generate_series(0, 2) b, generate_series(2025, 2026) y, "
                             "generate_series(1, 13) p) k";

class RegulatorioDbTest : public BalanzaTest
{
protected:
    // The rows a query returns, one text a row, for the failure message.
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
};

} // namespace

TEST_F(RegulatorioDbTest, ParametersAreSeededAndReadSafely)
{
    EXPECT_EQ(AdminScalar("SELECT zclavefederacion() || '/' || zclaveentidad() || '/' || znivelentidad()"),
              "0001/290001/1");
    EXPECT_EQ(AdminScalar("SELECT zparametroregulatorio('claveentidad')"), "290001");
    // A value as the administrator may type it never carries a file separator or a line end.
    AdminExec("UPDATE parametrosistema SET valor = E' 29|00\\r\\n01 ' WHERE clave = 'claveentidad'");
    EXPECT_EQ(AdminScalar("SELECT zclaveentidad()"), "29 00  01");
    EXPECT_EQ(Refusal("SELECT zparametroregulatorio('burofmember');"),
              Latin1("Parámetro regulatorio desconocido: burofmember"));
}

TEST_F(RegulatorioDbTest, EveryPostableAccountCarriesExactlyOneLeaf)
{
    // Postable accounts carried by no leaf or by more than one.
    EXPECT_EQ(Rows("SELECT rtrim(c.cuenta), count(m.clave) FROM catalogo c LEFT JOIN catalogominimocuenta m "
                   "ON m.cuenta = c.cuenta WHERE c.tipo = 1 GROUP BY c.cuenta HAVING count(m.clave) <> 1"),
              std::vector<std::string>{});
    // Only postable accounts carry leaves, and only leaves are carried.
    EXPECT_EQ(Rows("SELECT rtrim(m.cuenta) FROM catalogominimocuenta m JOIN catalogo c USING (cuenta) "
                   "WHERE c.tipo <> 1"),
              std::vector<std::string>{});
    EXPECT_EQ(Rows("SELECT m.clave FROM catalogominimocuenta m JOIN catalogominimo h ON h.clavepadre = m.clave"),
              std::vector<std::string>{});
    // Every heading leads down to leaves, one level at a time.
    EXPECT_EQ(Rows("SELECT h.clave FROM catalogominimo h LEFT JOIN catalogominimo p ON p.clave = h.clavepadre "
                   "WHERE h.nivel > 1 AND p.nivel <> h.nivel - 1"),
              std::vector<std::string>{});
}

TEST_F(RegulatorioDbTest, LeavesCarryTheClosingOfTheirAccountAndAddUpToZero)
{
    BuildLedger();
    // One row a leaf, in code order, for every branch and period of both years.
    EXPECT_EQ(Rows(std::string("SELECT k.b, k.y, k.p FROM ") + kPeriods +
                   " CROSS JOIN LATERAL (SELECT count(*) n, sum(saldofinal) s FROM r01a0111(k.b, k.y, k.p)) t "
                   "WHERE t.n <> (SELECT count(*) FROM catalogominimocuenta) OR t.s <> 0"),
              std::vector<std::string>{});
    // Each row's balance is the closing of its account in the trial balance.
    EXPECT_EQ(
        Rows(std::string("SELECT k.b, k.y, k.p, rtrim(r.cuenta) FROM ") + kPeriods +
             " CROSS JOIN LATERAL r01a0111(k.b, k.y, k.p) r LEFT JOIN LATERAL sbalanza(k.y, k.p, '0', '99999', 0, "
             "k.b) z ON z.cuenta = r.cuenta WHERE z.saldofinal IS DISTINCT FROM r.saldofinal"),
        std::vector<std::string>{});
    // The figures are there: March 2026 of the second branch and of all of them.
    EXPECT_EQ(Rows("SELECT rtrim(cuenta), nombre, saldofinal FROM r01a0111(2, 2026, 3) WHERE cuenta IN "
                   "('110101', '420103', '320401')"),
              (std::vector<std::string>{"110101|110201000000 CAJA GENERAL|570.00",
                                        "320401|421001000000 RESULTADO DEL EJERCICIO|-200.00",
                                        "420103|530203000000 OTRAS COMISIONES Y TARIFAS COBRADAS|-120.00"}));
    EXPECT_EQ(Scalar("SELECT string_agg(nombre, ',' ORDER BY nombre) FROM (SELECT nombre FROM r01a0111(0, 2026, 3) "
                     "ORDER BY nombre LIMIT 2) t"),
              "110201000000 CAJA GENERAL,110202000000 FONDO FIJO DE CAJA");
    // Column 0 opens the account's ledger, which ends in the row's balance.
    EXPECT_EQ(Scalar("SELECT saldofinal FROM sauxiliar(2026, 3, (SELECT cuenta FROM r01a0111(2, 2026, 3) WHERE "
                     "nombre LIKE '%CAJA GENERAL'), 2) ORDER BY fecha DESC LIMIT 1"),
              "570.00");
}

// Postable accounts the chart window adds after the install, or moves to another parent, go into the leaf of
// their siblings: R01 A-0111 still adds up to zero, the leaf takes the whole amount, and the forms read the
// same figure.
TEST_F(RegulatorioDbTest, AnAccountAddedToTheChartGoesIntoTheLeafOfItsSiblings)
{
    struct Case
    {
        const char *cuenta;
        const char *creadaEn; // the parent it is created under
        const char *acumulaA; // the parent it ends under
        int rubro;
        int naturaleza;
        const char *contrapartida;
        double cargo; // of the new account, negative a credit
        const char *hoja;
    } cases[] = {
        {"110104", "1101", "1101", 0, 0, "110201", 5000, "110201000000"},
        {"220102", "2201", "2201", 1, 1, "110201", -1250.5, "230101000000"},
        {"110205", "1101", "1102", 0, 0, "110101", 730, "110401000000"},
    };
    const auto hoja = [this](const std::string &clave) {
        return std::stod(Scalar("SELECT saldofinal FROM r01a0111(1, 2026, 3) WHERE nombre LIKE '" + clave + " %'"));
    };
    for (const Case &c : cases) {
        const double antes = hoja(c.hoja);
        cCuentaContable cuenta;
        cuenta.SetCuenta(c.cuenta);
        cuenta.SetAcumula(c.creadaEn);
        cuenta.SetNombre("CUENTA NUEVA");
        cuenta.Rubro = c.rubro;
        cuenta.Naturaleza = c.naturaleza;
        cuenta.Tipo = 1;
        cuenta.Insert();
        if (std::string(c.acumulaA) != c.creadaEn) {
            cuenta.SetAcumula(c.acumulaA);
            cuenta.Update();
        }
        LoadChart();
        const double cargo = c.cargo > 0 ? c.cargo : 0, abono = c.cargo < 0 ? -c.cargo : 0;
        Post("D", 2026, 3, 16, "CUENTA NUEVA", {Line(c.cuenta, cargo, abono), Line(c.contrapartida, abono, cargo)});

        EXPECT_EQ(Rows("SELECT b, sum(saldofinal) FROM generate_series(0, 1) b, r01a0111(b, 2026, 3) GROUP BY b "
                       "HAVING sum(saldofinal) <> 0"),
                  std::vector<std::string>{})
            << c.cuenta;
        EXPECT_DOUBLE_EQ(hoja(c.hoja), antes + c.cargo) << c.cuenta;
        EXPECT_EQ(Scalar(std::string("SELECT sum(saldo) FROM zsaldosregulatorios(1, 2026, 3) WHERE clave = '") +
                         c.hoja + "'"),
                  Scalar(std::string("SELECT saldofinal FROM r01a0111(1, 2026, 3) WHERE nombre LIKE '") + c.hoja +
                         " %'"))
            << c.cuenta;
    }
    // The leaves keep the account they had.
    EXPECT_EQ(Scalar("SELECT count(*) FROM r01a0111(1, 2026, 3) WHERE cuenta IN ('110104', '220102', '110205')"), "0");

    // A carried account with no postings turned into a heading of its own sub-accounts: its leaf takes them
    // through its balance, and no other leaf takes them again.
    const std::string madre = Scalar("SELECT rtrim(m.cuenta) FROM catalogominimocuenta m JOIN catalogo c ON "
                                     "c.cuenta = m.cuenta WHERE c.tipo = 1 AND rtrim(m.cuenta) LIKE '17%' AND NOT "
                                     "EXISTS (SELECT 1 FROM movipoliza x WHERE x.cuenta = m.cuenta) ORDER BY m.cuenta "
                                     "DESC LIMIT 1");
    ASSERT_FALSE(madre.empty());
    const std::string suHoja = Scalar("SELECT substr(clave, 1, 12) FROM catalogominimocuenta WHERE rtrim(cuenta) = '" +
                                      madre + "'");
    const double antes = hoja(suHoja);
    cCuentaContable encabezado;
    encabezado.SetCuenta(madre.c_str());
    encabezado.Load();
    encabezado.Tipo = 0;
    encabezado.Modified = 1;
    encabezado.Update();
    cCuentaContable sub;
    sub.SetCuenta((madre + "01").c_str());
    sub.SetAcumula(madre.c_str());
    sub.SetNombre("EQUIPO NUEVO");
    sub.Rubro = encabezado.Rubro;
    sub.Naturaleza = encabezado.Naturaleza;
    sub.Tipo = 1;
    sub.Insert();
    LoadChart();
    Post("D", 2026, 3, 16, "EQUIPO NUEVO", {Line((madre + "01").c_str(), 10000, 0), Line("110201", 0, 10000)});
    EXPECT_EQ(Rows("SELECT b, sum(saldofinal) FROM generate_series(0, 1) b, r01a0111(b, 2026, 3) GROUP BY b "
                   "HAVING sum(saldofinal) <> 0"),
              std::vector<std::string>{});
    EXPECT_DOUBLE_EQ(hoja(suHoja), antes + 10000);
    EXPECT_EQ(Scalar("SELECT count(*) FROM zcuentasminimo() WHERE rtrim(cuenta) = '" + madre + "01'"), "0");

    // The securities' income account turned into a heading the same way: R03 C-0331 still takes the interest
    // booked on its sub-account.
    ASSERT_EQ(Scalar("SELECT count(*) FROM movipoliza WHERE cuenta = '410201'"), "0");
    cCuentaContable valores;
    valores.SetCuenta("410201");
    valores.Load();
    valores.Tipo = 0;
    valores.Modified = 1;
    valores.Update();
    cCuentaContable bonos;
    bonos.SetCuenta("41020101");
    bonos.SetAcumula("410201");
    bonos.SetNombre("RENDIMIENTO DE BONOS");
    bonos.Rubro = valores.Rubro;
    bonos.Naturaleza = valores.Naturaleza;
    bonos.Tipo = 1;
    bonos.Insert();
    LoadChart();
    Post("D", 2026, 3, 18, "RENDIMIENTO DE BONOS", {Line("110201", 820.40, 0), Line("41020101", 0, 820.40)});
    EXPECT_NE(Scalar("SELECT f FROM r03c0331(1, 2026, 3, 0) AS f").find("/T (titulo_1_3) /V (820.40)"),
              std::string::npos);
}

// 2025 with the securities' interest of May in the head office and a rent adjusted in its period 13: that period
// gives R03 C-0331 the year's interest and R09 C-0922 the adjustment alone, and gives the same once the year is
// closed, its closing entry being neither income nor expense. Every branch and each one.
TEST_F(RegulatorioDbTest, TheClosingPeriodLeavesOutTheClosingEntry)
{
    BuildLedger(false);
    Post("D", 2025, 5, 15, "RENDIMIENTO DE VALORES", {Line("110201", 820.40, 0), Line("410201", 0, 820.40)});
    Run("SELECT pabreperiodo(s, 2025, 13, 'ADM') FROM generate_series(1, 2) s;");
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line("540103", 250, 0);
    MovimientosPoliza[1] = Line("110101", 0, 250);
    cPoliza ajuste = Header("D", 2025, 12, 31, "AJUSTE DE RENTAS");
    ajuste.LookupPeriodo(2025, 13);
    ajuste.Insert();
    const std::string cifras =
        "SELECT b, (SELECT substring(f.t FROM '/T \\(titulo_1_3\\) /V \\(([^)]*)\\)') FROM "
        "r03c0331(b, 2025, 13, 0) AS f(t)), (SELECT coalesce(string_agg(clasificacioncontable || ':' || dato, ' ' "
        "ORDER BY secuencia), '') FROM r09c0922(b, 2025, 13)) FROM generate_series(0, 2) b ORDER BY b";
    const std::vector<std::string> abierto = Rows(cifras);
    EXPECT_EQ(abierto, (std::vector<std::string>{"0|820.40|540103:250.00", "1|820.40|540103:250.00", "2|0.00|"}));
    CierraEjercicio("320401");
    ASSERT_EQ(Scalar("SELECT count(*) FROM poliza WHERE origen = 'CIERRE'"), "2");
    EXPECT_EQ(Rows(cifras), abierto);
}

TEST_F(RegulatorioDbTest, AnInvalidYearOrPeriodIsRefused)
{
    struct Case
    {
        const char *command;
        const char *message; // UTF-8
    } cases[] = {
        {"select * from r01a0111(0, 2026,14);", "Periodo inválido: 14"},
        {"select * from r01a0111(1, 2026,0);", "Periodo inválido: 0"},
        {"select * from r01a0111(0, 0,3);", "Ejercicio inválido: 0"},
        {"select * from r01a0111(7, 2026,3);", "Ejercicio inválido: 2026"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Refusal(c.command), Latin1(c.message)) << c.command;
}
