// dlgRRiesgoComun: stand-in window; its subsystem replaces it.
#include "reports/loans/dlgRRiesgoComun.h"
#include "common/Placeholder.h"

dlgRRiesgoComun::dlgRRiesgoComun(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Riesgo común")
{
    BuildPlaceholderWindow(this);
}
