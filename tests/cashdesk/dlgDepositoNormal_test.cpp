// The normal deposit under the virtual display: the client's contracts without investments, the product
// shown for a choice, the deposit it queues, its refusals, and a queued deposit posted to the database.
#include <gtest/gtest.h>
#include "CajaTestSupport.h"
#include "cashdesk/dlgCaja.h"
#include "cashdesk/dlgDepositoNormal.h"
#include "cashdesk/dlgDepositoi.h"
#include "common/cImporte.h"
#include "support/DialogInput.h"

namespace {

// Opens the deposit window for a client, fills it in, sends its save command 10009 and inspects
// what ends up in PendingDeposits. An accepted deposit goes into that shared queue under the next
// key and hides the window; a refused one shows a message and leaves the queue alone. The tests
// count on the queue starting empty. One test goes through the teller window and its chooser
// instead, and the last posts the queue and reads the stored row back.
const char* const kSinContrato = "Seleccione el contrato, Verifique !!!";
// Also the answer to a negative cost, as the last refusal case shows.
const char* const kImporte = "El importe debe ser mayor a cero, Verifique !!!";

} // namespace

class DepositoNormalTest : public CajaTest
{
protected:
    std::unique_ptr<dlgDepositoNormal> Open(int32_t client)
    {
        return std::make_unique<dlgDepositoNormal>(&owner, client, &t, wxString::FromUTF8(Key(client).c_str()));
    }
    // Builds the text the list should show: the product, a space and the contract number padded to
    // six digits, so contract 42 of AA gives "AA 000042".
    std::string Entry(int32_t client, const char* product) const
    {
        char text[32];
        std::snprintf(text, sizeof text, "%s %06d", product,
                      std::stoi(Scalar("SELECT nocontrato FROM contrato WHERE clienteid = " + std::to_string(client) +
                                       " AND productopid = '" + product + "'")));
        return text;
    }
    static void Fill(dlgDepositoNormal& d, int entry, const char* amount, const char* cost, const char* concept)
    {
        // A negative entry leaves the selection as it was: nothing in a fresh window, the earlier
        // pick in one already used.
        if (entry >= 0) PickEntry(d.Contratos(), entry);
        // ChangeValue sends no text event, so the window has to read these fields when it saves.
        d.Cantidad()->ChangeValue(wxString::FromUTF8(amount));
        d.Costo()->ChangeValue(wxString::FromUTF8(cost));
        d.Concepto()->ChangeValue(wxString::FromUTF8(concept));
    }
    // Windows receive its address; as a fixture member it outlives those a test body holds.
    cTransaccion t;
};

