// The reprint window on the folio print's real posting: the text route sends the folio print's golden bytes,
// the markup route draws every folio of the transaction into "recibo.pdf" of the working directory and leaves
// the blank receipt form alone, and a folio that does not exist does nothing. A teller moved to another branch
// gets only the named folio's transaction; a payment's reprint keeps the loan balance it was taken with.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/toolbar.h>
#include "cashdesk/dlgImprimirF.h"
#include "cashdesk/dlgReimprimir.h"
#include "common/FolioReceipts.h"
#include "common/pdf/FormPrinter.h"
#include "support/DialogInput.h"
#include "support/SecondBranch.h"
#include "FolioTestSupport.h"

namespace {

class ReprintTest : public FolioTest
{
protected:
    void Texto(dlgReimprimir& dlg) { Tool(dlg, &dlgReimprimir::OnTexto, 1); }
    void Pdf(dlgReimprimir& dlg) { Tool(dlg, &dlgReimprimir::OnPdf, 2); }
    // The dialog filled in as the teller types the folio key.
    void Key(dlgReimprimir& dlg, const char* folio, const char* serie = "ADM")
    {
        ChooseDate(dlg.Fecha(), 2026, 6, 15);
        dlg.Folio()->ChangeValue(folio);
        dlg.Serie()->ChangeValue(serie);
    }
    // The first column of the first row a command returns on the session ("" for none).
    static std::string Drawn(const std::string& command)
    {
        RunCommand(command, Echo::None);
        const std::string text = ResultRows() > 0 ? ResultValue(0, 0) : "";
        SetSessionResult(nullptr);
        return text;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(ReprintTest, TheWindowStartsEmptyOnTodayAndTheTellersSerie)
{
    gSerie = "ADM";
    dlgReimprimir dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), wxString::FromUTF8("Reimpresión de folios"));
    wxToolBar* tools = ToolBarOf(dlg);
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(tools->FindById(1), nullptr);
    EXPECT_EQ(tools->FindById(1)->GetShortHelp(), " Imprimir en texto");
    ASSERT_NE(tools->FindById(2), nullptr);
    EXPECT_EQ(tools->FindById(2)->GetLabel(), " PDF");
    EXPECT_EQ(dlg.Folio()->GetValue(), "");
    EXPECT_EQ(dlg.Serie()->GetValue(), "ADM");
    EXPECT_TRUE(dlg.Folio()->IsEditable());
    EXPECT_TRUE(dlg.Serie()->IsEditable());
    EXPECT_TRUE(dlg.Fecha()->IsEnabled());
    EXPECT_EQ(dlg.Fecha()->GetValue().Format("%Y-%m-%d"), wxDateTime::Today().Format("%Y-%m-%d"));
}

TEST_F(ReprintTest, TheTextRouteSendsTheFolioPrintsBytes)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    RegisterMixed();
    gSerie = "ADM";
    dlgReimprimir dlg(nullptr);
    Key(dlg, "4203", "adm");
    EchoCapture echo;
    wxTEST_DIALOG(Texto(dlg), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK));
    ASSERT_EQ(jobs.size(), 3u);
    const char* goldens[] = {"recibo-ordinario.prn", "recibo-dispersion.prn", "recibo-abono.prn"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(goldens[i]);
        EXPECT_EQ(jobs[i].name, "Recibo");
        ExpectGolden(jobs[i].bytes, goldens[i]);
    }
    const auto lines = echo.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Reimprimiendo folio");
    EXPECT_EQ(lines[1], "select * from ftipodefolio(4203,'adm', '2026-06-15');");
    EXPECT_EQ(lines[2], "select * from smovimiento(9002, 'adm' );");
    EXPECT_EQ(lines[3], "select * from rfichadisperciont(9002, 'adm', 4202);");

    // A loan payment's folio and an ordinary one use the reprint's own spacing.
    jobs.clear();
    echo.Clear();
    Key(dlg, "4204");
    wxTEST_DIALOG(Texto(dlg), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK));
    EXPECT_TRUE(Contains(echo.Lines(), "select * from rfichaprestamot(9002,'ADM', 4204);"));
    echo.Clear();
    Key(dlg, "4202");
    wxTEST_DIALOG(Texto(dlg), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK));
    EXPECT_TRUE(Contains(echo.Lines(), "select * from rfoliot(9002, 'ADM', 4204);"));
    EXPECT_EQ(jobs.size(), 6u);
}

