// The watch lists: the search that finds contained texts without case or accents, the person editor (capitals,
// the list type kept, the texts bounded), deleting, the selection after each refill, and a refused search.
#include <gtest/gtest.h>
#include "model/ClienteSupport.h"
#include "prevention/PldListTestSupport.h"
#include "prevention/dlgListaPLD.h"
#include "prevention/dlgPersonasExpuestas.h"
#include "support/FilterRow.h"

namespace {

const int kActualizar = 10005, kNuevo = 10006, kEditar = 10007, kEliminar = 10008;
// The same number as kNuevo: the editor saves on 10006 while the list opens a new person on it.
// Which one happens depends on the window the command is sent to.
const int kGuardar = 10006;

using List = WindowPtr<dlgPersonasExpuestas>;
using Editor = WindowPtr<dlgListaPLD>;

// Searches can be run directly as a command or through the window's filters, and entries can be
// added without the editor. That lets a test store texts the editor would have changed, such as
// small letters.
class PersonasTest : public PldListTest
{
protected:
    // Ids of the entries a search gives, in its order.
    std::vector<std::string> Found(const char* nombre, const char* paterno, const char* materno)
    {
        // The literals are UTF-8 and are turned into Latin1 for the command. They go in through
        // FormatCommand rather than by joining strings, as one filter holds a quote: o'bri.
        RunCommand(FormatCommand("select * from spersonasexpuestas('%s', '%s', '%s');", Latin1(nombre),
                                 Latin1(paterno), Latin1(materno)),
                   Echo::None);
        std::vector<std::string> ids;
        // The values are copied into strings before the session's result is released below.
        for (int r = 0; r < ResultRows(); ++r) ids.push_back(ResultValue(r, 0));
        SetSessionResult(nullptr);
        return ids;
    }
    // Adds an entry as it stands (texts UTF-8) and returns its id.
    std::string Add(int tipo, const char* nombre, const char* paterno, const char* materno, const char* alias = "")
    {
        // Dollar quoting lets O'BRIEN stand without doubling its quote. The row goes straight into
        // the table, so neither capitals nor lengths are handled by the insert function.
        const std::string sql = "INSERT INTO listapld (tipolistapldid, nombre, paterno, materno, alias) VALUES (" +
                                std::to_string(tipo) + ", $q$" + nombre + "$q$, $q$" + paterno + "$q$, $q$" + materno +
                                "$q$, $q$" + alias + "$q$) RETURNING listapldid";
        return AdminScalar(Latin1(sql.c_str()));
    }
    // The column may be any SQL expression over the entry, such as a concat_ws of several columns.
    // It is joined into the statement as it stands.
    std::string Stored(const std::string& id, const char* column) const
    {
        return AdminScalar(std::string("SELECT ") + column + " FROM listapld WHERE listapldid = " + id);
    }
    void Filter(dlgPersonasExpuestas* w, const char* nombre, const char* paterno, const char* materno)
    {
        // ChangeValue raises no text event, so the command sent at the end is what starts the
        // search.
        w->FiltroNombre()->ChangeValue(wxString::FromUTF8(nombre));
        w->FiltroPaterno()->ChangeValue(wxString::FromUTF8(paterno));
        w->FiltroMaterno()->ChangeValue(wxString::FromUTF8(materno));
        SendCommand(w, kActualizar);
    }
};

} // namespace

