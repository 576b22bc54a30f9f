// dlgProductopGrid: stand-in window; its subsystem replaces it.
#include "savings/dlgProductopGrid.h"
#include "common/Placeholder.h"

dlgProductopGrid::dlgProductopGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Tipo de movimientos")
{
    BuildPlaceholderWindow(this);
}
