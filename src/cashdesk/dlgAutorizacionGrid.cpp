// dlgAutorizacionGrid: stand-in window; its subsystem replaces it.
#include "cashdesk/dlgAutorizacionGrid.h"
#include "common/Placeholder.h"

dlgAutorizacionGrid::dlgAutorizacionGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Autorizaciones")
{
    BuildPlaceholderWindow(this);
}
