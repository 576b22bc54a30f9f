// dlgReporteDiario: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgReporteDiario.h"
#include "common/Placeholder.h"

dlgReporteDiario::dlgReporteDiario(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Reporte de diario")
{
    BuildPlaceholderWindow(this);
}
