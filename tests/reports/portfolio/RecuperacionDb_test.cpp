// The recovery by dates and collection management reports' functions: payments posted as the cash desk posts
// them (cTransaccion::Post), each listed once with the parts it recorded, the range's capital the loans' own
// reduction, a cancelled folio's payment left out, a group's payment on one row when asked, the filters; and
// the collection actions of a range and a promoter.
#include "model/cTransaccionSupport.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "servicing/AbonoTestSupport.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

std::string Id(int64_t v)
{
    return std::to_string(v);
}

// Columns of rrecuperacionfecha.
enum
{
    kClave,
    kNombre,
    kGrupo,
    kRfc,
    kPrestamo,
    kMonto,
    kTipo,
    kFecha,
    kFolio,
    kSerie,
    kCapital,
    kInteres,
    kMoratorio,
    kIva,
    kOtros,
    kIvaOtros,
    kTotal,
    kColumnas
};

class RecuperacionDbTest : public CashTest
{
protected:
    int64_t Cents(const std::string& sql) const { return CentsOf(AdminScalar(sql)); }
    static std::string Refusal(const std::string& sql)
    {
        return RaisedText([&] { Rows(sql); });
    }
    static std::string Call(const std::string& desde, const std::string& hasta, const std::string& rest)
    {
        return "select * from rrecuperacionfecha(0, '" + desde + "', '" + hasta + "', " + rest + ");";
    }
    std::vector<Strings> Today(const std::string& rest = "'', '', '', 0, 0")
    {
        const std::string hoy = CashTest::Today().TextoSQL;
        return Rows(Call(hoy, hoy, rest));
    }
    static int64_t Sum(const std::vector<Strings>& rows, int col)
    {
        int64_t s = 0;
        for (const Strings& r : rows) s += CentsOf(r[col]);
        return s;
    }
    // Every row has the report's columns, its parts add up to its total, and no text holds '|', CR or LF.
    static void ExpectWellFormed(const std::vector<Strings>& rows)
    {
        for (const Strings& r : rows) {
            ASSERT_EQ(r.size(), static_cast<size_t>(kColumnas));
            EXPECT_EQ(CentsOf(r[kTotal]), CentsOf(r[kCapital]) + CentsOf(r[kInteres]) + CentsOf(r[kMoratorio]) +
                                              CentsOf(r[kIva]) + CentsOf(r[kOtros]) + CentsOf(r[kIvaOtros]))
                << r[kPrestamo] << " " << r[kFolio];
            for (const std::string& text : r) EXPECT_EQ(text.find_first_of("|\r\n"), std::string::npos) << text;
        }
    }
    int64_t Outstanding() const { return Cents("SELECT sum(saldoinsoluto) FROM prestamo"); }

    // The demo's group application of group 2 still to disburse: its two member loans, disbursed today.
    std::vector<int32_t> DisburseGroupLoan()
    {
        const std::string members = " FROM prestamo WHERE grupoid = 2 AND estatusprestamoid = 2 ORDER BY prestamoid";
        std::vector<int32_t> ids;
        for (int i = 0; i < 2; ++i)
            ids.push_back(static_cast<int32_t>(Number("SELECT prestamoid" + members + " OFFSET " + Id(i) + " LIMIT 1")));
        for (int32_t id : ids) {
            ContratoDemo c;
            c.clienteID = Client(id);
            c.contratoID = static_cast<int32_t>(
                Number("SELECT contratoid FROM contrato WHERE productopid = 'AA' AND clienteid = " + Id(c.clienteID)));
            AddDisbursement(id, c, Number("SELECT monto FROM prestamo WHERE prestamoid = " + Id(id)));
        }
        PostOn(CashTest::Today());
        return ids;
    }
    int32_t Client(int32_t prestamo) const
    {
        return static_cast<int32_t>(Number("SELECT clienteid FROM prestamo WHERE prestamoid = " + Id(prestamo)));
    }
    // The demo loan of client 10 in twelve instalments.
    int32_t LoanOfClient10() const
    {
        return static_cast<int32_t>(
            Number("SELECT min(prestamoid) FROM prestamo WHERE clienteid = 10 AND noamortizaciones = 12"));
    }
};

} // namespace

