// dlgPrestamosAseguradora: stand-in window; its subsystem replaces it.
#include "reports/loans/dlgPrestamosAseguradora.h"
#include "common/Placeholder.h"

dlgPrestamosAseguradora::dlgPrestamosAseguradora(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Préstamos para aseguradora")
{
    BuildPlaceholderWindow(this);
}
