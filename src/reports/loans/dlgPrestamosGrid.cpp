// dlgPrestamosGrid: stand-in window; its subsystem replaces it.
#include "reports/loans/dlgPrestamosGrid.h"
#include "common/Placeholder.h"

dlgPrestamosGrid::dlgPrestamosGrid(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Préstamos")
{
    BuildPlaceholderWindow(this);
}
