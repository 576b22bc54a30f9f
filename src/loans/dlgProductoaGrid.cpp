// dlgProductoaGrid: stand-in window; its subsystem replaces it.
#include "loans/dlgProductoaGrid.h"
#include "common/Placeholder.h"

dlgProductoaGrid::dlgProductoaGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Catálogo de productos")
{
    BuildPlaceholderWindow(this);
}
