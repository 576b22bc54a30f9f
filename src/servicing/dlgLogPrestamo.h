// dlgLogPrestamo: the "Log prestamo" window, the change log of one loan: one row per stored state, each cell
// that differs from the row above in red, and the rows exported to "logprestamo.csv".
#pragma once
#include <cstdint>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/toolbar.h>
#include "common/report/ReportRowStore.h"

class dlgLogPrestamo : public wxDialog
{
public:
    dlgLogPrestamo(wxWindow* parent, long prestamoID);
    ~dlgLogPrestamo() override;

    // Fills the grid and the rows of the export from slogprestamo.
    void LlenaGrid();

    wxGrid* Grid() const { return m_grid; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    const ReportRowStore& Renglones() const { return m_renglones; }

private:
    void OnCSV(wxCommandEvent& event);

    int32_t m_prestamoID;
    wxToolBar* m_toolbar;
    wxGrid* m_grid;
    ReportRowStore m_renglones; // the texts of every row, in column order

    wxDECLARE_EVENT_TABLE();
};
