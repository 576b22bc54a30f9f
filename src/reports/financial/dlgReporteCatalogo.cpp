// dlgReporteCatalogo: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgReporteCatalogo.h"
#include "common/Placeholder.h"

dlgReporteCatalogo::dlgReporteCatalogo(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Catálogo de cuentas")
{
    BuildPlaceholderWindow(this);
}
