// dlgConsultaH: stand-in window; its own window replaces it.
#include "reports/portfolio/dlgConsultaH.h"
#include "common/Placeholder.h"

dlgConsultaH::dlgConsultaH(wxWindow* parent, long /*clienteID*/) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Consulta de Haberes"))
{
    BuildPlaceholderWindow(this);
}
