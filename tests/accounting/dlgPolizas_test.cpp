// The journal entry list against the database: the filters it opens on and the exact select they send, a
// select that fails, new and edit through the entry editor, cancellation by reversal and its refusals, the
// copy with its refusals, and the printed entry.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "accounting/EntryWindowTestSupport.h"
#include "accounting/PolizaTestSupport.h"
#include "accounting/dlgCopiarPoliza.h"
#include "accounting/dlgPoliza.h"
#include "accounting/dlgPolizas.h"
#include "common/Command.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"
#include "model/cChequera.h"
#include "model/cMoviBanco.h"
#include "shell/MenuCommands.h"
#include "support/SecondBranch.h"
#include "support/DialogInput.h"
#include "support/FilterRow.h"

namespace {

// Command ids for SendCommand, repeated here as plain numbers, so a renumbering in the list window
// has to be carried over by hand. The copy window has a numbering of its own: the bare 2 sent to
// it below registers the copy, while 2 sent to the list is kEditar.
const int kActualizar = 0, kNueva = 1, kEditar = 2, kPdf = 3, kCopiar = 8, kCancelar = 9;

// The helpers check the window from outside: what it shows is read from its grid and controls,
// what was stored is read from the database with SQL, and what it sent is read from the echo.
// Entries are posted before the window is built, so that its opening fill already lists them.
class dlgPolizasTest : public EntryWindowTest
{
protected:
    // A manual entry of June 2026: a debit of the amount on stationery against the petty cash.
    static cPoliza PostJune(const char* concepto, double amount, int day = 10)
    {
        // Both lines carry the same amount on opposite sides, so the entry balances: 100 adds 100
        // to 540104 and takes 100 from 110102. Several tests rely on a window with untouched
        // filters listing it, so the type and the month must stay those the window opens on.
        return Post("D", 2026, 6, day, concepto,
                    {Line("540104", amount, 0, "FAC-1", "PAPELERIA"), Line("110102", 0, amount, "", "CAJA")});
    }

