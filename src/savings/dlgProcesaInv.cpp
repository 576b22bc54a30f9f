// dlgProcesaInv: stand-in window; its subsystem replaces it.
#include "savings/dlgProcesaInv.h"
#include "common/Placeholder.h"

dlgProcesaInv::dlgProcesaInv(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Procesar vencimientos")
{
    BuildPlaceholderWindow(this);
}
