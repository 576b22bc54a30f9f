// dlgClientePLDGrid: stand-in window; its subsystem replaces it.
#include "prevention/dlgClientePLDGrid.h"
#include "common/Placeholder.h"

dlgClientePLDGrid::dlgClientePLDGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Conoce a tu cliente")
{
    BuildPlaceholderWindow(this);
}