    // The event type is a parameter so that the same helper can send a double click. The event
    // goes to column 1 because column 0, which holds the entry's id, has no width.
    static void Click(dlgPolizas& d, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
    {
        ClickCell(d.Grid(), row, type, 1);
    }
    // The grid row of an entry; -1 when it is not listed.
    static int RowOf(dlgPolizas& d, int32_t id)
    {
        // The id is compared as text with the hidden first column. A refill can move an entry to
        // another row, so tests look the row up again from the id instead of keeping a row number
        // across commands.
        for (int r = 0; r < d.Grid()->GetNumberRows(); ++r)
            if (d.Grid()->GetCellValue(r, 0) == wxString::Format("%d", id)) return r;
        return -1;
    }
    static void ClickEntry(dlgPolizas& d, int32_t id)
    {
        // A fatal assertion in a void helper returns from the helper alone. An entry that is not
        // listed therefore fails the test without a click on row -1, and the calling test goes on
        // with its next statement.
        const int row = RowOf(d, id);
        ASSERT_GE(row, 0) << "entry " << id << " is not listed";
        Click(d, row);
    }
    // The last command the window echoed bare (the fill's select).
    static std::string LastSelect(const EchoCapture& echo)
    {
        // A later match overwrites an earlier one, and an empty result means that no fill ran
        // while this capture was alive. Tests use that both ways: not empty proves a refill, empty
        // proves the list was left alone. The capture has to be created after the window, or the
        // opening fill would count too.
        std::string last;
        for (const std::string& line : echo.Lines())
            if (line.rfind("select * from spolizas(", 0) == 0) last = line;
        return last;
    }
    // Both sides are checked because the window keeps its own row number besides the grid's
    // highlighted rows, and the two could disagree after a refill.
    static bool NothingSelected(dlgPolizas& d) { return d.SelectedRow == -1 && d.Grid()->GetSelectedRows().empty(); }

    // The argument is whatever follows FROM, so it may carry joins, a WHERE or a function call, as
    // in Count("rpolizaxml(0)"). The count comes back as text; comparisons are made between
    // strings unless a test converts it with stoi.
    std::string Count(const std::string& sql) const { return Scalar("SELECT count(*) FROM " + sql); }
    // Each account's balance over every period, "account:balance".
    std::string Balances() const
    {
        // The fixed account order and the cast to two decimals make two snapshots comparable as
        // plain strings. An account with no lines gives 0.00 through coalesce instead of a null,
        // which would drop it from the string.
        return Scalar("SELECT string_agg(c || ':' || (SELECT coalesce(sum(cargo - abono), 0)::numeric(18,2) FROM "
                      "movipoliza m WHERE rtrim(m.cuenta) = c), ',' ORDER BY c) FROM (VALUES ('110102'), ('540104')) "
                      "AS v (c)");
    }
    std::string StoredLines(int32_t id) const
    {
        // The lines are joined in the order they were stored, without the entry's id or the line
        // ids, so an entry and its copy give equal strings exactly when accounts, amounts,
        // references and order agree.
        return Scalar("SELECT string_agg(rtrim(cuenta) || ':' || cargo || ':' || abono || ':' || referencia, ',' "
                      "ORDER BY movipolizaid) FROM movipoliza WHERE polizaid = " + std::to_string(id));
    }
    static void ClosePeriod(int y, int m)
    {
        // The closing is committed so that it stands on its own before the window is used, and
        // Echo::None keeps its command out of the echoed text that tests inspect.
        BeginTransaction();
        RunCommand(FormatCommand("select * from pcierraperiodo(1, %i, %i, 'ADM');", y, m), Echo::None);
        CommitTransaction();
    }
    std::string PeriodText(int y, int m) const
    {
        // The server words the period itself, so an expected message takes the text from the same
        // function instead of repeating its format here.
        return Scalar("SELECT ztextoperiodo(periodoid) FROM periodo WHERE sucursalid = 1 AND ejercicio = " +
                      std::to_string(y) + " AND periodo = " + std::to_string(m));
    }
};

} // namespace

TEST_F(dlgPolizasTest, MenuOpensTheListOnTheLoginBranchMonthDiarioAndTheUsersSerie)
{
    // The clock is set before the window exists because the year and month filters take their
    // first values from it: 20 January 2026 must show as 2026 and 1.
    SetTestClock(2026, 1, 20);
    EchoCapture echo;
    // The window is opened through the menu table and not by its constructor, so this also checks
    // that command 44 leads to this dialog.
    const MenuRow* row = FindDialogCommand(44);
    ASSERT_NE(row, nullptr);
    std::unique_ptr<wxDialog> window(row->open(nullptr));
    auto* d = dynamic_cast<dlgPolizas*>(window.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Utf8(d->GetTitle()), "Polizas");
    EXPECT_EQ(Utf8(d->Sucursal()->GetValue()), "MATRIZ");
    EXPECT_EQ(Utf8(d->Ejercicio()->GetValue()), "2026");
    EXPECT_EQ(Utf8(d->Periodo()->GetValue()), "1");
    EXPECT_EQ(Utf8(d->Tipo()->GetValue()), "Diario");
    EXPECT_EQ(Utf8(d->Serie()->GetValue()), "ADM");
    EXPECT_EQ(FilterRow(d->Ejercicio()->GetParent()),
              (std::vector<std::string>{"any '   Sucursal:'", "10008 list", "any '  Ejercicio:'", "any [5]",
                                        "any '  Periodo:'", "any [3]", "any '  Tipo:'", "10009 list",
                                        "any '  Serie:'", "any [3]"}));
    const std::vector<std::string> lines = echo.Lines();
    // The select has to be the line right after the fill's heading. Both assertions guard the
    // dereference below, since the heading could be absent or be the last line echoed.
    auto fill = std::find(lines.begin(), lines.end(), "Llena Grid");
    ASSERT_NE(fill, lines.end());
    ASSERT_NE(fill + 1, lines.end());
    EXPECT_EQ(*(fill + 1), "select * from spolizas(1,2026,1,'ADM','D');");

    wxGrid* g = d->Grid();
    ASSERT_EQ(g->GetNumberCols(), 8);
    // The id column is present but has zero width: the user does not see it, while the lookup of
    // an entry's row depends on it.
    EXPECT_EQ(g->GetColSize(0), 0);
    EXPECT_EQ(Utf8(g->GetColLabelValue(7)), "Referencia");
    // The expected count is built from the tables and not from spolizas, so a wrong filter inside
    // that function would show up here.
    EXPECT_EQ(std::to_string(g->GetNumberRows()),
              Count("poliza z JOIN periodo p USING (periodoid) WHERE p.sucursalid = 1 AND p.ejercicio = 2026 AND "
                    "p.periodo = 1 AND z.tipo = 'D' AND z.serie = 'ADM'"));
    const int32_t apertura = std::stoi(Scalar("SELECT polizaid FROM poliza WHERE concepto = 'SALDOS INICIALES'"));
    const int r = RowOf(*d, apertura);
    ASSERT_GE(r, 0);
    EXPECT_EQ(Utf8(g->GetCellValue(r, 1)), "MATRIZ");
    EXPECT_EQ(Utf8(g->GetCellValue(r, 2)), "01/01/2026");
    EXPECT_EQ(Utf8(g->GetCellValue(r, 3)), "ADM");
    EXPECT_EQ(Utf8(g->GetCellValue(r, 4)), "D");
    EXPECT_EQ(Utf8(g->GetCellValue(r, 5)), "1");
    EXPECT_EQ(Utf8(g->GetCellValue(r, 6)), "SALDOS INICIALES");
    EXPECT_EQ(Utf8(g->GetCellValue(r, 7)), "");
    EXPECT_FALSE(g->IsEditable());
    EXPECT_TRUE(NothingSelected(*d));
}

TEST_F(dlgPolizasTest, FiltersSendExactlyWhatTheyShow)
{
    // The second branch is inserted first and the catalog loaded after it, because a catalog
    // loaded earlier could not contain the new row. Both come before the window is built, whose
    // branch filter is used below.
    const int32_t otra = AddSecondBranch(m_dbName);
    LoadCatalogSucursales();
    PostJune("PAPELERIA DE JUNIO", 100);
    dlgPolizas d(nullptr);
    struct Case
    {
        const char* sucursal;
        const char* ejercicio;
        const char* periodo;
        const char* tipo;
        const char* serie;
        // The cases cover the conversions from shown text to argument: the consolidated choice
        // goes out as branch 0, the type as one character ('<' for <TODAS>, 'D' for Diario), a
        // year or month that is not a number as 0, and the quote in O'B doubled so that it stays
        // inside the SQL literal.
        const char* command;
        std::string rows; // SQL count of the rows expected
    } cases[] = {
        {"<CONSOLIDADO>", "2026", "3", "<TODAS>", "", "select * from spolizas(0,2026,3,'','<');",
         Count("poliza z JOIN periodo p USING (periodoid) WHERE p.ejercicio = 2026 AND p.periodo = 3")},
        {"MATRIZ", "2026", "6", "Diario", "ADM", "select * from spolizas(1,2026,6,'ADM','D');",
         Count("poliza z JOIN periodo p USING (periodoid) WHERE p.sucursalid = 1 AND p.ejercicio = 2026 AND "
               "p.periodo = 6 AND z.tipo = 'D' AND z.serie = 'ADM'")},
        {"MATRIZ", "dos mil", "junio", "Ingreso", "ADM", "select * from spolizas(1,0,0,'ADM','I');", "0"},
        {"MATRIZ", "2026", "6", "Orden", "O'B", "select * from spolizas(1,2026,6,'O''B','O');", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ShowChoiceText(d.Sucursal(), c.sucursal);
        ShowChoiceText(d.Tipo(), c.tipo);
        // ChangeValue sets the text without sending a text event, so changing the filters sets off
        // no handler and the select examined below belongs to the explicit kActualizar.
        d.Ejercicio()->ChangeValue(c.ejercicio);
        d.Periodo()->ChangeValue(c.periodo);
        d.Serie()->ChangeValue(c.serie);
        // A new capture for each case keeps the previous case's select from being taken for this
        // one's.
        EchoCapture echo;
        SendCommand(&d, kActualizar);
        EXPECT_EQ(LastSelect(echo), c.command);
        EXPECT_EQ(std::to_string(d.Grid()->GetNumberRows()), c.rows);
    }
    // The consolidated March holds the second branch's own entry, under its name.
    ShowChoiceText(d.Sucursal(), "<CONSOLIDADO>");
    // The loop ends with the filters on type Orden, series O'B and branch MATRIZ, so all five are
    // set again before the consolidated month is listed.
    ShowChoiceText(d.Tipo(), "<TODAS>");
    d.Ejercicio()->ChangeValue("2026");
    d.Periodo()->ChangeValue("3");
    d.Serie()->ChangeValue("");
    SendCommand(&d, kActualizar);
    const int r = RowOf(d, otra);
    ASSERT_GE(r, 0);
    EXPECT_EQ(d.Grid()->GetCellValue(r, 1), FromLatin1(SecondBranch::Nombre));
    EXPECT_EQ(Utf8(d.Grid()->GetCellValue(r, 6)), SecondBranch::ConceptoPoliza);
}

TEST_F(dlgPolizasTest, AFailingSelectShowsTheServersMessageAndEmptiesTheList)
{
    const cPoliza p = PostJune("PAPELERIA DE JUNIO", 100);
    dlgPolizas d(nullptr);
    ASSERT_GE(RowOf(d, p.PolizaID), 0);
    // A row is selected first, so that the check below proves the failing fill dropped a selection
    // that really existed.
    Click(d, RowOf(d, p.PolizaID));
    // The replacement repeats the parameter types and the returned columns. With other parameter
    // types PostgreSQL would add an overload and leave the working function in place, and with
    // other columns it would reject the replacement.
    AdminExec("CREATE OR REPLACE FUNCTION spolizas(psucursalid integer, pejercicio integer, pperiodo integer, "
              "pserie text, ptipo text) RETURNS TABLE (polizaid integer, sucursal varchar, fecha date, serie varchar, "
              "tipo character(1), numero integer, concepto varchar) LANGUAGE plpgsql AS $$ BEGIN "
              "RAISE EXCEPTION 'Las polizas no pueden leerse ahora'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", "Las polizas no pueden leerse ahora"));
    // The failure empties the rows but leaves the filters as typed, so the user can send the same
    // query again.
    EXPECT_EQ(d.Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(NothingSelected(d));
    EXPECT_EQ(Utf8(d.Periodo()->GetValue()), "6");
    EXPECT_EQ(Utf8(d.Serie()->GetValue()), "ADM");
    // With nothing listed, the commands on an entry refuse.
    wxTEST_DIALOG(SendCommand(&d, kCancelar), ExpectMessage("Error", "Seleccione el registro a Editar"));
}

TEST_F(dlgPolizasTest, NuevaOpensTheEditorWithNoLeftoverLines)
{
    const cPoliza p = PostJune("PAPELERIA DE JUNIO", 100);
    dlgPolizas d(nullptr);
    Click(d, RowOf(d, p.PolizaID));
    // Lines of an entry opened earlier are still in the buffer.
    MovimientosPoliza[0] = Line("540104", 5, 0);
    // The two lines stand for an entry viewed before. The editor works on this same global buffer,
    // so without clearing it a new entry would start with someone else's 5.00 debit and credit.
    MovimientosPoliza[1] = Line("110102", 0, 5);
    EchoCapture echo;
    // The callback runs while the editor is open and its return value closes it. NotFound 1
    // together with id 0 marks an entry that is not stored yet.
    wxTEST_DIALOG(SendCommand(&d, kNueva), DriveDialog<dlgPoliza>([](dlgPoliza* e) {
                      EXPECT_TRUE(MovimientosPoliza.empty());
                      EXPECT_EQ(e->Entry().NotFound, 1);
                      EXPECT_EQ(e->Entry().PolizaID, 0);
                      EXPECT_EQ(e->Grid()->GetCellValue(0, 1), "");
                      return wxID_CANCEL;
                  }));
    // The editor was cancelled and the list is read again all the same, which also drops the row
    // clicked earlier.
    EXPECT_NE(LastSelect(echo), "");
    EXPECT_TRUE(NothingSelected(d));
}

TEST_F(dlgPolizasTest, EditarAndDoubleClickOpenTheClickedEntry)
{
    const cPoliza a = PostJune("PAPELERIA A", 100, 10);
    const cPoliza b = PostJune("PAPELERIA B", 200, 11);
    dlgPolizas d(nullptr);
    wxTEST_DIALOG(SendCommand(&d, kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));

    // The id and the amount are captured by value because the inner callback is returned and runs
    // later, when this lambda's parameters no longer exist.
    auto expectEntry = [](int32_t id, double amount) {
        return DriveDialog<dlgPoliza>([id, amount](dlgPoliza* e) {
            EXPECT_EQ(e->Entry().PolizaID, id);
            EXPECT_EQ(MovimientosPoliza.size(), 2u);
            EXPECT_DOUBLE_EQ(MovimientosPoliza[0].Cargo, amount);
            return wxID_CANCEL;
        });
    };
    ClickEntry(d, a.PolizaID);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(&d, kEditar), expectEntry(a.PolizaID, 100));
    EXPECT_NE(LastSelect(echo), "");
    EXPECT_TRUE(NothingSelected(d));
    // The refill after the first edit cleared the selection, so the second edit needs a click of
    // its own. Its amount of 200 also shows that the buffer was reloaded and does not still hold
    // entry A's 100.
    ClickEntry(d, b.PolizaID);
    wxTEST_DIALOG(SendCommand(&d, kEditar), expectEntry(b.PolizaID, 200));
}

// The keyboard's row stays on A; the double click edits the row it lands on.
TEST_F(dlgPolizasTest, DoubleClickEditsTheRowClickedAndRefills)
{
    const cPoliza a = PostJune("PAPELERIA A", 100, 10);
    const cPoliza b = PostJune("PAPELERIA B", 200, 11);
    dlgPolizas d(nullptr);
    // The cursor and the selection are both put on A, so that an implementation reading either of
    // them, and not the row of the double click, would open the wrong entry and fail on B's id.
    d.Grid()->SetGridCursor(RowOf(d, a.PolizaID), 1);
    Click(d, RowOf(d, a.PolizaID));
    EchoCapture echo;
    const int32_t idB = b.PolizaID;
    wxTEST_DIALOG(Click(d, RowOf(d, b.PolizaID), wxEVT_GRID_CELL_LEFT_DCLICK),
                  DriveDialog<dlgPoliza>([idB](dlgPoliza* e) {
                      EXPECT_EQ(e->Entry().PolizaID, idB);
                      EXPECT_DOUBLE_EQ(MovimientosPoliza[0].Cargo, 200);
                      return wxID_CANCEL;
                  }));
    EXPECT_NE(LastSelect(echo), "");
    EXPECT_TRUE(NothingSelected(d));
}

TEST_F(dlgPolizasTest, CancelarReversesTheEntryAndListsTheReversal)
{
    // The snapshot is taken before posting. The entry moves 540104 by 350.75 and 110102 by
    // -350.75, and the reversal has to bring both back to exactly this string.
    const std::string before = Balances();
    const cPoliza p = PostJune("PAPELERIA POR CANCELAR", 350.75);
    // Without this check the final comparison would also hold if the posting had never reached the
    // two accounts.
    ASSERT_NE(Balances(), before);
    dlgPolizas d(nullptr);
    const int rows = d.Grid()->GetNumberRows();

    // No: the list is refreshed, nothing is cancelled.
    ClickEntry(d, p.PolizaID);
    {
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(&d, kCancelar), ExpectMessage("Pregunta", "Cancelar la Poliza ?", wxID_NO));
        EXPECT_NE(LastSelect(echo), "");
    }
    EXPECT_TRUE(NothingSelected(d));
    EXPECT_EQ(Scalar("SELECT cancelada FROM poliza WHERE polizaid = " + std::to_string(p.PolizaID)), "f");

