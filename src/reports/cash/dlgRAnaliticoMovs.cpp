// dlgRAnaliticoMovs: stand-in window; its subsystem replaces it.
#include "reports/cash/dlgRAnaliticoMovs.h"
#include "common/Placeholder.h"

dlgRAnaliticoMovs::dlgRAnaliticoMovs(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Analitico de movimientos")
{
    BuildPlaceholderWindow(this);
}