// Today's payments: a group's two members paid in one transaction and two instalments of one loan paid in two.
// Each payment is one row with the parts it recorded; the capital the rows add is what the loans' outstanding
// capital lost; a cancelled folio's payment leaves the list, and the loan's capital comes back with it.
TEST_F(RecuperacionDbTest, EachPaymentOnceAndTheCapitalTheLoansLost)
{
    const std::vector<int32_t> group = DisburseGroupLoan();
    ASSERT_EQ(group.size(), 2u);
    ASSERT_GT(group[0] * group[1], 0);
    const int32_t loan = LoanOfClient10();
    ASSERT_GT(loan, 0);
    const std::vector<Strings> before = Today();
    const int64_t outstanding = Outstanding();

    for (int32_t id : group) AddPayment(id, Client(id), 1);
    PostOn(CashTest::Today());
    AddPayment(loan, 10, 1);
    PostOn(CashTest::Today());
    AddPayment(loan, 10, 2);
    PostOn(CashTest::Today());

    const std::vector<Strings> after = Today();
    ExpectWellFormed(after);
    ASSERT_EQ(after.size(), before.size() + 4);
    EXPECT_EQ(static_cast<int64_t>(after.size()),
              static_cast<int64_t>(Number("SELECT count(*) FROM abonoprestamo WHERE fecha = current_date AND cancelado = 0")));
    EXPECT_EQ(Sum(after, kCapital) - Sum(before, kCapital), outstanding - Outstanding());
    EXPECT_EQ(Sum(after, kTotal), Cents("SELECT sum(importe) FROM abonoprestamo WHERE fecha = current_date AND cancelado = 0"));

    // Every payment once: its folio and serie, its loan and client, the parts it recorded.
    std::map<std::string, int> seen;
    for (const Strings& r : after) ++seen[r[kSerie] + "-" + r[kFolio] + "-" + r[kPrestamo]];
    for (const auto& s : seen) EXPECT_EQ(s.second, 1) << s.first;
    const std::string last = " FROM abonoprestamo b JOIN folio f ON f.folioid = b.folioid WHERE b.prestamoid = " +
                             Id(loan) + " ORDER BY b.abonoprestamoid DESC LIMIT 1";
    const std::string folio = AdminScalar("SELECT f.folio" + last);
    const Strings* row = nullptr;
    for (const Strings& r : after)
        if (r[kFolio] == folio && r[kSerie] == "ADM") row = &r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)[kClave], "MTZ000010");
    EXPECT_EQ((*row)[kGrupo], "");
    EXPECT_EQ((*row)[kPrestamo], AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + Id(loan)));
    EXPECT_EQ((*row)[kMonto], AdminScalar("SELECT monto FROM prestamo WHERE prestamoid = " + Id(loan)));
    EXPECT_EQ((*row)[kTipo], "C");
    EXPECT_EQ((*row)[kFecha], std::string(CashTest::Today().TextoSQL));
    for (const auto& part : {std::make_pair(kCapital, "capital"), std::make_pair(kInteres, "interes"),
                             std::make_pair(kMoratorio, "moratorio"), std::make_pair(kIva, "iva"),
                             std::make_pair(kOtros, "otros"), std::make_pair(kIvaOtros, "ivaotros"),
                             std::make_pair(kTotal, "importe")})
        EXPECT_EQ((*row)[part.first], AdminScalar(std::string("SELECT b.") + part.second + last)) << part.second;

    // The last payment's folio cancelled at the till: its row is gone, and its capital is owed again.
    const int64_t capital = CentsOf((*row)[kCapital]);
    const int64_t owed = Outstanding();
    RunCommand(FormatCommand("select * from fcancelafolio( '%s', '%s', %li, '%s', '%s');", CashTest::Today().TextoSQL,
                             "ADM", std::stol(folio), "PAGO DUPLICADO", "ADM"),
               Echo::None);
    SetSessionResult(nullptr);
    const std::vector<Strings> cancelled = Today();
    ExpectWellFormed(cancelled);
    ASSERT_EQ(cancelled.size(), after.size() - 1);
    for (const Strings& r : cancelled) EXPECT_FALSE(r[kFolio] == folio && r[kSerie] == "ADM") << folio;
    EXPECT_EQ(Sum(after, kCapital) - Sum(cancelled, kCapital), capital);
    EXPECT_EQ(Outstanding() - owed, capital);
}

