// dlgR04A0411: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR04A0411.h"
#include "common/Placeholder.h"

dlgR04A0411::dlgR04A0411(wxWindow* parent) : wxDialog(parent, wxID_ANY, "R04 A-0411 Cartera por tipo de crédito")
{
    BuildPlaceholderWindow(this);
}
