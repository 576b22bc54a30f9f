// dlgRazonesFinancieras: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgRazonesFinancieras.h"
#include "common/Placeholder.h"

dlgRazonesFinancieras::dlgRazonesFinancieras(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Razones financieras")
{
    BuildPlaceholderWindow(this);
}
