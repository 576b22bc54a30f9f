// The chart of accounts windows: the list drawn from the catalogue map, the editor, and the map, its row
// count and the grid kept in step with what the database takes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "accounting/PolizaTestSupport.h"
#include "accounting/dlgCatalogo.h"
#include "accounting/dlgCatalogoGrid.h"
#include "accounting/dlgMoviPoliza.h"
#include "common/Globals.h"
#include "common/Text.h"
#include "common/dlgBusquedaCuenta.h"
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/GridCursor.h"

namespace {

std::string Trimmed(const wxString& s) { return Utf8(wxString(s).Trim()); }

// Chooses an entry of a combo as the user does: the selection, then the combo's event.
void Choose(wxOwnerDrawnComboBox* combo, int position)
{
    combo->SetSelection(position);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(position);
    combo->ProcessWindowEvent(event);
}

// The position of the account in the map (its row in the list), -1 when absent.
int Position(const char* code)
{
    int i = 0;
    for (const auto& entry : CatalogoCuentas) {
        if (entry.first == CuentaKey(code)) return i;
        ++i;
    }
    return -1;
}

int GridRow(wxGrid* grid, const char* code)
{
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (Trimmed(grid->GetCellValue(r, 0)) == code) return r;
    return -1;
}

void Click(wxGrid* grid, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    ClickCell(grid, row, type);
}

// Types a character at the end of a text field as the keyboard does: the field's key handlers first, then,
// unless one of them kept the key, the toolkit inserts it.
void Type(wxTextCtrl* text, wxChar c)
{
    text->SetInsertionPointEnd();
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = c;
    key.m_uniChar = c;
    key.SetEventObject(text);
    if (!text->ProcessWindowEvent(key)) text->EmulateKeyPress(key);
    wxTheApp->ProcessPendingEvents();
}

class ChartWindowTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A postable account nothing books on, free to be deleted.
        AdminExec("INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo) "
                  "VALUES ('110105', '1101', 'CAJA DE PASO', 0, 0, 1);");
        AccountSelection.clear();
        LoadCatalogCuentas();
    }
    void TearDown() override
    {
        if (grid) grid->Destroy();
        CatalogRowCounts[1] = 0;
        AccountSelection.clear();
        LedgerTest::TearDown();
    }

    // The map, its slot and the grid tell the same story.
    void ExpectInStep()
    {
        EXPECT_EQ(CatalogRowCounts[1], static_cast<int32_t>(CatalogoCuentas.size()));
        ASSERT_EQ(grid->Grid()->GetNumberRows(), static_cast<int>(CatalogoCuentas.size()));
        int r = 0;
        for (const auto& entry : CatalogoCuentas) {
            EXPECT_EQ(ToLatin1CString(grid->Grid()->GetCellValue(r, 0)), entry.first) << r;
            EXPECT_EQ(Utf8(grid->Grid()->GetCellValue(r, 1)), entry.second.Tipo == 1 ? "*" : " ") << entry.first;
            ++r;
        }
    }

    int32_t Count() const { return std::stoi(Scalar("SELECT count(*) FROM catalogo")); }

    dlgCatalogoGrid* grid = nullptr;
};

} // namespace