TEST_F(PersonasTest, EveryFilterGivenIsContainedInItsFieldWhateverCaseAndAccents)
{
    const std::string pena = Add(1, u8"JOSÉ ÁNGEL", u8"PEÑA", u8"ÁLVAREZ");
    const std::string obrien = Add(2, u8"SEÁN", "O'BRIEN", u8"MÜLLER");
    const std::string penaloza = Add(3, "LUIS", u8"PEÑALOZA", "RUIZ");
    const std::string percent = Add(5, "100% NATURAL, S.A.", "", "");
    // Counted after the four additions, so it includes them besides the entries already stored.
    const std::string total = AdminScalar("SELECT count(*) FROM listapld");
    struct Case
    {
        // The ids are expected in the search's order, and an empty list means that nothing may be
        // found.
        const char *nombre, *paterno, *materno;
        std::vector<std::string> ids;
    } cases[] = {
        {"", "pena", "", {pena, penaloza}},     // contained, without the tilde, in either case
        {"", u8"peñal", "", {penaloza}},
        {"", "", "lvar", {pena}},                // inside the word
        {u8"ángel", "pena", u8"ALVAREZ", {pena}}, // all three must hold
        {"LUIS", "pena", "", {penaloza}},
        {"", "o'bri", "", {obrien}},
        {"sean", "", "muller", {obrien}},
        {"", "  pena ", "", {pena, penaloza}},   // surrounding blanks do not count
        {"0%", "", "", {percent}},               // '%' and '_' are the user's own characters
        {"_", "", "", {}},
        {"", "pena", "xyz", {}},
    };
    for (const Case& c : cases) {
        // Names the failing case by its filters, for example "|pena|" when only the first surname
        // is given.
        SCOPED_TRACE(std::string(c.nombre) + "|" + c.paterno + "|" + c.materno);
        EXPECT_EQ(Found(c.nombre, c.paterno, c.materno), c.ids);
    }
    EXPECT_EQ(std::to_string(Found("", "", "").size()), total) << "no filter lists every entry";

    // Column 7 is the list type's name; rows by surnames, then names (accents aside).
    RunCommand("select * from spersonasexpuestas('', 'pena', '');", Echo::None);
    // The row count is asserted before rows 0 and 1 are read. PEÑA, of type 1, comes before
    // PEÑALOZA, of type 3, which gives the two list names below.
    ASSERT_EQ(ResultRows(), 2);
    EXPECT_EQ(ResultColumns(), 8);
    EXPECT_EQ(std::string(ResultValue(0, 7)), "PERSONAS POLITICAMENTE EXPUESTAS");
    EXPECT_EQ(std::string(ResultValue(1, 7)), "LISTA OFAC");
    SetSessionResult(nullptr);
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM pg_indexes WHERE tablename = 'listapld' AND indexdef LIKE "
                          "'%gin_trgm_ops%'"),
              "3")
        << "a trigram index on each unaccented field";
}

TEST_F(PersonasTest, NewPersonStoredInCapitalsAndFoundByThePartOfItsName)
{
    // Starts before the constructor because this window searches as it opens, with three empty
    // filters that bring the whole list.
    EchoCapture echo;
    List list(new dlgPersonasExpuestas(nullptr));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from spersonasexpuestas('', '', '');"}));
    EXPECT_EQ(Utf8(list->GetTitle()), "Personas politicamente expuestas");
    wxGrid* grid = list->List().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 8);
    // The id column has no width, so the user does not see it, yet its cells still hold the id
    // that tells the entries apart.
    EXPECT_EQ(grid->GetColSize(0), 0);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)), "Nombre ó razon social");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(7)), "Tipo Lista");
    EXPECT_EQ(std::to_string(grid->GetNumberRows()), AdminScalar("SELECT count(*) FROM listapld"));
    wxToolBar* tools = list->List().ToolBar();
    EXPECT_EQ(tools->GetToolPos(kActualizar), 0);
    EXPECT_EQ(tools->GetToolPos(kEliminar), 6);

    echo.Clear();
    // The expectations follow the order in which the boxes open. The question and the success
    // message appear while the editor's function is still running, inside its save, so they come
    // after the editor here.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgListaPLD>([&](dlgListaPLD* e) {
                      EXPECT_EQ(Utf8(e->GetTitle()), "Lista PLD Persona");
                      EXPECT_EQ(e->TipoLista()->GetCount(), 5u);
                      EXPECT_EQ(Utf8(e->TipoLista()->GetString(1)), "2 LISTA DE PERSONAS BLOQUEADAS");
                      EXPECT_EQ(Utf8(e->TipoLista()->GetValue()), "");
                      // Entry 1 is the second of the list and reads "2 LISTA DE PERSONAS
                      // BLOQUEADAS". The number in front, not the index, becomes the first
                      // argument of the insert.
                      PickEntry(e->TipoLista(), 1);
                      // All texts are entered in small letters so that the capitals in the command
                      // below can only come from the save, accented letters and ñ included.
                      e->Nombre()->ChangeValue(wxString::FromUTF8("seán"));
                      e->Paterno()->ChangeValue("o'brien");
                      e->Materno()->ChangeValue(wxString::FromUTF8("peña"));
                      e->Alias()->ChangeValue("el irlandes");
                      SendCommand(e, kGuardar);
                      // Hands back the code the save left, so the list goes on as it would after a
                      // real editor closes.
                      return e->GetReturnCode();
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    const std::vector<std::string> lines = echo.Lines();
    // Searched for among the lines because the list echoes its own refresh as well. The quote in
    // O'BRIEN is doubled in the command, and the stored value checked below has a single one.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        Latin1("query select * from ilistapld( 2, 'SEÁN', 'O''BRIEN', 'PEÑA', '', 'EL IRLANDES', '');")),
              lines.end());
    EXPECT_EQ(lines.back(), "select * from spersonasexpuestas('', '', '');") << "the list refreshed after it";
    // The entry just inserted is taken to be the one with the highest id.
    const std::string id = AdminScalar("SELECT max(listapldid) FROM listapld");
    EXPECT_EQ(Stored(id, "paterno"), "O'BRIEN");

    echo.Clear();
    Filter(list.get(), "", "o'bri", "");
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from spersonasexpuestas('', 'o''bri', '');",
                                                      "Actualizando datos"}));
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 0)), id);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 1)), "SEÁN");
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 7)), "LISTA DE PERSONAS BLOQUEADAS");
    // The same entry is now found by its second surname alone, with the o'bri filter emptied.
    Filter(list.get(), "", "", "pena");
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{id})) << "PEÑA by \"pena\"";
}

