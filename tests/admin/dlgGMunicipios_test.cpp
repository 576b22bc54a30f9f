// The municipalities: the list of the chosen state's municipalities by name, "Nuevo" and "Editar" that need a
// state and a row, new and renamed municipalities in capitals through the shared or the local writes, an
// unchanged save, the server's refusals keeping what was typed, and a refused list showing its message.
#include "admin/CatalogWindowTestSupport.h"
#include "admin/dlgGMunicipios.h"
#include "admin/dlgMunicipio.h"
#include "common/Help.h"
#include "common/report/ReportFilters.h"
#include <gtest/gtest.h>

namespace {

// Command ids of this list window, refresh included; help is 5 here, not 6 as in the
// neighbourhoods' list.
const int kActualizar = 0, kNuevo = 1, kEditar = 2, kAyuda = 5;
const int kGuardar = 10005;

using List = WindowPtr<dlgGMunicipios>;

// Rows as "id|name", for example "4|ATLIXCO"; the id can be read although its column has no width.
std::vector<std::string> Rows(dlgGMunicipios *list) { return GridRows(list->List().Grid(), 2); }

// Finds a row by its whole name, in UTF-8, and gives the first match or -1. The list is sorted by
// name, so a row moves when a municipality is added or renamed; look it up again before clicking
// instead of keeping an old number.
int RowNamed(dlgGMunicipios *list, const char *utf8Name)
{
    const std::vector<std::string> rows = Rows(list);
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].substr(rows[r].find('|') + 1) == utf8Name)
            return static_cast<int>(r);
    return -1;
}

// A municipality typed into the window and saved, the local box as given, with the write expected.
DriveDialog<dlgMunicipio> Capture(const char *utf8Name, bool local, const std::string &echoed)
{
    // The text is captured as a pointer and read only when the window opens, so it must outlive
    // this call, as the literals passed here do.
    return SavedTyped<dlgMunicipio>([=](dlgMunicipio *d) { d->Nombre()->ChangeValue(wxString::FromUTF8(utf8Name)); },
                                    local, echoed);
}

} // namespace

class dlgGMunicipiosTest : public CatalogWindowTest
{
protected:
    // The names stored for one state, sorted by the database and joined by commas. The text comes
    // back in Latin-1, so expected names with accents have to go through Latin1 before comparing.
    std::string Stored(int32_t estado) const
    {
        return AdminScalar("SELECT string_agg(nombre, ',' ORDER BY nombre) FROM municipio WHERE estadoid = " +
                           std::to_string(estado));
    }
};

TEST_F(dlgGMunicipiosTest, TheChosenStateFillsTheListByNameAndNuevoAndEditarNeedAStateAndARow)
{
    List list(new dlgGMunicipios(nullptr));
    EXPECT_EQ(Utf8(list->GetTitle()), "Municipios");
    wxGrid *grid = list->List().Grid();
    EXPECT_EQ(grid->GetNumberRows(), 0) << "nothing is read before a state is chosen";
    // The id column is hidden by a width of zero, but its cells are filled; the tests read the ids
    // from there.
    EXPECT_EQ(grid->GetColSize(0), 0);
    EXPECT_EQ(grid->GetColSize(1), 400);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "Nombre Municipio");
    SendCommand(list.get(), kAyuda);
    EXPECT_EQ(LastHelpTopic(), 42);
    EXPECT_EQ(Utf8(list->List().ToolBar()->GetToolShortHelp(kNuevo)), "Agregar Municipio");

    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), ExpectMessage("Error", "Seleccione el Estado"));
    // No state has been chosen here either, yet "Editar" asks for the row: its check is on the
    // selection.
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el Registro"));

    EchoCapture echo;
    PickEntry(list->Estado(), CatalogPositionOf(CatalogoEstados, 21));
    EXPECT_EQ(EchoedLines(echo, "select * from smunicipio(21) order by nombremunicipio;"), 1);
    EXPECT_EQ(list->EstadoID(), 21);
    // The ids 4, 1, 2, 3, 5 show that the order is by name and not by id.
    EXPECT_EQ(Rows(list.get()), (std::vector<std::string>{"4|ATLIXCO", "1|PUEBLA", "2|SAN ANDRÉS CHOLULA",
                                                          "3|SAN PEDRO CHOLULA", "5|TEHUACÁN"}));
    // "Editar" echoes the picked row and its id; a double click opens it without them.
    const auto opened = [](dlgMunicipio *d) {
        // Shared by both ways of opening the row, so that the button and the double click are held
        // to the same record. Cancelling keeps the list as it was for the second try.
        EXPECT_STREQ(d->Record().Nombre, "ATLIXCO");
        return wxID_CANCEL;
    };
    ClickCell(grid, 0);
    echo.Clear();
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgMunicipio>(opened));
    std::vector<std::string> lines = echo.Lines();
    // Must stop the test when there are fewer lines, since begin() + 3 below would run past the
    // end. The three lines are the row number 0, the id 4 and then the line that the double click
    // echoes as well.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"0", "4", "iRecord == 4"}));
    echo.Clear();
    wxTEST_DIALOG(ClickCell(grid, 0, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgMunicipio>(opened));
    lines = echo.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "iRecord == 4");

    // F2 reads them again; a state with fewer leaves no row of the other behind.
    ClickCell(grid, 3);
    SendCommand(list.get(), kActualizar);
    EXPECT_EQ(Rows(list.get()).size(), 5u);
    // A refresh drops the selection, so the row 3 picked before it can no longer be edited by
    // mistake.
    EXPECT_EQ(list->List().SelectedRow(), -1);
    // State 29 has two municipalities against the five shown, so a grid that was not shortened
    // would show up here.
    PickEntry(list->Estado(), CatalogPositionOf(CatalogoEstados, 29));
    EXPECT_EQ(Rows(list.get()), (std::vector<std::string>{"10|APIZACO", "9|TLAXCALA"}));
}

