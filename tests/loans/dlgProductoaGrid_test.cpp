// The loan product list: the menu command, the rows from the catalogue in key order, the editor opened for a
// new product, the selected row and a double click, the delete refused for a product with loans and done
// for an unused one, and an empty catalogue.
#include "loans/ProductoaTestSupport.h"
#include "loans/dlgProductoa.h"
#include "loans/dlgProductoaGrid.h"
#include "shell/FrameFixture.h"
#include <wx/msgdlg.h>

namespace {

const int kNuevo = 0, kEditar = 1, kEliminar = 2;
// Unlike the three ids above, which go to the list window, this one goes to the editor that the
// list opens.
const int kGuardar = 10041;

using List = WindowPtr<dlgProductoaGrid>;

// The rows of the grid as "key:description".
std::vector<std::string> Rows(dlgProductoaGrid *list)
{
    // Reads the cells, not the catalogue map, so a comparison with the result checks what the user
    // sees, row order included.
    wxGrid *grid = list->List().Grid();
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        rows.push_back(Utf8(grid->GetCellValue(r, 0)) + ":" + Utf8(grid->GetCellValue(r, 1)));
    return rows;
}

// Sends the grid event by hand, on column 0, and the handlers run before the call returns. A
// double click that opens the editor therefore blocks here until the editor closes, so such a call
// belongs inside wxTEST_DIALOG.
void Click(dlgProductoaGrid *list, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    wxGrid *grid = list->List().Grid();
    wxGridEvent click(grid->GetId(), type, grid, row, 0);
    grid->ProcessWindowEvent(click);
}

// A new product typed into the editor and saved: its key and description, active, of a classification.
int SaveNewProduct(dlgProductoa *d, const char *key, const char *descripcion, int clasificacion)
{
    // ChangeValue sets the text without sending a text event, which SetValue would send.
    d->Producto()->ChangeValue(key);
    d->Descripcion()->ChangeValue(descripcion);
    // The argument is a position in the list, not the stored id: position 1 gives
    // ClasificacionCreditoID 2, as the menu test at the end relies on.
    PickEntry(d->Catalogo(10040), clasificacion);
    d->Activo()->SetValue(true);
    // The expectations are met in the order given: the question is answered Yes first, then the
    // success message is dismissed.
    wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    return d->GetReturnCode();
}

} // namespace

class dlgProductoaGridTest : public ProductoaTest
{
};

TEST_F(dlgProductoaGridTest, ListsTheCatalogueInKeyOrderWithExactlyItsRows)
{
    CatalogRowCounts[36] = 5; // more than the catalogue holds: no empty rows stay below
    List list(new dlgProductoaGrid(nullptr));
    EXPECT_EQ(Utf8(list->GetTitle()), "Productos de prestamos");
    wxGrid *grid = list->List().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(0)), "Producto");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "Descripción");
    EXPECT_EQ(grid->GetColSize(0), 100);
    EXPECT_EQ(grid->GetColSize(1), 470);
    EXPECT_EQ(Rows(list.get()), (std::vector<std::string>{"PG:CREDITO GRUPAL SOLIDARIO", "PI:CREDITO INDIVIDUAL"}));
    EXPECT_TRUE(grid->IsReadOnly(0, 0));
    EXPECT_TRUE(grid->IsReadOnly(1, 1));
    // -1 stands for no selected row; an open list must not start with row 0 chosen, or "Eliminar"
    // would act on a product nobody clicked.
    EXPECT_EQ(list->List().SelectedRow(), -1);

    // Enter in the grid is echoed and goes on to the grid.
    EchoCapture echo;
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_NUMPAD_ENTER;
    enter.SetEventObject(grid);
    grid->ProcessWindowEvent(enter);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"return presionado"});
}

