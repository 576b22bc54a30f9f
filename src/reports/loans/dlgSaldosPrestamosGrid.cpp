// dlgSaldosPrestamosGrid: stand-in window; its subsystem replaces it.
#include "reports/loans/dlgSaldosPrestamosGrid.h"
#include "common/Placeholder.h"

dlgSaldosPrestamosGrid::dlgSaldosPrestamosGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Saldos de préstamos")
{
    BuildPlaceholderWindow(this);
}
