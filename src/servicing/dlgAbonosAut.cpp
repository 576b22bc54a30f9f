// dlgAbonosAut: stand-in window; its own window replaces it.
#include "servicing/dlgAbonosAut.h"
#include "common/Placeholder.h"

dlgAbonosAut::dlgAbonosAut(wxWindow* parent, long /*clienteID*/, const wxString& /*clave*/, cFecha /*fecha*/) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Abonos Automaticos"))
{
    BuildPlaceholderWindow(this);
}
