// dlgConsultaPRDGrupal: "Analitico de Abonos de Prestamo Grupales", the payments of a group loan split into
// their parts with the balance after each; PDF and CSV exports.
#pragma once
#include "reports/portfolio/EnquiryGridWindow.h"
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgConsultaPRDGrupal : public wxDialog
{
public:
    dlgConsultaPRDGrupal(wxWindow* parent, long prestamoID);

    void FillGrid();
    void OnExportPdf(wxCommandEvent& event);
    void OnExportCsv(wxCommandEvent& event);

    wxGrid* Grid() const { return m_frame.Grid(); }
    wxToolBar* ToolBar() const { return m_frame.ToolBar(); }
    const ReportRowStore& Rows() const { return m_frame.Rows(); }

private:
    EnquiryGridWindow m_frame;
    long m_prestamoID;

    wxDECLARE_EVENT_TABLE();
};