TEST_F(dlgGMunicipiosTest, NewAndRenamedMunicipalitiesGoInCapitalsToTheSharedOrTheLocalCatalogue)
{
    List list(new dlgGMunicipios(nullptr));
    PickEntry(list->Estado(), CatalogPositionOf(CatalogoEstados, 21));
    // Entry 8 is the row count kept for municipalities; the cancelled window below must not change
    // it, the two saves add one each.
    const int before = CatalogRowCounts[8];

    // A new record takes its state from the list and is marked by NotFound 1.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgMunicipio>([](dlgMunicipio *d) {
                      EXPECT_EQ(Utf8(d->GetTitle()), "Municipio");
                      EXPECT_EQ(d->Record().NotFound, 1);
                      EXPECT_EQ(d->Record().EstadoID, 21);
                      return wxID_CANCEL;
                  }));
    // The local box decides the function called: unticked it is imunicipioc, ticked it is
    // imunicipio, with the same arguments and the name in capitals.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo),
                  Capture("villa nueva", false, "select imunicipioc(21, 'VILLA NUEVA');"));
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), Capture("el seco", true, "select imunicipio(21, 'EL SECO');"));
    // Looked up only after both saves, because EL SECO goes in above VILLA NUEVA and moves it down
    // by one.
    const int villa = RowNamed(list.get(), "VILLA NUEVA");
    ASSERT_GE(villa, 0);
    EXPECT_EQ(Rows(list.get()).back(), Rows(list.get())[villa]) << "by name, last";
    // EL SECO falls between ATLIXCO and PUEBLA, so it is row 1.
    EXPECT_EQ(RowNamed(list.get(), "EL SECO"), 1);
    EXPECT_EQ(CatalogRowCounts[8], before + 2);
    const int32_t id = ReportNumber(list->List().Grid()->GetCellValue(villa, 0));
    // The entry has to exist before at(id) is used below, which throws for a missing key.
    ASSERT_NE(CatalogEntry(CatalogoMunicipios, id), nullptr);
    EXPECT_STREQ(CatalogoMunicipios.at(id).Nombre, "VILLA NUEVA");

    // Renamed through the shared write, then the local one; an unchanged save sends nothing.
    const std::string sid = std::to_string(id);
    ClickCell(list->List().Grid(), villa);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar),
                  DriveDialog<dlgMunicipio>([&](dlgMunicipio *d) {
                      EXPECT_EQ(d->Record().MunicipioID, id);
                      EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "VILLA NUEVA");
                      return wxID_CANCEL;
                  }));
    // The list is searched and the row picked afresh after the window has closed, without relying
    // on the earlier selection.
    ClickCell(list->List().Grid(), RowNamed(list.get(), "VILLA NUEVA"));
    wxTEST_DIALOG(SendCommand(list.get(), kEditar),
                  Capture("villa nueva de juárez", false, "select umunicipioc(" + sid + ",21,'VILLA NUEVA DE JUÁREZ');"));
    // The same id is renamed a second time, now from a double click and through the local write;
    // the row is found under the name the first rename gave it.
    wxTEST_DIALOG(ClickCell(list->List().Grid(), RowNamed(list.get(), "VILLA NUEVA DE JUÁREZ"),
                            wxEVT_GRID_CELL_LEFT_DCLICK),
                  Capture("villa juárez", true, "select umunicipio(" + sid + ",21,'VILLA JUÁREZ');"));
    wxTEST_DIALOG(ClickCell(list->List().Grid(), RowNamed(list.get(), "VILLA JUÁREZ"), wxEVT_GRID_CELL_LEFT_DCLICK),
                  DriveDialog<dlgMunicipio>([](dlgMunicipio *d) {
                      EchoCapture echo;
                      SaveConfirmed(d, kGuardar);
                      // "umunicipio" is also the start of "umunicipioc", so neither the local nor
                      // the shared update may appear.
                      EXPECT_EQ(echo.Text().find("umunicipio"), std::string::npos) << "nothing sent";
                      return wxID_OK;
                  }));
    // Only the last name of the renamed municipality is left: both renames changed the one row and
    // added none.
    EXPECT_EQ(Stored(21),
              Latin1("ATLIXCO,EL SECO,PUEBLA,SAN ANDRÉS CHOLULA,SAN PEDRO CHOLULA,TEHUACÁN,VILLA JUÁREZ"));
    EXPECT_EQ(AdminScalar("SELECT nombre FROM municipio WHERE municipioid = " + sid), Latin1("VILLA JUÁREZ"));
    // The catalogue in memory holds its names in Latin-1, so the expected text is converted too.
    EXPECT_STREQ(CatalogoMunicipios.at(id).Nombre, Latin1("VILLA JUÁREZ").c_str());
}

