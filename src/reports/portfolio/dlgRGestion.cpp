// dlgRGestion: stand-in window; its subsystem replaces it.
#include "reports/portfolio/dlgRGestion.h"
#include "common/Placeholder.h"

dlgRGestion::dlgRGestion(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Gestion")
{
    BuildPlaceholderWindow(this);
}
