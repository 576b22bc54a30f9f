// dlgDispercionGrupal: stand-in window; its own window replaces it.
#include "cashdesk/dlgDispercionGrupal.h"
#include "common/Placeholder.h"

dlgDispercionGrupal::dlgDispercionGrupal(wxWindow* parent, long /*clienteID*/, cTransaccion* /*transaccion*/, const wxString& /*clave*/) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Dispersión Grupal"))
{
    BuildPlaceholderWindow(this);
}
