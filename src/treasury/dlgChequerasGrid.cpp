// dlgChequerasGrid: stand-in window; its subsystem replaces it.
#include "treasury/dlgChequerasGrid.h"
#include "common/Placeholder.h"

dlgChequerasGrid::dlgChequerasGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Chequeras")
{
    BuildPlaceholderWindow(this);
}
