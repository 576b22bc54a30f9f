// dlgPolizas: stand-in window; its subsystem replaces it.
#include "accounting/dlgPolizas.h"
#include "common/Placeholder.h"

dlgPolizas::dlgPolizas(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Pólizas")
{
    BuildPlaceholderWindow(this);
}
