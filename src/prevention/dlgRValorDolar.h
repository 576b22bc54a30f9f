// dlgRValorDolar: the dollar's exchange rates stored for the days of a period, with "rvalordolar.pdf" and
// "rvalordolar.csv".
#pragma once
#include <wx/dialog.h>
#include "common/report/ReportDialogFrame.h"
#include "prevention/AuthorityReport.h"

class dlgRValorDolar : public wxDialog
{
public:
    explicit dlgRValorDolar(wxWindow* parent);

    void FillGrid() { m_report.Fill(); }
    bool OnPDF() { return m_report.ExportPdf(); }
    bool OnCSV() { return m_report.ExportCsv(); }

    ReportDialogFrame& Report() { return m_report; }
    AuthorityFilters& Filters() { return m_filtros; }

private:
    ReportDialogFrame m_report;
    AuthorityFilters m_filtros;
};