TEST_F(ChartWindowTest, ListIsTheMapInCodeOrder)
{
    EchoCapture echo;
    grid = new dlgCatalogoGrid(nullptr);
    EXPECT_EQ(Utf8(grid->GetTitle()), "Cuentas");
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Llena Grid"}) << "drawn from the map, no command";
    EXPECT_EQ(CatalogRowCounts[1], Count());
    ExpectInStep();
    wxGrid* g = grid->Grid();
    ASSERT_EQ(g->GetNumberCols(), 3);
    const char* captions[] = {"Cuenta", "A", "Nombre"};
    const int widths[] = {200, 20, 560};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(Utf8(g->GetColLabelValue(c)), captions[c]);
        EXPECT_EQ(g->GetColSize(c), widths[c]);
    }
    EXPECT_EQ(g->GetRowLabelSize(), 0);
    EXPECT_EQ(g->GetSelectionMode(), wxGrid::wxGridSelectRows);
    EXPECT_FALSE(g->IsEditable());
    const int caja = GridRow(g, "1101");
    ASSERT_GE(caja, 0);
    EXPECT_EQ(Utf8(g->GetCellValue(caja, 1)), " ");
    EXPECT_EQ(Utf8(g->GetCellValue(caja + 1, 1)), "*") << "110101 CAJA GENERAL is postable";
    EXPECT_EQ(Utf8(g->GetCellValue(caja + 1, 2)), "CAJA GENERAL");

    // Editar with no row clicked, and Eliminar with none, touch nothing.
    echo.Clear();
    wxTEST_DIALOG(SendCommand(grid, 1), ExpectMessage("Error", "Seleccione el registro a Editar"));
    SendCommand(grid, 2);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"-1"});

    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_NUMPAD_ENTER;
    echo.Clear();
    g->ProcessWindowEvent(enter);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"return presionado"});
}

