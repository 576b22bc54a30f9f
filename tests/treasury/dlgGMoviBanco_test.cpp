// The bank movements window against the database: the list of the session's month at opening and of the
// filters chosen, echoed as sent; the commands that need a row or an account; a deposit and a cheque reopened
// each in its own window from the list; payouts cancelled from the list (the entry reversed, the loan and the
// withdrawal pending again, the checkbook as before); a reconciled movement the database refuses to cancel; a
// list that fails; the bank deposit of a cash transaction, which goes or changes only with its folio.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include "cashdesk/dlgCancelarFolio.h"
#include "common/report/ReportFilters.h"
#include "model/cTransaccionSupport.h"
#include "support/Capture.h"
#include "treasury/RetiroBancoTestSupport.h"
#include "treasury/dlgGMoviBanco.h"
#include "treasury/dlgMoviBanco.h"

using namespace retiro;

namespace {

using List = WindowPtr<dlgGMoviBanco>;

class GMoviBancoTest : public RetiroBancoTest
{
protected:
    // The window on November 2026 of the BANORTE account, every user, listed.
    static List Open()
    {
        List l(new dlgGMoviBanco(nullptr));
        l->Ejercicio()->SetValue("2026");
        l->Periodo()->SetValue("11");
        l->Serie()->SetValue("");
        PickEntry(l->Cuenta(), EntryStartingWith(l->Cuenta(), kBanorte));
        SendCommand(l.get(), dlgGMoviBanco::kActualizar);
        return l;
    }
    // The grid row of a movement; -1 when it is not listed.
    static int RowOf(dlgGMoviBanco* l, long id)
    {
        wxGrid* grid = l->Report().Grid();
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            if (grid->GetCellValue(r, 0) == std::to_string(id)) return r;
        return -1;
    }
    // The movement opened from the list with "Editar", changed and saved: "Registro Exitoso", or the refusal.
    static void Edit(dlgGMoviBanco* l, long id, const std::function<void(dlgMoviBanco*)>& change,
                     const std::string& refusal)
    {
        const int row = RowOf(l, id);
        ASSERT_GE(row, 0);
        ClickCell(l->Report().Grid(), row);
        wxTEST_DIALOG(SendCommand(l, dlgGMoviBanco::kEditar), DriveDialog<dlgMoviBanco>([&](dlgMoviBanco* d) {
                          EXPECT_EQ(d->Movement().MoviBancoID, id);
                          change(d);
                          wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                                        refusal.empty() ? ExpectMessage("Mensaje", "Registro Exitoso")
                                                        : ExpectMessage("Error", refusal.c_str()));
                          return wxID_CANCEL;
                      }));
    }

