// dlgROPI: the unusual operations report on the shared authority report design.
#include "prevention/dlgROPI.h"

dlgROPI::dlgROPI(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(kReporteInusuales.title), wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      m_report(this, AuthorityFrameLayout())
{
    BuildAuthorityReport(m_report, m_filtros, kReporteInusuales, [this] { WriteLayoutInusuales(); });
}
