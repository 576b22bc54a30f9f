#include "common/GridRow.h"

void FollowGridRow(wxWindow* grid, std::function<void(int)> pick)
{
    grid->Bind(wxEVT_GRID_SELECT_CELL, [pick](wxGridEvent& event) {
        event.Skip();
        pick(event.GetRow());
    });
    // A row label highlights its row without moving the cursor to it; the corner label names no row.
    grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [pick](wxGridEvent& event) {
        event.Skip();
        if (event.GetRow() >= 0) pick(event.GetRow());
    });
}
