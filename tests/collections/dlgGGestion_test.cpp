// The collection actions of a client and their editor, driven under the display against the database: the
// list of the demo member's actions, the refusals of New and Edit, the new action saved and listed, the
// editor's checks and the server's refusals, and the texts' bounds.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "collections/TablonTestSupport.h"
#include "collections/dlgGGestion.h"
#include "collections/dlgGestion.h"
#include "common/dlgBusqueda.h"

namespace {

// The ids are sent straight to one window, so the same number can serve twice: 10005 searches when
// it goes to the list and saves when it goes to the editor.
const int kBuscar = 10005, kNuevo = 10006, kEditar = 10007;
const int kGuardar = 10005;

using List = WindowPtr<dlgGGestion>;
using Editor = WindowPtr<dlgGestion>;

std::vector<std::string> Row(wxGrid* grid, int row)
{
    std::vector<std::string> out;
    for (int c = 0; c < grid->GetNumberCols(); ++c) out.push_back(Utf8(grid->GetCellValue(row, c)));
    return out;
}

// Hands the grid a made-up mouse event and returns once its handlers have run, so the choice, or
// the editor a double click opens, has been dealt with before the next line of the test. The
// column is fixed at 1, a visible one, since column 0 is hidden.
void Click(dlgGGestion* d, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    wxGridEvent event(d->Grid()->GetId(), type, d->Grid(), row, 1);
    d->Grid()->ProcessWindowEvent(event);
}

void Search(dlgGGestion* d, const std::string& key)
{
    // ChangeValue raises no text event, so only the command on the next line starts the search.
    d->Clave()->ChangeValue(FromLatin1(key));
    SendCommand(d, kBuscar);
}

// The editor's save answered Yes, then "Registro Exitoso".
int SaveYes(dlgGestion* e)
{
    // The hook answers the dialogs strictly in this order; a message that is missing, extra or
    // worded otherwise fails the test. It nests inside the hook that drives the editor, and the
    // return code read afterwards is what the driving lambda hands back as the editor's result.
    wxTEST_DIALOG(SendCommand(e, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    return e->GetReturnCode();
}

// The demo's member with the overdue loan (client 9, loan PI00002) and her two recorded actions.
class GestionTest : public TablonWindowTest
{
protected:
    void SetUp() override
    {
        TablonWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it must be
        // asked for here; otherwise the catalogue and the loan would be read without a working
        // database.
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogEventos();
        // The loan's id is looked up because only its number is known beforehand. It stays text
        // since it is mostly pasted into SQL and expected strings; std::stol turns it into a
        // number where an id is compared.
        m_loan = AdminScalar("SELECT prestamoid FROM prestamo WHERE noprestamo = 'PI00002'");
    }
    std::string Actions() const { return AdminScalar("SELECT count(*) FROM gestion"); }
    std::string LastAction(const char* columns) const
    {
        // concat_ws leaves out NULL columns together with their separator, so a column that
        // unexpectedly became NULL shortens the text and breaks the comparison. The last action is
        // the one with the highest gestionid, whatever its date.
        return AdminScalar(std::string("SELECT concat_ws('|', ") + columns +
                           ") FROM gestion ORDER BY gestionid DESC LIMIT 1");
    }
    std::string m_loan;
};

} // namespace

TEST_F(GestionTest, SearchListsTheClientsActionsNewestFirstWithBlankEmptyDates)
{
    List d(new dlgGGestion(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), "Gestion de cobranza");
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), "MTZ");
    EXPECT_EQ(d->Grid()->GetNumberCols(), 6);
    EXPECT_FALSE(d->Grid()->IsColShown(0)) << "the ID column is never visible";

