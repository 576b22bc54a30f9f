// dlgRInversiones: stand-in window; its subsystem replaces it.
#include "savings/dlgRInversiones.h"
#include "common/Placeholder.h"

dlgRInversiones::dlgRInversiones(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Inversiones")
{
    BuildPlaceholderWindow(this);
}
