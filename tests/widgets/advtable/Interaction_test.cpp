// Selection, cursor, mouse and keyboard, editing with veto, column resizing, sorting and the exact
// order of the events the table sends, driven by synthesized mouse and key events.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include "AdvTableTestSupport.h"

using namespace advtest;

namespace {

using Names = std::vector<std::string>;

// Draws the table into a bitmap of its client size, so pixels can be checked without reading the
// screen.
wxImage Paint(wxAdvTable* t)
{
    wxSize s = t->GetClientSize();
    wxBitmap bmp(s.x, s.y);
    {
        // The inner block ends the DC before the conversion, because a bitmap must not be selected
        // into a memory DC while it is turned into an image.
        wxMemoryDC dc(bmp);
        t->PaintTo(dc);
    }
    return bmp.ConvertToImage();
}

// GetCellRect answers in table coordinates, so the scroll offset is taken off to find the cell in
// the painted client area. The cell has to exist and be fully in view, since the result of
// GetCellRect is not checked and GetSubImage needs a rectangle inside the image.
wxImage CellPicture(wxAdvTable* t, int row, int col)
{
    wxRect r;
    t->GetCellRect(row, col, r);
    r.Offset(-t->GetScrollOffset());
    return Paint(t).GetSubImage(r);
}

// Compares the sizes first, which keeps memcmp within both buffers. An image holds three bytes per
// pixel; a separate alpha channel is not compared.
bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() && memcmp(a.GetData(), b.GetData(), a.GetWidth() * a.GetHeight() * 3) == 0;
}

class TableTest : public ::testing::Test
{
protected:
    // The recorder is built from f.frame, so f has to stay declared before rec.
    TableTest() : rec(f.frame) { rec.table = f.table; }
    // Fills the table and then clears the recorder, so that events from the filling do not count
    // in the test. Until this has run, t and m are null.
    void SetUpTable(int rows, int cols, int width = 60)
    {
        f.Fill(rows, cols, width);
        t = f.table;
        m = f.model;
        rec.Clear();
    }
    TableFrame f;
    EventRecorder rec;
    wxAdvTable* t = nullptr;
    wxAdvDefaultTableDataModel* m = nullptr;
};

TEST(AdvRange, AbsentEndsAndContainment)
{
    wxAdvRange none;
    // An empty range holds -1 in its corners, yet it must not claim to contain the cell (-1, -1).
    EXPECT_FALSE(none.Contains(-1, -1));
    EXPECT_TRUE(none.IsSingleCell());
    // The corners are given in reverse. The range keeps them as they are, and MinRow and MaxCol do
    // the ordering: rows 3 to 4, columns 0 to 2.
    wxAdvRange r(4, 2, 3, 0);
    EXPECT_EQ(r.MinRow(), 3);
    EXPECT_EQ(r.MaxCol(), 2);
    EXPECT_TRUE(r.Contains(3, 1));
    EXPECT_TRUE(r.Contains(4, 0));
    EXPECT_FALSE(r.Contains(5, 1));
    EXPECT_FALSE(r.IsSingleCell());
    // With the second corner absent the range is the first cell alone. The minimum must be 2 and
    // not the -1 of the missing corner.
    wxAdvRange half(2, 3, -1, -1);
    EXPECT_EQ(half.MinRow(), 2);
    EXPECT_EQ(half.MaxRow(), 2);
    EXPECT_TRUE(half.IsSingleCell());
    EXPECT_TRUE(half.Contains(2, 3));
}

TEST_F(TableTest, RowModeClickSelectsTheWholeRowWithOneRangeEvent)
{
    SetUpTable(6, 4);
    // Blanks the texts so that the pixel read from the middle of a cell is background and not part
    // of a letter.
    for (auto& row : m->m_values)
        for (auto& v : row) v = "";
    t->SetRowSelectMode();
    const wxPoint p = CellPoint(t, 3, 2);
    // The flags in Mods stand in the order control, shift, alt. Control is held here so that both
    // events can show they pass it on.
    SendMouse(t, wxEVT_LEFT_DOWN, p, Mods{true, false, false, false});
    SendMouse(t, wxEVT_LEFT_UP, p, Mods{true, false, false, false});
    // The selection is sent on the press and the click on the release, so the range comes first.
    EXPECT_EQ(rec.Names(), (Names{"RANGE_SELECT", "CELL_LEFT_CLICK"}));
    const Recorded& range = rec.events[0];
    // The range covers columns 0 to 3 although column 2 was clicked; the click event keeps the
    // cell under the mouse.
    EXPECT_EQ(range.row, 3);
    EXPECT_EQ(range.col, 0);
    EXPECT_EQ(range.row2, 3);
    EXPECT_EQ(range.col2, 3);
    EXPECT_FALSE(range.selecting);
    EXPECT_TRUE(range.control);
    const Recorded& click = rec.events[1];
    EXPECT_EQ(click.row, 3);
    EXPECT_EQ(click.col, 2);
    EXPECT_EQ(click.x, p.x);
    EXPECT_EQ(click.y, p.y);
    EXPECT_FALSE(click.selecting);
    EXPECT_TRUE(click.control);

    wxImage img = Paint(t);
    for (int c = 0; c < 4; ++c) {
        wxRect r;
        t->GetCellRect(3, c, r);
        // The cell under the cursor has its own colour, and the other cells of the selected row
        // share another.
        wxColour expected = c == 2 ? wxColour(180, 180, 250) : wxColour(220, 220, 220);
        EXPECT_EQ(Str(Pixel(img, r.x + r.width / 2, r.y + r.height / 2)), Str(expected)) << c;
    }
}

