// dlgTabulacionGrid: stand-in window; its subsystem replaces it.
#include "reports/cash/dlgTabulacionGrid.h"
#include "common/Placeholder.h"

dlgTabulacionGrid::dlgTabulacionGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Tabulación")
{
    BuildPlaceholderWindow(this);
}
