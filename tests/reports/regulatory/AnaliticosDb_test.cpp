// The federation analytic reports' functions against what they come from: the loans' report against the
// portfolio at the period's end (principal, state, interest, estimates), the guarantees and the borrower's
// data of a loan, a loan's last payments and the deposits' last deposit against cancelled folios, the deposits
// against the ledger (a deposit sent to a bank included), and the year and period the ledger reports accept.
#include "reports/regulatory/AnaliticoTestSupport.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using AnaliticosDbTest = AnaliticoFederacionTest;

const int kCreditos = 66;

std::string Num(const std::string &v)
{
    return v.empty() ? "0" : v;
}

} // namespace

// Every month of 2026, every branch and each one: one row per loan in force at the month's end, 66 columns,
// no separator or line break in a value; the principal split into current and past due as the portfolio's
// state says adds up to its outstanding principal and to R04 A-0411's total, and the total balance is
// principal plus accrued interest.
TEST_F(AnaliticosDbTest, LoansAddUpToThePortfolio)
{
    for (int periodo = 1; periodo <= 12; ++periodo) {
        for (int sucursal : {0, 1}) {
            const std::string args = std::to_string(sucursal) + ", 2026, " + std::to_string(periodo);
            const std::vector<Strings> rows = Rows("select * from ranaliticocreditos(" + args + ");");
            const std::string fin = AdminScalar("SELECT (zfechasperiodo(2026, " + std::to_string(periodo) + ")).final");
            const std::vector<std::vector<std::string>> cartera =
                AdminRows("SELECT count(*), coalesce(sum(saldoinsoluto), 0), coalesce(sum(saldoinsoluto) FILTER (WHERE "
                          "vencido = 1), 0) "
                          "FROM cartera_al('" +
                          fin + "', " + std::to_string(sucursal) + ") WHERE estatus IN (3, 4)");
            ASSERT_EQ(std::to_string(rows.size()), cartera[0][0]) << args;
            double vigente = 0, vencido = 0;
            for (const Strings &r : rows) {
                ASSERT_EQ(r.size(), static_cast<size_t>(kCreditos));
                for (const std::string &v : r)
                    EXPECT_EQ(v.find_first_of("|\r\n"), std::string::npos) << v;
                vigente += std::stod(r[25]);
                vencido += std::stod(r[26]);
                EXPECT_TRUE(std::stod(r[25]) == 0 || std::stod(r[26]) == 0) << r[6] << ": all current or all past due";
                EXPECT_NEAR(std::stod(r[28]), std::stod(r[25]) + std::stod(r[26]) + std::stod(r[27]), 0.001) << r[6];
                EXPECT_EQ(r[9], std::stod(r[26]) > 0 ? "2" : "1") << r[6];
            }
            EXPECT_NEAR(vigente + vencido, std::stod(cartera[0][1]), 0.001) << args;
            EXPECT_NEAR(vencido, std::stod(cartera[0][2]), 0.001) << args;
            // R04 A-0411's total row: current and past-due capital.
            const std::string r04 = AdminScalar("SELECT sum(replace(substring(f.t FROM '/T \\(cartera_11_' || c || "
                                                "'\\) /V \\(([^)]*)\\)'), ',', '')::numeric) "
                                                "FROM r04a0411(" +
                                                args + ", 0) AS f(t), unnest(ARRAY['1', '3']) AS c");
            EXPECT_NEAR(vigente + vencido, std::stod(r04), 0.001) << args;
        }
    }
}

// The estimate columns through the year: the percentage is that of the band the loan's days overdue fall in
// for its portfolio type (a legal person's loan commercial, a natural person's consumer, unless its product
// says otherwise), the estimate the principal times it, constituted as required, its covered and exposed
// parts adding up to it.
TEST_F(AnaliticosDbTest, EstimatesAreThePrincipalTimesTheBandsPercentage)
{
    AdminExec("INSERT INTO tipocarteraproducto VALUES ('PG', 3)");
    std::string porcentajes;
    for (int periodo = 6; periodo <= 12; ++periodo) {
        const std::string sql =
            "SELECT count(*), count(*) FILTER (WHERE r.porcentajeeprc IS DISTINCT FROM e.porcentaje "
            "  OR r.eprctotal <> round((r.capitalvigente + r.capitalvencido) * e.porcentaje / 100, 2) "
            "  OR r.eprcconstituida <> r.eprctotal OR r.eprc <> r.eprctotal "
            "  OR r.eprccubierta + r.eprcexpuesta <> r.eprctotal OR r.tipocartera <> t.codigo), "
            "  string_agg(DISTINCT r.porcentajeeprc::text, ' ') "
            "FROM ranaliticocreditos(1, 2026, " +
            std::to_string(periodo) +
            ") r "
            "JOIN prestamo p ON p.sucursalid = 1 AND p.noprestamo = r.noprestamo "
            "JOIN cliente c ON c.clienteid = p.clienteid "
            "CROSS JOIN LATERAL (SELECT coalesce((SELECT x.tipocartera FROM tipocarteraproducto x "
            "  WHERE x.producto = p.producto), CASE c.personaid WHEN 2 THEN 2 ELSE 1 END) AS tipo) y "
            "JOIN codigofederacion t ON t.catalogo = 'tipocartera' AND t.clave = y.tipo "
            "LEFT JOIN estimacionpreventiva e ON e.tipocartera = y.tipo "
            "  AND r.diasatraso BETWEEN e.diasdesde AND coalesce(e.diashasta, r.diasatraso)";
        const std::vector<std::vector<std::string>> check = AdminRows(sql);
        EXPECT_NE(check[0][0], "0") << periodo;
        EXPECT_EQ(check[0][1], "0") << periodo;
        porcentajes += " " + check[0][2];
    }
    // Muñoz's three loans in force in November: on time, 35 and 95 days overdue.
    for (const char *band : {"1.0000", "30.0000", "75.0000"})
        EXPECT_NE(porcentajes.find(std::string(" ") + band), std::string::npos) << band << " in" << porcentajes;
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
        const Strings &r = rows[i];
        const std::vector<std::string> &k = cartera[i];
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
        const std::vector<Strings> rows =
            Rows("select * from ranaliticocreditos(1, 2026, " + std::to_string(periodo) + ");");
        const std::string fin = AdminScalar("SELECT (zfechasperiodo(2026, " + std::to_string(periodo) + ")).final");
        const std::string antes =
            AdminScalar("SELECT (zfechasperiodo(2026, " + std::to_string(periodo) + ")).inicial - 1");
        for (const Strings &r : rows) {
            // Accrued at each end (current and memorandum alike), and the ordinary interest paid between.
            const std::string esperado = AdminScalar(
                "SELECT (SELECT interesdevengado FROM cartera_al('" + fin + "', 1) WHERE noprestamo = '" + r[6] +
                "') "
                "- coalesce((SELECT interesdevengado FROM cartera_al('" +
                antes + "', 1) WHERE noprestamo = '" + r[6] +
                "'), 0) + coalesce((SELECT sum(b.interes + b.bonificacioninteres) FROM abonoprestamo b JOIN prestamo p "
                "USING (prestamoid) WHERE p.noprestamo = '" +
                r[6] + "' AND b.cancelado = 0 AND b.fecha > '" + antes + "' AND b.fecha <= '" + fin + "'), 0)");
            EXPECT_NEAR(std::stod(r[32]), std::stod(esperado), 0.001) << r[6] << " " << periodo;
        }
    }
}

