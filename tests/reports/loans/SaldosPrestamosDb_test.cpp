// The loan balance functions on the real database: their totals against the portfolio and the ledger, the
// payments that stood at the date, the catalogue positions, the guarantee deposit at the date, the company
// filter, the common-risk ties and the refusals.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "reports/loans/SaldosPrestamosTestSupport.h"

namespace {

std::vector<Strings> Saldos(const std::string& fecha, const std::string& filtros = "-1, '', '', 0, 0")
{
    return Rows("select * from rsaldoprestamos(0, '', '', '" + fecha + "', " + filtros + ");");
}

// The common risk of the first half (or of other dates): each row's key and amount.
std::string RiesgoComun(const std::string& desde = "2026-01-01", const std::string& hasta = "2026-06-30")
{
    std::string out;
    for (const Strings& r : Rows("select * from rriesgocomun(0, '" + desde + "', '" + hasta + "');"))
        out += r[0] + ":" + r[2] + " ";
    return out;
}

} // namespace

// At every month's end of the demo year: Σ SALDO of the balances = Σ balance of the loans by status = Σ
// principal of the portfolio = the ledger balance of the products' loan accounts.
TEST_F(SaldosPrestamosTest, TotalsAgreeWithThePortfolioAndTheLedger)
{
    for (int mes = 1; mes <= 12; ++mes) {
        const std::string fecha = AdminScalar("SELECT (make_date(2026, " + std::to_string(mes) +
                                              ", 1) + interval '1 month' - interval '1 day')::date::text");
        SCOPED_TRACE(fecha);
        const long long saldos = SumOf(Saldos(fecha), 18);
        const long long porEstatus = SumOf(Rows("select * from rsaldosprestamos2(0, '" + fecha + "', '', 0);"), 6);
        const long long cartera = SumOf(AdminRows("SELECT coalesce(sum(saldoinsoluto), 0) FROM cartera_al('" + fecha +
                                                  "', 0)"), 0);
        const long long mayor = SumOf(
            AdminRows("SELECT coalesce(sum(s.saldofinal), 0) FROM zsaldos(0, 2026, " + std::to_string(mes) +
                      ") s WHERE btrim(s.cuenta) IN (SELECT btrim(cuentaactivovigente) FROM productoa UNION SELECT "
                      "btrim(cuentaactivovencida) FROM productoa)"),
            0);
        EXPECT_EQ(saldos, cartera);
        EXPECT_EQ(porEstatus, cartera);
        EXPECT_EQ(mayor, cartera);
    }
    // The fixture's first half (15,776.39) and the demo's loan to Rosa Elena Muñoz, half paid (10,590.49).
    EXPECT_EQ(SumOf(Saldos(kCorte), 18), 2636688);
    // Current and overdue split the loans in force.
    EXPECT_EQ(Rows("select * from rsaldosprestamos2(0, '2026-06-30', '', 1);").size() +
                  Rows("select * from rsaldosprestamos2(0, '2026-06-30', '', 2);").size(),
              Rows("select * from rsaldosprestamos2(0, '2026-06-30', '', -1);").size());
}

