// dlgClienteMoral: stand-in window; its subsystem replaces it.
#include "clients/dlgClienteMoral.h"
#include "common/Placeholder.h"

dlgClienteMoral::dlgClienteMoral(wxWindow* parent, int)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Expediente persona moral"))
{
    BuildPlaceholderWindow(this);
}
