// dlgROPP: stand-in window; its subsystem replaces it.
#include "prevention/dlgROPP.h"
#include "common/Placeholder.h"

dlgROPP::dlgROPP(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Operaciones preocupantes")
{
    BuildPlaceholderWindow(this);
}
