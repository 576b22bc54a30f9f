// dlgCaja: stand-in window; its subsystem replaces it.
#include "cashdesk/dlgCaja.h"
#include "common/Placeholder.h"

dlgCaja::dlgCaja(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Registro movimientos")
{
    BuildPlaceholderWindow(this);
}