// A loan accrued last month and renewed, restructured or paid off at the till this month: last month's
// interest is what the accrual process booked for its days, though the settlement cancelled the interest of
// the instalment that ran through them.
TEST_F(AnaliticosDbTest, InterestOfAMonthBeforeASettlementIsWhatWasBooked)
{
    const std::string mes = "date_trunc('month', current_date)::date";
    // Last month as the report's year and period.
    const std::string periodo = AdminScalar("SELECT to_char(" + mes + " - 1, 'YYYY, FMMM')");
    for (const char *forma : {"renovar", "reestructurar", "caja"}) {
        SCOPED_TRACE(forma);
        // 6,000.00 in four monthly instalments, disbursed ten days before this month: the first instalment
        // runs from last month until five days from now.
        const std::string entrega = AdminScalar("SELECT (" + mes + " - 10)::text");
        const std::string loan = AdminScalar(
            "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 6, 2, 1, 1, 1, '', 4, 36, 72, '" + entrega +
            "', '', (current_date + 5)::text, 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, '" +
            entrega + "', 0, 4, '', '', '', '', 'CAPITAL', '', 1)");
        AdminScalar("SELECT fdispersacredito(0, 6, 0, 0, 'ADM', '" + entrega + "', 'AA', 0, 0, " + loan + ", 6000)");
        const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + loan);
        auto interesmes = [&] {
            std::string v;
            for (const Strings &r : Rows("select * from ranaliticocreditos(0, " + periodo + ");"))
                if (r[6] == noprestamo)
                    v = r[32];
            return v;
        };

        // Booked up to today, less this month's days as the process booked them: last month's.
        Rows("select * from devengaprestamo(" + loan + ");");
        const std::string reservado = AdminScalar(
            "SELECT (SELECT sum(vigente + vencido + orden) FROM devengoprestamo WHERE prestamoid = " + loan +
            ") - (SELECT sum(interes) FROM sconsultadevengamiento(" + loan + ") WHERE fecha >= " + mes + ")");
        ASSERT_GT(std::stod(reservado), 0);
        ASSERT_EQ(interesmes(), reservado);

        if (std::string(forma) == "caja")
            AdminScalar("SELECT fabonoprestamo(0, 6, 0, 0, " + loan + ", 'ADM', current_date::text, 6000, 0, 0, 0, "
                        "6000, 6000, 0, 0, 0, 0, 0, 'LIQUIDACION', 0)");
        else
            AdminScalar("SELECT " + std::string(forma) + "(" + loan + ", 'ADM')");
        ASSERT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || (interescancelado > 0) FROM prestamo JOIN "
                              "amortizacion USING (prestamoid) WHERE prestamoid = " + loan + " AND noamortizacion = 1"),
                  "6 true");
        EXPECT_EQ(interesmes(), reservado);
    }
}

