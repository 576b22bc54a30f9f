// dlgConsultaPR: stand-in window; its own window replaces it.
#include "reports/portfolio/dlgConsultaPR.h"
#include "common/Placeholder.h"

dlgConsultaPR::dlgConsultaPR(wxWindow* parent, long /*clienteID*/) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Consulta de Saldos de Prestamos"))
{
    BuildPlaceholderWindow(this);
}
