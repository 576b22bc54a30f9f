// The user list: the users in serie order, a grid the size of the catalogue after every fill, "Editar" with
// no row picked, the user window for a new and for a picked user, the access log of the picked user, the
// deletion its command still reaches, and Enter.
#include "admin/UsuarioTestSupport.h"
#include "admin/dlgLogAccesoGrid.h"
#include "admin/dlgUsuarioGrid.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives the user list window as an operator would, then checks what each action leaves in the
// grid, the echo, the catalogue and the database. Commands go in through SendCommand with the ids
// below, row picks through hand-made grid events, and each modal window that should open is
// scripted beforehand by wxTEST_DIALOG. A pick lasts only until the list is refilled, so the tests
// click again after each command that refills it.
const int kNuevo = 0, kEditar = 1, kEliminar = 2, kLogAccesos = 3;

using List = WindowPtr<dlgUsuarioGrid>;

// Joins the three columns of each row with "|" and trims nothing, so a short serie keeps its
// padding: serie 1 reads "1  |login|name".
std::vector<std::string> Rows(dlgUsuarioGrid *list)
{
    wxGrid *grid = list->List().Grid();
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        rows.push_back(Utf8(grid->GetCellValue(r, 0)) + "|" + Utf8(grid->GetCellValue(r, 1)) + "|" +
                       Utf8(grid->GetCellValue(r, 2)));
    return rows;
}

// Hands the grid a mouse event at column 0 without moving the real pointer. It is processed before
// the call returns, so the pick can be checked or used on the next line.
void Click(dlgUsuarioGrid *list, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    wxGrid *grid = list->List().Grid();
    wxGridEvent click(grid->GetId(), type, grid, row, 0);
    grid->ProcessWindowEvent(click);
}

} // namespace

// Adds nothing to the shared fixture; the separate class gives these tests their own suite name.
class dlgUsuarioGridTest : public UsuarioWindowTest
{
};

TEST_F(dlgUsuarioGridTest, ListsTheUsersAndOpensTheUserWindowForANewOrAPickedUser)
{
    CatalogRowCounts[5] = 12; // more rows than users: none stays empty below them
    List list(new dlgUsuarioGrid(nullptr));
    EXPECT_EQ(Utf8(list->GetTitle()), "Usuarios");
    wxGrid *grid = list->List().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "UsuarioID");
    EXPECT_EQ(grid->GetColSize(0), 70);
    EXPECT_EQ(grid->GetColSize(2), 300);
    // The baseline for the size checks after the new user is saved.
    const std::vector<std::string> demo = Rows(list.get());
    ASSERT_EQ(demo.size(), CatalogoUsuarios.size());
    EXPECT_EQ(demo.front(), "ADM|administrador|ADMINISTRADOR DEL SISTEMA");
    EXPECT_EQ(list->List().ToolBar()->GetToolsCount(), 5u) << "Nuevo, Editar and Log Accesos with separators";
    EXPECT_EQ(list->List().ToolBar()->FindById(kEliminar), nullptr) << "no tool deletes";

    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));

    // A new user comes into the list at its place in serie order; nothing stays picked.
    const std::string login = RoleName("lst");
    // The expectations nest: the outer one drives the user window, and the inner one answers the
    // question its save raises while that window is still open.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgUsuario>([&](dlgUsuario *d) {
                      EXPECT_EQ(d->Record().NotFound, 1);
                      PickEntry(d->Departamento(), EntryStartingWith(d->Departamento(), "CAJA"));
                      PickEntry(d->Cuenta(), EntryStartingWith(d->Cuenta(), "110101 "));
                      d->UsuarioID()->ChangeValue(FromLatin1(login));
                      d->Password()->ChangeValue("clave");
                      d->Nombre()->ChangeValue("NUEVO USUARIO");
                      wxTEST_DIALOG(SendCommand(d, 10011), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
                      return d->GetReturnCode();
                  }));
    ASSERT_EQ(Rows(list.get()).size(), demo.size() + 1);
    // The digit sorts before the letters, so the new user takes row 0 and ADM moves down to row 1,
    // the row clicked below.
    EXPECT_EQ(Rows(list.get()).front(), "1  |" + login + "|NUEVO USUARIO");
    EXPECT_EQ(list->List().SelectedRow(), -1);
    // The 12 planted at the start has given way to the real count, the demo users plus one.
    EXPECT_EQ(CatalogRowCounts[5], static_cast<int>(demo.size()) + 1);

    // Editing the picked row, by the tool and by a double click, opens that user.
    for (wxEventType how : {wxEVT_GRID_CELL_LEFT_CLICK, wxEVT_GRID_CELL_LEFT_DCLICK}) {
        EchoCapture echo;
        // Both passes pick the row first, as a real double click also begins with a single one.
        // The pick must be made anew each time because the previous pass cleared it.
        Click(list.get(), 1, wxEVT_GRID_CELL_LEFT_CLICK);
        auto check = DriveDialog<dlgUsuario>([](dlgUsuario *d) {
            EXPECT_STREQ(d->Record().Serie, "ADM");
            // Even a cancelled window is followed by a refill, which is why no row is picked
            // afterwards.
            return wxID_CANCEL;
        });
        if (how == wxEVT_GRID_CELL_LEFT_CLICK) {
            wxTEST_DIALOG(SendCommand(list.get(), kEditar), check);
        } else {
            wxTEST_DIALOG(Click(list.get(), 1, how), check);
        }
        EXPECT_EQ(list->List().SelectedRow(), -1) << "the refill leaves nothing picked";
        if (how == wxEVT_GRID_CELL_LEFT_CLICK) {
            EXPECT_EQ(CountLines(echo.Lines(), "saliendo correctamente"), 1);
        }
    }
}

