// dlgHistoricoCliente: "Historico de movimientos", every movement of one client (savings, loan payments and
// cancellations) as shistoricocliente returns them, read once when the window is built, with its PDF (headed by
// the client's key and name) and its CSV.
#pragma once
#include "common/report/ReportGrid.h"
#include "common/report/ReportRowStore.h"
#include <cstdint>
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgHistoricoCliente : public wxDialog
{
public:
    static constexpr int kPdf = 2;
    static constexpr int kCsv = 3;

    dlgHistoricoCliente(wxWindow* parent, int32_t clienteID);

    // The client block and the rows. A failed call shows the server's message and leaves the rows empty:
    // nothing is exported until a fill succeeds.
    void FillHistoricoCliente();
    // Tool 2: "historicomovimientos.pdf"; tool 3: "historicomovimientos.csv" (UTF-8, without the client block).
    void OnExportPdf(wxCommandEvent& event);
    void OnExportCsv(wxCommandEvent& event);

    wxGrid* Grid() const { return m_grid; }
    const ReportRowStore& Rows() const { return m_rows; }
    const ReportRowStore& Header() const { return m_header; }

private:
    wxGrid* m_grid;
    ReportRowStore m_rows, m_spare, m_header;
    int32_t m_clienteID;
    bool m_filled = false;

    wxDECLARE_EVENT_TABLE();
};
