// The savings product list against the demo catalogue: its rows, the editor it opens, the delete and the
// picked row; and the menu command that opens it.
#include "common/AccountChoice.h"
#include "savings/ProductoTestSupport.h"
#include "savings/dlgProductop.h"
#include "savings/dlgProductopGrid.h"
#include "shell/FrameFixture.h"
#include "support/DialogInput.h"
#include <wx/checkbox.h>

namespace {

using List = WindowPtr<dlgProductopGrid>;

// The rows of the grid as "code|classification|description".
std::vector<std::string> Rows(dlgProductopGrid* dlg)
{
    std::vector<std::string> rows;
    wxGrid* g = dlg->List().Grid();
    // Rows are read in display order from the grid itself, so comparing the result checks the
    // number of rows and their order as well as their texts.
    for (int r = 0; r < g->GetNumberRows(); ++r)
        rows.push_back(Utf8(g->GetCellValue(r, 0) + "|" + g->GetCellValue(r, 1) + "|" + g->GetCellValue(r, 2)));
    return rows;
}

// The rows stand in order of product code, and the tests lean on that: row 0 is AA, row 1 is PF,
// row 2 is PS. A change in this list shifts the row numbers passed to Click and the places where
// expected rows are inserted.
const std::vector<std::string> kDemoRows = {"AA|AHORRO|AHORRO ORDINARIO", "PF|INVERSION|INVERSION A PLAZO FIJO",
                                            "PS|PARTE SOCIAL|PARTE SOCIAL",
                                            "RE|AHORRO|CUENTA PUENTE DE TRANSFERENCIAS", "SM|AHORRO|AHORRO DE MENORES"};

void Click(dlgProductopGrid* dlg, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    ClickCell(dlg->List().Grid(), row, type);
}

// The editor as the list shows it: an optional action, then closed.
class WorkEditor : public wxExpectModalBase<dlgProductop, WorkEditor>
{
public:
    // Without an action the editor is simply closed, which stands for a user who leaves it
    // unsaved.
    explicit WorkEditor(std::function<void(dlgProductop*)> action = nullptr) : m_action(std::move(action)) {}

protected:
    int OnInvoked(dlgProductop* dlg) const override
    {
        // Calling an empty std::function throws, so the default case has to be skipped here.
        if (m_action)
            m_action(dlg);
        // This value is what the list receives from ShowModal. It is wxID_OK only when the action
        // made the editor finish with that code, as after a save; otherwise the list sees a
        // cancel.
        return dlg->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

private:
    std::function<void(dlgProductop*)> m_action;
};

} // namespace

class dlgProductopGridTest : public ProductoTest
{
};

TEST_F(dlgProductopGridTest, ListsEveryProductWithItsClassification)
{
    // The capture must exist before the window is built, because the constructor already reads the
    // products and writes the lines checked below.
    EchoCapture echo;
    List dlg(new dlgProductopGrid(nullptr));
    EXPECT_EQ(Utf8(dlg->GetTitle()), "Productos de captación");
    wxGrid* g = dlg->List().Grid();
    ASSERT_EQ(g->GetNumberCols(), 3);
    const char* captions[] = {"Producto", "Clasificación", "Descripción"};
    const int widths[] = {70, 200, 300};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(Utf8(g->GetColLabelValue(c)), captions[c]);
        EXPECT_EQ(g->GetColSize(c), widths[c]);
        EXPECT_TRUE(g->IsReadOnly(0, c));
    }
    EXPECT_EQ(g->GetRowLabelSize(), 0);
    EXPECT_EQ(Rows(dlg.get()), kDemoRows);
    // Entry 33 follows the number of products loaded: 5 for the demo, 6 once one is added.
    EXPECT_EQ(CatalogRowCounts[33], 5);
    const std::vector<std::string> lines = echo.Lines();
    // An ASSERT, not an EXPECT: the test has to stop here if there are too few lines, since
    // lines[2] would be read past the end.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "SELECT * from sproductop(NULL);");
    EXPECT_EQ(lines[2], "ClasificacionProductoID == 1");
    EXPECT_EQ(dlg->List().SelectedRow(), -1);
    const wxToolBar* tools = dlg->List().ToolBar();
    EXPECT_EQ(Utf8(tools->GetToolShortHelp(0)), "Nuevo");
    EXPECT_EQ(Utf8(tools->GetToolShortHelp(1)), "Editar");
    EXPECT_EQ(Utf8(tools->GetToolShortHelp(2)), "Eliminar");

    // Enter in the grid only writes its line.
    echo.Clear();
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_NUMPAD_ENTER;
    g->ProcessWindowEvent(enter);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"return presionado"});
}

