// dlgInversion: stand-in window; its own window replaces it.
#include "savings/dlgInversion.h"
#include "common/Placeholder.h"

dlgInversion::dlgInversion(wxWindow* parent, long /*clienteID*/, cTransaccion* /*transaccion*/, const wxString& /*clave*/) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Inversión"))
{
    BuildPlaceholderWindow(this);
}
