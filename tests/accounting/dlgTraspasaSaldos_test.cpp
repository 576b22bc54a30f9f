// The balance transfer: the entry ptraspasasaldos posts in today's period, its refusals, and the window that
// sends it.
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "accounting/PolizaTestSupport.h"
#include "accounting/dlgTraspasaSaldos.h"
#include "common/Globals.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"
#include "support/Capture.h"
#include "support/SecondBranch.h"

namespace {

enum { kGuardar = 10008, kBuscarInicial = 10009, kBuscarFinal = 10010 };

class TransferTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddSecondBranch(m_dbName);
        gNombreSucursal = "Matriz";
        LoadCatalogSucursales();
        // The transfer books on the server's day: the fixture posts on it too.
        const std::string today = Scalar("SELECT to_char(current_date, 'YYYY MM DD')");
        m_year = std::stoi(today.substr(0, 4));
        m_month = std::stoi(today.substr(5, 2));
        m_day = std::stoi(today.substr(8, 2));
    }
    void TearDown() override
    {
        if (dlg) dlg->Destroy();
        if (!m_role.empty()) {
            CloseSession();
            AdminExec("DROP ROLE IF EXISTS \"" + m_role + "\"");
        }
        gSucursalID = 1;
        CatalogoSucursales.clear();
        LedgerTest::TearDown();
    }

    // An entry of today in a branch.
    void PostToday(int branch, const char* concepto, std::initializer_list<cMoviPoliza> lines)
    {
        gSucursalID = branch;
        MovimientosPoliza.clear();
        int k = 0;
        for (cMoviPoliza l : lines) {
            l.SucursalID = branch;
            MovimientosPoliza[k++] = l;
        }
        cPoliza p = Header("D", m_year, m_month, m_day, concepto);
        p.Insert();
        gSucursalID = 1;
    }
    // A branch's balance of an account at the end of today's period, debit-positive.
    std::string Balance(int branch, const char* cuenta) const
    {
        return Scalar("SELECT saldofinal FROM zsaldos(" + std::to_string(branch) + ", " + std::to_string(m_year) +
                      ", " + std::to_string(m_month) + ") WHERE cuenta = '" + cuenta + "'");
    }
    std::string Transfers() const { return Scalar("SELECT count(*) FROM poliza WHERE origen = 'TRASPASO'"); }

    // The transfer as the window sends it, in the program's own transaction; "" when it committed, else the
    // message, with the transaction rolled back.
    static std::string Transfer(int branch, const std::string& from, const std::string& to)
    {
        try {
            BeginTransaction();
            RunCommand(FormatCommand("select * from ptraspasasaldos(%i,'%s','%s');", branch, from, to), Echo::None);
            SetSessionResult(nullptr);
            CommitTransaction();
            return "";
        } catch (const ZelvoError& e) {
            RollbackTransaction();
            return e.Text();
        }
    }

    dlgTraspasaSaldos* Open()
    {
        if (dlg) dlg->Destroy();
        dlg = new dlgTraspasaSaldos(nullptr);
        dlg->Show();
        return dlg;
    }
    static void Choose(wxOwnerDrawnComboBox* combo, int item)
    {
        combo->SetSelection(item);
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        chosen.SetInt(item);
        combo->ProcessWindowEvent(chosen);
    }
    static void ChooseAccount(wxOwnerDrawnComboBox* combo, const char* code)
    {
        const auto found = CatalogoCuentas.find(CuentaKey(code));
        ASSERT_NE(found, CatalogoCuentas.end()) << code;
        Choose(combo, static_cast<int>(std::distance(CatalogoCuentas.begin(), found)));
    }
    // The account search ending with the first account matching the code.
    static DriveDialog<dlgBusquedaCuenta> SearchPicks(const char* code)
    {
        const std::string pattern = code;
        return DriveDialog<dlgBusquedaCuenta>([pattern](dlgBusquedaCuenta* s) {
            s->Patron()->SetValue(pattern);
            SendCommand(s, 0);
            s->ChooseRow(0);
            return 1;
        });
    }
    static std::vector<std::string> Sent(const EchoCapture& echo)
    {
        std::vector<std::string> sent;
        for (const std::string& l : echo.Lines())
            if (l.find("ptraspasasaldos") != std::string::npos) sent.push_back(l);
        return sent;
    }

    // The session as the second branch's teller, given the transfer's module but not 101: a login role of this
    // test alone, as roles are cluster-wide.
    void SessionAsSecondBranchTeller()
    {
        m_role = "t" + m_dbName.substr(3) + "th1";
        AdminExec("CREATE ROLE \"" + m_role + "\" LOGIN PASSWORD 'prueba' IN ROLE zelvo_usuarios");
        const std::string serie = SecondBranch::Serie;
        AdminExec("UPDATE usuario SET usuarioid = '" + m_role + "' WHERE serie = '" + serie + "';"
                  "INSERT INTO permisomodulo (serie, moduloid, permiso) VALUES ('" + serie + "', 603, 1)");
        ReopenSessionWith(TestConnInfoAs(m_dbName, m_role, "prueba"));
    }

    int m_year = 0, m_month = 0, m_day = 0;
    dlgTraspasaSaldos* dlg = nullptr;
    std::string m_role;
};

} // namespace