TEST_F(PersonasTest, EditingKeepsTheTypeShownAsItsNumber)
{
    // The demo's entry 3, of the institution's own list (type 5).
    Editor e(new dlgListaPLD(nullptr, 3));
    // The save takes the type from the number at the start of this text, so a lone "5" is enough
    // to keep it when only another field is edited.
    EXPECT_EQ(Utf8(e->TipoLista()->GetValue()), "5") << "the number alone, no entry of the list";
    EXPECT_EQ(Utf8(e->Nombre()->GetValue()), "IMPORTADORA DEL GOLFO, S.A. DE C.V.");
    {
        // The recorder lives in its own block, so it is gone before the next boxes are expected.
        BoxRecorder boxes;
        SendCommand(e.get(), kGuardar);
        EXPECT_TRUE(boxes.shown.empty()) << "unchanged: nothing asked";
    }
    e->Alias()->ChangeValue("el golfo");
    // Answered No, the save asks again the next time.
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    // Nothing was edited between the two saves: refusing the question must leave the change
    // pending, or this second save would ask nothing.
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Stored("3", "alias"), "EL GOLFO");
    EXPECT_EQ(Stored("3", "tipolistapldid"), "5");

    // An entry stored in small letters is rewritten in capitals by a save, after the question; an item chosen
    // stores the number it starts with.
    const std::string id = Add(4, "kim", "yong", "", "el joven");
    Editor lower(new dlgListaPLD(nullptr, std::stoi(id)));
    // Index 2 is the third entry, whose number 3 replaces the stored type 4. The name fields are
    // not touched, so their capitals come from the save itself.
    PickEntry(lower->TipoLista(), 2);
    wxTEST_DIALOG(SendCommand(lower.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Stored(id, "concat_ws('|', tipolistapldid, nombre, paterno, alias)"), "3|KIM|YONG|EL JOVEN");

    // A new person with only a type chosen.
    Editor nuevo(new dlgListaPLD(nullptr, -1));
    PickEntry(nuevo->TipoLista(), 0);
    // The missing name is reported instead of the question, so the user is never asked to confirm
    // a person that cannot be stored.
    wxTEST_DIALOG(SendCommand(nuevo.get(), kGuardar), ExpectMessage("Error", "No ha especificado el nombre"));
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(PersonasTest, DeletingAsksRemovesAndForgetsTheRow)
{
    // Added as UNO, then DOS, but listed as DOS, UNO: with equal names and first surnames, the
    // second surname decides the order.
    Add(5, "ZETA", "PRUEBA", "UNO");
    Add(5, "ZETA", "PRUEBA", "DOS");
    List list(new dlgPersonasExpuestas(nullptr));
    Filter(list.get(), "zeta", "", "");
    wxGrid* grid = list->List().Grid();
    ASSERT_EQ(Column(grid, 3), (std::vector<std::string>{"DOS", "UNO"}));
    // No row has been clicked since the search. Editing then shows an error, while deleting
    // without a choice stays silent, as checked further down.
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));

    // Read before deleting, because the refill takes the row away and the id is still needed for
    // the checks.
    const std::string dos = Utf8(grid->GetCellValue(0, 0));
    ClickRow(grid, 0);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar), ExpectMessage("Eliminar", "Desea eliminar la persona", wxID_YES));
    EXPECT_EQ(echo.Commands(), (std::vector<std::string>{"SELECT * from dlistapld(" + dos + ");"}));
    EXPECT_EQ(Column(grid, 3), (std::vector<std::string>{"UNO"})) << "refreshed under the same filters";
    // Checked in the table as well, since a row missing from the grid could also have been hidden
    // by the filters.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM listapld WHERE listapldid = " + dos), "0");

    // Nothing stays chosen: a second "Eliminar" asks nothing and deletes nothing.
    {
        // After the refill row 0 is UNO. A choice remembered by position would now offer to delete
        // the wrong person.
        BoxRecorder boxes;
        SendCommand(list.get(), kEliminar);
        EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_EQ(Column(grid, 3), (std::vector<std::string>{"UNO"}));
    // Answered No, the person stays.
    ClickRow(grid, 0);
    // The row had to be clicked again for the question to appear, as the refill had forgotten the
    // choice.
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar), ExpectMessage("Eliminar", "Desea eliminar la persona", wxID_NO));
    EXPECT_EQ(Column(grid, 3), (std::vector<std::string>{"UNO"}));

    // A double click opens the row's person.
    wxTEST_DIALOG(ClickRow(grid, 0, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgListaPLD>([](dlgListaPLD* e) {
                      // The second surname is the field that tells this person from the deleted
                      // one. Returning Cancel leaves the editor without a save.
                      EXPECT_EQ(Utf8(e->Materno()->GetValue()), "UNO");
                      return wxID_CANCEL;
                  }));
}

