// dlgSimuladorProductosGrid: stand-in window; its subsystem replaces it.
#include "savings/dlgSimuladorProductosGrid.h"
#include "common/Placeholder.h"

dlgSimuladorProductosGrid::dlgSimuladorProductosGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Simulador de productos")
{
    BuildPlaceholderWindow(this);
}
