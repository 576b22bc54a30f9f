// The tranche list and the tranche editor on a loaded loan (the demo's loan of 30,000.00 in three tranches,
// the first delivered), and the tranches stored, removed or refused with the loan's save.
#include <functional>
#include <string>
#include <vector>
#include "loans/PrestamoTestSupport.h"
#include "servicing/dlgMinistracion.h"
#include "servicing/dlgMinistraciones.h"

namespace {

using Lista = WindowPtr<dlgMinistraciones>;
using Editor = WindowPtr<dlgMinistracion>;

// The first three ids go to the tranche list, kGuardarTramo to the editor and kMinistracionesTool
// to the loan window. Each is sent with SendCommand, so an id means something only together with
// the window that receives it.
const int kNuevo = 0, kEditar = 1, kEliminar = 2, kGuardarTramo = 10005, kMinistracionesTool = 10033;
const char* const kPregunta = "Esta Usted Seguro de Eliminar la Ministración";

// Reads the first four of the list's five columns. The fifth has width zero, so it is left out of
// what the user would see.
std::vector<std::string> Row(const wxGrid* grid, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < 4; ++c) cells.push_back(Utf8(grid->GetCellValue(row, c)));
    return cells;
}

// The event goes straight to the grid's handlers. wxGrid moves its cursor in its own mouse
// handling, which this skips, so a test that goes on with the keyboard must set the cursor itself.
void ClickRow(wxGrid* grid, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
{
    wxGridEvent event(grid->GetId(), type, grid, row, 0);
    grid->ProcessWindowEvent(event);
}

// The editor's amount typed and saved, answering "Registrar ?" Yes.
int SaveAmount(dlgMinistracion* d, const char* monto)
{
    // ChangeValue, unlike SetValue, sends no text event, so the amount is only looked at when the
    // save command reads it.
    d->Monto()->ChangeValue(monto);
    wxTEST_DIALOG(SendCommand(d, kGuardarTramo), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    // The DriveDialog callbacks hand this code on as their result, so the list sees the outcome
    // the editor itself set rather than one made up by the test.
    return d->GetReturnCode();
}

} // namespace

// Two states are compared throughout: PrestamoMinistraciones, the map in memory that the windows
// edit, and the rows of ministracion and prestamo, which change only when the loan window is
// saved. The helpers below read the second.
class MinistracionesTest : public PrestamoTest
{
protected:
    // The demo loan given in tranches.
    long TrancheLoan() const
    {
        // The loan is looked up again at each call, so the tests count on noministraciones staying
        // 3 while tranche rows are added and removed.
        return static_cast<long>(Number("SELECT min(prestamoid) FROM prestamo WHERE noministraciones = 3"));
    }
    // Load also fills the global PrestamoMinistraciones with the stored tranches, keyed 1 to 3.
    // Calling this again therefore drops the edits and removal marks an earlier window left there.
    cPrestamo Loaded() const
    {
        cPrestamo p;
        p.PrestamoID = static_cast<int32_t>(TrancheLoan());
        p.Load();
        return p;
    }
    // Counts stored rows, not entries of the map, so an edit in the list does not show here before
    // the loan's save.
    int64_t Tranches() const
    {
        return Number("SELECT count(*) FROM ministracion WHERE prestamopadreid = " + std::to_string(TrancheLoan()));
    }
    // A stored tranche has a loan of its own in prestamo that points to the parent loan. This
    // count must move together with Tranches().
    int64_t TrancheLoans() const
    {
        return Number("SELECT count(*) FROM prestamo WHERE prestamopadreid = " + std::to_string(TrancheLoan()));
    }
};

TEST_F(MinistracionesTest, TheListShowsTheTranchesAndANewOneTakesTheNextKey)
{
    cPrestamo p = Loaded();
    ASSERT_EQ(PrestamoMinistraciones.size(), 3u);
    Lista d(new dlgMinistraciones(nullptr, &p));
    EXPECT_EQ(Utf8(d->GetTitle()), "Ministraciones");
    wxGrid* grid = d->Grid();
    ASSERT_EQ(grid->GetNumberCols(), 5);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(3)), "Estatus");
    // The last column exists but is hidden by its zero width.
    EXPECT_EQ(grid->GetColSize(4), 0);
    ASSERT_EQ(grid->GetNumberRows(), 3);
    const std::string fecha = AdminScalar("SELECT to_char(fecha, 'DD/MM/YYYY') FROM ministracion WHERE "
                                          "noministracion = 1 AND prestamopadreid = " + std::to_string(TrancheLoan()));
    // The status column shows the status number, here 2, and not its name. The tranche is already
    // delivered, yet its status is the same 2 that the undelivered ones have.
    EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"1", fecha, "10,000.00", "2"}));
    EXPECT_EQ(Utf8(grid->GetCellValue(2, 0)), "3");
    EXPECT_FALSE(grid->IsEditable());
    wxTEST_DIALOG(SendCommand(d.get(), kEditar), ExpectMessage("Error", "Seleccione el registro a Editar"));
    {
        // The recorder proves that no box appears, which ExpectMessage cannot do, since it needs
        // one to appear.
        BoxRecorder boxes;
        SendCommand(d.get(), kEliminar); // nothing selected: no question, nothing done
        EXPECT_TRUE(boxes.shown.empty());
    }

    // Capture starts only now, so the text checked below comes from the insertion and not from
    // opening the list.
    EchoCapture echo;
    wxTEST_DIALOG(SendCommand(d.get(), kNuevo), DriveDialog<dlgMinistracion>([](dlgMinistracion* m) {
                      EXPECT_EQ(Utf8(m->GetTitle()), "Ministración");
                      EXPECT_EQ(Entries(m->Estatus()), (std::vector<std::string>{"SOLICITUD", "AUTORIZADO"}));
                      EXPECT_EQ(Utf8(m->Estatus()->GetValue()), "");
                      // NotFound is 1 for a tranche that has no stored row yet.
                      EXPECT_EQ(m->Ministracion().NotFound, 1);
                      Pick(m->Estatus(), "AUTORIZADO");
                      return SaveAmount(m, "1,500.50");
                  }));
    // The echoed 3 is not the new tranche's number, which is 4. The size echoed afterwards already
    // includes the new entry.
    EXPECT_NE(echo.Text().find("insertando ministracion 3\n"), std::string::npos);
    EXPECT_NE(echo.Text().find("size 4\n"), std::string::npos);
    ASSERT_EQ(PrestamoMinistraciones.size(), 4u);
    // The key in the map and NoMinistracion agree. MinistracionID stays 0 because the entry has no
    // row until the loan is saved, and EstatusID 2 is the AUTORIZADO picked above.
    const cMinistracion& nueva = PrestamoMinistraciones.at(4);
    EXPECT_EQ(nueva.NoMinistracion, 4);
    EXPECT_DOUBLE_EQ(nueva.Monto, 1500.5);
    EXPECT_EQ(nueva.EstatusID, 2);
    EXPECT_EQ(nueva.MinistracionID, 0);
    // The loan is marked as changed although only its tranche map was touched.
    EXPECT_EQ(p.Modified, 1);
    ASSERT_EQ(grid->GetNumberRows(), 4);
    EXPECT_EQ(Row(grid, 3)[0], "4");
    EXPECT_EQ(Row(grid, 3)[2], "1,500.50");
}

