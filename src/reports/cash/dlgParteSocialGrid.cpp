// dlgParteSocialGrid: stand-in window; its subsystem replaces it.
#include "reports/cash/dlgParteSocialGrid.h"
#include "common/Placeholder.h"

dlgParteSocialGrid::dlgParteSocialGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Parte social")
{
    BuildPlaceholderWindow(this);
}
