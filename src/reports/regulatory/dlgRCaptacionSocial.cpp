// dlgRCaptacionSocial: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgRCaptacionSocial.h"
#include "common/Placeholder.h"

dlgRCaptacionSocial::dlgRCaptacionSocial(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Captación social")
{
    BuildPlaceholderWindow(this);
}
