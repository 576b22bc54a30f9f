// dlgR08A0815 on the shared form report (common/report/FormReport.h).
#include "reports/regulatory/dlgR08A0815.h"
#include "common/Globals.h"

namespace {
// Runs a regulatory form for the session's branch only, fixed in the constructor and used
// unchanged on each click of the PDF tool. The same flag goes to BuildFormReport, so the controls
// agree with that rule.
const bool kSessionBranch = true;
const FormReportDefinition kForm = {"r08a0815", "SELECT * FROM r08a0815(%i,%i,%i,%i);", "t.pdf", true};
} // namespace

wxBEGIN_EVENT_TABLE(dlgR08A0815, wxDialog) EVT_MENU(kFormReportPdfId, dlgR08A0815::OnPDF) wxEND_EVENT_TABLE()

    dlgR08A0815::dlgR08A0815(wxWindow *parent)
    : wxDialog(parent, wxID_ANY,
               wxString::FromUTF8("R08A0815 Captación tradicional y préstamos bancarios y de otros organismos "
                                  "estratificada por plazoso al vencimiento"),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    m_controls = BuildFormReport(this, kSessionBranch);
    // Without this line OnPDF would have no branch to pass, because it does not read one from the
    // controls.
    m_sucursalId = gSucursalID;
}

void dlgR08A0815::OnPDF(wxCommandEvent &)
{
    RunFormReport(kForm, m_controls, m_sucursalId);
}
