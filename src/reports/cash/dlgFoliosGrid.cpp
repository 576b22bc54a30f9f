// dlgFoliosGrid: stand-in window; its subsystem replaces it.
#include "reports/cash/dlgFoliosGrid.h"
#include "common/Placeholder.h"

dlgFoliosGrid::dlgFoliosGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Folios")
{
    BuildPlaceholderWindow(this);
}