// A loan with insurance, its first instalment paid last month, settled this month at the till, renewed or
// restructured: last month's minimum payment is still the second instalment as it stood then, with the
// interest, tax and insurance the settlement cancelled since; the loan's row is the same before and after.
TEST_F(AnaliticosDbTest, TheMinimumPaymentOfAMonthBeforeASettlement)
{
    AdminExec("CREATE TEMP TABLE zt AS SELECT * FROM productoa WHERE producto = 'PI';"
              "UPDATE zt SET producto = 'PIS', descripcion = 'CREDITO CON SEGURO', aplicaseguro = true, "
              "porcentajeseguro = 3;"
              "INSERT INTO productoa SELECT * FROM zt;");
    const std::string mes = "date_trunc('month', current_date)::date";
    const std::string periodo = AdminScalar("SELECT to_char(" + mes + " - 1, 'YYYY, FMMM')");
    const struct
    {
        const char *forma;
        const char *liquida;
    } cases[] = {
        {"at the till", "SELECT fabonoprestamo(0, p.clienteid, 0, 0, p.prestamoid, 'ADM', current_date::text, "
                        "p.saldoinsoluto, 0, 0, 0, p.saldoinsoluto, p.saldoinsoluto, 0, 0, 0, 0, 0, 'LIQUIDACION', 0) "
                        "FROM prestamo p WHERE p.prestamoid = "},
        {"renewed", "SELECT renovar(prestamoid, 'ADM') FROM prestamo WHERE prestamoid = "},
        {"restructured", "SELECT reestructurar(prestamoid, 'ADM') FROM prestamo WHERE prestamoid = "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.forma);
        // 3,000.00 in three monthly instalments, the first due ten days before this month.
        const std::string entrega = AdminScalar("SELECT (" + mes + " - 40)::text");
        const std::string loan = AdminScalar(
            "SELECT iprestamo('PIS', 'ADM', 'ADM', 1, 0, 6, 2, 1, 1, 1, '', 3, 36, 72, '" + entrega + "', '', (" +
            mes + " - 10)::text, 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 3000, '" + entrega +
            "', 0, 4, '', '', '', '', 'CAPITAL', '', 1)");
        AdminScalar("SELECT fdispersacredito(0, 6, 0, 0, 'ADM', '" + entrega + "', 'AA', 0, 0, " + loan + ", 3000)");
        AdminScalar("SELECT fabonoprestamo(ztransaccionsiguiente(1), p.clienteid, 0, 0, p.prestamoid, 'ADM', "
                    "x.fechavencimiento::text, x.capital, x.interes, 0, x.iva + o.iva, t.total, t.total, 0, 0, 0, 0, "
                    "x.seguro, '', x.noamortizacion) "
                    "FROM prestamo p JOIN amortizacion x USING (prestamoid) "
                    "CROSS JOIN LATERAL (SELECT zivaotros(x.seguro, ztasaivaotros(p)) AS iva) o "
                    "CROSS JOIN LATERAL (SELECT x.capital + x.interes + x.iva + o.iva + x.seguro AS total) t "
                    "WHERE p.prestamoid = " + loan + " AND x.noamortizacion = 1");
        const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + loan);
        auto fila = [&] {
            for (const Strings &r : Rows("select * from ranaliticocreditos(0, " + periodo + ");"))
                if (r[6] == noprestamo)
                    return r;
            return Strings();
        };
        const Strings antes = fila();
        ASSERT_EQ(antes.size(), static_cast<size_t>(kCreditos));
        ASSERT_EQ(antes[22] + " " + antes[24],
                  AdminScalar("SELECT x.capital + x.interes + x.iva + x.seguro + zivaotros(x.seguro, ztasaivaotros(p)) "
                              "|| ' ' || x.fechavencimiento FROM prestamo p JOIN amortizacion x USING (prestamoid) "
                              "WHERE p.prestamoid = " + loan + " AND x.noamortizacion = 2 AND x.interes > 0 "
                              "AND x.seguro > 0"));
        AdminScalar(c.liquida + loan);
        ASSERT_EQ(AdminScalar("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = " + loan), "6");
        EXPECT_EQ(fila(), antes);
    }
}

// A loan paid out last month whose payout is taken back this month stood at last month's end, as the portfolio
// keeps it: last month's row still gives its schedule's figures (the minimum payment and its due date, the
// month's interest), the same before and after the cancellation.
TEST_F(AnaliticosDbTest, APayoutTakenBackAfterTheMonthKeepsTheMonthsFigures)
{
    const std::string mes = "date_trunc('month', current_date)::date";
    const std::string periodo = AdminScalar("SELECT to_char(" + mes + " - 1, 'YYYY, FMMM')");
    const std::string entrega = AdminScalar("SELECT (" + mes + " - 20)::text");
    const std::string loan = AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 6, 2, 1, 1, 1, '', 3, 36, 72, '" + entrega + "', '', (" + mes +
        " + 10)::text, 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 3000, '" + entrega +
        "', 0, 4, '', '', '', '', 'CAPITAL', '', 1)");
    AdminScalar("SELECT fdispersacredito(0, 6, 0, 0, 'ADM', '" + entrega + "', 'AA', 0, 0, " + loan + ", 3000)");
    const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + loan);
    auto fila = [&] {
        for (const Strings &r : Rows("select * from ranaliticocreditos(0, " + periodo + ");"))
            if (r[6] == noprestamo)
                return r;
        return Strings();
    };
    const Strings antes = fila();
    ASSERT_EQ(antes.size(), static_cast<size_t>(kCreditos));
    ASSERT_NE(antes[22], "");
    AdminExec("SELECT fcanceladispercion(current_date::text, 'ADM', (SELECT f.folio FROM movimientocontrato m "
              "JOIN folio f USING (folioid) WHERE m.tipo = 'DIS' AND m.referenciaid = " + loan + "), 'OTRO SOCIO', "
              "'ADM')");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM entregacancelada WHERE prestamoid = " + loan), "1");
    EXPECT_EQ(fila(), antes);
}

