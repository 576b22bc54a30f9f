// The company list and the company editor on the demo companies: a company created, edited and deleted, the
// editor's refusals in order, capitals for a to z only, an estado choice that clears the lower lists, a
// position the map has no company at, and deletes the database refuses (a client's employer, a guarantor's).
#include <wx/grid.h>
#include "clients/GrupoEmpresaTestSupport.h"
#include "clients/dlgEmpresa.h"
#include "clients/dlgEmpresasGrid.h"
#include "support/Capture.h"

namespace {

const int kGuardar = 10010;
const int kNuevo = 0, kEditar = 1, kEliminar = 2;
const int kPuebla = 20; // position of estado 21 in key order

using Editor = WindowPtr<dlgEmpresa>;
using List = WindowPtr<dlgEmpresasGrid>;

std::vector<std::string> Rows(dlgEmpresasGrid* list)
{
    wxGrid* grid = list->List().Grid();
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        rows.push_back(Utf8(grid->GetCellValue(r, 0)) + ":" + Utf8(grid->GetCellValue(r, 1)));
    return rows;
}

void Click(dlgEmpresasGrid* list, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    wxGrid* grid = list->List().Grid();
    wxGridEvent click(grid->GetId(), type, grid, row, 0);
    grid->ProcessWindowEvent(click);
}

// Estado Puebla, municipio Puebla and a colonia by its name (UTF-8).
void PickAddress(dlgEmpresa* d, const char* colonia)
{
    PickEntry(d->Address().Estado(), kPuebla);
    PickEntry(d->Address().Municipio(), 0);
    const int at = EntryStartingWith(d->Address().Colonia(), colonia);
    ASSERT_GE(at, 0) << colonia;
    PickEntry(d->Address().Colonia(), at);
}

void Refuses(dlgEmpresa* d, const char* message)
{
    wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Error", message));
}

} // namespace

class dlgEmpresaTest : public GrupoEmpresaTest
{
protected:
    std::string Company(const std::string& where) const
    {
        return Scalar("SELECT coalesce(string_agg(nombre || '|' || calle || '|' || noexterior || '|' || nointerior || "
                      "'|' || estadoid || '/' || municipioid || '/' || coloniaid || '|' || codigopostal, ';'), '') "
                      "FROM empresa WHERE " + where);
    }
};

TEST_F(dlgEmpresaTest, ACompanyIsCreatedEditedAndDeletedFromTheList)
{
    CatalogRowCounts[31] = 9; // more than there are: no empty rows stay below
    List list(new dlgEmpresasGrid(nullptr));
    EXPECT_EQ(Utf8(list->GetTitle()), "Empresas");
    wxGrid* grid = list->List().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetColSize(0), 0);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "Nombre ");
    EXPECT_EQ(grid->GetColSize(1), 420);
    ASSERT_EQ(Rows(list.get()).size(), 6u);
    EXPECT_EQ(Rows(list.get())[2], "3:TEXTILES DEL VALLE, S.A. DE C.V.");
    EXPECT_EQ(CatalogRowCounts[31], 6);

    // New: the letters a to z in capitals, ñ and accented letters as typed.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgEmpresa>([](dlgEmpresa* d) {
                      EXPECT_EQ(d->Record().NotFound, 1);
                      PickAddress(d, "EL CARMEN");
                      EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "72530");
                      d->Nombre()->ChangeValue(wxString::FromUTF8("panadería la niña d'oro"));
                      d->Calle()->ChangeValue("calle 16 sur");
                      d->NoExterior()->ChangeValue("1502-a");
                      wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
                      return d->GetReturnCode();
                  }));
    EXPECT_EQ(Company("empresaid > 6"), Latin1("PANADERíA LA NIñA D'ORO|CALLE 16 SUR|1502-A||21/1/2|72530"));
    const std::string id = Scalar("SELECT max(empresaid) FROM empresa");
    ASSERT_EQ(Rows(list.get()).size(), 7u);
    EXPECT_EQ(Rows(list.get())[6], id + ":PANADERíA LA NIñA D'ORO");
    EXPECT_EQ(CatalogRowCounts[31], 7);
    EXPECT_EQ(list->List().SelectedRow(), -1);

    // Edit: its row opens it with its address shown.
    Click(list.get(), 6);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgEmpresa>([](dlgEmpresa* d) {
                      EXPECT_EQ(d->Record().NotFound, 0);
                      EXPECT_EQ(Utf8(d->Address().Estado()->GetValue()), "PUEBLA");
                      EXPECT_EQ(Utf8(d->Address().Colonia()->GetValue()), "EL CARMEN");
                      EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "72530");
                      d->NoInterior()->ChangeValue("b");
                      wxTEST_DIALOG(SendCommand(d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
                      return d->GetReturnCode();
                  }));
    EXPECT_EQ(Company("empresaid = " + id), Latin1("PANADERíA LA NIñA D'ORO|CALLE 16 SUR|1502-A|B|21/1/2|72530"));
    EXPECT_STREQ(CatalogoEmpresas[std::stoi(id)].NoInterior, "B");

    // Delete: No keeps it; Yes takes it out of the database, the map and the grid.
    Click(list.get(), 6);
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar la empresa", wxID_NO));
    EXPECT_EQ(Company("empresaid = " + id), Latin1("PANADERíA LA NIñA D'ORO|CALLE 16 SUR|1502-A|B|21/1/2|72530"));
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar la empresa", wxID_YES));
    EXPECT_EQ(Company("empresaid = " + id), "");
    EXPECT_EQ(Rows(list.get()).size(), 6u);
    EXPECT_FALSE(CatalogoEmpresas.count(std::stoi(id)));
    EXPECT_EQ(CatalogRowCounts[31], 6);
    EXPECT_TRUE(Contains(echo.Lines(), "Eliminando la empresa--> " + id));
    EXPECT_TRUE(Contains(echo.Lines(), "borre de map ok"));

    // Nothing is picked after the delete: neither tool acts on the row that moved up or past the end.
    echo.Clear();
    SendCommand(list.get(), kEliminar);
    EXPECT_EQ(echo.Text(), "");
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
}

