// dlgRPatmir: stand-in window; its subsystem replaces it.
#include "reports/loans/dlgRPatmir.h"
#include "common/Placeholder.h"

dlgRPatmir::dlgRPatmir(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Patmir")
{
    BuildPlaceholderWindow(this);
}