TEST_F(TableTest, RowModeWithOneColumnSelectsASingleCell)
{
    SetUpTable(3, 1);
    t->SetRowSelectMode();
    LeftClick(t, CellPoint(t, 1, 0));
    // A row of one column is one cell, so a cell event replaces the range event even in row mode.
    EXPECT_EQ(rec.Names(), (Names{"SELECT_CELL", "CELL_LEFT_CLICK"}));
    EXPECT_EQ(rec.events[0].row, 1);
    EXPECT_TRUE(rec.events[0].selecting);
    // A selection event carries no mouse position and leaves x at -1, unlike the click that
    // follows it.
    EXPECT_EQ(rec.events[0].x, -1);
}

TEST_F(TableTest, SetRowSelectModeClearsOnceAndThenDoesNothing)
{
    SetUpTable(3, 3);
    LeftClick(t, CellPoint(t, 1, 1));
    // The change of mode drops the cursor and the range, which were made under the old mode's
    // rules.
    t->SetRowSelectMode();
    EXPECT_FALSE(t->m_cursor.IsSet());
    EXPECT_TRUE(t->m_range.IsEmpty());
    LeftClick(t, CellPoint(t, 2, 1));
    // The table is in row mode already, so the second call must leave the user's selection alone.
    t->SetRowSelectMode();
    EXPECT_EQ(t->m_cursor, wxAdvCoord(2, 1));
    EXPECT_EQ(t->m_range, wxAdvRange(2, 0, 2, 2));
}

TEST_F(TableTest, BlockModeDragSelectsARange)
{
    SetUpTable(6, 4);
    SendMouse(t, wxEVT_LEFT_DOWN, CellPoint(t, 1, 1));
    EXPECT_EQ(rec.Names(), (Names{"SELECT_CELL"}));
    EXPECT_EQ(rec.events[0].row, 1);
    EXPECT_EQ(rec.events[0].col, 1);
    // The last argument marks a motion as a drag.
    SendMouse(t, wxEVT_MOTION, CellPoint(t, 2, 2), Mods(), true);
    SendMouse(t, wxEVT_MOTION, CellPoint(t, 3, 2), Mods(), true);
    SendMouse(t, wxEVT_LEFT_UP, CellPoint(t, 3, 2));
    // The cell pressed first stays as the anchor while the cursor follows the mouse. Both motions
    // reach a new cell, so two range events are sent.
    EXPECT_EQ(t->m_range, wxAdvRange(1, 1, 3, 2));
    EXPECT_EQ(t->m_cursor, wxAdvCoord(3, 2));
    // Released over another cell: no click.
    EXPECT_EQ(rec.Names(), (Names{"SELECT_CELL", "RANGE_SELECT", "RANGE_SELECT"}));
    EXPECT_EQ(rec.events[2].row, 1);
    EXPECT_EQ(rec.events[2].col, 1);
    EXPECT_EQ(rec.events[2].row2, 3);
    EXPECT_EQ(rec.events[2].col2, 2);

    // Dragging up-left orders the corners in the event.
    SendMouse(t, wxEVT_LEFT_DOWN, CellPoint(t, 4, 3));
    SendMouse(t, wxEVT_MOTION, CellPoint(t, 2, 1), Mods(), true);
    // The range keeps the anchor (4, 3) as its first corner, while the event reports the smaller
    // row and the larger column: 2 and 3.
    EXPECT_EQ(t->m_range, wxAdvRange(4, 3, 2, 1));
    EXPECT_EQ(rec.events.back().row, 2);
    EXPECT_EQ(rec.events.back().col2, 3);
}

TEST_F(TableTest, SingleCellModeIgnoresTheAnchor)
{
    SetUpTable(5, 3);
    t->m_selectionMode = 0;
    SendMouse(t, wxEVT_LEFT_DOWN, CellPoint(t, 0, 0));
    SendMouse(t, wxEVT_MOTION, CellPoint(t, 2, 2), Mods(), true);
    // In mode 0 the range moves with the cursor, so a drag selects one cell after another and
    // sends cell events instead of range events.
    EXPECT_EQ(t->m_range, wxAdvRange(2, 2, 2, 2));
    EXPECT_EQ(rec.Names(), (Names{"SELECT_CELL", "SELECT_CELL"}));
    t->m_selectionMode = 2;
    LeftClick(t, CellPoint(t, 1, 1));
    // In mode 2 a click takes the whole column, here rows 0 to 4 of column 1.
    EXPECT_EQ(t->m_range, wxAdvRange(0, 1, 4, 1));
}

TEST_F(TableTest, PressAndReleaseOnDifferentCellsSendsNoClick)
{
    SetUpTable(4, 4);
    // Both cells are check cells, so a toggle on either the pressed or the released one would show
    // in the model.
    m->m_types[0][0] = m->m_types[0][1] = wxADV_TYPE_BOOL;
    m->m_values[0][0] = "0";
    SendMouse(t, wxEVT_LEFT_DOWN, CellPoint(t, 0, 0));
    SendMouse(t, wxEVT_LEFT_UP, CellPoint(t, 0, 1));
    EXPECT_EQ(rec.Names(), (Names{"SELECT_CELL"}));
    EXPECT_EQ(m->GetValue(0, 0), "0"); // no toggle either
    EXPECT_EQ(m->GetValue(0, 1), "0,1");
}

