// The loan disbursements at the till under the virtual display: the loans waiting (tranche loans once due),
// the individual and group windows, what they queue and refuse, and the loans disbursed by posting.
#include <gtest/gtest.h>
#include <algorithm>
#include <thread>
#include "CajaTestSupport.h"
#include "cashdesk/ItemWindow.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgDepositoi.h"
#include "cashdesk/dlgDispercionGrupal.h"
#include "cashdesk/dlgDispercionIndividual.h"
#include "support/DialogInput.h"
#include "support/LoanCheck.h"

namespace {

const char* const kDispersar = "Dispersar Prestamos ?";

} // namespace

class DispercionTest : public CajaTest
{
protected:
    void TearDown() override
    {
        if (!IsSkipped() && !m_dbName.empty()) {
            ExpectLoanPaymentsConsistent(m_dbName);
            ExpectLoanRowsConsistent(m_dbName);
        }
        CajaTest::TearDown();
    }

    // An authorised individual loan of a client, numbered and planned as given (dates as SQL expressions).
    int32_t Loan(int32_t client, const std::string& number, double amount, const std::string& delivery = "''",
                 const std::string& firstPayment = "''", int tranches = 1, const std::string& application = "0")
    {
        return std::stoi(Scalar(
            "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, " + std::to_string(client) + ", 2, 1, 1, 1, '" + number +
            "', 12, 36, 72, " + delivery + ", '', " + firstPayment + ", 1, 30, 12, 0, 0, 0, 0, 0, 0, '', 0, 0, '', "
            "0, 1, 0, 'ADM', " + std::to_string(amount) + ", '2026-12-01', " + application +
            ", 4, '', '', '', '', 'CAPITAL DE TRABAJO', '', " + std::to_string(tranches) + ")"));
    }
    std::vector<std::string> Waiting(int32_t client) const
    {
        const std::string list = Scalar("SELECT string_agg(noprestamo || ' ' || monto, ',' ORDER BY prestamoid) "
                                        "FROM sprestamosxdispersar(" + std::to_string(client) + ")");
        std::vector<std::string> out;
        std::stringstream in(list);
        for (std::string item; std::getline(in, item, ',');) out.push_back(item);
        return out;
    }
    double Balance(int32_t contract) const
    {
        return std::stod(Scalar("SELECT saldo FROM contrato WHERE contratoid = " + std::to_string(contract)));
    }
    // The number of the first member's loan of the demo's three-member group application waiting at the till
    // (group 2, members 2, 6 and 5).
    std::string GroupLoanNumber() const
    {
        return Scalar("SELECT noprestamo FROM prestamo WHERE grupoid = 2 AND clienteid = 2 AND nosolicitud = "
                      "(SELECT nosolicitud FROM prestamo WHERE grupoid = 2 AND clienteid = 5)");
    }
    // Posts what is queued; the refusal's text, empty when it went through. Nothing stays open or queued.
    std::string PostRefusal()
    {
        std::string error;
        try {
            Post(0);
        } catch (const ZelvoError& e) {
            error = e.Text();
        }
        if (TransactionDepth > 0) RollbackTransaction();
        cTransaccion().Clear();
        return error;
    }
    template <class D> std::unique_ptr<D> Open(int32_t client)
    {
        return std::make_unique<D>(&owner, client, &t, wxString::FromUTF8(Key(client).c_str()));
    }
    cTransaccion t;
};

