// dlgLogCliente: the "Log expediente" window, the change log of one client file: one row per stored state,
// each cell that differs from the row above in red, and the rows exported to "logexpediente.csv".
#pragma once
#include <cstdint>
#include <wx/dialog.h>
#include "common/report/ChangeLogView.h"

class dlgLogCliente : public wxDialog
{
public:
    // row: a row of the client list, resolved through FindClienteByRow (clients/ClienteLookups.h). A row
    // that holds no client shows an empty log.
    dlgLogCliente(wxWindow* parent, int row);

    // Reads the log of the client into the grid and the rows of the export (nothing without a client).
    void FillGrid();

    int32_t ClienteID() const { return m_clienteID; }
    wxGrid* Grid() const { return m_log.Grid(); }
    wxToolBar* ToolBar() const { return m_log.ToolBar(); }
    const ReportRowStore& Rows() const { return m_log.Rows(); }

private:
    void OnCSV(wxCommandEvent& event);

    int32_t m_clienteID = 0; // 0: the row held no client
    ChangeLogView m_log;

    wxDECLARE_EVENT_TABLE();
};
