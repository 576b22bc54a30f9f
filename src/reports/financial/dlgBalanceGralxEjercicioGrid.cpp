// dlgBalanceGralxEjercicioGrid: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgBalanceGralxEjercicioGrid.h"
#include "common/Placeholder.h"

dlgBalanceGralxEjercicioGrid::dlgBalanceGralxEjercicioGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Balance gral. x ejercicio")
{
    BuildPlaceholderWindow(this);
}
