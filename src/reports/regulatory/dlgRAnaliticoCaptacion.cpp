// dlgRAnaliticoCaptacion: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgRAnaliticoCaptacion.h"
#include "common/Placeholder.h"

dlgRAnaliticoCaptacion::dlgRAnaliticoCaptacion(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Analítico de captación")
{
    BuildPlaceholderWindow(this);
}
