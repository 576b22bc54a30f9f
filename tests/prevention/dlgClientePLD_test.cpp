// The clients' risk profiles: the month's list with the level then in force, the list of one client's key,
// the profile editor's client lookup, its checks and saves, and the list's refusals.
#include <gtest/gtest.h>
#include <algorithm>
#include "model/ClienteSupport.h"
#include "prevention/PldListTestSupport.h"
#include "prevention/dlgClientePLD.h"
#include "prevention/dlgClientePLDGrid.h"

namespace {

// Commands of the list and of the editor.
const int kBuscar = 0, kActualizar = 1, kNuevo = 2, kEditar = 3;
// These two belong to the editor; the four above belong to the list.
const int kGuardar = 10006, kBuscarCliente = 10008;
// Entries count from 0 but levels are stored from 1, so choosing kAlto, entry 2, is saved as level
// 3.
const int kBajo = 0, kMedio = 1, kAlto = 2; // entries of the level list

using Grid = WindowPtr<dlgClientePLDGrid>;
using Editor = WindowPtr<dlgClientePLD>;

// Helpers that look at profiles from two sides: Listed and LevelIn through the function the list
// window calls, Stored straight from the table. A save can thus be checked without relying on the
// list.
class ClientePLDTest : public PldListTest
{
protected:
    // "clave|nombre|nivel" of each row a list call gives.
    std::vector<std::string> Listed(const std::string& call)
    {
        // The command leaves its result in the session, where ResultRows and ResultValue read it.
        // The values are copied into strings before that result is let go.
        RunCommand(call, Echo::None);
        std::vector<std::string> rows;
        // Column 0, the profile's id, is left out of the text because tests compare by client key.
        for (int r = 0; r < ResultRows(); ++r)
            rows.push_back(std::string(ResultValue(r, 1)) + "|" + ResultValue(r, 2) + "|" + ResultValue(r, 3));
        SetSessionResult(nullptr);
        return rows;
    }
    // The level a month's list gives a client ("" when the client is not listed).
    std::string LevelIn(int anio, int mes, int clienteId)
    {
        // The bar is part of the prefix so that a key which merely begins with this one does not
        // match. The level is what follows the last bar: "K|NOMBRE|ALTO" gives "ALTO", even if the
        // name had a bar in it.
        const std::string prefix = Key(clienteId) + "|";
        for (const std::string& row :
             Listed("select * from sclientepldgrid(" + std::to_string(anio) + ", " + std::to_string(mes) + ");"))
            if (row.rfind(prefix, 0) == 0) return row.substr(row.rfind('|') + 1);
        return "";
    }
    // Gives "0" for a client without a profile: max over no rows is null, and coalesce turns it
    // into 0. Levels in use start at 1, so the two cases cannot be confused.
    std::string Stored(int clienteId) const
    {
        return AdminScalar("SELECT coalesce(max(nivelriesgoid), 0) FROM clientepld WHERE clienteid = " +
                           std::to_string(clienteId));
    }
    std::vector<std::string> Lines(const EchoCapture& echo) const { return echo.Lines(); }
    // The line must be equal from end to end; a command that merely contains the text does not
    // count.
    static bool Has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // ChangeValue sends no text event, so the lookup runs from the command alone, as when the user
    // presses the button.
    void Lookup(dlgClientePLD* e, const std::string& key)
    {
        e->Clave()->ChangeValue(wxString::FromUTF8(key));
        SendCommand(e, kBuscarCliente);
    }
};

} // namespace

