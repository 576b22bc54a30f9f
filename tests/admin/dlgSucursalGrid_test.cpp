// The branch list: the branches in id order in a grid the size of the catalogue, "Editar" with no row picked,
// the branch window for a new and a picked branch, and deletions: refused for the login branch and for
// branches with users or clients (the row stays), done for an empty branch (the row goes and nothing stays
// picked).
#include "admin/CatalogWindowTestSupport.h"
#include "admin/dlgSucursal.h"
#include "admin/dlgSucursalGrid.h"
#include "support/SecondBranch.h"
#include <gtest/gtest.h>

namespace {

const int kNuevo = 0, kEditar = 1, kEliminar = 2;
const char *const kPregunta = "Esta Usted Seguro de Eliminar la sucursal";

using List = WindowPtr<dlgSucursalGrid>;

std::vector<std::string> Rows(dlgSucursalGrid *list)
{
    return GridRows(list->List().Grid(), 2);
}

int RowOf(dlgSucursalGrid *list, const std::string &id)
{
    const std::vector<std::string> rows = Rows(list);
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].rfind(id + "|", 0) == 0)
            return static_cast<int>(r);
    return -1;
}

} // namespace

class dlgSucursalGridTest : public CatalogWindowTest
{
};

TEST_F(dlgSucursalGridTest, ListsTheBranchesAndOpensTheBranchWindowForANewOrAPickedBranch)
{
    AddBranch(m_dbName, 9, "PONIENTE", "PONIENTE");
    CatalogRowCounts[3] = 12; // a stale count: no row stays empty below the branches
    List list(new dlgSucursalGrid(nullptr));
    EXPECT_EQ(Utf8(list->GetTitle()), "Sucursales");
    wxGrid *grid = list->List().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(0)), "No. ");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "Nombre ");
    EXPECT_EQ(grid->GetColSize(0), 0);
    EXPECT_EQ(grid->GetColSize(1), 350);
    EXPECT_EQ(Rows(list.get()), (std::vector<std::string>{"1|MATRIZ", "9|PONIENTE"}));
    EXPECT_EQ(CatalogRowCounts[3], 2);

    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));

    // A new branch comes in at its id's place; nothing stays picked.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgSucursal>([](dlgSucursal *d) {
                      EXPECT_EQ(d->Record().NotFound, 1);
                      d->Text("Nombre:")->ChangeValue("oriente");
                      for (const char *caption : {"Razón Social:", "RFC:", "Gerente:", "Contador:", "Calle:",
                                                  "No. Ext.:", "Homoclave:", "Host:", "DB:"})
                          d->Text(caption)->ChangeValue("x");
                      d->Text("Esquema:")->ChangeValue("oriente");
                      PickEntry(d->Address().Estado(), CatalogPositionOf(CatalogoEstados, 21));
                      PickEntry(d->Address().Municipio(), 0);
                      PickEntry(d->Address().Colonia(), 0);
                      SaveConfirmed(d, 10011);
                      return wxID_OK;
                  }));
    const std::vector<std::string> rows = Rows(list.get());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.back(), "10|ORIENTE");
    EXPECT_EQ(list->List().SelectedRow(), -1);
    EXPECT_EQ(CatalogRowCounts[3], 3);

    // "Editar" and a double click open the picked branch; the refill leaves nothing picked.
    for (wxEventType how : {wxEVT_GRID_CELL_LEFT_CLICK, wxEVT_GRID_CELL_LEFT_DCLICK}) {
        ClickCell(grid, 1);
        auto check = DriveDialog<dlgSucursal>([](dlgSucursal *d) {
            EXPECT_STREQ(d->Record().Nombre, "PONIENTE");
            EXPECT_EQ(Utf8(d->Text("Nombre:")->GetValue()), "PONIENTE");
            return wxID_CANCEL;
        });
        if (how == wxEVT_GRID_CELL_LEFT_CLICK) {
            wxTEST_DIALOG(SendCommand(list.get(), kEditar), check);
        } else {
            wxTEST_DIALOG(ClickCell(grid, 1, how), check);
        }
        EXPECT_EQ(list->List().SelectedRow(), -1);
    }
}

TEST_F(dlgSucursalGridTest, BranchesInUseStayAndAnEmptyBranchGoes)
{
    AddSecondBranch(m_dbName); // a teller and a client
    AddBranch(m_dbName, 3, "CLIENTES", "CON CLIENTES");
    AdminExec("INSERT INTO cliente (sucursalid, promotor, usuario, personaid, estatusclienteid, tipoclienteid, clave, "
              "nombre, paterno, materno, fechasolicitud, fechanacimiento, sexo, seriealta) VALUES (3, 'ADM', 'ADM', "
              "1, 1, 1, ' ', 'ROSA', 'MENDEZ', 'PAZ', '2026-03-16', '1980-01-20', 1, 'ADM')");
    AddBranch(m_dbName, 4, "VACIA", "VACIA"); // nothing refers to it
    List list(new dlgSucursalGrid(nullptr));
    const size_t before = Rows(list.get()).size();
    ASSERT_EQ(before, 4u);

    struct Refused
    {
        const char *id;
        const char *message;
    } refused[] = {
        {"1", "No puede eliminar la sucursal en la que trabaja"},
        {"2", "La sucursal tiene usuarios u operaciones registradas; no se puede eliminar"},
        {"3", "La sucursal tiene usuarios u operaciones registradas; no se puede eliminar"},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.id);
        ClickCell(list->List().Grid(), RowOf(list.get(), r.id));
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(list.get(), kEliminar), ConfirmDelete(kPregunta), ExpectMessage("Error", r.message));
        EXPECT_EQ(echo.Lines().front(), std::string("Eliminando la sucursal--> ") + r.id);
        EXPECT_EQ(Rows(list.get()).size(), before);
        EXPECT_EQ(CatalogoSucursales.count(std::stoi(r.id)), 1u);
        EXPECT_EQ(AdminScalar(std::string("SELECT count(*) FROM sucursal WHERE sucursalid = ") + r.id), "1");
        EXPECT_EQ(TransactionDepth, 0);
    }

    // No to the question keeps the branch; Yes deletes it, its row and its catalogue entry.
    ClickCell(list->List().Grid(), RowOf(list.get(), "4"));
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar), ConfirmDelete(kPregunta, wxID_NO));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sucursal WHERE sucursalid = 4"), "1");
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar), ConfirmDelete(kPregunta));
    EXPECT_EQ(echo.Commands(),
              (std::vector<std::string>{"SELECT * FROM ssucursal(4);", "SELECT * from dsucursalc(4);"}));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sucursal WHERE sucursalid = 4"), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_namespace WHERE nspname = 'vacia'"), "0");
    EXPECT_EQ(Rows(list.get()), (std::vector<std::string>{"1|MATRIZ", "2|TEHUACÁN", "3|CON CLIENTES"}));
    EXPECT_EQ(CatalogoSucursales.count(4), 0u);
    EXPECT_EQ(CatalogRowCounts[3], 3);
    EXPECT_EQ(list->List().SelectedRow(), -1);

    // A second "Eliminar" without a click does nothing.
    echo.Clear();
    BoxRecorder boxes;
    SendCommand(list.get(), kEliminar);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(echo.Text(), "");
}
