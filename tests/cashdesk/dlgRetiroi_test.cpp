// The withdrawal window under the virtual display: the client's contracts without investments, a withdrawal
// of an ordinary product queued without a code, one of a product that requires an authorisation queued with
// the code the prompt accepted, and the refusals that queue nothing and ask for no code.
#include <gtest/gtest.h>
#include "CajaTestSupport.h"
#include "cashdesk/dlgPideAutorizacion.h"
#include "cashdesk/dlgRetiroi.h"
#include "common/Globals.h"
#include "support/DialogInput.h"

namespace {

const char* const kSinContrato = "Seleccione el contrato, Verifique !!!";
const char* const kImporte = "El importe debe ser mayor a cero, Verifique !!!";
const char* const kSinAutorizacion = "No existe la clave de autorización o ya ha sido utilizada, Verifique !!!";

} // namespace

class RetiroTest : public CajaTest
{
protected:
    WindowPtr<dlgRetiroi> Open(int32_t client)
    {
        WindowPtr<dlgRetiroi> r(new dlgRetiroi(&owner, client, &t, wxString::FromUTF8(Key(client).c_str())));
        r->Show();
        return r;
    }
    static void Fill(dlgRetiroi& r, const char* product, const char* amount, const char* concept = "")
    {
        if (product) PickEntry(r.Contratos(), EntryStartingWith(r.Contratos(), (std::string(product) + " ").c_str()));
        r.Cantidad()->ChangeValue(wxString::FromUTF8(amount));
        r.Concepto()->ChangeValue(wxString::FromUTF8(concept));
    }
    // The prompt answered with a code typed and F10, as the teller does.
    static DriveDialog<dlgPideAutorizacion> TypeCode(const std::string& code)
    {
        return DriveDialog<dlgPideAutorizacion>([code](dlgPideAutorizacion* p) {
            p->Clave()->ChangeValue(wxString::FromUTF8(code.c_str()));
            SendCommand(p, dlgPideAutorizacion::kGuardar);
            return p->GetReturnCode();
        });
    }
    cTransaccion t;
};

TEST_F(RetiroTest, AnOrdinaryProductQueuesTheWithdrawalWithoutACode)
{
    EchoCapture echo;
    auto r = Open(3);
    EXPECT_EQ(Utf8(r->GetTitle()), "Retiro");
    EXPECT_NE(echo.Text().find("SELECT * from scontratoxcliente(3);"), std::string::npos);
    // Savings, social share and the minors' account; no investment.
    ASSERT_EQ(r->Contratos()->GetCount(), 3u);
    EXPECT_GE(EntryStartingWith(r->Contratos(), "SM "), 0);
    EXPECT_EQ(r->Retiro().ContratoID, 0);
    EXPECT_EQ(r->Retiro().Importe, 0.0);
    EXPECT_EQ(r->Retiro().AutorizacionID, 0);
    EXPECT_EQ(r->Retiro().ReferenciaID, 0);

    PendingWithdrawals[1] = cRetiro(); // something already pending
    Fill(*r, "AA", "1,250.50", "RETIRO PARCIAL  ");
    EXPECT_EQ(Utf8(r->Producto()->GetValue()), "AA");
    echo.Clear();
    SendCommand(r.get(), FormaContrato::kGuardarId);
    EXPECT_FALSE(r->IsShown());
    ASSERT_EQ(PendingWithdrawals.size(), 2u);
    const cRetiro& q = PendingWithdrawals[2];
    EXPECT_EQ(q.Importe, 1250.50);
    EXPECT_EQ(q.Efectivo, 0.0);
    EXPECT_EQ(q.AutorizacionID, 0);
    EXPECT_EQ(q.ContratoID, Contract(3, "AA"));
    EXPECT_EQ(q.ClienteID, 3);
    EXPECT_EQ(std::string(q.Producto), "AA");
    EXPECT_EQ(std::string(q.Concepto), "RETIRO PARCIAL");
    EXPECT_EQ(std::string(q.Clave), Key(3));
    EXPECT_EQ(std::string(q.Serie), "CAJ");
    EXPECT_EQ(echo.Text().find("sautorizacion"), std::string::npos); // no prompt
    EXPECT_NE(echo.Text().find("Contrato --> "), std::string::npos);
}

