// dlgRCaptacionComite2: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgRCaptacionComite2.h"
#include "common/Placeholder.h"

dlgRCaptacionComite2::dlgRCaptacionComite2(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Captación comite de supervisión (2)")
{
    BuildPlaceholderWindow(this);
}