    const std::string clave = Clave(9);
    // The highest id is taken as the newest action, which holds because of this client's two
    // actions the later dated one also has the larger id. A fixture action recorded out of date
    // order would upset the expected rows.
    const std::vector<std::string> ids = {AdminScalar("SELECT max(gestionid) FROM gestion WHERE clienteid = 9"),
                                          AdminScalar("SELECT min(gestionid) FROM gestion WHERE clienteid = 9")};
    EchoCapture echo;
    // The key is typed in lower case, yet the echo and the query below carry it as the database
    // holds it, so the search has to restore the case itself.
    Search(d.get(), Lower(clave));
    // The whole echo is compared, so one more query or another order fails. The two ids at the end
    // come in the order of the grid's rows.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Buscar cliente en base a la captura ", "Busca cliente", clave,
                                                      "SELECT * from fclientexclave('" + clave + "');",
                                                      "SELECT * from sgestioncliente(9);", ids[0], ids[1]}));
    EXPECT_EQ(d->ClienteID(), 9);
    EXPECT_EQ(Utf8(d->Nombre()->GetValue()), "RODRÍGUEZ JIMÉNEZ CARMEN");
    ASSERT_EQ(d->Grid()->GetNumberRows(), 2);
    // An action without a validity date shows a single space in that column, not an empty text.
    // The other dates appear as day/month/year although the database gives them year first.
    EXPECT_EQ(Row(d->Grid(), 0),
              (std::vector<std::string>{ids[0], "ADM", "05/12/2026", "PI00002", " ", "VISITA DOMICILIARIA"}));
    EXPECT_EQ(Row(d->Grid(), 1),
              (std::vector<std::string>{ids[1], "GES", "25/11/2026", "PI00002", "02/12/2026", "PROMESA DE PAGO"}));
    EXPECT_FALSE(d->Grid()->IsEditable());

    // A client without actions: an empty list.
    Search(d.get(), Clave(3));
    EXPECT_EQ(d->ClienteID(), 3);
    // The two rows of client 9 must be gone: a search replaces the list even when it finds no
    // action.
    EXPECT_EQ(d->Grid()->GetNumberRows(), 0);
}

TEST_F(GestionTest, NewAndEditRefuseWithoutAClientOrAChosenAction)
{
    List d(new dlgGGestion(nullptr));
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), ExpectMessage("Error", "Debe seleccionar primeramente al cliente !!!"));
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
    // Each button echoes its own name and then refuses, so these two lines alone prove that the
    // check comes before any query.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Nuevo", "Editar"})) << "no command goes out";

    // A chosen action is forgotten by the next search, even of the same client.
    Search(d.get(), Clave(9));
    Click(d.get(), 1);
    EXPECT_EQ(d->SelectedRow(), 1);
    EXPECT_GT(d->SelectedGestionID(), 0);
    Search(d.get(), Clave(9));
    // -1 is the row and 0 the action id when nothing is chosen; row 0 is a valid choice, so it
    // cannot stand for none.
    EXPECT_EQ(d->SelectedRow(), -1);
    EXPECT_EQ(d->SelectedGestionID(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));

    // The preset prefix names no client: the search dialog; closed without a choice, nothing is chosen.
    Click(d.get(), 0);
    d->Clave()->ChangeValue("MTZ");
    wxTEST_DIALOG(SendCommand(d.get(), kBuscar), DriveDialog<dlgBusqueda>([](dlgBusqueda*) { return wxID_CANCEL; }));
    EXPECT_EQ(Utf8(d->Clave()->GetValue()), "MTZ");
    // Client 9 and a chosen row were in place just before, so these zeros show that a cancelled
    // search drops them instead of falling back on them. New and Edit then refuse as they did at
    // the start.
    EXPECT_EQ(d->ClienteID(), 0);
    EXPECT_EQ(d->Grid()->GetNumberRows(), 0);
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), ExpectMessage("Error", "Debe seleccionar primeramente al cliente !!!"));
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
}