TEST_F(PersonasTest, TextsLongerThanTheirFieldNeverReachTheDatabase)
{
    Editor e(new dlgListaPLD(nullptr, -1));
    struct Field
    {
        wxTextCtrl* control;
        // The most characters each field may hold. These agree with the record's own limits
        // checked below, for example 140 for the name and 440 for the address.
        size_t length;
    } fields[] = {{e->Nombre(), 140}, {e->Paterno(), 40}, {e->Materno(), 40},
                  {e->RFC(), 15},     {e->Alias(), 199},  {e->Direccion(), 440}};
    for (const Field& f : fields) {
        // Full, then one character more: it does not stay.
        f.control->SetValue(wxString('A', f.length));
        // Pending events are run before the value is read, so a cut that a change has queued is
        // already done.
        wxTheApp->ProcessPendingEvents();
        // A different letter from the filling, so it would show even if it had replaced an "A" and
        // left the length the same.
        f.control->AppendText("Z");
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(f.control->GetValue(), wxString('A', f.length));
    }
    // A long address pasted in is cut to what the record holds.
    e->Direccion()->SetValue(wxString('A', 600));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(e->Direccion()->GetValue().length(), 440u);
    // The record keeps no more than its field either.
    cListaPLD record;
    // The setters cut and keep the beginning: 200 letters become 140, and 600 become 440.
    record.SetNombre(std::string(200, 'B').c_str());
    record.SetDireccion(std::string(600, 'C').c_str());
    EXPECT_EQ(std::string(record.Nombre), std::string(140, 'B'));
    EXPECT_EQ(std::string(record.Direccion), std::string(440, 'C'));
    // Nor does the table, whoever calls.
    EXPECT_EQ(RaisedText([] {
                  // Calls the insert function directly, past both the editor and the record. 141
                  // letters are one more than the name holds, and the database must refuse them
                  // rather than cut them.
                  RunCommand(FormatCommand("select * from ilistapld( 1, '%s', '', '', '', '', '');", std::string(141, 'D')),
                             Echo::None);
              }),
              "Un dato de la persona excede la longitud de su campo");
}

TEST_F(PersonasTest, ARefusedSearchShowsTheServersMessage)
{
    List list(new dlgPersonasExpuestas(nullptr));
    // Entries must be listed first, so that the empty grid at the end shows that the refused
    // search cleared it.
    ASSERT_GT(list->List().Grid()->GetNumberRows(), 0);
    // Takes three texts like the real search and stands in the schema searched first, so the
    // window's unchanged command reaches it.
    AdminExec("CREATE FUNCTION zt_stub.spersonasexpuestas(text, text, text) RETURNS TABLE (a text) "
              "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Listas no disponibles'; END $$;");
    wxTEST_DIALOG(SendCommand(list.get(), kActualizar), ExpectMessage("Error", "Listas no disponibles"));
    EXPECT_EQ(list->List().Grid()->GetNumberRows(), 0);
}

// The editor's controls in the order they are made (the tab order): the type list before its caption, then each
// field before its caption, with its id and the characters it takes (at most 40 are typed).
TEST_F(PersonasTest, TheEditorMakesEachControlBeforeItsCaption)
{
    Editor e(new dlgListaPLD(nullptr, -1));
    // The fields share the id 10005 and the captions share 10004, so only the order tells them
    // apart. The number in brackets is the typing limit: 40 even for the name, which can hold 140,
    // and 15 for the RFC.
    const std::vector<std::string> made = {
        "any list",  "10004 'Tipo Lista:'", "10005 [40]", "10004 'Nombre:'", "10005 [40]", "10004 'Paterno:'",
        "10005 [40]", "10004 'Materno:'",   "10005 [15]", "10004 'RFC:'",    "10005 [40]", "10004 'Alias:'",
        "10005 [40]", "10004 'Direccion :'"};
    // The row is read from the parent of the name field, the window that holds these controls as
    // its children.
    EXPECT_EQ(FilterRow(e->Nombre()->GetParent()), made);
}
