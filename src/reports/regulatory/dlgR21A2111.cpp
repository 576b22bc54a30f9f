// dlgR21A2111 on the shared form report (common/report/FormReport.h).
#include "reports/regulatory/dlgR21A2111.h"

namespace {
// Shows the R21A2111 dialog and fills its PDF: the constructor builds the controls, and the tool
// event later reads the branch from them and runs kForm, with one flag shared by both steps.
const bool kSessionBranch = false;
const FormReportDefinition kForm = {"r21a2111", "SELECT * FROM r21a2111(%i,%i,%i,%i);", "t.pdf", true};
} // namespace

wxBEGIN_EVENT_TABLE(dlgR21A2111, wxDialog) EVT_MENU(kFormReportPdfId, dlgR21A2111::OnPDF) wxEND_EVENT_TABLE()

    dlgR21A2111::dlgR21A2111(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("R21A2111 Requerimiento de Capital por riesgos"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    m_controls = BuildFormReport(this, kSessionBranch);
}

void dlgR21A2111::OnPDF(wxCommandEvent &)
{
    // The branch is stored before the run, which takes it from this member.
    m_sucursalId = FormReportBranch(m_controls, kSessionBranch);
    RunFormReport(kForm, m_controls, m_sucursalId);
}
