// dlgROPR: the relevant operations report on the shared authority report design.
#include "prevention/dlgROPR.h"

dlgROPR::dlgROPR(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(kReporteRelevantes.title), wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      m_report(this, AuthorityFrameLayout())
{
    BuildAuthorityReport(m_report, m_filtros, kReporteRelevantes, [this] { WriteLayoutRelevantes(); });
}
