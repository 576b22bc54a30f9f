// dlgPrestamoGrid: stand-in window; its subsystem replaces it.
#include "servicing/dlgPrestamoGrid.h"
#include "common/Placeholder.h"

dlgPrestamoGrid::dlgPrestamoGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Préstamos")
{
    BuildPlaceholderWindow(this);
}