TEST_F(TransferTest, TheWholeBalanceMovesInOneBalancedEntry)
{
    // Computer equipment bought today in both branches; a development-bank loan taken today at the head office.
    PostToday(1, "COMPRA DE EQUIPO", {Line("170102", 500, 0), Line("110102", 0, 500)});
    PostToday(2, "COMPRA DE EQUIPO TEHUACAN", {Line("170102", 300, 0), Line("110101", 0, 300)});
    PostToday(1, "PRESTAMO BANCARIO", {Line("110102", 500, 0), Line("220101", 0, 500)});

    struct Case
    {
        const char* from;
        const char* to;
        const char* fromBefore;
        const char* toDelta; // what the second account gains, debit-positive
    } cases[] = {
        {"170102", "170101", "500.00", "500.00"},   // a debit balance
        {"220101", "230201", "-500.00", "-500.00"}, // a credit balance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ASSERT_EQ(Balance(1, c.from), c.fromBefore);
        const std::string toBefore = Balance(1, c.to);
        const std::string entries = Transfers();
        ASSERT_EQ(Transfer(1, c.from, c.to), "");
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Balance(1, c.from), "0.00");
        EXPECT_EQ(Scalar("SELECT " + Balance(1, c.to) + " - " + toBefore), c.toDelta);
        EXPECT_EQ(Transfers(), std::to_string(std::stoi(entries) + 1));
        // One entry of today, in today's period of the branch, its two lines balanced.
        EXPECT_EQ(Scalar("SELECT format('%s %s %s %s %s %s', z.sucursalid, z.fecha = current_date, "
                         "current_date BETWEEN p.fechainicial AND p.fechafinal AND p.periodo <= 12, z.tipo, "
                         "z.tipointerno, zcuadrada(z.polizaid)) FROM poliza z JOIN periodo p USING (periodoid) "
                         "WHERE z.origen = 'TRASPASO' ORDER BY z.polizaid DESC LIMIT 1"),
                  "1 t t D A t");
        EXPECT_EQ(Scalar("SELECT count(*) FROM movipoliza WHERE polizaid = (SELECT max(polizaid) FROM poliza "
                         "WHERE origen = 'TRASPASO')"),
                  "2");
    }
    // The other branch's balance of the same account stays.
    EXPECT_EQ(Balance(2, "170102"), "300.00");
    EXPECT_EQ(Balance(0, "170102"), "300.00");
    // Moved, the balance is gone: a second transfer finds none.
    EXPECT_EQ(Transfer(1, "170102", "170101"), Latin1("La cuenta 170102 no tiene saldo en la sucursal 1"));
}