TEST_F(ChartWindowTest, NewAccountInSmallLettersShowsEverywhereAtOnce)
{
    grid = new dlgCatalogoGrid(nullptr);
    const int before = grid->Grid()->GetNumberRows();
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(grid, 0),
                  DriveDialog<dlgCatalogo>([](dlgCatalogo* e) {
                      EXPECT_TRUE(e->CuentaText()->IsEditable());
                      EXPECT_EQ(e->CuentaText()->GetValue(), "");
                      EXPECT_EQ(e->Acumula()->GetValue(), "");
                      EXPECT_EQ(e->Rubro()->GetSelection(), wxNOT_FOUND);
                      EXPECT_EQ(e->CtaMayor()->GetSelection(), wxNOT_FOUND);
                      e->CuentaText()->SetValue("1101ab");
                      const int parent = Position("1101");
                      EXPECT_EQ(Utf8(e->Acumula()->GetString(parent)), CuentaKey("1101") + " CAJA");
                      Choose(e->Acumula(), parent);
                      e->NombreText()->SetValue(wxString::FromUTF8("caja de la señora peña"));
                      Choose(e->Rubro(), 0);
                      Choose(e->Naturaleza(), 0);
                      Choose(e->Tipo(), 1);
                      SendCommand(e, 10010);
                      return wxID_OK;
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES), ExpectMessage("Información", "Registro Exitoso"));

    // Saved in capitals, under its parent, with "No" as its ledger level.
    EXPECT_EQ(Scalar("SELECT rtrim(cuenta) || '|' || rtrim(acumulaa) || '|' || nombre || '|' || tipo || '|' || "
                     "ctamayor FROM catalogo WHERE cuenta = '1101AB'"),
              Latin1(u8"1101AB|1101|CAJA DE LA SEÑORA PEÑA|1|0"));
    const std::vector<std::string> lines = echo.Lines();
    const std::vector<std::string> expected = {
        "Rubro 0", "Naturaleza 0", "Tipo Cta 1",
        "select * from icatalogoc('1101AB" + std::string(34, ' ') + "','1101" + std::string(36, ' ') + "','" +
            Latin1(u8"CAJA DE LA SEÑORA PEÑA") + std::string(78, ' ') + "',0,0,1,0,1,CURRENT_DATE,0);",
        "Llena Grid"};
    EXPECT_EQ(lines, expected);

    // In the list at once, marked postable, with the map and its count.
    ASSERT_EQ(grid->Grid()->GetNumberRows(), before + 1);
    ExpectInStep();
    const int row = GridRow(grid->Grid(), "1101AB");
    ASSERT_EQ(row, Position("1101AB"));
    EXPECT_EQ(Utf8(grid->Grid()->GetCellValue(row, 1)), "*");
    EXPECT_EQ(Utf8(grid->Grid()->GetCellValue(row, 2)), "CAJA DE LA SEÑORA PEÑA");
    EXPECT_EQ(grid->SelectedRow, -1);

    // In the account search and in every account choice opened later, without reloading the catalogue.
    {
        dlgBusquedaCuenta search(nullptr);
        EXPECT_EQ(search.Grid()->GetNumberRows(), before + 1);
        search.Patron()->SetValue("1101a");
        SendCommand(&search, 0);
        ASSERT_EQ(search.Grid()->GetNumberRows(), 1);
        EXPECT_EQ(Trimmed(search.Grid()->GetCellValue(0, 0)), "1101AB");
        EXPECT_EQ(Utf8(search.Grid()->GetCellValue(0, 1)), "*");
    }
    {
        dlgCatalogo later(nullptr, -1);
        EXPECT_EQ(Utf8(later.Acumula()->GetString(row)), CuentaKey("1101AB") + " CAJA DE LA SEÑORA PEÑA");
        cPoliza header;
        dlgMoviPoliza line(nullptr, &header, -1);
        EXPECT_EQ(Utf8(line.Cuenta()->GetString(row)), "1101AB CAJA DE LA SEÑORA PEÑA");
    }

    // Edited again: the code is read-only and the name takes no 101st character.
    Click(grid->Grid(), row);
    wxTEST_DIALOG(SendCommand(grid, 1), DriveDialog<dlgCatalogo>([](dlgCatalogo* e) {
                      EXPECT_EQ(e->CuentaText()->GetValue(), "1101AB");
                      EXPECT_FALSE(e->CuentaText()->IsEditable());
                      EXPECT_EQ(Utf8(e->Acumula()->GetValue()), CuentaKey("1101"));
                      EXPECT_EQ(e->Tipo()->GetSelection(), 1);
                      EXPECT_EQ(e->CtaMayor()->GetSelection(), 0);
                      EXPECT_FALSE(e->Inactiva()->IsEnabled());
                      EXPECT_FALSE(e->Inactiva()->GetValue());
                      e->NombreText()->SetValue(wxString(99, 'N'));
                      Type(e->NombreText(), 'X');
                      EXPECT_EQ(e->NombreText()->GetValue().length(), 100u);
                      Type(e->NombreText(), 'Y');
                      EXPECT_EQ(e->NombreText()->GetValue(), wxString(99, 'N') + "X");
                      e->NombreText()->SetValue(wxString(120, 'Z'));
                      wxTheApp->ProcessPendingEvents();
                      EXPECT_EQ(e->NombreText()->GetValue(), wxString(100, 'Z')) << "pasted text is cut too";
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(grid->SelectedRow, row);
    EXPECT_EQ(grid->Grid()->GetGridCursorRow(), row);
}

TEST_F(ChartWindowTest, DeleteRefusedLeavesEverythingAndDeleteDoneForgetsTheRow)
{
    grid = new dlgCatalogoGrid(nullptr);
    const int rows = grid->Grid()->GetNumberRows();
    const int lines = GridRow(grid->Grid(), "110201");
    Click(grid->Grid(), lines);
    EXPECT_EQ(grid->SelectedRow, lines);

    // The question defaults to No; No sends nothing.
    EchoCapture echo;
    auto askBorrar = [](int answer) {
        return DriveDialog<wxMessageDialog>([answer](wxMessageDialog* box) {
            EXPECT_EQ(Utf8(box->GetTitle()), "Borrar");
            EXPECT_EQ(Utf8(box->GetMessage()), "Esta Usted Seguro de Borrar la Cuenta Contable");
            EXPECT_TRUE(box->GetMessageDialogStyle() & wxNO_DEFAULT);
            return answer;
        });
    };
    wxTEST_DIALOG(SendCommand(grid, 2), askBorrar(wxID_NO));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Borrra la cuenta--> " + CuentaKey("110201")});

    // An account with lines: the server's message, and map, slot and grid as they were.
    echo.Clear();
    wxTEST_DIALOG(SendCommand(grid, 2), askBorrar(wxID_YES),
                  ExpectMessage("Error", "La cuenta 110201 tiene movimientos, no puede borrarse"));
    const std::vector<std::string> refused = {"Borrra la cuenta--> " + CuentaKey("110201"), "Borrando cuenta ",
                                              "SELECT * FROM scatalogo('" + CuentaKey("110201") + "');",
                                              "select * from dcatalogoc('" + CuentaKey("110201") + "');"};
    EXPECT_EQ(echo.Lines(), refused);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(grid->Grid()->GetNumberRows(), rows);
    EXPECT_EQ(GridRow(grid->Grid(), "110201"), lines);
    EXPECT_NE(CatalogoCuentas.find(CuentaKey("110201")), CatalogoCuentas.end());
    ExpectInStep();

    // A free account leaves the database, the map, the count and the grid; nothing stays selected, so the
    // next Editar acts on no other account.
    const int free = GridRow(grid->Grid(), "110105");
    ASSERT_GE(free, 0);
    Click(grid->Grid(), free);
    echo.Clear();
    wxTEST_DIALOG(SendCommand(grid, 2), askBorrar(wxID_YES));
    EXPECT_EQ(Scalar("SELECT count(*) FROM catalogo WHERE cuenta = '110105'"), "0");
    const std::vector<std::string> done = {"Borrra la cuenta--> " + CuentaKey("110105"),
                                           "Borrando cuenta ",
                                           "SELECT * FROM scatalogo('" + CuentaKey("110105") + "');",
                                           "select * from dcatalogoc('" + CuentaKey("110105") + "');",
                                           "Borrando la cuenta " + CuentaKey("110105"),
                                           "borre de map ok"};
    EXPECT_EQ(echo.Lines(), done);
    EXPECT_EQ(grid->Grid()->GetNumberRows(), rows - 1);
    EXPECT_EQ(GridRow(grid->Grid(), "110105"), -1);
    EXPECT_EQ(CatalogoCuentas.find(CuentaKey("110105")), CatalogoCuentas.end());
    ExpectInStep();
    EXPECT_EQ(grid->SelectedRow, -1);
    wxTEST_DIALOG(SendCommand(grid, 1), ExpectMessage("Error", "Seleccione el registro a Editar"));
    SendCommand(grid, 2); // and Eliminar does nothing
    EXPECT_EQ(Count(), static_cast<int32_t>(CatalogoCuentas.size()));
}

// After a click on one free account the user moves to the next with the arrow key: "Eliminar", whose question
// names no account, deletes the account the list shows as current and leaves the one clicked.
TEST_F(ChartWindowTest, EliminarDeletesTheAccountTheCursorMovedTo)
{
    AdminExec("INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo) "
              "VALUES ('110106', '1101', 'CAJA DE PASO DOS', 0, 0, 1);");
    LoadCatalogCuentas();
    grid = new dlgCatalogoGrid(nullptr);
    wxGrid* g = grid->Grid();
    const int clicked = GridRow(g, "110105"), moved = GridRow(g, "110106");
    ASSERT_GE(clicked, 0);
    ASSERT_EQ(moved, clicked + 1);
    ClickThenArrowDown(g, clicked, 1);
    wxTEST_DIALOG(SendCommand(grid, 2),
                  ExpectMessage("Borrar", "Esta Usted Seguro de Borrar la Cuenta Contable", wxID_YES));
    EXPECT_EQ(Scalar("SELECT count(*) FROM catalogo WHERE cuenta = '110106'"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM catalogo WHERE cuenta = '110105'"), "1");
    EXPECT_EQ(GridRow(g, "110106"), -1);
    ExpectInStep();
    EXPECT_EQ(grid->SelectedRow, -1);
}

TEST_F(ChartWindowTest, EditorSavesOnlyWhatChangedAndStaysOpenOnRefusal)
{
    const int position = Position("110201");
    auto* editor = new dlgCatalogo(nullptr, position);
    editor->Show();
    EXPECT_EQ(Utf8(editor->GetTitle()), "Cuenta");
    EXPECT_EQ(editor->CuentaText()->GetValue(), "110201");
    EXPECT_EQ(Utf8(editor->NombreText()->GetValue()), "BANORTE CTA. 0123456789");
    EXPECT_EQ(editor->Rubro()->GetSelection(), 0);
    EXPECT_EQ(editor->Naturaleza()->GetSelection(), 0);
    EXPECT_EQ(editor->Tipo()->GetSelection(), 1);

    // Nothing changed: no command, yet the save is confirmed.
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_TRUE(echo.Lines().empty()) << echo.Text();
    EXPECT_FALSE(editor->IsShown());
    editor->Destroy();

    // Made a summary account while it has lines: the server refuses, the map keeps the account as it was,
    // and the editor stays open with what was typed.
    editor = new dlgCatalogo(nullptr, position);
    editor->Show();
    Choose(editor->Tipo(), 0);
    editor->NombreText()->SetValue("banorte cheques");
    wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "La cuenta 110201 tiene movimientos, no puede dejar de ser afectable"));
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(Utf8(editor->NombreText()->GetValue()), "banorte cheques");
    EXPECT_EQ(CatalogoCuentas.at(CuentaKey("110201")).Tipo, 1);
    EXPECT_EQ(std::string(CatalogoCuentas.at(CuentaKey("110201")).Nombre), "BANORTE CTA. 0123456789");
    EXPECT_EQ(TransactionDepth, 0);

    // Answering No sends nothing and keeps the editor.
    echo.Clear();
    Choose(editor->Tipo(), 1);
    wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Tipo Cta 1"});
    EXPECT_TRUE(editor->IsShown());

    // A new parent from the search and a new name: the map entry follows, the count does not move.
    const int32_t slot = CatalogRowCounts[1];
    wxTEST_DIALOG(SendCommand(editor, 10014), DriveDialog<dlgBusquedaCuenta>([](dlgBusquedaCuenta*) {
                      return wxID_CANCEL; // closed without a choice
                  }));
    EXPECT_EQ(Utf8(editor->Acumula()->GetValue()), CuentaKey("1102")) << "a search without a choice changes nothing";
    AdminExec("INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo) "
              "VALUES ('1103', '11', 'BANCOS EN DOLARES', 0, 0, 0);");
    wxTEST_DIALOG(SendCommand(editor, 10014), DriveDialog<dlgBusquedaCuenta>([](dlgBusquedaCuenta* s) {
                      s->Patron()->SetValue("1103");
                      SendCommand(s, 0);
                      s->ChooseRow(0);
                      return 1;
                  }));
    EXPECT_EQ(Trimmed(editor->Acumula()->GetValue()), "1103");
    echo.Clear();
    wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"select * from ucatalogoc('" + CuentaKey("110201") + "','" +
                                                     CuentaKey("1103") + "','BANORTE CHEQUES" + std::string(85, ' ') +
                                                     "',0,0,1,0,1,CURRENT_DATE,0);"});
    EXPECT_EQ(Scalar("SELECT rtrim(acumulaa) || '|' || nombre FROM catalogo WHERE cuenta = '110201'"),
              "1103|BANORTE CHEQUES");
    const cCuentaContable& kept = CatalogoCuentas.at(CuentaKey("110201"));
    EXPECT_EQ(std::string(kept.Nombre), "BANORTE CHEQUES");
    EXPECT_EQ(std::string(kept.AcumulaA), CuentaKey("1103"));
    EXPECT_EQ(kept.Modified, 0);
    EXPECT_EQ(CatalogRowCounts[1], slot);
    EXPECT_FALSE(editor->IsShown());
    editor->Destroy();
}

// Another workstation changed an account's nature and parent after this one read the chart: the editor shows
// them, and a save of its name keeps them.
TEST_F(ChartWindowTest, AnAccountOpensAsStoredNowNotAsTheChartReadIt)
{
    AdminExec("UPDATE catalogo SET naturaleza = 1, acumulaa = '1102' WHERE cuenta = '110105'");
    auto* editor = new dlgCatalogo(nullptr, Position("110105"));
    editor->Show();
    EXPECT_EQ(editor->Naturaleza()->GetSelection(), 1);
    EXPECT_EQ(Trimmed(editor->Acumula()->GetValue()), "1102");
    editor->NombreText()->SetValue("CAJA DE PASO DOS");
    wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    editor->Destroy();
    EXPECT_EQ(Scalar("SELECT rtrim(acumulaa) || '|' || naturaleza || '|' || nombre FROM catalogo WHERE cuenta = "
                     "'110105'"),
              "1102|1|CAJA DE PASO DOS");
    EXPECT_EQ(CatalogoCuentas.at(CuentaKey("110105")).Naturaleza, 1);
}

TEST_F(ChartWindowTest, PositionPastTheMapIsANewTopAccount)
{
    auto* editor = new dlgCatalogo(nullptr, static_cast<int>(CatalogoCuentas.size()));
    EXPECT_TRUE(editor->CuentaText()->IsEditable());
    EXPECT_EQ(editor->CuentaText()->GetValue(), "");
    EXPECT_EQ(editor->Acumula()->GetValue(), "<NINGUNA>");
    EXPECT_EQ(Utf8(editor->CtaMayor()->GetValue()), "No");
    EXPECT_EQ(editor->Rubro()->GetSelection(), wxNOT_FOUND);

    // Checked in the program first, in order; nothing is sent.
    EchoCapture echo;
    editor->CuentaText()->SetValue("8");
    editor->NombreText()->SetValue("cuentas de orden puente");
    wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Error", "No ha especificado el rubro de la cuenta"));
    EXPECT_TRUE(echo.Lines().empty()) << echo.Text();

    Choose(editor->Rubro(), 5);
    Choose(editor->Naturaleza(), 1);
    Choose(editor->Tipo(), 0);
    const int32_t slot = CatalogRowCounts[1];
    wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Scalar("SELECT coalesce(acumulaa, 'NULL') || '|' || rubro || naturaleza || tipo || ctamayor "
                     "FROM catalogo WHERE cuenta = '8'"),
              "NULL|5100");
    ASSERT_NE(CatalogoCuentas.find(CuentaKey("8")), CatalogoCuentas.end());
    EXPECT_EQ(std::string(CatalogoCuentas.at(CuentaKey("8")).AcumulaA), "") << "as the chart returns it";
    EXPECT_EQ(CatalogRowCounts[1], slot + 1);
    editor->Destroy();
}

