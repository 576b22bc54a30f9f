// dlgConsultaFoto: stand-in window; its own window replaces it.
#include "reports/portfolio/dlgConsultaFoto.h"
#include "common/Placeholder.h"

dlgConsultaFoto::dlgConsultaFoto(wxWindow* parent, long /*clienteID*/) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Consulta de Foto"))
{
    BuildPlaceholderWindow(this);
}
