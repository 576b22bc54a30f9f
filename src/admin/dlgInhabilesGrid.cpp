// dlgInhabilesGrid: stand-in window; its subsystem replaces it.
#include "admin/dlgInhabilesGrid.h"
#include "common/Placeholder.h"

dlgInhabilesGrid::dlgInhabilesGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Catálogo de días inhábiles")
{
    BuildPlaceholderWindow(this);
}
