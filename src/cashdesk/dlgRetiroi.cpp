// dlgRetiroi: stand-in window; its own window replaces it.
#include "cashdesk/dlgRetiroi.h"
#include "common/Placeholder.h"

dlgRetiroi::dlgRetiroi(wxWindow* parent, long /*clienteID*/, cTransaccion* /*transaccion*/, const wxString& /*clave*/) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Retiro"))
{
    BuildPlaceholderWindow(this);
}
