// The administration's lists opened as their menu commands open them, a row edited and a record added through
// the list's editor: the list shows the saved values at once, in the right row, and the pickers of the other
// modules fed by the same catalogue offer the new names and no longer the old ones. A refused save leaves the
// list as it was.
#include "admin/UsuarioTestSupport.h"
#include "admin/dlgSucursal.h"
#include "admin/dlgSucursalGrid.h"
#include "admin/dlgColonia.h"
#include "admin/dlgGColonias.h"
#include "admin/dlgGMunicipios.h"
#include "admin/dlgInhabil.h"
#include "admin/dlgInhabilesGrid.h"
#include "admin/dlgMunicipio.h"
#include "admin/dlgOcupacion.h"
#include "admin/dlgOcupacionGrid.h"
#include "admin/dlgUsuarioGrid.h"
#include "accounting/dlgPoliza.h"
#include "clients/dlgCliente.h"
#include "clients/dlgClienteMoral.h"
#include "clients/dlgGrupo.h"
#include "loans/dlgPrestamo.h"
#include "loans/dlgPrestamoGrupal.h"
#include "support/ListsInStep.h"
#include "treasury/dlgChequera.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Command ids sent to the user, branch, occupation and non-working day lists. In the place lists
// the same numbers mean other buttons, so the two pairs of constants must not be mixed.
const int kNuevo = 0, kEditar = 1;
const int kDivisionNuevo = 1, kDivisionEditar = 2; // the place lists have "Actualizar" first
const int kGuardarUsuario = 10011;

} // namespace

// Fixture for tests that drive a list and its editors against a real database. Each test opens a
// list, takes its rows as joined text, edits or adds through the modal editor, and compares the
// rows again without reopening the list. Picker windows are built only after the saves, so they
// are filled from the catalogues as the saves left them.
class ListsInStepAdminTest : public UsuarioWindowTest
{
protected:
    void SetUp() override
    {
        UsuarioWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked again here before the catalogues are loaded.
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadCatalogsAsTheLoginDoes();
    }
};