TEST_F(TableTest, ClickOnACheckCellTogglesInTheExactEventOrder)
{
    SetUpTable(4, 3);
    for (int r = 0; r < 4; ++r) m->m_types[r][2] = wxADV_TYPE_BOOL;
    m->m_values[1][2] = "0";
    // Writing straight into the model's vectors tells nobody, so the table is notified by hand and
    // the events from that are thrown away.
    m->NotifyTableChanged();
    rec.Clear();
    LeftClick(t, CellPoint(t, 1, 2));
    // A check cell changes its value while its editor is being started, which puts CELL_CHANGE
    // before EDITOR_SHOWN. A text editor sends them the other way round.
    EXPECT_EQ(rec.Names(), (Names{"SELECT_CELL", "CELL_CHANGE", "EDITOR_SHOWN", "EDITOR_HIDDEN", "CELL_LEFT_CLICK"}));
    EXPECT_EQ(m->GetValue(1, 2), "1");
    // The model still holds the old text while CELL_CHANGE is handled, which lets a handler
    // compare it or veto the change.
    EXPECT_EQ(rec.modelTextAtChange, (std::vector<wxString>{"0"}));
    EXPECT_EQ(rec.events[1].row, 1);
    EXPECT_EQ(rec.events[1].col, 2);
    // The events for showing and hiding an editor name no cell, so row and column stay at -1.
    EXPECT_EQ(rec.events[2].row, -1);
    EXPECT_EQ(rec.events[3].col, -1);
    EXPECT_EQ(t->m_activeEditor, nullptr);
    LeftClick(t, CellPoint(t, 1, 2));
    EXPECT_EQ(m->GetValue(1, 2), "0");

    // A read-only model is never edited, but the click still arrives.
    m->m_readOnly = true;
    rec.Clear();
    LeftClick(t, CellPoint(t, 1, 2));
    // The cursor is on this cell already, so no selection event comes before the click either.
    EXPECT_EQ(rec.Names(), (Names{"CELL_LEFT_CLICK"}));
    EXPECT_EQ(m->GetValue(1, 2), "0");
}

TEST_F(TableTest, AVetoedChangeKeepsTheOldTextInTheModelAndOnScreen)
{
    SetUpTable(3, 3);
    m->m_types[0][1] = wxADV_TYPE_BOOL;
    m->m_values[0][1] = "1";
    m->NotifyTableChanged();
    // Taken while the cell has neither cursor nor selection, so the later picture has to be taken
    // in the same state.
    const wxImage before = CellPicture(t, 0, 1);
    rec.vetoChanges = true;
    LeftClick(t, CellPoint(t, 0, 1));
    // A veto changes nothing in the sequence of events, only whether the value reaches the model.
    EXPECT_EQ(rec.Names(), (Names{"SELECT_CELL", "CELL_CHANGE", "EDITOR_SHOWN", "EDITOR_HIDDEN", "CELL_LEFT_CLICK"}));
    EXPECT_EQ(m->GetValue(0, 1), "1");
    // Move the cursor away so that the cell is drawn as before.
    t->SetCursorCell(2, 2);
    // The range is set directly, past the table's own methods, so the redraw has to be asked for.
    t->m_range = wxAdvRange();
    t->Redraw();
    const wxImage after = CellPicture(t, 0, 1);
    EXPECT_TRUE(SameImage(before, after));

    // A vetoed text edit as well.
    rec.Clear();
    auto* editor = dynamic_cast<wxAdvStringCellEditor*>(t->GetCellEditor(2, 0));
    t->StartEditing(editor, 2, 0);
    // ChangeValue puts the text in without sending a text event, unlike SetValue.
    editor->m_text->ChangeValue("otro");
    t->StopEditing();
    EXPECT_EQ(rec.Names(), (Names{"EDITOR_SHOWN", "CELL_CHANGE", "EDITOR_HIDDEN"}));
    EXPECT_EQ(m->GetValue(2, 0), "2,0");
}

TEST_F(TableTest, DoubleClickOpensTheTextEditorAndMovingTheCursorClosesIt)
{
    SetUpTable(4, 3);
    m->m_types[1][1] = wxADV_TYPE_BOOL;
    m->m_values[1][1] = "0";
    const wxPoint p = CellPoint(t, 0, 0);
    SendMouse(t, wxEVT_LEFT_DOWN, p);
    SendMouse(t, wxEVT_LEFT_UP, p);
    // The second press hits a cell that is already selected and adds no event. The editor opens on
    // the double click, and the release after it still counts as a click.
    SendMouse(t, wxEVT_LEFT_DOWN, p);
    SendMouse(t, wxEVT_LEFT_DCLICK, p);
    auto* editor = dynamic_cast<wxAdvStringCellEditor*>(t->m_activeEditor);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->m_text->IsShown());
    EXPECT_EQ(editor->m_cell, wxAdvCoord(0, 0));
    SendMouse(t, wxEVT_LEFT_UP, p);
    EXPECT_EQ(rec.Names(),
              (Names{"SELECT_CELL", "CELL_LEFT_CLICK", "CELL_LEFT_DCLICK", "EDITOR_SHOWN", "CELL_LEFT_CLICK"}));
    editor->m_text->ChangeValue("editado");
    rec.Clear();
    // A click on a check cell: the text goes back first, then the check toggles.
    LeftClick(t, CellPoint(t, 1, 1));
    // Moving the cursor ends the open edit first, so "editado" reaches the model before the new
    // cell is selected and toggled.
    EXPECT_EQ(rec.Names(), (Names{"CELL_CHANGE", "EDITOR_HIDDEN", "SELECT_CELL", "CELL_CHANGE", "EDITOR_SHOWN",
                                  "EDITOR_HIDDEN", "CELL_LEFT_CLICK"}));
    EXPECT_EQ(m->GetValue(0, 0), "editado");
    EXPECT_EQ(m->GetValue(1, 1), "1");
    EXPECT_FALSE(editor->m_text->IsShown());
}