// The payment columns against the payments themselves, loan by loan, through the end of the year: the next
// instalment after the date (its whole amount and due date), the other charges collected in the month, and the
// last day up to the date with capital paid and with interest paid, each with all that day's payments of it;
// the payments are those that stood at the date (one cancelled after it did, as in the portfolio).
TEST_F(AnaliticosDbTest, PaymentsAndTheNextInstalmentLoanByLoan)
{
    for (int periodo = 8; periodo <= 12; ++periodo) {
        const std::string p = std::to_string(periodo);
        const std::vector<Strings> rows = Rows("select * from ranaliticocreditos(0, 2026, " + p + ");");
        const std::string fin = "(zfechasperiodo(2026, " + p + ")).final";
        const std::string pagos = "FROM abonoprestamo b WHERE b.prestamoid = k.prestamoid AND (b.cancelado = 0 OR "
                                  "zabonocancelado(b) > " + fin + ") AND b.fecha <= " + fin;
        const std::vector<std::vector<std::string>> esperado = AdminRows(
            "SELECT k.noprestamo, n.importe, n.fechavencimiento, "
            "(SELECT sum(b.otros) " + pagos + " AND b.fecha >= (zfechasperiodo(2026, " + p + ")).inicial), "
            "c.fecha, (SELECT sum(b.capital) " + pagos + " AND b.fecha = c.fecha), "
            "i.fecha, (SELECT sum(b.interes) " + pagos + " AND b.fecha = i.fecha) "
            "FROM cartera_al(" + fin + ", 0) k "
            "LEFT JOIN LATERAL (SELECT x.capital + x.interes + x.iva + x.seguro + x.otros AS importe, x.fechavencimiento "
            "  FROM amortizacion x WHERE x.prestamoid = k.prestamoid AND x.fechavencimiento > " + fin +
            "  ORDER BY x.noamortizacion LIMIT 1) n ON true "
            "CROSS JOIN LATERAL (SELECT (SELECT max(b.fecha) " + pagos + " AND b.capital > 0) AS fecha) c "
            "CROSS JOIN LATERAL (SELECT (SELECT max(b.fecha) " + pagos + " AND b.interes > 0) AS fecha) i "
            "WHERE k.estatus IN (3, 4) ORDER BY k.sucursalid, k.noprestamo COLLATE \"C\", k.prestamoid");
        ASSERT_EQ(rows.size(), esperado.size()) << periodo;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Strings &r = rows[i];
            const std::vector<std::string> &e = esperado[i];
            SCOPED_TRACE(e[0] + " " + p);
            ASSERT_EQ(r[6], e[0]);
            EXPECT_DOUBLE_EQ(std::stod(r[22]), std::stod(Num(e[1])));
            EXPECT_EQ(r[24], e[2]);
            EXPECT_DOUBLE_EQ(std::stod(r[34]), std::stod(Num(e[3])));
            EXPECT_EQ(r[44], e[4]);
            EXPECT_DOUBLE_EQ(std::stod(r[45]), std::stod(Num(e[5])));
            EXPECT_EQ(r[46], e[6]);
            EXPECT_DOUBLE_EQ(std::stod(r[47]), std::stod(Num(e[7])));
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
    AdminExec(
        "INSERT INTO garantia (prestamoid, tipogarantiaid, contratoid, valorcomercial, fechaavaluo, ultimoavaluo) "
        "VALUES (" +
        prestamo + ", 2, " + contrato +
        ", 0, NULL, NULL), "
        "(" +
        prestamo +
        ", 8, NULL, 350000, '2026-02-10', '2026-10-01'), "
        "(" +
        prestamo +
        ", 8, NULL, 50000, '2026-03-01', NULL), "
        "(" +
        prestamo +
        ", 7, NULL, 0, '2026-02-12', '2026-02-12');"
        "UPDATE garantia SET valorebc = 145000 WHERE prestamoid = " +
        prestamo +
        " AND tipogarantiaid = 7;"
        "UPDATE prestamo SET reciprocidad = 1250.50 WHERE prestamoid = " +
        prestamo +
        ";"
        "UPDATE cliente SET empresaid = (SELECT min(empresaid) FROM empresa WHERE empresaid > 1) "
        "WHERE curp = 'MUAL800915MPLXVR05';");
    const std::vector<Strings> rows = Rows("select * from ranaliticocreditos(1, 2026, 11);");
    const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + prestamo);
    const Strings *r = nullptr;
    for (const Strings &row : rows)
        if (row[6] == noprestamo)
            r = &row;
    ASSERT_NE(r, nullptr);
    const std::string ahorro = AdminScalar(
        "SELECT sum(importe) FROM movimientocontrato WHERE contratoid = " + contrato + " AND fecha <= '2026-11-30'");
    EXPECT_EQ((*r)[35], "1250.50");
    EXPECT_EQ(std::stod((*r)[36]), std::stod(Num(ahorro)));
    EXPECT_EQ((*r)[37], "400000.00");
    EXPECT_EQ((*r)[38], "2026-10-01");
    EXPECT_EQ((*r)[40], "145000.00");
    const double pct = std::stod((*r)[53]);
    const double cubierto = std::min(std::stod(Num(ahorro)), std::stod((*r)[25]) + std::stod((*r)[26]));
    EXPECT_NEAR(std::stod((*r)[54]), std::round(cubierto * pct) / 100, 0.0051);
    EXPECT_NEAR(std::stod((*r)[54]) + std::stod((*r)[55]), std::stod((*r)[56]), 0.001);
    EXPECT_EQ((*r)[65], AdminScalar("SELECT nombre FROM empresa WHERE empresaid = (SELECT min(empresaid) FROM empresa "
                                    "WHERE empresaid > 1)"));
    EXPECT_EQ((*r)[63], Latin1(u8"SANTA MARÍA TONANTZINTLA"));
    for (int vacia : {33, 39, 41, 51, 58, 59})
        EXPECT_EQ((*r)[vacia], "") << "column " << vacia << " is not held";
}

