// The printed investment contract of the demo investment with three beneficiaries: the filled blank form
// (its FDF byte-exact), the document drawn from markup, a missing blank form, and no contract picked.
#include <gtest/gtest.h>
#include <cstdlib>
#include <wx/filefn.h>
#include "common/Seams.h"
#include "common/pdf/PdfTestTools.h"
#include "savings/ContratoTestSupport.h"
#include "savings/PrintContratoInversion.h"
#include "support/Golden.h"

namespace {

const char* const kFormError = "Error al generar formato, Verifique !!!";

class PrintContratoTest : public ContratoTest
{
protected:
    void SetUp() override
    {
        ContratoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        contratoId = ContratoDe(3, "PF");
        // A number of its own, so the printed form does not depend on how many contracts the demo opened first.
        AdminExec("UPDATE contrato SET nocontrato = 9001 WHERE contratoid = " + std::to_string(contratoId));
        ClearOpenedDocuments();
        m_directory.reset(new TestDirectory);
    }
    void TearDown() override
    {
        m_directory.reset();
        SetRunExternalProgramHook(nullptr);
        ClearOpenedDocuments();
        ContratoTest::TearDown();
    }

    long contratoId = 0;
    // The files of a print go to the working directory: one of the test's own.
    std::unique_ptr<TestDirectory> m_directory;
};

} // namespace

TEST_F(PrintContratoTest, TheFormIsFilledFromTheContractsFdf)
{
    // An earlier print is never the one opened.
    { std::ofstream("contratoinversionf.pdf") << "viejo"; }
    EchoCapture echo;
    NO_DIALOG(PrintContratoInversion(contratoId, true));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(OpenedDocuments()[0], "contratoinversionf.pdf");
    const std::vector<std::string> commands = echo.Lines();
    EXPECT_EQ(commands, (std::vector<std::string>{
                            "Contrato", "SELECT * FROM fcontratoinversiontipoformato();",
                            "SELECT * FROM fcontratoinversion(" + std::to_string(contratoId) + ");",
                            "pdftk contratoinversion.pdf fill_form contratoinversion.fdf output contratoinversionf.pdf "
                            "dont_ask"}));
    ExpectGoldenFile(FileBytes("contratoinversion.fdf"), "savings", "contratoinversion.fdf");
    const std::string text = PdfText("contratoinversionf.pdf");
    for (const char* part : {"PEÑA RAMÍREZ JOSÉ LUIS", "9001", "25,000.00", "VEINTICINCO MIL PESOS 00/100 M.N.",
                             "ANA ISABEL MARTÍNEZ SÁNCHEZ", "ROSA MARÍA PEÑA RAMÍREZ", "29/08/2026"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

TEST_F(PrintContratoTest, TheMarkupRouteDrawsTheDocument)
{
    AdminExec("UPDATE formatoimpreso SET fdf = 0 WHERE formato = 'contratoinversion'");
    int runs = 0;
    SetRunExternalProgramHook([&](const std::vector<wxString>&) { return ++runs, 0; });
    EchoCapture echo;
    NO_DIALOG(PrintContratoInversion(contratoId, true));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(wxFileExists("contratoinversion.fdf")) << "no form data on this route";
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(OpenedDocuments()[0], "contratoinversionf.pdf");
    EXPECT_TRUE(Contains(echo.Lines(), "SELECT * FROM fcontratoinversionxml(" + std::to_string(contratoId) + ");"));
    const std::string text = PdfText("contratoinversionf.pdf");
    for (const char* part : {"CONTRATO DE DEPÓSITO DE DINERO A PLAZO FIJO", "PEÑA RAMÍREZ JOSÉ LUIS", "9001",
                             "LUIS FERNANDO PEÑA MARTÍNEZ", "HERMANA"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    EXPECT_NE(PdfInfo("contratoinversionf.pdf").find("A4"), std::string::npos);

    // The client accounts window's form fills the blank form whatever the database chooses.
    SetRunExternalProgramHook(nullptr);
    ClearOpenedDocuments();
    NO_DIALOG(PrintContratoInversion(contratoId, false));
    EXPECT_TRUE(wxFileExists("contratoinversion.fdf"));
    EXPECT_EQ(OpenedDocuments().size(), 1u);
}

TEST_F(PrintContratoTest, NothingToPrintOrNoBlankFormSaysSoAndRunsNoPdftk)
{
    int runs = 0;
    SetRunExternalProgramHook([&](const std::vector<wxString>&) { return ++runs, 0; });
    wxTEST_DIALOG(PrintContratoInversion(0, true), ExpectMessage("Error", "Seleccione el registro"));
    // Contract 0 prints nothing: the form's own error.
    wxTEST_DIALOG(PrintContratoInversion(0, false), ExpectMessage("Error", kFormError));

    const char* before = std::getenv("ZELVO_RESOURCES");
    const std::string saved = before ? before : "";
    wxMkdir("sin-formas");
    setenv("ZELVO_RESOURCES", (std::string(wxGetCwd().utf8_str()) + "/sin-formas").c_str(), 1);
    wxTEST_DIALOG(PrintContratoInversion(contratoId, true), ExpectMessage("Error", kFormError));
    if (before) setenv("ZELVO_RESOURCES", saved.c_str(), 1);
    else unsetenv("ZELVO_RESOURCES");
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(OpenedDocuments().empty());
    EXPECT_FALSE(wxFileExists("contratoinversionf.pdf"));
}
