// The authorisations under the virtual display: the editor saves the amounts and the reason and shows the
// code the database made; an empty reason creates nothing; the list shows a month of codes with their
// status and loan, filtered by branch, year and month, and refreshes after "Nuevo"; a code stays in the list of
// the branch where it was issued when its issuer moves or is deleted, codes of an older database included.
#include <gtest/gtest.h>
#include "CajaTestSupport.h"
#include "cashdesk/dlgAutorizacion.h"
#include "cashdesk/dlgAutorizacionGrid.h"
#include "common/Globals.h"
#include "common/report/ReportFilters.h"
#include "support/DialogInput.h"
#include "support/SecondBranch.h"

namespace {

// A message box whose text is not known beforehand: its caption is checked and its text kept.
class KeepMessage : public wxExpectModalBase<wxMessageDialog>
{
public:
    KeepMessage(const char* caption, std::string* text) : m_caption(caption), m_text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(Utf8(dlg->GetTitle()), m_caption);
        *m_text = Utf8(dlg->GetMessage());
        return wxID_OK;
    }

private:
    std::string m_caption;
    std::string* m_text;
};

std::vector<std::string> Row(wxGrid* g, int r)
{
    std::vector<std::string> cells;
    for (int c = 0; c < g->GetNumberCols(); ++c) cells.push_back(Utf8(g->GetCellValue(r, c)));
    return cells;
}

} // namespace

