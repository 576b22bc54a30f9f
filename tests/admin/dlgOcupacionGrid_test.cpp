// The occupations: the list in id order, a new occupation, a rename and a delete keeping the catalogue, its row
// count and the list in step, an occupation in use that stays, and a description no longer than 50 characters.
#include "admin/CatalogWindowTestSupport.h"
#include "admin/dlgOcupacion.h"
#include "admin/dlgOcupacionGrid.h"
#include <gtest/gtest.h>

namespace {

// Follows one occupation through creation, renaming and deletion, and compares the table, the
// grid, the two in-memory maps and the row count in slot 30 after each change. Stored reads the
// table by a query of its own, apart from the window, and ExpectInStep holds the others against
// it. The list's commands open a modal dialog, so the steps inside it run in the DriveDialog
// callback while SendCommand is still waiting. Editing and deleting act on the picked row, and a
// completed one clears the pick, so a ClickCell has to come before the next.
const int kNuevo = 0, kEditar = 1, kEliminar = 2;
const int kGuardar = 10005;
const char *const kPregunta = "Esta Usted Seguro de Eliminar la Ocupación";

using List = WindowPtr<dlgOcupacionGrid>;

std::vector<std::string> Rows(dlgOcupacionGrid *list) { return GridRows(list->List().Grid(), 2); }

} // namespace

class dlgOcupacionGridTest : public CatalogWindowTest
{
protected:
    // Fetches the whole table as one text, a line per occupation, and splits it into the "id|name"
    // form that Rows gives. From "1|A\n2|B" the loop takes "1|A" and moves start to 4, and the
    // push after the loop adds "2|B". That last push always happens, so the result has at least
    // one element and the size checks in ExpectInStep need a table that isn't empty.
    std::vector<std::string> Stored() const
    {
        std::vector<std::string> rows;
        const std::string all =
            AdminScalar("SELECT string_agg(ocupacionid || '|' || nombre, E'\\n' ORDER BY ocupacionid) FROM ocupacion");
        size_t start = 0;
        for (size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
            rows.push_back(Utf8(FromLatin1(all.substr(start, end - start))));
        // The Latin-1 bytes are turned into UTF-8, as the grid texts are, so that accented names
        // compare equal.
        rows.push_back(Utf8(FromLatin1(all.substr(start))));
        return rows;
    }
    // Order counts as well as content: the grid must list the rows by id, as the query in Stored
    // does.
    void ExpectInStep(dlgOcupacionGrid *list) const
    {
        const std::vector<std::string> stored = Stored();
        EXPECT_EQ(Rows(list), stored);
        EXPECT_EQ(CatalogoOcupaciones.size(), stored.size());
        EXPECT_EQ(CatalogRowCounts[30], static_cast<int>(stored.size()));
        // The by-name map the client file chooses from follows too (names unique in the demo).
        EXPECT_EQ(CatalogoOcupacionesPorNombre.size(), stored.size());
        for (const auto &[id, ocupacion] : CatalogoOcupaciones) {
            // Equal sizes would not reveal an entry filed under an old name or pointing to another
            // id, so every name is looked up and its id compared.
            const cOcupacion *named = CatalogEntry(CatalogoOcupacionesPorNombre, std::string(ocupacion.Nombre));
            EXPECT_TRUE(named && named->OcupacionID == id) << id << " " << ocupacion.Nombre;
        }
    }
};

TEST_F(dlgOcupacionGridTest, NewRenamedAndDeletedOccupationsKeepTheCatalogueAndTheListInStep)
{
    CatalogRowCounts[30] = 60; // a stale count: no row stays empty below the occupations
    List list(new dlgOcupacionGrid(nullptr));
    EXPECT_EQ(Utf8(list->GetTitle()), "Ocupaciones");
    EXPECT_EQ(list->List().Grid()->GetColSize(1), 650);
    ExpectInStep(list.get());
    EXPECT_EQ(Rows(list.get()).front(), "1|EMPLEADO(A)") << "by id, not by name";
    const size_t demo = Rows(list.get()).size();

    // New: in capitals, "query" echoed.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgOcupacion>([](dlgOcupacion *d) {
                      EXPECT_EQ(Utf8(d->GetTitle()), "Ocupacion");
                      SaveRefused(d, kGuardar, "No ha especificado el Nombre del Ocupacion");
                      d->Descripcion()->ChangeValue("comerciante");
                      // The server compares and reports the name in capitals, while the field
                      // keeps the lower case that was typed.
                      SaveRefusedByServer(d, kGuardar, "La ocupación COMERCIANTE ya existe");
                      EXPECT_EQ(Utf8(d->Descripcion()->GetValue()), "comerciante");
                      d->Descripcion()->ChangeValue("apicultor");
                      // Capturing starts after the two refused saves, so the list compared below
                      // holds the successful command alone.
                      EchoCapture echo;
                      SaveConfirmed(d, kGuardar);
                      EXPECT_EQ(echo.Commands(), std::vector<std::string>{"select iocupacionc('APICULTOR');"});
                      return wxID_OK;
                  }));
    ExpectInStep(list.get());
    ASSERT_EQ(Rows(list.get()).size(), demo + 1);
    const std::string last = Rows(list.get()).back();
    // The database gives out the id, so it is read from the new row, up to the bar, and reused in
    // the commands expected later.
    const std::string id = last.substr(0, last.find('|'));
    EXPECT_EQ(last, id + "|APICULTOR");

    // Renamed.
    wxGrid *grid = list->List().Grid();
    // The demo rows take indexes 0 to demo - 1, and the new occupation, with the highest id, comes
    // last at index demo.
    ClickCell(grid, static_cast<int>(demo));
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgOcupacion>([&](dlgOcupacion *d) {
                      EXPECT_EQ(Utf8(d->Descripcion()->GetValue()), "APICULTOR");
                      d->Descripcion()->ChangeValue("apicultor de miel");
                      EchoCapture echo;
                      SaveConfirmed(d, kGuardar);
                      EXPECT_EQ(echo.Commands(),
                                std::vector<std::string>{"select uocupacionc(" + id + ", 'APICULTOR DE MIEL');"});
                      return wxID_OK;
                  }));
    ExpectInStep(list.get());
    EXPECT_EQ(Rows(list.get()).back(), id + "|APICULTOR DE MIEL");
    // The pick is gone after the rename, which is why the row is clicked again before the delete.
    EXPECT_EQ(list->List().SelectedRow(), -1);

    // Deleted after its confirmation; a second "Eliminar" without a click does nothing.
    ClickCell(grid, static_cast<int>(demo));
    // Answering No keeps the row picked as well as stored, so the second delete below needs no new
    // click.
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar), ConfirmDelete(kPregunta, wxID_NO));
    ExpectInStep(list.get());
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar), ConfirmDelete(kPregunta));
    EXPECT_EQ(echo.Commands(), std::vector<std::string>{"SELECT * from docupacionc(" + id + ");"});
    ExpectInStep(list.get());
    EXPECT_EQ(Rows(list.get()).size(), demo);
    EXPECT_EQ(list->List().SelectedRow(), -1);
    ExpectSilent(list.get(), kEliminar);
}

