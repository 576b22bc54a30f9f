// dlgRValidacionCifras: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgRValidacionCifras.h"
#include "common/Placeholder.h"

dlgRValidacionCifras::dlgRValidacionCifras(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Validacion de cifras")
{
    BuildPlaceholderWindow(this);
}
