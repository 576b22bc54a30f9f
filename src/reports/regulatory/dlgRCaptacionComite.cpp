// dlgRCaptacionComite: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgRCaptacionComite.h"
#include "common/Placeholder.h"

dlgRCaptacionComite::dlgRCaptacionComite(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Captación comite de supervisión")
{
    BuildPlaceholderWindow(this);
}
