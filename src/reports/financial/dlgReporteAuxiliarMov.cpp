// dlgReporteAuxiliarMov: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgReporteAuxiliarMov.h"
#include "common/Placeholder.h"

dlgReporteAuxiliarMov::dlgReporteAuxiliarMov(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Auxiliar de movimientos")
{
    BuildPlaceholderWindow(this);
}
