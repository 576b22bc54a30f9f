// dlgR20A2011 on the shared form report (common/report/FormReport.h).
#include "reports/regulatory/dlgR20A2011.h"

namespace {
// Offers one regulatory form through the shared form report: controls are built once, and each
// click of the PDF tool runs the definition below for the branch then chosen, as the false flag
// asks.
const bool kSessionBranch = false;
const FormReportDefinition kForm = {"r20a2011", "SELECT * FROM r20a2011(%i,%i,%i,%i);", "t.pdf", true};
} // namespace

wxBEGIN_EVENT_TABLE(dlgR20A2011, wxDialog) EVT_MENU(kFormReportPdfId, dlgR20A2011::OnPDF) wxEND_EVENT_TABLE()

    dlgR20A2011::dlgR20A2011(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("R20A2011 Coeficiente de liquidez"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    m_controls = BuildFormReport(this, kSessionBranch);
}

void dlgR20A2011::OnPDF(wxCommandEvent &)
{
    // The same flag must be given here and to BuildFormReport, so that the branch is read the way
    // the controls were built.
    m_sucursalId = FormReportBranch(m_controls, kSessionBranch);
    RunFormReport(kForm, m_controls, m_sucursalId);
}
