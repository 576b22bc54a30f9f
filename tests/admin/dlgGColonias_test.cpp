// The neighbourhoods: the list of the chosen municipality's neighbourhoods by name, "Nuevo" that needs a state
// and a municipality, the state a neighbourhood takes from its municipality (a municipality of Jalisco, which
// the demo lacks), postal codes read as numbers, names with quotes, two neighbourhoods of one name, the local
// writes, an unchanged save, and the rows a changed state leaves.
#include "admin/CatalogWindowTestSupport.h"
#include "admin/dlgColonia.h"
#include "admin/dlgGColonias.h"
#include "common/Help.h"
#include "common/report/ReportFilters.h"
#include <gtest/gtest.h>

namespace {

// Command ids that SendCommand sends to the list window. They belong to this window alone: help is
// 6 here but 5 in the municipalities' list, so the numbers cannot be shared between the test
// files.
const int kNuevo = 1, kEditar = 2, kAyuda = 6;
// The save command of the neighbourhood's own window; the save helpers take it together with that
// window, not with the list.
const int kGuardar = 10005;

using List = WindowPtr<dlgGColonias>;

// Each row comes back as "id|name", the form that Names cuts and that std::stoi reads the id from.
std::vector<std::string> Rows(dlgGColonias *list) { return GridRows(list->List().Grid(), 2); }

// The names in the order shown, without their ids, so that a test can check the sorting without
// knowing which ids the database gave: "500|AMERICANA" becomes "AMERICANA".
std::vector<std::string> Names(dlgGColonias *list)
{
    std::vector<std::string> names;
    for (const std::string &row : Rows(list))
        names.push_back(row.substr(row.find('|') + 1));
    return names;
}

// The state has to be picked first, because the municipality box is empty until then and
// EntryStartingWith would find nothing in it.
void Choose(dlgGColonias *list, int32_t estado, const char *utf8Municipio)
{
    // The box is picked by position, so the state's id is first turned into its place in the
    // catalogue.
    PickEntry(list->Estado(), CatalogPositionOf(CatalogoEstados, estado));
    const int at = EntryStartingWith(list->Municipio(), utf8Municipio);
    // A fatal assertion leaves only this helper, which is why it returns void; the calling test
    // goes on, with the missing name in its output.
    ASSERT_GE(at, 0) << utf8Municipio;
    PickEntry(list->Municipio(), at);
}

// A neighbourhood typed into the window and saved, the local box as given, with the write expected.
DriveDialog<dlgColonia> Capture(const char *cp, const char *utf8Name, bool local, const std::string &echoed)
{
    // The lambda runs later, when the window is open, so it copies what it needs. Of the two texts
    // it copies only the pointers, so they must still be there by then; string literals are.
    return SavedTyped<dlgColonia>(
        [=](dlgColonia *d) {
            d->CodigoPostal()->ChangeValue(cp);
            d->Nombre()->ChangeValue(wxString::FromUTF8(utf8Name));
        },
        local, echoed);
}

} // namespace

// Adds a look at the colonia table through the administrator's access, so that a test can compare
// what was really stored with what the windows show.
class dlgGColoniasTest : public CatalogWindowTest
{
protected:
    std::string Stored(const std::string &where) const
    {
        // One text for all matching rows, as state|municipality|name|postal code, joined by commas
        // in id order. The condition is pasted in as it stands, so the caller does its own SQL
        // quoting. A row with a null in one of these columns would drop out, since || gives null
        // and string_agg skips it.
        return AdminScalar("SELECT string_agg(estadoid || '|' || municipioid || '|' || nombre || '|' || codigopostal, "
                           "',' ORDER BY coloniaid) FROM colonia WHERE " +
                           where);
    }
};