TEST_F(TableTest, AVetoedDoubleClickOpensNoEditor)
{
    SetUpTable(2, 2);
    t->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [](wxGridEvent& e) {
        e.Veto();
        // Skip passes the event on, so the recorder still gets it after this handler. Veto alone
        // would leave CELL_LEFT_DCLICK out of the list below.
        e.Skip();
    });
    const wxPoint p = CellPoint(t, 0, 0);
    SendMouse(t, wxEVT_LEFT_DOWN, p);
    SendMouse(t, wxEVT_LEFT_UP, p);
    SendMouse(t, wxEVT_LEFT_DOWN, p);
    SendMouse(t, wxEVT_LEFT_DCLICK, p);
    SendMouse(t, wxEVT_LEFT_UP, p);
    EXPECT_EQ(t->m_activeEditor, nullptr);
    EXPECT_EQ(rec.Names(), (Names{"SELECT_CELL", "CELL_LEFT_CLICK", "CELL_LEFT_DCLICK", "CELL_LEFT_CLICK"}));
}

TEST_F(TableTest, StartingAnEditorEndsTheOneOpen)
{
    SetUpTable(3, 3);
    auto* text = dynamic_cast<wxAdvStringCellEditor*>(t->GetCellEditor(0, 0));
    m->m_types[2][2] = wxADV_TYPE_BOOL;
    t->StartEditing(text, 0, 0);
    text->m_text->ChangeValue("a");
    // Starting the second editor first stops the text editor, which writes "a" back. The check
    // editor then toggles and closes by itself.
    t->StartEditing(t->GetCellEditor(2, 2), 2, 2);
    EXPECT_EQ(rec.Names(), (Names{"EDITOR_SHOWN", "CELL_CHANGE", "EDITOR_HIDDEN", "CELL_CHANGE", "EDITOR_SHOWN",
                                  "EDITOR_HIDDEN"}));
    EXPECT_EQ(m->GetValue(0, 0), "a");
    // The cell held its filled-in text "2,2" and not "0". Toggling such a text gives "1".
    EXPECT_EQ(m->GetValue(2, 2), "1");
}

TEST_F(TableTest, RightButtonAndDoubleClicksOnCells)
{
    SetUpTable(3, 3);
    Mods shift{false, true, false, false};
    SendMouse(t, wxEVT_RIGHT_DOWN, CellPoint(t, 2, 1), shift);
    SendMouse(t, wxEVT_RIGHT_UP, CellPoint(t, 2, 1), shift);
    SendMouse(t, wxEVT_RIGHT_DCLICK, CellPoint(t, 0, 2));
    // A right press sends nothing by itself; the click comes with the release. The right double
    // click is reported at once.
    EXPECT_EQ(rec.Names(), (Names{"CELL_RIGHT_CLICK", "CELL_RIGHT_DCLICK"}));
    EXPECT_EQ(rec.events[0].row, 2);
    EXPECT_EQ(rec.events[0].col, 1);
    EXPECT_TRUE(rec.events[0].shift);
    EXPECT_EQ(rec.events[1].col, 2);
    EXPECT_FALSE(t->m_cursor.IsSet()); // the right button moves nothing
}

TEST_F(TableTest, ArrowKeysMoveTheCursorWithinTheTable)
{
    SetUpTable(5, 3);
    SendKey(t, WXK_UP); // no selection at all: (0, 0)
    EXPECT_EQ(t->m_cursor, wxAdvCoord(0, 0));
    EXPECT_EQ(t->m_range, wxAdvRange(0, 0, 0, 0));
    EXPECT_EQ(rec.Names(), (Names{"SELECT_CELL"}));

    LeftClick(t, CellPoint(t, 4, 2));
    rec.Clear();
    SendKey(t, WXK_DOWN);
    EXPECT_EQ(t->m_cursor, wxAdvCoord(4, 2)); // already on the last row
    EXPECT_TRUE(rec.events.empty());           // same range: nothing sent
    // The numeric keypad arrows act like the normal ones, and column 2 is the last, so the cursor
    // stays.
    SendKey(t, WXK_NUMPAD_RIGHT);
    EXPECT_EQ(t->m_cursor, wxAdvCoord(4, 2));

    // With shift the anchor (4, 2) stays and only the cursor moves. The event puts the rows in
    // order, 3 to 4.
    SendKey(t, WXK_UP, Mods{false, true, false, false});
    EXPECT_EQ(t->m_cursor, wxAdvCoord(3, 2));
    EXPECT_EQ(t->m_range, wxAdvRange(4, 2, 3, 2));
    ASSERT_EQ(rec.Names(), (Names{"RANGE_SELECT"}));
    EXPECT_EQ(rec.events[0].row, 3);
    EXPECT_EQ(rec.events[0].row2, 4);
    EXPECT_TRUE(rec.events[0].shift);
    // Without shift the range shrinks to the cell the cursor moves to, and the old anchor is given
    // up.
    SendKey(t, WXK_LEFT);
    EXPECT_EQ(t->m_cursor, wxAdvCoord(3, 1));
    EXPECT_EQ(t->m_range, wxAdvRange(3, 1, 3, 1));
    SendKey(t, WXK_NUMPAD_UP);
    SendKey(t, WXK_NUMPAD_LEFT);
    SendKey(t, WXK_NUMPAD_LEFT);
    // From (3, 1) the keys lead to (2, 1) and (2, 0). The last one stops at the left edge.
    EXPECT_EQ(t->m_cursor, wxAdvCoord(2, 0));
}