TEST_F(dlgProductopGridTest, NuevoSavesAProductAndTheRefilledListShowsIt)
{
    List dlg(new dlgProductopGrid(nullptr));
    // Code and description are typed in lower case on purpose: the row expected later is in
    // capitals, AB1 and AHORRO ESCOLAR.
    auto fill = [](dlgProductop* e) {
        e->Producto()->ChangeValue("ab1");
        e->Descripcion()->ChangeValue("ahorro escolar");
        PickEntry(e->Clasificacion(), 0);
        e->Tasa()->ChangeValue("1.125");
        // The space after 210102 ends the account number, so a longer number with the same first
        // digits does not match.
        PickEntry(e->CuentaChoice(dlgProductop::kMovimiento),
                  EntryStartingWith(e->CuentaChoice(dlgProductop::kMovimiento), "210102 "));
        // This runs inside the outer wxTEST_DIALOG, while the editor is still open. The question
        // and the notice must come in this order.
        wxTEST_DIALOG(SendCommand(e, 10025), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
    };
    wxTEST_DIALOG(SendCommand(dlg.get(), CatalogList::kNuevo), WorkEditor(fill));
    std::vector<std::string> expected = kDemoRows;
    // AB1 sorts between AA and PF, hence position 1.
    expected.insert(expected.begin() + 1, "AB1|AHORRO|AHORRO ESCOLAR");
    EXPECT_EQ(Rows(dlg.get()), expected);
    // The rate typed as 1.125 is stored as 1.1300: it is rounded to two decimals although the
    // column shows four.
    EXPECT_EQ(AdminScalar("SELECT tasa FROM productop WHERE productopid = 'AB1'"), "1.1300");
    EXPECT_EQ(CatalogRowCounts[33], 6);

    // Closing the editor without saving still reloads the catalogue and rebuilds the rows.
    AdminExec("INSERT INTO productop (productopid, cuentamovimiento, clasificacionproductoid, descripcion) "
              "VALUES ('ZA', '210101', 3, 'APORTACION')");
    // A row must be picked first, or Editar answers with an error instead of opening the editor.
    Click(dlg.get(), 0);
    wxTEST_DIALOG(SendCommand(dlg.get(), CatalogList::kEditar), WorkEditor());
    // ZA was inserted straight into the database, so its row can only come from a new read. It
    // sorts last.
    expected.push_back("ZA|PARTE SOCIAL|APORTACION");
    EXPECT_EQ(Rows(dlg.get()), expected);
    EXPECT_EQ(dlg->List().SelectedRow(), -1) << "a refill leaves nothing picked";

    // A refill shows what changed in the database, accents included, and drops the rows of products gone.
    AdminExec(Latin1(u8"UPDATE productop SET descripcion = 'AHORRO PEQUEÑO', clasificacionproductoid = 3 "
                     u8"WHERE productopid = 'AB1'; DELETE FROM productop WHERE productopid = 'ZA'"));
    dlg->FillGrid();
    // Taking ZA off the end leaves AB1 at index 1, and its new description does not move it
    // because the order goes by code.
    expected.pop_back();
    expected[1] = "AB1|PARTE SOCIAL|AHORRO PEQUEÑO";
    EXPECT_EQ(Rows(dlg.get()), expected);
}

TEST_F(dlgProductopGridTest, EditarAndADoubleClickOpenThePickedProduct)
{
    List dlg(new dlgProductopGrid(nullptr));
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(dlg.get(), CatalogList::kEditar),
                  ExpectMessage("Error", "Seleccione el registro a Editar"));
    // The single line is the index of the picked row, -1 meaning none.
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"-1"});

    Click(dlg.get(), 2);
    EXPECT_EQ(dlg->List().SelectedRow(), 2);
    wxTEST_DIALOG(SendCommand(dlg.get(), CatalogList::kEditar), WorkEditor([](dlgProductop* e) {
                      EXPECT_EQ(Utf8(e->Producto()->GetValue()), "PS");
                      e->Tasa()->ChangeValue("0.5");
                      wxTEST_DIALOG(SendCommand(e, 10025), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                                    ExpectMessage("Información", "Registro Exitoso"));
                  }));
    EXPECT_EQ(AdminScalar("SELECT tasa FROM productop WHERE productopid = 'PS'"), "0.5000");

    // The save above refilled the list and left nothing picked, so the double click has to pick
    // row 1 and open it by itself.
    wxTEST_DIALOG(Click(dlg.get(), 1, wxEVT_GRID_CELL_LEFT_DCLICK),
                  WorkEditor([](dlgProductop* e) { EXPECT_EQ(Utf8(e->Producto()->GetValue()), "PF"); }));
    // The rate is not a column of the grid, so the saved change leaves the rows equal to the
    // demo's.
    EXPECT_EQ(Rows(dlg.get()), kDemoRows);
}