TEST_F(dlgProductoaGridTest, ANewProductAppearsInItsPlaceAndNothingStaysSelected)
{
    const int countBefore = CatalogRowCounts[36];
    List list(new dlgProductoaGrid(nullptr));
    // Selects PI at row 1 before the insert. AB1 then takes row 0 and moves PI to row 2, so a
    // selection kept by number would silently point at PG; the -1 checked below rules that out.
    Click(list.get(), 1);
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgProductoa>([](dlgProductoa *d) {
                      // The editor opens on an unsaved record even though a row is selected.
                      EXPECT_EQ(d->Record().NotFound, 1);
                      return SaveNewProduct(d, "ab1", "nuevo individual", 0);
                  }));
    EXPECT_EQ(Rows(list.get()), (std::vector<std::string>{"AB1:NUEVO INDIVIDUAL", "PG:CREDITO GRUPAL SOLIDARIO",
                                                          "PI:CREDITO INDIVIDUAL"}));
    EXPECT_EQ(CatalogRowCounts[36], countBefore + 1);
    EXPECT_EQ(list->List().SelectedRow(), -1);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
}

TEST_F(dlgProductoaGridTest, EditAndDoubleClickOpenTheProductOfTheRow)
{
    List list(new dlgProductoaGrid(nullptr));
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
    // The first line echoed is the selected row, so the refusal comes from the list having no
    // selection.
    EXPECT_EQ(echo.Lines().front(), "-1");
    // "Eliminar" without a row does nothing at all.
    echo.Clear();
    // Sent outside wxTEST_DIALOG because no question or message may appear; the empty echo shows
    // that the command stops before its first step.
    SendCommand(list.get(), kEliminar);
    EXPECT_EQ(echo.Text(), "");

    Click(list.get(), 1);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgProductoa>([](dlgProductoa *d) {
                      EXPECT_STREQ(d->Record().Producto, "PI");
                      return wxID_CANCEL;
                  }));
    // PI at row 1 is still selected from the earlier click, so getting PG proves that a double
    // click takes the row from its own event.
    wxTEST_DIALOG(Click(list.get(), 0, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgProductoa>([](dlgProductoa *d) {
                      EXPECT_STREQ(d->Record().Producto, "PG");
                      EXPECT_FALSE(d->Producto()->IsEditable());
                      return wxID_CANCEL;
                  }));
}

TEST_F(dlgProductoaGridTest, AProductWithLoansIsNotDeleted)
{
    const int countBefore = CatalogRowCounts[36];
    List list(new dlgProductoaGrid(nullptr));
    Click(list.get(), 1);
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar el Producto", wxID_YES),
                  ExpectMessage("Error", "El producto PI tiene préstamos, no se puede eliminar"));
    // The refusal must leave no transaction open, or the statements that follow would run inside
    // it. The checks after it cover the count, the map, the grid and the table.
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(CatalogRowCounts[36], countBefore);
    EXPECT_EQ(CatalogoProductosA.count("PI"), 1u);
    EXPECT_EQ(Rows(list.get()).size(), 2u);
    EXPECT_EQ(Stored("PI", "producto"), "PI");
}

TEST_F(dlgProductoaGridTest, AnUnusedProductIsDeletedFromTheDatabaseTheCatalogueAndTheList)
{
    // The insert goes straight to the database, so the catalogue has to be reloaded before the
    // list is built. ZZ sorts after PG and PI and lands on row 2.
    AdminExec("INSERT INTO productoa (producto, descripcion) VALUES ('ZZ', 'SIN USO')");
    LoadCatalogProductosA();
    ASSERT_EQ(CatalogRowCounts[36], 3);
    List list(new dlgProductoaGrid(nullptr));
    Click(list.get(), 2);

    EchoCapture echo;
    // Answering No leaves only the first echo line and keeps the selection: the second "Eliminar"
    // below works on ZZ without another click.
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar el Producto", wxID_NO));
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Eliminando la productoa--> ZZ"});
    EXPECT_EQ(ProductCount(), "3");
    EXPECT_EQ(Rows(list.get()).size(), 3u);

    echo.Clear();
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar el Producto", wxID_YES));
    // The order matters: the product is read, deleted in the database, and only then taken out of
    // the map, so the catalogue does not lose a product the database still holds.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Eliminando la productoa--> ZZ", "Eliminando productoa ",
                                                      "query SELECT * FROM sproductoa('ZZ');",
                                                      "query SELECT * from dproductoac('ZZ');",
                                                      "Eliminando el Productoa ZZ", "borre de map ok"}));
    EXPECT_EQ(ProductCount(), "2");
    EXPECT_EQ(CatalogoProductosA.count("ZZ"), 0u);
    EXPECT_EQ(CatalogRowCounts[36], 2);
    EXPECT_EQ(Rows(list.get()), (std::vector<std::string>{"PG:CREDITO GRUPAL SOLIDARIO", "PI:CREDITO INDIVIDUAL"}));
    // The row that was selected is gone: the next action needs a new click.
    EXPECT_EQ(list->List().SelectedRow(), -1);
    echo.Clear();
    SendCommand(list.get(), kEliminar);
    EXPECT_EQ(echo.Text(), "");
}

