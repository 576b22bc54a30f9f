// dlgMonitoreoOperaciones: stand-in window; its subsystem replaces it.
#include "prevention/dlgMonitoreoOperaciones.h"
#include "common/Placeholder.h"

dlgMonitoreoOperaciones::dlgMonitoreoOperaciones(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Monitoreo de operaciones")
{
    BuildPlaceholderWindow(this);
}
