// The investment funding under the virtual display: the client's investments waiting for their deposit, the
// amount shown for a choice, the funding it queues and posts, and its refusals.
#include <gtest/gtest.h>
#include "cashdesk/CajaTestSupport.h"
#include "cashdesk/ItemWindow.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgDepositoi.h"
#include "savings/dlgInversion.h"
#include "support/DialogInput.h"

class InversionTest : public CajaTest
{
protected:
    void SetUp() override
    {
        CajaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A second investment of the first client, number 42, of 50,000.00 for 90 days.
        contrato = std::stoi(Scalar("SELECT icontrato(1, 'ADM', 'PF', 0, 2, 'ADM', 0, 42, '2026-12-01', "
                                    "'2027-03-01', 50000, 6.5, 3, '', 0, 0, 0, 4)"));
    }
    std::unique_ptr<dlgInversion> Open(int32_t client)
    {
        return std::make_unique<dlgInversion>(&owner, client, &t, wxString::FromUTF8(Key(client).c_str()));
    }
    int EntryOf(const dlgInversion& d, const char* text) const
    {
        return d.Contratos()->FindString(text, true);
    }
    cTransaccion t;
    int32_t contrato = 0;
};

TEST_F(InversionTest, ShowsTheAmountAndQueuesTheWholeContractThatPostingFunds)
{
    EchoCapture echo;
    auto d = Open(2);
    EXPECT_EQ(Utf8(d->GetTitle()), "Inversión");
    EXPECT_NE(echo.Text().find("SELECT * from scontratoxcliente(2) where estatuscontratoid=4;\n"), std::string::npos);
    // The demo's investment of the client and the new one; the savings and social share are not offered.
    ASSERT_EQ(d->Contratos()->GetCount(), 2u);
    const int entry = EntryOf(*d, "PF 000042");
    ASSERT_GE(entry, 0);
    EXPECT_EQ(d->Contratos()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(d->Cantidad()->IsEditable());
    EXPECT_EQ(d->Deposito().ContratoID, 0);
    EXPECT_EQ(d->Deposito().Importe, 0.0);

    PickEntry(d->Contratos(), entry);
    EXPECT_EQ(Utf8(d->Cantidad()->GetValue()), "50,000.00");
    PendingInvestmentDeposits[1] = cDepositoInversion(); // something already pending
    SendCommand(d.get(), dlgInversion::kGuardarId);
    ASSERT_EQ(PendingInvestmentDeposits.size(), 2u);
    const cDepositoInversion q = PendingInvestmentDeposits[2];
    EXPECT_EQ(q.ContratoID, contrato);
    EXPECT_EQ(q.Importe, 50000.0);
    EXPECT_EQ(q.Efectivo, 0.0);
    EXPECT_EQ(std::string(q.Producto), "PF");
    EXPECT_EQ(q.ClienteID, 2);
    EXPECT_EQ(q.ReferenciaID, 0);
    EXPECT_EQ(std::string(q.Clave), Key(2));
    EXPECT_EQ(std::string(q.Serie), "CAJ");
    EXPECT_FALSE(d->IsShown());

    // Posted alone, with its amount in cash.
    PendingInvestmentDeposits = {{1, q}};
    const int32_t transaccion = Post(50000);
    ASSERT_GT(transaccion, 0);
    EXPECT_EQ(Scalar("SELECT estatuscontratoid || '|' || (fechacontrato = current_date) || '|' || "
                     "(fechavencimiento - fechacontrato) FROM contrato WHERE contratoid = " + std::to_string(contrato)),
              "1|true|90");
    EXPECT_EQ(Scalar("SELECT tipo || '|' || importe || '|' || efectivo FROM movimientocontrato WHERE contratoid = " +
                     std::to_string(contrato)),
              "INV|50000.00|50000.00");
    // Funded: no longer offered.
    auto again = Open(2);
    EXPECT_EQ(EntryOf(*again, "PF 000042"), wxNOT_FOUND);
    EXPECT_EQ(again->Contratos()->GetCount(), 1u);
}

TEST_F(InversionTest, RefusesNoContractAndOneAlreadyPending)
{
    auto d = Open(2);
    wxTEST_DIALOG(SendCommand(d.get(), dlgInversion::kGuardarId), ExpectMessage("Error", kSeleccioneContrato));
    EXPECT_TRUE(PendingInvestmentDeposits.empty());

    PickEntry(d->Contratos(), EntryOf(*d, "PF 000042"));
    SendCommand(d.get(), dlgInversion::kGuardarId);
    ASSERT_EQ(PendingInvestmentDeposits.size(), 1u);

    // The same investment a second time in the transaction is refused; the window stays open.
    auto second = Open(2);
    second->Show();
    PickEntry(second->Contratos(), EntryOf(*second, "PF 000042"));
    wxTEST_DIALOG(SendCommand(second.get(), dlgInversion::kGuardarId),
                  ExpectMessage("Error", "El contrato 000042 ya está en esta transacción, Verifique !!!"));
    EXPECT_EQ(PendingInvestmentDeposits.size(), 1u);
    EXPECT_TRUE(second->IsShown());

    // Cancelled since the list was filled: no longer there to fund.
    PickEntry(second->Contratos(), EntryOf(*second, "PF 000004"));
    AdminExec("UPDATE contrato SET estatuscontratoid = 3 WHERE clienteid = 2 AND nocontrato = 4");
    wxTEST_DIALOG(SendCommand(second.get(), dlgInversion::kGuardarId),
                  ExpectMessage("Error", kSeleccioneContrato));
    EXPECT_EQ(PendingInvestmentDeposits.size(), 1u);
}

TEST_F(InversionTest, AClientWithoutInvestmentsListsNothing)
{
    const int cliente = std::stoi(Scalar("SELECT min(c.clienteid) FROM cliente c WHERE c.clienteid > 1 AND NOT EXISTS "
                                         "(SELECT 1 FROM contrato k WHERE k.clienteid = c.clienteid AND "
                                         "k.estatuscontratoid = 4)"));
    auto d = Open(cliente);
    EXPECT_EQ(d->Contratos()->GetCount(), 0u);
    wxTEST_DIALOG(SendCommand(d.get(), dlgInversion::kGuardarId), ExpectMessage("Error", kSeleccioneContrato));
    EXPECT_TRUE(PendingInvestmentDeposits.empty());
}

// F3 in the chooser of the teller window: the funding listed as "IN" "Inversión " and counted in the total.
TEST_F(InversionTest, TheTellerWindowListsTheFunding)
{
    auto w = WindowPtr<dlgCaja>(new dlgCaja(&owner));
    Search(*w, wxString::FromUTF8(Key(2).c_str()), 2);
    ASSERT_EQ(w->ClienteID(), 2);
    wxTEST_DIALOG(SendCommand(w.get(), dlgCaja::kDeposito), DriveDialog<dlgDepositoi>([](dlgDepositoi* c) {
                      SendCommand(c, dlgDepositoi::kInversion);
                      return wxID_CANCEL;
                  }),
                  DriveDialog<dlgInversion>([this](dlgInversion* d) {
                      PickEntry(d->Contratos(), EntryOf(*d, "PF 000042"));
                      SendCommand(d, dlgInversion::kGuardarId);
                      return wxID_OK;
                  }));
    ASSERT_EQ(PendingInvestmentDeposits.size(), 1u);
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(0, 1)), "IN");
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(0, 2)), "Inversión ");
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(0, 3)), "50,000.00");
    EXPECT_EQ(Utf8(w->Total()->GetValue()), "50,000.00");
}
