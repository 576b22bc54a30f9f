// dlgRCarteraComite2: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgRCarteraComite2.h"
#include "common/Placeholder.h"

dlgRCarteraComite2::dlgRCarteraComite2(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Cartera comite de supervisión (2)")
{
    BuildPlaceholderWindow(this);
}
