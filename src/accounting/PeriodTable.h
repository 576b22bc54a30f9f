// PeriodTable: the branch table of the periods and fiscal-year windows. One row per branch with the period's
// state and a mark the user ticks; the commands act on the marked rows.
#pragma once
#include <cstdint>
#include <string>
#include <wx/window.h>
#include "widgets/advtable/wxAdvTable.h"

class PeriodTable
{
public:
    enum { ColSucursalID, ColSucursal, ColPeriodoID, ColEjercicio, ColPeriodo, ColEstatus, ColMarca, ColCount };

    // Creates the table (530 x 300, whole-row selection, resizable columns) over a one-row model; the window
    // removes that row with RemovePlaceholderRow once it is laid out.
    explicit PeriodTable(wxWindow* parent);

    wxAdvTable* Table() const { return m_table; }
    void RemovePlaceholderRow() { m_table->RemoveRows(0, 1); }

    // Empties the table, runs the select (echoed bare) and shows its rows, every mark "0". Columns 0 to 4
    // come as returned; column 5 of the result, 1 or not, shows as "ABIERTO" or "CERRADO". A failed select
    // shows the server's message and leaves the table empty; returns false then.
    bool Fill(const std::string& command);

    int RowCount() const { return m_table->GetRowCount(); }
    // Cells are read through the table, as shown.
    wxString Cell(int row, int col) { return m_table->GetCellValue(row, col); }
    // The row's mark read as a number (1 marked) and its branch id.
    int Mark(int row);
    int32_t SucursalID(int row);
    bool AnyMarked();

private:
    wxAdvTable* m_table;
    wxAdvDefaultTableDataModel* m_model; // owned by the table
    wxAdvHdrCell m_rowHeader;
};
