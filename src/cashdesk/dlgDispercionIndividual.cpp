// dlgDispercionIndividual: stand-in window; its own window replaces it.
#include "cashdesk/dlgDispercionIndividual.h"
#include "common/Placeholder.h"

dlgDispercionIndividual::dlgDispercionIndividual(wxWindow* parent, long /*clienteID*/, cTransaccion* /*transaccion*/, const wxString& /*clave*/) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Dispersión Individual"))
{
    BuildPlaceholderWindow(this);
}