TEST_F(TransferTest, EachRefusalWithItsMessageAndNothingPosted)
{
    PostToday(1, "COMPRA DE EQUIPO", {Line("170102", 500, 0), Line("110102", 0, 500)});
    PostToday(2, "COMPRA DE EQUIPO TEHUACAN", {Line("170102", 300, 0), Line("110101", 0, 300)});
    const std::string period = (m_month < 10 ? "0" : "") + std::to_string(m_month) + "/" + std::to_string(m_year);
    const std::string closed =
        "El periodo " + period + " de la sucursal 2 está cerrado, no pueden registrarse movimientos en él";
    struct Case
    {
        int branch;
        const char* from;
        const char* to;
        const char* message; // UTF-8
        const char* setup;   // SQL run first, or nullptr
    } cases[] = {
        {0, "170102", "170101", "Seleccione una sucursal", nullptr},
        {9, "170102", "170101", "La sucursal 9 no existe", nullptr},
        {1, "", "170101", "No ha especificado la cuenta", nullptr},
        {1, "170102", " ", "No ha especificado la cuenta", nullptr},
        {1, "170102", "170102", "La cuenta inicial y la final deben ser distintas", nullptr},
        {1, "170102", "170102   ", "La cuenta inicial y la final deben ser distintas", nullptr},
        {1, "1701", "170101", "La cuenta 1701 no es afectable.\nDebe seleccionar una cuenta afectable.", nullptr},
        {1, "170102", "17", "La cuenta 17 no es afectable.\nDebe seleccionar una cuenta afectable.", nullptr},
        {1, "999999", "170101", "La cuenta 999999 no existe", nullptr},
        {1, "220101", "230201", "La cuenta 220101 no tiene saldo en la sucursal 1", nullptr},
        {2, "170102", "170101", closed.c_str(),
         "UPDATE periodo SET abierto = false WHERE sucursalid = 2 AND fechainicial <= current_date "
         "AND fechafinal >= current_date AND periodo <= 12"},
    };
    for (const Case& c : cases) {
        if (c.setup) AdminExec(c.setup);
        EXPECT_EQ(Transfer(c.branch, c.from, c.to), Latin1(c.message)) << c.branch << " " << c.from << " " << c.to;
        EXPECT_EQ(TransactionDepth, 0);
    }
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
    EXPECT_EQ(Transfers(), "0");
    EXPECT_EQ(Balance(1, "170102"), "500.00");
    EXPECT_EQ(Balance(2, "170102"), "300.00");
}

// A user without the module that lets him act for other branches transfers in his own branch only, as he
// writes entries in his own branch only.
TEST_F(TransferTest, AnotherBranchIsRefusedToWhoMayNotActForIt)
{
    PostToday(1, "COMPRA DE EQUIPO", {Line("170102", 500, 0), Line("110102", 0, 500)});
    PostToday(2, "COMPRA DE EQUIPO TEHUACAN", {Line("170102", 300, 0), Line("110101", 0, 300)});
    ASSERT_NO_FATAL_FAILURE(SessionAsSecondBranchTeller());
    struct Case
    {
        int branch;
        const char* message; // "" when it transfers
        const char* balance; // the branch's balance of 170102 afterwards
    } cases[] = {
        {1, "No puede operar en la sucursal 1; su sucursal es 2", "500.00"},
        {2, "", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.branch);
        const std::string entries = Transfers();
        EXPECT_EQ(Transfer(c.branch, "170102", "170101"), c.message);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Transfers(), std::to_string(std::stoi(entries) + (*c.message ? 0 : 1)));
        EXPECT_EQ(Balance(c.branch, "170102"), c.balance);
    }
    EXPECT_EQ(Scalar("SELECT string_agg(sucursalid || ' ' || serie, ',') FROM poliza WHERE origen = 'TRASPASO'"),
              "2 TH1");
}

TEST_F(TransferTest, WindowStartsOnTheLoginBranchWithTheChartInBothAccounts)
{
    EchoCapture echo;
    Open();
    EXPECT_EQ(Utf8(dlg->GetTitle()), "Traspaso de saldos entre cuentas");
    EXPECT_EQ(dlg->SucursalID, 1);
    EXPECT_EQ(Utf8(dlg->Sucursal()->GetValue()), "MATRIZ");
    ASSERT_EQ(dlg->Sucursal()->GetCount(), 3u);
    EXPECT_EQ(Utf8(dlg->Sucursal()->GetString(0)), "<CONSOLIDADO>");
    EXPECT_EQ(Utf8(dlg->Sucursal()->GetString(2)), "TEHUACÁN");
    for (wxOwnerDrawnComboBox* combo : {dlg->CuentaInicial(), dlg->CuentaFinal()}) {
        EXPECT_EQ(combo->GetCount(), CatalogoCuentas.size());
        EXPECT_EQ(Utf8(combo->GetValue()), "");
    }
    EXPECT_TRUE(echo.Lines().empty()) << echo.Text();

    // A branch chosen, then "<CONSOLIDADO>": the id stays the branch's.
    Choose(dlg->Sucursal(), 2);
    EXPECT_EQ(dlg->SucursalID, 2);
    Choose(dlg->Sucursal(), 0);
    EXPECT_EQ(dlg->SucursalID, 2);
    ChooseAccount(dlg->CuentaInicial(), "170102");
    ChooseAccount(dlg->CuentaFinal(), "170101");
    EXPECT_EQ(echo.Text(), "Sucursal\nSucursal 2\nSucursal\nCuenta Inicial\n170102Cuenta Final\n170101");
}