    ClickEntry(d, p.PolizaID);
    EchoCapture echo;
    // The expected dialogs are listed in the order they must appear: the question first, then the
    // success message.
    wxTEST_DIALOG(SendCommand(&d, kCancelar), ExpectMessage("Pregunta", "Cancelar la Poliza ?", wxID_YES),
                  ExpectMessage("Mensaje", "Registro Exitoso"));
    // The first command captured must be the cancellation, with the user's series as its second
    // argument; at() throws if nothing was sent at all.
    EXPECT_EQ(echo.Commands().at(0), "SELECT * FROM pcancelapoliza(" + std::to_string(p.PolizaID) + ",'ADM');");
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(Scalar("SELECT cancelada FROM poliza WHERE polizaid = " + std::to_string(p.PolizaID)), "t");
    const int32_t reversal =
        std::stoi(Scalar("SELECT polizaid FROM poliza WHERE cancelaa = " + std::to_string(p.PolizaID)));
    // One row more, not the same number: the cancelled entry stays in the list and its reversal
    // joins it under the same filters.
    ASSERT_EQ(d.Grid()->GetNumberRows(), rows + 1);
    const int r = RowOf(d, reversal);
    ASSERT_GE(r, 0);
    // Searching backwards from position 0 makes this a prefix test, so the concept may go on after
    // the number of the entry it reverses.
    EXPECT_EQ(Utf8(d.Grid()->GetCellValue(r, 6)).rfind("CANCELACION DE LA POLIZA D-" + std::to_string(p.Numero), 0), 0u);
    EXPECT_EQ(Balances(), before);
    EXPECT_TRUE(NothingSelected(d));
}

