// dlgOrigenAplicacion: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgOrigenAplicacion.h"
#include "common/Placeholder.h"

dlgOrigenAplicacion::dlgOrigenAplicacion(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Origen y aplicación")
{
    BuildPlaceholderWindow(this);
}
