// dlgRValorDolar: stand-in window; its subsystem replaces it.
#include "prevention/dlgRValorDolar.h"
#include "common/Placeholder.h"

dlgRValorDolar::dlgRValorDolar(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Valor del dolar")
{
    BuildPlaceholderWindow(this);
}