TEST_F(DispercionTest, TheWaitingLoansAreThoseTheDisbursementTakes)
{
    // The first demo client: the individual loan and two group applications.
    EXPECT_EQ(Waiting(2).size(), 3u);
    // A loan in tranches: the loan itself is never paid out; its first tranche is due, the second not yet.
    const int32_t parent = Loan(4, "T-7", 20000, "''", "''", 2);
    const std::string application =
        Scalar("SELECT nosolicitud FROM prestamo WHERE prestamoid = " + std::to_string(parent));
    const int32_t first = Loan(4, "T-7-M01", 8000, "to_char(current_date - 1, 'YYYY-MM-DD')",
                               "to_char(current_date + 29, 'YYYY-MM-DD')", 1, application);
    const int32_t second = Loan(4, "T-7-M02", 12000, "to_char(current_date + 30, 'YYYY-MM-DD')",
                                "to_char(current_date + 60, 'YYYY-MM-DD')", 1, application);
    AdminExec("SELECT iministracion(" + std::to_string(first) + ", 1, to_char(current_date - 1, 'YYYY-MM-DD'), 8000, "
              "2, " + std::to_string(parent) + "), iministracion(" + std::to_string(second) +
              ", 2, to_char(current_date + 30, 'YYYY-MM-DD'), 12000, 2, " + std::to_string(parent) + ")");
    EXPECT_EQ(Waiting(4), std::vector<std::string>{"T-7-M01 8000.00"});
    // Cancelled or only applied for (client 3's application): not waiting.
    Loan(4, "L-16", 5000);
    AdminExec("UPDATE prestamo SET estatusprestamoid = 5 WHERE noprestamo = 'L-16'");
    EXPECT_EQ(Waiting(4), std::vector<std::string>{"T-7-M01 8000.00"});
    EXPECT_TRUE(Waiting(999999).empty());

    // The group query: the three members in member order with their keys, amounts and savings accounts.
    EXPECT_EQ(Scalar("SELECT string_agg(clienteid || ' ' || clave || ' ' || referenciaid || ' ' || monto || ' ' || "
                     "(contratoid = (SELECT k.contratoid FROM contrato k WHERE k.clienteid = g.clienteid AND "
                     "k.productopid = 'AA')), ',') FROM sprestamosxdispersarg(lower(' " + GroupLoanNumber() +
                     " ')) g"),
              "2 " + Key(2) + " 2 6000.00 true,6 " + Key(6) + " 2 5000.00 true,5 " + Key(5) + " 2 4500.00 true");
    // An individual loan has no members; the group's other application has its own two.
    EXPECT_EQ(Scalar("SELECT count(*) FROM sprestamosxdispersarg('T-7-M01')"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM sprestamosxdispersarg((SELECT noprestamo FROM prestamo WHERE grupoid = 2 "
                     "AND clienteid = 6 AND monto = 4000))"),
              "2");
    EXPECT_EQ(Scalar("SELECT count(*) FROM sprestamosxdispersarg('')"), "0");
}

// A tranche is paid out only while its loan stands authorised and the tranche itself is neither cancelled nor
// rejected. The loan window and the tranche editor change those, never the tranche loan's own status 2, so the
// list leaves such a tranche out and a registration that queued it anyway (from a list filled before) is
// refused whole.
TEST_F(DispercionTest, ATrancheIsPaidOutOnlyWhileItAndItsLoanStandAuthorised)
{
    struct Case
    {
        const char* what;
        int tranche; // the tranche's status
        int loan;    // its loan's
        const char* refusal; // none: paid out; %T the tranche loan's number, %P its loan's
    };
    const Case cases[] = {
        {"both authorised", 2, 2, nullptr},
        {"tranche cancelled", 5, 2, u8"La ministración %T está cancelada, no puede entregarse"},
        {"tranche rejected", 7, 2, u8"La ministración %T está rechazada, no puede entregarse"},
        {"loan applied for", 2, 1, u8"El préstamo %P no está autorizado: su ministración %T no puede entregarse"},
        {"loan cancelled", 2, 5, u8"El préstamo %P no está autorizado: su ministración %T no puede entregarse"},
        {"loan rejected", 0, 7, u8"El préstamo %P no está autorizado: su ministración %T no puede entregarse"},
    };
    int n = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string number = "T-" + std::to_string(++n), trancheNumber = number + "-M01";
        const int32_t parent = Loan(4, number, 20000, "''", "''", 2);
        const int32_t tranche = Loan(4, trancheNumber, 8000, "to_char(current_date - 1, 'YYYY-MM-DD')",
                                     "to_char(current_date + 29, 'YYYY-MM-DD')", 1,
                                     Scalar("SELECT nosolicitud FROM prestamo WHERE prestamoid = " + std::to_string(parent)));
        AdminExec("SELECT iministracion(" + std::to_string(tranche) + ", 1, to_char(current_date - 1, 'YYYY-MM-DD'), "
                  "8000, " + std::to_string(c.tranche) + ", " + std::to_string(parent) + ")");
        AdminExec("UPDATE prestamo SET estatusprestamoid = " + std::to_string(c.loan) + " WHERE prestamoid = " +
                  std::to_string(parent));
        const std::vector<std::string> waiting = Waiting(4);
        EXPECT_EQ(std::count(waiting.begin(), waiting.end(), trancheNumber + " 8000.00"), c.refusal ? 0 : 1);

        cDispersaCredito q;
        q.ClienteID = 4;
        q.ContratoID = Contract(4, "AA");
        CopyBounded(q.Serie, "CAJ");
        CopyBounded(q.Producto, "AA");
        q.PrestamoID = tranche;
        q.ImporteDispersado = 8000;
        PendingDisbursements[1] = q;
        const std::string error = PostRefusal();
        std::string expected = c.refusal ? c.refusal : "";
        for (const auto& [mark, value] : {std::pair<std::string, std::string>{"%T", trancheNumber}, {"%P", number}})
            for (size_t at; (at = expected.find(mark)) != std::string::npos;) expected.replace(at, 2, value);
        EXPECT_EQ(error, Latin1(expected.c_str()));
        EXPECT_EQ(Scalar("SELECT estatusprestamoid || ' ' || (SELECT count(*) FROM amortizacion a WHERE a.prestamoid = "
                         "p.prestamoid) FROM prestamo p WHERE prestamoid = " + std::to_string(tranche)),
                  c.refusal ? "2 0" : "3 12");
    }
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// A loan with tranches is paid out by its tranche loans only, even once its row says one tranche, and a tranche
// loan pays out its tranche's amount, not one its row was given beside the tranche: neither waits at the till
// and a registration that queued it is refused whole.
TEST_F(DispercionTest, ALoanWithTranchesAndATrancheLoanOffItsTrancheAreNotPaidOut)
{
    struct Case
    {
        const char* what;
        const char* change; // %P the loan, %T its tranche loan
        bool tranche;       // paying out the tranche loan, not the loan
        double amount;
        const char* refusal;
    };
    const Case cases[] = {
        {"loan made one tranche", "UPDATE prestamo SET noministraciones = 1 WHERE prestamoid = %P", false, 20000,
         u8"El préstamo T-61 se entrega por ministraciones"},
        {"tranche loan raised", "UPDATE prestamo SET monto = 50000 WHERE prestamoid = %T", true, 50000,
         u8"El monto del préstamo T-62-M01 (50,000.00) no es el de su ministración (8,000.00), no puede entregarse"},
    };
    int n = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string number = "T-" + std::to_string(++n);
        const int32_t parent = Loan(4, number, 20000, "''", "''", 2);
        const int32_t tranche = Loan(4, number + "-M01", 8000, "to_char(current_date - 1, 'YYYY-MM-DD')",
                                     "to_char(current_date + 29, 'YYYY-MM-DD')", 1,
                                     Scalar("SELECT nosolicitud FROM prestamo WHERE prestamoid = " + std::to_string(parent)));
        AdminExec("SELECT iministracion(" + std::to_string(tranche) + ", 1, to_char(current_date - 1, 'YYYY-MM-DD'), "
                  "8000, 2, " + std::to_string(parent) + ")");
        std::string change = c.change;
        for (const auto& [mark, id] : {std::pair<std::string, int32_t>{"%P", parent}, {"%T", tranche}})
            for (size_t at; (at = change.find(mark)) != std::string::npos;) change.replace(at, 2, std::to_string(id));
        AdminExec(change);
        const int32_t loan = c.tranche ? tranche : parent;
        for (const std::string& waiting : Waiting(4))
            EXPECT_NE(waiting.substr(0, waiting.find(' ')), c.tranche ? number + "-M01" : number) << waiting;

        const double before = Balance(Contract(4, "AA"));
        cDispersaCredito q;
        q.ClienteID = 4;
        q.ContratoID = Contract(4, "AA");
        CopyBounded(q.Serie, "CAJ");
        CopyBounded(q.Producto, "AA");
        q.PrestamoID = loan;
        q.ImporteDispersado = c.amount;
        PendingDisbursements[1] = q;
        const std::string error = PostRefusal();
        EXPECT_EQ(error, Latin1(c.refusal));
        EXPECT_EQ(Scalar("SELECT estatusprestamoid || ' ' || (SELECT count(*) FROM amortizacion a WHERE a.prestamoid = "
                         "p.prestamoid) FROM prestamo p WHERE prestamoid = " + std::to_string(loan)),
                  "2 0");
        EXPECT_EQ(Balance(Contract(4, "AA")), before);
    }
    ExpectLoanDisbursementsConsistent(m_dbName);
}

// The officer cancels the loan while a teller pays one of its tranches out: the disbursement waits for the
// officer's save, then finds the loan cancelled and pays nothing.
TEST_F(DispercionTest, ATrancheBeingPaidOutWaitsForItsLoansSave)
{
    const int32_t parent = Loan(4, "T-40", 20000, "''", "''", 2);
    const int32_t tranche = Loan(4, "T-40-M01", 8000, "to_char(current_date - 1, 'YYYY-MM-DD')",
                                 "to_char(current_date + 29, 'YYYY-MM-DD')", 1,
                                 Scalar("SELECT nosolicitud FROM prestamo WHERE prestamoid = " + std::to_string(parent)));
    AdminExec("SELECT iministracion(" + std::to_string(tranche) + ", 1, to_char(current_date - 1, 'YYYY-MM-DD'), 8000, "
              "2, " + std::to_string(parent) + ")");
    auto exec = [](PGconn* c, const std::string& sql) {
        PGresult* r = PQexec(c, sql.c_str());
        std::string error = PQresultStatus(r) == PGRES_FATAL_ERROR ? PQresultErrorMessage(r) : "";
        PQclear(r);
        return error;
    };
    PGconn* officer = OpenConnection(true);
    PGconn* teller = OpenConnection(true);
    ASSERT_EQ(exec(officer, "BEGIN; UPDATE prestamo SET estatusprestamoid = 5 WHERE prestamoid = " +
                                std::to_string(parent)),
              "");
    std::string error;
    std::thread t([&] {
        error = exec(teller, "SELECT fdispersacredito(0, 4, 0, 0, 'CAJ', current_date::text, 'AA', 0, 0, " +
                                 std::to_string(tranche) + ", 8000)");
    });
    EXPECT_TRUE(WaitsOnLock(teller));
    EXPECT_EQ(exec(officer, "COMMIT"), "");
    t.join();
    PQfinish(officer);
    PQfinish(teller);
    EXPECT_NE(error.find("T-40 no est"), std::string::npos) << error;
    EXPECT_NE(error.find("T-40-M01 no puede entregarse"), std::string::npos) << error;
    EXPECT_EQ(Scalar("SELECT estatusprestamoid || ' ' || (SELECT count(*) FROM amortizacion a WHERE a.prestamoid = "
                     "p.prestamoid) FROM prestamo p WHERE prestamoid = " + std::to_string(tranche)),
              "2 0");
}

TEST_F(DispercionTest, IndividualShowsTheLoanAndQueuesItsAmountIntoTheChosenAccount)
{
    const int32_t loan = Loan(4, "L-15", 12500);
    const int32_t account = Contract(4, "AA");
    EchoCapture echo;
    auto d = Open<dlgDispercionIndividual>(4);
    EXPECT_EQ(Utf8(d->GetTitle()), "Dispersión Individual");
    EXPECT_NE(echo.Text().find("SELECT * from sprestamosxdispersar(4);\n"), std::string::npos);
    EXPECT_NE(echo.Text().find("SELECT * from scontratoxcliente(4) where rtrim(productopid)='AA';\n"),
              std::string::npos);
    ASSERT_EQ(d->Prestamos()->GetCount(), 1u);
    EXPECT_EQ(Utf8(d->Prestamos()->GetString(0)), "L-15 12,500.00");
    ASSERT_EQ(d->Contratos()->GetCount(), 1u);
    EXPECT_EQ(Utf8(d->Contratos()->GetString(0)),
              "AA " + Scalar("SELECT lpad(nocontrato::text, 6, '0') FROM contrato WHERE contratoid = " +
                             std::to_string(account)));
    EXPECT_FALSE(d->Cantidad()->IsEditable());

    PickEntry(d->Prestamos(), 0);
    EXPECT_EQ(Utf8(d->Cantidad()->GetValue()), "12,500.00");
    echo.Clear();
    PickEntry(d->Contratos(), 0);
    EXPECT_EQ(echo.Text(), Utf8(d->Contratos()->GetString(0)) + "\n");
    SendCommand(d.get(), dlgDispercionIndividual::kGuardarId);
    ASSERT_EQ(PendingDisbursements.size(), 1u);
    const cDispersaCredito q = PendingDisbursements[1];
    EXPECT_EQ(std::string(q.Producto), "00");
    EXPECT_EQ(q.PrestamoID, loan);
    EXPECT_EQ(q.ImporteDispersado, 12500.0);
    EXPECT_EQ(q.ContratoID, account);
    EXPECT_EQ(q.ClienteID, 4);
    EXPECT_EQ(q.ReferenciaID, 0);
    EXPECT_EQ(std::string(q.Clave), Key(4));
    EXPECT_EQ(std::string(q.Serie), "CAJ");
    EXPECT_NE(echo.Text().find("Prestamo encontrado\n12500.000000\n"), std::string::npos);
    EXPECT_FALSE(d->IsShown());

    const double before = Balance(account);
    ASSERT_GT(Post(0), 0);
    EXPECT_EQ(Balance(account), before + 12500);
    EXPECT_EQ(Scalar("SELECT estatusprestamoid || '|' || (fechaentrega = current_date) || '|' || "
                     "(SELECT count(*) FROM amortizacion a WHERE a.prestamoid = p.prestamoid) FROM prestamo p "
                     "WHERE prestamoid = " + std::to_string(loan)),
              "3|true|12");
    EXPECT_TRUE(Waiting(4).empty());
}

TEST_F(DispercionTest, IndividualRefusesWhatWouldQueueABadDisbursement)
{
    Loan(4, "L-15", 12500);
    auto d = Open<dlgDispercionIndividual>(4);
    d->Show();
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionIndividual::kGuardarId), ExpectMessage("Error", kSeleccionePrestamo));
    PickEntry(d->Prestamos(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionIndividual::kGuardarId), ExpectMessage("Error", kSeleccioneContrato));
    EXPECT_TRUE(PendingDisbursements.empty());

    PickEntry(d->Contratos(), 0);
    SendCommand(d.get(), dlgDispercionIndividual::kGuardarId);
    ASSERT_EQ(PendingDisbursements.size(), 1u);
    // The same loan twice in one transaction.
    d->Show();
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionIndividual::kGuardarId),
                  ExpectMessage("Error", "El préstamo L-15 ya está en esta transacción, Verifique !!!"));
    EXPECT_EQ(PendingDisbursements.size(), 1u);
    EXPECT_TRUE(d->IsShown());
    // Cancelled since the list was filled.
    cTransaccion().Clear();
    AdminExec("UPDATE prestamo SET estatusprestamoid = 5 WHERE noprestamo = 'L-15'");
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionIndividual::kGuardarId), ExpectMessage("Error", kSeleccionePrestamo));
    EXPECT_TRUE(PendingDisbursements.empty());

    // A client with neither loans nor accounts: both lists empty.
    auto none = std::make_unique<dlgDispercionIndividual>(&owner, 999999, &t, "MTZ-999999");
    EXPECT_EQ(none->Prestamos()->GetCount(), 0u);
    EXPECT_EQ(none->Contratos()->GetCount(), 0u);
}

