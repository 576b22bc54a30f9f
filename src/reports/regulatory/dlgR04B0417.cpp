// dlgR04B0417 on the shared form report (common/report/FormReport.h).
#include "reports/regulatory/dlgR04B0417.h"
#include "common/Globals.h"

namespace {
// Runs a regulatory form tied to the session's branch: the constructor stores that branch and
// OnPDF passes it on without consulting the branch choice. The flag tells BuildFormReport to set
// up its controls accordingly.
const bool kSessionBranch = true;
const FormReportDefinition kForm = {"r04b0417", "SELECT * FROM r04b0417(%i,%i,%i,%i);", "t.pdf", true};
} // namespace

wxBEGIN_EVENT_TABLE(dlgR04B0417, wxDialog) EVT_MENU(kFormReportPdfId, dlgR04B0417::OnPDF) wxEND_EVENT_TABLE()

    dlgR04B0417::dlgR04B0417(wxWindow *parent)
    : wxDialog(parent, wxID_ANY,
               wxString::FromUTF8(
                   "R04B0417 Calificación de la cartera de crédito y estimación preventiva para riesgos crediticios"),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    m_controls = BuildFormReport(this, kSessionBranch);
    // Copied once, when the window is built; OnPDF relies on it, since nothing there sets the
    // branch.
    m_sucursalId = gSucursalID;
}

void dlgR04B0417::OnPDF(wxCommandEvent &)
{
    RunFormReport(kForm, m_controls, m_sucursalId);
}