TEST_F(DepositoNormalTest, ListsTheAccountsAndQueuesTheDepositTyped)
{
    EchoCapture echo;
    auto d = Open(2);
    EXPECT_EQ(Utf8(d->GetTitle()), "Deposito");
    EXPECT_NE(echo.Text().find("SELECT * from scontratoxcliente(2);"), std::string::npos);
    // Savings and social share; the investment waiting for its funding is not listed.
    ASSERT_EQ(d->Contratos()->GetCount(), 2u);
    EXPECT_EQ(Utf8(d->Contratos()->GetString(0)), Entry(2, "AA"));
    EXPECT_EQ(Utf8(d->Contratos()->GetString(1)), Entry(2, "PS"));
    EXPECT_EQ(d->Contratos()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(d->Deposito().ContratoID, 0);
    EXPECT_EQ(d->Deposito().Importe, 0.0);
    EXPECT_FALSE(d->Producto()->IsEditable());

    // Picking the second entry and then the first shows that the product follows each choice, and
    // leaves AA selected for the Fill below, which passes -1.
    PickEntry(d->Contratos(), 1);
    EXPECT_EQ(Utf8(d->Producto()->GetValue()), "PS");
    EXPECT_EQ(Utf8(d->Descripcion()->GetValue()), "PARTE SOCIAL");
    PickEntry(d->Contratos(), 0);
    EXPECT_EQ(Utf8(d->Producto()->GetValue()), "AA");

    // Takes key 1, so the new deposit must land under key 2 without replacing it.
    PendingDeposits[1] = cDeposito(); // something already pending
    // Covers the parsing: the thousands comma is accepted, an empty cost becomes 0, and trailing
    // blanks and the line break are cut from the concept while its inner space stays.
    Fill(*d, -1, "1,250.50", "", "ABONO SEMANAL  \n ");
    echo.Clear();
    SendCommand(d.get(), 10009);
    ASSERT_EQ(PendingDeposits.size(), 2u);
    const cDeposito& q = PendingDeposits[2];
    EXPECT_EQ(q.Importe, 1250.50);
    EXPECT_EQ(q.Costo, 0.0);
    EXPECT_EQ(q.Efectivo, 0.0);
    EXPECT_EQ(std::string(q.Concepto), "ABONO SEMANAL");
    EXPECT_EQ(std::string(q.Producto), "AA");
    EXPECT_EQ(q.ContratoID, Contract(2, "AA"));
    EXPECT_EQ(q.ClienteID, 2);
    EXPECT_EQ(std::string(q.Clave), Key(2));
    EXPECT_EQ(std::string(q.Serie), "CAJ");
    EXPECT_NE(echo.Text().find("Contrato --> "), std::string::npos);
    EXPECT_NE(echo.Text().find("1250.500000"), std::string::npos);
    EXPECT_FALSE(d->IsShown());
}

TEST_F(DepositoNormalTest, RefusesWhatWouldQueueABadDeposit)
{
    auto d = Open(2);
    // The case with entry -1 has to come first: all cases share one window, and Fill cannot undo a
    // selection, so after any entry 0 the missing contract could no longer be provoked.
    struct Case
    {
        int entry;
        const char *amount, *cost, *message;
    } const cases[] = {
        {-1, "100", "", kSinContrato}, {0, "", "", kImporte},     {0, "0", "", kImporte},
        {0, "-5", "", kImporte},       {0, "abc", "", kImporte},  {0, "100", "-1", kImporte},
    };
    for (const Case& c : cases) {
        Fill(*d, c.entry, c.amount, c.cost, "X");
        wxTEST_DIALOG(SendCommand(d.get(), 10009), ExpectMessage("Error", c.message));
        EXPECT_TRUE(PendingDeposits.empty()) << c.amount;
    }
    // A cost of 0 is no cost.
    Fill(*d, 0, "100", "0", "X");
    SendCommand(d.get(), 10009);
    EXPECT_EQ(PendingDeposits.size(), 1u);
}

TEST_F(DepositoNormalTest, AClientWithoutAccountsListsNothing)
{
    // Built directly because Open takes the key from Key(client); here the key is supplied along
    // with the number.
    auto d = std::make_unique<dlgDepositoNormal>(&owner, 999999, &t, "MTZ-999999");
    EXPECT_EQ(d->Contratos()->GetCount(), 0u);
    // No amount was typed either, so the contract is checked before the amount.
    wxTEST_DIALOG(SendCommand(d.get(), 10009), ExpectMessage("Error", kSinContrato));
    EXPECT_TRUE(PendingDeposits.empty());
}

// Through the teller window: F4, then F2 in the chooser; the chooser closes and the list follows.
TEST_F(DepositoNormalTest, TheTellerWindowListsTwoDepositsAndTheirTotals)
{
    auto w = WindowPtr<dlgCaja>(new dlgCaja(&owner));
    Search(*w, wxString::FromUTF8(Key(2).c_str()), 2);
    ASSERT_EQ(w->ClienteID(), 2);
    for (const char* amount : {"1,250.50", "100"}) {
        bool chooserClosed = false;
        // The chooser opens the deposit window from within its own handler, so the two
        // expectations are nested but listed in the order the dialogs appear.
        wxTEST_DIALOG(SendCommand(w.get(), dlgCaja::kDeposito), DriveDialog<dlgDepositoi>([&](dlgDepositoi* c) {
                          // The test hook answers in place of the modal loop, so the chooser must
                          // be shown by hand for the IsShown check to mean that the command closed
                          // it.
                          c->Show();
                          SendCommand(c, dlgDepositoi::kNormal);
                          chooserClosed = !c->IsShown();
                          return wxID_CANCEL;
                      }),
                      DriveDialog<dlgDepositoNormal>([amount](dlgDepositoNormal* d) {
                          Fill(*d, 0, amount, "", "DEPOSITO");
                          SendCommand(d, 10009);
                          return wxID_OK;
                      }));
        EXPECT_TRUE(chooserClosed);
    }
    ASSERT_EQ(PendingDeposits.size(), 2u);
    // Queue keys start at 1 and grid rows at 0, so key 2 is row 1. The total is 1,250.50 + 100.00
    // - 0.00 = 1,350.50.
    EXPECT_EQ(PendingDeposits[2].Importe, 100.0);
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(0, 3)), "1,250.50");
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(1, 3)), "100.00");
    EXPECT_EQ(Utf8(w->Movimientos()->GetCellValue(1, 1)), "AA");
    EXPECT_EQ(Utf8(w->Depositos()->GetValue()), "1,350.50");
    EXPECT_EQ(Utf8(w->Retiros()->GetValue()), "0.00");
    EXPECT_EQ(Utf8(w->Total()->GetValue()), "1,350.50");
}

TEST_F(DepositoNormalTest, AConceptWithAQuoteReachesTheDatabaseUnchanged)
{
    auto d = Open(2);
    // An unescaped quote would end the SQL literal early, and the accented letter would expose a
    // wrong encoding on the way to the database.
    Fill(*d, 0, "300", "", "DEPÓSITO O'BRIEN");
    SendCommand(d.get(), 10009);
    ASSERT_EQ(PendingDeposits.size(), 1u);
    // The amount passed equals the deposit, and the stored row then shows 300.00 as efectivo,
    // which is still 0 in a deposit just queued.
    const int32_t transaccion = Post(300);
    ASSERT_GT(transaccion, 0);
    EXPECT_EQ(Scalar("SELECT concepto || '|' || importe || '|' || efectivo FROM movimientocontrato WHERE tipo = 'DEP' "
                     "AND transaccionid = " +
                     std::to_string(transaccion) + " AND contratoid = " + std::to_string(Contract(2, "AA"))),
              Latin1("DEPÓSITO O'BRIEN|300.00|300.00"));
}