// A company some client names, and one that only a loan's guarantor names, stay where they are.
TEST_F(dlgEmpresaTest, ACompanyInUseIsNotDeleted)
{
    List list(new dlgEmpresasGrid(nullptr));
    const std::vector<std::string> before = Rows(list.get());
    const struct { int row; const char* message; } cases[] = {
        {1, "La empresa es el empleo de clientes; no se puede eliminar"},
        {2, "La empresa es el empleo de avales de préstamos; no se puede eliminar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Click(list.get(), c.row);
        wxTEST_DIALOG(SendCommand(list.get(), kEliminar),
                      ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar la empresa", wxID_YES),
                      ExpectMessage("Error", c.message));
        EXPECT_EQ(Rows(list.get()), before);
        EXPECT_EQ(CatalogoEmpresas.size(), before.size());
        EXPECT_EQ(CatalogRowCounts[31], 6);
        EXPECT_EQ(TransactionDepth, 0);
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM empresa"), "6");
    // The one that nobody names goes.
    Click(list.get(), 5);
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar),
                  ExpectMessage("Eliminar", "Esta Usted Seguro de Eliminar la empresa", wxID_YES));
    EXPECT_EQ(Scalar("SELECT count(*) FROM empresa WHERE empresaid = 6"), "0");
}

TEST_F(dlgEmpresaTest, TheEditorRefusesInOrder)
{
    Editor d(new dlgEmpresa(nullptr, -1));
    Refuses(d.get(), "No ha especificado el Estado");
    PickEntry(d->Address().Estado(), kPuebla);
    Refuses(d.get(), "No ha especificado el Municipio");
    PickEntry(d->Address().Municipio(), 0);
    Refuses(d.get(), "No ha especificado la Colonia");
    PickEntry(d->Address().Colonia(), EntryStartingWith(d->Address().Colonia(), "CENTRO"));
    Refuses(d.get(), "No ha especificado el nombre del Empresa");
    d->Nombre()->ChangeValue("ACME");
    Refuses(d.get(), "No ha especificado la Calle");
    d->Calle()->ChangeValue("REFORMA");
    Refuses(d.get(), "No ha especificado el No. Exterior");
    d->NoExterior()->ChangeValue("1");
    // No keeps the window and sends nothing.
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(echo.Commands(), std::vector<std::string>{});
    EXPECT_EQ(Scalar("SELECT count(*) FROM empresa WHERE nombre = 'ACME'"), "0");
    // A name another company has is the database's refusal; the window stays open.
    d->Nombre()->ChangeValue("textiles del valle, s.a. de c.v.");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "La empresa TEXTILES DEL VALLE, S.A. DE C.V. ya existe"));
    EXPECT_EQ(d->Record().NotFound, 1);
    EXPECT_EQ(CatalogoEmpresas.size(), 6u);
}

