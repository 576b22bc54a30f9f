// dlgLogCliente: stand-in window; its subsystem replaces it.
#include "clients/dlgLogCliente.h"
#include "common/Placeholder.h"

dlgLogCliente::dlgLogCliente(wxWindow* parent, int) : wxDialog(parent, wxID_ANY, "Log expediente")
{
    BuildPlaceholderWindow(this);
}
