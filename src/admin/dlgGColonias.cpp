// dlgGColonias: stand-in window; its subsystem replaces it.
#include "admin/dlgGColonias.h"
#include "common/Placeholder.h"

dlgGColonias::dlgGColonias(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Colonias")
{
    BuildPlaceholderWindow(this);
}