// A user renamed and a user added from the user list: the list, and the promoter and manager pickers of the
// loan windows, the contract window and the group loan window.
TEST_F(ListsInStepAdminTest, AUserRenamedOrAddedShowsInTheListAndInEveryUserPicker)
{
    // The user is created after SetUp has loaded the catalogues, so the user catalogue is loaded
    // again before the list opens. Without that the list would have no LIS row to edit.
    const std::string login = RoleName("lis");
    MakeUser(login, "clave", "LIS", 1);
    LoadCatalogUsuarios();
    auto list = OpenFromMenu<dlgUsuarioGrid>(3);
    wxGrid *grid = list->List().Grid();
    // GridRows joins the first three columns of each row with '|', giving texts such as
    // "LIS|<login>|USUARIO DE PRUEBA". The snapshot is what later comparisons start from.
    const std::vector<std::string> before = GridRows(grid, 3);
    const int row = RowOf("LIS");
    // RowOf gives a negative number when the serie is not listed, so this must stop the test
    // before the row is used as an index.
    ASSERT_GE(row, 0);
    ASSERT_EQ(before[row], "LIS|" + login + "|USUARIO DE PRUEBA");

    ClickCell(grid, row);
    // Two modal levels are nested here: the outer expectation drives the editor that "Editar"
    // opens, and the inner one answers the box the save raises. Only the question is expected,
    // with no success box after it. Returning the editor's own return code hands the list the
    // result the save set, not one chosen by the test.
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgUsuario>([](dlgUsuario *d) {
                      EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "USUARIO DE PRUEBA");
                      // The accent and the apostrophe make the name pass through both the
                      // character conversion and the SQL quoting on its way to the table and back.
                      d->Nombre()->ChangeValue(wxString::FromUTF8("MARÍA O'NEIL"));
                      wxTEST_DIALOG(SendCommand(d, kGuardarUsuario),
                                    ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
                      return d->GetReturnCode();
                  }));
    // Only the edited row is changed in the copy, so comparing the whole list also catches a row
    // that moved, vanished or was repeated.
    std::vector<std::string> expected = before;
    expected[row] = "LIS|" + login + "|MARÍA O'NEIL";
    EXPECT_EQ(GridRows(grid, 3), expected);

    // A new user, once, at its place in serie order.
    const std::string nuevo = RoleName("lin");
    // The lambda captures by reference because it needs the login held in nuevo. That is sound
    // since the dialog opens and closes within this statement.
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
    // The test never types a serie for the new user, so it is read back by login before the
    // expected row can be built.
    const std::string serie = AdminScalar("SELECT serie FROM usuario WHERE usuarioid = '" + nuevo + "'");
    ASSERT_FALSE(serie.empty());
    // The count catches a row added twice, which the size check alone would miss if another row
    // had been lost.
    EXPECT_EQ(CountRows(after, serie + "|" + nuevo + "|ÁNGEL NUEVO"), 1);
    const int at = RowOf(serie);
    ASSERT_GE(at, 0);
    EXPECT_EQ(after[at], serie + "|" + nuevo + "|ÁNGEL NUEVO") << "in serie order";

    const std::vector<std::string> renamed = {"MARÍA O'NEIL", "ÁNGEL NUEVO"};
    // The old name can be required to be absent because the only user given it in this test has
    // been renamed.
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
    // Three things are compared across the refused save: the rows on screen, the names in the
    // table, and the size of the catalogue in memory.
    auto list = OpenFromMenu<dlgUsuarioGrid>(3);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 3);
    const std::string stored = AdminScalar("SELECT string_agg(serie || nombre, ',' ORDER BY serie) FROM usuario");
    const int row = RowOf("GES");
    ASSERT_GE(row, 0);
    ClickCell(grid, row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgUsuario>([](dlgUsuario *d) {
                      d->Nombre()->ChangeValue("");
                      // The error is the only box expected, so the missing name has to be caught
                      // before the "Registrar ?" question is asked.
                      wxTEST_DIALOG(SendCommand(d, kGuardarUsuario),
                                    ExpectMessage("Error", "No se ha especificado el nombre del Usuario"));
                      // A refused save leaves the editor open, so the driver ends it with Cancel,
                      // as a user giving up would.
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(GridRows(grid, 3), before);
    EXPECT_EQ(AdminScalar("SELECT string_agg(serie || nombre, ',' ORDER BY serie) FROM usuario"), stored);
    // The list shows one row per catalogue entry, so the row count taken earlier also serves as
    // the expected catalogue size.
    EXPECT_EQ(CatalogoUsuarios.size(), before.size());
}

// A branch renamed from the branch list: its row, and the branch pickers of the group and checkbook
// windows.
TEST_F(ListsInStepAdminTest, ABranchRenamedShowsInTheListAndInEveryBranchPicker)
{
    auto list = OpenFromMenu<dlgSucursalGrid>(2);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 2);
    // Stops an empty list from being indexed on the next line.
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before[0], "1|MATRIZ");
    ClickCell(grid, 0);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgSucursal>([](dlgSucursal *d) {
                      d->Text("Nombre:")->ChangeValue(wxString::FromUTF8("MATRIZ CENTRO"));
                      // This helper answers whatever boxes the save raises, so the test does not
                      // fix their number or order. What matters here is the list afterwards.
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
                      // The recorder must exist before the command is sent, because it answers the
                      // boxes shown during its lifetime and keeps the errors among them for the
                      // check below.
                      AnswerEveryBoxKeepErrors boxes;
                      SendCommand(d, 10011);
                      EXPECT_EQ(boxes.errors.size(), 1u) << "a branch needs a name";
                      return wxID_CANCEL;
                  }));
    // Compared with the renamed rows, not the original ones: the refused edit must neither blank
    // the name nor bring "MATRIZ" back.
    EXPECT_EQ(GridRows(grid, 2), expected);

    const std::vector<std::string> renamed = {"MATRIZ CENTRO"};
    // Entries have to be compared whole for this to hold, since "MATRIZ CENTRO", which must be
    // offered, begins with "MATRIZ", which must not.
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

