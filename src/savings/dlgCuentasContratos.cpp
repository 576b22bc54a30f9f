// dlgCuentasContratos: stand-in window; its subsystem replaces it.
#include "savings/dlgCuentasContratos.h"
#include "common/Placeholder.h"

dlgCuentasContratos::dlgCuentasContratos(wxWindow* parent, int)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Apertura de cuentas y contratos"))
{
    BuildPlaceholderWindow(this);
}
