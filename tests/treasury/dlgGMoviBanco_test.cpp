// The bank movements window against the database: the list of the session's month at opening and of the
// filters chosen, echoed as sent; the commands that need a row or an account; a deposit and a cheque reopened
// each in its own window from the list; payouts cancelled from the list (the entry reversed, the loan and the
// withdrawal pending again, the checkbook as before); a reconciled movement the database refuses to cancel; a
// list that fails.
#include <gtest/gtest.h>
#include <string>
#include "common/report/ReportFilters.h"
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
