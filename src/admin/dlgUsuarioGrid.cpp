// dlgUsuarioGrid: stand-in window; its subsystem replaces it.
#include "admin/dlgUsuarioGrid.h"
#include "common/Placeholder.h"

dlgUsuarioGrid::dlgUsuarioGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Catálogo de usuarios")
{
    BuildPlaceholderWindow(this);
}