TEST_F(dlgGMunicipiosTest, TheServersRefusalsKeepWhatWasTypedAndARefusedListShowsItsMessage)
{
    List list(new dlgGMunicipios(nullptr));
    PickEntry(list->Estado(), CatalogPositionOf(CatalogoEstados, 21));
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgMunicipio>([](dlgMunicipio *d) {
                      // The empty name is refused by the window; the repeated one below gets as
                      // far as the server, which is a different path through the save.
                      SaveRefused(d, kGuardar, "No ha especificado el Nombre del Municipio");
                      d->Nombre()->ChangeValue("atlixco");
                      SaveRefusedByServer(d, kGuardar, "El municipio ATLIXCO ya existe en el estado");
                      // The server's message has the name in capitals, but the field keeps it as
                      // typed: the capitals go into the statement, not back into the window.
                      EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "atlixco");
                      // The refused write must leave no transaction open, or the next save in this
                      // same window would start inside it.
                      EXPECT_EQ(TransactionDepth, 0);
                      d->Nombre()->ChangeValue("o'donojú");
                      SaveConfirmed(d, kGuardar);
                      return wxID_OK;
                  }));
    const int row = RowNamed(list.get(), "O'DONOJÚ");
    ASSERT_GE(row, 0) << "a quote reaches the database unchanged";
    const int32_t id = ReportNumber(list->List().Grid()->GetCellValue(row, 0));
    ASSERT_NE(CatalogEntry(CatalogoMunicipios, id), nullptr);
    EXPECT_STREQ(CatalogoMunicipios.at(id).Nombre, Latin1("O'DONOJÚ").c_str());

    // The list's select refused: its message, and no rows.
    AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC; CREATE FUNCTION zt_stub.smunicipio("
              "integer) RETURNS TABLE (municipioid integer, estadoid integer, nombremunicipio varchar) LANGUAGE "
              "plpgsql AS $$ BEGIN RAISE EXCEPTION 'catalogo fuera de servicio'; END $$;");
    // With zt_stub first in the path, the unqualified smunicipio of the list's select finds the
    // function that raises the error; public and "MATRIZ" stay behind it for all other names. The
    // setting holds for this session.
    RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
    SetSessionResult(nullptr);
    wxTEST_DIALOG(SendCommand(list.get(), kActualizar), ExpectMessage("Error", "catalogo fuera de servicio"));
    // The list held six rows, the state's five and O'DONOJÚ; none may stay beside the error
    // message.
    EXPECT_EQ(list->List().Grid()->GetNumberRows(), 0);
}
