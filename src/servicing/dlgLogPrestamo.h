// dlgLogPrestamo: the "Log prestamo" window, the change log of one loan: one row per stored state, each cell
// that differs from the row above in red, and the rows exported to "logprestamo.csv".
#pragma once
#include <cstdint>
#include <wx/dialog.h>
#include "common/report/ChangeLogView.h"

class dlgLogPrestamo : public wxDialog
{
public:
    dlgLogPrestamo(wxWindow* parent, long prestamoID);
    ~dlgLogPrestamo() override;

    // Fills the grid and the rows of the export from slogprestamo.
    void LlenaGrid();

    wxGrid* Grid() const { return m_log.Grid(); }
    wxToolBar* ToolBar() const { return m_log.ToolBar(); }
    const ReportRowStore& Renglones() const { return m_log.Rows(); }

private:
    void OnCSV(wxCommandEvent& event);

    int32_t m_prestamoID;
    ChangeLogView m_log;

    wxDECLARE_EVENT_TABLE();
};