TEST_F(dlgOcupacionGridTest, AnOccupationInUseStaysAndADescriptionHoldsFiftyCharacters)
{
    // The id is taken from the clients themselves, so the test doesn't depend on which occupation
    // the demo data assigns.
    const std::string used = AdminScalar("SELECT min(ocupacionid) FROM cliente WHERE ocupacionid IS NOT NULL");
    ASSERT_FALSE(used.empty()) << "a demo client has an occupation";
    List list(new dlgOcupacionGrid(nullptr));
    const std::vector<std::string> rows = Rows(list.get());
    int row = -1;
    // rfind at position 0 tests for a prefix, and the bar makes the id match whole: "1|" finds
    // "1|EMPLEADO(A)" but not a row starting "10|".
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].rfind(used + "|", 0) == 0)
            row = static_cast<int>(r);
    ASSERT_GE(row, 0);
    ClickCell(list->List().Grid(), row);
    // Two boxes are expected in this order: the question, answered Yes, and then the server's
    // refusal.
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar), ConfirmDelete(kPregunta),
                  ExpectMessage("Error", "La ocupación está asignada a clientes; no se puede eliminar"));
    ExpectInStep(list.get());
    // The refused delete must not leave a transaction open behind it.
    EXPECT_EQ(TransactionDepth, 0);

    WindowPtr<dlgOcupacion> d(new dlgOcupacion(nullptr, -1));
    d->Show();
    advtest::Settle();
    // Goes in through TypeText, not ChangeValue as in the test above; of the 60 characters the
    // last 10 must be dropped.
    TypeText(d->Descripcion(), wxString(wxUniChar('x'), 60));
    EXPECT_EQ(d->Descripcion()->GetValue().length(), 50u);
}
