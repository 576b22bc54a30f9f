// dlgAsignacionGestores: stand-in window; its subsystem replaces it.
#include "collections/dlgAsignacionGestores.h"
#include "common/Placeholder.h"

dlgAsignacionGestores::dlgAsignacionGestores(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Asignacion de gestores")
{
    BuildPlaceholderWindow(this);
}