// Writes profiles with dates of their own in 2030 and asks for several months, so the answers come
// from the stored history and not from today's level.
TEST_F(ClientePLDTest, MonthListShowsEachProfileWithTheLevelThenInForce)
{
    // Client 3 low from 10 January 2030, high from 5 March; chosen high again on the 20th (no change of
    // level); client 4 from the first instant of April.
    AdminExec("INSERT INTO clientepld (clienteid, nivelriesgoid, actualizado) VALUES (3, 1, '2030-01-10 09:00');"
              "UPDATE clientepld SET nivelriesgoid = 3, actualizado = '2030-03-05 12:00' WHERE clienteid = 3;"
              "UPDATE clientepld SET nivelriesgoid = 3, actualizado = '2030-03-20 12:00' WHERE clienteid = 3;"
              "INSERT INTO clientepld (clienteid, nivelriesgoid, actualizado) VALUES (4, 2, '2030-04-01 00:00');");
    // A month shows the level in force at its end: March 2030 begins low and gives ALTO because of
    // the 5th. A month without changes carries the last level on, as February and January 2031 do.
    // Client 4, set at midnight on 1 April, is in April's list and not in March's.
    struct Case
    {
        int anio, mes;
        const char* three;
        const char* four;
    } cases[] = {{2029, 12, "", ""},      {2030, 1, "BAJO", ""},    {2030, 2, "BAJO", ""},
                 {2030, 3, "ALTO", ""},   {2030, 4, "ALTO", "MEDIO"}, {2031, 1, "ALTO", "MEDIO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.anio) + "-" + std::to_string(c.mes));
        EXPECT_EQ(LevelIn(c.anio, c.mes, 3), c.three);
        EXPECT_EQ(LevelIn(c.anio, c.mes, 4), c.four);
    }
    // Three writes, two history rows: the insert and the change to level 3 on 5 March. The write
    // of the 20th repeats level 3 and adds none.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM clientepldhistoria h JOIN clientepld p USING (clientepldid) "
                          "WHERE p.clienteid = 3"),
              "2")
        << "choosing the level it has keeps no second change";

    // The demo's history: O'Brien low in October 2026, medium from November.
    EXPECT_EQ(LevelIn(2026, 10, 5), "BAJO");
    EXPECT_EQ(LevelIn(2026, 11, 5), "MEDIO");

    // Rows by client key, each with the client's name.
    const std::vector<std::string> april = Listed("select * from sclientepldgrid(2030, 4);");
    ASSERT_FALSE(april.empty());
    std::vector<std::string> keys;
    for (const std::string& row : april) keys.push_back(row.substr(0, row.find('|')));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // Results read straight from the session are in Latin-1, so the expected name is converted.
    // Names read from the windows pass through Utf8 instead.
    EXPECT_TRUE(Has(april, Key(3) + "|" + Latin1(u8"PEÑA RAMÍREZ JOSÉ LUIS") + "|ALTO"));
    EXPECT_TRUE(Has(april, Key(8) + "|ABARROTES LA GUADALUPANA, S.A. DE C.V.|MEDIO")) << "a company by its name";

    // By key: the client's current profile, the key as typed; nothing for no key or an unknown one.
    const std::string id = AdminScalar("SELECT clientepldid FROM clientepld WHERE clienteid = 3");
    // The same function name with one text argument looks up a key. The blanks around the key are
    // deliberate: the client must be found all the same.
    RunCommand("select * from sclientepldgrid(' " + Key(3) + " ');", Echo::None);
    ASSERT_EQ(ResultRows(), 1);
    // Column 0 must be the profile's own id, clientepldid, not the client's: it is what the editor
    // is opened with.
    EXPECT_EQ(std::string(ResultValue(0, 0)), id);
    EXPECT_EQ(std::string(ResultValue(0, 3)), "ALTO");
    EXPECT_TRUE(Listed("select * from sclientepldgrid('');").empty());
    EXPECT_TRUE(Listed("select * from sclientepldgrid('NO-EXISTE');").empty());
    EXPECT_TRUE(Listed("select * from sclientepldgrid('" + Key(9) + "');").empty()) << "a client without a profile";

    // A month outside the year raises an error rather than giving an empty list, which would look
    // like a month without profiles.
    EXPECT_EQ(RaisedText([] { RunCommand("select * from sclientepldgrid(2030, 13);", Echo::None); }),
              Latin1(u8"El periodo 13 del ejercicio 2030 no es válido"));
}

