// dlgConsultaHD: "Analitico de Haberes", the movements of one savings account with the balance after each,
// under a block that names the client and the savings product; PDF and CSV exports.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgConsultaHD : public wxDialog, public EnquiryWindowParts
{
public:
    dlgConsultaHD(wxWindow* parent, long clienteID, wxString tipo, long contratoID);

    void FillGrid();
    void OnExportPdf(wxCommandEvent& event);
    void OnExportCsv(wxCommandEvent& event);

    const EnquiryHeaderBlock& Header() const { return m_header; }

private:
    EnquiryHeaderBlock m_header;
    long m_clienteID;
    wxString m_tipo;
    long m_contratoID;

    wxDECLARE_EVENT_TABLE();
};
