// The non-working days: the list of every branch's days in id order, a new day of the login branch or of
// another one, an edit and an unchanged save, the refusals (no concept, a second day of a branch and date)
// that keep what was typed, the deletion and its confirmation, and a concept no longer than the record.
#include "admin/CatalogWindowTestSupport.h"
#include "admin/dlgInhabil.h"
#include "admin/dlgInhabilesGrid.h"
#include "support/SecondBranch.h"
#include <gtest/gtest.h>

namespace {

// In this window "Nuevo" is 0, where the other two lists have it at 1.
const int kNuevo = 0, kEditar = 1, kEliminar = 2;
const int kGuardar = 10005;
const char *const kPregunta = "Esta Usted Seguro de Eliminar el día Inhabil";

using List = WindowPtr<dlgInhabilesGrid>;

// Rows as "id|date|concept", with the date as the grid shows it, for example "|06/01/2026|REYES
// MAGOS" after the id.
std::vector<std::string> Rows(dlgInhabilesGrid *list)
{
    return GridRows(list->List().Grid(), 3);
}

// The days as the database holds them, as the list shows them.
std::vector<std::string> StoredRows(const std::function<std::string(const std::string &)> &scalar)
{
    // The date is formatted as in the grid, so that both sides can be compared as plain text. The
    // rows are joined by line breaks, which means that a concept must not contain one.
    const std::string all = scalar("SELECT string_agg(inhabilid || '|' || to_char(fecha, 'DD/MM/YYYY') || '|' || "
                                   "concepto, E'\\n' ORDER BY inhabilid) FROM inhabil");
    std::vector<std::string> rows;
    size_t start = 0;
    // Cuts the text at each line break. An empty text still gives one empty row, so with no days
    // stored the result is not equal to an empty list.
    while (start <= all.size()) {
        const size_t end = all.find('\n', start);
        // On the last row end is npos, and substr cuts the far too large length down to what is
        // left. The database's Latin-1 text is turned into UTF-8, as the grid's rows are.
        rows.push_back(Utf8(FromLatin1(all.substr(start, end - start))));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return rows;
}

// Setting the value from code sends no event, so the change event is sent by hand; without it the
// window's handler would not hear of the new date.
void Date(dlgInhabil *d, int year, wxDateTime::Month month, int day)
{
    d->Fecha()->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year));
    wxDateEvent changed(d->Fecha(), d->Fecha()->GetValue(), wxEVT_DATE_CHANGED);
    d->Fecha()->ProcessWindowEvent(changed);
}

} // namespace

class dlgInhabilTest : public CatalogWindowTest
{
protected:
    std::vector<std::string> Stored() const
    {
        // The lambda binds AdminScalar to this test, since StoredRows takes the query function as
        // a parameter.
        return StoredRows([this](const std::string &sql) { return AdminScalar(sql); });
    }
};