TEST_F(TableTest, ArrowKeysScrollTheCursorIntoView)
{
    // The table is made small before it is filled, so that 40 rows cannot fit. It is reached
    // through f because t is still null here.
    f.table->SetSize(300, 150);
    SetUpTable(40, 3);
    LeftClick(t, CellPoint(t, 0, 0));
    for (int i = 0; i < 30; ++i) SendKey(t, WXK_DOWN);
    EXPECT_EQ(t->m_cursor, wxAdvCoord(30, 0));
    wxAdvRange vis;
    ASSERT_TRUE(t->GetVisibleRange(vis));
    EXPECT_LE(vis.m_row1, 30);
    EXPECT_GE(vis.m_row2, 30);
    // Shows that the table really scrolled. In a window tall enough for row 30 the two checks
    // above would hold without it.
    EXPECT_GT(t->GetScrollOffset().y, 0);
}

TEST_F(TableTest, AnEmptyTableTakesNoCursorAndStartsNoEditor)
{
    SetUpTable(3, 3);
    // The model keeps its three rows, so the keys have to be checked against the table's rows and
    // not the model's.
    t->RemoveRows(0, t->GetRowCount());
    rec.Clear();
    const int keys[] = {WXK_DOWN, WXK_UP, WXK_LEFT, WXK_RIGHT, WXK_SPACE, WXK_RETURN, WXK_BACK};
    for (int k : keys) SendKey(t, k);
    EXPECT_FALSE(t->m_cursor.IsSet());
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(t->m_activeEditor, nullptr);
}

TEST_F(TableTest, EditingKeysStartTheCursorCellsEditor)
{
    SetUpTable(3, 3);
    m->m_types[1][1] = wxADV_TYPE_BOOL;
    m->m_types[2][2] = wxADV_TYPE_LEFT;
    m->m_values[1][1] = "1";
    LeftClick(t, CellPoint(t, 1, 1)); // the click itself toggles: "0"
    rec.Clear();
    // Space, keypad Enter and Backspace all start the editor of the cursor cell, and a check cell
    // toggles with each: "0" to "1", to "0", to "1".
    SendKey(t, WXK_SPACE);
    EXPECT_EQ(m->GetValue(1, 1), "1");
    SendKey(t, WXK_NUMPAD_ENTER);
    EXPECT_EQ(m->GetValue(1, 1), "0");
    SendKey(t, WXK_BACK);
    EXPECT_EQ(m->GetValue(1, 1), "1");
    // The cursor does not move, so these are three rounds of the toggle without a selection event.
    EXPECT_EQ(rec.Names(), (Names{"CELL_CHANGE", "EDITOR_SHOWN", "EDITOR_HIDDEN", "CELL_CHANGE", "EDITOR_SHOWN",
                                  "EDITOR_HIDDEN", "CELL_CHANGE", "EDITOR_SHOWN", "EDITOR_HIDDEN"}));
    // A read-only type has no editor.
    LeftClick(t, CellPoint(t, 2, 2));
    rec.Clear();
    SendKey(t, WXK_RETURN);
    EXPECT_TRUE(rec.events.empty());
    // Enter on a text cell opens the text editor.
    LeftClick(t, CellPoint(t, 0, 0));
    SendKey(t, WXK_RETURN);
    ASSERT_NE(t->m_activeEditor, nullptr);
    EXPECT_TRUE(dynamic_cast<wxAdvStringCellEditor*>(t->m_activeEditor)->m_text->IsShown());

    // Keys the table does not use go on to others; the ones it uses stop here.
    wxKeyEvent other(wxEVT_KEY_DOWN);
    other.m_keyCode = 'A';
    // Sent directly rather than through SendKey, because the test needs the event object
    // afterwards to see whether it was skipped.
    t->GetEventHandler()->ProcessEvent(other);
    EXPECT_TRUE(other.GetSkipped());
    wxKeyEvent arrow(wxEVT_KEY_DOWN);
    arrow.m_keyCode = WXK_DOWN;
    t->GetEventHandler()->ProcessEvent(arrow);
    EXPECT_FALSE(arrow.GetSkipped());
}

TEST_F(TableTest, FocusLossStopsEditingUnlessTheFocusGoesToTheEditor)
{
    SetUpTable(3, 3);
    auto* editor = dynamic_cast<wxAdvStringCellEditor*>(t->GetCellEditor(0, 0));
    t->StartEditing(editor, 0, 0);
    wxFocusEvent toEditor(wxEVT_KILL_FOCUS, t->GetId());
    // In a kill-focus event the window is the one that receives the focus. Focus going into the
    // editor's own text control is part of editing and must not end it.
    toEditor.SetWindow(editor->m_text);
    t->GetEventHandler()->ProcessEvent(toEditor);
    EXPECT_EQ(t->m_activeEditor, editor);
    // No receiving window is named, so the focus counts as gone and the edit is finished.
    // CELL_CHANGE is sent although the text was not altered.
    wxFocusEvent away(wxEVT_KILL_FOCUS, t->GetId());
    t->GetEventHandler()->ProcessEvent(away);
    EXPECT_EQ(t->m_activeEditor, nullptr);
    EXPECT_EQ(rec.Names(), (Names{"EDITOR_SHOWN", "CELL_CHANGE", "EDITOR_HIDDEN"}));
}