    struct Enviado
    {
        long movimiento, transaccion;
        std::string folio; // the transaction's ordinary folio
    };
    // Client 2's deposit of 1,000.00 into his savings, paid by a transfer and registered at the till on 16
    // November 2026 to the BANORTE account, as the till's bank route writes it: in one transaction the deposit and
    // the clearing contract's offsetting withdrawal, and the bank's entry (bank debited, clearing account
    // credited) with its deposit linked to the transaction.
    Enviado SentToTheBank() const
    {
        const cFecha dia = cFecha().Set(2026, 11, 16);
        const std::string cuentaPuente = Q("SELECT rtrim(cuentamovimiento) FROM productop WHERE productopid = 'RE'");
        cTransaccion t;
        t.Clear();
        t.SetFecha(dia);
        CashTest::AddDeposit({std::stoi(Q("SELECT min(contratoid) FROM contrato WHERE clienteid = 2 AND "
                                          "productopid = 'AA'")), 2, 0}, "AA", 1000);
        CashTest::AddWithdrawal({std::stoi(Q("SELECT contratoid FROM contrato WHERE clienteid = 1 AND "
                                             "productopid = 'RE'")), 1, 0}, "RE", 1000);
        MovimientosPoliza.clear();
        MovimientosPoliza[0] = Line(ChequeraOf(kBanorte).Cuenta, 1000, 0, "DEP");
        MovimientosPoliza[1] = Line(cuentaPuente.c_str(), 0, 1000);
        cPoliza p = Header("I", 2026, 11, 16, "PAGO A BANCO");
        cMoviBanco b;
        b.Clear();
        b.SetSerie("ADM");
        b.SetFecha(dia);
        b.ChequeraID = ChequeraOf(kBanorte).ChequeraID;
        b.SetBeneficiario("ENTIDAD");
        b.SetTipoMovimiento("DE");
        b.SetNoDocumento("DEP");
        b.Importe = -1;
        BeginTransaction();
        p.Insert();
        b.PeriodoID = p.PeriodoID;
        b.PolizaID = p.PolizaID;
        b.MoviPolizaCargoID = MovimientosPoliza[0].MoviPolizaID;
        b.InsertAbono();
        t.Post();
        cMoviBanco enlace;
        enlace.Clear();
        enlace.MoviBancoID = b.MoviBancoID;
        enlace.TransaccionID = t.TransaccionID;
        enlace.Modified = 1;
        enlace.UpdateTransaccionID();
        CommitTransaction();
        MovimientosPoliza.clear();
        const Enviado e{b.MoviBancoID, t.TransaccionID,
                        Q("SELECT folio FROM folio WHERE sucursalid = 1 AND tipo = 2 AND transaccionid = " +
                          std::to_string(t.TransaccionID))};
        t.Clear();
        return e;
    }
    static void Cancel(dlgGMoviBanco* l, long id)
    {
        const int row = RowOf(l, id);
        ASSERT_GE(row, 0);
        ClickCell(l->Report().Grid(), row);
        wxTEST_DIALOG(SendCommand(l, dlgGMoviBanco::kCancelar),
                      ExpectMessage("Pregunta", "Cancelar la Movimiento ?", wxID_YES),
                      ExpectMessage("Mensaje", "Registro Exitoso"));
    }
};

} // namespace

TEST_F(GMoviBancoTest, TheFiltersGoToTheListAsSent)
{
    EchoCapture echo;
    List l(new dlgGMoviBanco(nullptr));
    EXPECT_NE(echo.Text().find(Utf8(wxString::Format("select * from smovibanco(1,%s,%s,'ADM','');",
                                                      CurrentYearText(), CurrentMonthText()))),
              std::string::npos)
        << echo.Text();
    EXPECT_EQ(Utf8(l->Report().BranchChoice()->GetValue()), "MATRIZ");

    const long cheque = Commission("310.00");
    const cChequera& bbva = ChequeraOf("0198765432");
    TesoreriaTest::Deposit(bbva, 2026, 11, 20, 700, "D-9", "OTRA CUENTA");
    echo.Clear();
    List m = Open();
    EXPECT_NE(echo.Text().find("select * from smovibanco(1,2026,11,'','0123456789');"), std::string::npos);
    const int row = RowOf(m.get(), cheque);
    ASSERT_GE(row, 0);
    EXPECT_EQ(GridRows(m->Report().Grid(), 12)[row],
              std::to_string(cheque) + "|MATRIZ|16/11/2026|ADM|E|" + Q("SELECT z.numero FROM movibanco b JOIN poliza z USING (polizaid) WHERE "
                                               "movibancoid = " + std::to_string(cheque)) +
                  "|CO||||0.00|310.00");
    EXPECT_EQ(m->Report().Grid()->GetNumberRows(), 1) << "only the account chosen";

    // "<CONSOLIDADO>" sends 0, and an account left empty lists every account.
    PickEntry(m->Report().BranchChoice(), 0);
    m->Cuenta()->SetValue("");
    echo.Clear();
    SendCommand(m.get(), dlgGMoviBanco::kActualizar);
    EXPECT_NE(echo.Text().find("select * from smovibanco(0,2026,11,'','');"), std::string::npos);
    EXPECT_EQ(m->Report().Grid()->GetNumberRows(), 2);
    m->Serie()->SetValue("XYZ");
    SendCommand(m.get(), dlgGMoviBanco::kActualizar);
    EXPECT_EQ(m->Report().Grid()->GetNumberRows(), 0);

    // A list that fails shows the server's text and lists nothing.
    AdminExec("CREATE FUNCTION zt_stub.smovibanco(integer, integer, integer, text, text) RETURNS SETOF integer "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Lista no disponible'; END $$");
    wxTEST_DIALOG(SendCommand(m.get(), dlgGMoviBanco::kActualizar), ExpectMessage("Error", "Lista no disponible"));
    EXPECT_EQ(m->Report().Grid()->GetNumberRows(), 0);
}

TEST_F(GMoviBancoTest, CommandsWithoutARowOrAnAccountSaySo)
{
    const long cheque = Commission("99.00");
    List l = Open();
    ASSERT_EQ(l->Report().Grid()->GetNumberRows(), 1);
    for (int command : {dlgGMoviBanco::kCancelar, dlgGMoviBanco::kPoliza, dlgGMoviBanco::kCheque,
                        dlgGMoviBanco::kPolizaCheque, dlgGMoviBanco::kRecibo}) {
        SCOPED_TRACE(command);
        wxTEST_DIALOG(SendCommand(l.get(), command), ExpectMessage("Error", "Seleccione el registro"));
    }
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));

    // A refresh forgets the row clicked before it.
    ClickCell(l->Report().Grid(), 0);
    EXPECT_EQ(l->SelectedRow(), 0);
    SendCommand(l.get(), dlgGMoviBanco::kActualizar);
    EXPECT_EQ(l->SelectedRow(), -1);
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kCancelar), ExpectMessage("Error", "Seleccione el registro"));

    // No for the question: nothing cancelled, the list refreshed.
    ClickCell(l->Report().Grid(), 0);
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kCancelar),
                  ExpectMessage("Pregunta", "Cancelar la Movimiento ?", wxID_NO));
    EXPECT_EQ(Q("SELECT cancelado FROM movibanco WHERE movibancoid = " + std::to_string(cheque)), "f");
    EXPECT_EQ(l->SelectedRow(), -1);

    l->Cuenta()->SetValue("");
    for (int command : {dlgGMoviBanco::kDepositos, dlgGMoviBanco::kRetiros})
        wxTEST_DIALOG(SendCommand(l.get(), command), ExpectMessage("Error", "Seleccione la cuenta de banco"));
}