TEST_F(ReprintTest, ThePdfRouteDrawsEveryFolioAndKeepsTheBlankForm)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    RegisterMixed();
    const std::string form(FormPrinter("recibo", Echo::Bare).BlankForm().utf8_str());
    const std::string blank = FileBytes(form);
    ASSERT_FALSE(blank.empty()) << form;
    wxFFile("recibo-07.pdf", "wb").Close(); // a page an earlier folio print left

    gSerie = "ADM";
    dlgReimprimir dlg(nullptr);
    Key(dlg, "4204");
    EchoCapture echo;
    NO_DIALOG(Pdf(dlg));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(OpenedDocuments()[0], "recibo.pdf");
    ASSERT_TRUE(wxFileExists("recibo.pdf"));
    EXPECT_FALSE(wxFileExists("recibo-07.pdf"));
    const std::string text = PdfText("recibo.pdf");
    EXPECT_NE(text.find("REIMPRESION DE FOLIOS - TRANSACCION 9002"), std::string::npos) << text;
    for (const char* folio : {"FOLIO ADM-4202", "FOLIO ADM-4203", "FOLIO ADM-4204"})
        EXPECT_NE(text.find(folio), std::string::npos) << folio << "\n" << text;
    EXPECT_NE(text.find("PEÑA"), std::string::npos) << text;
    EXPECT_NE(text.find("1,500.55"), std::string::npos) << text;
    EXPECT_NE(text.find("Página 1/1"), std::string::npos) << text;
    EXPECT_EQ(FileBytes(form), blank) << "the blank receipt form is never written";
    EXPECT_TRUE(Contains(echo.Lines(), "SELECT * FROM rfolioxml(9002, 'ADM' );"));
}

TEST_F(ReprintTest, AFolioThatDoesNotExistDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    RegisterMixed();
    gSerie = "ADM";
    dlgReimprimir dlg(nullptr);
    Key(dlg, "999999");
    EchoCapture echo;
    NO_DIALOG(Texto(dlg));
    NO_DIALOG(Pdf(dlg));
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_FALSE(wxFileExists("recibo.pdf"));
    for (const std::string& line : echo.Lines()) {
        EXPECT_EQ(line.find("smovimiento"), std::string::npos) << line;
        EXPECT_EQ(line.find("rfolioxml"), std::string::npos) << line;
    }
}

// Transaction numbers are per branch: a teller moved to another branch draws there a number he used in the
// old one. Each folio prints its own transaction's receipts only, the old one's from the reprint (text and
// markup, its bytes as before) and the new one's from the reprint and from the print after the registration.
TEST_F(ReprintTest, ATellerMovedToAnotherBranchGetsOnlyTheNamedFoliosTransaction)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_EQ(RegisterMixed().TransaccionID, 9002); // branch 1: folios 4202 to 4204
    cTransaccion().Clear();
    AddSecondBranch(m_dbName);
    AdminExec("UPDATE usuario SET sucursalid = 2 WHERE serie = 'ADM'");
    AdminExec("UPDATE sucursal SET transaccionid = 9001 WHERE sucursalid = 2");
    gSucursalID = 2;
    ContratoDemo otro = Contrato("AA");
    if (otro.clienteID == cliente) otro = Contrato("AA", 1);
    ASSERT_NE(otro.clienteID, cliente);
    const std::string clave = "CLIENTE: " + AdminScalar("SELECT btrim(clave) FROM cliente WHERE clienteid = " +
                                                        Str(otro.clienteID));
    AddDeposit(otro, "AA", 300);
    AddCount(15, 1, 300);
    const cTransaccion nueva = Post(300);
    ASSERT_EQ(nueva.TransaccionID, 9002);
    ASSERT_EQ(nueva.FolioInicial, 4205);
    ASSERT_EQ(AdminScalar("SELECT string_agg(sucursalid || ':' || folio, ',' ORDER BY folio) FROM folio "
                          "WHERE serie = 'ADM' AND transaccionid = 9002"),
              "1:4202,1:4203,1:4204,2:4205");

    // The receipts the windows print for a folio named: its transaction's, in its branch.
    auto receipts = [](int32_t folio) {
        const FolioType tipo = LookUpFolio(folio, "ADM", Day());
        std::vector<int32_t> keys;
        MovementList movimientos(tipo.TransaccionID, "ADM");
        for (const ReceiptStart& r : GroupReceiptKeys(movimientos.Keys())) keys.push_back(r.Key);
        return keys;
    };
    ASSERT_EQ(receipts(4203), (std::vector<int32_t>{4202, 4203, 4204}));
    ASSERT_EQ(receipts(4205), std::vector<int32_t>{4205});
    ASSERT_EQ(receipts(4202), (std::vector<int32_t>{4202, 4203, 4204}));

    gSerie = "ADM";
    dlgReimprimir dlg(nullptr);
    // The old folio: its three receipts, as they always printed.
    Key(dlg, "4203");
    wxTEST_DIALOG(Texto(dlg), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK), PrintDialogAnswer(wxID_OK));
    ASSERT_EQ(jobs.size(), 3u);
    const char* goldens[] = {"recibo-ordinario.prn", "recibo-dispersion.prn", "recibo-abono.prn"};
    for (size_t i = 0; i < 3; ++i) ExpectGolden(jobs[i].bytes, goldens[i]);
    NO_DIALOG(Pdf(dlg));
    std::string text = PdfText("recibo.pdf");
    for (const char* folio : {"FOLIO ADM-4202", "FOLIO ADM-4203", "FOLIO ADM-4204"})
        EXPECT_TRUE(Has(text, folio)) << folio << "\n" << text;
    EXPECT_FALSE(Has(text, "ADM-4205")) << text;

    // The new one: its own receipt alone, in the reprint and in the print after the registration.
    jobs.clear();
    Key(dlg, "4205");
    wxTEST_DIALOG(Texto(dlg), PrintDialogAnswer(wxID_OK));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(Has(jobs[0].bytes, "FOLIO: 4205")) << jobs[0].bytes;
    EXPECT_TRUE(Has(jobs[0].bytes, clave)) << jobs[0].bytes;
    NO_DIALOG(Pdf(dlg));
    text = PdfText("recibo.pdf");
    EXPECT_TRUE(Has(text, "FOLIO ADM-4205")) << text;
    for (const char* folio : {"ADM-4202", "ADM-4203", "ADM-4204"}) EXPECT_FALSE(Has(text, folio)) << folio;

    jobs.clear();
    ClearOpenedDocuments();
    dlgImprimirF print(nullptr, nueva.FolioInicial, Day());
    wxTEST_DIALOG(Tool(print, &dlgImprimirF::OnTexto, 1), PrintDialogAnswer(wxID_OK));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(Has(jobs[0].bytes, "FOLIO: 4205")) << jobs[0].bytes;
    NO_DIALOG(Tool(print, &dlgImprimirF::OnPdf, 2));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(PdfPages("recibot.pdf"), 1);
    EXPECT_TRUE(Has(PdfText("recibot.pdf"), "4205"));

    // A receipt named by its key is that folio's, whichever branch the last folio named was of.
    EXPECT_TRUE(Has(Drawn("select * from rfoliot(9002,'ADM', 4202);"), "SUCURSAL MATRIZ"));
    EXPECT_EQ(Drawn("select * from rfoliot(9001,'ADM', 4205);"), "");
}