// An occupation renamed and one added from the occupation list: the list in id order, and the occupation
// pickers of the client file (the member's and the spouse's).
TEST_F(ListsInStepAdminTest, AnOccupationRenamedOrAddedShowsInTheListAndInTheClientFilePickers)
{
    auto list = OpenFromMenu<dlgOcupacionGrid>(9);
    ASSERT_TRUE(list);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 2);
    // Row 13 is used by position below, so the list needs at least fourteen rows. With ids running
    // from 1 without gaps, row 13 holds id 14, and the next check confirms it.
    ASSERT_GE(before.size(), 14u);
    ASSERT_EQ(before[13], "14|ALBAÑIL");

    ClickCell(grid, 13);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgOcupacion>([](dlgOcupacion *d) {
                      EXPECT_EQ(Utf8(d->Descripcion()->GetValue()), "ALBAÑIL");
                      // Typed in lower case on purpose: the list must show the capitals that were
                      // stored, including the Ñ, and not the text as typed.
                      d->Descripcion()->ChangeValue(wxString::FromUTF8("maestro d'obra albañil"));
                      SaveAnsweringEveryBox(d, CatalogEditor::kGuardar);
                      return wxID_OK;
                  }));
    std::vector<std::string> expected = before;
    expected[13] = "14|MAESTRO D'OBRA ALBAÑIL";
    EXPECT_EQ(GridRows(grid, 2), expected);

    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgOcupacion>([](dlgOcupacion *d) {
                      d->Descripcion()->ChangeValue(wxString::FromUTF8("apicultor"));
                      SaveAnsweringEveryBox(d, CatalogEditor::kGuardar);
                      return wxID_OK;
                  }));
    const std::vector<std::string> after = GridRows(grid, 2);
    ASSERT_EQ(after.size(), before.size() + 1);
    // The id is assigned on saving, so it is looked up by the capitalised name and then used to
    // build the expected row.
    const std::string nuevo = AdminScalar("SELECT ocupacionid FROM ocupacion WHERE nombre = 'APICULTOR'");
    EXPECT_EQ(after.back(), nuevo + "|APICULTOR") << "last, by id";
    EXPECT_EQ(CountRows(after, nuevo + "|APICULTOR"), 1);

    // Refused: no name; the list as it was.
    ClickCell(grid, 13);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgOcupacion>([](dlgOcupacion *d) {
                      d->Descripcion()->ChangeValue("");
                      AnswerEveryBoxKeepErrors boxes;
                      SendCommand(d, CatalogEditor::kGuardar);
                      EXPECT_EQ(boxes.errors.size(), 1u) << "an occupation needs a name";
                      return wxID_CANCEL;
                  }));
    // Here the reference is the list after both the rename and the addition, so a refused edit
    // that reloaded stale rows would be noticed.
    EXPECT_EQ(GridRows(grid, 2), after);

    const std::vector<std::string> offered = {"MAESTRO D'OBRA ALBAÑIL", "APICULTOR"};
    const std::vector<std::string> gone = {"ALBAÑIL"};
    {
        SCOPED_TRACE("client file");
        WindowPtr<dlgCliente> d(new dlgCliente(nullptr, -1));
        ExpectOffers(d->Ocupacion(), offered, gone);
        ExpectOffers(d->OcupacionConyuge(), offered, gone);
        // A choice by its place in the picker gives the occupation now under that name.
        PickEntry(d->Ocupacion(), EntryStartingWith(d->Ocupacion(), "APICULTOR"));
        // Checks that the picker's position leads to the right id. A picker whose names were
        // refreshed but whose ids were not would offer APICULTOR and yet store another occupation.
        EXPECT_EQ(std::to_string(d->Cliente().OcupacionID), nuevo);
        PickEntry(d->OcupacionConyuge(), EntryStartingWith(d->OcupacionConyuge(), "MAESTRO D'OBRA"));
        // Renaming keeps the id, so the new name still has to resolve to 14.
        EXPECT_EQ(d->Cliente().OcupacionConyugeID, 14);
    }
    {
        SCOPED_TRACE("company client file");
        WindowPtr<dlgClienteMoral> d(new dlgClienteMoral(nullptr, -1));
        ExpectOffers(d->ActividadGiro(), offered, gone);
    }
}

