// dlgRazonesFinancieras on rrazones.
#include "reports/financial/dlgRazonesFinancieras.h"
#include "common/report/ReportDialogFrame.h"

// clang-format off
wxBEGIN_EVENT_TABLE(dlgRazonesFinancieras, wxDialog)
    EVT_TOOL(FormStatementControls::kPDF, dlgRazonesFinancieras::OnPDF)
wxEND_EVENT_TABLE()
    // clang-format on

    dlgRazonesFinancieras::dlgRazonesFinancieras(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Razones Financieras"), wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle)
{
    m_controls = BuildFormStatementWindow(this);
}

void dlgRazonesFinancieras::OnPDF(wxCommandEvent&)
{
    PrintFormStatement("razonesfinancieras", "razonesfinancieras.fdf",
                       FormStatementCommand("SELECT * FROM rrazones(%i,%i,%i,%i);", m_controls),
                       "razonesfinancierasf.pdf");
}
