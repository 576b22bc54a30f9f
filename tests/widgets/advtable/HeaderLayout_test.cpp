// Header cells: trees and leaf counting, copies, insertion with templates, removal and the layout.
#include <algorithm>
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include "AdvTableTestSupport.h"

using namespace advtest;

namespace {

// Measures with a new client DC, which takes the window's current font. The tests compute their
// expected sizes from this rather than from fixed pixel counts, so they hold for whatever font the
// platform supplies, and a call after SetFont already answers in the new font.
wxSize Extent(wxWindow* w, const wxString& label)
{
    wxClientDC dc(w);
    wxCoord x = 0, y = 0;
    dc.GetMultiLineTextExtent(label, &x, &y);
    return wxSize(x, y);
}

// Reads the top-level cells of m_rowHeaders, not the leaves, so an insertion shows here before the
// table has been laid out again. Sub-cells are not visited.
std::vector<wxString> RowLabels(wxAdvTable* t)
{
    std::vector<wxString> labels;
    for (auto& c : t->m_rowHeaders) labels.push_back(c->m_label);
    return labels;
}

TEST(AdvHdrCell, DepthLeavesAndCounting)
{
    wxAdvHdrCell cells[7];
    EXPECT_EQ(CountLeafHeaderCells(7, cells), 7);
    EXPECT_EQ(cells[0].GetDepth(), 1);

    wxAdvHdrCell b("B");
    b.AddSubCell(wxAdvHdrCell("B1"));
    // AddSubCell returns the cell stored in the tree, not the temporary passed in, so children
    // must be added through this pointer.
    wxAdvHdrCell* b2 = b.AddSubCell(wxAdvHdrCell("B2"));
    b2->AddSubCell(wxAdvHdrCell("B2a"));
    b2->AddSubCell(wxAdvHdrCell("B2b"));
    // The longest path, B to B2 to B2a, has three cells. The leaves are B1, B2a and B2b, because
    // B2 has children and does not count itself.
    EXPECT_EQ(b.GetDepth(), 3);
    EXPECT_EQ(b.CountLeaves(), 3);
    wxAdvHdrCell pair[2] = {wxAdvHdrCell("A"), wxAdvHdrCell("P")};
    pair[1].AddSubCell(wxAdvHdrCell("P1"));
    pair[1].AddSubCell(wxAdvHdrCell("P2"));
    // "A" has no children and counts as one leaf, "P" counts as its two children: 1 + 2 = 3.
    EXPECT_EQ(CountLeafHeaderCells(2, pair), 3);

    b.SetRowCell(true);
    EXPECT_TRUE(b.m_isRowCell);
    // This cell lies two levels below b, so the flag must go down the whole tree and not stop at
    // the direct children.
    EXPECT_TRUE(b2->m_subCells[1]->m_isRowCell);
    // Breaks one parent pointer by hand so that AdoptSubCells has something to restore. The check
    // on b2 shows that the deeper level is linked correctly too.
    b.m_subCells[0]->m_parent = nullptr;
    b.AdoptSubCells();
    EXPECT_EQ(b.m_subCells[0]->m_parent, &b);
    EXPECT_EQ(b2->m_subCells[0]->m_parent, b2);
}

TEST(AdvHdrCell, DefaultsAndTheSizedConstructor)
{
    wxAdvHdrCell c("Nombre");
    // A hint of 0 makes the layout measure the label, while -1 gives a column no width;
    // LeafSizesComeFromHintOrLabel shows both.
    EXPECT_EQ(c.m_sizeHint, 0);
    EXPECT_EQ(c.m_minSize, 0);
    // -1 sets no upper limit: the resize test in the interaction tests widens a default column
    // from 60 to 85.
    EXPECT_EQ(c.m_maxSize, -1);
    EXPECT_EQ(c.m_verticalAlign, 2048);
    EXPECT_EQ(c.m_horizontalAlign, 256);
    // Twice this margin gives the 10 pixels that the layout tests add to a label's extent.
    EXPECT_EQ(c.m_margin, 5);
    EXPECT_EQ(c.m_leafIndex, -1);
    EXPECT_EQ(c.m_index, -1);
    EXPECT_EQ(c.m_renderer, nullptr);
    // The second argument becomes the size hint and the third the horizontal alignment, replacing
    // the defaults of 0 and 256.
    wxAdvHdrCell d("Clave", -1, 0);
    EXPECT_EQ(d.m_label, "Clave");
    EXPECT_EQ(d.m_sizeHint, -1);
    EXPECT_EQ(d.m_horizontalAlign, 0);
}

TEST(AdvHdrCell, CopiesAreDeepWithTheirOwnRenderer)
{
    wxAdvHdrCell src("Top");
    // The test does not delete this renderer. A copied or assigned cell must get a separate
    // object, so that two cells do not hold the same pointer.
    src.m_renderer = new wxAdvDefaultHdrCellRenderer();
    src.AddSubCell(wxAdvHdrCell("S1"))->AddSubCell(wxAdvHdrCell("S1a"));
    src.m_sizeHint = 33;
    wxAdvHdrCell copy(src);
    EXPECT_EQ(copy.m_label, "Top");
    EXPECT_EQ(copy.m_sizeHint, 33);
    ASSERT_NE(copy.m_renderer, nullptr);
    EXPECT_NE(copy.m_renderer, src.m_renderer);
    ASSERT_EQ(copy.m_subCells.size(), 1u);
    EXPECT_NE(copy.m_subCells[0].get(), src.m_subCells[0].get());
    EXPECT_EQ(copy.m_subCells[0]->m_parent, &copy);
    // Parent pointers have to be set again below the first level as well. One copied as it stands
    // would lead from the copy back into the tree of src.
    EXPECT_EQ(copy.m_subCells[0]->m_subCells[0]->m_parent, copy.m_subCells[0].get());

    wxAdvHdrCell other("Other");
    // Gives the target a child of its own, so that assignment must replace the old children.
    // Appending would leave two.
    other.AddSubCell(wxAdvHdrCell("gone"));
    other = src;
    EXPECT_EQ(other.m_label, "Top");
    ASSERT_EQ(other.m_subCells.size(), 1u);
    EXPECT_EQ(other.m_subCells[0]->m_label, "S1");
    EXPECT_NE(other.m_renderer, src.m_renderer);

    // Assigning a cell its own sub-tree must not read freed cells.
    wxAdvHdrCell self("X");
    self.AddSubCell(wxAdvHdrCell("Y"))->AddSubCell(wxAdvHdrCell("Z"));
    self = *self.m_subCells[0];
    // The tree X > Y > Z becomes Y > Z: the former child's label moves up to the top cell and its
    // own child comes along.
    EXPECT_EQ(self.m_label, "Y");
    ASSERT_EQ(self.m_subCells.size(), 1u);
    EXPECT_EQ(self.m_subCells[0]->m_label, "Z");
}

TEST(AdvTableHeaders, InsertionWithoutCellsNumbersTemplateCopies)
{
    TableFrame f;
    f.Fill(4, 2);
    wxAdvTable* t = f.table;
    for (int i = 0; i < 4; ++i) t->m_rowHeaders[i]->m_label = wxString::Format("%d", i + 1);

    // Without given cells the table makes the new ones and numbers them on from the row count: 4
    // rows exist, so the labels are 5, 6 and 7. Position -1 appends.
    t->InsertHeaderCells(3, t->m_rowHeaders, t, nullptr, -1, true);
    EXPECT_EQ(RowLabels(t), (std::vector<wxString>{"1", "2", "3", "4", "5", "6", "7"}));
    for (auto& c : t->m_rowHeaders) {
        EXPECT_EQ(c->m_table, t);
        EXPECT_TRUE(c->m_isRowCell);
    }
    // Takes out 5, 6 and 7 again. With four rows left, the next insertion starts at 5 once more.
    t->RemoveRows(4, 3);
    // The numbers depend on how many rows there are and not on the position, so even at the front
    // the new rows are called 5, 6 and 7.
    t->InsertHeaderCells(3, t->m_rowHeaders, t, nullptr, 0, true);
    EXPECT_EQ(RowLabels(t), (std::vector<wxString>{"5", "6", "7", "1", "2", "3", "4"}));

    // Given cells are copied in their order at position + i; a position past the end stores nothing.
    wxAdvHdrCell given[2] = {wxAdvHdrCell("x"), wxAdvHdrCell("y")};
    t->InsertHeaderCells(2, t->m_rowHeaders, t, given, 1, true);
    EXPECT_EQ(RowLabels(t)[1], "x");
    EXPECT_EQ(RowLabels(t)[2], "y");
    // Changing the caller's cell afterwards must not show in the table, because the insertion
    // stored a copy.
    given[0].m_label = "changed";
    EXPECT_EQ(RowLabels(t)[1], "x");
    t->InsertHeaderCells(1, t->m_rowHeaders, t, given, 10, true);
    EXPECT_EQ(t->m_rowHeaders.size(), 9u);
    // Nothing is laid out until asked.
    EXPECT_EQ(t->m_rowLeaves.size(), 4u);
    // Collects the leaves again from the nine header cells (7 numbered and 2 given) and numbers
    // them from 0, so the last one gets index 8.
    t->RecomputeLayout();
    EXPECT_EQ(t->m_rowLeaves.size(), 9u);
    EXPECT_EQ(t->m_rowLeaves[8]->m_leafIndex, 8);
}

TEST(AdvTableHeaders, NumberedRowsTakeTheSizeOfTheirOwnLabels)
{
    // Numbers of one length are measured once: the strip must still be as wide as its widest number,
    // and a number must not borrow the size of a different label.
    TableFrame f;
    wxAdvTable* t = f.table;
    wxAdvHdrCell cols[1] = {wxAdvHdrCell("A", 60, 0)};
    wxAdvHdrCell row("1");
    t->Create(new wxAdvDefaultTableDataModel(1, 1), &row, cols, 1, "");
    // One row exists, so the new labels run from 2 to 1201 and cover numbers of one to four
    // digits.
    t->InsertHeaderCells(1200, t->m_rowHeaders, t, nullptr, -1, true);
    // "2a" is as long as "10" but is no number, and the blank label has no digits at all. Neither
    // may take a size kept for numbers of its length.
    wxAdvHdrCell others[3] = {wxAdvHdrCell("Total"), wxAdvHdrCell("2a"), wxAdvHdrCell("")};
    t->InsertHeaderCells(3, t->m_rowHeaders, t, others, -1, true);
    t->RecomputeLayout();

    int widest = 0;
    for (auto* leaf : t->m_rowLeaves) {
        const wxSize e = Extent(t, leaf->m_label);
        widest = std::max(widest, e.x + 10);
        // The assertion is fatal and ends the test at the first wrong leaf, rather than reporting
        // up to 1204 of them.
        ASSERT_EQ(leaf->m_rect.height, e.y + 10) << leaf->m_label;
    }
    EXPECT_EQ(t->m_rowLeaves[1200]->m_label, "1201");
    EXPECT_EQ(t->m_rowLevelWidths[0], widest);
}

TEST(AdvTableHeaders, LeafSizesComeFromHintOrLabel)
{
    TableFrame f(wxSize(100, 30)); // smaller than the table, so the virtual size shows
    wxAdvTable* t = f.table;
    wxAdvHdrCell cols[3] = {wxAdvHdrCell("Documento", 345, 0), wxAdvHdrCell("Documento"),
                            wxAdvHdrCell("Clave", -1, 0)};
    wxAdvHdrCell row("");
    // Create lays the table out itself, so the rectangles below can be read without a call to
    // RecomputeLayout.
    t->Create(new wxAdvDefaultTableDataModel(1, 3), &row, cols, 3, "");
    wxSize doc = Extent(t, "Documento"), empty = Extent(t, "");
    EXPECT_EQ(t->m_colLeaves[0]->m_rect.width, 345);
    EXPECT_EQ(t->m_colLeaves[1]->m_rect.width, doc.x + 10);
    EXPECT_EQ(t->m_colLeaves[1]->m_rect.height, doc.y + 10);
    // A blank label still has the height of a text line. Without it, rows with no caption would
    // shrink to their margins.
    EXPECT_GT(empty.y, 0);
    EXPECT_EQ(t->m_rowLeaves[0]->m_rect.height, empty.y + 10);
    // A hidden key column takes no room: the next column would start where it does.
    EXPECT_EQ(t->m_colLeaves[2]->m_rect.width, 0);
    // wxRect::GetRight is the last pixel inside the rectangle, so the next column starts one
    // further on.
    EXPECT_EQ(t->m_colLeaves[2]->m_rect.x, t->m_colLeaves[1]->m_rect.GetRight() + 1);

    const int W = t->m_rowLevelWidths[0], H = t->m_colLevelHeights[0];
    EXPECT_EQ(W, empty.x + 10);
    EXPECT_EQ(t->m_cornerCell.m_rect, wxRect(0, 0, W, H));
    EXPECT_EQ(t->m_colLeaves[0]->m_rect.x, W);
    EXPECT_EQ(t->m_rowLeaves[0]->m_rect.y, H);
    // The columns add 345, then the measured label plus 10, then 0 for the hidden one. The header
    // strips W and H come on top.
    EXPECT_EQ(t->GetVirtualSize(), wxSize(W + 345 + doc.x + 10, H + empty.y + 10));
    wxRect r;
    EXPECT_TRUE(t->GetCellRect(0, 1, r));
    EXPECT_EQ(r, wxRect(W + 345, H, doc.x + 10, empty.y + 10));
    // The table has one row and three columns, so row 1, column 3 and row -1 lie outside, and
    // GetCellRect reports that by returning false.
    EXPECT_FALSE(t->GetCellRect(1, 0, r));
    EXPECT_FALSE(t->GetCellRect(0, 3, r));
    EXPECT_FALSE(t->GetCellRect(-1, 0, r));
}

TEST(AdvTableHeaders, LevelsComeFromSubtreesReachingTheBottom)
{
    TableFrame f;
    wxAdvTable* t = f.table;
    wxAdvHdrCell cols[2] = {wxAdvHdrCell("A label\nof three\nlines"), wxAdvHdrCell("B")};
    cols[1].AddSubCell(wxAdvHdrCell("B1"));
    cols[1].AddSubCell(wxAdvHdrCell("B2\ntwo lines"));
    wxAdvHdrCell row("");
    t->Create(new wxAdvDefaultTableDataModel(1, 3), &row, cols, 2, "");
    const int tall = Extent(t, "B2\ntwo lines").y + 10;
    ASSERT_EQ(t->m_colLevelHeights.size(), 2u);
    // Level 0 gets the two-line height as well, although "B" itself needs a single line.
    EXPECT_EQ(t->m_colLevelHeights[0], tall);
    EXPECT_EQ(t->m_colLevelHeights[1], tall);
    wxAdvHdrCell* a = t->m_colHeaders[0].get();
    wxAdvHdrCell* b = t->m_colHeaders[1].get();
    EXPECT_EQ(a->m_rect.height, 2 * tall); // the three-line label counts for neither level
    EXPECT_EQ(b->m_rect.height, tall);
    // Children start where the first level ends, while "A", which has none, covers both levels.
    EXPECT_EQ(b->m_subCells[0]->m_rect.y, tall);
    EXPECT_EQ(b->m_subCells[1]->m_rect.height, tall);
    // A group's width is the sum of its children's widths, and its children lie side by side from
    // its left edge.
    EXPECT_EQ(b->m_rect.width, b->m_subCells[0]->m_rect.width + b->m_subCells[1]->m_rect.width);
    EXPECT_EQ(b->m_subCells[1]->m_rect.x, b->m_rect.x + b->m_subCells[0]->m_rect.width);
    // Leaves are listed from left to right as A, B1, B2. The group B is left out, so B2 has index
    // 2 and matches the third model column.
    ASSERT_EQ(t->m_colLeaves.size(), 3u);
    EXPECT_EQ(t->m_colLeaves[1], b->m_subCells[0].get());
    EXPECT_EQ(t->m_colLeaves[2]->m_leafIndex, 2);
    EXPECT_EQ(t->m_cornerCell.m_rect.height, 2 * tall);
    EXPECT_EQ(t->m_rowLeaves[0]->m_rect.y, 2 * tall);
}

TEST(AdvTableHeaders, RowTreesSpreadToTheRight)
{
    TableFrame f;
    wxAdvTable* t = f.table;
    // In a row tree the levels are vertical strips: the group stands on the left and spans the
    // height of its children to its right. Its two leaves match the two model rows.
    wxAdvHdrCell row("Grupo");
    row.AddSubCell(wxAdvHdrCell("uno"));
    row.AddSubCell(wxAdvHdrCell("dos"));
    auto cols = Columns(2);
    t->Create(new wxAdvDefaultTableDataModel(2, 2), &row, cols.data(), 2, "esquina");
    ASSERT_EQ(t->m_rowLevelWidths.size(), 2u);
    wxAdvHdrCell* g = t->m_rowHeaders[0].get();
    EXPECT_EQ(t->m_rowLeaves.size(), 2u);
    EXPECT_EQ(g->m_rect.x, 0);
    EXPECT_EQ(g->m_rect.width, t->m_rowLevelWidths[0]);
    EXPECT_EQ(g->m_subCells[0]->m_rect.x, t->m_rowLevelWidths[0]);
    EXPECT_EQ(g->m_subCells[1]->m_rect.y, g->m_subCells[0]->m_rect.GetBottom() + 1);
    EXPECT_EQ(g->m_rect.height, g->m_subCells[0]->m_rect.height + g->m_subCells[1]->m_rect.height);
    EXPECT_EQ(t->m_cornerCell.m_label, "esquina");
    EXPECT_EQ(t->m_cornerCell.m_rect.width, t->m_rowLevelWidths[0] + t->m_rowLevelWidths[1]);
}

TEST(AdvTableHeaders, RemovingEveryRowLeavesHeadersAndTheModelRows)
{
    TableFrame f;
    auto* model = f.Fill(5, 3);
    wxAdvTable* t = f.table;
    // Takes the header rows out of the table and leaves the model alone, so the two row counts
    // differ from here on.
    t->RemoveRows(0, t->GetRowCount());
    EXPECT_EQ(t->GetRowCount(), 0);
    EXPECT_TRUE(t->m_rowLeaves.empty());
    EXPECT_EQ(model->GetRowCount(), 5);
    EXPECT_EQ(t->GetCellValue(4, 2), "4,2"); // the model still answers
    wxRect r;
    EXPECT_FALSE(t->GetCellRect(0, 0, r));
    // Without rows there are no cells to hold a picture, but the column headers are still drawn.
    EXPECT_FALSE(t->m_cellsBitmap.IsOk());
    EXPECT_TRUE(t->m_colHeaderBitmap.IsOk());

    // Starts beyond the end remove nothing; counts past the end stop at the end.
    f.Fill(3, 2);
    t->RemoveRows(3, 1);
    EXPECT_EQ(t->GetRowCount(), 3);
    // Fifty rows from row 1 are cut to the two that exist, which leaves row 0.
    t->RemoveRows(1, 50);
    EXPECT_EQ(t->GetRowCount(), 1);
}

TEST(AdvTableHeaders, RemovingTheRowUnderTheMouseForgetsIt)
{
    TableFrame f;
    f.Fill(4, 2);
    wxAdvTable* t = f.table;
    // This pointer dangles once RemoveRows has run, so afterwards the test looks only at the
    // table's own pointers.
    wxAdvHdrCell* row2 = t->m_rowHeaders[2].get();
    SendMouse(t, wxEVT_MOTION, HeaderPoint(t, row2));
    EXPECT_EQ(t->m_hoveredCell, row2);
    SendMouse(t, wxEVT_RIGHT_DOWN, HeaderPoint(t, row2));
    EXPECT_EQ(t->m_pressedCell, row2);
    t->RemoveRows(2, 1);
    EXPECT_EQ(t->m_hoveredCell, nullptr);
    EXPECT_EQ(t->m_pressedCell, nullptr);
    // Later mouse traffic does not touch the removed cell.
    SendMouse(t, wxEVT_MOTION, CellPoint(t, 0, 0));
    SendMouse(t, wxEVT_LEAVE_WINDOW, wxPoint(-5, -5));
    EXPECT_EQ(t->GetRowCount(), 3);
}

TEST(AdvTableHeaders, CreateAgainResetsWithNewHeadersAndModel)
{
    TableFrame f;
    f.Fill(3, 4);
    wxAdvTable* t = f.table;
    t->m_colsResizable = true;
    auto cols = Columns(2);
    wxAdvHdrCell row("");
    auto* second = new wxAdvDefaultTableDataModel(1, 2);
    t->Create(second, &row, cols.data(), 2, "x");
    EXPECT_EQ(t->m_model, second);
    EXPECT_EQ(t->GetRowCount(), 1);
    EXPECT_EQ(t->GetColCount(), 2);
    EXPECT_EQ(t->m_sortIndex, -1);
    // A selection belongs to the old headers. Kept over a second Create, it could name cells that
    // the smaller table does not have.
    EXPECT_FALSE(t->m_range.Contains(0, 0));
    EXPECT_EQ(t->m_editors.size(), 3u); // registries survive
    EXPECT_EQ(t->m_renderers.size(), 2u);
    EXPECT_TRUE(t->m_created);
}

} // namespace

