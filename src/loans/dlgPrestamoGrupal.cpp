// dlgPrestamoGrupal: stand-in window; its subsystem replaces it.
#include "loans/dlgPrestamoGrupal.h"
#include "common/Placeholder.h"

dlgPrestamoGrupal::dlgPrestamoGrupal(wxWindow* parent, long) : wxDialog(parent, wxID_ANY, "Prestamo grupal")
{
    BuildPlaceholderWindow(this);
}
