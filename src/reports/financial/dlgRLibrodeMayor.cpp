// dlgRLibrodeMayor: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgRLibrodeMayor.h"
#include "common/Placeholder.h"

dlgRLibrodeMayor::dlgRLibrodeMayor(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Mayor general")
{
    BuildPlaceholderWindow(this);
}
