// dlgRazonesFinancieras on the shared form report (common/report/FormReport.h) and rrazones.
#include "reports/financial/dlgRazonesFinancieras.h"

namespace {
// One tool event drives the report: the constructor builds the shared controls, and the handler
// reads the branch from them and hands both, with this definition, to the shared runner.
const FormReportDefinition kForm = {"razonesfinancieras", "SELECT * FROM rrazones(%i,%i,%i,%i);", "f.pdf", true};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgRazonesFinancieras, wxDialog)
    EVT_MENU(kFormReportPdfId, dlgRazonesFinancieras::OnPDF)
wxEND_EVENT_TABLE()
// clang-format on

dlgRazonesFinancieras::dlgRazonesFinancieras(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Razones Financieras"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    m_controls = BuildFormReport(this, false);
}

void dlgRazonesFinancieras::OnPDF(wxCommandEvent&)
{
    // Stored before the run, so the member and the query hold the same branch.
    m_sucursalId = FormReportBranch(m_controls, false);
    RunFormReport(kForm, m_controls, m_sucursalId);
}
