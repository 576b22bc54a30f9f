// dlgPersonasExpuestas: stand-in window; its subsystem replaces it.
#include "prevention/dlgPersonasExpuestas.h"
#include "common/Placeholder.h"

dlgPersonasExpuestas::dlgPersonasExpuestas(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Listas")
{
    BuildPlaceholderWindow(this);
}
