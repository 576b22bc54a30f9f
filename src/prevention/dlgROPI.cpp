// dlgROPI: stand-in window; its subsystem replaces it.
#include "prevention/dlgROPI.h"
#include "common/Placeholder.h"

dlgROPI::dlgROPI(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Operaciones inusuales")
{
    BuildPlaceholderWindow(this);
}