TEST_F(dlgInhabilTest, TheListShowsEveryBranchsDaysInIdOrder)
{
    AddSecondBranch(m_dbName);
    // The last day inserted gets the highest id but has a date early in the year, so sorting by id
    // and sorting by date give different lists.
    AdminExec("INSERT INTO inhabil (sucursalid, fecha, concepto) VALUES (2, '2026-01-06', 'REYES MAGOS')");
    CatalogRowCounts[44] = 40; // a stale count: no row stays empty below the days
    List list(new dlgInhabilesGrid(nullptr));
    EXPECT_EQ(Utf8(list->GetTitle()), "Inhabiles");
    wxGrid *grid = list->List().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(grid->GetColSize(0), 0);
    // The id column has no width; date and concept are the two columns the user sees.
    EXPECT_EQ(grid->GetColSize(1), 200);
    EXPECT_EQ(grid->GetColSize(2), 230);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(2)), "Concepto");
    const std::vector<std::string> rows = Rows(list.get());
    EXPECT_EQ(rows, Stored());
    // The fourteen days already there and the one of branch 2: the list is not limited to the
    // login branch.
    ASSERT_EQ(rows.size(), 15u);
    // Compared from the first '|' on, because the id is generated by the database.
    EXPECT_EQ(rows.back().substr(rows.back().find('|')), "|06/01/2026|REYES MAGOS") << "by id, not by date";
    EXPECT_EQ(CatalogoInhabiles.size(), 15u);
    // Filling the list has replaced the stale 40 by the real count.
    EXPECT_EQ(CatalogRowCounts[44], 15);

    wxTEST_DIALOG(SendCommand(list.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
    EchoCapture echo;
    // Catches any message box, so that silence can be checked: without a selection "Eliminar" does
    // nothing, whereas "Editar" shows an error.
    BoxRecorder boxes;
    SendCommand(list.get(), kEliminar);
    EXPECT_TRUE(boxes.shown.empty()) << "nothing picked, nothing deleted";
    EXPECT_TRUE(echo.Commands().empty());
}

TEST_F(dlgInhabilTest, NewDaysOfTheLoginBranchOrAnotherAndTheirRefusals)
{
    AddSecondBranch(m_dbName);
    // The branch was added straight to the database, so the catalogue is loaded again; the branch
    // box of the window needs it for the choice made further down.
    LoadCatalogSucursales();
    List list(new dlgInhabilesGrid(nullptr));
    const size_t before = Rows(list.get()).size();

    // A new day keeps the login branch; its date is today until another is picked.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgInhabil>([](dlgInhabil *d) {
                      EXPECT_EQ(Utf8(d->GetTitle()), "Inhabil");
                      EXPECT_EQ(Utf8(d->Sucursal()->GetValue()), "MATRIZ");
                      EXPECT_EQ(d->Record().SucursalID, 1);
                      EXPECT_EQ(d->Record().NotFound, 1);
                      // Only the date is compared, without the time of day the control may hold.
                      EXPECT_EQ(d->Fecha()->GetValue().GetDateOnly(), wxDateTime::Today());
                      EXPECT_EQ(d->Concepto()->GetValue(), "");

                      // No concept: refused before anything is sent.
                      EchoCapture echo;
                      SaveRefused(d, kGuardar, "No ha especificado el Concepto");
                      EXPECT_TRUE(echo.Commands().empty());

                      // The day of a branch and date already stored: the server's message, the text kept.
                      Date(d, 2026, wxDateTime::Dec, 25);
                      d->Concepto()->ChangeValue("NAVIDAD OTRA VEZ");
                      SaveRefusedByServer(d, kGuardar, "El día 25/12/2026 ya está registrado como inhábil");
                      EXPECT_EQ(Utf8(d->Concepto()->GetValue()), "NAVIDAD OTRA VEZ");
                      EXPECT_EQ(Utf8(d->Sucursal()->GetValue()), "MATRIZ");
                      // The refused insert must not leave a transaction open, since the same
                      // window saves again below.
                      EXPECT_EQ(TransactionDepth, 0);

                      Date(d, 2030, wxDateTime::Mar, 18);
                      d->Concepto()->ChangeValue("natalicio de juárez");
                      // Drops what the refused attempt sent, so that the comparison below sees the
                      // commands of the good save alone.
                      echo.Clear();
                      SaveConfirmed(d, kGuardar);
                      // Exactly one command, and the concept goes as typed: it is not put in
                      // capitals as the names of municipalities and neighbourhoods are.
                      EXPECT_EQ(echo.Commands(), std::vector<std::string>{
                                                     Latin1("select iinhabil(1,'2030-03-18','natalicio de juárez');")});
                      return wxID_OK;
                  }));
    std::vector<std::string> rows = Rows(list.get());
    ASSERT_EQ(rows.size(), before + 1);
    // The new row has the highest id, so it is last in the list and in the query alike.
    EXPECT_EQ(rows, Stored());
    EXPECT_EQ(rows.back().substr(rows.back().find('|')), "|18/03/2030|natalicio de juárez");
    EXPECT_EQ(CatalogRowCounts[44], static_cast<int>(before) + 1);

    // Another branch chosen is the one stored.
    wxTEST_DIALOG(SendCommand(list.get(), kNuevo), DriveDialog<dlgInhabil>([](dlgInhabil *d) {
                      PickEntry(d->Sucursal(), EntryStartingWith(d->Sucursal(), "TEHUAC"));
                      EXPECT_EQ(d->Record().SucursalID, SecondBranch::SucursalID);
                      // The same date as the day just saved for MATRIZ; it is accepted because
                      // only branch and date together must not repeat.
                      Date(d, 2030, wxDateTime::Mar, 18);
                      d->Concepto()->ChangeValue("NATALICIO DE JUAREZ");
                      SaveConfirmed(d, kGuardar);
                      return wxID_OK;
                  }));
    // The capitals without an accent set this row apart from the 'natalicio de juárez' saved
    // before, so the query finds one branch.
    EXPECT_EQ(AdminScalar("SELECT sucursalid FROM inhabil WHERE concepto = 'NATALICIO DE JUAREZ'"), "2");
    EXPECT_EQ(Rows(list.get()), Stored());
}