TEST_F(dlgGColoniasTest, NuevoNeedsAStateAndAMunicipalityAndTheListFollowsTheChoices)
{
    List list(new dlgGColonias(nullptr));
    EXPECT_EQ(Utf8(list->GetTitle()), "Colonias");
    wxGrid *grid = list->List().Grid();
    EXPECT_EQ(grid->GetColSize(1), 500);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "Nombre Colonia");
    EXPECT_EQ(list->Municipio()->GetCount(), 0u);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    SendCommand(list.get(), kAyuda);
    EXPECT_EQ(LastHelpTopic(), 42);

    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), ExpectMessage("Error", "Seleccione el Estado"));
    // State 21 brings its five municipalities into the second box, but none is chosen yet, so
    // "Nuevo" now complains about the municipality instead of the state.
    PickEntry(list->Estado(), CatalogPositionOf(CatalogoEstados, 21));
    EXPECT_EQ(list->Municipio()->GetCount(), 5u);
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), ExpectMessage("Error", "Seleccione el Municipio"));
    // Capturing starts only after the state was picked, so the one select counted below comes from
    // picking the municipality.
    EchoCapture echo;
    PickEntry(list->Municipio(), EntryStartingWith(list->Municipio(), "PUEBLA"));
    EXPECT_EQ(EchoedLines(echo, "select * from scolonia(1) order by nombrecolonia;"), 1);
    // EL CARMEN appears twice: the list must keep both rows of a repeated name.
    EXPECT_EQ(Names(list.get()),
              (std::vector<std::string>{"AMOR", "ANZURES", "BELISARIO DOMÍNGUEZ", "CENTRO", "EL CARMEN", "EL CARMEN",
                                        "HUEXOTITLA", "JARDINES DE SAN MANUEL", "LA PAZ", "SAN MANUEL"}));

    // Another state: the municipality is to be chosen again; the rows shown stay until then, and one of them
    // opened now has no municipality to be saved under.
    PickEntry(list->Estado(), CatalogPositionOf(CatalogoEstados, 9));
    EXPECT_EQ(list->MunicipioID(), 0);
    EXPECT_EQ(Utf8(list->Municipio()->GetValue()), "");
    EXPECT_EQ(list->Municipio()->GetCount(), 3u);
    // These are still PUEBLA's ten rows; only choosing a municipality, or the refill after an
    // edit, replaces them.
    EXPECT_EQ(grid->GetNumberRows(), 10);
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), ExpectMessage("Error", "Seleccione el Municipio"));
    ClickCell(grid, 3);
    // Row 3 reads CENTRO, yet its window opens with an empty name, so the test types one to get
    // past that check and reach the one for the municipality. The refused save leaves the window
    // open, hence the cancel.
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgColonia>([](dlgColonia *d) {
                      EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "");
                      d->Nombre()->ChangeValue("centro");
                      SaveRefused(d, kGuardar, "No ha especificado el Municipio");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(grid->GetNumberRows(), 0) << "the refill after the window reads municipality 0";
}

TEST_F(dlgGColoniasTest, ANeighbourhoodTakesTheStateOfItsMunicipality)
{
    AdminExec("INSERT INTO municipio (municipioid, estadoid, nombre) VALUES (50, 14, 'GUADALAJARA');"
              "INSERT INTO colonia (coloniaid, estadoid, municipioid, nombre, codigopostal) "
              "VALUES (500, 9, 50, 'AMERICANA', 44160);");
    List list(new dlgGColonias(nullptr));
    // Municipality 50 belongs to state 14 while its neighbourhood 500 was inserted with state 9,
    // so the row showing up here proves that the list goes by municipality.
    Choose(list.get(), 14, "GUADALAJARA");
    EXPECT_EQ(Names(list.get()), (std::vector<std::string>{"AMERICANA"}));

    wxTEST_DIALOG(SendCommand(list.get(), kNuevo),
                  Capture("44100", "centro", false, "select icoloniac(14, 50, 'CENTRO', 44100);"));
    // A neighbourhood stored under another state (as an older install could leave it) is put right.
    ClickCell(list->List().Grid(), 0);
    // Row 0 is AMERICANA, since the CENTRO just added sorts after it.
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgColonia>([](dlgColonia *d) {
                      EXPECT_EQ(d->Record().ColoniaID, 500);
                      EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "44160");
                      d->Nombre()->ChangeValue("americana norte");
                      EchoCapture echo;
                      SaveConfirmed(d, kGuardar);
                      // The update carries state 14, although the row was stored with 9 and only
                      // the name was changed.
                      EXPECT_EQ(EchoedLines(echo, "select ucoloniac(500,14, 50, 'AMERICANA NORTE', 44160);"), 1);
                      EXPECT_EQ(d->Record().EstadoID, 14);
                      return wxID_OK;
                  }));
    // CENTRO comes first because the rows are in id order: it was added later, but its generated
    // id is below the 500 given by hand.
    EXPECT_EQ(Stored("municipioid = 50"), "14|50|CENTRO|44100,14|50|AMERICANA NORTE|44160");
    // The catalogue in memory must carry the corrected state as well, not only the table.
    for (const auto &[id, colonia] : CatalogoColonias)
        EXPECT_EQ(colonia.EstadoID, 14) << id;
}

