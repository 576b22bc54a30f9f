// dlgR04C0451: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR04C0451.h"
#include "common/Placeholder.h"

dlgR04C0451::dlgR04C0451(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "R04 C-0451 Desagregado de créditos para el consumo, la vivienda y el comercio")
{
    BuildPlaceholderWindow(this);
}
