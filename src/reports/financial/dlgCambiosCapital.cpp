// dlgCambiosCapital on rcambioscapital.
#include "reports/financial/dlgCambiosCapital.h"
#include "common/report/ReportDialogFrame.h"

// clang-format off
wxBEGIN_EVENT_TABLE(dlgCambiosCapital, wxDialog)
    EVT_TOOL(FormStatementControls::kPDF, dlgCambiosCapital::OnPDF)
wxEND_EVENT_TABLE()
    // clang-format on

    dlgCambiosCapital::dlgCambiosCapital(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Cambios en el Capital"), wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle)
{
    m_controls = BuildFormStatementWindow(this);
}

void dlgCambiosCapital::OnPDF(wxCommandEvent&)
{
    PrintFormStatement("cambioscapital", "cambioscapitalf.fdf",
                       FormStatementCommand("SELECT * FROM rcambioscapital(%i,%i,%i,%i);", m_controls),
                       "cambioscapitalf.pdf");
}
