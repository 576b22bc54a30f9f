// dlgRecuperacionFecha: stand-in window; its subsystem replaces it.
#include "reports/portfolio/dlgRecuperacionFecha.h"
#include "common/Placeholder.h"

dlgRecuperacionFecha::dlgRecuperacionFecha(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Recuperación por fechas")
{
    BuildPlaceholderWindow(this);
}
