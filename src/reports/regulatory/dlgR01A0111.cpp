// dlgR01A0111: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR01A0111.h"
#include "common/Placeholder.h"

dlgR01A0111::dlgR01A0111(wxWindow* parent) : wxDialog(parent, wxID_ANY, "R01 A-0111 Catálogo mínimo")
{
    BuildPlaceholderWindow(this);
}
