// dlgEstadisticoGrid: stand-in window; its subsystem replaces it.
#include "reports/cash/dlgEstadisticoGrid.h"
#include "common/Placeholder.h"

dlgEstadisticoGrid::dlgEstadisticoGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Estadístico de cuentas")
{
    BuildPlaceholderWindow(this);
}
