// dlgROPR: the report of relevant operations for the authority, with its CSV and layout files.
#pragma once
#include "prevention/AuthorityReport.h"

class dlgROPR : public PreventionReportDialog
{
public:
    explicit dlgROPR(wxWindow* parent);

    // The LAYOUT tool: the authority's layout file from the rows of the last refresh.
    bool WriteLayoutRelevantes() { return WriteAuthorityLayout(m_report, m_filtros, kReporteRelevantes); }
};