// Positions rank the catalogue by ascending id: with classifications 2 and 5 only, position 2 is id 5 and
// position 1 id 2; a position past the end keeps nothing. Status n + 1 is the current and paid loans.
TEST_F(SaldosPrestamosTest, CataloguePositionsAreRanksByAscendingId)
{
    AdminExec("INSERT INTO clasificacioncredito (clasificacioncreditoid, descripcion) VALUES (5, 'MICROCREDITO'); "
              "UPDATE productoa SET clasificacioncreditoid = 5 WHERE clasificacioncreditoid <> 2; "
              "UPDATE prestamo SET clasificacioncreditoid = 5 WHERE clasificacioncreditoid <> 2; "
              "DELETE FROM clasificacioncredito WHERE clasificacioncreditoid NOT IN (2, 5);");
    // Each row's key and the letters of its loan number (its product).
    auto claves = [](const std::vector<Strings>& rows) {
        std::string out;
        for (const Strings& r : rows) out += r[0] + "/" + r[4].substr(0, r[4].find_first_of("0123456789")) + " ";
        return out;
    };
    EXPECT_EQ(claves(Saldos(kCorte, "2, '', '', 0, 0")), "/PI MTZ000003/PI MTZ000011/PI MTZ000015/PIT ");
    EXPECT_EQ(claves(Saldos(kCorte, "1, '', '', 0, 0")), "MTZ000015/PG MTZ000016/PG ");
    EXPECT_TRUE(Saldos(kCorte, "3, '', '', 0, 0").empty());
    EXPECT_EQ(Saldos(kCorte, "0, '<TODOS>', '<TODOS>', 0, 0").size(), 6u);
    // Product and promoter in any case; the key range inclusive, in capitals.
    EXPECT_EQ(claves(Saldos(kCorte, "-1, 'pg', ' ges ', 0, 0")), "");
    EXPECT_EQ(claves(Saldos(kCorte, "-1, 'pit', 'adm', 0, 0")), "MTZ000015/PIT ");
    EXPECT_EQ(Rows("select * from rsaldoprestamos(0, 'mtz000011', 'MTZ000015 ', '2026-06-30', -1, '', '', 0, 0);").size(),
              3u);
    EXPECT_TRUE(Rows("select * from rsaldoprestamos(0, 'O''BRIEN', '', '2026-06-30', -1, '', '', 0, 0);").empty());

    const std::vector<Strings> pagados = Rows("select * from rprestamos(0, '2026-01-01', '2026-12-31', '', '', '', 8, '');");
    const size_t vigentes = Rows("select * from rprestamos(0, '2026-01-01', '2026-12-31', '', '', '', 3, '');").size();
    const size_t liquidados = Rows("select * from rprestamos(0, '2026-01-01', '2026-12-31', '', '', '', 6, '');").size();
    EXPECT_EQ(pagados.size(), vigentes + liquidados);
    EXPECT_GT(liquidados, 0u);
    for (const Strings& r : pagados) EXPECT_TRUE(r[7] == "VIGENTE" || r[7] == "LIQUIDADO") << r[7];
    EXPECT_TRUE(Rows("select * from rprestamos(0, '2026-01-01', '2026-12-31', '', '', '', 9, '');").empty());
}

// A payment counts in the balances at a date when it stood then, as the portfolio counts it: on 10 June three
// borrowers pay at the till all they owe overdue. On 30 June the last instalment paid and the total paid take
// the payment that stands and the one cancelled after the date; the one cancelled the same day leaves them as
// they were.
TEST_F(SaldosPrestamosTest, APaymentCancelledAfterTheDateStoodAtIt)
{
    const struct
    {
        const char* caso;
        int cliente;
        const char* producto;
        const char* cancela; // when the folio is cancelled: "" never, "dia" the same day, "hoy" today
    } cases[] = {
        {"a payment that stands", 4, "PI", ""},
        {"a payment cancelled the same day", 11, "PI", "dia"},
        {"a payment cancelled after the date", 15, "PIT", "hoy"},
    };
    // The last instalment paid and the total paid of a loan's row.
    const auto pagado = [](const std::string& noprestamo) {
        for (const Strings& r : Saldos(kCorte))
            if (r[4] == noprestamo) return r[8] + " " + r[27];
        return std::string("none");
    };
    const std::string hoy = AdminScalar("SELECT current_date::text");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        const std::string loan = AdminScalar("SELECT prestamoid FROM prestamo WHERE clienteid = " +
                                             std::to_string(c.cliente) + " AND producto = '" + c.producto +
                                             "' AND fechaentrega < '" + kCorte + "'");
        const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + loan);
        const std::string antes = pagado(noprestamo);
        ASSERT_NE(antes, "none");
        const std::string abono = AdminScalar(
            "SELECT fabonoprestamo(ztransaccionsiguiente(1), " + std::to_string(c.cliente) + ", 0, 0, " + loan +
            ", 'ADM', '2026-06-10', a.capital, a.interes, a.moratorio, a.iva, a.total, a.total, 0, 0, 0, 0, a.otros, "
            "'', a.n) FROM (SELECT sum(d.capital) AS capital, sum(d.interes) AS interes, sum(d.moratorio) AS moratorio, "
            "sum(d.iva) AS iva, sum(d.otros) AS otros, sum(d.capital + d.interes + d.moratorio + d.iva + d.otros) AS "
            "total, max(d.noamortizacion) AS n FROM zadeudo(" + loan + ", '2026-06-10') d WHERE d.vencida) a");
        ASSERT_FALSE(abono.empty());
        if (*c.cancela)
            AdminScalar("SELECT fcancelafolio('" + (std::string(c.cancela) == "hoy" ? hoy : "2026-06-10") +
                        "', 'ADM', f.folio, 'CAPTURA ERRONEA', 'ADM') FROM abonoprestamo b JOIN folio f USING "
                        "(folioid) WHERE b.abonoprestamoid = " + abono);
        // Standing, the payment settled every instalment it reached and adds what it took to the total.
        const std::string conAbono = AdminScalar(
            "SELECT max(x.noamortizacion) || ' ' || (" + antes.substr(antes.find(' ') + 1) + " + b.importe) "
            "FROM abonoprestamo b JOIN abonoprestamodetalle d USING (abonoprestamoid) JOIN amortizacion x USING "
            "(amortizacionid) WHERE b.abonoprestamoid = " + abono + " GROUP BY b.importe");
        EXPECT_EQ(pagado(noprestamo), std::string(c.cancela) == "dia" ? antes : conAbono);
    }
}