TEST_F(dlgProductopGridTest, DeleteRemovesOnlyAnUnusedProduct)
{
    AdminExec("INSERT INTO productop (productopid, cuentamovimiento, clasificacionproductoid, descripcion) "
              "VALUES ('AX', '210101', 1, 'AHORRO EXTRA')");
    LoadCatalogProductosP();
    List dlg(new dlgProductopGrid(nullptr));
    // AX sorts after AA, so row 1 is the unused product and row 0 the one with contracts. The
    // clicks below depend on this.
    ASSERT_EQ(Rows(dlg.get()).size(), 6u);

    // Nothing picked: nothing happens, no question.
    EchoCapture echo;
    SendCommand(dlg.get(), CatalogList::kEliminar);
    EXPECT_EQ(echo.Text(), "");

    // No to the question sends nothing.
    Click(dlg.get(), 1);
    wxTEST_DIALOG(SendCommand(dlg.get(), CatalogList::kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar el Producto", wxID_NO));
    // The line names the product of the clicked row, and no statement follows it.
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Eliminando la productop--> AX"});
    EXPECT_EQ(Rows(dlg.get()).size(), 6u);

    // A product with contracts stays, in the grid and in the catalogue.
    Click(dlg.get(), 0);
    wxTEST_DIALOG(SendCommand(dlg.get(), CatalogList::kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar el Producto", wxID_YES),
                  ExpectMessage("Error", "El producto AA tiene contratos, no se puede eliminar"));
    // The refused delete must not leave a transaction open.
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Rows(dlg.get()).size(), 6u);
    EXPECT_NE(CatalogEntry(CatalogoProductosP, std::string("AA")), nullptr);
    EXPECT_EQ(CatalogRowCounts[33], 6);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM productop WHERE productopid = 'AA'"), "1");

    // An unused one goes; afterwards nothing is picked.
    Click(dlg.get(), 1);
    echo.Clear();
    wxTEST_DIALOG(SendCommand(dlg.get(), CatalogList::kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar el Producto", wxID_YES));
    // The product is read by its code before it is deleted. No sproductop(NULL) is among the
    // statements, yet the grid, the catalogue and its count must all lose AX.
    EXPECT_EQ(echo.Commands(),
              (std::vector<std::string>{"SELECT * FROM sproductop('AX');", "SELECT * from dproductopc('AX');"}));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM productop WHERE productopid = 'AX'"), "0");
    EXPECT_EQ(CatalogEntry(CatalogoProductosP, std::string("AX")), nullptr);
    EXPECT_EQ(CatalogRowCounts[33], 5);
    EXPECT_EQ(Rows(dlg.get()), kDemoRows);
    EXPECT_EQ(dlg->List().SelectedRow(), -1);
    // If the old index 1 were kept, it would now point at PF, and the next Editar or Eliminar
    // would act on a product nobody picked.
    wxTEST_DIALOG(SendCommand(dlg.get(), CatalogList::kEditar),
                  ExpectMessage("Error", "Seleccione el registro a Editar"));
    echo.Clear();
    SendCommand(dlg.get(), CatalogList::kEliminar);
    EXPECT_EQ(echo.Text(), "");
}

TEST_F(dlgProductopGridTest, AnEmptyCatalogueGivesAnEmptyGrid)
{
    // WHERE false lets the query succeed with no rows, so no message is expected, unlike the
    // failing function in the next test.
    AdminExec("CREATE FUNCTION zt_stub.sproductop(text) RETURNS TABLE (productopid text) LANGUAGE sql "
              "AS $$ SELECT NULL::text WHERE false $$;");
    LoadCatalogProductosP();
    List dlg(new dlgProductopGrid(nullptr));
    EXPECT_EQ(dlg->List().Grid()->GetNumberRows(), 0);
    EXPECT_EQ(CatalogRowCounts[33], 0);
    wxTEST_DIALOG(SendCommand(dlg.get(), CatalogList::kEditar),
                  ExpectMessage("Error", "Seleccione el registro a Editar"));
    EchoCapture echo;
    SendCommand(dlg.get(), CatalogList::kEliminar);
    EXPECT_EQ(echo.Text(), "");
}

TEST_F(dlgProductopGridTest, AFailedReloadShowsTheServerMessage)
{
    // The list is built before the function is replaced, so the first fill works and only the
    // FillGrid below meets the failure.
    List dlg(new dlgProductopGrid(nullptr));
    AdminExec("CREATE FUNCTION zt_stub.sproductop(text) RETURNS TABLE (productopid text) LANGUAGE plpgsql "
              "AS $$ BEGIN RAISE EXCEPTION 'productos no disponibles'; END $$;");
    wxTEST_DIALOG(dlg->FillGrid(), ExpectMessage("Advertencia", "No se pudieron leer los catálogos: ProductosP\n"
                                                                "productos no disponibles"));
    // The five rows shown before are gone: a failed read leaves the grid empty, not showing old
    // data.
    EXPECT_EQ(dlg->List().Grid()->GetNumberRows(), 0);
}

class ProductopMenuTest : public FrameTest
{
};

TEST_F(ProductopMenuTest, TheMenuOpensTheListOfTheDemoProducts)
{
    Grant({300});
    MakeFrame();
    wxTEST_DIALOG(Choose(16), ExpectDialogClass("dlgProductopGrid", [](wxDialog* d) {
                      // The callback receives a plain wxDialog; the cast relies on the class name
                      // given to ExpectDialogClass.
                      EXPECT_EQ(Rows(static_cast<dlgProductopGrid*>(d)), kDemoRows);
                  }));
    // The right is taken away with the frame already open, and the same command is then refused,
    // so access is checked at each choice and not just when the frame is made.
    Grant({});
    wxTEST_DIALOG(Choose(16), ExpectMessage("Error", "No tiene acceso a la opción !!!"));
}