// After a click on A the user moves to the next entry, B, with the arrow key, the grid's cursor or B's row
// label: the cancellation reverses B, the entry the list shows as current, and leaves A.
TEST_F(dlgPolizasTest, CancelarActsOnTheRowTheKeyboardOrALabelMovedTo)
{
    struct Case
    {
        const char* what;
        std::function<void(wxGrid*, int from, int to)> move;
    } cases[] = {
        {"arrow key",
         [](wxGrid* g, int from, int to) {
             // The key event is handed straight to the grid, so the test needs neither focus nor a
             // real keyboard. The direction follows the rows, because B may be listed above or
             // below A.
             wxKeyEvent key(wxEVT_KEY_DOWN);
             key.m_keyCode = to > from ? WXK_DOWN : WXK_UP;
             key.SetEventObject(g);
             g->ProcessWindowEvent(key);
         }},
        {"grid cursor", [](wxGrid* g, int, int to) { g->SetGridCursor(to, 1); }},
        {"row label",
         [](wxGrid* g, int, int to) {
             // Column -1 is how the grid reports a click on a row label, so a handler cannot take
             // a valid column from this event.
             wxGridEvent label(g->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, g, to, -1);
             g->ProcessWindowEvent(label);
         }},
    };
    // The day goes up with each posting: the first case uses 10 and 11, the second 12 and 13, the
    // third 14 and 15. The cases share one database, and separate days keep each pair next to each
    // other in the list.
    int day = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cPoliza a = PostJune("PAPELERIA A", 100, day++);
        const cPoliza b = PostJune("PAPELERIA B", 200, day++);
        dlgPolizas d(nullptr);
        const int rowA = RowOf(d, a.PolizaID), rowB = RowOf(d, b.PolizaID);
        ASSERT_GE(rowA, 0);
        // A single arrow key moves one row, so the key case can reach B only if the two entries
        // are neighbours.
        ASSERT_EQ(std::abs(rowB - rowA), 1) << "the two entries are listed one after the other";
        // A click puts the cursor on the row it lands on.
        d.Grid()->SetGridCursor(rowA, 1);
        Click(d, rowA);
        c.move(d.Grid(), rowA, rowB);
        ASSERT_EQ(RowOf(d, b.PolizaID), rowB);
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(&d, kCancelar), ExpectMessage("Pregunta", "Cancelar la Poliza ?", wxID_YES),
                      ExpectMessage("Mensaje", "Registro Exitoso"));
        EXPECT_EQ(echo.Commands().at(0), "SELECT * FROM pcancelapoliza(" + std::to_string(b.PolizaID) + ",'ADM');");
        EXPECT_EQ(Scalar("SELECT cancelada FROM poliza WHERE polizaid = " + std::to_string(b.PolizaID)), "t");
        EXPECT_EQ(Scalar("SELECT cancelada FROM poliza WHERE polizaid = " + std::to_string(a.PolizaID)), "f");
        EXPECT_TRUE(NothingSelected(d));
    }
}