// The year and period the ledger reports accept; anything else is refused with its message.
TEST_F(AnaliticosDbTest, RefusesAYearOrPeriodTheLedgerHasNot)
{
    struct Case
    {
        const char *args;
        const char *message;
    } cases[] = {
        {"0, 2026, 14", u8"Periodo inválido: 14"},
        {"0, 2026, 0", u8"Periodo inválido: 0"},
        {"1, 0, 3", u8"Ejercicio inválido: 0"},
        {"0, 2016, 3", u8"Ejercicio inválido: 2016"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Refusal(std::string("select * from ranaliticocreditos(") + c.args + ");"), Latin1(c.message))
            << c.args;
    EXPECT_EQ(Refusal("select * from ranaliticocreditos(0, 2026, 13);"), "") << "the closing period is the year's end";
}

// With the deposit accounts moved only by contracts, at every month's end of 2026: one row per contract open
// that day (captacion_al's), and the capital of each product's ledger account is the balance of the ledger
// account that product's contracts move, as the contracts' movements give it.
TEST_F(AnaliticosDbTest, DepositsReconcileWithTheLedger)
{
    DepositsOnlyFromContracts();
    for (int periodo = 1; periodo <= 12; ++periodo) {
        SCOPED_TRACE(periodo);
        const std::string p = std::to_string(periodo);
        const std::vector<Strings> rows = Rows("select * from ranaliticocaptacion(0, 2026, " + p + ");");
        const std::string fin = AdminScalar("SELECT (zfechasperiodo(2026, " + p + ")).final");
        ASSERT_EQ(std::to_string(rows.size()), AdminScalar("SELECT count(*) FROM captacion_al('" + fin + "', 0)"));
        std::map<std::string, double> porCuenta;
        double total = 0;
        for (const Strings &r : rows) {
            ASSERT_EQ(r.size(), 18u);
            for (const std::string &v : r)
                EXPECT_EQ(v.find_first_of("|\r\n"), std::string::npos) << v;
            EXPECT_NEAR(std::stod(r[7]), std::stod(r[5]) + std::stod(r[6]), 0.001) << r[17];
            porCuenta[AdminScalar("SELECT rtrim(cuentamovimiento) FROM productop WHERE descripcion = '" +
                                  std::string(r[3]) + "'")] += std::stod(r[5]);
            total += std::stod(r[5]);
        }
        EXPECT_NEAR(total, std::stod(AdminScalar("SELECT sum(saldo) FROM captacion_al('" + fin + "', 0)")), 0.001);
        for (const auto &[cuenta, capital] : porCuenta) {
            const std::string libro = AdminScalar("SELECT -saldofinal FROM zsaldosperiodos(0, 2026, " + p + ", " + p +
                                                  ") WHERE rtrim(cuenta) = '" + cuenta + "'");
            EXPECT_NEAR(capital, std::stod(libro), 0.001) << cuenta;
        }
        EXPECT_GE(porCuenta.size(), 2u);
    }
}

// A deposit of 2,345.60 sent to a bank account on 13 November 2026 leaves the clearing contract that much
// below zero (nothing credits it back), while the ledger's clearing account nets to zero: every deposit report,
// consolidated and for the head office, still gives the balance of the deposits' ledger accounts (savings
// 210101 and 210102, term 210201), and R08 B-0821 has no line for the clearing account.
TEST_F(AnaliticosDbTest, ABankRoutedDepositLeavesTheDepositReportsAtTheLedgers)
{
    DepositsOnlyFromContracts();
    RegisterToBank(2, 2345.60, cFecha().Set(2026, 11, 13));
    ASSERT_EQ(AdminScalar("SELECT sum(m.importe) FROM movimientocontrato m JOIN contrato k USING (contratoid) "
                          "WHERE k.clienteid = 1 AND k.productopid = 'RE' AND m.fecha <= '2026-11-30'"),
              "-2345.60");
    const std::string vista = "'210101', '210102'", todos = "'210101', '210102', '210201'";
    const auto campo = [](const char *funcion, const char *nombre) {
        return std::string("SELECT replace(substring(f.t FROM '/T \\(") + nombre +
               "\\) /V \\(([^)]*)\\)'), ',', '') FROM " + funcion + "(@, 2026, 11, 0) AS f(t)";
    };
    const struct
    {
        const char *reporte;
        std::string cifra; // @ is the branch
        std::string cuentas;
    } cases[] = {
        {"R08 A-0811 savings", campo("r08a0811", "captacion_2_2"), vista},
        {"R08 A-0811 total", campo("r08a0811", "captacion_6_2"), todos},
        {"R08 A-0815 total", campo("r08a0815", "plazo_4_8"), todos},
        {"R20 A-2011 demand", campo("r20a2011", "liquidez_5_1"), vista},
        {"R08 B-0821", "SELECT sum(monto) FROM r08b0821(@, 2026, 11)", todos},
        {"analitico", "SELECT sum(capital) FROM ranaliticocaptacion(@, 2026, 11) WHERE tipodeposito IN ('1', '2')",
         todos},
        {"comite", "SELECT sum(capital) FROM rcaptacioncomite(@, 2026, 11)", todos},
        {"comite 2", "SELECT sum(capital) FROM rcaptacioncomite2(@, 2026, 11)", todos},
    };
    for (const std::string sucursal : {"0", "1"})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.reporte) + " " + sucursal);
            std::string cifra = c.cifra;
            cifra.replace(cifra.find('@'), 1, sucursal);
            EXPECT_EQ(AdminScalar("SELECT (" + cifra + ")::numeric(18,2)"),
                      AdminScalar("SELECT (-sum(saldofinal))::numeric(18,2) FROM zsaldosperiodos(" + sucursal +
                                  ", 2026, 11, 11) WHERE rtrim(cuenta) IN (" + c.cuentas + ")"));
        }
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM r08b0821(0, 2026, 11) WHERE clasificacioncontable = '230203'"), "0");
}

