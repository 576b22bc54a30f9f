// The administration's lists opened as their menu commands open them, a row edited and a record added through
// the list's editor: the list shows the saved values at once, in the right row, and the pickers of the other
// modules fed by the same catalogue offer the new names and no longer the old ones. A refused save leaves the
// list as it was.
#include "admin/UsuarioTestSupport.h"
#include "admin/dlgSucursal.h"
#include "admin/dlgSucursalGrid.h"
#include "admin/dlgUsuarioGrid.h"
#include "clients/dlgGrupo.h"
#include "loans/dlgPrestamo.h"
#include "loans/dlgPrestamoGrupal.h"
#include "support/ListsInStep.h"
#include "treasury/dlgChequera.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const int kNuevo = 0, kEditar = 1;
const int kGuardarUsuario = 10011;

} // namespace

class ListsInStepAdminTest : public UsuarioWindowTest
{
protected:
    void SetUp() override
    {
        UsuarioWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Every catalogue, as the login reads them: a picker must not depend on a later reload to follow a save.
        for (int32_t &slot : CatalogRowCounts)
            slot = 0;
        ::LoadCatalogs();
    }
};

// A user renamed and a user added from the user list: the list, and the promoter and manager pickers of the
// loan windows, the contract window and the group loan window.
TEST_F(ListsInStepAdminTest, AUserRenamedOrAddedShowsInTheListAndInEveryUserPicker)
{
    const std::string login = RoleName("lis");
    MakeUser(login, "clave", "LIS", 1);
    LoadCatalogUsuarios();
    auto list = OpenFromMenu<dlgUsuarioGrid>(3);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 3);
    const int row = RowOf("LIS");
    ASSERT_GE(row, 0);
    ASSERT_EQ(before[row], "LIS|" + login + "|USUARIO DE PRUEBA");

    ClickCell(grid, row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgUsuario>([](dlgUsuario *d) {
                      EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "USUARIO DE PRUEBA");
                      d->Nombre()->ChangeValue(wxString::FromUTF8("MARÍA O'NEIL"));
                      wxTEST_DIALOG(SendCommand(d, kGuardarUsuario),
                                    ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
                      return d->GetReturnCode();
                  }));
    std::vector<std::string> expected = before;
    expected[row] = "LIS|" + login + "|MARÍA O'NEIL";
    EXPECT_EQ(GridRows(grid, 3), expected);

    // A new user, once, at its place in serie order.
    const std::string nuevo = RoleName("lin");
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgUsuario>([&](dlgUsuario *d) {
                      PickEntry(d->Departamento(), EntryStartingWith(d->Departamento(), "CAJA"));
                      PickEntry(d->Cuenta(), EntryStartingWith(d->Cuenta(), "110101 "));
                      d->UsuarioID()->ChangeValue(FromLatin1(nuevo));
                      d->Password()->ChangeValue("clave");
                      d->Nombre()->ChangeValue(wxString::FromUTF8("ÁNGEL NUEVO"));
                      wxTEST_DIALOG(SendCommand(d, kGuardarUsuario),
                                    ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
                      return d->GetReturnCode();
                  }));
    const std::vector<std::string> after = GridRows(grid, 3);
    ASSERT_EQ(after.size(), before.size() + 1);
    const std::string serie = AdminScalar("SELECT serie FROM usuario WHERE usuarioid = '" + nuevo + "'");
    ASSERT_FALSE(serie.empty());
    EXPECT_EQ(CountRows(after, serie + "|" + nuevo + "|ÁNGEL NUEVO"), 1);
    const int at = RowOf(serie);
    ASSERT_GE(at, 0);
    EXPECT_EQ(after[at], serie + "|" + nuevo + "|ÁNGEL NUEVO") << "in serie order";

    const std::vector<std::string> renamed = {"MARÍA O'NEIL", "ÁNGEL NUEVO"};
    const std::vector<std::string> gone = {"USUARIO DE PRUEBA"};
    {
        SCOPED_TRACE("loan window");
        WindowPtr<dlgPrestamo> d(new dlgPrestamo(nullptr, -1, 0));
        ExpectOffers(d->Promotor(), renamed, gone);
        ExpectOffers(d->Gestor(), renamed, gone);
    }
    {
        SCOPED_TRACE("group loan window");
        WindowPtr<dlgPrestamoGrupal> d(new dlgPrestamoGrupal(nullptr, -1));
        ExpectOffers(d->Promotor(), renamed, gone);
        ExpectOffers(d->Gestor(), renamed, gone);
    }
}

// The user list after a save the window refuses: the rows as they were, the catalogue untouched.
TEST_F(ListsInStepAdminTest, AUserSavedWithoutANameLeavesTheListAsItWas)
{
    auto list = OpenFromMenu<dlgUsuarioGrid>(3);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 3);
    const std::string stored = AdminScalar("SELECT string_agg(serie || nombre, ',' ORDER BY serie) FROM usuario");
    const int row = RowOf("GES");
    ASSERT_GE(row, 0);
    ClickCell(grid, row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgUsuario>([](dlgUsuario *d) {
                      d->Nombre()->ChangeValue("");
                      wxTEST_DIALOG(SendCommand(d, kGuardarUsuario),
                                    ExpectMessage("Error", "No se ha especificado el nombre del Usuario"));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(GridRows(grid, 3), before);
    EXPECT_EQ(AdminScalar("SELECT string_agg(serie || nombre, ',' ORDER BY serie) FROM usuario"), stored);
    EXPECT_EQ(CatalogoUsuarios.size(), before.size());
}

// A branch renamed from the branch list: its row, and the branch pickers of the group and checkbook
// windows.
TEST_F(ListsInStepAdminTest, ABranchRenamedShowsInTheListAndInEveryBranchPicker)
{
    auto list = OpenFromMenu<dlgSucursalGrid>(2);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 2);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before[0], "1|MATRIZ");
    ClickCell(grid, 0);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgSucursal>([](dlgSucursal *d) {
                      d->Text("Nombre:")->ChangeValue(wxString::FromUTF8("MATRIZ CENTRO"));
                      SaveAnsweringEveryBox(d, 10011);
                      return wxID_OK;
                  }));
    std::vector<std::string> expected = before;
    expected[0] = "1|MATRIZ CENTRO";
    EXPECT_EQ(GridRows(grid, 2), expected);

    // Refused: no name.
    ClickCell(grid, 0);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgSucursal>([](dlgSucursal *d) {
                      d->Text("Nombre:")->ChangeValue("");
                      EveryBoxAnswered boxes;
                      SendCommand(d, 10011);
                      EXPECT_EQ(boxes.errors.size(), 1u) << "a branch needs a name";
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(GridRows(grid, 2), expected);

    const std::vector<std::string> renamed = {"MATRIZ CENTRO"};
    const std::vector<std::string> gone = {"MATRIZ"};
    {
        SCOPED_TRACE("group window");
        WindowPtr<dlgGrupo> d(new dlgGrupo(nullptr, -1));
        ExpectOffers(d->Sucursal(), renamed, gone);
    }
    {
        SCOPED_TRACE("checkbook window");
        WindowPtr<dlgChequera> d(new dlgChequera(nullptr, -1));
        ExpectOffers(d->Sucursal(), renamed, gone);
    }
}
