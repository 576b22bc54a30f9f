// dlgDocumentosP: stand-in window; its subsystem replaces it.
#include "loans/dlgDocumentosP.h"
#include "common/Placeholder.h"

dlgDocumentosP::dlgDocumentosP(wxWindow* parent, long)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Check-List Documentación"))
{
    BuildPlaceholderWindow(this);
}
