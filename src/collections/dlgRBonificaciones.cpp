// dlgRBonificaciones: stand-in window; its subsystem replaces it.
#include "collections/dlgRBonificaciones.h"
#include "common/Placeholder.h"

dlgRBonificaciones::dlgRBonificaciones(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Bonificaciones")
{
    BuildPlaceholderWindow(this);
}