// A loan paid out long after the first payment it was planned with: the schedule counts the planned 30 days
// from the day it is delivered.
TEST_F(DispercionTest, ALoanDeliveredLateKeepsItsPlannedDistanceToTheFirstPayment)
{
    const int32_t loan = Loan(5, "L-20", 3000, "to_char(current_date - 90, 'YYYY-MM-DD')",
                              "to_char(current_date - 60, 'YYYY-MM-DD')");
    auto d = Open<dlgDispercionIndividual>(5);
    PickEntry(d->Prestamos(), d->Prestamos()->FindString("L-20 3,000.00"));
    PickEntry(d->Contratos(), 0);
    SendCommand(d.get(), dlgDispercionIndividual::kGuardarId);
    ASSERT_EQ(PendingDisbursements.size(), 1u);
    ASSERT_GT(Post(0), 0);
    // The first payment is the first instalment's due date: 30 days on, or the next working day.
    EXPECT_EQ(Scalar("SELECT (fechaentrega = current_date) || '|' || (fechaprimerpago = zdiahabil(sucursalid, "
                     "fechaentrega + 30)) || '|' || estatusprestamoid FROM prestamo WHERE prestamoid = " +
                     std::to_string(loan)),
              "true|true|3");
}

TEST_F(DispercionTest, GroupQueuesEveryMemberAndPostingDisbursesThemAll)
{
    const std::string number = GroupLoanNumber();
    ASSERT_FALSE(number.empty());
    auto d = Open<dlgDispercionGrupal>(2);
    EXPECT_EQ(Utf8(d->GetTitle()), "Dispersión Grupal");
    const int entry = d->Prestamos()->FindString(number, true);
    ASSERT_GE(entry, 0);
    PickEntry(d->Prestamos(), entry);
    PendingDisbursements[1] = cDispersaCredito(); // something already pending
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionGrupal::kGuardarId), ExpectMessage("Pregunta", kDispersar, wxID_YES));
    EXPECT_NE(echo.Text().find("SELECT * from sprestamosxdispersarg('" + number + "');\n"), std::string::npos);
    ASSERT_EQ(PendingDisbursements.size(), 4u);
    const int32_t clients[3] = {2, 6, 5};
    const double amounts[3] = {6000, 5000, 4500};
    for (int i = 0; i < 3; ++i) {
        const cDispersaCredito& q = PendingDisbursements[i + 2];
        SCOPED_TRACE(i);
        EXPECT_EQ(q.ClienteID, clients[i]);
        EXPECT_EQ(std::string(q.Clave), Key(clients[i]));
        EXPECT_EQ(q.ContratoID, Contract(clients[i], "AA"));
        EXPECT_EQ(q.ImporteDispersado, amounts[i]);
        EXPECT_EQ(q.ReferenciaID, 2);
        EXPECT_EQ(std::string(q.Producto), "00");
        EXPECT_EQ(std::string(q.Serie), "CAJ");
        EXPECT_EQ(q.PrestamoID, std::stoi(Scalar("SELECT prestamoid FROM prestamo WHERE grupoid = 2 AND clienteid = " +
                                                 std::to_string(clients[i]) + " AND monto = " +
                                                 std::to_string(amounts[i]))));
    }
    EXPECT_FALSE(d->IsShown());

    PendingDisbursements.erase(1);
    std::map<int, cDispersaCredito> members;
    for (auto& [key, q] : PendingDisbursements) members[key - 1] = q;
    PendingDisbursements = members;
    double before[3];
    for (int i = 0; i < 3; ++i) before[i] = Balance(Contract(clients[i], "AA"));
    // Other loans of the group may be in force already: the three members' loans are counted on top of them.
    const std::string disbursed = "SELECT count(*) FROM prestamo p WHERE p.grupoid = 2 AND p.estatusprestamoid = 3 AND "
                                  "EXISTS (SELECT 1 FROM amortizacion a WHERE a.prestamoid = p.prestamoid)";
    const int disbursedBefore = std::stoi(Scalar(disbursed));
    ASSERT_GT(Post(0), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Balance(Contract(clients[i], "AA")), before[i] + amounts[i]) << i;
    EXPECT_EQ(Scalar("SELECT count(*) FROM sprestamosxdispersarg('" + number + "')"), "0");
    EXPECT_EQ(std::stoi(Scalar(disbursed)), disbursedBefore + 3);
}

