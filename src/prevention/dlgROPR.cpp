// dlgROPR: the relevant operations report on the shared authority report design.
#include "prevention/dlgROPR.h"

dlgROPR::dlgROPR(wxWindow* parent)
    : PreventionReportDialog(parent, wxString::FromUTF8(kReporteRelevantes.title), AuthorityFrameLayout())
{
    BuildAuthorityReport(m_report, m_filtros, kReporteRelevantes, [this] { WriteLayoutRelevantes(); });
}
