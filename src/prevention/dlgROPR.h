// dlgROPR: the report of relevant operations for the authority, with its CSV and layout files.
#pragma once
#include <wx/dialog.h>
#include "common/report/ReportDialogFrame.h"
#include "prevention/AuthorityReport.h"

class dlgROPR : public wxDialog
{
public:
    explicit dlgROPR(wxWindow* parent);

    // F2 and the refresh tool: the report for the chosen branch and period into the grid and the rows.
    void FillGrid() { m_report.Fill(); }
    // The CSV tool: "ropr.csv" from the rows of the last refresh.
    bool OnCSV() { return m_report.ExportCsv(); }
    // The LAYOUT tool: the authority's layout file from the rows of the last refresh.
    bool WriteLayoutRelevantes() { return WriteAuthorityLayout(m_report, m_filtros, kReporteRelevantes); }

    ReportDialogFrame& Report() { return m_report; }
    AuthorityFilters& Filters() { return m_filtros; }

private:
    ReportDialogFrame m_report;
    AuthorityFilters m_filtros;
};
