// dlgROPP: the worrying operations report on the shared authority report design.
#include "prevention/dlgROPP.h"

dlgROPP::dlgROPP(wxWindow* parent)
    : PreventionReportDialog(parent, wxString::FromUTF8(kReportePreocupantes.title), AuthorityFrameLayout())
{
    BuildAuthorityReport(m_report, m_filtros, kReportePreocupantes, [this] { WriteLayoutPreocupantes(); });
}
