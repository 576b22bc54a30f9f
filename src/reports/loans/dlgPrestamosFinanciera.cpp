// dlgPrestamosFinanciera: stand-in window; its subsystem replaces it.
#include "reports/loans/dlgPrestamosFinanciera.h"
#include "common/Placeholder.h"

dlgPrestamosFinanciera::dlgPrestamosFinanciera(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Préstamos para financiera")
{
    BuildPlaceholderWindow(this);
}
