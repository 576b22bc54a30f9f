// dlgCarteraVencidaGrid: stand-in window; its subsystem replaces it.
#include "reports/portfolio/dlgCarteraVencidaGrid.h"
#include "common/Placeholder.h"

dlgCarteraVencidaGrid::dlgCarteraVencidaGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Cartera en mora")
{
    BuildPlaceholderWindow(this);
}