// Grouped, the two members' payments of one transaction are one row: their sums, the group's name, no key;
// the individual loan's payment keeps its row as it was.
TEST_F(RecuperacionDbTest, TheGroupFlagGivesOneRowPerGroupPayment)
{
    const std::vector<int32_t> group = DisburseGroupLoan();
    ASSERT_EQ(group.size(), 2u);
    for (int32_t id : group) AddPayment(id, Client(id), 1);
    AddPayment(LoanOfClient10(), 10, 1);
    PostOn(CashTest::Today());

    const std::string nombre = AdminScalar("SELECT btrim(nombre) FROM grupo WHERE grupoid = 2");
    const std::vector<Strings> plain = Today();
    const std::vector<Strings> grouped = Today("'', '', '<TODOS>', 1, 0");
    ExpectWellFormed(grouped);
    std::vector<Strings> members, rest;
    for (const Strings& r : plain) (r[kGrupo] == nombre ? members : rest).push_back(r);
    ASSERT_EQ(members.size(), 2u);
    ASSERT_EQ(grouped.size(), plain.size() - 1);

    std::vector<Strings> groupRows, others;
    for (const Strings& r : grouped) (r[kGrupo] == nombre ? groupRows : others).push_back(r);
    ASSERT_EQ(groupRows.size(), 1u);
    const Strings& g = groupRows[0];
    EXPECT_EQ(g[kClave], "");
    EXPECT_EQ(g[kNombre], nombre);
    EXPECT_EQ(g[kRfc], "");
    EXPECT_EQ(g[kSerie], "ADM");
    EXPECT_EQ(g[kFecha], members[0][kFecha]);
    EXPECT_EQ(g[kFolio], std::to_string(std::min(std::stol(members[0][kFolio]), std::stol(members[1][kFolio]))));
    for (int col : {kMonto, kCapital, kInteres, kMoratorio, kIva, kOtros, kIvaOtros, kTotal})
        EXPECT_EQ(CentsOf(g[col]), Sum(members, col)) << col;
    EXPECT_EQ(others, rest) << "individual payments keep their rows";
}

