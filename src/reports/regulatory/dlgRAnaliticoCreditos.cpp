// dlgRAnaliticoCreditos: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgRAnaliticoCreditos.h"
#include "common/Placeholder.h"

dlgRAnaliticoCreditos::dlgRAnaliticoCreditos(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Analítico de crédito")
{
    BuildPlaceholderWindow(this);
}
