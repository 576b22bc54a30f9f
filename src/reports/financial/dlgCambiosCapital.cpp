// dlgCambiosCapital on the shared form report (common/report/FormReport.h) and rcambioscapital.
#include "reports/financial/dlgCambiosCapital.h"

namespace {
// Prints the report from one constant definition: the constructor builds the shared controls, and
// the PDF tool reads the branch from them and hands branch, controls and definition to the shared
// runner.
const FormReportDefinition kForm = {"cambioscapital", "SELECT * FROM rcambioscapital(%i,%i,%i,%i);", "f.pdf", true,
                              "cambioscapitalf.fdf"};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgCambiosCapital, wxDialog)
    EVT_MENU(kFormReportPdfId, dlgCambiosCapital::OnPDF)
wxEND_EVENT_TABLE()
// clang-format on

dlgCambiosCapital::dlgCambiosCapital(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Cambios en el Capital"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    m_controls = BuildFormReport(this, false);
}

void dlgCambiosCapital::OnPDF(wxCommandEvent&)
{
    // Looked up at each click, because RunFormReport takes the branch as an argument of its own.
    m_sucursalId = FormReportBranch(m_controls, false);
    RunFormReport(kForm, m_controls, m_sucursalId);
}
