// The table window: painting before and after creation, cell drawing by type and state, scrolling with
// fixed header strips, visible range, hit tests, registries and model notifications.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include "AdvTableTestSupport.h"

using namespace advtest;

namespace {

// Renders the table off screen through PaintTo at its present client size, so tests can compare
// pixels. The size is read on each call, so two images match in size only if the client area did
// not change between them.
wxImage Paint(wxAdvTable* t)
{
    wxSize s = t->GetClientSize();
    wxBitmap bmp(s.x, s.y);
    {
        // The inner block destroys the DC, and so releases the bitmap, before ConvertToImage reads
        // it; a bitmap still selected into a memory DC is not safe to convert.
        wxMemoryDC dc(bmp);
        t->PaintTo(dc);
    }
    return bmp.ConvertToImage();
}

// Horizontal extent of the dark (text) pixels inside a cell of the painted window.
std::pair<int, int> TextSpan(const wxImage& img, wxRect r)
{
    // These start values survive when no dark pixel is found, so first > second tells the caller
    // the cell shows no text.
    int x0 = INT_MAX, x1 = -1;
    // The margins keep the cell's border lines out of the scan: with r.y = 0 and height 20,
    // GetBottom() is 19 and y runs from 2 to 17.
    for (int y = r.y + 2; y < r.GetBottom() - 1; ++y)
        for (int x = r.x + 2; x < r.GetRight() - 1; ++x) {
            wxColour c = Pixel(img, x, y);
            // Black text sums to 0, while the grid line colour 200,200,200 sums to 600 and the
            // cursor border 80,80,250 to 410, so neither counts as text.
            if (c.Red() + c.Green() + c.Blue() < 300) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
        }
    return {x0, x1};
}

// GetCellRect answers in content coordinates, which do not move with scrolling; subtracting the
// scroll offset gives the place in the painted image. Its result is not checked, so the cell must
// exist.
wxRect WindowRect(wxAdvTable* t, int row, int col)
{
    wxRect r;
    t->GetCellRect(row, col, r);
    r.Offset(-t->GetScrollOffset());
    return r;
}

// ProcessEvent runs the handlers before it returns, so the caller can read the new scroll offset
// at once. A line event moves by one scroll unit, which is 10 pixels here.
void ScrollBy(wxAdvTable* t, wxEventType type, int orient)
{
    wxScrollWinEvent e(type, 0, orient);
    e.SetEventObject(t);
    t->GetEventHandler()->ProcessEvent(e);
}

// Reports its own destruction through a bool of the caller, which makes model ownership
// observable. The bool must outlive the model, because the destructor writes to it.
class ModelWithFlag : public wxAdvDefaultTableDataModel
{
public:
    ModelWithFlag(int rows, int cols, bool* deleted) : wxAdvDefaultTableDataModel(rows, cols), m_deleted(deleted) {}
    ~ModelWithFlag() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

// Without a model or header cells, every call below has to return quietly: reads give an empty
// string, nothing is editable, and neither input nor the editing calls send an event.
TEST(AdvTableWindow, BeforeCreationOnlyTheBackgroundShowsAndClicksDoNothing)
{
    TableFrame f;
    wxAdvTable* t = f.table;
    EventRecorder rec(f.frame);
    EXPECT_FALSE(t->m_created);
    wxImage img = Paint(t);
    const wxColour bg = t->GetBackgroundColour();
    for (int y = 0; y < img.GetHeight(); y += 7)
        for (int x = 0; x < img.GetWidth(); x += 7) ASSERT_EQ(Str(Pixel(img, x, y)), Str(bg)) << x << "," << y << " of " << img.GetWidth();
    LeftClick(t, wxPoint(50, 50));
    SendMouse(t, wxEVT_LEFT_DCLICK, wxPoint(50, 50));
    SendKey(t, WXK_DOWN);
    SendKey(t, WXK_SPACE);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(t->GetCellValue(0, 0), "");
    EXPECT_FALSE(t->IsCellEditable(0, 0));
    t->SetCellValue(0, 0, "x");
    t->RemoveRows(0, 1);
    t->RecomputeLayout();
    t->Redraw();
    EXPECT_TRUE(rec.events.empty());
}

TEST(AdvTableWindow, CreateWithOneRowCellAndSevenColumns)
{
    TableFrame f;
    wxAdvTable* t = f.table;
    auto cols = Columns(7, 40);
    wxAdvHdrCell row("");
    EXPECT_EQ(CountLeafHeaderCells(7, cols.data()), 7);
    t->Create(new wxAdvDefaultTableDataModel(1, 7), &row, cols.data(), 7, "");
    EXPECT_EQ(t->GetRowCount(), 1);
    EXPECT_EQ(t->GetColCount(), 7);
    wxRect r;
    EXPECT_TRUE(t->GetCellRect(0, 6, r));
    EXPECT_FALSE(t->GetCellRect(1, 0, r));
    // Each count is 0 or 1 for a map, so the sum reaches 3 only if types 1, 4 and 5 all have an
    // editor. The renderer check below works the same way.
    EXPECT_EQ(t->m_editors.count(1) + t->m_editors.count(4) + t->m_editors.count(5), 3u);
    EXPECT_EQ(t->m_renderers.count(4) + t->m_renderers.count(5), 2u);
    EXPECT_EQ(t->GetName(), "panel");
    // wxWANTS_CHARS lets the panel receive keys such as the arrows, Tab and Enter, which dialog
    // navigation would otherwise take. wxBG_STYLE_PAINT leaves the whole background to the paint
    // handler, with no separate erase.
    EXPECT_TRUE(t->HasFlag(wxWANTS_CHARS));
    EXPECT_EQ(t->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    int px, py;
    t->GetScrollPixelsPerUnit(&px, &py);
    EXPECT_EQ(px, 10);
    EXPECT_EQ(py, 10);
}

TEST(AdvTableWindow, IdConstructorAndSizeAsMinimum)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    auto* t = new wxAdvTable(frame, 4321, wxPoint(0, 0), wxSize(530, 300));
    EXPECT_EQ(t->GetId(), 4321);
    // The constructor's size also becomes the minimum size, so a sizer that fits its window to its
    // contents cannot shrink the table below it.
    EXPECT_EQ(t->GetMinSize(), wxSize(530, 300));
    auto* u = new wxAdvTable(frame, wxPoint(0, 0), wxSize(200, 100));
    EXPECT_NE(u->GetId(), 4321);
    // Both tables are children of the frame, and deleting it destroys them too.
    delete frame;
}

// The table owns its model: a second Create deletes the previous one, and destroying the table
// deletes the current one. A caller must not keep using a model after replacing it.
TEST(AdvTableWindow, CreatingAgainDeletesTheOldModel)
{
    TableFrame f;
    wxAdvTable* t = f.table;
    bool firstDeleted = false, secondDeleted = false;
    auto cols = Columns(2);
    wxAdvHdrCell row("");
    auto* first = new ModelWithFlag(1, 2, &firstDeleted);
    t->Create(first, &row, cols.data(), 2, "");
    t->Create(new ModelWithFlag(1, 2, &secondDeleted), &row, cols.data(), 2, "");
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
    // The table has to go while both flags still exist. They are declared after f, so they would
    // already be gone when f's own destructor ran.
    delete f.frame;
    f.frame = new wxFrame(nullptr, wxID_ANY, "x"); // the fixture deletes a frame
    EXPECT_TRUE(secondDeleted);
}

TEST(AdvTableWindow, ReadOnlyTypesAlignTheirTextAndLeaveTheSharedAttributeAlone)
{
    TableFrame f(wxSize(700, 200));
    auto* m = f.Fill(2, 4, 150);
    wxAdvTable* t = f.table;
    m->m_types[0][0] = wxADV_TYPE_RIGHT;
    m->m_types[0][1] = wxADV_TYPE_LEFT;
    m->m_types[0][2] = wxADV_TYPE_CENTRED;
    m->m_types[0][3] = wxADV_TYPE_STRING; // drawn after a type-10 cell of the same row
    for (int c = 0; c < 4; ++c) m->m_values[0][c] = "XX";
    m->NotifyTableChanged();
    wxImage img = Paint(t);
    // The shared default attribute must read the same after cells of differing alignment were
    // drawn. A renderer that stored its alignment there would also shift cells drawn later, such
    // as the plain string cell in column 3.
    EXPECT_EQ(t->m_defaultAttribute.m_alignment, 2816);
    for (int c = 0; c < 4; ++c) {
        wxRect r = WindowRect(t, 0, c);
        auto span = TextSpan(img, r);
        ASSERT_LE(span.first, span.second) << c;
        // Both values are distances from the cell edge to the nearest text. For a cell at x = 100
        // with width 150, GetRight() is 249; text over 104 to 118 gives left = 4 and right = 131,
        // which passes as left aligned.
        const int left = span.first - r.x, right = r.GetRight() - span.second;
        if (c == 1) {
            EXPECT_LT(left, 8) << "type 10 left";
        } else if (c == 2) {
            EXPECT_NEAR(left, right, 3) << "type 6 centred";
        } else {
            EXPECT_LT(right, 8) << "type 9 / type 1 right, column " << c;
        }
    }
}

TEST(AdvTableWindow, CursorAndRangeBackgrounds)
{
    TableFrame f;
    auto* m = f.Fill(5, 3);
    wxAdvTable* t = f.table;
    // Empty values keep glyphs away from the cell centres, where the background colour is sampled.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) m->m_values[r][c] = "";
    m->NotifyTableChanged();
    SendMouse(t, wxEVT_LEFT_DOWN, CellPoint(t, 1, 0));
    // Pressing in (1,0) and dragging to (2,1) selects rows 1 to 2 and columns 0 to 1. The cursor's
    // colour wins over the range colour in the one cell that has both.
    SendMouse(t, wxEVT_MOTION, CellPoint(t, 2, 1), Mods(), true);
    SendMouse(t, wxEVT_LEFT_UP, CellPoint(t, 2, 1));
    wxImage img = Paint(t);
    auto inside = [&](int r, int c) {
        wxRect w = WindowRect(t, r, c);
        return Str(Pixel(img, w.x + w.width / 2, w.y + w.height / 2));
    };
    EXPECT_EQ(inside(2, 1), Str(wxColour(180, 180, 250))); // the cursor followed the drag
    EXPECT_EQ(inside(1, 0), Str(wxColour(220, 220, 220)));
    EXPECT_EQ(inside(2, 0), Str(wxColour(220, 220, 220)));
    EXPECT_EQ(inside(1, 1), Str(wxColour(220, 220, 220)));
    EXPECT_EQ(inside(3, 1), Str(*wxWHITE));
    EXPECT_EQ(inside(1, 2), Str(*wxWHITE));
    wxRect cur = WindowRect(t, 2, 1);
    // The leftmost pixel column of a cell holds its border, which is blue around the cursor and
    // grey elsewhere.
    EXPECT_EQ(Str(Pixel(img, cur.x, cur.y + cur.height / 2)), Str(wxColour(80, 80, 250)));
    wxRect other = WindowRect(t, 3, 1);
    EXPECT_EQ(Str(Pixel(img, other.x, other.y + other.height / 2)), Str(wxColour(200, 200, 200)));
}

TEST(AdvTableWindow, HighlightModesPaintTheCursorRowOrColumn)
{
    TableFrame f;
    auto* m = f.Fill(4, 4);
    wxAdvTable* t = f.table;
    for (auto& row : m->m_values)
        for (auto& v : row) v = "";
    // Mode 3 tints both the cursor's row and its column. The cursor cell keeps its own stronger
    // colour, and (0,0), which shares neither row nor column, stays white.
    t->m_highlightMode = 3;
    t->SetCursorCell(1, 2);
    wxImage img = Paint(t);
    auto inside = [&](int r, int c) {
        wxRect w = WindowRect(t, r, c);
        return Str(Pixel(img, w.x + w.width / 2, w.y + w.height / 2));
    };
    EXPECT_EQ(inside(1, 0), Str(wxColour(225, 225, 250)));
    EXPECT_EQ(inside(3, 2), Str(wxColour(225, 225, 250)));
    EXPECT_EQ(inside(1, 2), Str(wxColour(180, 180, 250)));
    EXPECT_EQ(inside(0, 0), Str(*wxWHITE));
}

TEST(AdvTableWindow, ScrollingMovesCellsAndRowHeadersButNotTheColumnStripOrCorner)
{
    TableFrame f(wxSize(300, 200));
    f.Fill(60, 8);
    wxAdvTable* t = f.table;
    const wxPoint h = t->GetHeaderOffset();
    wxImage before = Paint(t);
    ScrollBy(t, wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL);
    EXPECT_EQ(t->GetScrollOffset(), wxPoint(0, 10));
    wxImage after = Paint(t);
    const int w = before.GetWidth(), ht = before.GetHeight();
    int moved = 0, kept = 0;
    // After a 10 pixel scroll, what was at y + 10 must now be at y, hence the bound y + 10 < ht.
    // Starting x at 0 takes in the row headers, which scroll vertically with the cells.
    for (int y = h.y; y + 10 < ht; ++y)
        for (int x = 0; x < w; x += 3) {
            ++moved;
            ASSERT_EQ(Pixel(after, x, y), Pixel(before, x, y + 10)) << x << "," << y;
        }
    for (int y = 0; y < h.y; ++y)
        for (int x = 0; x < w; ++x) {
            ++kept;
            ASSERT_EQ(Pixel(after, x, y), Pixel(before, x, y)) << x << "," << y;
        }
    // The counters prove the loops really compared pixels; with a header offset as large as the
    // window they would pass without testing anything.
    EXPECT_GT(moved, 1000);
    EXPECT_GT(kept, 100);

    // Sideways the row header strip and the corner stay.
    ScrollBy(t, wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
    EXPECT_EQ(t->GetScrollOffset(), wxPoint(10, 10));
    wxImage side = Paint(t);
    for (int y = 0; y < ht; ++y)
        for (int x = 0; x < h.x; ++x) ASSERT_EQ(Pixel(side, x, y), Pixel(after, x, y)) << x << "," << y;
    // Right of the row headers, the cells and the column headers move by the same 10 pixels; this
    // loop covers the cells, comparing x with the earlier x + 10.
    for (int y = h.y; y < ht; y += 2)
        for (int x = h.x; x + 10 < w; x += 2) ASSERT_EQ(Pixel(side, x, y), Pixel(after, x + 10, y)) << x << "," << y;
}

TEST(AdvTableWindow, VisibleRangeFollowsTheScrollAndMakeCellVisibleScrolls)
{
    TableFrame f(wxSize(300, 200));
    f.Fill(100, 10);
    wxAdvTable* t = f.table;
    // The bitmaps cover just the visible cell area of the window as it is painted (its client size may have
    // changed without a size event since they were made: GTK's overlay scrollbars come and go).
    const wxPoint h = t->GetHeaderOffset();
    wxImage shown = Paint(t);
    EXPECT_EQ(t->m_cellsBitmap.GetWidth(), shown.GetWidth() - h.x);
    EXPECT_EQ(t->m_cellsBitmap.GetHeight(), shown.GetHeight() - h.y);
    EXPECT_EQ(t->m_rowHeaderBitmap.GetHeight(), shown.GetHeight());
    wxAdvRange vis;
    ASSERT_TRUE(t->GetVisibleRange(vis));
    EXPECT_EQ(vis.m_row1, 0);
    EXPECT_EQ(vis.m_col1, 0);
    // The range is inclusive and begins at row 0, so m_row2 is the last visible index, one less
    // than the number of rows shown.
    const int rowsShown = vis.m_row2;
    EXPECT_GT(rowsShown, 2);
    EXPECT_LT(rowsShown, 12);

    // Row 80 and column 9 both lie outside the first view, so this has to scroll on both axes.
    // Column 9 is the last of ten, so the visible range must end exactly there.
    t->MakeCellVisible(80, 9);
    ASSERT_TRUE(t->GetVisibleRange(vis));
    EXPECT_LE(vis.m_row1, 80);
    EXPECT_GE(vis.m_row2, 80);
    EXPECT_EQ(vis.m_col2, 9);
    t->MakeCellVisible(0, 0);
    ASSERT_TRUE(t->GetVisibleRange(vis));
    EXPECT_EQ(vis.m_row1, 0);
    EXPECT_EQ(vis.m_col1, 0);
    EXPECT_EQ(t->GetScrollOffset(), wxPoint(0, 0));
    t->MakeCellVisible(500, 0); // outside: nothing
    EXPECT_EQ(t->GetScrollOffset(), wxPoint(0, 0));
}

TEST(AdvTableWindow, HitTestsUseStrictCellEdgesAndHalfOpenHeaderRects)
{
    TableFrame f;
    f.Fill(6, 4);
    wxAdvTable* t = f.table;
    wxRect r1, r2;
    t->GetCellRect(1, 1, r1);
    t->GetCellRect(2, 1, r2);
    // Neighbouring cells share one line. With r1.y = 40 and height 20, y = 59 hits row 1, y = 60
    // hits no cell and y = 61 hits row 2.
    ASSERT_EQ(r1.y + r1.height, r2.y);
    int row = -1, col = -1;
    EXPECT_FALSE(t->HitTestCell(wxPoint(r1.x + 5, r2.y), row, col)); // on the line between the rows
    EXPECT_FALSE(t->HitTestCell(wxPoint(r1.x, r1.y + 5), row, col)); // on a column line
    EXPECT_TRUE(t->HitTestCell(wxPoint(r1.x + 1, r2.y + 1), row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 1);
    EXPECT_TRUE(t->HitTestCell(wxPoint(r1.x + 1, r2.y - 1), row, col));
    EXPECT_EQ(row, 1);

    wxAdvHdrCell* colB = t->m_colHeaders[1].get();
    EXPECT_EQ(t->HitTestHeader(wxPoint(colB->m_rect.x, 2)), colB);                    // left edge included
    // Header rectangles leave no gap: the pixel after one cell's right edge already belongs to the
    // next, unlike the lines between table cells.
    EXPECT_EQ(t->HitTestHeader(wxPoint(colB->m_rect.GetRight() + 1, 2)), t->m_colHeaders[2].get());
    wxAdvHdrCell* row3 = t->m_rowHeaders[3].get();
    EXPECT_EQ(t->HitTestHeader(wxPoint(1, row3->m_rect.y)), row3);
    EXPECT_EQ(t->HitTestHeader(wxPoint(1, 1)), nullptr); // the corner is no header cell
    EXPECT_EQ(t->HitTestHeader(CellPoint(t, 0, 0)), nullptr);
}

TEST(AdvTableWindow, ScrolledContentUnderTheStripsIsNotHit)
{
    TableFrame f(wxSize(300, 200));
    f.Fill(60, 10);
    wxAdvTable* t = f.table;
    for (int i = 0; i < 3; ++i) {
        ScrollBy(t, wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL);
        ScrollBy(t, wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL);
    }
    // Both offsets must be large enough for cells to lie beneath the strips; otherwise the misses
    // below would prove nothing.
    ASSERT_GT(t->GetScrollOffset().y, 50);
    ASSERT_GT(t->GetScrollOffset().x, 50);
    const wxPoint h = t->GetHeaderOffset();
    int row, col;
    EXPECT_EQ(t->HitTestHeader(wxPoint(2, 2)), nullptr);                  // the corner
    EXPECT_FALSE(t->HitTestCell(wxPoint(h.x + 5, h.y / 2), row, col));    // column strip
    EXPECT_FALSE(t->HitTestCell(wxPoint(h.x / 2, h.y + 5), row, col));    // row strip
    wxAdvHdrCell* hit = t->HitTestHeader(wxPoint(h.x + 5, h.y / 2));
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->m_isRowCell);
    hit = t->HitTestHeader(wxPoint(h.x / 2, h.y + 5));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->m_isRowCell);
    // An index above 0 shows that the row header lookup takes the scroll into account, since row 0
    // has moved out of view.
    EXPECT_GT(hit->m_index, 0);
    EXPECT_TRUE(t->HitTestCell(wxPoint(h.x + 5, h.y + 5), row, col));
    EXPECT_GT(row, 0);
    EXPECT_GT(col, 0);
}

// The table counts rows by its row header cells, not by the model, so inserting rows takes both
// steps and then a new layout, as FillGrid does in the dialog.
TEST(AdvTableWindow, NewModelRowsShowOnlyWithRowHeaderCells)
{
    TableFrame f;
    auto* m = f.Fill(2, 3);
    wxAdvTable* t = f.table;
    m->InsertRows(2, 3);
    m->NotifyTableChanged();
    EXPECT_EQ(t->GetRowCount(), 2);
    wxAdvRange vis;
    ASSERT_TRUE(t->GetVisibleRange(vis));
    EXPECT_EQ(vis.m_row2, 1);
    // Three more header cells make 2 + 3 = 5 rows, so the last visible index becomes 4.
    t->InsertHeaderCells(3, nullptr, -1, true);
    t->RecomputeLayout();
    ASSERT_TRUE(t->GetVisibleRange(vis));
    EXPECT_EQ(vis.m_row2, 4);
}

TEST(AdvTableWindow, RedrawsComeTogetherAndOnlyVisibleCellsAreDrawn)
{
    TableFrame f(wxSize(300, 200));
    f.Fill(1000, 10);
    wxAdvTable* t = f.table;
    int drawn = 0;
    // The registry takes ownership of the renderer and replaces the one held for that type, so the
    // counter sees each string cell drawn.
    t->RegisterRenderer(wxADV_TYPE_STRING, new CountingRenderer(&drawn));
    wxAdvRange vis;
    ASSERT_TRUE(t->GetVisibleRange(vis));
    const int visible = (vis.m_row2 - vis.m_row1 + 1) * (vis.m_col2 - vis.m_col1 + 1);
    EXPECT_LT(visible, 200);
    // Registering asked for a redraw; retyping ten columns asks ten more times: one drawing, of what shows.
    for (int c = 0; c < 10; ++c) f.model->NotifyTableChanged();
    // Notifications only note that a redraw is due; the drawing waits for the next paint, which is
    // why the count is still 0.
    EXPECT_EQ(drawn, 0);
    Paint(t);
    EXPECT_EQ(drawn, visible);
    drawn = 0;
    Paint(t); // a repaint copies the pictures
    EXPECT_EQ(drawn, 0);
    // Unlike a whole-table notification, a single changed value is drawn at once, without waiting
    // for Paint.
    f.model->SetValue(0, 0, "x"); // one changed cell redraws one cell
    EXPECT_EQ(drawn, 1);
    drawn = 0;
    f.model->SetValue(900, 0, "y"); // out of sight: nothing
    LeftClick(t, CellPoint(t, 2, 3)); // that cell only, once for the cursor and once for the selection
    EXPECT_EQ(drawn, 2);
    drawn = 0;
    ScrollBy(t, wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL);
    Paint(t);
    ASSERT_TRUE(t->GetVisibleRange(vis));
    EXPECT_GT(vis.m_row1, 0);
    EXPECT_EQ(drawn, (vis.m_row2 - vis.m_row1 + 1) * (vis.m_col2 - vis.m_col1 + 1));

    int second = 0;
    t->RegisterRenderer(wxADV_TYPE_STRING, new CountingRenderer(&second));
    t->DrawBitmaps();
    EXPECT_GT(second, 0);
    EXPECT_EQ(t->GetCellRenderer(0, 0), t->m_renderers[1].get());
    // No renderer or editor is registered for type 77. Drawing falls back to the default renderer,
    // but there is no fallback editor, so callers of GetCellEditor must handle null.
    f.model->m_types[0][0] = 77;
    EXPECT_EQ(t->GetCellRenderer(0, 0), t->m_defaultRenderer.get());
    EXPECT_EQ(t->GetCellEditor(0, 0), nullptr);
}

TEST(AdvTableWindow, HiddenColumnsTakeNoRoomAndKeepTheirValues)
{
    TableFrame f;
    wxAdvTable* t = f.table;
    // A width of -1 hides a column: it gets zero width but keeps its index, so the column after ID
    // is still 2 for values and hit tests.
    wxAdvHdrCell cols[3] = {wxAdvHdrCell("Nombre", 80, 0), wxAdvHdrCell("ID", -1, 0), wxAdvHdrCell("*", 30, 256)};
    wxAdvHdrCell row("");
    auto* m = new wxAdvDefaultTableDataModel(1, 3);
    t->Create(m, &row, cols, 3, "");
    m->SetValue(0, 1, "12345");
    EXPECT_EQ(t->GetCellValue(0, 1), "12345");
    wxRect a, b, c;
    t->GetCellRect(0, 0, a);
    t->GetCellRect(0, 1, b);
    t->GetCellRect(0, 2, c);
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(c.x, a.x + a.width);
    int r, k;
    // Two pixels in from the corner avoids the border line, which hits no cell.
    EXPECT_TRUE(t->HitTestCell(wxPoint(c.x + 2, c.y + 2), r, k));
    EXPECT_EQ(k, 2);
}

} // namespace

TEST(AdvTableWindow, AClientSizeChangedWithoutASizeEventIsFollowedAtThePaint)
{
    TableFrame f(wxSize(300, 200));
    f.Fill(60, 8);
    wxAdvTable* t = f.table;
    Paint(t);
    // As when an overlay scrollbar goes away: the bitmaps were made for a smaller client area, no event came.
    t->m_cellsBitmap = wxBitmap(t->m_cellsBitmap.GetWidth() - 6, t->m_cellsBitmap.GetHeight() - 6);
    // m_bitmapsClient records the client size the bitmaps were made for. It is reduced together
    // with the bitmap, so the table can notice the mismatch with the real size.
    t->m_bitmapsClient = t->GetClientSize() - wxSize(6, 6);
    t->DrawBitmaps();
    wxImage img = Paint(t);
    const wxPoint h = t->GetHeaderOffset();
    EXPECT_EQ(t->m_cellsBitmap.GetWidth(), img.GetWidth() - h.x);
    EXPECT_EQ(t->m_cellsBitmap.GetHeight(), img.GetHeight() - h.y);
    // The strip along the far edges shows cells, not the background.
    const wxColour bg = t->GetBackgroundColour();
    int cellPixels = 0;
    for (int y = h.y; y < img.GetHeight(); ++y)
        for (int x = img.GetWidth() - 5; x < img.GetWidth(); ++x) cellPixels += Pixel(img, x, y) != bg;
    EXPECT_GT(cellPixels, 0);
}