// A payment's reprint repeats the loan balance its receipt said when it was taken, after the later
// cancellation of an earlier payment too: payments A and B of one loan, B cancelled and then A (each the loan's
// last live payment then), B reprinted in text, form data and markup.
TEST_F(ReprintTest, APaymentsReprintKeepsTheLoanBalanceItWasTakenWith)
{
    ASSERT_NO_FATAL_FAILURE(Prepare());
    std::vector<cTransaccion> pagos;
    for (int cuota : {1, 2}) {
        const double pago = AddPayment(prestamoA, cuota);
        AddCount(15, 1, pago);
        pagos.push_back(Post(pago));
    }
    const std::string b = Str(pagos[1].TransaccionID) + ",'ADM', " + Str(pagos[1].FolioInicial);
    // The balance each drawing of B's receipt shows.
    auto saldos = [&] {
        std::vector<std::string> out;
        const std::string texto = Drawn("select * from rfichaprestamot(" + b + ");");
        const size_t t = texto.find("SALDO DEL PRESTAMO");
        out.push_back(t == std::string::npos ? "" : texto.substr(t, texto.find("\r\n", t) - t));
        const std::string fdf = Drawn("select * from rfichaprestamo(" + b + ");");
        const size_t f = fdf.find("/T (saldo) /V (");
        out.push_back(f == std::string::npos ? "" : fdf.substr(f, fdf.find(')', f + 15) - f));
        const std::string markup =
            Drawn("select cuerpo from rfolioxml(" + Str(pagos[1].TransaccionID) + ", 'ADM');");
        const size_t m = markup.find("SALDO DEL PRESTAMO: ");
        out.push_back(m == std::string::npos ? "" : markup.substr(m, markup.find('<', m) - m));
        return out;
    };
    const std::vector<std::string> original = saldos();
    const std::string debe = AdminScalar("SELECT zimportetexto(p.monto - sum(a.capital)) FROM prestamo p "
                                         "JOIN amortizacion a USING (prestamoid) WHERE a.noamortizacion <= 2 AND "
                                         "p.prestamoid = " + Str(prestamoA) + " GROUP BY p.monto");
    ASSERT_GT(original[0].size(), debe.size()) << original[0];
    EXPECT_EQ(original[0].substr(original[0].size() - debe.size()), debe) << original[0];
    EXPECT_EQ(original[1], "/T (saldo) /V (" + debe);
    EXPECT_EQ(original[2], "SALDO DEL PRESTAMO: " + debe);

    CancelFolio(pagos[1].FolioInicial);
    EXPECT_EQ(saldos(), original) << "B cancelled";
    CancelFolio(pagos[0].FolioInicial);
    EXPECT_EQ(saldos(), original) << "then A";

    // The reprint window sends the same receipt, marked cancelled.
    gSerie = "ADM";
    dlgReimprimir dlg(nullptr);
    Key(dlg, Str(pagos[1].FolioInicial).c_str());
    wxTEST_DIALOG(Texto(dlg), PrintDialogAnswer(wxID_OK));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(Has(jobs[0].bytes, "*** CANCELADO ***"));
    EXPECT_TRUE(Has(jobs[0].bytes, original[0] + "\r\n")) << jobs[0].bytes;
}

} // namespace
