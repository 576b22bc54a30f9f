// dlgR08B0821: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR08B0821.h"
#include "common/Placeholder.h"

dlgR08B0821::dlgR08B0821(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "R08 B-0821 Captación tradicional por localidad")
{
    BuildPlaceholderWindow(this);
}
