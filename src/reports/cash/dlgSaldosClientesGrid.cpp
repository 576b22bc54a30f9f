// dlgSaldosClientesGrid: stand-in window; its subsystem replaces it.
#include "reports/cash/dlgSaldosClientesGrid.h"
#include "common/Placeholder.h"

dlgSaldosClientesGrid::dlgSaldosClientesGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Saldos de movimientos")
{
    BuildPlaceholderWindow(this);
}
