// dlgR08A0811 on the shared form report (common/report/FormReport.h).
#include "reports/regulatory/dlgR08A0811.h"

namespace {
// Joins a window of shared form controls to one regulatory form: the constructor builds the
// controls, and each click of the PDF tool reads them and runs the definition below. Being false,
// the flag leaves the branch to the user's choice.
const bool kSessionBranch = false;
const FormReportDefinition kForm = {"r08a0811", "SELECT * FROM r08a0811(%i,%i,%i,%i);", "t.pdf", true};
} // namespace

wxBEGIN_EVENT_TABLE(dlgR08A0811, wxDialog) EVT_MENU(kFormReportPdfId, dlgR08A0811::OnPDF) wxEND_EVENT_TABLE()

    dlgR08A0811::dlgR08A0811(wxWindow *parent)
    : wxDialog(parent, wxID_ANY,
               wxString::FromUTF8("R08A0811 Captación tradicional y préstamos bancarios y de otros organismos "),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    m_controls = BuildFormReport(this, kSessionBranch);
}

void dlgR08A0811::OnPDF(wxCommandEvent &)
{
    // Refreshes the stored branch first, as the member would otherwise still hold that of an
    // earlier click.
    m_sucursalId = FormReportBranch(m_controls, kSessionBranch);
    RunFormReport(kForm, m_controls, m_sucursalId);
}
