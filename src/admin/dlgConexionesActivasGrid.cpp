// dlgConexionesActivasGrid: stand-in window; its subsystem replaces it.
#include "admin/dlgConexionesActivasGrid.h"
#include "common/Placeholder.h"

dlgConexionesActivasGrid::dlgConexionesActivasGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Conexiones activas")
{
    BuildPlaceholderWindow(this);
}