TEST_F(dlgGColoniasTest, PostalCodesAreNumbersNamesKeepTheirQuotesAndANameMayRepeat)
{
    List list(new dlgGColonias(nullptr));
    Choose(list.get(), 9, "CUAUHT");
    // Entry 7 is the row count kept for neighbourhoods; it must grow by one with each of the two
    // saves below.
    const int before = CatalogRowCounts[7];

    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgColonia>([](dlgColonia *d) {
                      EXPECT_EQ(d->Record().NotFound, 1);
                      EXPECT_EQ(d->Record().MunicipioID, 6);
                      d->Nombre()->ChangeValue("san juan d'arco");
                      // Text without a leading number counts as no postal code at all, so the save
                      // is refused and the typed name stays.
                      d->CodigoPostal()->ChangeValue("abc");
                      SaveRefused(d, kGuardar, "No ha especificado el C.P.");
                      EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "san juan d'arco");
                      // Only the leading digits count: "12ab" is accepted and stored as 12, as the
                      // check on the table shows.
                      d->CodigoPostal()->ChangeValue("12ab");
                      SaveConfirmed(d, kGuardar);
                      return wxID_OK;
                  }));
    // "06700" goes out as the number 6700, and the quote is doubled in the SQL text, so that the
    // stored name has a single one again.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo),
                  Capture("06700", "SAN JUAN D'ARCO", true, "select icolonia(9, 6, 'SAN JUAN D''ARCO', 6700);"));
    EXPECT_EQ(Stored("nombre LIKE 'SAN JUAN%'"), "9|6|SAN JUAN D'ARCO|12,9|6|SAN JUAN D'ARCO|6700");
    std::vector<std::string> names = Names(list.get());
    EXPECT_EQ(std::count(names.begin(), names.end(), "SAN JUAN D'ARCO"), 2);
    EXPECT_EQ(CatalogRowCounts[7], before + 2);

    // Opened again: the postal code without its leading zero; saved unchanged, nothing is sent.
    const std::vector<std::string> rows = Rows(list.get());
    // Both rows have the same name and the select sorts by name only, so their order is not fixed.
    // The loop therefore takes the one with the highest id, the last one added, whose postal code
    // is 6700; std::stoi stops at the '|'.
    int row = 0;
    for (int32_t highest = 0, r = 0; r < static_cast<int>(rows.size()); ++r)
        if (rows[r].find("SAN JUAN") != std::string::npos && std::stoi(rows[r]) > highest) {
            highest = std::stoi(rows[r]);
            row = r;
        }
    ClickCell(list->List().Grid(), row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgColonia>([](dlgColonia *d) {
                      EXPECT_EQ(Utf8(d->CodigoPostal()->GetValue()), "6700");
                      EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "SAN JUAN D'ARCO");
                      EXPECT_EQ(d->Record().EstadoID, 9);
                      EchoCapture echo;
                      SaveConfirmed(d, kGuardar);
                      // Searching for "ucolonia" also finds "ucoloniac", so this rules out the
                      // local and the shared update at once.
                      EXPECT_EQ(echo.Text().find("ucolonia"), std::string::npos) << "nothing sent";
                      return wxID_OK;
                  }));
}
