// dlgCorteCaja: stand-in window; its subsystem replaces it.
#include "cashdesk/dlgCorteCaja.h"
#include "common/Placeholder.h"

dlgCorteCaja::dlgCorteCaja(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Corte de caja")
{
    BuildPlaceholderWindow(this);
}
