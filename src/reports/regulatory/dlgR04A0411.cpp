// dlgR04A0411 on the shared form report (common/report/FormReport.h).
#include "reports/regulatory/dlgR04A0411.h"

namespace {
// Runs one regulatory form through the shared form report, which gets its controls in the
// constructor and its definition on each click of the PDF tool. False here means the user picks
// the branch.
const bool kSessionBranch = false;
const FormReportDefinition kForm = {"r04a0411", "SELECT * FROM r04a0411(%i,%i,%i,%i);", "t.pdf", true};
} // namespace

wxBEGIN_EVENT_TABLE(dlgR04A0411, wxDialog) EVT_MENU(kFormReportPdfId, dlgR04A0411::OnPDF) wxEND_EVENT_TABLE()

    dlgR04A0411::dlgR04A0411(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("R04A0411 Cartera por tipo de crédito"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    m_controls = BuildFormReport(this, kSessionBranch);
}

void dlgR04A0411::OnPDF(wxCommandEvent &)
{
    // The branch must be taken from the controls before the run, which receives it as an argument.
    m_sucursalId = FormReportBranch(m_controls, kSessionBranch);
    RunFormReport(kForm, m_controls, m_sucursalId);
}