TEST_F(GestionTest, ANewActionWithQuotesAndAccentsIsSavedAndListedFirst)
{
    // The clock must be set before the editor opens: the test never touches the action's date, and
    // 2026-12-14 is expected both in the saved row and in the list.
    SetTestClock(2026, 12, 14);
    List d(new dlgGGestion(nullptr));
    Search(d.get(), Clave(9));
    // The apostrophe and the semicolon would break a carelessly quoted SQL literal, and the
    // accented letters have to survive the change from UTF-8 to Latin-1.
    const std::string texto = "O'Brien dijo \"pagaré\" el día 20; ñandú";
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), DriveDialog<dlgGestion>([&](dlgGestion* e) {
                      EXPECT_EQ(Utf8(e->Gestor()->GetValue()), "ADMINISTRADOR DEL SISTEMA");
                      // A single loan is offered but not picked by itself; the field stays empty
                      // until the user chooses. An entry is the loan's number followed by its
                      // balance.
                      EXPECT_EQ(Utf8(e->Prestamo()->GetValue()), "");
                      EXPECT_EQ(e->Prestamo()->GetCount(), 1u);
                      EXPECT_EQ(Utf8(e->Prestamo()->GetString(0)), "PI00002 6,000.00");
                      PickEntry(e->Prestamo(), 0);
                      EXPECT_EQ(e->PrestamoID(), std::stol(m_loan));
                      // The event is found by how its entry begins, so the test does not depend on
                      // its place in the catalogue.
                      PickEntry(e->Evento(), EntryStartingWith(e->Evento(), "LLAMADA"));
                      e->Texto()->ChangeValue(wxString::FromUTF8(texto.c_str()));
                      e->Resultado()->ChangeValue(wxString::FromUTF8("Contestó la hija"));
                      e->FechaVigencia()->SetValue(wxDateTime(21, wxDateTime::Dec, 2026));
                      return SaveYes(e);
                  }));
    // The values follow the column list: tipo 0, event 1, client 9, serie ADM and so on, down to
    // activa 1 and atendida 0. The test sets neither flag, so these are the values a new action
    // starts with. The text must come back exactly as typed, with no doubled quote left in it.
    EXPECT_EQ(LastAction("tipo, eventoid, clienteid, serie, prestamoid, fechagestion, texto, resultado, "
                         "fechavigencia, activa, atendida"),
              Latin1(("0|1|9|ADM|" + m_loan + "|2026-12-14|" + texto + "|Contestó la hija|2026-12-21|1|0").c_str()));
    const std::string id = AdminScalar("SELECT max(gestionid) FROM gestion");
    const std::vector<std::string> lines = echo.Lines();
    // A fatal check, since the next lines index the first three entries. What the save echoes
    // after them is left open.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Nuevo");
    EXPECT_EQ(lines[1], "ClienteID ---> 9");
    EXPECT_EQ(lines[2], "SELECT * from sprestamosvigentes(9);");
    // No search is sent after the save, so the third row shows that the list reads itself again.
    // The new action comes first because 14/12 is later than 05/12.
    ASSERT_EQ(d->Grid()->GetNumberRows(), 3);
    EXPECT_EQ(Row(d->Grid(), 0),
              (std::vector<std::string>{id, "ADM", "14/12/2026", "PI00002", "21/12/2026", "LLAMADA TELEFONICA"}));
}

TEST_F(GestionTest, AnExistingActionSavedUntouchedKeepsItsLoan)
{
    List d(new dlgGGestion(nullptr));
    Search(d.get(), Clave(9));
    Click(d.get(), 1);
    const std::string id = std::to_string(d->SelectedGestionID());
    // Taken before the editor opens, to be compared with the same columns after a save that
    // changes nothing.
    const std::string before = AdminScalar("SELECT concat_ws('|', eventoid, serie, prestamoid, fechagestion, texto, "
                                           "resultado, fechavigencia) FROM gestion WHERE gestionid = " + id);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), DriveDialog<dlgGestion>([&](dlgGestion* e) {
                      EXPECT_EQ(Utf8(e->Gestor()->GetValue()), "MARTHA LUCÍA REYES CAMPOS");
                      // A recorded action shows the loan's number alone, without the balance that
                      // the list entries carry. The text therefore equals no entry, and the save
                      // has to keep the loan's id without finding it again through the list.
                      EXPECT_EQ(Utf8(e->Prestamo()->GetValue()), "PI00002");
                      EXPECT_EQ(Utf8(e->Evento()->GetValue()), "PROMESA DE PAGO");
                      EXPECT_EQ(ReportDate(e->FechaGestion()).TextoSQL, std::string("2026-11-25"));
                      EXPECT_EQ(ReportDate(e->FechaVigencia()).TextoSQL, std::string("2026-12-02"));
                      EXPECT_EQ(Utf8(e->Texto()->GetValue()), "LLAMADA AL CELULAR: LA SOCIA DICE QUE LE PAGAN EL VIERNES");
                      return SaveYes(e);
                  }));
    EXPECT_EQ(AdminScalar("SELECT concat_ws('|', eventoid, serie, prestamoid, fechagestion, texto, resultado, "
                          "fechavigencia) FROM gestion WHERE gestionid = " + id),
              before);
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Editar");
    EXPECT_EQ(lines[1], "query SELECT * FROM sgestion(" + id + ");");
    // The user still reads "Registro Exitoso", but with nothing changed no update command may go
    // out.
    for (const std::string& line : lines) EXPECT_EQ(line.find("ugestion"), std::string::npos) << line;
    EXPECT_EQ(d->SelectedRow(), 1) << "the same client: the choice stays";

    // A double click edits too: another event is an update of that action alone.
    wxTEST_DIALOG(Click(d.get(), 1, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgGestion>([&](dlgGestion* e) {
                      PickEntry(e->Evento(), EntryStartingWith(e->Evento(), "CONVENIO"));
                      return SaveYes(e);
                  }));
    // Only the event was picked: it becomes 6 while the loan keeps its id.
    EXPECT_EQ(AdminScalar("SELECT eventoid || '|' || prestamoid FROM gestion WHERE gestionid = " + id), "6|" + m_loan);
    EXPECT_EQ(Row(d->Grid(), 1)[5], "CONVENIO DE PAGO");
}

