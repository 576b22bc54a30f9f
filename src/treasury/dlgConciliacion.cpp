// dlgConciliacion: stand-in window; its subsystem replaces it.
#include "treasury/dlgConciliacion.h"
#include "common/Placeholder.h"

dlgConciliacion::dlgConciliacion(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Conciliación")
{
    BuildPlaceholderWindow(this);
}