// The last deposit is one that stood at the period's end (November 2026): a withdrawal cancelled the same day
// credits the account but deposits nothing, a deposit cancelled the same day never stood, one cancelled after
// the month stood at its end. The analytic report and the committee's give the same day.
TEST_F(AnaliticosDbTest, TheLastDepositIsOneThatStoodAtThePeriodsEnd)
{
    struct Paso
    {
        int dia;
        double importe;       // a deposit, or a withdrawal when negative
        const char *cancela;  // when its folio is cancelled: "" never, "dia" the same day, "hoy" today
    };
    const struct
    {
        const char *caso;
        std::vector<Paso> pasos;
        const char *ultimo;
    } cases[] = {
        {"a withdrawal cancelled", {{13, 500, ""}, {20, -200, "dia"}}, "2026-11-13"},
        {"a deposit cancelled", {{13, 300, ""}, {20, 100, "dia"}}, "2026-11-13"},
        {"a deposit cancelled after the month", {{13, 300, ""}, {20, 100, "hoy"}}, "2026-11-20"},
    };
    const size_t n = sizeof cases / sizeof cases[0];
    // Savings accounts of their own clients that nothing moves from November on.
    const std::vector<std::vector<std::string>> cuentas = AdminRows(
        "SELECT k.clienteid, k.nocontrato, btrim(c.clave) FROM contrato k JOIN cliente c USING (clienteid) "
        "WHERE k.productopid = 'AA' AND k.estatuscontratoid = 1 AND k.sucursalid = 1 AND k.clienteid > 1 "
        "AND coalesce(k.fechacontrato, k.fechaalta::date) < '2026-11-01' AND NOT EXISTS (SELECT 1 FROM "
        "movimientocontrato m WHERE m.contratoid = k.contratoid AND m.fecha >= '2026-11-01') "
        "ORDER BY k.contratoid LIMIT " + std::to_string(n));
    ASSERT_EQ(cuentas.size(), n);
    const std::string hoy = AdminScalar("SELECT current_date::text");
    for (size_t i = 0; i < n; ++i)
        for (const Paso &p : cases[i].pasos) {
            const std::string folio = PostAtTill(cFecha().Set(2026, 11, p.dia),
                                                 ContratoDe(std::stoi(cuentas[i][0]), "AA"), "AA", p.importe);
            if (*p.cancela)
                AdminScalar("SELECT fcancelafolio('" +
                            (std::string(p.cancela) == "hoy" ? hoy : "2026-11-" + std::to_string(p.dia)) +
                            "', 'ADM', " + folio + ", 'CAPTURA ERRONEA', 'ADM')");
        }
    std::map<std::string, std::string> analitico, comite;
    for (const Strings &r : Rows("select * from ranaliticocaptacion(1, 2026, 11);"))
        analitico[r[0] + "/" + r[17]] = r[16];
    for (const Strings &r : Rows("select * from rcaptacioncomite(1, 2026, 11);"))
        comite[r[0] + "/" + r[2]] = r[6];
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].caso);
        const std::string cuenta = cuentas[i][2] + "/" + cuentas[i][1];
        EXPECT_EQ(analitico[cuenta], cases[i].ultimo);
        EXPECT_EQ(comite[cuenta], cases[i].ultimo);
    }
}

