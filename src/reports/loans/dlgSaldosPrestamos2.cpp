// dlgSaldosPrestamos2: stand-in window; its subsystem replaces it.
#include "reports/loans/dlgSaldosPrestamos2.h"
#include "common/Placeholder.h"

dlgSaldosPrestamos2::dlgSaldosPrestamos2(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Saldos de préstamos por estatus")
{
    BuildPlaceholderWindow(this);
}
