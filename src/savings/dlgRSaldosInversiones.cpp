// dlgRSaldosInversiones: stand-in window; its subsystem replaces it.
#include "savings/dlgRSaldosInversiones.h"
#include "common/Placeholder.h"

dlgRSaldosInversiones::dlgRSaldosInversiones(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Saldos de inversiones")
{
    BuildPlaceholderWindow(this);
}