TEST_F(dlgProductoaGridTest, AnEmptyCatalogueGivesAnEmptyListThatCanStillCreate)
{
    // Only the memory copy is emptied. After the save the list shows G2 alone, which shows that it
    // is refilled from the map and not from a fresh read of the table.
    CatalogoProductosA.clear();
    CatalogRowCounts[36] = 0;
    List list(new dlgProductoaGrid(nullptr));
    EXPECT_EQ(list->List().Grid()->GetNumberRows(), 0);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
    SendCommand(list.get(), kEliminar);
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo),
                  DriveDialog<dlgProductoa>([](dlgProductoa *d) { return SaveNewProduct(d, "g2", "otro grupal", 1); }));
    EXPECT_EQ(Rows(list.get()), std::vector<std::string>{"G2:OTRO GRUPAL"});
    EXPECT_EQ(CatalogRowCounts[36], 1);
}

class ProductoaMenuTest : public FrameTest
{
protected:
    void TearDown() override
    {
        // The count is global and outlives the fixture, so it is put back to 0 for the tests that
        // run afterwards.
        CatalogRowCounts[36] = 0;
        FrameTest::TearDown();
    }
};

// As a user works it: the menu command lists the products; a new group product saved from the list is in
// the catalogue the group loan window offers its products from, at once.
TEST_F(ProductoaMenuTest, TheMenuCommandListsTheProductsAndANewOneIsOfferedAtOnce)
{
    MakeFrame();
    Grant({500});
    wxTEST_DIALOG(
        Choose(31), ExpectDialogClass("dlgProductoaGrid", [](wxDialog *dialog) {
            // static_cast checks nothing at run time; it relies on the class name given to
            // ExpectDialogClass.
            auto *list = static_cast<dlgProductoaGrid *>(dialog);
            EXPECT_EQ(Rows(list), (std::vector<std::string>{"PG:CREDITO GRUPAL SOLIDARIO", "PI:CREDITO INDIVIDUAL",
                                                            "PIA:CREDITO INDIVIDUAL ANTERIOR",
                                                            "PIT:CREDITO CON AHORRO"}));
            // These dialogs nest: the account searches run inside the editor, which runs inside
            // the list, so each level needs its own wxTEST_DIALOG.
            wxTEST_DIALOG(SendCommand(list, kNuevo), DriveDialog<dlgProductoa>([](dlgProductoa *d) {
                              d->Notebook()->SetSelection(1);
                              // The search command is 10041 plus the account column: 10042 fills
                              // column 1, the current portfolio, and 10043 column 2, the overdue
                              // one.
                              wxTEST_DIALOG(SendCommand(d, 10042), SearchAccount("130202"));
                              wxTEST_DIALOG(SendCommand(d, 10043), SearchAccount("140202"));
                              return SaveNewProduct(d, "gx", "grupal express", 1);
                          }));
            EXPECT_EQ(Rows(list).front(), "GX:GRUPAL EXPRESS");
        }));
    std::vector<std::string> grupal;
    // Reads the map without reloading it, so GX can only be there because the save itself added
    // it. It passes the filter through list position 1, which is id 2, and the active flag set by
    // SaveNewProduct.
    for (const auto &e : CatalogoProductosA)
        if (e.second.ClasificacionCreditoID == 2 && e.second.Activo)
            grupal.push_back(e.first);
    EXPECT_EQ(grupal, (std::vector<std::string>{"GX", "PG"}));
    // Account codes are stored padded with blanks, hence the rtrim before comparing.
    EXPECT_EQ(AdminScalar("SELECT rtrim(cuentaactivovigente) || ' ' || rtrim(cuentaactivovencida) FROM productoa "
                          "WHERE producto = 'GX'"),
              "130202 140202");
}