// A loan settled after the date shows at the date the instalment it then had: 3,000.00 with insurance in three
// monthly instalments, the first paid on its due day, the loan settled today at the till, renewed or
// restructured. Five days before, the next instalment still owed its interest, tax and insurance, which the
// settlement cancelled since; the row of that day is the same before and after the settlement.
TEST_F(SaldosPrestamosTest, ALoanSettledAfterTheDateKeepsItsNextInstalment)
{
    AdminExec("CREATE TEMP TABLE zt AS SELECT * FROM productoa WHERE producto = 'PI';"
              "UPDATE zt SET producto = 'PIS', descripcion = 'CREDITO CON SEGURO', aplicaseguro = true, "
              "porcentajeseguro = 3;"
              "INSERT INTO productoa SELECT * FROM zt;");
    const struct
    {
        const char* forma;
        const char* cliente;
        const char* liquida;
    } cases[] = {
        {"at the till", "5", "SELECT fabonoprestamo(0, p.clienteid, 0, 0, p.prestamoid, 'ADM', current_date::text, "
                             "p.saldoinsoluto, 0, 0, 0, p.saldoinsoluto, p.saldoinsoluto, 0, 0, 0, 0, 0, "
                             "'LIQUIDACION', 0) FROM prestamo p WHERE p.prestamoid = "},
        {"renewed", "6", "SELECT renovar(prestamoid, 'ADM') FROM prestamo WHERE prestamoid = "},
        {"restructured", "4", "SELECT reestructurar(prestamoid, 'ADM') FROM prestamo WHERE prestamoid = "},
    };
    const std::string fecha = AdminScalar("SELECT (current_date - 5)::text");
    const auto fila = [&](const std::string& noprestamo) {
        for (const Strings& r : Saldos(fecha))
            if (r[4] == noprestamo) return r;
        return Strings();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forma);
        const std::string loan = AdminScalar(
            "SELECT iprestamo('PIS', 'ADM', 'ADM', 1, 0, " + std::string(c.cliente) + ", 2, 1, 1, 1, '', 3, 36, 72, "
            "(current_date - 45)::text, '', (current_date - 15)::text, 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, "
            "0, 'ADM', 3000, (current_date - 45)::text, 0, 4, '', '', '', '', 'CAPITAL', '', 1)");
        AdminScalar("SELECT fdispersacredito(0, " + std::string(c.cliente) + ", 0, 0, 'ADM', (current_date - 45)::text, "
                    "'AA', 0, 0, " + loan + ", 3000)");
        AdminScalar("SELECT fabonoprestamo(ztransaccionsiguiente(1), p.clienteid, 0, 0, p.prestamoid, 'ADM', "
                    "x.fechavencimiento::text, x.capital, x.interes, 0, x.iva + o.iva, t.total, t.total, 0, 0, 0, 0, "
                    "x.seguro, '', x.noamortizacion) "
                    "FROM prestamo p JOIN amortizacion x USING (prestamoid) "
                    "CROSS JOIN LATERAL (SELECT zivaotros(x.seguro, ztasaivaotros(p)) AS iva) o "
                    "CROSS JOIN LATERAL (SELECT x.capital + x.interes + x.iva + o.iva + x.seguro AS total) t "
                    "WHERE p.prestamoid = " + loan + " AND x.noamortizacion = 1");
        const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + loan);
        const Strings antes = fila(noprestamo);
        ASSERT_EQ(antes.size(), 29u);
        // The second instalment with its interest, tax (its insurance's too) and insurance.
        ASSERT_EQ(antes[8] + " " + antes[13] + " " + antes[14] + " " + antes[15] + " " + antes[16],
                  AdminScalar("SELECT '1 ' || x.capital || ' ' || x.interes || ' ' || (x.iva + zivaotros(x.seguro, "
                              "ztasaivaotros(p))) || ' ' || x.seguro FROM prestamo p JOIN amortizacion x USING "
                              "(prestamoid) WHERE p.prestamoid = " + loan + " AND x.noamortizacion = 2 "
                              "AND x.interes > 0 AND x.seguro > 0"));
        AdminScalar(c.liquida + loan);
        ASSERT_EQ(AdminScalar("SELECT estatusprestamoid || ' ' || fechaliquidacion FROM prestamo WHERE prestamoid = " +
                              loan),
                  AdminScalar("SELECT '6 ' || current_date"));
        EXPECT_EQ(fila(noprestamo), antes);
    }
}

