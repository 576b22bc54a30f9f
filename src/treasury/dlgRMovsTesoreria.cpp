// dlgRMovsTesoreria: stand-in window; its subsystem replaces it.
#include "treasury/dlgRMovsTesoreria.h"
#include "common/Placeholder.h"

dlgRMovsTesoreria::dlgRMovsTesoreria(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Reporte de movimientos")
{
    BuildPlaceholderWindow(this);
}
