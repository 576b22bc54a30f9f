// dlgSucursalGrid: stand-in window; its subsystem replaces it.
#include "admin/dlgSucursalGrid.h"
#include "common/Placeholder.h"

dlgSucursalGrid::dlgSucursalGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Catálogo de sucursales")
{
    BuildPlaceholderWindow(this);
}