// A loan paid out 20 days ago and taken back today at the till stood until yesterday, as the portfolio keeps it:
// the listing of loans paid out up to yesterday gives its row as before the cancellation, whether the loan waits
// again or was paid out again today; the listing up to today has it once, paid out again or not at all.
TEST_F(SaldosPrestamosTest, ListingKeepsAPayoutTakenBackAfterTheDate)
{
    const struct
    {
        const char* caso;
        const char* cliente;
        bool otraVez;
    } cases[] = {{"waiting again", "5", false}, {"paid out again today", "6", true}};
    const std::string desde = AdminScalar("SELECT (current_date - 30)::text");
    const std::string ayer = AdminScalar("SELECT (current_date - 1)::text");
    const std::string hoy = AdminScalar("SELECT current_date::text");
    const auto filas = [&](const std::string& hasta, const std::string& noprestamo) {
        std::vector<Strings> out;
        for (const Strings& r : Rows("select * from rprestamos(0, '" + desde + "', '" + hasta + "', '', '', '', 0, '');"))
            if (r[2] == noprestamo) out.push_back(r);
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        const std::string cliente = c.cliente;
        const std::string loan = AdminScalar(
            "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, " + cliente + ", 2, 1, 1, 1, '', 3, 36, 72, "
            "(current_date - 20)::text, '', (current_date + 10)::text, 1, 30, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, "
            "1, 0, 'ADM', 3000, (current_date - 20)::text, 0, 4, '', '', '', '', 'CAPITAL', '', 1)");
        AdminScalar("SELECT fdispersacredito(0, " + cliente + ", 0, 0, 'ADM', (current_date - 20)::text, 'AA', 0, 0, " +
                    loan + ", 3000)");
        const std::string noprestamo = AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + loan);
        const std::vector<Strings> antes = filas(ayer, noprestamo);
        ASSERT_EQ(antes.size(), 1u);
        EXPECT_EQ(antes[0][7], "VIGENTE");
        AdminScalar("SELECT fcanceladispercion('" + hoy + "', 'ADM', (SELECT f.folio FROM movimientocontrato m JOIN "
                    "folio f USING (folioid) WHERE m.tipo = 'DIS' AND m.referenciaid = " + loan + "), 'OTRO SOCIO', "
                    "'ADM')");
        ASSERT_EQ(AdminScalar("SELECT count(*) FROM entregacancelada WHERE prestamoid = " + loan), "1");
        if (c.otraVez)
            AdminScalar("SELECT fdispersacredito(0, " + cliente + ", 0, 0, 'ADM', '" + hoy + "', 'AA', 0, 0, " + loan +
                        ", 3000)");
        EXPECT_EQ(filas(ayer, noprestamo), antes);
        const std::vector<Strings> conHoy = filas(hoy, noprestamo);
        ASSERT_EQ(conHoy.size(), c.otraVez ? 1u : 0u);
        if (c.otraVez) {
            EXPECT_EQ(conHoy[0][3], hoy);
        }
    }
}