// A municipality renamed and one added from the municipality list of Puebla, then a neighbourhood of it
// renamed and one added from the neighbourhood list: both lists in name order, and the address pickers of the
// neighbourhood list and of the client file (the address and the place of birth).
TEST_F(ListsInStepAdminTest, APlaceRenamedOrAddedShowsInItsListAndInTheAddressPickers)
{
    const int kPuebla = 20; // position of state 21 in id order
    {
        auto list = OpenFromMenu<dlgGMunicipios>(8);
        ASSERT_TRUE(list);
        PickEntry(list->Estado(), kPuebla);
        wxGrid *grid = list->List().Grid();
        const std::vector<std::string> before = GridRows(grid, 2);
        // The list is in name order, which is why the ids read 4, 1, 2, 3, 5. Row 0, clicked next,
        // is therefore ATLIXCO with id 4.
        ASSERT_EQ(before, (std::vector<std::string>{"4|ATLIXCO", "1|PUEBLA", "2|SAN ANDRÉS CHOLULA",
                                                    "3|SAN PEDRO CHOLULA", "5|TEHUACÁN"}));
        ClickCell(grid, 0);
        wxTEST_DIALOG(SendCommand(list.get(), kDivisionEditar), DriveDialog<dlgMunicipio>([](dlgMunicipio *d) {
                          EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "ATLIXCO");
                          d->Nombre()->ChangeValue(wxString::FromUTF8("villa de atlixco"));
                          SaveAnsweringEveryBox(d, CatalogEditor::kGuardar);
                          return wxID_OK;
                      }));
        wxTEST_DIALOG(SendCommand(list.get(), kDivisionNuevo), DriveDialog<dlgMunicipio>([](dlgMunicipio *d) {
                          d->Nombre()->ChangeValue(wxString::FromUTF8("izúcar de matamoros"));
                          SaveAnsweringEveryBox(d, CatalogEditor::kGuardar);
                          return wxID_OK;
                      }));
        // The underscore matches any single character, so the query finds IZÚCAR without carrying
        // the accented letter itself.
        const std::string nuevo = AdminScalar("SELECT municipioid FROM municipio WHERE nombre LIKE 'IZ_CAR DE MATAMOROS'");
        ASSERT_FALSE(nuevo.empty());
        // Both saves must re-sort the list, not just patch it. ATLIXCO moves from first to last as
        // VILLA DE ATLIXCO, still with id 4, and the new IZÚCAR DE MATAMOROS takes the first
        // place.
        EXPECT_EQ(GridRows(grid, 2),
                  (std::vector<std::string>{nuevo + "|IZÚCAR DE MATAMOROS", "1|PUEBLA", "2|SAN ANDRÉS CHOLULA",
                                            "3|SAN PEDRO CHOLULA", "5|TEHUACÁN", "4|VILLA DE ATLIXCO"}));
    }
    const std::vector<std::string> municipios = {"VILLA DE ATLIXCO", "IZÚCAR DE MATAMOROS"};
    const std::vector<std::string> goneMunicipios = {"ATLIXCO"};
    {
        auto list = OpenFromMenu<dlgGColonias>(7);
        ASSERT_TRUE(list);
        PickEntry(list->Estado(), kPuebla);
        // The filter is fetched by its window id. The cast gives null if no such window exists or
        // it is of another class, and the check below stops the test before it is used.
        auto *municipio = dynamic_cast<wxOwnerDrawnComboBox *>(
            list->FindWindow(10006)); // the municipality filter
        ASSERT_NE(municipio, nullptr);
        {
            SCOPED_TRACE("neighbourhood list");
            ExpectOffers(municipio, municipios, goneMunicipios);
        }
        // The picker is in id order while the municipality list was in name order. Ids 1, 2, 3, 4
        // sit at positions 0, 1, 2, 3, so Atlixco is 3 here although its new name comes last in
        // that list.
        PickEntry(municipio, 3); // Atlixco, fourth by id
        wxGrid *grid = list->List().Grid();
        // Ordered by the database, accented capitals after the plain ones.
        ASSERT_EQ(GridRows(grid, 2), (std::vector<std::string>{"15|ATLIXCO CENTRO", "16|ÁLVARO OBREGÓN"}));
        ClickCell(grid, 0);
        wxTEST_DIALOG(SendCommand(list.get(), kDivisionEditar), DriveDialog<dlgColonia>([](dlgColonia *d) {
                          EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "ATLIXCO CENTRO");
                          d->Nombre()->ChangeValue(wxString::FromUTF8("barrio de santiago"));
                          SaveAnsweringEveryBox(d, CatalogEditor::kGuardar);
                          return wxID_OK;
                      }));
        // No municipality is chosen in the editor. The new neighbourhood has to take the one
        // selected in the list's filter, or it would not appear among these rows.
        wxTEST_DIALOG(SendCommand(list.get(), kDivisionNuevo), DriveDialog<dlgColonia>([](dlgColonia *d) {
                          d->Nombre()->ChangeValue(wxString::FromUTF8("la carolina"));
                          d->CodigoPostal()->ChangeValue("74250");
                          SaveAnsweringEveryBox(d, CatalogEditor::kGuardar);
                          return wxID_OK;
                      }));
        const std::string nueva = AdminScalar("SELECT coloniaid FROM colonia WHERE nombre = 'LA CAROLINA'");
        ASSERT_FALSE(nueva.empty());
        // BARRIO DE SANTIAGO keeps the first row and LA CAROLINA goes in after it, but before
        // ÁLVARO OBREGÓN, whose accented capital sorts after the plain letters.
        EXPECT_EQ(GridRows(grid, 2), (std::vector<std::string>{"15|BARRIO DE SANTIAGO", nueva + "|LA CAROLINA",
                                                              "16|ÁLVARO OBREGÓN"}));
    }
    const std::vector<std::string> colonias = {"BARRIO DE SANTIAGO", "LA CAROLINA", "ÁLVARO OBREGÓN"};
    const std::vector<std::string> goneColonias = {"ATLIXCO CENTRO"};
    {
        SCOPED_TRACE("client file");
        WindowPtr<dlgCliente> d(new dlgCliente(nullptr, -1));
        // The state must be set before the municipality is read or chosen, because the choice of
        // state fills that picker. The handlers are called directly with positions.
        d->Domicilio().OnEstado(kPuebla);
        ExpectOffers(d->Domicilio().Municipio(), municipios, goneMunicipios);
        // Position 3 is again the municipality with id 4, now renamed, so its neighbourhoods
        // include both the renamed one and the added one.
        d->Domicilio().OnMunicipio(3);
        ExpectOffers(d->Domicilio().Colonia(), colonias, goneColonias);
        d->Nacimiento().OnEstado(kPuebla);
        ExpectOffers(d->Nacimiento().Municipio(), municipios, goneMunicipios);
    }
}

