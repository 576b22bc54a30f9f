// The example dialog refilling its table as the list dialogs do: remove rows, insert rows, retype
// columns 10/9/6/4, tick checks and read the marks back.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include "AdvTableTestSupport.h"
#include "TableExampleDialog.h"

using namespace advtest;

namespace {

// Every test gets its own dialog, shown and settled before the body runs, so that cell rectangles
// come from a finished layout. The table pointer is borrowed from the dialog and dies with it.
class ExampleDialogTest : public ::testing::Test
{
protected:
    ExampleDialogTest()
    {
        dlg = new dlgTablaEjemplo(nullptr);
        dlg->Show();
        Settle();
        t = dlg->m_table;
    }
    ~ExampleDialogTest() override { delete dlg; }

    dlgTablaEjemplo* dlg;
    wxAdvTable* t;
};

// Only 102 starts marked, so a lost or shifted mark shows up in Marks(). The apostrophe in the
// third name has to come through unchanged.
std::vector<ExampleRow> FirstQuery()
{
    return {{101, "ANA LOPEZ", "15/03/2024", "1,250.00", false},
            {102, "JUAN PEREZ", "16/03/2024", "80.50", true},
            {103, "O'BRIEN MARIA", "17/03/2024", "12,000.00", false}};
}

TEST_F(ExampleDialogTest, StartsEmptyAndFillsWithTypedColumns)
{
    EXPECT_EQ(t->GetRowCount(), 0);
    EXPECT_EQ(t->GetColCount(), 5);
    EXPECT_EQ(t->m_selectionMode, 1);
    EXPECT_TRUE(t->m_colsResizable);

    dlg->FillGrid(FirstQuery());
    ASSERT_EQ(t->GetRowCount(), 3);
    EXPECT_EQ(t->GetCellValue(2, dlgTablaEjemplo::ColName), "O'BRIEN MARIA");
    EXPECT_EQ(t->GetCellValue(0, dlgTablaEjemplo::ColId), "101"); // the hidden key column keeps its keys
    EXPECT_EQ(dlg->m_model->GetCellType(1, dlgTablaEjemplo::ColAmount), wxADV_TYPE_RIGHT);
    EXPECT_EQ(dlg->m_model->GetCellType(1, dlgTablaEjemplo::ColMark), wxADV_TYPE_BOOL);
    EXPECT_EQ(t->GetCellEditor(0, dlgTablaEjemplo::ColName), nullptr); // read-only columns
    wxRect key;
    t->GetCellRect(0, dlgTablaEjemplo::ColId, key);
    // The key column is hidden by zero width, not removed, so the column indices stay the same and
    // its text can still be read.
    EXPECT_EQ(key.width, 0);
    EXPECT_EQ(dlg->Marks(), (std::vector<std::pair<long, int>>{{101, 0}, {102, 1}, {103, 0}}));
}

// A click in the check column flips the mark: 101 goes from 0 to 1 and 102 from 1 to 0, while 103,
// clicked on its name, stays 0.
TEST_F(ExampleDialogTest, TickingChecksIsWhatASaveReadsBack)
{
    dlg->FillGrid(FirstQuery());
    LeftClick(t, CellPoint(t, 0, dlgTablaEjemplo::ColMark));
    LeftClick(t, CellPoint(t, 1, dlgTablaEjemplo::ColMark));
    LeftClick(t, CellPoint(t, 2, dlgTablaEjemplo::ColName)); // not a check: nothing changes
    EXPECT_EQ(dlg->Marks(), (std::vector<std::pair<long, int>>{{101, 1}, {102, 0}, {103, 0}}));
    // The dialog's own event table heard every click, after the toggle.
    EXPECT_EQ(dlg->m_clicks, (std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 1}}));
    // One click on the name selects row 2 across all five columns, 0 to 4.
    EXPECT_EQ(t->m_range, wxAdvRange(2, 0, 2, 4));
}

TEST_F(ExampleDialogTest, RefillShowsExactlyTheNewRows)
{
    dlg->FillGrid(FirstQuery());
    // Puts the cursor on row 2, which the two-row refill below no longer has, so a cursor left
    // over would point past the end.
    LeftClick(t, CellPoint(t, 2, dlgTablaEjemplo::ColMark));
    ASSERT_EQ(t->m_cursor, wxAdvCoord(2, dlgTablaEjemplo::ColMark));

    dlg->FillGrid({{201, "LUISA RUIZ", "01/04/2024", "5.00", true}, {202, "PEDRO GIL", "02/04/2024", "7.00", false}});
    ASSERT_EQ(t->GetRowCount(), 2);
    EXPECT_EQ(dlg->Marks(), (std::vector<std::pair<long, int>>{{201, 1}, {202, 0}}));
    // The model's count is not the number of rows shown, so loops over the rows have to use the
    // table's count.
    EXPECT_EQ(dlg->m_model->GetRowCount(), 6); // the model keeps its old rows below the shown ones
    // Nothing of the earlier fill is selected any more.
    EXPECT_FALSE(t->m_cursor.IsSet());
    EXPECT_TRUE(t->m_range.IsEmpty());
    wxAdvRange vis;
    ASSERT_TRUE(t->GetVisibleRange(vis));
    // m_row2 is inclusive: index 1 is the second and last row.
    EXPECT_EQ(vis.m_row2, 1);

    LeftClick(t, CellPoint(t, 1, dlgTablaEjemplo::ColMark));
    EXPECT_EQ(dlg->Marks(), (std::vector<std::pair<long, int>>{{201, 1}, {202, 1}}));

    dlg->FillGrid({});
    EXPECT_EQ(t->GetRowCount(), 0);
    EXPECT_TRUE(dlg->Marks().empty());
    // With no rows there is no cell to move to, so the keys must leave the cursor unset.
    SendKey(t, WXK_DOWN);
    SendKey(t, WXK_SPACE);
    EXPECT_FALSE(t->m_cursor.IsSet());
}

TEST_F(ExampleDialogTest, DrawsTicksInTheCheckColumn)
{
    dlg->FillGrid(FirstQuery());
    wxSize s = t->GetClientSize();
    wxBitmap bmp(s.x, s.y);
    {
        // The inner scope ends the DC before the bitmap is converted, because a bitmap should not
        // be read while it is still selected into a DC.
        wxMemoryDC dc(bmp);
        t->PaintTo(dc);
    }
    wxImage img = bmp.ConvertToImage();
    // Counts the dark pixels, those with red below 150, in a row's check cell. The outermost
    // pixels are skipped to keep grid lines out of the count. The rectangle serves as image
    // coordinates because the table is not scrolled.
    auto darkPixels = [&](int row) {
        wxRect r;
        t->GetCellRect(row, dlgTablaEjemplo::ColMark, r);
        int n = 0;
        for (int y = r.y + 1; y < r.GetBottom(); ++y)
            for (int x = r.x + 1; x < r.GetRight(); ++x)
                if (Pixel(img, x, y).Red() < 150) ++n;
        return n;
    };
    EXPECT_EQ(darkPixels(0), 0);
    // More than 10 is a loose bound, so the tick's exact shape may change. The unmarked rows must
    // have no dark pixel at all.
    EXPECT_GT(darkPixels(1), 10);
    EXPECT_EQ(darkPixels(2), 0);
}

} // namespace
