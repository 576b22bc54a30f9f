// dlgROPI: the report of unusual operations for the authority, with its CSV and layout files.
#pragma once
#include "prevention/AuthorityReport.h"

class dlgROPI : public PreventionReportDialog
{
public:
    explicit dlgROPI(wxWindow* parent);

    // The LAYOUT tool: the authority's layout file from the rows of the last refresh.
    bool WriteLayoutInusuales() { return WriteAuthorityLayout(m_report, m_filtros, kReporteInusuales); }
};
