// dlgROPI: the unusual operations report on the shared authority report design.
#include "prevention/dlgROPI.h"

dlgROPI::dlgROPI(wxWindow* parent)
    : PreventionReportDialog(parent, wxString::FromUTF8(kReporteInusuales.title), AuthorityFrameLayout())
{
    BuildAuthorityReport(m_report, m_filtros, kReporteInusuales, [this] { WriteLayoutInusuales(); });
}