// Follows a new profile from the list's button through the editor and back to the refilled list.
TEST_F(ClientePLDTest, NewProfileByTypedKeyAppearsInTheCurrentPeriod)
{
    // The clock is set before the window is built because its constructor takes the year and month
    // from it and asks for that list at once.
    SetTestClock(2031, 1, 15);
    EchoCapture echo;
    Grid list(new dlgClientePLDGrid(nullptr));
    EXPECT_TRUE(Has(echo.Lines(), "select * from sclientepldgrid(2031, 1);"));
    EXPECT_EQ(Utf8(list->GetTitle()), "Conoce a tus clientes");
    EXPECT_EQ(Utf8(list->Ejercicio()->GetValue()), "2031");
    EXPECT_EQ(Utf8(list->Periodo()->GetValue()), "1");
    EXPECT_EQ(Utf8(list->Sucursal()->GetValue()), "MATRIZ");
    wxToolBar* tools = list->List().ToolBar();
    // The ids do not follow the order on the bar: Actualizar, id 1, stands before Buscar, id 0.
    EXPECT_EQ(tools->GetToolPos(kActualizar), 0);
    EXPECT_EQ(tools->GetToolPos(kBuscar), 2);
    EXPECT_EQ(tools->GetToolPos(kNuevo), 4);
    EXPECT_EQ(tools->GetToolPos(kEditar), 6);
    EXPECT_EQ(Utf8(tools->FindById(kActualizar)->GetLabel()), " F2-Actualizar");
    EXPECT_EQ(Utf8(tools->FindById(kBuscar)->GetLabel()), "F3-Buscar");
    wxGrid* grid = list->List().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 4);
    // Zero width hides the id from the user while its cells stay readable; another test takes the
    // profile's id from there.
    EXPECT_EQ(grid->GetColSize(0), 0) << "the id stays out of sight";
    EXPECT_EQ(Utf8(grid->GetColLabelValue(3)), "Nivel de riesgo");
    EXPECT_EQ(Column(grid, 1).size(), 4u) << "the demo's four profiles";
    // Client 3 has no row yet, which RowOf reports as -1. The row found after the save can
    // therefore come from that save alone.
    EXPECT_EQ(RowOf(grid, 1, Key(3)), -1);

    echo.Clear();
    // The dialogs are expected in the order they open: the editor first, then the question and the
    // notice that its save raises while the editor is still open. The driver hands back the return
    // code the save left, so the list sees the editor close as it would for a user.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgClientePLD>([&](dlgClientePLD* e) {
                      EXPECT_TRUE(e->Clave()->IsEnabled());
                      Lookup(e, Key(3));
                      EXPECT_EQ(Utf8(e->Nombre()->GetValue()), "PEÑA RAMÍREZ JOSÉ LUIS");
                      PickEntry(e->NivelRiesgo(), kAlto);
                      SendCommand(e, kGuardar);
                      return e->GetReturnCode();
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    // Client 3 with level 3: the level is the chosen entry, 2, plus one.
    EXPECT_TRUE(Has(echo.Lines(), "select iclientepld(3, 3);"));
    EXPECT_EQ(echo.Lines().back(), "select * from sclientepldgrid(2031, 1);") << "the list of the period again";
    EXPECT_EQ(Stored(3), "3");
    const int row = RowOf(grid, 1, Key(3));
    // Asserted, not just expected, since the cells of row -1 cannot be read.
    ASSERT_GE(row, 0);
    EXPECT_EQ(Utf8(grid->GetCellValue(row, 2)), "PEÑA RAMÍREZ JOSÉ LUIS");
    EXPECT_EQ(Utf8(grid->GetCellValue(row, 3)), "ALTO");
    // Four profiles before and one added make five. A refill on top of the old rows would give
    // nine.
    EXPECT_EQ(Column(grid, 1).size(), 5u) << "emptied before the refill: no row twice";
    EXPECT_EQ(list->List().SelectedRow(), -1);
}

