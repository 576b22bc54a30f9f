// dlgGGestion: stand-in window; its subsystem replaces it.
#include "collections/dlgGGestion.h"
#include "common/Placeholder.h"

dlgGGestion::dlgGGestion(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Gestión de cobranza")
{
    BuildPlaceholderWindow(this);
}