TEST_F(DispercionTest, GroupRefusesAndNoKeepsTheWindowOpen)
{
    const std::string number = GroupLoanNumber();
    auto d = Open<dlgDispercionGrupal>(2);
    d->Show();
    // Nothing chosen: no question, a refusal.
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionGrupal::kGuardarId), ExpectMessage("Error", kSeleccionePrestamo));
    PickEntry(d->Prestamos(), d->Prestamos()->FindString(number, true));
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionGrupal::kGuardarId), ExpectMessage("Pregunta", kDispersar, wxID_NO));
    EXPECT_TRUE(PendingDisbursements.empty());
    EXPECT_TRUE(d->IsShown());

    // A member without an active savings account refuses the whole group, naming her.
    AdminExec("UPDATE contrato SET estatuscontratoid = 3 WHERE clienteid = 5 AND productopid = 'AA'");
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionGrupal::kGuardarId), ExpectMessage("Pregunta", kDispersar, wxID_YES),
                  ExpectMessage("Error", ("El integrante " + Key(5) + " no tiene una cuenta AA activa, Verifique !!!").c_str()));
    EXPECT_TRUE(PendingDisbursements.empty());
    EXPECT_TRUE(d->IsShown());
    AdminExec("UPDATE contrato SET estatuscontratoid = 1 WHERE clienteid = 5 AND productopid = 'AA'");

    // Queued once; a second time the first member's loan is already pending.
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionGrupal::kGuardarId), ExpectMessage("Pregunta", kDispersar, wxID_YES));
    ASSERT_EQ(PendingDisbursements.size(), 3u);
    d->Show();
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionGrupal::kGuardarId), ExpectMessage("Pregunta", kDispersar, wxID_YES),
                  ExpectMessage("Error", ("El préstamo " + number + " ya está en esta transacción, Verifique !!!").c_str()));
    EXPECT_EQ(PendingDisbursements.size(), 3u);

    // The individual loan of the same client is no group loan.
    cTransaccion().Clear();
    PickEntry(d->Prestamos(), d->Prestamos()->FindString(
                                  Scalar("SELECT noprestamo FROM prestamo WHERE clienteid = 2 AND grupoid = 1"), true));
    wxTEST_DIALOG(SendCommand(d.get(), dlgDispercionGrupal::kGuardarId), ExpectMessage("Pregunta", kDispersar, wxID_YES),
                  ExpectMessage("Error", kSeleccionePrestamo));
    EXPECT_TRUE(PendingDisbursements.empty());
}