// A non-working day moved and renamed, and one added, from the list of non-working days: the list in id order
// with the dates as they were saved.
TEST_F(ListsInStepAdminTest, ANonWorkingDayChangedOrAddedShowsInTheList)
{
    auto list = OpenFromMenu<dlgInhabilesGrid>(6);
    ASSERT_TRUE(list);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 3);
    ASSERT_GE(before.size(), 2u);
    // The id is cut from the row's text up to the first '|', so the test does not depend on its
    // value. A row "7|02/02/2026|X" would give "7", and the rest, from the separator on, is
    // compared next.
    const std::string id = before[1].substr(0, before[1].find('|'));
    ASSERT_EQ(before[1].substr(id.size()), "|02/02/2026|DÍA DE LA CONSTITUCIÓN");

    ClickCell(grid, 1);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgInhabil>([](dlgInhabil *d) {
                      // ChooseDate takes year, month and day, with months counted from 1: 2026, 2,
                      // 13 is shown as 13/02/2026.
                      ChooseDate(d->Fecha(), 2026, 2, 13);
                      d->Concepto()->ChangeValue(wxString::FromUTF8("ASUETO D'ANIVERSARIO"));
                      SaveAnsweringEveryBox(d, 10005);
                      return wxID_OK;
                  }));
    std::vector<std::string> expected = before;
    // The row keeps its place although its date changed, because the list is ordered by id and not
    // by date.
    expected[1] = id + "|13/02/2026|ASUETO D'ANIVERSARIO";
    EXPECT_EQ(GridRows(grid, 3), expected);

    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgInhabil>([](dlgInhabil *d) {
                      ChooseDate(d->Fecha(), 2026, 12, 24);
                      d->Concepto()->ChangeValue(wxString::FromUTF8("NOCHEBUENA"));
                      SaveAnsweringEveryBox(d, 10005);
                      return wxID_OK;
                  }));
    const std::vector<std::string> after = GridRows(grid, 3);
    ASSERT_EQ(after.size(), before.size() + 1);
    const std::string nuevo = AdminScalar("SELECT inhabilid FROM inhabil WHERE concepto = 'NOCHEBUENA'");
    EXPECT_EQ(after.back(), nuevo + "|24/12/2026|NOCHEBUENA") << "last, by id";
    // Dropping the last row must give exactly the list as it stood after the edit, so the addition
    // cannot have disturbed the moved day.
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1), expected);
}

