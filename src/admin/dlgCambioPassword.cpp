// dlgCambioPassword: stand-in window; its subsystem replaces it.
#include "admin/dlgCambioPassword.h"
#include "common/Placeholder.h"

dlgCambioPassword::dlgCambioPassword(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Cambio de password")
{
    BuildPlaceholderWindow(this);
}
