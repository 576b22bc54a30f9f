// The reprint window on the folio print's real posting: the text route sends the folio print's golden bytes,
// the markup route draws every folio of the transaction into "recibo.pdf" of the working directory and leaves
// the blank receipt form alone, and a folio that does not exist does nothing.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/toolbar.h>
#include "cashdesk/dlgReimprimir.h"
#include "common/pdf/FormPrinter.h"
#include "support/DialogInput.h"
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

} // namespace
