// dlgPrestamo: stand-in window; its subsystem replaces it.
#include "loans/dlgPrestamo.h"
#include "common/Placeholder.h"

dlgPrestamo::dlgPrestamo(wxWindow* parent, long, int) : wxDialog(parent, wxID_ANY, "Prestamo individual")
{
    BuildPlaceholderWindow(this);
}