// Moving an account with lines to another rubro (a creditor turned into income) is refused with the server's
// message: the rubro, the map and the editor stay as they were, and changing it back saves the rest.
TEST_F(ChartWindowTest, AnAccountWithLinesKeepsItsRubro)
{
    auto* editor = new dlgCatalogo(nullptr, Position("230201"));
    editor->Show();
    EXPECT_EQ(editor->Rubro()->GetSelection(), 1);
    Choose(editor->Rubro(), 3);
    editor->NombreText()->SetValue("acreedores varios");
    wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "La cuenta 230201 tiene movimientos, no puede cambiar de rubro: traspase su "
                                         "saldo a una cuenta del rubro correcto"));
    EXPECT_TRUE(editor->IsShown());
    EXPECT_EQ(editor->Rubro()->GetSelection(), 3);
    EXPECT_EQ(Scalar("SELECT rubro || '|' || nombre FROM catalogo WHERE cuenta = '230201'"), "1|ACREEDORES DIVERSOS");
    EXPECT_EQ(CatalogoCuentas.at(CuentaKey("230201")).Rubro, 1);
    EXPECT_EQ(TransactionDepth, 0);

    Choose(editor->Rubro(), 1);
    wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Scalar("SELECT rubro || '|' || nombre FROM catalogo WHERE cuenta = '230201'"), "1|ACREEDORES VARIOS");
    EXPECT_FALSE(editor->IsShown());
    editor->Destroy();
}

