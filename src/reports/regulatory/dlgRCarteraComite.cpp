// dlgRCarteraComite: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgRCarteraComite.h"
#include "common/Placeholder.h"

dlgRCarteraComite::dlgRCarteraComite(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Cartera comite de supervisión")
{
    BuildPlaceholderWindow(this);
}
