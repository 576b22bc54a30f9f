// The savings balance functions on their own, over the demo and months posted at the till (a registration sent
// to a bank among them): every row adds up, a month's closing balance is the next one's opening, the final
// balances are the contracts' balances, the filters, the social share's statuses and movements, and the
// account statistics' totals, none of them counting the clearing contract.
#include <gtest/gtest.h>
#include <set>
#include "reports/cash/SaldosTestSupport.h"

namespace {

const int kAnio = 2026;

std::string MonthEnd(int periodo)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return std::string(wxString::Format("%04d-%02d-%02d", kAnio, periodo, days[periodo - 1]).utf8_str());
}

std::set<std::string> ClavesDe(const std::vector<SaldosTest::Saldo>& rows)
{
    std::set<std::string> out;
    for (const SaldosTest::Saldo& s : rows) out.insert(s.clave);
    return out;
}

class SaldosDbTest : public SaldosTest
{
protected:
    void SetUp() override
    {
        SaldosTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PostHistory();
        // Francesca D'Angelo's deposit sent to the bank: the clearing contract's balance falls by it.
        RegisterToBank(DemoClient(), 10000, cFecha().Set(2026, 3, 16));
    }
    // The current month (the database's), as year and month.
    std::pair<int, int> ThisMonth() const
    {
        return {std::stoi(AdminScalar("SELECT extract(year FROM current_date)::int")),
                std::stoi(AdminScalar("SELECT extract(month FROM current_date)::int"))};
    }
    // The keys and products of rsaldomovimientos' rows for March under some filters (branch first).
    std::vector<std::string> Marzo(const std::string& filtros) const
    {
        std::vector<std::string> out;
        for (const Strings& r : Rows("select * from rsaldomovimientos(" + filtros + ");"))
            out.push_back(r[0] + " " + r[2]);
        return out;
    }
};

} // namespace

// Every month of the demo's year: each row adds up and is never all zeros, its final balance is what the
// client's contracts of the product held at the month's end, and the closing balance is the next month's
// opening one; the current month's final balances are the contracts' balances.
TEST_F(SaldosDbTest, MonthsAddUpAndFollowOnFromOneAnother)
{
    Balances closing; // of the month before
    for (int periodo = 1; periodo <= 12; ++periodo) {
        SCOPED_TRACE(periodo);
        const std::vector<Saldo> rows = Movimientos(kAnio, periodo);
        Balances opening;
        for (const Saldo& s : rows) {
            EXPECT_EQ(s.final, s.inicial + s.cargos - s.abonos) << s.clave << " " << s.producto;
            EXPECT_TRUE(s.inicial || s.cargos || s.abonos || s.final) << s.clave << " " << s.producto;
            EXPECT_GE(s.cargos, 0);
            EXPECT_GE(s.abonos, 0);
            if (s.inicial) opening[{s.clave, s.producto}] += s.inicial;
        }
        EXPECT_EQ(opening, closing) << "the opening balances are the month before's closing ones";
        closing = Finals(rows);
        EXPECT_EQ(closing, BalancesAt(MonthEnd(periodo)));
    }
    const auto [anio, mes] = ThisMonth();
    EXPECT_EQ(Finals(Movimientos(anio, mes)), ContractBalances()) << "this month ends on the contracts' balances";
}

// José Luis Peña's March as posted: 1,000.00 brought from February into his savings, 1,500.00 in and 400.00
// out; his social share paid in whole. His minors' account, opened in July, has no row yet.
TEST_F(SaldosDbTest, TheRowsOfAPostedMonth)
{
    const std::vector<Strings> rows = Rows("select * from rsaldomovimientos(1, 'mtz000002 ', 'MTZ000002', -1, 2026, 3, "
                                           "0, 999999999.99, '');");
    const std::string nombre = Latin1(u8"PEÑA RAMÍREZ JOSÉ LUIS");
    EXPECT_EQ(rows, (std::vector<Strings>{{kClave, nombre, "AA", "1000.00", "1500.00", "400.00", "2100.00"},
                                          {kClave, nombre, "PS", "0.00", "500.00", "0.00", "500.00"}}));
}

