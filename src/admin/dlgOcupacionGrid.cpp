// dlgOcupacionGrid: stand-in window; its subsystem replaces it.
#include "admin/dlgOcupacionGrid.h"
#include "common/Placeholder.h"

dlgOcupacionGrid::dlgOcupacionGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Ocupaciones")
{
    BuildPlaceholderWindow(this);
}
