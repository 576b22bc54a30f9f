#pragma once
// Moving a grid's highlight the way a user does: a click on a row, then the arrow keys. Lists must act on the
// row the keyboard moved to, not on the one last clicked.
#include <wx/grid.h>
#include "support/DialogInput.h"

// A key pressed in a grid, as the keyboard sends it.
inline void PressKeyInGrid(wxGrid* grid, int keyCode)
{
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.SetEventObject(grid);
    grid->ProcessWindowEvent(key);
}

// A click on a row, then the down arrow pressed steps times. A real click puts the grid's cursor on the row it
// lands on; the click event alone does not, so the cursor is put there first.
inline void ClickThenArrowDown(wxGrid* grid, int row, int steps)
{
    grid->SetGridCursor(row, 1);
    ClickCell(grid, row);
    for (int k = 0; k < steps; ++k) PressKeyInGrid(grid, WXK_DOWN);
}
