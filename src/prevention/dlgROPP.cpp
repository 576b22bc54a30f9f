// dlgROPP: the worrying operations report on the shared authority report design.
#include "prevention/dlgROPP.h"

dlgROPP::dlgROPP(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(kReportePreocupantes.title), wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      m_report(this, AuthorityFrameLayout())
{
    BuildAuthorityReport(m_report, m_filtros, kReportePreocupantes, [this] { WriteLayoutPreocupantes(); });
}
