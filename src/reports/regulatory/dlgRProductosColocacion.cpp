// dlgRProductosColocacion: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgRProductosColocacion.h"
#include "common/Placeholder.h"

dlgRProductosColocacion::dlgRProductosColocacion(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Productos colocación")
{
    BuildPlaceholderWindow(this);
}