// The filters on the demo's payments of 2026: the collector, the company, the key range, the branch; "<TODOS>",
// '', 0 and -1 filter nothing; a range that ends before it starts is refused.
TEST_F(RecuperacionDbTest, TheFiltersOnTheDemosYear)
{
    const std::string span = " FROM abonoprestamo b JOIN prestamo p USING (prestamoid) JOIN cliente c ON "
                             "c.clienteid = p.clienteid LEFT JOIN folio f ON f.folioid = b.folioid WHERE b.fecha "
                             "BETWEEN '2026-01-01' AND '2026-12-31' AND b.cancelado = 0 AND coalesce(f.cancelado, 0) = 0";
    struct Case
    {
        std::string args, where;
    } cases[] = {
        {"'', '', '', 0, 0", ""},
        {"'', '', '<TODOS>', 0, -1", ""},
        {"'', '', 'ges', 0, 0", " AND p.gestor = 'GES'"},
        {"'', '', 'ADM', 0, 0", " AND p.gestor = 'ADM'"},
        {"'', '', '', 0, 5", " AND c.empresaid = 5"},
        {"'mtz000004', 'MTZ000010', '', 0, 0", " AND c.clave BETWEEN 'MTZ000004' AND 'MTZ000010'"},
        {"'MTZ000010', '', '', 0, 0", " AND c.clave >= 'MTZ000010'"},
        {"'', 'MTZ000004', 'GES', 0, 5", " AND c.clave <= 'MTZ000004' AND p.gestor = 'GES' AND c.empresaid = 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::vector<Strings> rows = Rows(Call("2026-01-01", "2026-12-31", c.args));
        ExpectWellFormed(rows);
        EXPECT_EQ(static_cast<int64_t>(rows.size()), static_cast<int64_t>(Number("SELECT count(*)" + span + c.where)));
        EXPECT_EQ(Sum(rows, kTotal), Cents("SELECT coalesce(sum(b.importe), 0)" + span + c.where));
    }
    EXPECT_GE(Rows(Call("2026-01-01", "2026-12-31", "'', '', 'GES', 0, 0")).size(), 1u);
    // Another branch has none of them.
    EXPECT_TRUE(Rows("select * from rrecuperacionfecha(2, '2026-01-01', '2026-12-31', '', '', '', 0, 0);").empty());
    EXPECT_EQ(Refusal(Call("2026-12-31", "2026-01-01", "'', '', '', 0, 0")),
              Latin1(u8"La fecha inicial no puede ser mayor que la final"));
}

// Company 1, "SIN EMPRESA", holds the payments of borrowers with no company stored (MTZ000020) as well as those
// set to it (MTZ000006); another company's choice leaves them out (MTZ000004 works for company 5).
TEST_F(RecuperacionDbTest, SinEmpresaHoldsTheBorrowersWithNoCompany)
{
    AdminExec("UPDATE cliente SET empresaid = 1 WHERE clave = 'MTZ000006'; "
              "UPDATE cliente SET empresaid = NULL WHERE clave = 'MTZ000020'");
    const struct
    {
        int empresa;
        const char* claves;
    } cases[] = {{0, "MTZ000004 MTZ000006 MTZ000020 "},
                 {1, "MTZ000006 MTZ000020 "},
                 {5, "MTZ000004 "},
                 {2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empresa);
        std::string claves;
        for (const char* clave : {"MTZ000004", "MTZ000006", "MTZ000020"}) {
            const std::vector<Strings> rows =
                Rows(Call("2026-01-01", "2026-12-31", std::string("'") + clave + "', '" + clave + "', '', 0, " +
                                                          std::to_string(c.empresa)));
            if (!rows.empty()) claves += std::string(clave) + " ";
        }
        EXPECT_EQ(claves, c.claves);
    }
}

// Collection actions of three days by two promoters: only those dated in the range and of the chosen promoter,
// in date order; "<TODOS>" and '' all; an action without validity date has an empty one; the separator and
// line ends never reach a text.
TEST_F(RecuperacionDbTest, CollectionActionsOfARangeAndAPromoter)
{
    const int32_t loan = LoanOfClient10();
    AdminExec("INSERT INTO gestion (eventoid, clienteid, serie, prestamoid, fechagestion, texto, resultado, "
              "fechavigencia) VALUES "
              "(1, 10, 'ADM', " + Id(loan) + ", '2031-05-13', 'LLAMADA|UNO', E'SIN\\r\\nRESPUESTA', '2031-05-16'),"
              "(2, 10, 'GES', " + Id(loan) + ", '2031-05-14', 'VISITA', 'PROMETE PAGAR', NULL),"
              "(3, 10, 'GES', " + Id(loan) + ", '2031-05-15', 'PROMESA', 'PAGA EL 20', '2031-05-22'),"
              "(1, 10, 'ADM', " + Id(loan) + ", '2031-05-16', 'FUERA', 'FUERA', NULL)");
    const auto call = [](const std::string& promotor, const std::string& hasta = "2031-05-15") {
        return Rows("select * from rgestion(1, '2031-05-13', '" + hasta + "', '', '', '" + promotor + "' );");
    };
    const std::vector<Strings> all = call("");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all, call("<TODOS>"));
    EXPECT_EQ(all[0], (Strings{"ADM", "MTZ000010", "D'ANGELO RUIZ FRANCESCA",
                               AdminScalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + Id(loan)), "2031-05-13",
                               "LLAMADA TELEFONICA", "2031-05-16", "LLAMADA UNO", "SIN  RESPUESTA"}));
    EXPECT_EQ(all[1][4] + "|" + all[1][5] + "|" + all[1][6], "2031-05-14|VISITA DOMICILIARIA|");
    EXPECT_EQ(all[2][4], "2031-05-15");
    const std::vector<Strings> ges = call("ges");
    ASSERT_EQ(ges.size(), 2u);
    for (const Strings& r : ges) EXPECT_EQ(r[0], "GES");
    EXPECT_EQ(call("ADM").size(), 1u);
    EXPECT_EQ(call("ADM", "2031-05-16").size(), 2u);
    EXPECT_TRUE(call("CJA").empty());
    // The key range and the branch.
    EXPECT_EQ(Rows("select * from rgestion(0, '2031-05-13', '2031-05-16', 'MTZ000010', 'MTZ000010', '' );").size(), 4u);
    EXPECT_TRUE(Rows("select * from rgestion(0, '2031-05-13', '2031-05-16', 'MTZ000011', '', '' );").empty());
    EXPECT_TRUE(Rows("select * from rgestion(2, '2031-05-13', '2031-05-16', '', '', '' );").empty());
    EXPECT_EQ(Refusal("select * from rgestion(1, '2031-05-16', '2031-05-13', '', '', '' );"),
              Latin1(u8"La fecha inicial no puede ser mayor que la final"));
}