// A branch made with "Nuevo" in the branch list: its row, once, and the branch pickers of the group, checkbook,
// non-working day, user and journal entry windows and of the client file.
TEST_F(ListsInStepAdminTest, ANewBranchShowsInTheListAndInEveryBranchPicker)
{
    auto list = OpenFromMenu<dlgSucursalGrid>(2);
    wxGrid *grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 2);
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgSucursal>([](dlgSucursal *d) {
                      // The assertion returns only from this lambda. A missing field is reported
                      // by its caption and skipped without being dereferenced, and the remaining
                      // fields are still filled in.
                      auto type = [d](const char *caption, const char *utf8) {
                          wxTextCtrl *field = d->Text(caption);
                          ASSERT_NE(field, nullptr) << caption;
                          field->ChangeValue(wxString::FromUTF8(utf8));
                      };
                      type("Nombre:", "san martín d'arco");
                      type("Razón Social:", "caja popular del sur");
                      type("RFC:", "cps010101aaa");
                      type("Gerente:", "josé pérez");
                      type("Contador:", "ana lópez");
                      type("Calle:", "av. juárez");
                      type("No. Ext.:", "15");
                      type("Homoclave:", "smd");
                      type("Host:", "localhost");
                      type("DB:", "zelvo");
                      type("Esquema:", "smarco");
                      type("Version:", "1.0.15");
                      // The three picks must run in this order, since the entries of each picker
                      // depend on the choice before it. The state is found by its id, 21, and the
                      // other two by the start of their text, looked up once the preceding pick
                      // has been made.
                      PickEntry(d->Address().Estado(), CatalogPositionOf(CatalogoEstados, 21));
                      PickEntry(d->Address().Municipio(), EntryStartingWith(d->Address().Municipio(), "PUEBLA"));
                      PickEntry(d->Address().Colonia(), EntryStartingWith(d->Address().Colonia(), "CENTRO"));
                      SaveAnsweringEveryBox(d, 10011);
                      return wxID_OK;
                  }));
    const std::vector<std::string> after = GridRows(grid, 2);
    ASSERT_EQ(after.size(), before.size() + 1);
    // The branch is looked up by the schema typed above, compared in capitals so that the query
    // works whichever case it was stored in.
    const std::string id = AdminScalar("SELECT sucursalid FROM sucursal WHERE upper(esquema) = 'SMARCO'");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(CountRows(after, id + "|SAN MARTÍN D'ARCO"), 1);
    EXPECT_EQ(after.back(), id + "|SAN MARTÍN D'ARCO") << "last, by id";

    // The existing branch is listed with the new one, so a picker that shows only the latest
    // addition fails as well. Nothing was renamed, hence the empty list of names that must be
    // gone.
    const std::vector<std::string> offered = {"MATRIZ", "SAN MARTÍN D'ARCO"};
    {
        SCOPED_TRACE("group window");
        WindowPtr<dlgGrupo> d(new dlgGrupo(nullptr, -1));
        ExpectOffers(d->Sucursal(), offered, {});
    }
    {
        SCOPED_TRACE("checkbook window");
        WindowPtr<dlgChequera> d(new dlgChequera(nullptr, -1));
        ExpectOffers(d->Sucursal(), offered, {});
    }
    {
        SCOPED_TRACE("non-working day window");
        WindowPtr<dlgInhabil> d(new dlgInhabil(nullptr, -1));
        ExpectOffers(d->Sucursal(), offered, {});
    }
    {
        SCOPED_TRACE("user window");
        WindowPtr<dlgUsuario> d(new dlgUsuario(nullptr, -1));
        ExpectOffers(d->Sucursal(), offered, {});
    }
    {
        SCOPED_TRACE("journal entry");
        // The entry's lines are held in a global shared between windows, so it is emptied first
        // and the new journal entry opens without lines left there earlier.
        MovimientosPoliza.clear();
        WindowPtr<dlgPoliza> d(new dlgPoliza(nullptr, cPoliza()));
        ExpectOffers(d->Sucursal(), offered, {});
    }
    {
        SCOPED_TRACE("client file");
        WindowPtr<dlgCliente> d(new dlgCliente(nullptr, -1));
        ExpectOffers(d->Sucursal(), offered, {});
    }
}