TEST_F(TransferTest, ConsolidatedEmptyAndEqualAccountsAreRefusedInTheWindow)
{
    PostToday(1, "COMPRA DE EQUIPO", {Line("170102", 500, 0), Line("110102", 0, 500)});
    Open();
    EchoCapture echo;
    // "<CONSOLIDADO>" shown, whatever branch was chosen before.
    Choose(dlg->Sucursal(), 0);
    ChooseAccount(dlg->CuentaInicial(), "170102");
    ChooseAccount(dlg->CuentaFinal(), "170101");
    wxTEST_DIALOG(SendCommand(dlg, kGuardar), ExpectMessage("Error", "Seleccione una sucursal"));
    Choose(dlg->Sucursal(), 1);
    // An account left empty.
    dlg->CuentaFinal()->SetSelection(wxNOT_FOUND);
    dlg->CuentaFinal()->SetText("");
    wxTEST_DIALOG(SendCommand(dlg, kGuardar), ExpectMessage("Error", "No ha especificado la cuenta"));
    // The same account twice: once from the list, once from the search.
    wxTEST_DIALOG(SendCommand(dlg, kBuscarFinal), SearchPicks("170102"));
    EXPECT_EQ(Utf8(dlg->CuentaFinal()->GetValue()), "170102");
    wxTEST_DIALOG(SendCommand(dlg, kGuardar), ExpectMessage("Error", "La cuenta inicial y la final deben ser distintas"));
    // No to the question.
    ChooseAccount(dlg->CuentaFinal(), "170101");
    wxTEST_DIALOG(SendCommand(dlg, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));

    EXPECT_TRUE(Sent(echo).empty()) << echo.Text();
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(Transfers(), "0");
    EXPECT_EQ(Balance(1, "170102"), "500.00");
}

TEST_F(TransferTest, WindowTransfersOnceAndShowsTheServerRefusal)
{
    PostToday(1, "COMPRA DE EQUIPO", {Line("170102", 500, 0), Line("110102", 0, 500)});
    PostToday(2, "COMPRA DE EQUIPO TEHUACAN", {Line("170102", 300, 0), Line("110101", 0, 300)});
    Open();
    // A search left without a choice changes nothing; one with a choice sets the code.
    ChooseAccount(dlg->CuentaInicial(), "170102");
    wxTEST_DIALOG(SendCommand(dlg, kBuscarInicial),
                  DriveDialog<dlgBusquedaCuenta>([](dlgBusquedaCuenta*) { return wxID_CANCEL; }));
    EXPECT_EQ(Utf8(dlg->CuentaInicial()->GetValue()).substr(0, 7), "170102 ");
    wxTEST_DIALOG(SendCommand(dlg, kBuscarFinal), SearchPicks("170101"));

    // The server refuses an account with no balance: the message shows and the window keeps its choices.
    Choose(dlg->Sucursal(), 2);
    ChooseAccount(dlg->CuentaInicial(), "220101");
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(dlg, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "La cuenta 220101 no tiene saldo en la sucursal 2"));
    EXPECT_EQ(Sent(echo), std::vector<std::string>{"select * from ptraspasasaldos(2,'220101','170101');"});
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_EQ(Utf8(dlg->CuentaFinal()->GetValue()), "170101");

    // The second branch's equipment to furniture.
    ChooseAccount(dlg->CuentaInicial(), "170102");
    echo.Clear();
    wxTEST_DIALOG(SendCommand(dlg, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Traspasando saldos",
                                                      "select * from ptraspasasaldos(2,'170102','170101');"}));
    EXPECT_FALSE(dlg->IsShown()) << "the window closes after the transfer";
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Balance(2, "170102"), "0.00");
    EXPECT_EQ(Balance(1, "170102"), "500.00");
    EXPECT_EQ(Transfers(), "1");
}

