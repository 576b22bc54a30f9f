// dlgCambiosCapital: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgCambiosCapital.h"
#include "common/Placeholder.h"

dlgCambiosCapital::dlgCambiosCapital(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Cambios en el capital")
{
    BuildPlaceholderWindow(this);
}
