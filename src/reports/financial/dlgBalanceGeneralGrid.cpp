// dlgBalanceGeneralGrid: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgBalanceGeneralGrid.h"
#include "common/Placeholder.h"

dlgBalanceGeneralGrid::dlgBalanceGeneralGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Balance general")
{
    BuildPlaceholderWindow(this);
}
