// dlgConsultaSaldos: stand-in window; its subsystem replaces it.
#include "reports/portfolio/dlgConsultaSaldos.h"
#include "common/Placeholder.h"

dlgConsultaSaldos::dlgConsultaSaldos(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Consulta de saldos")
{
    BuildPlaceholderWindow(this);
}
