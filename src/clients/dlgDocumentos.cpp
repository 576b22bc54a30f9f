// dlgDocumentos: stand-in window; its subsystem replaces it.
#include "clients/dlgDocumentos.h"
#include "common/Placeholder.h"

dlgDocumentos::dlgDocumentos(wxWindow* parent, int)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Check-List Documentación"))
{
    BuildPlaceholderWindow(this);
}