namespace {

using RecuperacionOtrosTest = AbonoTest;

} // namespace

// A loan whose product charges insurance, paid at the till in arrears with its other charges and their VAT:
// the row keeps the VAT on interest, the other charges and the VAT on them apart, as the payment recorded them,
// and they add up to its total.
TEST_F(RecuperacionOtrosTest, OtherChargesAndTheirVatAreTheirOwnColumns)
{
    AdminExec("UPDATE productoa SET aplicaseguro = true, porcentajeseguro = 1.2 WHERE producto = 'PI'");
    const int32_t client = 5;
    const int32_t loan = OwnLoan(client, 6000, 3, "2026-01-05", "2026-02-05");
    const std::vector<Fila> rows = PaymentRows(
        FormatCommand("select * from scalculopagoindividual(%li,'%s', '%s');", client, LoanNumber(loan), "2026-02-20"));
    ASSERT_EQ(rows.size(), 2u);
    const RenglonAdeudo due = Adeudo(rows[0]);
    ASSERT_EQ(due.otros, 2400);
    cAbonoPrestamo a;
    a.ClienteID = client;
    a.Numero = 1;
    a.IdRenglon = loan;
    CopyBounded(a.Serie, "ADM");
    a.Capital = DeCentavos(due.capital);
    a.Interes = DeCentavos(due.interes);
    a.Moratorio = DeCentavos(due.moratorio);
    a.Otros = DeCentavos(due.otros);
    a.IVA = DeCentavos(due.iva);
    a.SubTotal = DeCentavos(due.subtotal);
    a.NoPago = std::stoi(rows[0].c[4]);
    a.Prestamo.PrestamoID = loan;
    PendingLoanPayments[static_cast<int>(PendingLoanPayments.size()) + 1] = a;
    Post(cFecha().Set(2026, 2, 20));

    std::vector<Strings> listed;
    for (const Strings& r :
         Rows("select * from rrecuperacionfecha(1, '2026-02-20', '2026-02-20', '', '', '', 0, 0);"))
        if (r[kPrestamo] == LoanNumber(loan)) listed.push_back(r);
    ASSERT_EQ(listed.size(), 1u);
    const Strings& r = listed[0];
    EXPECT_EQ(r[kOtros], "24.00");
    EXPECT_EQ(r[kIvaOtros], "3.84");
    EXPECT_EQ(CentsOf(r[kIva]), due.iva - 384);
    EXPECT_EQ(CentsOf(r[kMoratorio]), due.moratorio);
    EXPECT_EQ(CentsOf(r[kTotal]), due.subtotal);
    EXPECT_EQ(CentsOf(r[kTotal]), CentsOf(r[kCapital]) + CentsOf(r[kInteres]) + CentsOf(r[kMoratorio]) +
                                      CentsOf(r[kIva]) + CentsOf(r[kOtros]) + CentsOf(r[kIvaOtros]));
    EXPECT_EQ(r[kFecha], "2026-02-20");
}