// After a click, the arrow keys, Enter or a row label move the highlight: Editar and Eliminar act on the
// highlighted tranche, not on the one clicked.
TEST_F(MinistracionesTest, EditarAndEliminarActOnTheRowTheKeyboardOrALabelMovedTo)
{
    // Builds a function that sends one key press to a grid. The code is captured by value because
    // the returned function is called long after this call has ended.
    auto key = [](int code) {
        return [code](wxGrid* g) {
            wxKeyEvent event(wxEVT_KEY_DOWN);
            event.m_keyCode = code;
            event.SetEventObject(g);
            g->ProcessWindowEvent(event);
        };
    };
    const struct
    {
        const char* what;
        std::function<void(wxGrid*)> move; // from the first row to the second
    } cases[] = {
        {"arrow key", key(WXK_DOWN)},
        {"Enter", key(WXK_RETURN)},
        {"row label",
         [](wxGrid* g) {
             // A click on a row label carries the row and column -1, since it hits no cell.
             wxGridEvent label(g->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, g, 1, -1);
             g->ProcessWindowEvent(label);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded afresh for each case, because the case before marked tranche 2 as removed in the
        // shared map.
        cPrestamo p = Loaded();
        ASSERT_EQ(PrestamoMinistraciones.size(), 3u);
        Lista d(new dlgMinistraciones(nullptr, &p));
        wxGrid* grid = d->Grid();
        // A click puts the cursor on the row it lands on.
        auto clickFirstAndMove = [&] {
            grid->SetGridCursor(0, 1);
            ClickRow(grid, 0);
            c.move(grid);
        };
        clickFirstAndMove();
        // Starts at 0, which is no tranche's number, so an editor that never opened cannot pass
        // for the right one.
        int edited = 0;
        wxTEST_DIALOG(SendCommand(d.get(), kEditar), DriveDialog<dlgMinistracion>([&](dlgMinistracion* m) {
                          edited = m->Ministracion().NoMinistracion;
                          return wxID_CANCEL;
                      }));
        EXPECT_EQ(edited, 2);

        // The move starts again from the first row. Moving on from where Editar left the cursor
        // could land on the third tranche instead of the second.
        clickFirstAndMove();
        wxTEST_DIALOG(SendCommand(d.get(), kEliminar), ExpectMessage("Eliminar", kPregunta, wxID_YES));
        // Tranche 1 is the one that was clicked. It must stay unmarked, or Eliminar followed the
        // click rather than the highlight.
        EXPECT_EQ(PrestamoMinistraciones.at(1).Deleted, 0);
        EXPECT_EQ(PrestamoMinistraciones.at(2).Deleted, 1);
        EXPECT_EQ(Row(grid, 1)[3], "ELIMINADA");
        EXPECT_EQ(d->SelectedRow(), -1) << "the refill forgets the row";
    }
}

TEST_F(MinistracionesTest, AnAmountThatReadsAsZeroOrLessIsRefusedAndTheEditorStaysOpen)
{
    cPrestamo p = Loaded();
    // "abc" and the empty text hold no number and are refused with the same message as a zero.
    for (const char* monto : {"0", "-250", "abc", ""}) {
        SCOPED_TRACE(monto);
        // Key -1 opens the editor on a new tranche; a stored one is opened with its key in the
        // map, such as 2.
        Editor d(new dlgMinistracion(nullptr, &p, -1));
        d->Monto()->ChangeValue(monto);
        wxTEST_DIALOG(SendCommand(d.get(), kGuardarTramo), ExpectMessage("Error", "No ha especificado el Monto"));
        EXPECT_EQ(d->GetReturnCode(), 0) << "still open";
    }
    // A valid amount answered with No must leave no trace either: the map keeps its three entries
    // and the loan is not marked.
    Editor no(new dlgMinistracion(nullptr, &p, -1));
    no->Monto()->ChangeValue("500");
    wxTEST_DIALOG(SendCommand(no.get(), kGuardarTramo), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(PrestamoMinistraciones.size(), 3u);
    EXPECT_EQ(p.Modified, 0);
}

TEST_F(MinistracionesTest, AStoredTrancheOffersTheStatusesItsLoanAllowsAndKeepsItsKey)
{
    cPrestamo p = Loaded();
    // For loans in status 1 and 2 the list offers only the statuses to move to, so the text shown
    // is not among the entries. In status 3 all seven are offered, the current one included.
    const struct
    {
        int32_t estatus;
        std::vector<std::string> offered;
        const char* shown;
    } cases[] = {
        {1, {"AUTORIZADO", "RECHAZADO"}, "SOLICITUD"},
        {2, {"CANCELADO"}, "AUTORIZADO"},
        {3, {"SOLICITUD", "AUTORIZADO", "VIGENTE", "VENCIDO", "CANCELADO", "LIQUIDADO", "RECHAZADO"}, "VIGENTE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.estatus);
        // Only the loan object in memory changes. Tranche 2 keeps its own status, so a text that
        // varies from case to case can only come from the loan.
        p.EstatusID = c.estatus;
        EchoCapture echo;
        Editor d(new dlgMinistracion(nullptr, &p, 2));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"EstatusPrestamoID " + std::to_string(c.estatus),
                                                          "Ministracion 2"}));
        EXPECT_EQ(Entries(d->Estatus()), c.offered);
        EXPECT_EQ(Utf8(d->Estatus()->GetValue()), c.shown) << "the loan's status, not the tranche's";
        EXPECT_EQ(Utf8(d->Monto()->GetValue()), "10,000.00");
    }

    // Saved unchanged: the same entry under the same key, the loan untouched; a new date marks both.
    p.Modified = 0;
    Editor same(new dlgMinistracion(nullptr, &p, 2));
    SaveAmount(same.get(), "10,000.00");
    EXPECT_EQ(p.Modified, 0);
    EXPECT_EQ(PrestamoMinistraciones.at(2).NoMinistracion, 2);
    Editor changed(new dlgMinistracion(nullptr, &p, 2));
    // The amount typed below equals the stored one, so the date alone must be what marks the loan
    // as changed.
    ChooseDate(changed->Fecha(), 2030, 1, 15);
    SaveAmount(changed.get(), "10,000.00");
    EXPECT_EQ(p.Modified, 1);
    EXPECT_STREQ(PrestamoMinistraciones.at(2).Fecha.TextoSQL, "2030-01-15");
    EXPECT_EQ(PrestamoMinistraciones.size(), 3u);
}

TEST_F(MinistracionesTest, ARemovedTrancheGoesWithItsTrancheLoanAtTheSave)
{
    const int64_t tranches = Tranches(), loans = TrancheLoans();
    // The id of the third tranche's own loan is read before the save, because the row that links
    // the two is gone afterwards.
    const std::string tercera = AdminScalar("SELECT prestamoid FROM ministracion WHERE noministracion = 3 AND "
                                            "prestamopadreid = " + std::to_string(TrancheLoan()));
    LoanWindow w = Open(TrancheLoan(), 3);
    ASSERT_EQ(w->Ministraciones(), 3);
    // The expectations are nested: the outer one drives the list while it is open, and the inner
    // ones answer the boxes and editors it opens in turn.
    wxTEST_DIALOG(SendCommand(w.get(), kMinistracionesTool), DriveDialog<dlgMinistraciones>([](dlgMinistraciones* d) {
                      ClickRow(d->Grid(), 2);
                      wxTEST_DIALOG(SendCommand(d, kEliminar), ExpectMessage("Eliminar", kPregunta, wxID_NO));
                      EXPECT_EQ(PrestamoMinistraciones.at(3).Deleted, 0);
                      ClickRow(d->Grid(), 2);
                      wxTEST_DIALOG(SendCommand(d, kEliminar), ExpectMessage("Eliminar", kPregunta, wxID_YES));
                      // Eliminar only sets a mark on the entry. The stored row and its loan stay
                      // until the loan window is saved.
                      EXPECT_EQ(PrestamoMinistraciones.at(3).Deleted, 1);
                      EXPECT_EQ(d->Grid()->GetNumberRows(), 3) << "the row stays, so the keys stay without gaps";
                      EXPECT_EQ(Utf8(d->Grid()->GetCellValue(2, 3)), "ELIMINADA");
                      // A double click asks to edit the row, which a tranche marked as removed
                      // refuses.
                      wxTEST_DIALOG(ClickRow(d->Grid(), 2, wxEVT_GRID_CELL_LEFT_DCLICK),
                                    ExpectMessage("Error", "La ministración está eliminada"));
                      // A new one removed before the save is never stored.
                      wxTEST_DIALOG(SendCommand(d, kNuevo), DriveDialog<dlgMinistracion>([](dlgMinistracion* m) {
                                        return SaveAmount(m, "2,000");
                                    }));
                      // The tranche just added is the fourth row, index 3, because the removed
                      // third one still takes up its row.
                      ClickRow(d->Grid(), 3);
                      wxTEST_DIALOG(SendCommand(d, kEliminar), ExpectMessage("Eliminar", kPregunta, wxID_YES));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(w->Prestamo().Modified, 1);
    wxTEST_DIALOG(SendCommand(w.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    // Down by exactly one: the third tranche went, and the one added and removed in the same
    // session counts neither way.
    EXPECT_EQ(Tranches(), tranches - 1);
    EXPECT_EQ(TrancheLoans(), loans - 1);
    EXPECT_EQ(Number("SELECT count(*) FROM prestamo WHERE prestamoid = " + tercera), 0);
    EXPECT_EQ(Number("SELECT count(*) FROM ministracion WHERE monto = 2000"), 0);

    // The delivered tranche is not removed: the save is refused and leaves everything as it was.
    LoanWindow e = Open(TrancheLoan(), 3);
    wxTEST_DIALOG(SendCommand(e.get(), kMinistracionesTool), DriveDialog<dlgMinistraciones>([](dlgMinistraciones* d) {
                      ClickRow(d->Grid(), 0);
                      // The list accepts the mark even on the delivered tranche; the refusal comes
                      // only when the loan is saved.
                      wxTEST_DIALOG(SendCommand(d, kEliminar), ExpectMessage("Eliminar", kPregunta, wxID_YES));
                      return wxID_CANCEL;
                  }));
    wxTEST_DIALOG(SendCommand(e.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "La ministración 1 ya fue entregada, no se puede eliminar"));
    EXPECT_EQ(Tranches(), tranches - 1);
    // A refused save must also close its transaction, or later commands would run inside the one
    // left open.
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(MinistracionesTest, TranchesAboveTheLoanAreRefusedAtTheCommitAndNothingOfTheSaveStays)
{
    const int64_t tranches = Tranches(), loans = LoanCount();
    LoanWindow w = Open(TrancheLoan(), 3);
    // The three stored tranches of 10,000.00 and this one of 5,000 make 35,000.00, above the
    // loan's 30,000.00.
    wxTEST_DIALOG(SendCommand(w.get(), kMinistracionesTool), DriveDialog<dlgMinistraciones>([](dlgMinistraciones* d) {
                      wxTEST_DIALOG(SendCommand(d, kNuevo), DriveDialog<dlgMinistracion>([](dlgMinistracion* m) {
                                        return SaveAmount(m, "5,000");
                                    }));
                      return wxID_CANCEL;
                  }));
    // The loan's own field is changed as well, so that the check of destino below shows the loan's
    // update was undone along with the tranche.
    Type(w->Destino(), "AMPLIACION Y BODEGA");
    wxTEST_DIALOG(SendCommand(w.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "Las ministraciones suman 35,000.00, más que el monto del préstamo (30,000.00)"));
    EXPECT_EQ(Tranches(), tranches);
    EXPECT_EQ(LoanCount(), loans);
    EXPECT_EQ(LoanField(TrancheLoan(), "destino"), "AMPLIACION DE LA TIENDA");
    EXPECT_EQ(TransactionDepth, 0);
    // The refused entry stays in the map for a second try from the same window. With its id still
    // 0 it counts as not yet stored.
    EXPECT_EQ(PrestamoMinistraciones.at(4).MinistracionID, 0) << "no id of a rolled-back row";

    // Within the amount the same tranche is stored once.
    wxTEST_DIALOG(SendCommand(w.get(), kMinistracionesTool), DriveDialog<dlgMinistraciones>([](dlgMinistraciones* d) {
                      // Row 3 is the tranche refused before, still in the list. With 0.50 here and
                      // 9,999.50 in the third, the sum is 10,000 + 10,000 + 9,999.50 + 0.50 =
                      // 30,000.00, exactly the limit, which is allowed.
                      ClickRow(d->Grid(), 3);
                      wxTEST_DIALOG(SendCommand(d, kEditar), DriveDialog<dlgMinistracion>([](dlgMinistracion* m) {
                                        return SaveAmount(m, "0.50");
                                    }));
                      ClickRow(d->Grid(), 2);
                      wxTEST_DIALOG(SendCommand(d, kEditar), DriveDialog<dlgMinistracion>([](dlgMinistracion* m) {
                                        return SaveAmount(m, "9,999.50");
                                    }));
                      return wxID_CANCEL;
                  }));
    wxTEST_DIALOG(SendCommand(w.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    // One row and one loan more after two saves: the refused attempt left nothing that the second
    // could duplicate.
    EXPECT_EQ(Tranches(), tranches + 1);
    EXPECT_EQ(LoanCount(), loans + 1);
    EXPECT_EQ(AdminScalar("SELECT sum(monto) FROM ministracion WHERE prestamopadreid = " +
                          std::to_string(TrancheLoan())),
              "30000.00");
    // A tranche's loan has the parent's number followed by -M and the tranche number in two
    // digits, so -M03 is the loan of the third.
    EXPECT_EQ(AdminScalar("SELECT monto FROM prestamo WHERE noprestamo = (SELECT noprestamo || '-M03' FROM prestamo "
                          "WHERE prestamoid = " + std::to_string(TrancheLoan()) + ")"),
              "9999.50")
        << "an undelivered tranche's loan follows it";
}

// A tranche cancelled (or rejected) pays nothing out, so its amount may be planned again in a new tranche; the new
// one is still held within the loan's amount by the tranches that can be paid out.
TEST_F(MinistracionesTest, ATrancheCancelledLeavesItsAmountToANewOne)
{
    const int64_t tranches = Tranches();
    // Gives the tranche in the given row a new status at an unchanged amount, adds a new tranche
    // of the given amount, and returns the loan window unsaved so that the caller can choose which
    // answer to expect.
    const auto replan = [this](const char* estatus, int row, const char* monto) {
        LoanWindow w = Open(TrancheLoan(), 3);
        wxTEST_DIALOG(SendCommand(w.get(), kMinistracionesTool),
                      DriveDialog<dlgMinistraciones>([&](dlgMinistraciones* d) {
                          ClickRow(d->Grid(), row);
                          wxTEST_DIALOG(SendCommand(d, kEditar), DriveDialog<dlgMinistracion>([&](dlgMinistracion* m) {
                                            Pick(m->Estatus(), estatus);
                                            return SaveAmount(m, "10,000.00");
                                        }));
                          wxTEST_DIALOG(SendCommand(d, kNuevo), DriveDialog<dlgMinistracion>([&](dlgMinistracion* m) {
                                            return SaveAmount(m, monto);
                                        }));
                          return wxID_CANCEL;
                      }));
        return w;
    };
    // The cancelled third is left out of the sum: 10,000 + 10,000 + 10,000.50 = 30,000.50. Had it
    // counted, the message would say 40,000.50.
    LoanWindow over = replan("CANCELADO", 2, "10,000.50");
    wxTEST_DIALOG(SendCommand(over.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "Las ministraciones suman 30,000.50, más que el monto del préstamo (30,000.00)"));
    EXPECT_EQ(Tranches(), tranches);
    EXPECT_EQ(TransactionDepth, 0);

    // Everything is entered again in a newly opened window, because the refused save stored
    // neither the cancellation nor the new tranche.
    LoanWindow within = replan("CANCELADO", 2, "10,000.00");
    wxTEST_DIALOG(SendCommand(within.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
    EXPECT_EQ(Tranches(), tranches + 1);
    // The cancelled tranche keeps its amount and its row, with status 5. The new one has status 0
    // because no status was picked in its editor.
    EXPECT_EQ(AdminScalar("SELECT string_agg(noministracion || ' ' || estatusid || ' ' || monto, ', ' ORDER BY "
                          "noministracion) FROM ministracion WHERE prestamopadreid = " + std::to_string(TrancheLoan())),
              "1 2 10000.00, 2 2 10000.00, 3 5 10000.00, 4 0 10000.00");
}

// With a middle tranche removed the stored ones are 1 and 3: a new one is the fourth, never a second third.
TEST_F(MinistracionesTest, ANewTrancheAfterAMiddleOneWasRemovedTakesTheNumberAfterTheLast)
{
    // Row 1 is the second tranche.
    auto remove = [](dlgMinistraciones* d) {
        ClickRow(d->Grid(), 1);
        wxTEST_DIALOG(SendCommand(d, kEliminar), ExpectMessage("Eliminar", kPregunta, wxID_YES));
        return wxID_CANCEL;
    };
    auto add = [](dlgMinistraciones* d) {
        wxTEST_DIALOG(SendCommand(d, kNuevo),
                      DriveDialog<dlgMinistracion>([](dlgMinistracion* m) { return SaveAmount(m, "5,000"); }));
        // Two tranches are stored at this point, so a number taken from their count would be 3 and
        // clash with the existing third. It has to follow the highest number instead.
        EXPECT_EQ(Utf8(d->Grid()->GetCellValue(d->Grid()->GetNumberRows() - 1, 0)), "4");
        return wxID_CANCEL;
    };
    // Each change saved with the loan, and the loan opened again for the next.
    for (const std::function<int(dlgMinistraciones*)>& change : {std::function<int(dlgMinistraciones*)>(remove),
                                                                 std::function<int(dlgMinistraciones*)>(add)}) {
        // The removal has to be saved before the addition, since the gap in the numbers appears
        // only once the loan is loaded again without its second tranche.
        LoanWindow w = Open(TrancheLoan(), 3);
        wxTEST_DIALOG(SendCommand(w.get(), kMinistracionesTool), DriveDialog<dlgMinistraciones>(change));
        wxTEST_DIALOG(SendCommand(w.get(), kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Información", "Registro Exitoso"));
    }
    const std::string padre = std::to_string(TrancheLoan());
    EXPECT_EQ(AdminScalar("SELECT string_agg(noministracion || ':' || monto, ' ' ORDER BY noministracion) FROM "
                          "ministracion WHERE prestamopadreid = " + padre),
              "1:10000.00 3:10000.00 4:5000.00");
    // The new tranche's loan takes its suffix from the same number, so a repeated 3 would also
    // have repeated the loan number ending in -M03.
    EXPECT_EQ(AdminScalar("SELECT t.monto FROM prestamo t JOIN prestamo p ON t.noprestamo = p.noprestamo || '-M04' "
                          "WHERE p.prestamoid = " + padre),
              "5000.00");
}