TEST_F(dlgPolizasTest, CancelarRefusalsRollBackAndLeaveTheList)
{
    // An entry of a closed period.
    const cPoliza cerrada = Post("D", 2026, 5, 14, "PAPELERIA DE MAYO", {Line("540104", 80, 0), Line("110102", 0, 80)});
    // The period is closed after the entry is posted into it, since the entry has to exist in May
    // before May stops accepting changes.
    ClosePeriod(2026, 5);
    // An entry owned by a bank deposit.
    cChequera chequera;
    chequera.ChequeraID = 1;
    chequera.Load();
    ASSERT_EQ(chequera.NotFound, 0);
    // The lines travel in the global buffer and not as an argument, so what the previous posting
    // left there has to go before the deposit's own two lines are set.
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line(chequera.Cuenta, 900, 0, "TRANSFERENCIA");
    MovimientosPoliza[1] = Line("210101", 0, 900);
    cPoliza banco = Header("I", 2026, 6, 15, "DEPOSITO BANCARIO");
    cMoviBanco deposito;
    deposito.SetSerie("ADM");
    deposito.SetFecha(cFecha().Set(2026, 6, 15));
    deposito.ChequeraID = chequera.ChequeraID;
    deposito.SetTipoMovimiento("DE");
    deposito.SetNoDocumento("DEP");
    deposito.SetBeneficiario("ENTIDAD");
    // The amount of the bank movement equals the debit on the bank account, 900, so the movement
    // and its entry agree.
    deposito.Importe = 900;
    StoreDeposit(banco, deposito);

    struct Case
    {
        int32_t id;
        const char* periodo;
        const char* tipo;
        std::string message;
    } cases[] = {
        {cerrada.PolizaID, "5", "Diario",
         Latin1("No se realizo la cancelación de la poliza !!!\nEl periodo ") + PeriodText(2026, 5) +
             Latin1(" está cerrado")},
        {banco.PolizaID, "6", "Ingreso",
         Latin1("No se realizo la cancelación de la poliza !!!\nLa poliza pertenece a un movimiento bancario: "
                "cancele el movimiento")},
    };
    dlgPolizas d(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each entry lives under other filters, May Diario and June Ingreso, so the list has to be
        // moved to the right month and type before the entry can be clicked.
        d.Periodo()->ChangeValue(c.periodo);
        ShowChoiceText(d.Tipo(), c.tipo);
        SendCommand(&d, kActualizar);
        const int rows = d.Grid()->GetNumberRows();
        const std::string polizas = Count("poliza");
        const std::string balances = Balances();
        ClickEntry(d, c.id);
        EchoCapture echo;
        // The expected text is put together in Latin-1 and converted to UTF-8 for the comparison.
        // It is kept in a named string because the expectation receives a pointer into it.
        const std::string message = std::string(FromLatin1(c.message).utf8_str());
        wxTEST_DIALOG(SendCommand(&d, kCancelar), ExpectMessage("Pregunta", "Cancelar la Poliza ?", wxID_YES),
                      ExpectMessage("Error", message.c_str()));
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Count("poliza"), polizas);
        EXPECT_EQ(Balances(), balances);
        EXPECT_EQ(Scalar("SELECT cancelada FROM poliza WHERE polizaid = " + std::to_string(c.id)), "f");
        // The list is left as it was, not refilled.
        EXPECT_EQ(LastSelect(echo), "");
        EXPECT_EQ(d.Grid()->GetNumberRows(), rows);
    }
}

