// dlgSaldoCtasGrid: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgSaldoCtasGrid.h"
#include "common/Placeholder.h"

dlgSaldoCtasGrid::dlgSaldoCtasGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Saldos de cuentas")
{
    BuildPlaceholderWindow(this);
}