// The guarantee deposit is the pledged account's balance at the date, from its movements, counted once however
// many pledges of the loan name the account.
TEST_F(SaldosPrestamosTest, TheGuaranteeDepositAtTheDate)
{
    const std::string prestamo = AdminScalar("SELECT prestamoid FROM prestamo WHERE clienteid = 15 AND producto = 'PIT' "
                                             "AND fechaentrega = '2026-04-01'");
    const std::string contrato = AdminScalar("SELECT contratoid FROM contrato WHERE clienteid = 15 AND productopid = 'AA'");
    auto prenda = [&] {
        AdminExec("INSERT INTO garantia (prestamoid, tipogarantiaid, contratoid) VALUES (" + prestamo + ", 2, " +
                  contrato + ")");
    };
    prenda();
    auto deposito = [](const std::string& fecha) {
        for (const Strings& r : Saldos(fecha, "-1, 'PIT', '', 0, 0"))
            if (r[0] == "MTZ000015" && r[5] == "2026-04-01") return r[25];
        return std::string("none");
    };
    auto saldo = [&](const std::string& fecha) {
        return AdminScalar("SELECT coalesce(sum(importe), 0)::text FROM movimientocontrato WHERE contratoid = " +
                           contrato + " AND fecha <= '" + fecha + "'");
    };
    const std::string fin = AdminScalar("SELECT max(fecha)::text FROM movimientocontrato WHERE contratoid = " + contrato);
    EXPECT_EQ(deposito(kCorte), "5500.00") << "what the two loans paid into the account by then";
    EXPECT_EQ(deposito(kCorte), saldo(kCorte));
    EXPECT_EQ(deposito(fin), saldo(fin));
    EXPECT_NE(saldo(fin), saldo(kCorte));
    // A second and a third pledge of the same account.
    for (int prendas = 2; prendas <= 3; ++prendas) {
        SCOPED_TRACE(prendas);
        prenda();
        EXPECT_EQ(deposito(kCorte), "5500.00");
        EXPECT_EQ(deposito(fin), saldo(fin));
    }
}

