// dlgHistoricoCliente: "Historico de movimientos", every movement of one client (savings, loan payments and
// cancellations) as shistoricocliente returns them, read once when the window is built, with its PDF (headed by
// the client's key and name) and its CSV.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <cstdint>
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgHistoricoCliente : public wxDialog
{
public:
    dlgHistoricoCliente(wxWindow* parent, int32_t clienteID);

    void FillHistoricoCliente();
    // Tool 2: "historicomovimientos.pdf"; tool 3: "historicomovimientos.csv" (UTF-8, without the client block).
    void OnExportPdf(wxCommandEvent& event);
    void OnExportCsv(wxCommandEvent& event);

    wxGrid* Grid() const { return m_frame.Grid(); }
    const ReportRowStore& Rows() const { return m_frame.Rows(); }
    const EnquiryHeaderBlock& Header() const { return m_header; }

private:
    EnquiryGridWindow m_frame;
    EnquiryHeaderBlock m_header;
    int32_t m_clienteID;

    wxDECLARE_EVENT_TABLE();
};
