// dlgROPR: stand-in window; its subsystem replaces it.
#include "prevention/dlgROPR.h"
#include "common/Placeholder.h"

dlgROPR::dlgROPR(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Operaciones relevantes")
{
    BuildPlaceholderWindow(this);
}