// Another estado empties the municipio and colonia lists and ids; the C.P. stays until a colonia is chosen.
TEST_F(dlgEmpresaTest, AnEstadoChoiceClearsMunicipioAndColonia)
{
    Editor d(new dlgEmpresa(nullptr, 3)); // the hospital of Cholula
    EXPECT_STREQ(d->Record().Nombre, Latin1("HOSPITAL SAN JOSÉ DE CHOLULA").c_str());
    EXPECT_EQ(Utf8(d->Address().Municipio()->GetValue()), "SAN ANDRÉS CHOLULA");
    EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "72810");
    PickEntry(d->Address().Estado(), 28); // Tlaxcala
    EXPECT_EQ(d->Record().EstadoID, 29);
    EXPECT_EQ(d->Record().MunicipioID, 0);
    EXPECT_EQ(d->Record().ColoniaID, 0);
    EXPECT_EQ(Utf8(d->Address().Municipio()->GetValue()), "");
    EXPECT_EQ(d->Address().Colonia()->GetCount(), 0u);
    EXPECT_EQ(d->Address().Municipio()->GetCount(), 2u);
    EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "72810");
    Refuses(d.get(), "No ha especificado el Municipio");
    PickEntry(d->Address().Municipio(), 0);
    Refuses(d.get(), "No ha especificado la Colonia");
    PickEntry(d->Address().Colonia(), EntryStartingWith(d->Address().Colonia(), "TLAXCALA CENTRO"));
    EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "90000");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(Company("empresaid = 4"), Latin1("HOSPITAL SAN JOSÉ DE CHOLULA|CALLE 14 ORIENTE|1202||29/9/31|90000"));
}

// A position past the end of the map opens a new company's form, which a save inserts.
TEST_F(dlgEmpresaTest, APositionWithoutACompanyOpensANewOne)
{
    Editor d(new dlgEmpresa(nullptr, 40));
    EXPECT_EQ(d->Record().NotFound, 1);
    EXPECT_EQ(d->Record().EmpresaID, 0);
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "");
    PickAddress(d.get(), "LA PAZ");
    d->Nombre()->ChangeValue("TALLER MORALES");
    d->Calle()->ChangeValue("AV. 3 PTE.");
    d->NoExterior()->ChangeValue("9");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(Company("nombre = 'TALLER MORALES'"), "TALLER MORALES|AV. 3 PTE.|9||21/1/3|72160");
    EXPECT_EQ(CatalogoEmpresas.size(), 7u);
}

// A name typed with blanks around it is saved, and kept in the list's catalogue, without them; a name that
// differs from another company's only by them is that company's and is refused.
TEST_F(dlgEmpresaTest, ANameIsSavedWithoutTheBlanksAroundIt)
{
    {
        Editor d(new dlgEmpresa(nullptr, -1));
        PickAddress(d.get(), "LA PAZ");
        d->Nombre()->ChangeValue("  taller morales ");
        d->Calle()->ChangeValue("AV. 3 PTE.");
        d->NoExterior()->ChangeValue("9");
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
        const int32_t id = d->Record().EmpresaID;
        EXPECT_EQ(Company("empresaid = " + std::to_string(id)), "TALLER MORALES|AV. 3 PTE.|9||21/1/3|72160");
        ASSERT_TRUE(CatalogoEmpresas.count(id));
        EXPECT_STREQ(CatalogoEmpresas[id].Nombre, "TALLER MORALES");
    }
    Editor d(new dlgEmpresa(nullptr, -1));
    PickAddress(d.get(), "LA PAZ");
    d->Nombre()->ChangeValue(" textiles del valle, s.a. de c.v.  ");
    d->Calle()->ChangeValue("AV. 3 PTE.");
    d->NoExterior()->ChangeValue("9");
    wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "La empresa TEXTILES DEL VALLE, S.A. DE C.V. ya existe"));
    EXPECT_EQ(d->Record().NotFound, 1);
    EXPECT_EQ(Scalar("SELECT count(*) FROM empresa"), "7");
}

// Puebla has two colonias EL CARMEN: the second one picked is the one stored, with its own C.P., and the
// company reopens on it.
TEST_F(dlgEmpresaTest, TheSecondOfTwoColoniasOfOneNameIsTheOneStored)
{
    int32_t id = 0;
    {
        Editor d(new dlgEmpresa(nullptr, -1));
        PickAddress(d.get(), "EL CARMEN");
        const int second = d->Address().Colonia()->GetSelection() + 1;
        PickEntry(d->Address().Colonia(), second);
        EXPECT_EQ(Utf8(d->Address().Colonia()->GetValue()), "EL CARMEN");
        EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "72590");
        d->Nombre()->ChangeValue("TALLER MORALES");
        d->Calle()->ChangeValue("AV. 3 PTE.");
        d->NoExterior()->ChangeValue("9");
        wxTEST_DIALOG(SendCommand(d.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
        id = d->Record().EmpresaID;
    }
    EXPECT_EQ(Company("empresaid = " + std::to_string(id)), "TALLER MORALES|AV. 3 PTE.|9||21/1/35|72590");
    Editor d(new dlgEmpresa(nullptr, CatalogPositionOf(CatalogoEmpresas, id)));
    EXPECT_EQ(d->Address().Colonia()->GetSelection(),
              EntryStartingWith(d->Address().Colonia(), "EL CARMEN") + 1);
    EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "72590");
}
