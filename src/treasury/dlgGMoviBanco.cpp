// dlgGMoviBanco: stand-in window; its subsystem replaces it.
#include "treasury/dlgGMoviBanco.h"
#include "common/Placeholder.h"

dlgGMoviBanco::dlgGMoviBanco(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Movimientos tesorería")
{
    BuildPlaceholderWindow(this);
}