TEST_F(TableTest, DraggingAColumnEdgeResizesItsLastLeaf)
{
    SetUpTable(3, 3, 60);
    wxAdvHdrCell* colA = t->m_colHeaders[0].get();
    // The first pixel after column A. Two pixels before it the edge can be grabbed, ten pixels
    // before it is plain header.
    const int right = colA->m_rect.GetRight() + 1;
    const int y = colA->m_rect.height / 2;
    // Without the switch the edge is plain header.
    SendMouse(t, wxEVT_MOTION, wxPoint(right - 2, y));
    EXPECT_FALSE(t->GetCursor().IsOk());
    t->m_colsResizable = true;
    SendMouse(t, wxEVT_MOTION, wxPoint(right - 2, y));
    EXPECT_TRUE(t->GetCursor().IsOk());
    SendMouse(t, wxEVT_MOTION, wxPoint(right - 10, y));
    EXPECT_FALSE(t->GetCursor().IsOk());

    SendMouse(t, wxEVT_LEFT_DOWN, wxPoint(right - 2, y));
    // A press on the edge is kept apart from a press on the header, so the release that ends the
    // resize does not count as a click.
    EXPECT_EQ(t->m_resizingCell, colA);
    EXPECT_EQ(t->m_pressedCell, nullptr);
    SendMouse(t, wxEVT_MOTION, wxPoint(right + 10, y), Mods(), true);
    // The width follows the mouse position and not the distance from the press: 10 pixels past the
    // old edge gives 60 + 10 = 70, though the mouse moved 12.
    EXPECT_EQ(colA->m_rect.width, 70);
    // The new width is stored as the size hint, so that later layouts keep it instead of measuring
    // the label.
    EXPECT_EQ(colA->m_sizeHint, 70);
    EXPECT_EQ(t->m_colHeaders[1]->m_rect.x, colA->m_rect.x + 70); // laid out again
    SendMouse(t, wxEVT_MOTION, wxPoint(right + 25, y), Mods(), true);
    EXPECT_EQ(colA->m_rect.width, 85);
    EXPECT_EQ(rec.Names(), (Names{"HDR_RESIZED", "HDR_RESIZED"}));
    EXPECT_EQ(rec.events[0].cell, colA);
    SendMouse(t, wxEVT_LEFT_UP, wxPoint(right + 25, y));
    EXPECT_EQ(t->m_resizingCell, nullptr);
    EXPECT_EQ(rec.Names(), (Names{"HDR_RESIZED", "HDR_RESIZED"})); // no click after a resize

    // Bounds: the leaf stops at its maximum and nothing is sent.
    wxAdvHdrCell* colB = t->m_colHeaders[1].get();
    colB->m_maxSize = 80;
    rec.Clear();
    const int rightB = colB->m_rect.GetRight() + 1;
    SendMouse(t, wxEVT_LEFT_DOWN, wxPoint(rightB - 1, y));
    SendMouse(t, wxEVT_MOTION, wxPoint(rightB + 50, y), Mods(), true);
    // The drag asks for 60 + 50 = 110, and the maximum cuts it to 80.
    EXPECT_EQ(colB->m_rect.width, 80);
    EXPECT_TRUE(rec.events.empty());
    SendMouse(t, wxEVT_LEFT_UP, wxPoint(rightB + 50, y));
}

TEST_F(TableTest, ResizingAColumnGroupWidensItsLastLeaf)
{
    // The tree of columns is built by hand, so SetUpTable is not used and t has to be set here.
    t = f.table;
    wxAdvHdrCell cols[2] = {wxAdvHdrCell("A", 50, 0), wxAdvHdrCell("B")};
    cols[1].AddSubCell(wxAdvHdrCell("B1", 40, 0));
    cols[1].AddSubCell(wxAdvHdrCell("B2", 40, 0));
    wxAdvHdrCell row("");
    t->Create(new wxAdvDefaultTableDataModel(1, 3), &row, cols, 2, "");
    t->m_colsResizable = true;
    wxAdvHdrCell* b = t->m_colHeaders[1].get();
    // Half the height of the group's own cell, so the mouse grabs the group on the upper level and
    // not the leaf below it.
    const int right = b->m_rect.GetRight() + 1, y = b->m_rect.height / 2;
    SendMouse(t, wxEVT_LEFT_DOWN, wxPoint(right - 1, y));
    SendMouse(t, wxEVT_MOTION, wxPoint(right + 20, y), Mods(), true);
    // The 20 extra pixels go to the last leaf, 40 + 20 = 60. B1 keeps its 40 and the group grows
    // to 100.
    EXPECT_EQ(b->m_subCells[1]->m_rect.width, 60);
    EXPECT_EQ(b->m_subCells[0]->m_rect.width, 40);
    EXPECT_EQ(b->m_rect.width, 100);
    ASSERT_EQ(rec.Names(), (Names{"HDR_RESIZED"}));
    // The event names the leaf whose width changed, not the group that was grabbed.
    EXPECT_EQ(rec.events[0].cell, b->m_subCells[1].get());
}

TEST_F(TableTest, AColumnDraggedShutStaysShut)
{
    SetUpTable(2, 3, 60);
    t->m_colsResizable = true;
    wxAdvHdrCell* colA = t->m_colHeaders[0].get();
    const int right = colA->m_rect.GetRight() + 1, y = colA->m_rect.height / 2;
    SendMouse(t, wxEVT_LEFT_DOWN, wxPoint(right - 1, y));
    SendMouse(t, wxEVT_MOTION, wxPoint(right - 60, y), Mods(), true);
    EXPECT_EQ(colA->m_rect.width, 0);
    // A hint of 0 means that the label is measured, so a column dragged to width 0 needs a
    // different hint, or this layout would open it again.
    t->RecomputeLayout();
    EXPECT_EQ(colA->m_rect.width, 0);
}