TEST_F(GestionTest, TheChecksComeInOrderAndNothingIsWritten)
{
    // A user missing from the catalogue: the action starts without a collector.
    gSerie = "ZZZ";
    const std::string before = Actions();
    // Client 9, action id 0 and an empty record open the editor on a new action. It is not shown
    // modally here, so the commands go to it directly and it survives each refusal.
    Editor e(new dlgGestion(nullptr, 9, 0, cGestion()));
    EXPECT_EQ(Utf8(e->Gestor()->GetValue()), "");
    // Each step below cures just the fault that was reported, so the next message shows which
    // check follows: event, then collector, then loan, and the question last.
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Error", "No ha especificado el evento"));
    PickEntry(e->Evento(), 0);
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Error", "No ha especificado la serie"));
    PickEntry(e->Gestor(), EntryStartingWith(e->Gestor(), "MARTHA"));
    // The pick alone writes the collector's code into the record, before any save.
    EXPECT_STREQ(e->Gestion().Serie, "GES");
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Error", "No ha especificado el prestamo"));
    PickEntry(e->Prestamo(), 0);
    // No to the question: still nothing.
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Actions(), before);
    // Answering No must not leave a transaction open.
    EXPECT_EQ(TransactionDepth, 0);
}

// A loan entry the list no longer holds when it is read again on the pick (a payment changed its balance
// meanwhile) names no loan: the loan picked before is not kept, and the save asks for one.
TEST_F(GestionTest, APickTheListNoLongerHoldsNamesNoLoan)
{
    Editor e(new dlgGestion(nullptr, 9, 0, cGestion()));
    PickEntry(e->Prestamo(), 0);
    ASSERT_EQ(e->PrestamoID(), std::stol(m_loan));
    // The stub returns the same loan id and number, only with another balance. The entry picked
    // reads "PI00002 6,000.00" while the fresh list holds "PI00002 5,000.00", so the texts no
    // longer match.
    AdminExec("CREATE FUNCTION zt_stub.sprestamosvigentes(integer) RETURNS TABLE (prestamoid integer, noprestamo "
              "text, saldoinsoluto numeric) LANGUAGE sql AS $$ SELECT " + m_loan + ", 'PI00002'::text, 5000.00 $$;");
    PickEntry(e->Prestamo(), 0);
    ASSERT_EQ(e->PrestamoID(), 0);
    // The event is checked before the loan, so it has to be filled in for the loan's message to
    // appear.
    PickEntry(e->Evento(), 0);
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Error", "No ha especificado el prestamo"));
}

TEST_F(GestionTest, TheTextsTakeTheirRecordsWidths)
{
    Editor e(new dlgGestion(nullptr, 9, 0, cGestion()));
    for (auto [field, width] : {std::make_pair(e->Texto(), 255u), std::make_pair(e->Resultado(), 257u)}) {
        // One character short of the limit, so that of the two written next the first fits and the
        // second does not: for 255, 254 x's and the 'a' fill the field and the 'b' is dropped.
        field->ChangeValue(wxString('x', width - 1));
        // Without this the letters could land before the x's, and the check on the last character
        // would say nothing.
        field->SetInsertionPointEnd();
        field->WriteText("ab");
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(field->GetValue().length(), width) << "one character more is refused";
        EXPECT_EQ(field->GetValue().Last(), 'a');
    }
}

