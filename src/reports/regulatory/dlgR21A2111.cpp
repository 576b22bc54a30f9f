// dlgR21A2111: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR21A2111.h"
#include "common/Placeholder.h"

dlgR21A2111::dlgR21A2111(wxWindow* parent) : wxDialog(parent, wxID_ANY, "R21 A-2111 Requerimiento de capital por riesgos")
{
    BuildPlaceholderWindow(this);
}