TEST_F(dlgInhabilTest, EditsAndDeletionsKeepTheCatalogueAndTheListInStep)
{
    List list(new dlgInhabilesGrid(nullptr));
    wxGrid *grid = list->List().Grid();
    const size_t before = Rows(list.get()).size();
    const int row = 2; // the third day by id
    // The catalogue is ordered by id just as the grid is, so its third entry is the day in row 2.
    // It is read after the list was made, which loads it.
    const int32_t id = std::next(CatalogoInhabiles.begin(), row)->first;

    // Edited: the day opens as stored and goes back changed, under its id.
    ClickCell(grid, row);
    wxTEST_DIALOG(SendCommand(list.get(), kEditar), DriveDialog<dlgInhabil>([&](dlgInhabil *d) {
                      EXPECT_EQ(d->Record().InhabilID, id);
                      // NotFound is 0 for a record that was read and 1 for a new one; the save
                      // goes by update here, not by insert.
                      EXPECT_EQ(d->Record().NotFound, 0);
                      EXPECT_EQ(Utf8(d->Sucursal()->GetValue()), "MATRIZ");
                      EXPECT_EQ(Utf8(d->Concepto()->GetValue()), "NATALICIO DE BENITO JUÁREZ");
                      EXPECT_EQ(d->Fecha()->GetValue().Format("%Y-%m-%d"), "2026-03-16");
                      d->Concepto()->ChangeValue("NATALICIO DE JUAREZ");
                      Date(d, 2026, wxDateTime::Mar, 17);
                      EchoCapture echo;
                      SaveConfirmed(d, kGuardar);
                      // One update under the same id and branch, with both changes in it: the date
                      // moved from the 16th to the 17th, and the new concept.
                      EXPECT_EQ(echo.Commands(),
                                std::vector<std::string>{"select uinhabil(" + std::to_string(id) +
                                                         ", 1, '2026-03-17', 'NATALICIO DE JUAREZ');"});
                      return wxID_OK;
                  }));
    // The day is still in row 2, because the order is by id and a changed date does not move it.
    EXPECT_EQ(Rows(list.get())[row], std::to_string(id) + "|17/03/2026|NATALICIO DE JUAREZ");
    EXPECT_STREQ(CatalogoInhabiles.at(id).Concepto, "NATALICIO DE JUAREZ");
    EXPECT_EQ(Rows(list.get()), Stored());
    // The refill after an edit clears the selection, so the row has to be clicked again for each
    // step below.
    EXPECT_EQ(list->List().SelectedRow(), -1);

    // Saved unchanged (by a double click): nothing is sent, "Registro Exitoso" all the same.
    ClickCell(grid, row);
    wxTEST_DIALOG(ClickCell(grid, row, wxEVT_GRID_CELL_LEFT_DCLICK), DriveDialog<dlgInhabil>([&](dlgInhabil *d) {
                      EchoCapture echo;
                      SaveConfirmed(d, kGuardar);
                      // With nothing changed no command goes to the server, not even an empty
                      // transaction, though the user still gets the confirmation.
                      EXPECT_TRUE(echo.Commands().empty());
                      return wxID_OK;
                  }));
    EXPECT_EQ(Rows(list.get()).size(), before);

    // Deleted: No keeps the day; Yes removes it from the database, the catalogue and the list.
    ClickCell(grid, row);
    // Answering No also keeps the selection: the second "Eliminar" below works without another
    // click.
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar), ConfirmDelete(kPregunta, wxID_NO));
    EXPECT_EQ(Rows(list.get()).size(), before);
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(list.get(), kEliminar), ConfirmDelete(kPregunta));
    // The day is read again by its id before it is deleted, and the order of the two commands is
    // part of the check.
    EXPECT_EQ(echo.Commands(), (std::vector<std::string>{"SELECT * FROM sinhabil(" + std::to_string(id) + ");",
                                                         "SELECT * from dinhabil(" + std::to_string(id) + ");"}));
    EXPECT_EQ(Rows(list.get()).size(), before - 1);
    EXPECT_EQ(Rows(list.get()), Stored());
    EXPECT_EQ(CatalogoInhabiles.count(id), 0u);
    EXPECT_EQ(CatalogRowCounts[44], static_cast<int>(before) - 1);
    // With the selection cleared, a second "Eliminar" finds nothing to delete; otherwise it would
    // hit the day that has moved up into row 2.
    EXPECT_EQ(list->List().SelectedRow(), -1);
    ExpectSilent(list.get(), kEliminar);
}

TEST_F(dlgInhabilTest, AConceptHoldsNoMoreThanTheRecord)
{
    // Opened without the list, with -1 as the id for a new day.
    WindowPtr<dlgInhabil> d(new dlgInhabil(nullptr, -1));
    d->Show();
    // The window is shown and given time to settle first, so that the field can receive the typed
    // keys.
    advtest::Settle();
    TypeText(d->Concepto(), wxString(wxUniChar('C'), 40));
    // Of 40 characters typed 29 stay; the field stops the rest while typing, before the save.
    EXPECT_EQ(d->Concepto()->GetValue().length(), 29u);
    d->Concepto()->Clear();
    // This text has 31 characters, so the last two, "EB", are lost and it ends in "PU". The Í
    // counts as one character, though it takes two bytes in UTF-8: a limit counted in those bytes
    // would cut one letter earlier.
    TypeText(d->Concepto(), wxString::FromUTF8("DÍA DE MUERTOS, FIESTA DEL PUEB"));
    Date(d.get(), 2030, wxDateTime::Nov, 2);
    SaveConfirmed(d.get(), kGuardar);
    EXPECT_EQ(AdminScalar("SELECT concepto FROM inhabil WHERE fecha = '2030-11-02'"),
              Latin1("DÍA DE MUERTOS, FIESTA DEL PU"));
}
