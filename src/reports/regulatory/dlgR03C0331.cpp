// dlgR03C0331 on the shared form report (common/report/FormReport.h).
#include "reports/regulatory/dlgR03C0331.h"

namespace {
// Fills a regulatory PDF form through the shared form report: the constructor builds the controls,
// and the PDF tool reads the branch from them and runs the form. With this flag false, the branch
// is the one chosen in the window.
const bool kSessionBranch = false;
// The suffix follows the name, giving "r03c0331t.pdf"; the last false turns the ready test off.
const FormReportDefinition kForm = {"r03c0331", "SELECT * FROM r03c0331(%i,%i,%i,%i);", "t.pdf", false};
} // namespace

wxBEGIN_EVENT_TABLE(dlgR03C0331, wxDialog) EVT_MENU(kFormReportPdfId, dlgR03C0331::OnPDF) wxEND_EVENT_TABLE()

    dlgR03C0331::dlgR03C0331(wxWindow *parent)
    : wxDialog(
          parent, wxID_ANY,
          wxString::FromUTF8("R03C0331 Resultados de titulos valuados a valor razonable y conservados al vencimiento"),
          wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    m_controls = BuildFormReport(this, kSessionBranch);
}

void dlgR03C0331::OnPDF(wxCommandEvent &)
{
    // Read again on each click, so a branch changed between two runs takes effect.
    m_sucursalId = FormReportBranch(m_controls, kSessionBranch);
    RunFormReport(kForm, m_controls, m_sucursalId);
}
