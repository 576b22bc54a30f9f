// dlgClienteGrid: stand-in window; its subsystem replaces it.
#include "clients/dlgClienteGrid.h"
#include "common/Placeholder.h"

dlgClienteGrid::dlgClienteGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Expedientes")
{
    BuildPlaceholderWindow(this);
}
