// dlgBalanzaGrid: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgBalanzaGrid.h"
#include "common/Placeholder.h"

dlgBalanzaGrid::dlgBalanzaGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Balanza comprobación")
{
    BuildPlaceholderWindow(this);
}