class AutorizacionWindowTest : public CajaTest
{
protected:
    static void Type(dlgAutorizacion& e, const char* normal, const char* moratorio, const char* motivo)
    {
        e.Normal()->ChangeValue(normal);
        e.Moratorio()->ChangeValue(moratorio);
        e.Motivo()->ChangeValue(wxString::FromUTF8(motivo));
    }
    // The editor filled as the supervisor types it, saved and answered Yes; returns the code shown.
    std::string Save(dlgAutorizacion& e, const char* normal, const char* moratorio, const char* motivo)
    {
        Type(e, normal, moratorio, motivo);
        std::string shown;
        wxTEST_DIALOG(SendCommand(&e, dlgAutorizacion::kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      KeepMessage("Autorización", &shown));
        return shown;
    }
    std::string Today() const { return Scalar("SELECT to_char(current_date, 'DD/MM/YYYY')"); }
};

TEST_F(AutorizacionWindowTest, TheEditorSavesAndShowsTheCodeTheDatabaseMade)
{
    EchoCapture echo;
    WindowPtr<dlgAutorizacion> e(new dlgAutorizacion(&owner));
    e->Show();
    EXPECT_EQ(Utf8(e->GetTitle()), "Autorizacion");
    EXPECT_FALSE(e->Fecha()->IsEnabled());
    EXPECT_NE(echo.Text().find("iRecord == -1"), std::string::npos);
    const std::string code = Save(*e, "1,250.5", "80", "CONDONACION POR ACUERDO");
    EXPECT_FALSE(e->IsShown());
    ASSERT_EQ(code.size(), 10u);
    EXPECT_EQ(code.find_first_not_of("23456789ABCDEFGHJKLMNPQRSTUVWXYZ"), std::string::npos) << code;
    EXPECT_EQ(Scalar("SELECT bonificacionnormal || '/' || bonificacionmoratorio || '/' || motivo || '/' || serie || "
                     "'/' || to_char(fecha, 'DD/MM/YYYY') || '/' || utilizada || '/' || referencia || '/' || "
                     "referencia2 || '/' || tipo FROM autorizacion WHERE clave = '" +
                     code + "'"),
              "1250.50/80.00/CONDONACION POR ACUERDO/CAJ/" + Today() + "/0/0/0/0");
    EXPECT_NE(echo.Text().find("Autorizacion" + code + "\n"), std::string::npos);

    // A second code is another one; the reason takes no more than the record holds.
    WindowPtr<dlgAutorizacion> again(new dlgAutorizacion(&owner));
    again->Motivo()->ChangeValue("MOTIVO DE TREINTA CARAC");
    again->Motivo()->SetInsertionPointEnd();
    again->Motivo()->WriteText("TERES X");
    EXPECT_EQ(Utf8(again->Motivo()->GetValue()), "MOTIVO DE TREINTA CARAC");
    const std::string second = Save(*again, "0", "", Utf8(again->Motivo()->GetValue()).c_str());
    EXPECT_NE(second, code);
    EXPECT_EQ(Scalar("SELECT motivo FROM autorizacion WHERE clave = '" + second + "'"), "MOTIVO DE TREINTA CARAC");
}

TEST_F(AutorizacionWindowTest, AnEmptyReasonCreatesNothing)
{
    const std::string rows = Scalar("SELECT count(*) FROM autorizacion");
    WindowPtr<dlgAutorizacion> e(new dlgAutorizacion(&owner));
    e->Show();
    e->Normal()->ChangeValue("100");
    wxTEST_DIALOG(SendCommand(e.get(), dlgAutorizacion::kGuardar),
                  ExpectMessage("Error", "No ha especificado el motivo"));
    // Blanks alone reach the database, which refuses them alike.
    e->Motivo()->ChangeValue("   ");
    wxTEST_DIALOG(SendCommand(e.get(), dlgAutorizacion::kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No ha especificado el motivo"));
    EXPECT_TRUE(e->IsShown());
    // No to "Registrar ?" creates nothing either.
    e->Motivo()->ChangeValue("RETIRO");
    wxTEST_DIALOG(SendCommand(e.get(), dlgAutorizacion::kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_TRUE(e->IsShown());
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM autorizacion"), rows);
}

TEST_F(AutorizacionWindowTest, TheListShowsTheMonthsCodesAndRefreshesAfterNuevo)
{
    // Codes of the demo teller in March 2026: one pending, one used on a withdrawal, one used on a loan; one of
    // another month; one of another branch's teller.
    AddSecondBranch(m_dbName);
    const std::string loan = Scalar("SELECT prestamoid FROM prestamo WHERE noprestamo IS NOT NULL ORDER BY 1 LIMIT 1");
    const std::string noprestamo = Scalar("SELECT noprestamo FROM prestamo WHERE prestamoid = " + loan);
    AdminExec("INSERT INTO autorizacion (autorizacionid, serie, fecha, bonificacionnormal, bonificacionmoratorio, "
              "motivo, clave, utilizada, referencia, referencia2) VALUES "
              "(9101, 'CAJ', '2026-03-20', 1250.5, 0, 'CONDONACION', 'AAAAAAAAA1', 1, " +
              loan +
              ", 3), (9102, 'CAJ', '2026-03-05', 0, 35, 'RETIRO MENOR', 'AAAAAAAAA2', 1, 0, 3), "
              "(9103, 'CAJ', '2026-03-05', 10, 0, 'PENDIENTE', 'AAAAAAAAA3', 0, 0, 0), "
              "(9104, 'CAJ', '2026-04-01', 0, 0, 'ABRIL', 'AAAAAAAAA4', 0, 0, 0), "
              "(9105, 'TH1', '2026-03-10', 0, 0, 'TEHUACAN', 'AAAAAAAAA5', 0, 0, 0)");
    gNombreSucursal = "MATRIZ";
    LoadCatalogSucursales();
    SetTestClock(2026, 3, 25);
    EchoCapture echo;
    WindowPtr<dlgAutorizacionGrid> w(new dlgAutorizacionGrid(&owner));
    EXPECT_EQ(Utf8(w->GetTitle()), "Autorizaciones");
    EXPECT_EQ(Utf8(w->Sucursal()->GetValue()), "MATRIZ");
    EXPECT_EQ(Utf8(w->Ejercicio()->GetValue()), "2026");
    EXPECT_EQ(Utf8(w->Periodo()->GetValue()), "3");
    const std::vector<std::string> lines = echo.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "termina de leer Prestamos"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "select * from sautorizaciongrid(1, 2026, 3);"), lines.end());
    ASSERT_NE(w->ToolBar()->FindById(dlgAutorizacionGrid::kNuevo), nullptr);
    EXPECT_EQ(Utf8(w->ToolBar()->FindById(dlgAutorizacionGrid::kNuevo)->GetShortHelp()), "Nueva Autorización");

    wxGrid* g = w->Grid();
    EXPECT_EQ(g->GetNumberCols(), 9);
    EXPECT_EQ(g->GetColSize(0), 0);
    EXPECT_EQ(Utf8(g->GetColLabelValue(4)), "Bon. Normal");
    const std::string cajera = Utf8(FromLatin1(Scalar("SELECT nombre FROM usuario WHERE serie = 'CAJ'")));
    ASSERT_EQ(g->GetNumberRows(), 3);
    EXPECT_EQ(Row(g, 0), (std::vector<std::string>{"9102", "05/03/2026", cajera, "UTILIZADA", "0.00", "35.00",
                                                   "RETIRO MENOR", "AAAAAAAAA2", ""}));
    EXPECT_EQ(Row(g, 1), (std::vector<std::string>{"9103", "05/03/2026", cajera, "PENDIENTE", "10.00", "0.00",
                                                   "PENDIENTE", "AAAAAAAAA3", ""}));
    EXPECT_EQ(Row(g, 2), (std::vector<std::string>{"9101", "20/03/2026", cajera, "UTILIZADA", "1,250.50", "0.00",
                                                   "CONDONACION", "AAAAAAAAA1", noprestamo}));
    int h = 0, v = 0;
    g->GetCellAlignment(0, 4, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT);
    EXPECT_FALSE(g->IsEditable());

    // A click names the code's id; every branch adds the other teller's code.
    echo.Clear();
    wxGridEvent click(g->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, g, 2, 3);
    g->ProcessWindowEvent(click);
    EXPECT_NE(echo.Text().find("AutorizacionID 9101\n"), std::string::npos);
    ShowChoiceText(w->Sucursal(), "<CONSOLIDADO>");
    SendCommand(w.get(), dlgAutorizacionGrid::kActualizar);
    EXPECT_EQ(g->GetNumberRows(), 4);
    EXPECT_EQ(Utf8(g->GetCellValue(2, 6)), "TEHUACAN");
    // Another month; a month that is none lists nothing.
    w->Periodo()->ChangeValue("4");
    SendCommand(w.get(), dlgAutorizacionGrid::kActualizar);
    ASSERT_EQ(g->GetNumberRows(), 1);
    EXPECT_EQ(Utf8(g->GetCellValue(0, 7)), "AAAAAAAAA4");
    for (const char* periodo : {"13", "x"}) {
        w->Periodo()->ChangeValue(periodo);
        SendCommand(w.get(), dlgAutorizacionGrid::kActualizar);
        EXPECT_EQ(g->GetNumberRows(), 0) << periodo;
    }

    // "Nuevo": the editor, then the list again, with the new code in today's month.
    ResetTestClock();
    const cFecha hoy = cFecha().Today();
    w->Ejercicio()->ChangeValue(wxString::Format("%i", hoy.Anio));
    w->Periodo()->ChangeValue(wxString::Format("%i", hoy.Mes));
    ShowChoiceText(w->Sucursal(), "MATRIZ");
    std::string code;
    wxTEST_DIALOG(SendCommand(w.get(), dlgAutorizacionGrid::kNuevo),
                  DriveDialog<dlgAutorizacion>([](dlgAutorizacion* e) {
                      Type(*e, "1,250.5", "0", "RETIRO DE MENOR");
                      SendCommand(e, dlgAutorizacion::kGuardar);
                      return wxID_OK;
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES), KeepMessage("Autorización", &code));
    ASSERT_EQ(code.size(), 10u);
    bool listed = false;
    for (int r = 0; r < g->GetNumberRows(); ++r)
        if (Utf8(g->GetCellValue(r, 7)) == code) {
            listed = true;
            EXPECT_EQ(Utf8(g->GetCellValue(r, 3)), "PENDIENTE");
            EXPECT_EQ(Utf8(g->GetCellValue(r, 4)), "1,250.50");
        }
    EXPECT_TRUE(listed) << code;
}

TEST_F(AutorizacionWindowTest, ACodeStaysInTheBranchListWhereItWasIssuedWhenItsIssuerMovesOrIsDeleted)
{
    AddSecondBranch(m_dbName);
    gNombreSucursal = "MATRIZ";
    LoadCatalogSucursales();
    // March 2026: codes of a database made before the codes kept their branch (the head office's teller's and
    // the other branch's), brought up to date by an install over it; then a code each issued since.
    AdminExec("ALTER TABLE autorizacion DROP COLUMN sucursalid");
    AdminExec("INSERT INTO autorizacion (serie, fecha, motivo, clave) VALUES "
              "('CAJ', '2026-03-02', 'ANTES MATRIZ', 'ANTESCAJ01'), "
              "('TH1', '2026-03-03', 'ANTES TEHUACAN', 'ANTESTH101')");
    ASSERT_TRUE(InstallOver());
    SetTestClock(2026, 3, 10);
    const std::string caj = IssueCode("CONDONACION").clave;
    const std::string th1 = Scalar("SELECT clave FROM autorizacion WHERE autorizacionid = " +
                                   Scalar("SELECT iautorizacion(0, 'TH1', '12/03/2026', 0, 40, 0, 'MORATORIO', 0, 0)"));
    ASSERT_EQ(th1.size(), 10u);

    // In April the head office's teller moves to the other branch, and the other branch's teller is deleted (as
    // the users window saves and deletes them); an install over the database changes nothing of it.
    AdminExec("UPDATE usuario SET sucursalid = 2 WHERE serie = 'CAJ'");
    AdminExec("DELETE FROM usuario WHERE serie = 'TH1'; INSERT INTO seriebaja (serie) VALUES ('TH1')");
    ASSERT_TRUE(InstallOver());

    struct Case
    {
        const char* sucursal;
        std::vector<std::string> claves; // in date order
    };
    const std::vector<Case> cases = {
        {"MATRIZ", {"ANTESCAJ01", caj}},
        {u8"TEHUACÁN", {"ANTESTH101", th1}},
        {"<CONSOLIDADO>", {"ANTESCAJ01", "ANTESTH101", caj, th1}},
    };
    WindowPtr<dlgAutorizacionGrid> w(new dlgAutorizacionGrid(&owner));
    w->Ejercicio()->ChangeValue("2026");
    w->Periodo()->ChangeValue("3");
    wxGrid* g = w->Grid();
    for (const Case& c : cases) {
        ShowChoiceText(w->Sucursal(), wxString::FromUTF8(c.sucursal));
        SendCommand(w.get(), dlgAutorizacionGrid::kActualizar);
        std::vector<std::string> claves;
        for (int r = 0; r < g->GetNumberRows(); ++r) claves.push_back(Utf8(g->GetCellValue(r, 7)));
        EXPECT_EQ(claves, c.claves) << c.sucursal;
    }
}

TEST_F(AutorizacionWindowTest, AListWhoseQueryFailsShowsTheServersMessageAndNoRows)
{
    WindowPtr<dlgAutorizacionGrid> w(new dlgAutorizacionGrid(&owner));
    AdminExec("ALTER FUNCTION sautorizaciongrid(integer, integer, integer) RENAME TO sautorizaciongrid_x");
    std::string message;
    wxTEST_DIALOG(SendCommand(w.get(), dlgAutorizacionGrid::kActualizar), KeepMessage("Error", &message));
    EXPECT_NE(message.find("sautorizaciongrid"), std::string::npos) << message;
    EXPECT_EQ(w->Grid()->GetNumberRows(), 0);
}