// A neighbourhood added under a name its municipality already has: a row of its own in the list, and a choice
// of its own in the client file's neighbourhood picker, beside the first one.
TEST_F(ListsInStepAdminTest, ANeighbourhoodAddedUnderAnExistingNameIsASecondChoice)
{
    const int kPuebla = 20;
    {
        auto list = OpenFromMenu<dlgGColonias>(7);
        ASSERT_TRUE(list);
        PickEntry(list->Estado(), kPuebla);
        auto *municipio = dynamic_cast<wxOwnerDrawnComboBox *>(list->FindWindow(10006));
        ASSERT_NE(municipio, nullptr);
        // Puebla has id 1, so it comes first in the id-ordered filter.
        PickEntry(municipio, 0); // Puebla
        wxGrid *grid = list->List().Grid();
        const std::vector<std::string> before = GridRows(grid, 2);
        ASSERT_EQ(CountRows(before, "1|CENTRO"), 1);
        wxTEST_DIALOG(SendCommand(list.get(), kDivisionNuevo), DriveDialog<dlgColonia>([](dlgColonia *d) {
                          d->Nombre()->ChangeValue("centro");
                          // The postal code is what tells the new CENTRO from the old one. The
                          // query below finds the new id by it, because the name would match both.
                          d->CodigoPostal()->ChangeValue("72001");
                          SaveAnsweringEveryBox(d, CatalogEditor::kGuardar);
                          return wxID_OK;
                      }));
        const std::vector<std::string> after = GridRows(grid, 2);
        ASSERT_EQ(after.size(), before.size() + 1);
        const std::string nueva = AdminScalar("SELECT coloniaid FROM colonia WHERE codigopostal = 72001");
        ASSERT_FALSE(nueva.empty());
        // The two rows are checked by id: the first CENTRO must survive under id 1, and the second
        // must stand under its own id and not replace it.
        EXPECT_EQ(CountRows(after, "1|CENTRO"), 1);
        EXPECT_EQ(CountRows(after, nueva + "|CENTRO"), 1);
    }
    WindowPtr<dlgCliente> d(new dlgCliente(nullptr, -1));
    d->Domicilio().OnEstado(kPuebla);
    d->Domicilio().OnMunicipio(0);
    const std::vector<std::string> entries = Entries(d->Domicilio().Colonia());
    // The picker shows names without ids, so two equal entries are the only sign here that both
    // neighbourhoods are offered. A picker that merged equal names would give 1.
    EXPECT_EQ(CountRows(entries, "CENTRO"), 2);
    EXPECT_EQ(CountRows(entries, "EL CARMEN"), 2) << "the demo's two";
}
