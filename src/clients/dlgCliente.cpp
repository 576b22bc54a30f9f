// dlgCliente: stand-in window; its subsystem replaces it.
#include "clients/dlgCliente.h"
#include "common/Placeholder.h"

dlgCliente::dlgCliente(wxWindow* parent, int)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Expediente persona fisica"))
{
    BuildPlaceholderWindow(this);
}