TEST_F(GestionTest, ALoanOrEventUnknownToTheDatabaseShowsItsMessageAndKeepsWhatWasTyped)
{
    const std::string before = Actions();
    // An event the catalogue still holds but the database no longer has.
    cEvento gone = CatalogoEventos.at(1);
    gone.EventoID = 99;
    std::snprintf(gone.Nombre, sizeof gone.Nombre, "%s", "EVENTO RETIRADO");
    CatalogoEventos[99] = gone;
    {
        Editor e(new dlgGestion(nullptr, 9, 0, cGestion()));
        PickEntry(e->Prestamo(), 0);
        PickEntry(e->Evento(), EntryStartingWith(e->Evento(), "EVENTO RETIRADO"));
        e->Texto()->ChangeValue("Visita pendiente");
        // Set to a known value, so that finding 0 after the refused save shows that the save did
        // not end the dialog.
        e->SetReturnCode(0);
        wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Error", "El evento 99 no existe"));
        EXPECT_EQ(e->GetReturnCode(), 0) << "the editor stays open";
        EXPECT_EQ(Utf8(e->Texto()->GetValue()), "Visita pendiente");
        EXPECT_EQ(e->Gestion().NotFound, 1) << "still a new action";
        EXPECT_EQ(TransactionDepth, 0);
    }
    // The map outlives this test, so the made-up event is taken out again.
    CatalogoEventos.erase(99);

    // A loan the list offered that the database does not know.
    AdminExec("CREATE FUNCTION zt_stub.sprestamosvigentes(integer) RETURNS TABLE (prestamoid integer, noprestamo "
              "text, saldoinsoluto numeric) LANGUAGE sql AS $$ SELECT 999999, 'PX99999'::text, 100.00 $$;");
    Editor e(new dlgGestion(nullptr, 9, 0, cGestion()));
    PickEntry(e->Prestamo(), 0);
    PickEntry(e->Evento(), 0);
    // The loan's id is not 0, so the editor's own checks pass and the question is asked; only the
    // server can refuse it.
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "El préstamo 999999 no existe"));
    EXPECT_EQ(Utf8(e->Prestamo()->GetValue()), "PX99999 100.00");
    EXPECT_EQ(Actions(), before);
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(GestionTest, TheClientsActionsComeNewestFirst)
{
    // Two more on the same day as the newest (the later one first), one without a date (last), and one of
    // another client (absent).
    AdminExec("SELECT igestion(0, 1, 'ADM', " + m_loan + ", '2026-12-05', 'a', '', '', 1, 0);"
              "SELECT igestion(0, 4, 'GES', " + m_loan + ", '2026-12-05', 'b', '', '2026-12-31', 1, 0);"
              "SELECT igestion(0, 5, 'ADM', " + m_loan + ", '', 'c', '', '', 1, 0);"
              "SELECT igestion(0, 1, 'ADM', (SELECT prestamoid FROM prestamo WHERE clienteid = 10 LIMIT 1), "
              "'2026-12-20', 'd', '', '', 1, 0);");
    // string_agg has no ORDER BY, so the text keeps the order in which the function returns its
    // rows. On 05/12 the three actions come by descending id: b, a, then the older one. concat_ws
    // omits missing dates, which is why the last entry has neither.
    EXPECT_EQ(AdminScalar("SELECT string_agg(concat_ws(' ', serie, fechagestion, noprestamo, fechavigencia, evento), "
                          "',') FROM sgestioncliente(9)"),
              "GES 2026-12-05 PI00002 2026-12-31 CARTA DE COBRANZA,ADM 2026-12-05 PI00002 LLAMADA TELEFONICA,"
              "ADM 2026-12-05 PI00002 VISITA DOMICILIARIA,GES 2026-11-25 PI00002 2026-12-02 PROMESA DE PAGO,"
              "ADM PI00002 VISITA A AVALES");
    // Client 0, the list's value for no client, must match no action.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sgestioncliente(0)"), "0");
}
