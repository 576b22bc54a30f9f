// dlgCartasCobranza: stand-in window; its subsystem replaces it.
#include "collections/dlgCartasCobranza.h"
#include "common/Placeholder.h"

dlgCartasCobranza::dlgCartasCobranza(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Cartas para cobranza")
{
    BuildPlaceholderWindow(this);
}