TEST_F(dlgUsuarioGridTest, TheAccessLogOpensForThePickedUserOnly)
{
    List list(new dlgUsuarioGrid(nullptr));
    // Starts after the list is built, so nothing echoed by its first fill can upset the empty-text
    // check.
    EchoCapture echo;
    SendCommand(list.get(), kLogAccesos);
    EXPECT_EQ(echo.Text(), "") << "nothing without a picked row";
    const int row = RowOf("GES");
    Click(list.get(), row);
    wxTEST_DIALOG(SendCommand(list.get(), kLogAccesos), DriveDialog<dlgLogAccesoGrid>([&](dlgLogAccesoGrid *log) {
                      EXPECT_EQ(Utf8(log->GetTitle()), "Log de Accesos al Sistema");
                      EXPECT_EQ(log->Report().Grid()->GetNumberRows(), 0) << "nothing read before a refresh";
                      SendCommand(log, 10007);
                      return wxID_CANCEL;
                  }));
    // The text stops at the quote that opens the second argument, so the check holds whatever
    // value follows.
    EXPECT_EQ(CountLines(echo.Lines(), "select * from rlogacceso('GES', '"), 1);
    EXPECT_EQ(CountLines(echo.Lines(), "Consultando el usuario--> GES"), 1);

    // Enter only echoes.
    echo.Clear();
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    enter.SetEventObject(list->List().Grid());
    list->List().Grid()->ProcessWindowEvent(enter);
    EXPECT_EQ(echo.Text(), "return presionado\n");
}

TEST_F(dlgUsuarioGridTest, TheDeleteCommandAsksThenDropsTheUserAndItsRole)
{
    const std::string login = RoleName("del");
    MakeUser(login, "clave", "DEL", 1, {108});
    // The user was written straight to the database; the catalogue has to be reloaded before the
    // list is built for DEL to have a row.
    LoadCatalogUsuarios();
    List list(new dlgUsuarioGrid(nullptr));
    const size_t before = Rows(list.get()).size();
    const int row = RowOf("DEL");
    Click(list.get(), row);
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar el Usario", wxID_NO));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM usuario WHERE serie = 'DEL'"), "1");
    // No new click here: answering No must leave the row picked, or this second command would have
    // no user to delete.
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar el Usario", wxID_YES));
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM usuario WHERE serie = 'DEL'"), "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_roles WHERE rolname = '" + login + "'"), "0");
    EXPECT_EQ(Rows(list.get()).size(), before - 1);
    EXPECT_EQ(CatalogoUsuarios.count("DEL"), 0u);
    EXPECT_EQ(list->List().SelectedRow(), -1);

    // The database refuses to delete the session's own user; the list keeps it.
    Click(list.get(), RowOf("ADM"));
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar el Usario", wxID_YES),
                  ExpectMessage("Error", "No puede eliminar su propio usuario"));
    // Still one fewer than at the start: DEL is gone and ADM stays.
    EXPECT_EQ(Rows(list.get()).size(), before - 1);
    EXPECT_EQ(CatalogoUsuarios.count("ADM"), 1u);
}