TEST_F(GMoviBancoTest, EachMovementReopensInTheWindowOfItsKind)
{
    const long cheque = Commission("45.00");
    const long deposito = TesoreriaTest::Deposit(ChequeraOf(kBanorte), 2026, 11, 18, 300, "D-1", "CAJA").MoviBancoID;
    List l = Open();
    ClickCell(l->Report().Grid(), RowOf(l.get(), deposito));
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kEditar), DriveDialog<dlgMoviBanco>([&](dlgMoviBanco* d) {
                      EXPECT_EQ(d->Movement().MoviBancoID, deposito);
                      return wxID_CANCEL;
                  }));
    wxTEST_DIALOG(ClickCell(l->Report().Grid(), RowOf(l.get(), cheque), wxEVT_GRID_CELL_LEFT_DCLICK),
                  DriveDialog<dlgMoviBancoR>([&](dlgMoviBancoR* d) {
                      EXPECT_EQ(d->Movement().MoviBancoID, cheque);
                      EXPECT_EQ(Utf8(d->Mov()->GetValue()), wxString::FromUTF8("CO Comisión").ToStdString());
                      return wxID_CANCEL;
                  }));
    // A new withdrawal from the list, saved: the list shows it once it closes.
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kRetiros), DriveDialog<dlgMoviBancoR>([](dlgMoviBancoR* d) {
                      ChooseDate(d->Fecha(), 2026, 11, 19);
                      d->Concepto()->SetValue("comision del mes");
                      PickEntry(d->Mov(), kComision);
                      d->Cantidad()->SetValue("12");
                      AddLine(d, {"540103", "12", nullptr});
                      Save(d);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(l->Report().Grid()->GetNumberRows(), 3);
}

TEST_F(GMoviBancoTest, CancellingPayoutsFromTheListPutsEverythingBack)
{
    const std::string saldo = Saldo(), contrato = Q("SELECT saldo FROM contrato WHERE contratoid = 2");
    const long ahorro = Payout("-AA");
    const long prestamo = Payout("*PG PG00011");
    ASSERT_EQ(Q("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = 19"), "3");
    ASSERT_EQ(Q("SELECT count(*) FROM scontratopendientedepago(2)"), "2");
    List l = Open();
    Cancel(l.get(), prestamo);
    EXPECT_EQ(RowOf(l.get(), prestamo), -1) << "a cancelled movement leaves the list";
    Cancel(l.get(), ahorro);

    EXPECT_EQ(Q("SELECT estatusprestamoid || ' ' || saldoinsoluto FROM prestamo WHERE prestamoid = 19"), "2 0.00");
    EXPECT_EQ(Q("SELECT count(*) FROM amortizacion WHERE prestamoid = 19"), "0");
    EXPECT_EQ(Q("SELECT count(*) FROM scontratopendientedepago(2)"), "4");
    EXPECT_EQ(Q("SELECT saldo FROM contrato WHERE contratoid = 2"), contrato);
    EXPECT_EQ(Saldo(), saldo);
    // Each entry reversed by an entry of its own, the bank line's credit turned into a debit.
    for (long id : {ahorro, prestamo})
        EXPECT_EQ(Q("SELECT sum(m.cargo) || ' ' || sum(m.abono) FROM movibanco b JOIN movipoliza m ON m.polizaid = "
                    "b.polizacancelacionid AND m.cuenta = '110201' WHERE b.movibancoid = " + std::to_string(id)),
                  id == ahorro ? "2000.00 0.00" : "6000.00 0.00");
    // Paid out again, the same loan is disbursed once more.
    Payout("*PG PG00011");
    EXPECT_EQ(Q("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = 19"), "3");
}

TEST_F(GMoviBancoTest, ReconciledMovementsAndLoansWithPaymentsAreNotCancelled)
{
    const long cheque = Commission("77.00");
    const long prestamo = Payout("*PG PG00004");
    RunCommand("select uconciliado(" + std::to_string(cheque) + ", 1);", Echo::None);
    SetSessionResult(nullptr);
    // A payment of capital on the disbursed loan, at the cash desk.
    RunCommand("select * from fabonoprestamo(0, 2, 0, 0, 5, 'ADM', '2026-11-16', 100, 0, 0, 0, 100, 100, 0, 0, 0, 0, 0, "
               "'', 1);",
               Echo::None);
    SetSessionResult(nullptr);
    List l = Open();
    const std::string refusal = "El movimiento " + std::to_string(cheque) + " está conciliado, no puede cancelarse";
    ClickCell(l->Report().Grid(), RowOf(l.get(), cheque));
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kCancelar),
                  ExpectMessage("Pregunta", "Cancelar la Movimiento ?", wxID_YES),
                  ExpectMessage("Error", refusal.c_str()));
    EXPECT_EQ(Q("SELECT cancelado FROM movibanco WHERE movibancoid = " + std::to_string(cheque)), "f");
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_GE(RowOf(l.get(), cheque), 0);

    ClickCell(l->Report().Grid(), RowOf(l.get(), prestamo));
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kCancelar),
                  ExpectMessage("Pregunta", "Cancelar la Movimiento ?", wxID_YES),
                  ExpectMessage("Error", u8"El préstamo PG00004 ya tiene abonos, no puede cancelarse su entrega"));
    EXPECT_EQ(Q("SELECT estatusprestamoid FROM prestamo WHERE prestamoid = 5"), "3");
    EXPECT_GE(RowOf(l.get(), prestamo), 0);
    ExpectLoanPaymentsConsistent(m_dbName, 5);
}

