// dlgTraspasaSaldos: stand-in window; its subsystem replaces it.
#include "accounting/dlgTraspasaSaldos.h"
#include "common/Placeholder.h"

dlgTraspasaSaldos::dlgTraspasaSaldos(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Traspaso de saldos de cuentas")
{
    BuildPlaceholderWindow(this);
}
