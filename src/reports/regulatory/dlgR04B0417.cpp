// dlgR04B0417: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR04B0417.h"
#include "common/Placeholder.h"

dlgR04B0417::dlgR04B0417(wxWindow* parent) : wxDialog(parent, wxID_ANY, "R04 B-0417 Calificación de la cartera de crédito y estimación preventiva para riesgos crediticios")
{
    BuildPlaceholderWindow(this);
}
