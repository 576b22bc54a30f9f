// dlgEmpresasGrid: stand-in window; its subsystem replaces it.
#include "clients/dlgEmpresasGrid.h"
#include "common/Placeholder.h"

dlgEmpresasGrid::dlgEmpresasGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Empresas")
{
    BuildPlaceholderWindow(this);
}
