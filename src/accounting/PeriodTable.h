// PeriodTable: the branch table of the periods and fiscal-year windows. One row per branch with the period's
// state and a mark the user ticks; the commands act on the marked rows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/sizer.h>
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

    // The window around the table: StartWindow gives it the toolbar (" F2-Actualizar", then each tool given
    // with the "guardar" picture, a separator before each) stretched across, and returns the box of filters
    // the window fills; FinishWindow puts that box centred below the toolbar and the table after it (taking
    // the growth, after the box in tab order), fits the window (its size its least), centres it, removes the
    // placeholder row and sets F2 and F1.
    struct Tool
    {
        int id;
        wxString label;
    };
    wxStaticBoxSizer* StartWindow(wxDialog* dialog, int actualizarId, const std::vector<Tool>& tools);
    void FinishWindow(wxDialog* dialog, int actualizarId, int ayudaId);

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
    wxBoxSizer* m_top = nullptr;
    wxStaticBoxSizer* m_box = nullptr;
};