// A cash transaction sent to a bank account owns its bank deposit: the client's deposit rests on that money. From
// the list, the deposit is neither changed (its date, its amount with the offset) nor cancelled while the
// transaction's folio stands, and everything stays as registered; cancelling the folio at the till takes the
// deposit with it, and everything is as before the registration. A deposit the treasury wrote is changed and
// cancelled from the list as ever.
TEST_F(GMoviBancoTest, ACashTransactionsBankDepositGoesOnlyWithItsFolio)
{
    const std::string estado =
        "SELECT concat_ws('/', (SELECT saldoactual FROM chequera WHERE nocuenta = '0123456789'), "
        "(SELECT sum(cargo - abono) FROM movipoliza WHERE cuenta = '110201'), "
        "(SELECT saldo FROM contrato WHERE clienteid = 1 AND productopid = 'RE'), "
        "(SELECT sum(saldo) FROM contrato WHERE clienteid = 2 AND productopid = 'AA'))";
    const std::string before = Q(estado);
    const Enviado e = SentToTheBank();
    const std::string registered = Q(estado);
    ASSERT_NE(registered, before);
    const std::string movimiento = "SELECT fecha || ' ' || cancelado || ' ' || importe FROM movibanco WHERE "
                                   "movibancoid = " + std::to_string(e.movimiento);
    ASSERT_EQ(Q(movimiento), "2026-11-16 false -1.00");
    const std::string caja = "El movimiento " + std::to_string(e.movimiento) +
                             u8" es el depósito de la transacción de caja " + std::to_string(e.transaccion);
    const std::string folio = ": cancele su folio ADM-" + e.folio;

    struct Change
    {
        const char* name;
        std::function<void(dlgMoviBanco*)> apply;
    };
    const Change changes[] = {
        {"its date", [](dlgMoviBanco* d) { ChooseDate(d->Fecha(), 2026, 11, 20); }},
        {"its amount and the offset",
         [](dlgMoviBanco* d) {
             d->Cantidad()->SetValue("1,500.00");
             ClickCell(d->Lines().Grid(), 1, wxEVT_GRID_CELL_LEFT_CLICK, 1);
             wxTEST_DIALOG(SendCommand(d, 10006), DriveDialog<dlgMoviPoliza>([](dlgMoviPoliza* m) {
                               TypeLine(m, {nullptr, nullptr, "1500"});
                               SendCommand(m, 10006);
                               return m->GetReturnCode();
                           }),
                           ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
         }},
    };
    List l = Open();
    for (const Change& k : changes) {
        SCOPED_TRACE(k.name);
        Edit(l.get(), e.movimiento, k.apply, caja + ", no puede modificarse" + folio);
        EXPECT_EQ(Q(movimiento), "2026-11-16 false -1.00");
        EXPECT_EQ(Q(estado), registered);
        EXPECT_EQ(TransactionDepth, 0);
    }
    ClickCell(l->Report().Grid(), RowOf(l.get(), e.movimiento));
    wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kCancelar),
                  ExpectMessage("Pregunta", "Cancelar la Movimiento ?", wxID_YES),
                  ExpectMessage("Error", (caja + folio).c_str()));
    EXPECT_EQ(Q(movimiento), "2026-11-16 false -1.00");
    EXPECT_EQ(Q(estado), registered);
    EXPECT_GE(RowOf(l.get(), e.movimiento), 0);

    // Nor from the journal: a line of its entry changed, added or deleted.
    {
        const std::string poliza = Q("SELECT polizaid FROM movibanco WHERE movibancoid = " + std::to_string(e.movimiento));
        const std::string linea = Q("SELECT min(movipolizaid) FROM movipoliza WHERE polizaid = " + poliza);
        const std::string periodo = Q("SELECT periodoid FROM poliza WHERE polizaid = " + poliza);
        const std::string edits[] = {
            "SELECT umovipoliza(" + linea + ", 1, " + periodo + ", " + poliza + ", '110201', 5, 0, '', '', 0)",
            "SELECT imovipoliza(1, " + periodo + ", " + poliza + ", '110201', 5, 0, '', '', 0)",
            "SELECT dmovipoliza(" + linea + ")",
        };
        PGconn* c = OpenConnection();
        for (const std::string& sql : edits) {
            SCOPED_TRACE(sql);
            EXPECT_EQ(ExecOn(c, "BEGIN; " + sql), "ERROR: " + Latin1((caja + ", no puede modificarse" + folio).c_str()));
            ExecOn(c, "ROLLBACK");
        }
        PQfinish(c);
        EXPECT_EQ(Q(estado), registered);
    }

    // The folio cancelled at the till, on its day.
    {
        dlgCancelarFolio cancelar(nullptr);
        ChooseDate(cancelar.Fecha(), 2026, 11, 16);
        cancelar.Folio()->ChangeValue(e.folio);
        cancelar.Concepto()->ChangeValue("ERROR DE CAPTURA");
        wxCommandEvent tool(wxEVT_TOOL, 1);
        wxTEST_DIALOG(cancelar.OnCancelar(tool), ExpectMessage("Pregunta", "Cancelar Folio ?", wxID_YES),
                      ExpectMessage(u8"Información", "Registro Exitoso"));
    }
    EXPECT_EQ(Q(movimiento), "2026-11-16 true -1.00");
    EXPECT_EQ(Q(estado), before);
    SendCommand(l.get(), dlgGMoviBanco::kActualizar);
    EXPECT_EQ(RowOf(l.get(), e.movimiento), -1);

    // The treasury's own deposit: its date changed, then cancelled.
    const long propio = TesoreriaTest::Deposit(ChequeraOf(kBanorte), 2026, 11, 18, 300, "D-1", "CAJA").MoviBancoID;
    SendCommand(l.get(), dlgGMoviBanco::kActualizar);
    Edit(l.get(), propio, changes[0].apply, "");
    EXPECT_EQ(Q("SELECT fecha FROM movibanco WHERE movibancoid = " + std::to_string(propio)), "2026-11-20");
    Cancel(l.get(), propio);
    EXPECT_EQ(Q("SELECT cancelado FROM movibanco WHERE movibancoid = " + std::to_string(propio)), "t");
    EXPECT_EQ(Q(estado), before);
    ExpectCountLinesConsistent(m_dbName);
}

