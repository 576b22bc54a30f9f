// dlgAnalisisAlertas: the operations of a period marked as alerts by the monitoring, for their analysis, with
// "analisisalertas.pdf" and "analisisalertas.csv".
#pragma once
#include <wx/dialog.h>
#include "common/report/ReportDialogFrame.h"
#include "prevention/AuthorityReport.h"

class dlgAnalisisAlertas : public wxDialog
{
public:
    explicit dlgAnalisisAlertas(wxWindow* parent);

    void FillGrid() { m_report.Fill(); }
    bool OnPDF() { return m_report.ExportPdf(); }
    bool OnCSV() { return m_report.ExportCsv(); }

    ReportDialogFrame& Report() { return m_report; }
    AuthorityFilters& Filters() { return m_filtros; }

private:
    ReportDialogFrame m_report;
    AuthorityFilters m_filtros;
};
