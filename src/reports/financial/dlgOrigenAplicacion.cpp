// dlgOrigenAplicacion on the shared form report (common/report/FormReport.h) and rorigen_aplicacion.
#include "reports/financial/dlgOrigenAplicacion.h"

namespace {
// Runs a printed form report from one constant definition: the constructor builds the shared
// controls, and the PDF tool resolves the branch and passes it on with them. The definition names
// no fifth value, so that member keeps its default.
const FormReportDefinition kForm = {"origenaplicacion", "SELECT * FROM rorigen_aplicacion(%i,%i,%i,%i);", "f.pdf", true};
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgOrigenAplicacion, wxDialog)
    EVT_MENU(kFormReportPdfId, dlgOrigenAplicacion::OnPDF)
wxEND_EVENT_TABLE()
// clang-format on

dlgOrigenAplicacion::dlgOrigenAplicacion(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Origen - Aplicación"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    m_controls = BuildFormReport(this, false);
}

void dlgOrigenAplicacion::OnPDF(wxCommandEvent&)
{
    // Kept in the member so SucursalID() tells the branch of the latest run; it is 0 before the
    // first.
    m_sucursalId = FormReportBranch(m_controls, false);
    RunFormReport(kForm, m_controls, m_sucursalId);
}
