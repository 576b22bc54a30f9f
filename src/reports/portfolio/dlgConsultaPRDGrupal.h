// dlgConsultaPRDGrupal: "Analitico de Abonos de Prestamo Grupales", the payments of a group loan split into
// their parts with the balance after each; PDF and CSV exports.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgConsultaPRDGrupal : public wxDialog, public EnquiryWindowParts
{
public:
    dlgConsultaPRDGrupal(wxWindow* parent, long prestamoID);

    void FillGrid();
    void OnExportPdf(wxCommandEvent& event);
    void OnExportCsv(wxCommandEvent& event);

private:
    long m_prestamoID;

    wxDECLARE_EVENT_TABLE();
};
