// dlgRInteresDev: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgRInteresDev.h"
#include "common/Placeholder.h"

dlgRInteresDev::dlgRInteresDev(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Reporte de interes devengado de prestamos")
{
    BuildPlaceholderWindow(this);
}