// Company 1, "SIN EMPRESA", holds the borrowers with no company stored (MTZ000011, and Rosa Elena Muñoz, "-",
// who has no key) as well as those set to it (MTZ000016); another company's choice leaves them out.
TEST_F(SaldosPrestamosTest, SinEmpresaHoldsTheBorrowersWithNoCompany)
{
    AdminExec("UPDATE cliente SET empresaid = 1 WHERE clave = 'MTZ000016'; "
              "UPDATE cliente SET empresaid = NULL WHERE clave = 'MTZ000011'");
    const struct
    {
        int empresa;
        const char* claves;
    } casos[] = {{0, "- MTZ000003 MTZ000011 MTZ000015 MTZ000015 MTZ000016 "},
                 {1, "- MTZ000011 MTZ000016 "},
                 {2, "MTZ000003 "},
                 {4, "MTZ000015 MTZ000015 "},
                 {5, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        std::string claves;
        for (const Strings& r : Saldos(kCorte, "-1, '', '', 0, " + std::to_string(c.empresa)))
            claves += (r[0].empty() ? "-" : r[0]) + " ";
        EXPECT_EQ(claves, c.claves);
    }
}

// Ties run through guarantors and groups alike: a guarantor of the group's member joins the two sets.
TEST_F(SaldosPrestamosTest, CommonRiskJoinsThroughGuarantorsAndGroups)
{
    EXPECT_EQ(RiesgoComun(), "MTZ000003:9,026.39 MTZ000011:9,026.39 MTZ000015:6,750.00 MTZ000016:6,750.00 ");
    AdminExec("INSERT INTO aval (empresaid, prestamoid, clienteid, tipoviviendaid, coloniaid, municipioid, estadoid) "
              "SELECT 1, prestamoid, 4, 1, 1, 1, 21 "
              "FROM prestamo WHERE clienteid = 16 AND producto = 'PG' AND fechaentrega = '2026-02-02'");
    EXPECT_EQ(RiesgoComun(), "MTZ000003:15,776.39 MTZ000011:15,776.39 MTZ000015:15,776.39 MTZ000016:15,776.39 ");
}

// Ties carry over any number of borrowers: Rosa Elena (no key) is tied to Alejandro (15) only through
// Leticia (16), whom she has as guarantor; then one guarantee between the ends of the two chains ties all five,
// and the combined balance is the same on every row.
TEST_F(SaldosPrestamosTest, CommonRiskFollowsChainsOfTiesAndJoinsChainsThatMeetLate)
{
    auto avala = [this](int aval, int cliente, const char* entrega) {
        AdminExec("INSERT INTO aval (empresaid, prestamoid, clienteid, tipoviviendaid, coloniaid, municipioid, "
                  "estadoid) SELECT 1, prestamoid, " + std::to_string(aval) + ", 1, 1, 1, 21 FROM prestamo "
                  "WHERE clienteid = " + std::to_string(cliente) + " AND fechaentrega = '" + entrega + "'");
    };
    avala(16, 6, "2026-02-02");
    EXPECT_EQ(RiesgoComun(),
              ":17,340.49 MTZ000015:17,340.49 MTZ000016:17,340.49 MTZ000003:9,026.39 MTZ000011:9,026.39 ");
    avala(15, 11, "2026-03-02");
    EXPECT_EQ(RiesgoComun(),
              ":26,366.88 MTZ000003:26,366.88 MTZ000011:26,366.88 MTZ000015:26,366.88 MTZ000016:26,366.88 ");
}

// Only debts tie, and only debtors: Leticia (16) pays her group loan off by its last instalment in May and owes
// nothing since; Alejandro (15) takes a loan in June. That month he shares no risk with her, neither through
// their group's application nor through a guarantee he gave on her settled loan; a guarantee by a debtor on
// his June loan does tie him to her (Ana Isabel, 4) and to whom she is tied (Raúl's company, 11).
TEST_F(SaldosPrestamosTest, CommonRiskTiesOnlyDebtorsThroughWhatTheyOwe)
{
    AdminExec(R"SQL(DO $t$
DECLARE
  a record;
  l record;
  vid integer;
  vfactura integer;
BEGIN
  FOR l IN SELECT x.prestamoid, x.noamortizacion, x.fechavencimiento FROM prestamo p
           JOIN amortizacion x ON x.prestamoid = p.prestamoid
           WHERE p.clienteid = 16 AND p.producto = 'PG' AND x.noamortizacion > 1 ORDER BY x.noamortizacion LOOP
    SELECT coalesce(sum(d.capital), 0) AS capital, coalesce(sum(d.interes), 0) AS interes,
           coalesce(sum(d.moratorio), 0) AS moratorio, coalesce(sum(d.iva), 0) AS iva,
           coalesce(sum(d.otros), 0) AS otros
    INTO a FROM zadeudo(l.prestamoid, l.fechavencimiento) d WHERE d.vencida;
    SELECT f.factura INTO vfactura FROM ffacturasiguiente('CJA') f;
    PERFORM fabonoprestamo(utransaccionid(1), 16, 1, 0, l.prestamoid, 'CJA',
                           to_char(l.fechavencimiento, 'YYYY-MM-DD'), a.capital, a.interes, a.moratorio, a.iva,
                           a.capital + a.interes + a.moratorio + a.iva + a.otros,
                           a.capital + a.interes + a.moratorio + a.iva + a.otros, vfactura, 0, 0, 0, a.otros, '', 1);
  END LOOP;
  vid := iprestamo('PIT', 'ADM', 'ADM', 1, 0, 15, 2, 1, 4, 1, '', 3, 36, 72, '2026-06-01', '2026-08-30', '2026-07-01',
                   1, 30, 3, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', 1000, '2026-05-25', 0, 4, '', '', '', '',
                   'SURTIDO DE TIENDA', '', 1);
  PERFORM fdispersacredito(0, 15, 0, 0, 'ADM', '2026-06-01', 'AA', 0, 0, vid, 1000);
END $t$;)SQL");
    ASSERT_EQ(AdminScalar("SELECT string_agg(saldoinsoluto::text || ' ' || (fechaliquidacion <= '2026-05-31')::text, "
                          "',') FROM cartera_al('2026-06-30', 0) WHERE clienteid = 16"),
              "0.00 true")
        << "Leticia's group loan is settled in May";
    auto avala = [this](int aval, int cliente, const char* entrega) {
        AdminExec("INSERT INTO aval (empresaid, prestamoid, clienteid, tipoviviendaid, coloniaid, municipioid, "
                  "estadoid) SELECT 1, prestamoid, " + std::to_string(aval) + ", 1, 1, 1, 21 FROM prestamo "
                  "WHERE clienteid = " + std::to_string(cliente) + " AND fechaentrega = '" + entrega + "'");
    };
    const struct {
        const char* step;
        int aval, cliente;
        const char* entrega;
        const char* riesgo;
    } steps[] = {
        {"the group's application of a settled loan", 0, 0, "", ""},
        {"his guarantee on her settled loan", 15, 16, "2026-02-02", ""},
        // His loans (750.00 + 2,500.00 + 1,000.00) and those of Ana Isabel and Raúl's company (9,026.39).
        {"a debtor's guarantee on his June loan", 4, 15, "2026-06-01", "MTZ000015:13,276.39 "},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.aval != 0) avala(s.aval, s.cliente, s.entrega);
        EXPECT_EQ(RiesgoComun("2026-06-01", "2026-06-30"), s.riesgo);
    }
    // Over the half year she still owed the group, so the two are tied as before.
    EXPECT_NE(RiesgoComun().find("MTZ000016:"), std::string::npos);
}

