// The promotion lists (groups, companies) opened as their menu commands open them, a row edited and a record
// added through the list's editor: the list shows the saved values at once, in the right row, and the pickers
// of the loan windows fed by the same catalogue offer the new names and no longer the old ones. A refused save
// leaves the list as it was.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/GrupoEmpresaTestSupport.h"
#include "clients/dlgCliente.h"
#include "clients/dlgEmpresa.h"
#include "clients/dlgEmpresasGrid.h"
#include "clients/dlgGrupo.h"
#include "clients/dlgGrupoGrid.h"
#include "loans/dlgAval.h"
#include "loans/dlgPrestamoGrupal.h"
#include "model/cPrestamo.h"
#include "support/ListsInStep.h"

namespace {

const int kNuevoGrupo = 1, kEditarGrupo = 2; // the group list has a search first
const int kNuevo = 0, kEditar = 1;
const int kGuardarGrupo = 10005, kGuardarEmpresa = 10010;

void SaveConfirmed(wxWindow* d, int saveId)
{
    wxTEST_DIALOG(SendCommand(d, saveId), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
}

} // namespace

class ListsInStepClientsTest : public GrupoEmpresaTest
{
protected:
    void SetUp() override
    {
        GrupoEmpresaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogsAsTheLoginDoes();
    }
};

// A group renamed and a group added from the group list: the list in id order, and the group picker of the
// group loan window.
TEST_F(ListsInStepClientsTest, AGroupRenamedOrAddedShowsInTheListAndInTheGroupLoanPicker)
{
    auto list = OpenFromMenu<dlgGrupoGrid>(11);
    ASSERT_TRUE(list);
    wxGrid* grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 3);
    ASSERT_GE(before.size(), 2u);
    const std::string id = before[1].substr(0, before[1].find('|'));
    const std::string old = Utf8(grid->GetCellValue(1, 1));

    ClickCell(grid, 1);
    wxTEST_DIALOG(SendCommand(list.get(), kEditarGrupo), DriveDialog<dlgGrupo>([](dlgGrupo* d) {
                      d->Nombre()->ChangeValue(wxString::FromUTF8("las águilas de o'donojú"));
                      SaveConfirmed(d, kGuardarGrupo);
                      return d->GetReturnCode();
                  }));
    std::vector<std::string> expected = before;
    expected[1] = id + "|LAS ÁGUILAS DE O'DONOJÚ|" + Utf8(grid->GetCellValue(1, 2));
    EXPECT_EQ(GridRows(grid, 3), expected);

    wxTEST_DIALOG(SendCommand(list.get(), kNuevoGrupo), DriveDialog<dlgGrupo>([](dlgGrupo* d) {
                      d->Nombre()->ChangeValue("zacatecas unidas");
                      d->HoraPago()->ChangeValue("10 am");
                      SaveConfirmed(d, kGuardarGrupo);
                      return d->GetReturnCode();
                  }));
    const std::vector<std::string> after = GridRows(grid, 3);
    ASSERT_EQ(after.size(), before.size() + 1);
    const std::string nuevo = Scalar("SELECT max(grupoid) FROM grupo");
    EXPECT_EQ(after.back(), nuevo + "|ZACATECAS UNIDAS|0") << "last, by id";

