// dlgCatalogoGrid: stand-in window; its subsystem replaces it.
#include "accounting/dlgCatalogoGrid.h"
#include "common/Placeholder.h"

dlgCatalogoGrid::dlgCatalogoGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Catálogo de cuentas")
{
    BuildPlaceholderWindow(this);
}