TEST_F(TransferTest, AResultAccountMovesOnlyThisYearsBalanceWhileLastYearIsOpen)
{
    // Last year not closed yet, with income, fees, rent and equipment of its own; this year more of some.
    const std::string last = std::to_string(m_year - 1);
    AdminExec("INSERT INTO ejercicio (sucursalid, ejercicio) SELECT 1, " + last +
              " WHERE NOT EXISTS (SELECT 1 FROM ejercicio WHERE sucursalid = 1 AND ejercicio = " + last + ");"
              "INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie) "
              "SELECT 1, " + last + ", n, f.inicial, f.final, true, 'ADM' FROM generate_series(1, 13) n "
              "CROSS JOIN LATERAL zfechasperiodo(" + last + ", n) f WHERE NOT EXISTS (SELECT 1 FROM periodo "
              "WHERE sucursalid = 1 AND ejercicio = " + last + " AND periodo = n);"
              "UPDATE periodo SET abierto = true WHERE sucursalid = 1 AND ejercicio = " + last + " AND periodo = 6");
    Post("D", m_year - 1, 6, 16, "INTERESES DE JUNIO", {Line("110101", 5000, 0), Line("410101", 0, 5000)});
    Post("D", m_year - 1, 6, 16, "OTRAS COMISIONES", {Line("110101", 800, 0), Line("420103", 0, 800)});
    Post("D", m_year - 1, 6, 16, "RENTA DE JUNIO", {Line("540103", 300, 0), Line("110101", 0, 300)});
    Post("D", m_year - 1, 6, 16, "COMPRA DE EQUIPO", {Line("170102", 700, 0), Line("110101", 0, 700)});
    PostToday(1, "INTERESES DE HOY", {Line("110101", 200, 0), Line("410101", 0, 200)});
    PostToday(1, "RENTA DE HOY", {Line("540103", 50, 0), Line("110101", 0, 50)});
    PostToday(1, "COMPRA DE EQUIPO", {Line("170102", 500, 0), Line("110102", 0, 500)});

    // The head office's lines of an account: of this year, of earlier years.
    const auto lines = [this](const char* cuenta, const char* years) {
        return Scalar(std::string("SELECT coalesce(sum(m.cargo - m.abono), 0.00) FROM movipoliza m JOIN periodo p "
                                  "USING (periodoid) WHERE m.sucursalid = 1 AND m.cuenta = '") +
                      cuenta + "' AND p.ejercicio " + years + std::to_string(m_year));
    };
    struct Case
    {
        const char* from;
        const char* to;
        bool result;         // income or expense
        const char* message; // "" when it transfers
    } cases[] = {
        {"410101", "410102", true, ""},
        {"540103", "540101", true, ""},
        {"170102", "170101", false, ""},
        {"420103", "420102", true, "La cuenta 420103 no tiene saldo en la sucursal 1"}, // last year's only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const std::string year = lines(c.from, "= "), before = lines(c.from, "< ");
        ASSERT_NE(before, "0.00");
        ASSERT_EQ(year == "0.00", *c.message != '\0');
        const std::string entries = Transfers();
        ASSERT_EQ(Transfer(1, c.from, c.to), Latin1(c.message));
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Transfers(), std::to_string(std::stoi(entries) + (*c.message ? 0 : 1)));
        if (!*c.message) {
            EXPECT_EQ(Scalar(std::string("SELECT sum(cargo - abono) FROM movipoliza WHERE cuenta = '") + c.from +
                             "' AND polizaid = (SELECT max(polizaid) FROM poliza WHERE origen = 'TRASPASO')"),
                      Scalar("SELECT -(" + year + (c.result ? "" : " + " + before) + ")"));
        }
        // This year's balance is gone; an earlier year's result stays for that year's close.
        EXPECT_EQ(Scalar("SELECT " + lines(c.from, "= ") + " + " + lines(c.from, "< ")),
                  c.result ? before : "0.00");
    }
}
