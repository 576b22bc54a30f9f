// dlgTablonGrid: stand-in window; its subsystem replaces it.
#include "collections/dlgTablonGrid.h"
#include "common/Placeholder.h"

dlgTablonGrid::dlgTablonGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Tablón de avisos")
{
    BuildPlaceholderWindow(this);
}
