// The prevention parameters window on the demo record: what it shows, what a save writes (and when it
// writes nothing), a failed write, the first record of an empty catalogue, and the single row.
#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/testing.h>
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "prevention/dlgParametrosPrevencion.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"

namespace {

class ParametrosTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogParametrosPLD();
    }
    void TearDown() override
    {
        if (dlg) dlg->Destroy();
        DbTest::TearDown();
    }
    dlgParametrosPrevencion* Open()
    {
        if (dlg) dlg->Destroy();
        dlg = new dlgParametrosPrevencion(nullptr);
        return dlg;
    }
    void Save()
    {
        wxCommandEvent event(wxEVT_MENU, 10007);
        event.SetEventObject(dlg);
        dlg->ProcessWindowEvent(event);
    }
    std::string Stored(const std::string& columns) const
    {
        return AdminScalar("SELECT concat_ws('|', " + columns + ") FROM parametropld");
    }

    dlgParametrosPrevencion* dlg = nullptr;
};

} // namespace

TEST_F(ParametrosTest, ShowsTheFirstRecordOfTheCatalogue)
{
    EchoCapture echo;
    Open();
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"ParametrosPLDID 1", "i  0", "ParametrosPrevencion 1"}));
    EXPECT_EQ(Utf8(dlg->GetTitle()), "Parametros de prevención");
    EXPECT_EQ(Utf8(dlg->m_claveOrgano->GetValue()), "SP001");
    EXPECT_EQ(Utf8(dlg->m_nombreAgente->GetValue()), "LAURA");
    EXPECT_EQ(Utf8(dlg->m_paternoAgente->GetValue()), "CASTILLO");
    EXPECT_EQ(Utf8(dlg->m_maternoAgente->GetValue()), "MENDOZA");
    EXPECT_EQ(Utf8(dlg->m_rfcAgente->GetValue()), "CAML7803156T2");
    EXPECT_EQ(Utf8(dlg->m_curpAgente->GetValue()), "CAML780315MPLSNR04");
    EXPECT_EQ(Utf8(dlg->m_claveEntidad->GetValue()), "K7");
    EXPECT_EQ(Utf8(dlg->m_montoUSD->GetValue()), "7,500.00");
    EXPECT_EQ(Utf8(dlg->m_abonosPeriodo->GetValue()), "10");
    EXPECT_TRUE(dlg->m_liquidacion->GetValue());
    EXPECT_TRUE(dlg->m_nivelRiesgo->GetValue());
    EXPECT_FALSE(dlg->m_validarUsuarios->GetValue());

    wxNotebook* book = nullptr;
    for (wxWindow* child : dlg->GetChildren())
        if (auto* b = dynamic_cast<wxNotebook*>(child)) book = b;
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 4u);
    EXPECT_EQ(Utf8(book->GetPageText(0)), "Generales");
    EXPECT_EQ(Utf8(book->GetPageText(1)), "Relevantes");
    EXPECT_EQ(Utf8(book->GetPageText(2)), "Inusuales");
    EXPECT_EQ(Utf8(book->GetPageText(3)), "Preocupantes");
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_TRUE(dlg->m_montoUSD->HasFlag(wxTE_RIGHT));
}

TEST_F(ParametrosTest, SaveWritesOnlyWhatChangedAndKeepsWhatWasTypedOnAFailure)
{
    Open();
    // Nothing changed: no question, no command, the window stays.
    {
        BoxRecorder boxes;
        EchoCapture echo;
        Save();
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(echo.Lines(), std::vector<std::string>{"1"}) << "the catalogue's row count only";
        EXPECT_EQ(dlg->GetReturnCode(), 0);
    }

    // Answered No: nothing written, and the next save asks again.
    dlg->m_validarUsuarios->SetValue(true);
    wxTEST_DIALOG(Save(), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Stored("validarusuarios"), "0");
    EXPECT_TRUE(dlg->Record().Modified);

    // A failed write: the server's message, what was typed stays, the catalogue is unchanged.
    AdminExec("ALTER TABLE parametropld ADD CONSTRAINT prueba_monto CHECK (montousd < 7000) NOT VALID");
    dlg->m_montoUSD->ChangeValue("7,500.5");
    dlg->m_abonosPeriodo->ChangeValue("12x");
    wxTEST_DIALOG(Save(), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error",
                                "new row for relation \"parametropld\" violates check constraint \"prueba_monto\""));
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Utf8(dlg->m_montoUSD->GetValue()), "7,500.5");
    EXPECT_EQ(Utf8(dlg->m_abonosPeriodo->GetValue()), "12x");
    EXPECT_TRUE(dlg->Record().Modified);
    EXPECT_DOUBLE_EQ(CatalogoParametrosPLD.at(1).MontoUSD, 7500);
    EXPECT_EQ(Stored("montousd, abonosperiodo, validarusuarios"), "7500.00|10|0");

    // The same save again, once the database accepts it.
    AdminExec("ALTER TABLE parametropld DROP CONSTRAINT prueba_monto");
    EchoCapture echo;
    wxTEST_DIALOG(Save(), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Stored("montousd, abonosperiodo, validarusuarios"), "7500.50|12|1");
    const std::vector<std::string> commands = echo.Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], "select * from uparametropld(1, 'SP001', 'LAURA', 'CASTILLO', 'MENDOZA', 'CAML7803156T2', "
                           "'CAML780315MPLSNR04', 7500.500000,  'K7', 12, 1, 1, 1);");
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK) << "a save closes the window";
    EXPECT_DOUBLE_EQ(CatalogoParametrosPLD.at(1).MontoUSD, 7500.5);
    EXPECT_EQ(CatalogoParametrosPLD.size(), 1u);

    // Shown again from the catalogue: with thousands and two decimals.
    Open();
    EXPECT_EQ(Utf8(dlg->m_montoUSD->GetValue()), "7,500.50");
    EXPECT_EQ(Utf8(dlg->m_abonosPeriodo->GetValue()), "12");

    // Only a check box changed: asked and written. A text without leading digits is 0.
    dlg->m_liquidacion->SetValue(false);
    dlg->m_abonosPeriodo->ChangeValue("x12");
    wxTEST_DIALOG(Save(), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Stored("liquidacionperiodoentrega, abonosperiodo"), "0|0");
}

