// dlgAnalisisAlertas: stand-in window; its subsystem replaces it.
#include "prevention/dlgAnalisisAlertas.h"
#include "common/Placeholder.h"

dlgAnalisisAlertas::dlgAnalisisAlertas(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Analisis de Alertas")
{
    BuildPlaceholderWindow(this);
}