TEST_F(RetiroTest, AProductThatRequiresItAsksForACodeAndKeepsItsId)
{
    const Codigo code = IssueCode();
    auto r = Open(3);
    Fill(*r, "SM", "300");
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(r.get(), FormaContrato::kGuardarId), TypeCode(code.clave));
    ASSERT_EQ(PendingWithdrawals.size(), 1u);
    EXPECT_EQ(PendingWithdrawals[1].AutorizacionID, code.id);
    EXPECT_EQ(PendingWithdrawals[1].ContratoID, Contract(3, "SM"));
    EXPECT_EQ(PendingWithdrawals[1].Importe, 300.0);
    // The prompt was opened for the client with reference 0: the code carries both.
    const std::vector<std::string> lines = echo.Lines();
    auto lookup = std::find(lines.begin(), lines.end(), "SELECT * from sautorizacion('" + code.clave + "');");
    auto mark = std::find(lines.begin(), lines.end(),
                          "query select * from uautorizacionestatus(" + std::to_string(code.id) + ", 3, 0);");
    ASSERT_NE(lookup, lines.end()) << echo.Text();
    ASSERT_NE(mark, lines.end()) << echo.Text();
    EXPECT_LT(lookup, mark);

    // A second withdrawal asks for a code of its own.
    const Codigo second = IssueCode();
    auto again = Open(3);
    Fill(*again, "SM", "50");
    wxTEST_DIALOG(SendCommand(again.get(), FormaContrato::kGuardarId), TypeCode(second.clave));
    ASSERT_EQ(PendingWithdrawals.size(), 2u);
    EXPECT_EQ(PendingWithdrawals[2].AutorizacionID, second.id);
}

TEST_F(RetiroTest, WithoutACodeAcceptedNothingIsQueued)
{
    auto r = Open(3);
    Fill(*r, "SM", "300");
    // The prompt closed without a code.
    wxTEST_DIALOG(SendCommand(r.get(), FormaContrato::kGuardarId),
                  DriveDialog<dlgPideAutorizacion>([](dlgPideAutorizacion*) { return wxID_CANCEL; }),
                  ExpectMessage("Error", kSinAutorizacion));
    EXPECT_TRUE(PendingWithdrawals.empty());
    EXPECT_TRUE(r->IsShown());
    EXPECT_EQ(gAutorizacionID, 0);
    // Closed after a refused code: the same.
    wxTEST_DIALOG(SendCommand(r.get(), FormaContrato::kGuardarId),
                  DriveDialog<dlgPideAutorizacion>([](dlgPideAutorizacion* p) {
                      p->Clave()->ChangeValue("NOHAYTAL00");
                      return wxID_CANCEL;
                  }),
                  ExpectMessage("Error", kSinAutorizacion));
    EXPECT_TRUE(PendingWithdrawals.empty());
}

TEST_F(RetiroTest, NoContractOrNoPositiveAmountIsRefusedBeforeAnyCode)
{
    const std::string codes = Scalar("SELECT count(*) FROM autorizacion");
    auto r = Open(3);
    const struct
    {
        const char* product;
        const char* amount;
        const char* message;
    } cases[] = {{nullptr, "100", kSinContrato}, {"SM", "0", kImporte}, {"SM", "-5", kImporte},
                 {"SM", "abc", kImporte},        {"AA", "", kImporte},  {"SM", "nan", kImporte}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product ? c.product : "-") + " " + c.amount);
        Fill(*r, c.product, c.amount);
        // The message only: no prompt is opened.
        wxTEST_DIALOG(SendCommand(r.get(), FormaContrato::kGuardarId), ExpectMessage("Error", c.message));
        EXPECT_TRUE(PendingWithdrawals.empty());
        EXPECT_TRUE(r->IsShown());
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM autorizacion"), codes);
}
