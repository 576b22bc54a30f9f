// Rows inserted by InsertRows share one header cell until one of their own is needed: the table lays out,
// draws, hits, scrolls, sorts and removes them as it does rows with cells, and makes only what it draws.
#include <gtest/gtest.h>
#include "AdvTableTestSupport.h"

using namespace advtest;

namespace {

// A table of so many blank-labelled shared rows (and, first, the one row cell Create makes), its cells "r,c".
wxAdvDefaultTableDataModel* FillShared(TableFrame& f, int rows, int cols)
{
    std::vector<wxAdvHdrCell> colCells = Columns(cols);
    wxAdvHdrCell blank("");
    auto* model = new wxAdvDefaultTableDataModel(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) model->m_values[r][c] = wxString::Format("%d,%d", r, c);
    f.table->Create(model, &blank, colCells.data(), cols, "");
    f.table->InsertRows(rows - 1, blank, -1);
    f.table->RecomputeLayout();
    f.model = model;
    model->NotifyTableChanged();
    Settle();
    return model;
}

int MadeRows(const wxAdvTable* t)
{
    int n = 0;
    for (const auto& c : t->m_rowHeaders) n += c != nullptr;
    return n;
}

// Values of one column, top to bottom, as shown.
std::vector<wxString> Shown(wxAdvTable* t, int col, int rows)
{
    std::vector<wxString> v;
    for (int r = 0; r < rows; ++r) v.push_back(t->GetCellValue(r, col));
    return v;
}

class ByNumber : public wxAdvTableSorter
{
public:
    int Compare(wxAdvTable* table, int rowA, int colA, int rowB, int colB) override
    {
        const long a = wxAtol(table->m_model->GetValue(rowA, colA).BeforeFirst(','));
        const long b = wxAtol(table->m_model->GetValue(rowB, colB).BeforeFirst(','));
        return a < b ? -1 : a > b ? 1 : 0;
    }
};

} // namespace

TEST(AdvTableSharedRows, AHundredThousandRowsMakeOnlyTheCellsDrawnAndKeepTheirGeometry)
{
    TableFrame f(wxSize(400, 300));
    FillShared(f, 100000, 4);
    wxAdvTable* t = f.table;
    EXPECT_EQ(t->GetRowCount(), 100000);
    EXPECT_EQ(t->m_rowLeaves.size(), 100000u);
    wxAdvRange vis;
    ASSERT_TRUE(t->GetVisibleRange(vis));
    EXPECT_LE(MadeRows(t), vis.m_row2 + 2); // the rows on screen, not the others

    // Rows are stacked without gaps, each as tall as the first, down to the last.
    wxRect first, second, last;
    ASSERT_TRUE(t->GetCellRect(0, 1, first));
    ASSERT_TRUE(t->GetCellRect(1, 1, second));
    ASSERT_TRUE(t->GetCellRect(99999, 1, last));
    EXPECT_EQ(second.y, first.y + first.height);
    EXPECT_EQ(last.y, first.y + 99999 * first.height);
    EXPECT_EQ(last.height, first.height);
    EXPECT_EQ(t->GetVirtualSize().y, t->GetHeaderOffset().y + 100000 * first.height);

    // Far down: the cell hit, the row header hit (made now, with its row's index and place) and the values.
    t->MakeCellVisible(76543, 2);
    Settle();
    ASSERT_TRUE(t->GetVisibleRange(vis));
    EXPECT_LE(vis.m_row1, 76543);
    EXPECT_GE(vis.m_row2, 76543);
    int row = -1, col = -1;
    EXPECT_TRUE(t->HitTestCell(CellPoint(t, 76543, 2), row, col));
    EXPECT_EQ(row, 76543);
    EXPECT_EQ(col, 2);
    wxRect r;
    t->GetCellRect(76543, 0, r);
    wxAdvHdrCell* header = t->HitTestHeader(wxPoint(2, r.y + r.height / 2 - t->GetScrollOffset().y));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header, t->m_rowHeaders[76543].get());
    EXPECT_TRUE(header->m_isRowCell);
    EXPECT_EQ(header->m_index, 76543);
    EXPECT_EQ(header->m_leafIndex, 76543);
    EXPECT_EQ(header->m_rect.y, r.y);
    EXPECT_EQ(header->m_rect.height, r.height);
    EXPECT_EQ(t->GetCellValue(76543, 3), "76543,3");
    EXPECT_LT(MadeRows(t), 200);
}

TEST(AdvTableSharedRows, SortingRemovingAndMixingWithRowsOfTheirOwn)
{
    TableFrame f(wxSize(400, 300));
    FillShared(f, 50, 3);
    wxAdvTable* t = f.table;
    ByNumber sorter;
    t->m_sorter = &sorter;
    t->m_sortOrientation = 0;
    t->m_allColsSortable = true;
    t->SortBy(1);
    t->SortBy(1); // second click: descending
    EXPECT_EQ(t->GetCellValue(0, 1), "49,1");
    EXPECT_EQ(t->GetCellValue(49, 1), "0,1");
    t->SortBy(1); // third: unsorted
    EXPECT_EQ(Shown(t, 0, 3), (std::vector<wxString>{"0,0", "1,0", "2,0"}));
    t->m_sorter = nullptr;

    // Rows with cells of their own in between: the shared ones after them move down by their height.
    wxRect before;
    t->GetCellRect(10, 0, before);
    std::vector<wxAdvHdrCell> own{wxAdvHdrCell("X", 40, 0), wxAdvHdrCell("Y", 40, 0)};
    t->InsertHeaderCells(2, t->m_rowHeaders, t, own.data(), 5, true);
    t->RecomputeLayout();
    wxRect x, after;
    t->GetCellRect(5, 0, x);
    t->GetCellRect(12, 0, after);
    EXPECT_EQ(x.height, 40);
    EXPECT_EQ(after.y, before.y + 80);
    EXPECT_EQ(t->m_rowHeaders[5]->m_label, "X");
    EXPECT_EQ(t->RowLeaf(12)->m_rect.y, after.y);

    // Removing rows keeps the rest in place under the ones above.
    wxRect last;
    t->GetCellRect(51, 0, last);
    t->RemoveRows(0, 10);
    EXPECT_EQ(t->GetRowCount(), 42);
    wxRect moved;
    t->GetCellRect(41, 0, moved);
    EXPECT_EQ(moved.height, last.height);
    EXPECT_EQ(t->RowHeader(41)->m_index, 41);
    EXPECT_EQ(t->RowHeader(42), nullptr);

    // Shared rows of another look first give the waiting ones cells of their own.
    wxAdvHdrCell tall("", 30, 0);
    t->InsertRows(3, tall, -1);
    t->RecomputeLayout();
    EXPECT_EQ(MadeRows(t), 42);
    wxRect added;
    t->GetCellRect(43, 0, added);
    EXPECT_EQ(added.height, 30);
    EXPECT_EQ(t->GetRowCount(), 45);
}
