// dlgEstadoCuenta: stand-in window; its subsystem replaces it.
#include "reports/cash/dlgEstadoCuenta.h"
#include "common/Placeholder.h"

dlgEstadoCuenta::dlgEstadoCuenta(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Estado de cuenta")
{
    BuildPlaceholderWindow(this);
}