// The label sizes a table keeps from one layout to the next go when its font changes: every label is measured
// again in the new font, the captions and the blank row label alike.
TEST(AdvTableHeaders, ALayoutAfterAFontChangeMeasuresTheLabelsAgain)
{
    TableFrame f;
    wxAdvTable* t = f.table;
    wxAdvHdrCell cols[2] = {wxAdvHdrCell("Documento"), wxAdvHdrCell("Clave")};
    wxAdvHdrCell row("");
    t->Create(new wxAdvDefaultTableDataModel(1, 2), &row, cols, 2, "");
    t->RecomputeLayout();
    // Compares the laid out sizes with fresh measurements, so the expected values change along
    // with the font. The trace text tells which of the three rounds failed.
    const auto laidOutInTheFont = [&](const char* what) {
        SCOPED_TRACE(what);
        for (int c = 0; c < 2; ++c) {
            const wxSize e = Extent(t, t->m_colLeaves[c]->m_label);
            EXPECT_EQ(t->m_colLeaves[c]->m_rect.GetSize(), wxSize(e.x + 10, e.y + 10)) << c;
        }
        EXPECT_EQ(t->m_rowLeaves[0]->m_rect.height, Extent(t, "").y + 10);
    };
    laidOutInTheFont("as made");
    const int before = Extent(t, "Documento").x;

    t->SetFont(t->GetFont().Scaled(2.0f));
    t->RecomputeLayout();
    // Makes sure the larger font really changes the width. If it did not, sizes kept from the old
    // font would pass the next check unnoticed.
    ASSERT_GT(Extent(t, "Documento").x, before);
    laidOutInTheFont("twice as large");

    // Changes the weight but not the point size, so sizes kept per point size alone would be found
    // out here.
    t->SetFont(t->GetFont().Bold());
    t->RecomputeLayout();
    laidOutInTheFont("bold");
}
