// dlgR09C0922: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR09C0922.h"
#include "common/Placeholder.h"

dlgR09C0922::dlgR09C0922(wxWindow* parent) : wxDialog(parent, wxID_ANY, "R09 C-0922 Desagregado de gastos de operación y promoción")
{
    BuildPlaceholderWindow(this);
}