// A loan's payment columns at the period's end (November 2026) take the payments that stood then, as its last
// payment (from the portfolio) does: the second instalment, with its insurance, paid on its due day in November
// and cancelled the same day never stood, so the last capital and interest are October's and the month
// collected no other charges; cancelled after the month, it stood at its end as if never cancelled.
TEST_F(AnaliticosDbTest, TheLastLoanPaymentIsOneThatStoodAtThePeriodsEnd)
{
    AdminExec("CREATE TEMP TABLE zt AS SELECT * FROM productoa WHERE producto = 'PI';"
              "UPDATE zt SET producto = 'PIS', descripcion = 'CREDITO CON SEGURO', aplicaseguro = true, "
              "porcentajeseguro = 3;"
              "INSERT INTO productoa SELECT * FROM zt;");
    const struct
    {
        const char *caso;
        const char *cliente;
        const char *cancela; // when November's folio is cancelled: "" never, "dia" the same day, "hoy" today
        int ultimo;          // the instalment whose payment is the last that stood on 30 November
    } cases[] = {
        {"a payment that stands", "4", "", 2},
        {"a payment cancelled the same day", "5", "dia", 1},
        {"a payment cancelled after the month", "6", "hoy", 2},
    };
    const std::string hoy = AdminScalar("SELECT current_date::text");
    std::vector<std::string> ids, prestamos;
    for (const auto &c : cases) {
        // 6,000.00 in four monthly instalments from 15 October, each instalment paid at the till on its due day
        // with its insurance and that insurance's tax.
        const std::string loan = AdminScalar(
            "SELECT iprestamo('PIS', 'ADM', 'ADM', 1, 0, " + std::string(c.cliente) + ", 2, 1, 1, 1, '', 4, 36, 72, "
            "'2026-09-15', '', '2026-10-15', 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, "
            "'2026-09-15', 0, 4, '', '', '', '', 'CAPITAL', '', 1)");
        AdminScalar("SELECT fdispersacredito(0, " + std::string(c.cliente) + ", 0, 0, 'ADM', '2026-09-15', 'AA', 0, 0, " +
                    loan + ", 6000)");
        std::string abono;
        for (int n : {1, 2})
            abono = AdminScalar(
                "SELECT fabonoprestamo(ztransaccionsiguiente(1), p.clienteid, 0, 0, p.prestamoid, 'ADM', "
                "x.fechavencimiento::text, x.capital, x.interes, 0, x.iva + o.iva, t.total, t.total, 0, 0, 0, 0, "
                "x.seguro, '', x.noamortizacion) "
                "FROM prestamo p JOIN amortizacion x USING (prestamoid) "
                "CROSS JOIN LATERAL (SELECT zivaotros(x.seguro, ztasaivaotros(p)) AS iva) o "
                "CROSS JOIN LATERAL (SELECT x.capital + x.interes + x.iva + o.iva + x.seguro AS total) t "
                "WHERE p.prestamoid = " + loan + " AND x.noamortizacion = " + std::to_string(n));
        ASSERT_EQ(AdminScalar("SELECT fecha::text || ' ' || (otros > 0) FROM abonoprestamo WHERE abonoprestamoid = " +
                              abono),
                  "2026-11-14 true");
        if (*c.cancela)
            AdminScalar("SELECT fcancelafolio('" + (std::string(c.cancela) == "hoy" ? hoy : "2026-11-14") +
                        "', 'ADM', f.folio, 'CAPTURA ERRONEA', 'ADM') FROM abonoprestamo b JOIN folio f USING "
                        "(folioid) WHERE b.abonoprestamoid = " + abono);
        prestamos.push_back(AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + loan));
        ids.push_back(loan);
    }
    std::map<std::string, Strings> filas;
    for (const Strings &r : Rows("select * from ranaliticocreditos(0, 2026, 11);"))
        filas[r[6]] = r;
    for (size_t i = 0; i < prestamos.size(); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.caso);
        ASSERT_EQ(filas.count(prestamos[i]), 1u);
        const Strings &r = filas[prestamos[i]];
        // The last payment that stood: its day for capital and for interest, what it paid of each, and the
        // insurance collected in November.
        EXPECT_EQ(r[44] + " " + r[45] + " " + r[46] + " " + r[47] + " " + r[34],
                  AdminScalar("SELECT b.fecha || ' ' || b.capital || ' ' || b.fecha || ' ' || b.interes || ' ' || "
                              "CASE WHEN b.fecha >= '2026-11-01' THEN b.otros ELSE 0.00 END FROM abonoprestamo b "
                              "JOIN amortizacion x ON x.prestamoid = b.prestamoid AND x.noamortizacion = " +
                              std::to_string(c.ultimo) + " AND b.fecha = x.fechavencimiento WHERE b.prestamoid = " +
                              ids[i]));
        EXPECT_EQ(r[48], r[44]) << "the last payment is the last capital payment";
    }
}

// The interest the accrual rule gives, which nothing posts: each savings contract's is the savings accrual
// list's for its month, each investment's month the investments' accrual list's; Muñoz's 20,000.00 at 7 % from
// 5 October 2026 for 182 days has earned its days to each period's end.
TEST_F(AnaliticosDbTest, DepositInterestByTheAccrualRule)
{
    for (int periodo : {3, 9, 11}) {
        const std::string p = std::to_string(periodo);
        std::map<std::string, std::string> lista;
        for (const Strings &r : Rows("select clave, producto, interesdevengado, saldopromedio "
                                     "from sdevengamientoahorro(0, 2026, " +
                                     p + ");"))
            lista[r[0] + "/" + r[1]] = r[2] + " " + r[3];
        int vistos = 0;
        for (const Strings &r : Rows("select * from ranaliticocaptacion(0, 2026, " + p + ");")) {
            if (r[4] != "1" || r[0].empty() || std::stod(r[9]) == 0)
                continue;
            const std::string producto =
                AdminScalar("SELECT productopid FROM productop WHERE descripcion = '" + r[3] + "'");
            EXPECT_EQ(r[6] + " " + r[9], lista[r[0] + "/" + producto]) << r[0] << " " << periodo;
            EXPECT_EQ(r[8], r[6]) << "a savings account's month is what it earned";
            ++vistos;
        }
        EXPECT_GT(vistos, 0);
        std::map<std::string, std::string> inversiones;
        for (const Strings &r :
             Rows("select clave, interesdevengado from sdevengamientoinversion(0, 2026, " + p + ");"))
            inversiones[r[0]] = r[1];
        // An investment funded on the period's last day has earned nothing in it, and the accrual list leaves it
        // out (the demo funds two investments on days counted from its install day).
        for (const Strings &r : Rows("select * from ranaliticocaptacion(0, 2026, " + p + ") where tipodeposito = '2';"))
            EXPECT_EQ(r[8], inversiones.count(r[0]) ? inversiones[r[0]] : "0.00") << r[0] << " " << periodo;
    }
    struct Case
    {
        int periodo;
        const char *devengado;
        const char *mes;
        const char *porVencer;
    } cases[] = {{10, "101.11", "101.11", "156"}, {11, "217.78", "116.67", "126"}, {12, "338.33", "120.55", "95"}};
    for (const Case &c : cases) {
        const std::vector<Strings> rows = Rows("select * from ranaliticocaptacion(0, 2026, " +
                                               std::to_string(c.periodo) + ") where tasa = 7 and capital = 20000;");
        ASSERT_EQ(rows.size(), 1u) << c.periodo;
        const Strings &r = rows[0];
        EXPECT_EQ(r[0], AdminScalar("SELECT btrim(clave) FROM cliente WHERE curp = 'MUAL800915MPLXVR05'"));
        EXPECT_EQ(r[4], "2");
        EXPECT_EQ(r[6] + " " + r[8] + " " + r[15], std::string(c.devengado) + " " + c.mes + " " + c.porVencer)
            << c.periodo;
        EXPECT_EQ(r[12] + " " + r[13] + " " + r[14] + " " + r[16], "182 2026-10-05 2027-04-05 2026-10-05");
    }
    EXPECT_TRUE(Rows("select * from ranaliticocaptacion(0, 2026, 9) where tasa = 7 and capital = 20000;").empty())
        << "not yet opened";
}

