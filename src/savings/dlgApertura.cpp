// dlgApertura: stand-in window; its subsystem replaces it.
#include "savings/dlgApertura.h"
#include "common/Placeholder.h"

dlgApertura::dlgApertura(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Apertura de cuentas")
{
    BuildPlaceholderWindow(this);
}