// The grouping itself, on edges given in orders that trip a careless union-find: a chain listed from either
// end, two chains joined last by their far ends, repeated and reversed edges, a loop on one node, and none.
TEST_F(SaldosPrestamosTest, ComponentsOfTheTiesWhateverTheOrderOfTheEdges)
{
    const struct {
        const char* a;
        const char* b;
        const char* components; // node:lowest node of its component
    } cases[] = {
        {"{1,2,3,4}", "{2,3,4,5}", "1:1 2:1 3:1 4:1 5:1"},
        {"{5,4,3,2}", "{4,3,2,1}", "1:1 2:1 3:1 4:1 5:1"},
        {"{30,31,40,41,32}", "{31,32,41,42,42}", "30:30 31:30 32:30 40:30 41:30 42:30"},
        {"{42,41,32,31,42}", "{41,40,31,30,32}", "30:30 31:30 32:30 40:30 41:30 42:30"},
        {"{9,7,9,8}", "{7,9,7,8}", "7:7 8:8 9:7"},
        {"{100000,7}", "{2000000,100000}", "7:7 100000:7 2000000:7"},
        {"{}", "{}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ(AdminScalar(std::string("SELECT coalesce(string_agg(nodo || ':' || raiz, ' ' ORDER BY nodo), '') "
                                          "FROM zcomponentes('") + c.a + "', '" + c.b + "')"),
                  c.components);
    }
}

// A report without its date is refused with a message; a first date after the last lists nothing.
TEST_F(SaldosPrestamosTest, RefusalsOfTheLoanReports)
{
    const char* calls[] = {"select * from rsaldoprestamos(0, '', '', '', -1, '', '', 0, 0);",
                           "select * from rsaldosprestamos2(0, '', '', 0);",
                           "select * from rprestamos(0, '', '2026-06-30', '', '', '', 0, '');",
                           "select * from rriesgocomun(0, '2026-01-01', '');"};
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        try {
            Rows(call);
            ADD_FAILURE() << "no refusal";
        } catch (const ZelvoError& e) {
            EXPECT_EQ(Utf8(FromLatin1(e.Text().c_str())), "No ha especificado la fecha del reporte");
        }
    }
    EXPECT_TRUE(Rows("select * from rprestamos(0, '2026-06-30', '2026-01-01', '', '', '', 0, '');").empty());
    EXPECT_TRUE(Rows("select * from rriesgocomun(0, '2026-06-30', '2026-01-01');").empty());
}
