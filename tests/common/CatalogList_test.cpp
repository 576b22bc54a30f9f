// The catalogue list's refills: a refill shows exactly the cells given, row for row, whether it finds the rows
// it showed or others; and whatever it finds, nothing stays picked.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include "common/CatalogList.h"

namespace {

std::vector<std::string> Shown(wxGrid* grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        rows.push_back(std::string(grid->GetCellValue(r, 0).utf8_str()) + "|" +
                       std::string(grid->GetCellValue(r, 1).utf8_str()));
    return rows;
}

} // namespace

TEST(CatalogList, ARefillShowsExactlyItsCellsAndForgetsThePickedRow)
{
    wxDialog dialog(nullptr, wxID_ANY, "lista");
    auto* top = new wxBoxSizer(wxVERTICAL);
    CatalogList list(&dialog, top, {{"No.", 60}, {"Nombre", 200}}, 0, 0);
    list.FitAndFocus(top);
    wxGrid* grid = list.Grid();
    const auto pick = [&](int row) {
        wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, 0);
        grid->GetEventHandler()->ProcessEvent(click);
        ASSERT_EQ(list.SelectedRow(), row);
    };
    const std::vector<std::string> first = {"1", "UNO", "2", "DOS", "3", "TRES"};

    // Given as kept texts and as texts of their own, the same rows come out.
    list.SetRows(std::vector<const char*>{"1", "UNO", "2", "DOS", "3", "TRES"});
    EXPECT_EQ(Shown(grid), (std::vector<std::string>{"1|UNO", "2|DOS", "3|TRES"}));
    pick(1);
    list.SetRows(first);
    EXPECT_EQ(Shown(grid), (std::vector<std::string>{"1|UNO", "2|DOS", "3|TRES"}));
    EXPECT_EQ(list.SelectedRow(), -1) << "the same rows again still forget the picked one";
    pick(2);
    list.SetRows(std::vector<const char*>{"1", "UNO", "2", "DOS", "3", "TRES"});
    EXPECT_EQ(list.SelectedRow(), -1);

    const struct
    {
        const char* what;
        std::vector<const char*> cells;
        std::vector<std::string> shown;
    } refills[] = {
        {"the last cell changed", {"1", "UNO", "2", "DOS", "3", "TRECE"}, {"1|UNO", "2|DOS", "3|TRECE"}},
        {"a row fewer", {"1", "UNO", "3", "TRECE"}, {"1|UNO", "3|TRECE"}},
        {"a last row short of a cell", {"1", "UNO", "3", "TRECE", "4"}, {"1|UNO", "3|TRECE", "4|"}},
        {"an empty cell given as none", {"1", "UNO", "3", "TRECE", "4", nullptr}, {"1|UNO", "3|TRECE", "4|"}},
        {"an empty cell then filled", {"1", "UNO", "3", "TRECE", "4", "CUATRO"}, {"1|UNO", "3|TRECE", "4|CUATRO"}},
        {"nothing", {}, {}},
    };
    for (const auto& refill : refills) {
        SCOPED_TRACE(refill.what);
        if (grid->GetNumberRows() > 0) pick(0);
        list.SetRows(refill.cells);
        EXPECT_EQ(Shown(grid), refill.shown);
        EXPECT_EQ(list.SelectedRow(), -1);
    }
}
