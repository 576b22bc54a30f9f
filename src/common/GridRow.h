// The row a list's commands act on.
#pragma once
#include <functional>
#include <wx/grid.h>

// A list's commands act on the row the user sees highlighted: pick is called with the row the cursor of the grid
// (or of a table sending grid events) moves to (a click, the arrow keys, Enter, a fill adding or taking rows) and
// with the row whose label is clicked. A window that refills its list forgets the row afterwards, since the refill
// moved the cursor by itself.
void FollowGridRow(wxWindow* grid, std::function<void(int)> pick);