// The filters: '' and "<TODOS>" alike; keys compared in capitals with open bounds; the client type by its
// position in ascending id (Valeria Núñez is the demo's one minor saver, type 2); the balance range on the final
// balance; a branch without accounts gives nothing.
TEST_F(SaldosDbTest, TheFilters)
{
    AddSecondBranch(m_dbName);
    const std::string periodo = "2026, 3, ";
    const std::vector<std::string> todo = Marzo("0, '', '', -1, " + periodo + "-1e12, 1e12, ''");
    ASSERT_GE(todo.size(), 4u);
    EXPECT_EQ(Marzo("1, '', '', 0, " + periodo + "-1e12, 1e12, '<TODOS>'"), todo);
    EXPECT_EQ(Marzo("0, 'mtz000002', 'mtz000002', -1, " + periodo + "-1e12, 1e12, ''"),
              (std::vector<std::string>{"MTZ000002 AA", "MTZ000002 PS"}));
    EXPECT_EQ(Marzo("0, '', '', -1, " + periodo + "-1e12, 1e12, 'ps'"), (std::vector<std::string>{"MTZ000002 PS"}));
    EXPECT_EQ(Marzo("0, 'MTZ000002', '', -1, " + periodo + "2100, 2100, ''"),
              (std::vector<std::string>{"MTZ000002 AA"}));
    const std::string menor = AdminScalar("SELECT btrim(clave) FROM cliente WHERE tipoclienteid = 2 ORDER BY clienteid LIMIT 1");
    const std::vector<std::string> menores = Marzo("0, '', '', 2, " + periodo + "-1e12, 1e12, ''");
    ASSERT_FALSE(menores.empty());
    for (const std::string& r : menores) EXPECT_EQ(r.substr(0, r.rfind(' ')), menor);
    EXPECT_EQ(Marzo("0, '', '', 1, " + periodo + "-1e12, 1e12, ''").size() + menores.size(), todo.size());
    EXPECT_TRUE(Marzo("0, '', '', 9, " + periodo + "-1e12, 1e12, ''").empty()) << "no ninth client type";
    EXPECT_TRUE(Marzo("2, '', '', -1, " + periodo + "-1e12, 1e12, ''").empty());
    EXPECT_TRUE(Marzo("0, '', '', -1, " + periodo + "0, 999999999.99, 'XX'").empty());
}

// A month that is not one is refused with its message.
TEST_F(SaldosDbTest, AMonthThatIsNotOneIsRefused)
{
    for (const char* call : {"select * from rsaldomovimientos(1, '', '', -1, 2026, 13, 0, 1, '');",
                             "select * from rpartesocial(1,2026, 0,-1,-1);"}) {
        SCOPED_TRACE(call);
        try {
            Rows(call);
            ADD_FAILURE() << "accepted";
        } catch (const ZelvoError& e) {
            EXPECT_NE(e.Text().find("no es v"), std::string::npos) << e.Text();
        }
    }
}

// The social share: statuses 1 and 2 split status 0, complete at the branch's 500.00; movement 1 keeps the
// shares with deposits in the month and 2 those with withdrawals. The demo's August: Miguel Ángel Torres's
// share complete since July, Alejandro Cuapio's second payment still short of it.
TEST_F(SaldosDbTest, TheSocialShareStatusesAndMovements)
{
    for (int periodo = 1; periodo <= 12; ++periodo) {
        SCOPED_TRACE(periodo);
        const std::vector<Saldo> todas = ParteSocial(kAnio, periodo, 0, 0);
        EXPECT_EQ(ParteSocial(kAnio, periodo, -1, -1).size(), todas.size());
        const std::vector<Saldo> completas = ParteSocial(kAnio, periodo, 1, 0);
        const std::vector<Saldo> incompletas = ParteSocial(kAnio, periodo, 2, 0);
        std::set<std::string> claves, depositos, retiros;
        for (const Saldo& s : todas) {
            claves.insert(s.clave);
            EXPECT_EQ(s.final, s.inicial + s.cargos - s.abonos) << s.clave;
            if (s.cargos > 0) depositos.insert(s.clave);
            if (s.abonos > 0) retiros.insert(s.clave);
        }
        for (const Saldo& s : completas) EXPECT_GE(s.final, 50000) << s.clave;
        for (const Saldo& s : incompletas) EXPECT_LT(s.final, 50000) << s.clave;
        EXPECT_EQ(completas.size() + incompletas.size(), todas.size());
        std::set<std::string> juntas = ClavesDe(completas);
        for (const std::string& c : ClavesDe(incompletas)) juntas.insert(c);
        EXPECT_EQ(juntas, claves);
        EXPECT_EQ(ClavesDe(ParteSocial(kAnio, periodo, 0, 1)), depositos);
        EXPECT_EQ(ClavesDe(ParteSocial(kAnio, periodo, 0, 2)), retiros);
    }
    const std::vector<Strings> agosto = Rows("select * from rpartesocial(1,2026, 8,0,0) where clave in ('MTZ000005', 'MTZ000015');");
    EXPECT_EQ(agosto, (std::vector<Strings>{{"MTZ000005", Latin1(u8"TORRES VÁZQUEZ MIGUEL ÁNGEL"), "500.00", "0.00", "0.00", "500.00"},
                                           {"MTZ000015", "CUAPIO MENESES ALEJANDRO", "200.00", "100.00", "0.00", "300.00"}}));
    EXPECT_EQ(ClavesDe(ParteSocial(kAnio, 8, 2, 1)).count("MTZ000015"), 1u);
    EXPECT_EQ(ClavesDe(ParteSocial(kAnio, 8, 1, 0)).count("MTZ000005"), 1u);
    EXPECT_TRUE(ParteSocial(kAnio, 8, 0, 0, 2).empty()) << "another branch";
}

