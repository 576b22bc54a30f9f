// Test support of the change-log windows (a client's file, a loan): which cells the fill marked as changed.
#pragma once
#include <set>
#include <vector>
#include <wx/grid.h>

// The columns of each row that are red, for any window that shows its log in Grid().
template <class Window>
std::vector<std::set<int>> RedCells(const Window& window)
{
    const wxColour red(255, 0, 0);
    const wxGrid* grid = window.Grid();
    std::vector<std::set<int>> rows;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        std::set<int> cells;
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            if (grid->GetCellBackgroundColour(r, c) == red) cells.insert(c);
        rows.push_back(cells);
    }
    return rows;
}