// Every account field reads a code up to its first blank, so a new code with a blank inside is refused: by the
// window before anything is sent, and by the database. Blanks around the code are not part of it.
TEST_F(ChartWindowTest, ANewCodeWithABlankInsideIsRefused)
{
    const char* const refusal = "La cuenta no puede llevar espacios";
    struct Case
    {
        const char* typed;
        const char* stored; // "" when refused
    } cases[] = {
        {"540101 a", ""},
        {"5401  01", ""},
        {"540101b   ", "540101B"},
        {"  540101c", "540101C"},
        {"540101d", "540101D"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        const int32_t before = Count();
        auto* editor = new dlgCatalogo(nullptr, static_cast<int>(CatalogoCuentas.size()));
        editor->Show();
        editor->CuentaText()->SetValue(k.typed);
        editor->NombreText()->SetValue("gastos de prueba");
        Choose(editor->Rubro(), 4);
        Choose(editor->Naturaleza(), 0);
        Choose(editor->Tipo(), 0);
        EchoCapture echo;
        if (k.stored[0] == '\0') {
            wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Error", refusal));
            EXPECT_TRUE(editor->IsShown());
            EXPECT_EQ(echo.Text().find("icatalogoc"), std::string::npos) << echo.Text();
            EXPECT_EQ(Count(), before);
        } else {
            wxTEST_DIALOG(SendCommand(editor, 10010), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Información", "Registro Exitoso"));
            EXPECT_EQ(Scalar("SELECT count(*) FROM catalogo WHERE cuenta = '" + std::string(k.stored) + "'"), "1");
            EXPECT_NE(CatalogoCuentas.find(CuentaKey(k.stored)), CatalogoCuentas.end());
        }
        editor->Destroy();
    }

    // The database, whatever sends the code; the window pads it to 40.
    struct Sent
    {
        std::string code;
        const char* stored; // "" when refused
    } sent[] = {
        {"540102 A", ""},
        {"540102\tA", ""},
        {CuentaKey("540102E"), "540102E"},
        {"540102F", "540102F"},
    };
    for (const Sent& s : sent) {
        SCOPED_TRACE(s.code);
        BeginTransaction();
        const std::string raised = RaisedText([&] {
            RunQuery("select * from icatalogoc('%s','5401','GASTO',4,0,1,0,1,CURRENT_DATE,0);", s.code);
        });
        if (s.stored[0] == '\0') {
            RollbackTransaction();
            EXPECT_EQ(raised, refusal);
        } else {
            SetSessionResult(nullptr);
            CommitTransaction();
            EXPECT_EQ(raised, "");
            EXPECT_EQ(Scalar("SELECT rtrim(acumulaa) FROM catalogo WHERE cuenta = '" + std::string(s.stored) + "'"),
                      "5401");
        }
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM catalogo WHERE rtrim(cuenta) ~ '\\s'"), "0");

    // An account stored before with a blank inside keeps its code and can still be changed.
    AdminExec("INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo) "
              "VALUES ('540102 Z', '5401', 'ANTERIOR', 4, 0, 1);");
    BeginTransaction();
    EXPECT_EQ(RaisedText([&] {
                  RunQuery("select * from ucatalogoc('%s','5401','NO USAR',4,0,1,0,1,CURRENT_DATE,0);", "540102 Z");
              }),
              "");
    SetSessionResult(nullptr);
    CommitTransaction();
    EXPECT_EQ(Scalar("SELECT nombre FROM catalogo WHERE cuenta = '540102 Z'"), "NO USAR");
}