// 50,000.00 at 7.25 % for 90 days funded on the 17th of the month before last, its funding cancelled today and
// the investment funded again the same day (which moves its dates to today): each month it ran before gives, in
// both reports, the interest it gave before; and the analytic report's month is what it earned by the month's
// end less what it had earned by the month before's, in every month one funding held its money through.
TEST_F(AnaliticosDbTest, AnInvestmentFundedAgainKeepsItsPastMonthsInterest)
{
    const std::string fondeo =
        AdminScalar("SELECT ((date_trunc('month', current_date) - interval '2 months')::date + 16)::text");
    const std::string id = AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, 5, 'ADM', 0, 0, '" + fondeo +
                                       "', (date '" + fondeo + "' + 90)::text, 50000, 7.25, 1, '', 0, 0, 0, 4)");
    const auto fondea = [&](const std::string &dia) {
        AdminScalar("SELECT fdeposito(ztransaccionsiguiente(1), 5, 0, " + id + ", 'ADM', '" + dia +
                    "', 'PF', 50000, 50000, 'DEPOSITO DE INVERSION')");
    };
    fondea(fondeo);
    const std::string clave = AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = 5");
    const std::string nocontrato = AdminScalar("SELECT nocontrato FROM contrato WHERE contratoid = " + id);
    // The month so many from this one as the reports' year and period.
    const auto periodo = [&](int meses) {
        return AdminScalar("SELECT to_char(date_trunc('month', current_date) + interval '" + std::to_string(meses) +
                           " months', 'YYYY, FMMM')");
    };
    // The analytic report's interest of the month and interest earned at its end, and the committee's interest
    // of the month; empty where the investment is not listed.
    const auto cifras = [&](int meses) {
        std::vector<std::string> v(3);
        for (const Strings &r : Rows("select * from ranaliticocaptacion(1, " + periodo(meses) + ");"))
            if (r[0] == clave && r[17] == nocontrato)
                v[0] = r[8], v[1] = r[6];
        for (const Strings &r : Rows("select * from rcaptacioncomite(1, " + periodo(meses) + ");"))
            if (r[0] == clave && r[2] == nocontrato)
                v[2] = r[15];
        return v;
    };
    const int pasados[] = {-2, -1};
    std::map<int, std::vector<std::string>> antes;
    for (int meses : pasados) {
        antes[meses] = cifras(meses);
        ASSERT_GT(std::stod(Num(antes[meses][0])), 0) << meses;
        ASSERT_EQ(antes[meses][2], antes[meses][0]) << meses;
    }

    AdminScalar("SELECT fcancelafolio(current_date::text, 'ADM', f.folio, 'ERROR DE CAPTURA', 'ADM') "
                "FROM movimientocontrato m JOIN folio f ON f.folioid = m.folioid "
                "WHERE m.tipo = 'INV' AND m.contratoid = " + id);
    fondea(AdminScalar("SELECT current_date::text"));
    ASSERT_EQ(AdminScalar("SELECT fechacontrato = current_date FROM contrato WHERE contratoid = " + id), "t");

    for (int meses : pasados)
        EXPECT_EQ(cifras(meses), antes[meses]) << periodo(meses);
    // The first funding's months and the month after the second's.
    for (int meses : {-2, -1, 1}) {
        const std::vector<std::string> mes = cifras(meses), anterior = cifras(meses - 1);
        EXPECT_NEAR(std::stod(Num(mes[0])), std::stod(Num(mes[1])) - std::stod(Num(anterior[1])), 0.001)
            << periodo(meses);
    }
}

// The deposits' report takes the same year and period as the ledger reports.
TEST_F(AnaliticosDbTest, DepositsRefuseAYearOrPeriodTheLedgerHasNot)
{
    EXPECT_EQ(Refusal("select * from ranaliticocaptacion(0, 2026, 14);"), Latin1(u8"Periodo inválido: 14"));
    EXPECT_EQ(Refusal("select * from ranaliticocaptacion(1, 0, 3);"), Latin1(u8"Ejercicio inválido: 0"));
}
