// LoanListGrid: the grid of the loan lists and their selection. Column 0 carries the loan's id (hidden),
// column 1 the application number and column 2 the loan number; the rest are each list's own. Every fill
// makes the grid hold exactly the rows of its select and forgets the selection, so no loan of an earlier
// fill stays clickable; a click, a move of the grid's cursor or a row label remembers the row and its loan.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <wx/grid.h>
#include "common/report/ReportGrid.h"

class Latin1GridTable;

struct LoanListColumn
{
    const char* caption; // UTF-8
    int width;           // pixels; 0 hides the column (created 50 wide, then set to 0)
    ReportCell kind;     // Text as returned, Amount through ParseAmount and AmountToText, Date dd/mm/yyyy or " "
    int horizontal;      // wxALIGN_LEFT, wxALIGN_CENTRE or wxALIGN_RIGHT, vertically centred; -1 the default
};

class LoanListGrid
{
public:
    // The grid under parent with the columns, whole-row selection, white lines, no row labels, captions
    // left-aligned and vertically centred, and so many empty rows to begin with.
    LoanListGrid(wxWindow* parent, const wxSize& size, const std::vector<LoanListColumn>& columns, int initialRows);

    wxGrid* Grid() const { return m_grid; }

    // Runs the list's select (echoed bare) and makes the grid hold exactly its rows, read-only; the selection
    // is forgotten. A select that fails empties the grid, shows the server's message and returns false.
    bool Fill(const std::string& command);

    // A click on a cell: remembers the row, its loan id and application number, echoes them and loads the
    // loan (which refills its edit buffers) for its group and branch. A row outside the grid changes nothing.
    void Click(int row);

    // True when the remembered row is a row of the grid.
    bool HasSelection() const;
    void ResetSelection();
    // The cell's text, or "" when the cell is outside the grid.
    wxString Cell(int row, int col) const;
    const std::string& Latin1Cell(int row, int col) const;

    int SelectedRow = -1;            // the grid row last clicked or moved to; -1 for none
    int32_t SelectedPrestamoID = 0;  // column 0 of that row
    int32_t SelectedNoSolicitud = 0; // column 1 of that row
    int32_t SelectedGrupoID = 0;     // the loan's group, read at the click
    int32_t SelectedSucursalID = 0;  // the loan's branch, read at the click

private:
    // A row the cursor moved to or whose label was clicked: picked as a click picks it, unless it is already.
    void Follow(int row);

    std::vector<LoanListColumn> m_columns;
    wxGrid* m_grid;
    Latin1GridTable* m_table; // owned by the grid
    int m_pickedRow = -1;     // the row the last pick was made for, even one that failed
    bool m_filling = false;
};
