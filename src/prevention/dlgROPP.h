// dlgROPP: the report of worrying operations for the authority, with its CSV and layout files.
#pragma once
#include "prevention/AuthorityReport.h"

class dlgROPP : public PreventionReportDialog
{
public:
    explicit dlgROPP(wxWindow* parent);

    // The LAYOUT tool: the authority's layout file from the rows of the last refresh.
    bool WriteLayoutPreocupantes() { return WriteAuthorityLayout(m_report, m_filtros, kReportePreocupantes); }
};
