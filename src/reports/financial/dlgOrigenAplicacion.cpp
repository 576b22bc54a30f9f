// dlgOrigenAplicacion on rorigen_aplicacion.
#include "reports/financial/dlgOrigenAplicacion.h"
#include "common/report/ReportDialogFrame.h"

// clang-format off
wxBEGIN_EVENT_TABLE(dlgOrigenAplicacion, wxDialog)
    EVT_TOOL(FormStatementControls::kPDF, dlgOrigenAplicacion::OnPDF)
wxEND_EVENT_TABLE()
    // clang-format on

    dlgOrigenAplicacion::dlgOrigenAplicacion(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Origen - Aplicación"), wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle)
{
    m_controls = BuildFormStatementWindow(this);
}

void dlgOrigenAplicacion::OnPDF(wxCommandEvent&)
{
    PrintFormStatement("origenaplicacion", "origenaplicacion.fdf",
                       FormStatementCommand("SELECT * FROM rorigen_aplicacion(%i,%i,%i,%i);", m_controls),
                       "origenaplicacionf.pdf");
}
