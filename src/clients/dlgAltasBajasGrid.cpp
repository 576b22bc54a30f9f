// dlgAltasBajasGrid: stand-in window; its subsystem replaces it.
#include "clients/dlgAltasBajasGrid.h"
#include "common/Placeholder.h"

dlgAltasBajasGrid::dlgAltasBajasGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Reporte de expedientes")
{
    BuildPlaceholderWindow(this);
}
