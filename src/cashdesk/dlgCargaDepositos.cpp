// dlgCargaDepositos: stand-in window; its own window replaces it.
#include "cashdesk/dlgCargaDepositos.h"
#include "common/Placeholder.h"

dlgCargaDepositos::dlgCargaDepositos(wxWindow* parent, long /*clienteID*/, const wxString& /*texto*/) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Carga"))
{
    BuildPlaceholderWindow(this);
}
