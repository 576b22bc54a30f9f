// dlgAbonoGrupal: stand-in window; its own window replaces it.
#include "servicing/dlgAbonoGrupal.h"
#include "common/Placeholder.h"

dlgAbonoGrupal::dlgAbonoGrupal(wxWindow* parent, long /*clienteID*/, const wxString& /*clave*/, cFecha /*fecha*/) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Abono Grupal"))
{
    BuildPlaceholderWindow(this);
}