TEST_F(dlgPolizasTest, CopiarMakesTheNextNumberOfTheNewMonthWithTheSameLines)
{
    // The two debits, 4000 and 150.5, add up to the single credit of 4150.5. Three lines with
    // different accounts and references make a lost or reordered line visible in the comparison
    // further down.
    const cPoliza p = Post("D", 2026, 6, 10, "RENTA DE JUNIO",
                           {Line("540103", 4000, 0, "REC-6", "RENTA"), Line("540104", 150.5, 0, "", "COPIAS"),
                            Line("110102", 0, 4150.5, "", "CAJA")});
    dlgPolizas d(nullptr);
    wxTEST_DIALOG(SendCommand(&d, kCopiar), ExpectMessage("Error", "Seleccione la poliza a Copiar"));

    // Answering No leaves the copy window open and copies nothing.
    const std::string polizas = Count("poliza");
    ClickEntry(d, p.PolizaID);
    wxTEST_DIALOG(SendCommand(&d, kCopiar), DriveDialog<dlgCopiarPoliza>([](dlgCopiarPoliza* c) {
                      // The question is answered No while the copy window is open, so its return
                      // code must not be 1, the value that means copied. The callback then closes
                      // the window with cancel.
                      SendCommand(c, 2);
                      EXPECT_NE(c->GetReturnCode(), 1);
                      return wxID_CANCEL;
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Count("poliza"), polizas);
    EXPECT_TRUE(NothingSelected(d));

    // The next number is asked for before the copy is made; afterwards the server would answer
    // with the one following it. The arguments are branch 1, type D and July 2026, the month the
    // copy is dated in.
    const std::string siguiente = Scalar("SELECT fnopolizasiguiente(1, 'D', 2026, 7)");
    ClickEntry(d, p.PolizaID);
    EchoCapture echo;
    const int32_t source = p.PolizaID;
    wxTEST_DIALOG(SendCommand(&d, kCopiar), DriveDialog<dlgCopiarPoliza>([source](dlgCopiarPoliza* c) {
                      EXPECT_EQ(c->PolizaID, source);
                      EXPECT_EQ(Utf8(c->GetTitle()), "Copiar poliza");
                      EXPECT_EQ(Utf8(c->Serie()->GetValue()), "ADM");
                      // The date alone moves the copy to July; the series stays as the window
                      // proposed it.
                      c->Fecha()->SetValue(wxDateTime(15, wxDateTime::Jul, 2026));
                      SendCommand(c, 2);
                      return c->GetReturnCode();
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Copia Exito", ("ADM-" + siguiente).c_str()));
    EXPECT_NE(echo.Text().find("query SELECT * from pcopiapoliza(" + std::to_string(p.PolizaID) + ",'ADM','2026-07-15');"),
              std::string::npos);
    EXPECT_EQ(TransactionDepth, 0);
    const std::string copia = Scalar("SELECT polizaid FROM poliza WHERE fecha = '2026-07-15' AND numero = " + siguiente +
                                     " AND tipo = 'D' AND sucursalid = 1");
    ASSERT_NE(copia, "");
    // The source and the copy are compared by their stored lines, so a copy with the right number
    // but different amounts, references or order would fail.
    EXPECT_EQ(StoredLines(std::stoi(copia)), StoredLines(p.PolizaID));
    EXPECT_EQ(Scalar("SELECT concepto FROM poliza WHERE polizaid = " + copia), "RENTA DE JUNIO");
    EXPECT_TRUE(NothingSelected(d));
}

// A copy whose entry cannot be read back is still made once: the window closes as copied, so no second F10 can
// post the entry again.
TEST_F(dlgPolizasTest, ACopyThatCannotBeReadBackClosesAsCopied)
{
    const cPoliza p = PostJune("PAPELERIA DE JUNIO", 60, 12);
    dlgPolizas d(nullptr);
    ClickEntry(d, p.PolizaID);
    const int polizas = std::stoi(Count("poliza"));
    // The failing function is put in after the entry is posted and listed, so those steps still
    // work and the error arises once the copy window is in use.
    FailFunction("spoliza", "integer", "TABLE (polizaid integer)", "poliza no disponible");
    wxTEST_DIALOG(SendCommand(&d, kCopiar), DriveDialog<dlgCopiarPoliza>([](dlgCopiarPoliza* c) {
                      c->Fecha()->SetValue(wxDateTime(15, wxDateTime::Jul, 2026));
                      SendCommand(c, 2);
                      // The code is 1 although an error was shown: the copy is already stored, and
                      // a window left open would invite a second one.
                      EXPECT_EQ(c->GetReturnCode(), 1);
                      return c->GetReturnCode();
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES), ExpectMessage("Error", "poliza no disponible"));
    EXPECT_EQ(std::stoi(Count("poliza")), polizas + 1);
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(dlgPolizasTest, CopiarRefusalsShowTheReasonAndStoreNothing)
{
    const cPoliza abierta = PostJune("PAPELERIA DE JUNIO", 60, 12);
    const cPoliza cancelada = PostJune("PAPELERIA CANCELADA", 70, 13);
    CancelPoliza("ADM", cancelada.PolizaID);
    // July is closed and August is not. The open entry aimed at July can fail only for the period,
    // and the cancelled entry aimed at August only for its cancellation, so each message has one
    // cause.
    ClosePeriod(2026, 7);
    struct Case
    {
        int32_t id;
        int month;
        std::string message;
    } cases[] = {
        {abierta.PolizaID, 7,
         Latin1("¡¡¡ No se pudo copiar la poliza !!!\nEl periodo ") + PeriodText(2026, 7) + Latin1(" está cerrado")},
        {cancelada.PolizaID, 8,
         Latin1("¡¡¡ No se pudo copiar la poliza !!!\nLa poliza D-") + std::to_string(cancelada.Numero) +
             Latin1(" está cancelada")},
    };
    dlgPolizas d(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string polizas = Count("poliza");
        const std::string lineas = Count("movipoliza");
        ClickEntry(d, c.id);
        const std::string message = std::string(FromLatin1(c.message).utf8_str());
        const int month = c.month;
        wxTEST_DIALOG(SendCommand(&d, kCopiar), DriveDialog<dlgCopiarPoliza>([month](dlgCopiarPoliza* w) {
                          // wxDateTime counts its months from 0, so month 7 becomes 6, which is
                          // July.
                          w->Fecha()->SetValue(wxDateTime(15, static_cast<wxDateTime::Month>(month - 1), 2026));
                          SendCommand(w, 2);
                          EXPECT_NE(w->GetReturnCode(), 1);
                          return wxID_CANCEL;
                      }),
                      ExpectMessage("Pregunta", "Registrar ?", wxID_YES), ExpectMessage("Error", message.c_str()));
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Count("poliza"), polizas);
        EXPECT_EQ(Count("movipoliza"), lineas);
    }
}

// A copy is a new manual entry: made of an entry a process posted, or of a reversal, it would book that money a
// second time behind the process (a till's cash, a loan's accrued interest, a year's result closed twice).
// Those are refused and nothing is written; a manual entry copies.
TEST_F(dlgPolizasTest, CopiarCopiesManualEntriesOnly)
{
    const cPoliza manual = PostJune("PAPELERIA DE JUNIO", 60, 12);
    const cPoliza cancelada = PostJune("PAPELERIA CANCELADA", 70, 13);
    CancelPoliza("ADM", cancelada.PolizaID);
    const std::string reversal = Scalar("SELECT polizaid FROM poliza WHERE cancelaa = " +
                                        std::to_string(cancelada.PolizaID));
    // A loan in status 3 or 4 is picked from the demo data, and the seventh column of the result
    // holds the id of the entry that the accrual posted. That id is copied to a string before the
    // result is released.
    RunCommand("select * from devengaprestamo(" +
                   Scalar("SELECT min(prestamoid) FROM prestamo WHERE estatusprestamoid IN (3, 4)") + ");",
               Echo::None);
    ASSERT_EQ(ResultRows(), 1);
    const std::string accrual = ResultValue(0, 6);
    SetSessionResult(nullptr);
    ASSERT_FALSE(accrual.empty()) << "the demo loan in arrears has interest to accrue";
    // Last year with an income of its own, closed: its closing entry in period 13.
    AdminExec("INSERT INTO ejercicio (sucursalid, ejercicio) VALUES (1, 2025);"
              "INSERT INTO periodo (sucursalid, ejercicio, periodo, fechainicial, fechafinal, abierto, serie) "
              "SELECT 1, 2025, n, f.inicial, f.final, true, 'ADM' FROM generate_series(1, 13) n "
              "CROSS JOIN LATERAL zfechasperiodo(2025, n) f");
    // The income gives the year a result to close. It has to be posted before the next statement
    // closes periods 1 to 12; period 13 is left open for the closing entry.
    Post("D", 2025, 2, 14, "INTERESES DE FEBRERO", {Line("110101", 400, 0), Line("410101", 0, 400)});
    AdminExec("SELECT pcierraperiodo(1, 2025, n, 'ADM') FROM generate_series(1, 12) n");
    BeginTransaction();
    RunCommand("select * from pcierraejercicio('320401', 'ADM', 2025);", Echo::None);
    SetSessionResult(nullptr);
    CommitTransaction();
    const std::string closing = Scalar("SELECT polizaid FROM poliza WHERE origen = 'CIERRE'");

    const std::string no = Latin1("¡¡¡ No se pudo copiar la poliza !!!\nLa poliza ");
    // It gives the type and number as the refusal messages write them, for example D-12, read from
    // the entry itself because the numbers of process entries are not known in advance.
    auto named = [this](const std::string& id) {
        return Scalar("SELECT tipo || '-' || numero FROM poliza WHERE polizaid = " + id);
    };
    const std::string till = Scalar("SELECT min(polizaid) FROM poliza WHERE origen = 'CAJA'");
    const std::string bank = Scalar("SELECT min(polizaid) FROM movibanco WHERE NOT cancelado");
    // This number stays right for the whole table because the manual entry is the first case and
    // the only one that copies.
    const std::string siguiente = Scalar("SELECT fnopolizasiguiente(1, 'D', 2026, 7)");
    struct Case
    {
        const char* what;
        std::string id;
        std::string message; // Latin-1; the copy's number when it copies
        bool copies;
    } cases[] = {
        {"a manual entry", std::to_string(manual.PolizaID), "ADM-" + siguiente, true},
        {"a till posting", till, no + named(till) + " fue generada por un proceso, no puede copiarse", false},
        {"an accrual", accrual, no + named(accrual) + " fue generada por un proceso, no puede copiarse", false},
        {"a year's closing", closing, no + named(closing) + " fue generada por un proceso, no puede copiarse", false},
        {"a reversal", reversal, no + named(reversal) + Latin1(" es una cancelación, no puede copiarse"), false},
        {"a bank movement's entry", bank,
         no + named(bank) + " pertenece a un movimiento bancario, no puede copiarse", false},
    };
    dlgPolizas d(nullptr);
    // An empty series lists entries of any series, so an entry posted by a process is found
    // whichever series it carries.
    d.Serie()->ChangeValue("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.id.empty());
        // The list of the entry's own month and type.
        const std::vector<std::vector<std::string>> rows = AdminRows(
            "SELECT p.ejercicio, p.periodo, z.tipo FROM poliza z JOIN periodo p USING (periodoid) WHERE z.polizaid = " +
            c.id);
        ASSERT_EQ(rows.size(), 1u);
        const std::vector<std::string>& where = rows[0];
        d.Ejercicio()->ChangeValue(where[0]);
        d.Periodo()->ChangeValue(where[1]);
        ShowChoiceText(d.Tipo(), where[2] == "D" ? "Diario" : where[2] == "I" ? "Ingreso" : "Egreso");
        SendCommand(&d, kActualizar);
        const std::string polizas = Count("poliza");
        const std::string lineas = Count("movipoliza");
        // The lines of the source are counted before copying: a successful copy must add exactly
        // that many, and a refusal must add 0.
        const int copied = c.copies ? std::stoi(Count("movipoliza WHERE polizaid = " + c.id)) : 0;
        ClickEntry(d, std::stoi(c.id));
        const std::string message = std::string(FromLatin1(c.message).utf8_str());
        const bool copies = c.copies;
        wxTEST_DIALOG(SendCommand(&d, kCopiar), DriveDialog<dlgCopiarPoliza>([copies](dlgCopiarPoliza* w) {
                          w->Fecha()->SetValue(wxDateTime(15, wxDateTime::Jul, 2026));
                          SendCommand(w, 2);
                          // Comparing the two truth values covers both outcomes in one check: code
                          // 1 is required when the case copies and forbidden when it is refused.
                          EXPECT_EQ(w->GetReturnCode() == 1, copies);
                          return copies ? w->GetReturnCode() : static_cast<int>(wxID_CANCEL);
                      }),
                      ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage(c.copies ? "Copia Exito" : "Error", message.c_str()));
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(Count("poliza"), std::to_string(std::stoi(polizas) + (c.copies ? 1 : 0)));
        EXPECT_EQ(Count("movipoliza"), std::to_string(std::stoi(lineas) + copied));
    }
}

TEST_F(dlgPolizasTest, PdfPrintsTheClickedEntryWithItsLinesAndSums)
{
    // The name carries an accent and an ampersand on purpose: the accent must survive the change
    // from Latin-1 to UTF-8, and the ampersand must survive the XML the printing goes through. The
    // chart is loaded again afterwards so that the new account is known when the entry is posted.
    AdminExec(Latin1("INSERT INTO catalogo (cuenta, acumulaa, nombre, rubro, naturaleza, tipo) "
                     "VALUES ('540108', '5401', 'CAFÉ & GALLETAS DE JUNTAS', 4, 0, 1)"));
    LoadChart();
    const cPoliza p = Post("D", 2026, 6, 18, Latin1("JUNTA DE CONSEJO: CAFÉ & AÑO NUEVO").c_str(),
                           {Line("540108", 1234.5, 0, "T-77", Latin1("CAFETERÍA").c_str()),
                            Line("110102", 0, 1234.5, "", "CAJA")});
    TestDirectory here; // "polizas.pdf" is one name for every test running at once
    dlgPolizas d(nullptr);
    wxTEST_DIALOG(SendCommand(&d, kPdf), ExpectMessage("Error", "Seleccione el registro"));

    // Documents opened earlier are forgotten first, so the count of one below can only come from
    // this command.
    ClearOpenedDocuments();
    ClickEntry(d, p.PolizaID);
    EchoCapture echo;
    SendCommand(&d, kPdf);
    EXPECT_NE(echo.Text().find("SELECT * FROM rpolizaxml(" + std::to_string(p.PolizaID) + ");\n"), std::string::npos);
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(Utf8(OpenedDocuments()[0]), "polizas.pdf");
    ASSERT_EQ(PdfPages("polizas.pdf"), 1);
    const std::string text = PdfText("polizas.pdf");
    char numero[16];
    // The printed number is padded with zeros to six digits, so entry 12 appears as 000012. The
    // same text is reused below to find the number in the reversal's legend.
    std::snprintf(numero, sizeof numero, "%06d", p.Numero);
    const std::string usuario = std::string(FromLatin1(Scalar("SELECT nombre FROM usuario WHERE serie = 'ADM'")).utf8_str());
    for (const std::string& expected :
         {std::string("DIARIO"), std::string(numero), std::string("18/06/2026"), std::string("540108"),
          std::string("CAFÉ & GALLETAS DE JUNTAS"), std::string("JUNTA DE CONSEJO: CAFÉ & AÑO NUEVO"),
          std::string("CAFETERÍA"), std::string("110102"), std::string("FONDO FIJO DE CAJA"), std::string("T-77"),
          std::string("SUMAS"), std::string("1,234.50"), std::string("ELABORÓ"), std::string("REVISÓ"),
          std::string("AUTORIZÓ"), usuario, std::string("Página 1/1")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("CANCELADA"), std::string::npos);

    // A cancelled entry says so, and its reversal names the entry it reverses; an unknown id has no row.
    CancelPoliza("ADM", p.PolizaID);
    const std::string reversal = Scalar("SELECT polizaid FROM poliza WHERE cancelaa = " + std::to_string(p.PolizaID));
    // These two checks read the XML straight from the server without printing it. That text is
    // still Latin-1, so the accented legend is searched for in Latin-1, unlike the UTF-8 text
    // taken from the PDF.
    EXPECT_NE(Scalar("SELECT * FROM rpolizaxml(" + std::to_string(p.PolizaID) + ")").find("CANCELADA"), std::string::npos);
    EXPECT_NE(Scalar("SELECT * FROM rpolizaxml(" + reversal + ")").find(Latin1("CANCELA LA PÓLIZA DIARIO ") + numero),
              std::string::npos);
    EXPECT_EQ(Count("rpolizaxml(0)"), "0");
}

TEST_F(dlgPolizasTest, PdfOfALongEntryRunsOverPagesWithTheTableHeadRepeated)
{
    MovimientosPoliza.clear();
    for (int i = 0; i < 119; ++i)
        MovimientosPoliza[i] = Line("540104", 10, 0, ("R-" + std::to_string(i + 1)).c_str(), "LINEA DE PAPELERIA");
    // The credit balances the 119 debits of 10, which make 1190. The references run from R-1 at
    // index 0 to R-119 at index 118, so this last line is the 120th and has none.
    MovimientosPoliza[119] = Line("110102", 0, 1190, "", "CAJA");
    cPoliza p = Header("D", 2026, 6, 19, "PAPELERIA DEL SEMESTRE");
    p.Insert();
    // The stored lines are counted first, so that a short printout is not blamed on the report
    // when the lines never reached the database.
    ASSERT_EQ(Count("movipoliza WHERE polizaid = " + std::to_string(p.PolizaID)), "120");
    TestDirectory here;
    dlgPolizas d(nullptr);
    ClickEntry(d, p.PolizaID);
    SendCommand(&d, kPdf);
    const int pages = PdfPages("polizas.pdf");
    // The exact number of pages depends on the layout, so the test asks for at least two and uses
    // the real count in the footers it looks for.
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const std::string text = PdfText("polizas.pdf", page);
        EXPECT_NE(text.find("Referencia"), std::string::npos);
        EXPECT_NE(text.find("Cargo"), std::string::npos);
        EXPECT_NE(text.find("Página " + std::to_string(page) + "/" + std::to_string(pages)), std::string::npos);
    }
    const std::string last = PdfText("polizas.pdf", pages);
    // The last debit, the total and the signatures must all be on the final page: the sums close
    // the table once instead of being printed as a page subtotal that ends early.
    EXPECT_NE(last.find("R-119"), std::string::npos);
    EXPECT_NE(last.find("1,190.00"), std::string::npos);
    EXPECT_NE(last.find("ELABORÓ"), std::string::npos);
}