TEST_F(TableTest, HeaderHoverAndPressFollowTheMouse)
{
    SetUpTable(3, 3);
    wxAdvHdrCell* colB = t->m_colHeaders[1].get();
    SendMouse(t, wxEVT_MOTION, HeaderPoint(t, colB));
    EXPECT_EQ(t->m_hoveredCell, colB);
    SendMouse(t, wxEVT_LEFT_DOWN, HeaderPoint(t, colB));
    EXPECT_EQ(t->m_pressedCell, colB);
    // Onto the cells: no longer hovered nor pressed.
    SendMouse(t, wxEVT_MOTION, CellPoint(t, 1, 1), Mods(), true);
    EXPECT_EQ(t->m_hoveredCell, nullptr);
    EXPECT_EQ(t->m_pressedCell, nullptr);
    SendMouse(t, wxEVT_LEFT_UP, CellPoint(t, 1, 1));
    EXPECT_TRUE(rec.events.empty()); // the drag started on a header selects nothing

    SendMouse(t, wxEVT_MOTION, HeaderPoint(t, colB));
    SendMouse(t, wxEVT_LEFT_DOWN, HeaderPoint(t, colB));
    SendMouse(t, wxEVT_LEAVE_WINDOW, wxPoint(-3, -3), Mods(), true);
    EXPECT_EQ(t->m_pressedCell, nullptr);
    EXPECT_EQ(t->m_hoveredCell, nullptr);
    SendMouse(t, wxEVT_LEFT_UP, HeaderPoint(t, colB));
    EXPECT_TRUE(rec.events.empty()); // released after leaving: no click
}

TEST_F(TableTest, HeaderClicksWithoutASorterOnlyClick)
{
    SetUpTable(3, 3);
    // A sortable column is not enough: without a sorter on the table a click stays a plain click.
    t->m_colHeaders[0]->m_sortable = true;
    wxAdvHdrCell* colA = t->m_colHeaders[0].get();
    Mods alt{false, false, true, false};
    SendMouse(t, wxEVT_LEFT_DOWN, HeaderPoint(t, colA), alt);
    SendMouse(t, wxEVT_LEFT_UP, HeaderPoint(t, colA), alt);
    SendMouse(t, wxEVT_LEFT_DCLICK, HeaderPoint(t, colA));
    SendMouse(t, wxEVT_RIGHT_DOWN, HeaderPoint(t, colA));
    SendMouse(t, wxEVT_RIGHT_UP, HeaderPoint(t, colA));
    SendMouse(t, wxEVT_RIGHT_DCLICK, HeaderPoint(t, colA));
    EXPECT_EQ(rec.Names(), (Names{"HDR_LEFT_CLICK", "HDR_LEFT_DCLICK", "HDR_RIGHT_CLICK", "HDR_RIGHT_DCLICK"}));
    EXPECT_EQ(rec.events[0].cell, colA);
    EXPECT_EQ(rec.events[0].x, HeaderPoint(t, colA).x);
    EXPECT_FALSE(t->IsSorted());
    // An empty permutation stands for the model's own order.
    EXPECT_TRUE(t->m_permutation.empty());

    // A right button that goes up over a header never pressed sends nothing; so does a left release
    // over another header.
    rec.Clear();
    SendMouse(t, wxEVT_RIGHT_UP, HeaderPoint(t, t->m_colHeaders[2].get()));
    SendMouse(t, wxEVT_LEFT_DOWN, HeaderPoint(t, colA));
    SendMouse(t, wxEVT_LEFT_UP, HeaderPoint(t, t->m_colHeaders[1].get()));
    EXPECT_TRUE(rec.events.empty());
}

// Orders by the cell texts.
class TextSorter : public wxAdvTableSorter
{
public:
    // Both sides come with a row and a column, so one sorter can order rows by a column or columns
    // by a row. The texts are compared by character, so "10" would come before "9".
    int Compare(wxAdvTable* table, int rowA, int colA, int rowB, int colB) override
    {
        return table->GetCellValue(rowA, colA).Cmp(table->GetCellValue(rowB, colB));
    }
};

// Reads a column in the order shown on screen, with as many rows as the table has leaves.
std::vector<wxString> Column(wxAdvTable* t, int col)
{
    std::vector<wxString> v;
    for (int r = 0; r < int(t->m_rowLeaves.size()); ++r) v.push_back(t->GetCellValue(r, col));
    return v;
}

// Draws the bitmaps anew and looks for one pixel of the arrow's colour inside the cell. The header
// bitmap scrolls sideways with the table, so only the horizontal offset is taken off.
bool ArrowShown(wxAdvTable* t, wxAdvHdrCell* cell)
{
    t->DrawBitmaps();
    wxImage img = t->m_colHeaderBitmap.ConvertToImage();
    wxRect r = cell->m_rect;
    r.Offset(-t->GetHeaderOffset().x, 0);
    for (int y = r.y; y < r.GetBottom(); ++y)
        for (int x = r.x; x < r.GetRight(); ++x)
            if (Pixel(img, x, y) == wxColour(0x1E, 0x54, 0xBE)) return true;
    return false;
}