    // Refused: no name; the list as it was.
    ClickCell(grid, 1);
    wxTEST_DIALOG(SendCommand(list.get(), kEditarGrupo), DriveDialog<dlgGrupo>([](dlgGrupo* d) {
                      d->Nombre()->ChangeValue("");
                      wxTEST_DIALOG(SendCommand(d, kGuardarGrupo),
                                    ExpectMessage("Error", "No ha especificado el Nombre del Grupo"));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(GridRows(grid, 3), after);

    WindowPtr<dlgPrestamoGrupal> d(new dlgPrestamoGrupal(nullptr, -1));
    ExpectOffers(d->Grupo(), {"LAS ÁGUILAS DE O'DONOJÚ", "ZACATECAS UNIDAS"}, {old});
}

// A company renamed from the company list (letters a to z go to capitals, accented ones stay as typed): the
// list, and the company picker of the guarantor window.
TEST_F(ListsInStepClientsTest, ACompanyRenamedShowsInTheListAndInTheGuarantorPicker)
{
    auto list = OpenFromMenu<dlgEmpresasGrid>(12);
    ASSERT_TRUE(list);
    wxGrid* grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 2);
    ASSERT_GE(before.size(), 2u);
    // A company with an address (the first one stands for none).
    const std::string id = Scalar("SELECT min(empresaid) FROM empresa WHERE estadoid > 0 AND calle <> ''");
    int row = -1;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (Utf8(grid->GetCellValue(r, 0)) == id) row = r;
    ASSERT_GE(row, 0) << id;
    const std::string old = Utf8(grid->GetCellValue(row, 1));

    ClickCell(grid, row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgEmpresa>([](dlgEmpresa* d) {
                      d->Nombre()->ChangeValue(wxString::FromUTF8("maquiladora PEÑA d'alba"));
                      SaveConfirmed(d, kGuardarEmpresa);
                      return d->GetReturnCode();
                  }));
    std::vector<std::string> expected = before;
    expected[row] = id + "|MAQUILADORA PEÑA D'ALBA";
    EXPECT_EQ(GridRows(grid, 2), expected);

    // Refused: no street; the list as it was.
    ClickCell(grid, row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgEmpresa>([](dlgEmpresa* d) {
                      d->Nombre()->ChangeValue("otro nombre");
                      d->Calle()->ChangeValue("");
                      wxTEST_DIALOG(SendCommand(d, kGuardarEmpresa),
                                    ExpectMessage("Error", "No ha especificado la Calle"));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(GridRows(grid, 2), expected);

    cPrestamo p;
    p.Clear();
    WindowPtr<dlgAval> d(new dlgAval(nullptr, &p, -1));
    ExpectOffers(d->Empresa(), {"MAQUILADORA PEÑA D'ALBA"}, {old});
}

// A company made with "Nuevo" in the company list: its row, once and last, and the company pickers of the
// guarantor window and of the client file (the member's and the spouse's).
TEST_F(ListsInStepClientsTest, ANewCompanyShowsInTheListAndInEveryCompanyPicker)
{
    auto list = OpenFromMenu<dlgEmpresasGrid>(12);
    ASSERT_TRUE(list);
    wxGrid* grid = list->List().Grid();
    const std::vector<std::string> before = GridRows(grid, 2);
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgEmpresa>([](dlgEmpresa* d) {
                      PickEntry(d->Address().Estado(), 20); // Puebla
                      PickEntry(d->Address().Municipio(), EntryStartingWith(d->Address().Municipio(), "PUEBLA"));
                      PickEntry(d->Address().Colonia(), EntryStartingWith(d->Address().Colonia(), "CENTRO"));
                      d->Nombre()->ChangeValue("ferreteria el clavo d'oro");
                      d->Calle()->ChangeValue("calle 3 norte");
                      d->NoExterior()->ChangeValue("8");
                      SaveConfirmed(d, kGuardarEmpresa);
                      return d->GetReturnCode();
                  }));
    const std::vector<std::string> after = GridRows(grid, 2);
    ASSERT_EQ(after.size(), before.size() + 1);
    const std::string id = Scalar("SELECT max(empresaid) FROM empresa");
    EXPECT_EQ(after.back(), id + "|FERRETERIA EL CLAVO D'ORO");
    EXPECT_EQ(CountRows(after, id + "|FERRETERIA EL CLAVO D'ORO"), 1);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1), before);

    const std::vector<std::string> offered = {"FERRETERIA EL CLAVO D'ORO"};
    {
        SCOPED_TRACE("guarantor window");
        cPrestamo p;
        p.Clear();
        WindowPtr<dlgAval> d(new dlgAval(nullptr, &p, -1));
        ExpectOffers(d->Empresa(), offered, {});
    }
    {
        SCOPED_TRACE("client file");
        WindowPtr<dlgCliente> d(new dlgCliente(nullptr, -1));
        ExpectOffers(d->Empresa(), offered, {});
        ExpectOffers(d->EmpresaConyuge(), offered, {});
    }
}