// The account statistics at several dates: the balances add up to every member's account's balance at the end
// of the day, and each product counts the accounts still active that were opened by then (an investment by
// its funding) or that held money; client 1's clearing contract is in neither.
TEST_F(SaldosDbTest, TheAccountStatisticsAddUpToTheBalancesAtTheDate)
{
    for (const char* dia : {"2026-01-31", "2026-03-16", "2026-06-30", "2026-11-30", "2099-12-31"}) {
        SCOPED_TRACE(dia);
        long long total = 0, cuentas = 0;
        std::string anterior;
        for (const Strings& r : Rows(std::string("select * from restadistico_ctas(0,'") + dia + "');")) {
            EXPECT_LT(anterior, r[0]) << "in code order, once each";
            EXPECT_NE(r[0], "RE") << "the clearing contract is no member's account";
            anterior = r[0];
            total += Cents(r[3]);
            cuentas += std::stoll(r[2]);
        }
        EXPECT_EQ(total, Cents(AdminScalar(std::string("SELECT coalesce(sum(m.importe), 0) FROM movimientocontrato m "
                                                       "JOIN contrato k USING (contratoid) WHERE m.fecha <= '") +
                                           dia + "' AND " + kNoPuente)));
        const std::string d = std::string("'") + dia + "'";
        EXPECT_EQ(cuentas, std::stoll(AdminScalar(
                               "SELECT count(*) FROM contrato k JOIN productop p USING (productopid) WHERE " +
                               std::string(kNoPuente) + " AND ((k.estatuscontratoid = 1 AND "
                               "coalesce(k.fechacontrato, k.fechaalta::date) <= " + d +
                               " AND (p.clasificacionproductoid <> 2 OR coalesce((SELECT min(m.fecha) FROM "
                               "movimientocontrato m WHERE m.contratoid = k.contratoid), " + d + ") <= " + d +
                               ")) OR (SELECT coalesce(sum(m.importe), 0) FROM movimientocontrato m WHERE "
                               "m.contratoid = k.contratoid AND m.fecha <= " + d + ") <> 0)")));
    }
    const std::vector<Strings> marzo = Rows("select * from restadistico_ctas(1,'2026-03-16');");
    bool ps = false;
    for (const Strings& r : marzo)
        if (r[0] == "PS") {
            ps = true;
            EXPECT_EQ(r[1], "PARTE SOCIAL");
            EXPECT_EQ(r[3], AdminScalar("SELECT sum(importe)::text FROM movimientocontrato m JOIN contrato k USING "
                                        "(contratoid) WHERE k.productopid = 'PS' AND m.fecha <= '2026-03-16'"));
        }
    EXPECT_TRUE(ps);
    EXPECT_TRUE(Rows("select * from restadistico_ctas(2,'2026-03-16');").empty());
    try {
        Rows("select * from restadistico_ctas(1,'');");
        ADD_FAILURE() << "accepted";
    } catch (const ZelvoError& e) {
        EXPECT_EQ(e.Text(), "No ha especificado la fecha del reporte");
    }
}

// An investment that matures on 18 March and is processed with reinvestment only on 20 March: until then the
// money is still the old one's, so the days before the processing read as they did before it (the new
// investment is dated the maturity but funded on the processing day); from then on the new one is counted in
// place of the old.
TEST_F(SaldosDbTest, AReinvestmentProcessedLateIsCountedOnce)
{
    const std::string cliente = std::to_string(kCliente);
    const std::string inversion =
        AdminScalar("SELECT icontrato(1, 'ADM', 'PF', 0, " + cliente +
                    ", 'ADM', 0, 0, '2026-02-16', '2026-03-18', 10000, 8.00, 3, '', 0, 0, 0, 4)");
    AdminExec("SELECT fdeposito(ztransaccionsiguiente(1), " + cliente + ", 0, " + inversion +
              ", 'ADM', '2026-02-16', 'PF', 10000, 10000, 'DEPOSITO DE INVERSION')");
    auto plazoFijo = [&](const char* dia) {
        for (const Strings& r : Rows(std::string("select * from restadistico_ctas(1,'") + dia + "');"))
            if (r[0] == "PF") return r;
        return Strings{};
    };
    const char* const dias[] = {"2026-03-17", "2026-03-18", "2026-03-19", "2026-03-20"};
    std::map<std::string, Strings> antes;
    for (const char* dia : dias) antes[dia] = plazoFijo(dia);

    AdminExec("SELECT fretiroinversion('" + std::string(kClave) + "', " + inversion +
              ", 'ADM', '20/03/2026', 'PF', 0, 0, 0, 0, 1)");
    ASSERT_EQ(AdminScalar("SELECT count(*) FROM vencimientoinversion WHERE reinversionid IS NOT NULL "
                          "AND contratoid = " + inversion),
              "1");
    for (const char* dia : dias) {
        SCOPED_TRACE(dia);
        const Strings ahora = plazoFijo(dia);
        ASSERT_EQ(ahora.size(), 4u);
        EXPECT_EQ(ahora[2], antes[dia][2]) << "one investment, the old one or the new";
        if (std::string(dia) < "2026-03-20") {
            EXPECT_EQ(ahora[3], antes[dia][3]) << "the old one's balance";
        }
    }
}
