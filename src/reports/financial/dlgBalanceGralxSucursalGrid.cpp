// dlgBalanceGralxSucursalGrid: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgBalanceGralxSucursalGrid.h"
#include "common/Placeholder.h"

dlgBalanceGralxSucursalGrid::dlgBalanceGralxSucursalGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Balance gral. sucursales")
{
    BuildPlaceholderWindow(this);
}