// Another workstation lowered the USD threshold and changed the switches after this one read the catalogue: the
// window shows the parameters as stored, and a save of the agent's RFC alone keeps the other user's values.
TEST_F(ParametrosTest, ShowsAndKeepsWhatAnotherUserStoredSinceTheCatalogueWasRead)
{
    AdminExec("UPDATE parametropld SET montousd = 5000, abonosperiodo = 4, considerarnivelriesgo = 0, "
              "validarusuarios = 1");
    Open();
    EXPECT_EQ(Utf8(dlg->m_montoUSD->GetValue()), "5,000.00");
    EXPECT_EQ(Utf8(dlg->m_abonosPeriodo->GetValue()), "4");
    EXPECT_FALSE(dlg->m_nivelRiesgo->GetValue());
    EXPECT_TRUE(dlg->m_validarUsuarios->GetValue());

    dlg->m_rfcAgente->ChangeValue("CAML7803156T3");
    wxTEST_DIALOG(Save(), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Stored("rfcagente, montousd, abonosperiodo, liquidacionperiodoentrega, considerarnivelriesgo, "
                     "validarusuarios"),
              "CAML7803156T3|5000.00|4|1|0|1");
}

TEST_F(ParametrosTest, TextsAreBoundedAndTheSupervisorKeyIsRequired)
{
    Open();
    dlg->m_claveOrgano->ChangeValue("");
    wxTEST_DIALOG(Save(), ExpectMessage("Error", "No ha especificado la clave del organismo"));
    EXPECT_EQ(Stored("claveorganosupervisor"), "SP001");

    // No stored value is longer than the record: the agent's name holds 40 characters, the RFC 15, in the
    // field and in the record.
    dlg->m_claveOrgano->ChangeValue("SP002");
    dlg->m_nombreAgente->ChangeValue(wxString('N', 39) + wxString::FromUTF8("Ñ"));
    dlg->m_rfcAgente->ChangeValue("ABCDEFGHIJKLMNO");
    wxTEST_DIALOG(Save(), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(AdminScalar("SELECT concat_ws('|', claveorganosupervisor, nombreagente, rfcagente) FROM parametropld"),
              "SP002|" + std::string(39, 'N') + "\xD1|ABCDEFGHIJKLMNO");
    cParametroPLD record;
    record.SetNombreAgente(std::string(45, 'N').c_str());
    record.SetRFCAgente("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(std::string(record.NombreAgente), std::string(40, 'N'));
    EXPECT_EQ(std::string(record.RFCAgente), "ABCDEFGHIJKLMNO");
}

TEST_F(ParametrosTest, EmptyCatalogueInsertsTheOneRecordAndASecondIsRefused)
{
    AdminExec("DELETE FROM parametropld");
    LoadCatalogParametrosPLD();
    ASSERT_TRUE(CatalogoParametrosPLD.empty());
    const int32_t count = CatalogRowCounts[47];

    EchoCapture echo;
    Open();
    EXPECT_EQ(echo.Text(), "") << "nothing to show";
    EXPECT_EQ(Utf8(dlg->m_claveOrgano->GetValue()), "");
    EXPECT_EQ(Utf8(dlg->m_montoUSD->GetValue()), "");
    EXPECT_FALSE(dlg->m_liquidacion->GetValue());

    dlg->m_claveOrgano->ChangeValue("SP009");
    dlg->m_claveEntidad->ChangeValue("K9");
    dlg->m_montoUSD->ChangeValue("5000");
    wxTEST_DIALOG(Save(), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Stored("parametropldid, claveorganosupervisor, claveentidad, montousd"), "1|SP009|K9|5000.00");
    ASSERT_EQ(CatalogoParametrosPLD.count(1), 1u);
    EXPECT_EQ(CatalogRowCounts[47], count + 1);
    Open();
    EXPECT_EQ(Utf8(dlg->m_claveOrgano->GetValue()), "SP009");

    // A window that still believes there is no record: its insert is refused and nothing changes.
    CatalogoParametrosPLD.clear();
    Open();
    dlg->m_claveOrgano->ChangeValue("SP010");
    wxTEST_DIALOG(Save(), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "Los parámetros de prevención ya están registrados"));
    EXPECT_EQ(Stored("parametropldid, claveorganosupervisor"), "1|SP009");
    EXPECT_TRUE(CatalogoParametrosPLD.empty());
    // Nor can any other path store a second row.
    PGconn* c = OpenConnection(true);
    PGresult* r = PQexec(c, "INSERT INTO parametropld (parametropldid, claveorganosupervisor) VALUES (2, 'X')");
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    PQclear(r);
    PQfinish(c);
}