TEST_F(TableTest, HeaderClicksCycleTheSortOrder)
{
    SetUpTable(4, 2, 80);
    const char* names[] = {"pera", "uva", "manzana", "kiwi"};
    for (int r = 0; r < 4; ++r) {
        m->m_values[r][0] = names[r];
        // Gives column 1 the texts 4, 3, 2, 1, so that sorting by it yields a different row order
        // than sorting by the names.
        m->m_values[r][1] = wxString::Format("%d", 4 - r);
    }
    TextSorter sorter;
    t->m_sorter = &sorter;
    // With 0 the column headers order the rows; ColumnsCanBeOrderedByARow uses 1 for the opposite.
    t->m_sortOrientation = 0;
    t->m_allColsSortable = true;
    wxAdvHdrCell* colA = t->m_colHeaders[0].get();
    wxAdvHdrCell* colB = t->m_colHeaders[1].get();
    auto click = [&](wxAdvHdrCell* c) { LeftClick(t, HeaderPoint(t, c)); };

    click(colA);
    EXPECT_EQ(Column(t, 0), (std::vector<wxString>{"kiwi", "manzana", "pera", "uva"}));
    // The rows are sorted before the click is reported.
    EXPECT_EQ(rec.Names(), (Names{"HDR_SORT", "HDR_LEFT_CLICK"}));
    EXPECT_TRUE(ArrowShown(t, colA));
    click(colA);
    EXPECT_EQ(Column(t, 0), (std::vector<wxString>{"uva", "pera", "manzana", "kiwi"}));
    // The direction runs 0 for ascending, 1 for descending and 2 for the model's own order, in
    // which no arrow is drawn. The next click starts at 0 again.
    EXPECT_EQ(t->m_sortDirection, 1);
    click(colA);
    EXPECT_EQ(Column(t, 0), (std::vector<wxString>{"pera", "uva", "manzana", "kiwi"}));
    EXPECT_EQ(t->m_sortDirection, 2);
    EXPECT_FALSE(ArrowShown(t, colA));
    click(colA);
    EXPECT_EQ(t->m_sortDirection, 0);
    click(colB); // another column starts ascending
    EXPECT_EQ(t->m_sortIndex, 1);
    EXPECT_EQ(t->m_sortDirection, 0);
    EXPECT_EQ(Column(t, 1), (std::vector<wxString>{"1", "2", "3", "4"}));
    // Whole rows move together: "1" belongs to "kiwi", "2" to "manzana", "3" to "uva" and "4" to
    // "pera".
    EXPECT_EQ(Column(t, 0), (std::vector<wxString>{"kiwi", "manzana", "uva", "pera"}));
    EXPECT_FALSE(ArrowShown(t, colA));
    EXPECT_TRUE(ArrowShown(t, colB));

    // Edits reach the model row shown, and the order follows the new value.
    m->m_types[0][0] = wxADV_TYPE_BOOL; // model row 0 ("pera") now shows in row 3
    rec.Clear();
    LeftClick(t, CellPoint(t, 3, 0));
    EXPECT_EQ(rec.events[1].name, "CELL_CHANGE");
    EXPECT_EQ(rec.events[1].row, 0); // model row
    EXPECT_EQ(m->GetValue(0, 0), "1");
    EXPECT_EQ(t->GetCellValue(3, 0), "1");
    // The change goes through the model, which notifies the table, and the table sorts again
    // without a click: "0" comes before "1".
    m->SetValue(3, 1, "0"); // "kiwi" moves to the top
    EXPECT_EQ(Column(t, 0).front(), "kiwi");
    EXPECT_EQ(Column(t, 1).front(), "0");
}

TEST_F(TableTest, ColumnsCanBeOrderedByARow)
{
    SetUpTable(2, 3, 60);
    m->m_values[1][0] = "c";
    m->m_values[1][1] = "a";
    m->m_values[1][2] = "b";
    TextSorter sorter;
    t->m_sorter = &sorter;
    t->m_sortOrientation = 1;
    t->m_rowHeaders[1]->m_sortable = true;
    // Row 1 holds c, a, b, so the columns appear in the model order 1, 2, 0.
    LeftClick(t, HeaderPoint(t, t->m_rowHeaders[1].get()));
    EXPECT_EQ(t->GetCellValue(1, 0), "a");
    EXPECT_EQ(t->GetCellValue(1, 2), "c");
    // The whole column moves, not just the sorted row: the first column now shows model column 1,
    // also in row 0.
    EXPECT_EQ(t->GetCellValue(0, 0), "0,1");
    // Column cells do not sort in this orientation.
    rec.Clear();
    LeftClick(t, HeaderPoint(t, t->m_colHeaders[0].get()));
    EXPECT_EQ(rec.Names(), (Names{"HDR_LEFT_CLICK"}));
}

TEST_F(TableTest, RemovingRowsForgetsTheCursorAndSelectionThatPointedAtThem)
{
    SetUpTable(6, 3);
    LeftClick(t, CellPoint(t, 1, 1));
    // Rows 3 and 4 lie below the cursor, so its position still names the same row.
    t->RemoveRows(3, 2);
    EXPECT_EQ(t->m_cursor, wxAdvCoord(1, 1)); // above the removed rows: kept
    SendMouse(t, wxEVT_LEFT_DOWN, CellPoint(t, 2, 0));
    SendMouse(t, wxEVT_MOTION, CellPoint(t, 3, 2), Mods(), true);
    SendMouse(t, wxEVT_LEFT_UP, CellPoint(t, 3, 2));
    // Row 0 lies above the selected rows 2 and 3, which move up by one. The stored positions would
    // now name other rows, so cursor and range are dropped.
    t->RemoveRows(0, 1);
    EXPECT_FALSE(t->m_cursor.IsSet());
    EXPECT_TRUE(t->m_range.IsEmpty());
    rec.Clear();
    // Without a cursor there is no cell whose editor the key could start.
    SendKey(t, WXK_SPACE);
    EXPECT_TRUE(rec.events.empty());
}

} // namespace
