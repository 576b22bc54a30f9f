// dlgEdoResultadosGrid: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgEdoResultadosGrid.h"
#include "common/Placeholder.h"

dlgEdoResultadosGrid::dlgEdoResultadosGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Estado de resultados")
{
    BuildPlaceholderWindow(this);
}
