// dlgEjercicio: stand-in window; its subsystem replaces it.
#include "accounting/dlgEjercicio.h"
#include "common/Placeholder.h"

dlgEjercicio::dlgEjercicio(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Ejercicio")
{
    BuildPlaceholderWindow(this);
}