// F6 and F7 in the chooser of the teller window: the disbursements listed in the deposits column as
// "Disperción", counted in no total.
TEST_F(DispercionTest, TheTellerWindowListsDisbursementsOutsideTheTotals)
{
    const std::string number = GroupLoanNumber();
    auto w = WindowPtr<dlgCaja>(new dlgCaja(&owner));
    Search(*w, wxString::FromUTF8(Key(2).c_str()), 2);
    ASSERT_EQ(w->ClienteID(), 2);
    wxTEST_DIALOG(SendCommand(w.get(), dlgCaja::kDeposito), DriveDialog<dlgDepositoi>([](dlgDepositoi* c) {
                      SendCommand(c, dlgDepositoi::kDispersionIndividual);
                      return wxID_CANCEL;
                  }),
                  DriveDialog<dlgDispercionIndividual>([](dlgDispercionIndividual* d) {
                      PickEntry(d->Prestamos(), EntryStartingWith(d->Prestamos(), "PI"));
                      PickEntry(d->Contratos(), 0);
                      SendCommand(d, dlgDispercionIndividual::kGuardarId);
                      return wxID_OK;
                  }));
    wxTEST_DIALOG(SendCommand(w.get(), dlgCaja::kDeposito), DriveDialog<dlgDepositoi>([](dlgDepositoi* c) {
                      SendCommand(c, dlgDepositoi::kDispersionGrupal);
                      return wxID_CANCEL;
                  }),
                  DriveDialog<dlgDispercionGrupal>([&](dlgDispercionGrupal* d) {
                      PickEntry(d->Prestamos(), d->Prestamos()->FindString(number, true));
                      SendCommand(d, dlgDispercionGrupal::kGuardarId);
                      return wxID_OK;
                  }),
                  ExpectMessage("Pregunta", kDispersar, wxID_YES));
    ASSERT_EQ(PendingDisbursements.size(), 4u);
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(0, 1)), "00");
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(0, 2)), "Disperción");
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(0, 3)), "15,000.00");
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(3, 0)), Key(5));
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(3, 3)), "4,500.00");
    EXPECT_EQ(Utf8(w->Total()->GetValue()), "0.00");
}
