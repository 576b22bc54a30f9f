// dlgConsultaPRD: "Analitico de Prestamo", the payments of one loan split into their parts with the balance
// after each, under a block that names the client, the loan and its product; PDF and CSV exports.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgConsultaPRD : public wxDialog, public EnquiryWindowParts
{
public:
    dlgConsultaPRD(wxWindow* parent, long prestamoID);

    void FillGrid();
    void OnExportPdf(wxCommandEvent& event);
    void OnExportCsv(wxCommandEvent& event);

    const EnquiryHeaderBlock& Header() const { return m_header; }

private:
    EnquiryHeaderBlock m_header;
    long m_prestamoID;

    wxDECLARE_EVENT_TABLE();
};