// After a click on a movement the user moves to the one below with the arrow key, Enter (which moves the grid's
// cursor down) or the grid's cursor: "Cancelar" cancels the movement the list shows as current and leaves the one
// clicked.
TEST_F(GMoviBancoTest, CancelarActsOnTheMovementTheCursorMovedTo)
{
    struct Case
    {
        const char* what;
        int key; // 0: the grid's cursor set
    } cases[] = {{"arrow key", WXK_DOWN}, {"Enter", WXK_RETURN}, {"grid cursor", 0}};
    int amount = 111;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long first = Commission((std::to_string(amount++) + ".00").c_str());
        const long second = Commission((std::to_string(amount++) + ".00").c_str());
        List l = Open();
        wxGrid* grid = l->Report().Grid();
        const int a = RowOf(l.get(), first), b = RowOf(l.get(), second);
        ASSERT_GE(a, 0);
        ASSERT_EQ(std::abs(a - b), 1) << "the two movements are listed one after the other";
        const int upper = std::min(a, b), lower = std::max(a, b);
        const long clicked = upper == a ? first : second, moved = upper == a ? second : first;
        // A click puts the cursor on the row it lands on.
        grid->SetGridCursor(upper, 1);
        ClickCell(grid, upper);
        if (c.key) {
            wxKeyEvent press(wxEVT_KEY_DOWN);
            press.m_keyCode = c.key;
            press.SetEventObject(grid);
            grid->ProcessWindowEvent(press);
        } else {
            grid->SetGridCursor(lower, 1);
        }
        ASSERT_EQ(grid->GetGridCursorRow(), lower);
        wxTEST_DIALOG(SendCommand(l.get(), dlgGMoviBanco::kCancelar),
                      ExpectMessage("Pregunta", "Cancelar la Movimiento ?", wxID_YES),
                      ExpectMessage("Mensaje", "Registro Exitoso"));
        EXPECT_EQ(Q("SELECT cancelado FROM movibanco WHERE movibancoid = " + std::to_string(moved)), "t");
        EXPECT_EQ(Q("SELECT cancelado FROM movibanco WHERE movibancoid = " + std::to_string(clicked)), "f");
        EXPECT_EQ(l->SelectedRow(), -1) << "the refill picks nothing";
    }
}
