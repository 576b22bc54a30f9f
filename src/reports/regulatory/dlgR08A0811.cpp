// dlgR08A0811: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR08A0811.h"
#include "common/Placeholder.h"

dlgR08A0811::dlgR08A0811(wxWindow* parent) : wxDialog(parent, wxID_ANY, "R08 A-0811 Captación tradicional y préstamos bancarios y de otros organismos")
{
    BuildPlaceholderWindow(this);
}
