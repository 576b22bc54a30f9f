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

TEST(AdvTableSharedRows, RowsOfSeveralLeavesAmongSharedOnesKeepEveryLeafInPlace)
{
    TableFrame f(wxSize(400, 300));
    wxAdvDefaultTableDataModel* model = FillShared(f, 3000, 3);
    wxAdvTable* t = f.table;
    wxRect plain;
    ASSERT_TRUE(t->GetCellRect(0, 0, plain));
    const int h = plain.height, top = plain.y;

    // Row 1500 becomes a group of three leaves, 10, 20 and 30 pixels tall: the leaves after it move on by two
    // and the rows after it down by its height less one shared row.
    wxAdvHdrCell group("G");
    for (int size : {10, 20, 30}) group.AddSubCell(wxAdvHdrCell("", size, 0));
    model->InsertRows(1500, 2);
    t->RemoveRows(1500, 1);
    t->InsertHeaderCells(1, t->m_rowHeaders, t, &group, 1500, true);
    t->RecomputeLayout();
    EXPECT_EQ(t->GetRowCount(), 3000);
    EXPECT_EQ(t->m_rowLeaves.size(), 3002u);

    struct Leaf
    {
        int leaf, y, height;
    };
    const Leaf expected[] = {{1499, top + 1499 * h, h},     {1500, top + 1500 * h, 10},
                             {1501, top + 1500 * h + 10, 20}, {1502, top + 1500 * h + 30, 30},
                             {1503, top + 1500 * h + 60, h},  {3001, top + 1500 * h + 60 + 1498 * h, h}};
    for (const Leaf& e : expected) {
        wxRect r;
        ASSERT_TRUE(t->GetCellRect(e.leaf, 1, r)) << e.leaf;
        EXPECT_EQ(r.y, e.y) << e.leaf;
        EXPECT_EQ(r.height, e.height) << e.leaf;
    }
    EXPECT_EQ(t->GetVirtualSize().y, t->GetHeaderOffset().y + 2999 * h + 60);

    // A leaf of the group is its own cell; the shared row after it is made as row 1501, leaf 1503.
    EXPECT_EQ(t->RowLeaf(1501)->m_label, "");
    EXPECT_EQ(t->RowLeaf(1501)->m_parent, t->m_rowHeaders[1500].get());
    wxAdvHdrCell* after = t->RowLeaf(1503);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after, t->m_rowHeaders[1501].get());
    EXPECT_EQ(after->m_index, 1501);
    EXPECT_EQ(after->m_leafIndex, 1503);
    EXPECT_EQ(after->m_rect.y, top + 1500 * h + 60);

    // Hits below the group, and the last row, land on their leaves.
    t->MakeCellVisible(1502, 1);
    Settle();
    int row = -1, col = -1;
    EXPECT_TRUE(t->HitTestCell(CellPoint(t, 1502, 1), row, col));
    EXPECT_EQ(row, 1502);
    EXPECT_TRUE(t->HitTestCell(CellPoint(t, 1504, 2), row, col));
    EXPECT_EQ(row, 1504);
    EXPECT_EQ(col, 2);
    t->MakeCellVisible(3001, 0);
    Settle();
    wxAdvRange vis;
    ASSERT_TRUE(t->GetVisibleRange(vis));
    EXPECT_GE(vis.m_row2, 3000);
    EXPECT_TRUE(t->HitTestCell(CellPoint(t, 3001, 0), row, col));
    EXPECT_EQ(row, 3001);
    EXPECT_LT(MadeRows(t), 100);
}

TEST(AdvTableSharedRows, TheSlotListMovesOnlyWhatItHolds)
{
    // Slots across several pages: inserting and erasing in the middle keep each held value at its new index,
    // every other slot empty, and make no page for a stretch of empty slots.
    const size_t page = wxAdvSlotList<int*>::kPage;
    int values[4] = {};
    wxAdvSlotList<int*> list;
    list.resize(5 * page);
    const size_t at[4] = {3, page - 1, 2 * page + 5, 5 * page - 1};
    for (int i = 0; i < 4; ++i) list[at[i]] = &values[i];
    auto expectHeld = [&](const std::vector<std::pair<size_t, int*>>& held) {
        size_t found = 0;
        const wxAdvSlotList<int*>& read = list;
        for (size_t i = 0; i < read.size(); ++i)
            if (read[i]) {
                ASSERT_LT(found, held.size()) << i;
                EXPECT_EQ(i, held[found].first);
                EXPECT_EQ(read[i], held[found].second);
                ++found;
            }
        EXPECT_EQ(found, held.size());
    };
    size_t pages = 0;
    list.ForEachMade([&](size_t i, int*&) { pages += i % page == 0; });
    EXPECT_EQ(pages, 3u);

    list.InsertEmpty(page - 1, page + 2);
    EXPECT_EQ(list.size(), 6 * page + 2);
    expectHeld({{3, &values[0]}, {2 * page + 1, &values[1]}, {3 * page + 7, &values[2]}, {6 * page + 1, &values[3]}});

    list.Erase(2, 2 * page + 2);
    EXPECT_EQ(list.size(), 4 * page + 2);
    expectHeld({{page + 7, &values[2]}, {4 * page + 1, &values[3]}});

    list.resize(page + 5);
    expectHeld({});
    list.resize(3 * page);
    expectHeld({});
    list.InsertEmpty(0, 1);
    list[0] = &values[0];
    expectHeld({{0, &values[0]}});
}