// Takes several new editors through a wrong key, a missing level, a cancelled search and a save
// the server refuses, checking each time which client stays chosen.
TEST_F(ClientePLDTest, TheEditorChoosesAClientOnlyWhenItIsFound)
{
    EchoCapture echo;
    Editor e(new dlgClientePLD(nullptr, -1));
    {
        // The recorder notes whatever box the save raises, so an empty list proves that it stayed
        // silent.
        BoxRecorder boxes;
        SendCommand(e.get(), kGuardar);
        EXPECT_TRUE(boxes.shown.empty()) << "nothing chosen: nothing asked, nothing written";
    }
    EXPECT_EQ(echo.Text(), "");

    // A found key, then one that is not: the first client is no longer chosen.
    Lookup(e.get(), Key(3));
    EXPECT_TRUE(Has(echo.Lines(), "SELECT * from fclientexclave('" + Key(3) + "');"));
    EXPECT_EQ(e->ClienteID(), 3);
    // The failed lookup must reset the id to 0. Were client 3 kept, the save below would write a
    // profile for a client the window no longer names.
    Lookup(e.get(), "NO-EXISTE");
    EXPECT_EQ(Utf8(e->Nombre()->GetValue()), "NO ENCONTRADO");
    EXPECT_EQ(e->ClienteID(), 0);
    PickEntry(e->NivelRiesgo(), kBajo);
    // The client is checked before the question is put: an error is the sole box expected, and no
    // "Registrar ?" comes first.
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Error", "No ha especificado la clave"));
    // "0" here means client 3 still has no profile.
    EXPECT_EQ(Stored(3), "0");

    // A client without a level.
    Editor sinNivel(new dlgClientePLD(nullptr, -1));
    Lookup(sinNivel.get(), Key(3));
    // With a client found, the next check is the level, also made before the question.
    wxTEST_DIALOG(SendCommand(sinNivel.get(), kGuardar), ExpectMessage("Error", "No ha especificado el nivel de riesgo"));

    // The search closed without a choice leaves the client chosen.
    sinNivel->Clave()->ChangeValue("");
    // With the key left empty, the same command opens the client search instead of looking a key
    // up. A null choice closes it.
    wxTEST_DIALOG(SendCommand(sinNivel.get(), kBuscarCliente), ChooseClient(nullptr));
    EXPECT_EQ(sinNivel->ClienteID(), 3);
    EXPECT_EQ(Utf8(sinNivel->Nombre()->GetValue()), "PEÑA RAMÍREZ JOSÉ LUIS");
    // A choice in the search takes its client.
    wxTEST_DIALOG(SendCommand(sinNivel.get(), kBuscarCliente), ChooseClient("O'BRIEN"));
    // The choice replaces client 3 with client 5, and the key field, emptied above, is filled with
    // the new client's key.
    EXPECT_EQ(sinNivel->ClienteID(), 5);
    EXPECT_EQ(Utf8(sinNivel->Clave()->GetValue()), Key(5));

    // A second profile for a client: the server's message, the window as the user left it.
    Editor segundo(new dlgClientePLD(nullptr, -1));
    Lookup(segundo.get(), Key(2));
    PickEntry(segundo->NivelRiesgo(), kAlto);
    // The window does not know of the existing profile. The refusal comes from the server, after
    // the user has already answered Yes.
    wxTEST_DIALOG(SendCommand(segundo.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El cliente ya tiene un perfil de riesgo"));
    // No transaction may stay open after the refused insert, or later commands would run inside
    // it.
    EXPECT_EQ(TransactionDepth, 0);
    // The record still counts as changed and as new, so another save is possible: the one below
    // asks its question again.
    EXPECT_EQ(segundo->Record().Modified, 1);
    EXPECT_EQ(segundo->Record().NotFound, 1);
    // Client 2's existing profile keeps its level 1; the high level chosen here did not reach it.
    EXPECT_EQ(Stored(2), "1");
    // Answering No writes nothing and keeps what was chosen.
    wxTEST_DIALOG(SendCommand(segundo.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(segundo->ClienteID(), 2);
}

// Edits client 5's profile from the list, then opens client 2's by double click and cancels it.
TEST_F(ClientePLDTest, EditingAProfileChangesOnlyItsLevel)
{
    SetTestClock(2031, 1, 15);
    Grid list(new dlgClientePLDGrid(nullptr));
    wxGrid* grid = list->List().Grid();
    // The grid has rows but none is chosen yet, so the command is refused and no editor opens.
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));

    const int row = RowOf(grid, 1, Key(5));
    ASSERT_GE(row, 0);
    // The id is read now, before the save refills the grid, to build the commands expected below.
    const std::string id = Utf8(grid->GetCellValue(row, 0));
    // The click is what chooses the row; the edit command works on that choice.
    ClickRow(grid, row);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgClientePLD>([&](dlgClientePLD* e) {
                      EXPECT_FALSE(e->Clave()->IsEnabled()) << "a profile's client is fixed";
                      EXPECT_EQ(Utf8(e->Clave()->GetValue()), Key(5));
                      EXPECT_EQ(Utf8(e->Nombre()->GetValue()), "O'BRIEN GARCÍA PATRICK");
                      EXPECT_EQ(Utf8(e->NivelRiesgo()->GetValue()), "MEDIO");
                      {
                          BoxRecorder boxes;
                          SendCommand(e, kGuardar);
                          EXPECT_TRUE(boxes.shown.empty()) << "unchanged: nothing asked";
                      }
                      PickEntry(e->NivelRiesgo(), kAlto);
                      SendCommand(e, kGuardar);
                      return e->GetReturnCode();
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    const std::vector<std::string> lines = echo.Lines();
    EXPECT_TRUE(Has(lines, "SELECT * FROM sclientepld(" + id + ");"));
    // The profile's id, then its client, 5, unchanged, and the new level 3.
    EXPECT_TRUE(Has(lines, "select uclientepld(" + id + ", 5, 3);"));
    EXPECT_EQ(lines.back(), "select * from sclientepldgrid(2031, 1);");
    // The row is looked up again by key, as the refill rebuilt the rows and the earlier number may
    // no longer hold.
    EXPECT_EQ(Utf8(grid->GetCellValue(RowOf(grid, 1, Key(5)), 3)), "ALTO");
    EXPECT_EQ(list->List().SelectedRow(), -1) << "nothing stays chosen after the refill";
    // The update is dated by the test clock, January 2031, so November 2026 must still answer from
    // the history.
    EXPECT_EQ(LevelIn(2026, 11, 5), "MEDIO") << "the earlier months keep their level";

    // A double click opens the row's profile too; closed without saving, the list is the period's again.
    echo.Clear();
    wxTEST_DIALOG(ClickRow(grid, RowOf(grid, 1, Key(2)), wxEVT_GRID_CELL_LEFT_DCLICK),
                  DriveDialog<dlgClientePLD>([&](dlgClientePLD* e) {
                      EXPECT_EQ(e->ClienteID(), 2);
                      return wxID_CANCEL;
                  }));
    // The refill does not depend on a save: it follows the editor's closing even when cancelled.
    EXPECT_EQ(echo.Lines().back(), "select * from sclientepldgrid(2031, 1);");
}

// Goes through a search by client, a search given up, a period that is not a number and a server
// failure, checking what the grid holds after each.
TEST_F(ClientePLDTest, TheListsSearchesAndRefusals)
{
    SetTestClock(2031, 1, 15);
    Grid list(new dlgClientePLDGrid(nullptr));
    wxGrid* grid = list->List().Grid();
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(list.get(), kBuscar), ChooseClient("O'BRIEN"));
    // The list is asked for by the chosen client's key, not by the year and month still shown.
    EXPECT_TRUE(Has(echo.Lines(), "select * from sclientepldgrid('" + Key(5) + "');"));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{Key(5)}));

    // Closed without a choice: nothing is sent, the list stays.
    echo.Clear();
    wxTEST_DIALOG(SendCommand(list.get(), kBuscar), ChooseClient(nullptr));
    // The search may send commands of its own, so just those that ask for the list are ruled out.
    for (const std::string& line : echo.Lines()) EXPECT_EQ(line.find("sclientepldgrid"), std::string::npos) << line;
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{Key(5)}));

    // A period typed without digits is sent as 0, which the database refuses.
    list->Periodo()->ChangeValue("xx");
    echo.Clear();
    wxTEST_DIALOG(SendCommand(list.get(), kActualizar),
                  ExpectMessage("Error", "El periodo 0 del ejercicio 2031 no es válido"));
    // The year stays as shown, 2031; the letters in the period become 0 and are not stopped in the
    // window.
    EXPECT_EQ(echo.Lines().front(), "select * from sclientepldgrid(2031, 0);");
    EXPECT_EQ(grid->GetNumberRows(), 0) << "the server's message instead of rows";

    // A failing list function: its message, and no rows.
    list->Periodo()->ChangeValue("1");
    // The grid is filled first, so that its being empty after the failure shows the rows were
    // removed.
    SendCommand(list.get(), kActualizar);
    ASSERT_EQ(grid->GetNumberRows(), 4);
    // This replaces the call with two integers, the month's list; the one by key takes text and is
    // untouched. Its single column is no obstacle, since the exception comes before a row is
    // given.
    AdminExec("CREATE FUNCTION zt_stub.sclientepldgrid(integer, integer) RETURNS TABLE (a text) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Perfiles no disponibles'; END $$;");
    wxTEST_DIALOG(SendCommand(list.get(), kActualizar), ExpectMessage("Error", "Perfiles no disponibles"));
    EXPECT_EQ(grid->GetNumberRows(), 0);
}
