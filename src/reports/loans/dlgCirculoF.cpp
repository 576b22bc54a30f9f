// dlgCirculoF: stand-in window; its subsystem replaces it.
#include "reports/loans/dlgCirculoF.h"
#include "common/Placeholder.h"

dlgCirculoF::dlgCirculoF(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Circulo de crédito fisicas")
{
    BuildPlaceholderWindow(this);
}
