// dlgGrupoGrid: stand-in window; its subsystem replaces it.
#include "clients/dlgGrupoGrid.h"
#include "common/Placeholder.h"

dlgGrupoGrid::dlgGrupoGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Grupos")
{
    BuildPlaceholderWindow(this);
}
