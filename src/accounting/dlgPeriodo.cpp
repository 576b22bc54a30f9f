// dlgPeriodo: stand-in window; its subsystem replaces it.
#include "accounting/dlgPeriodo.h"
#include "common/Placeholder.h"

dlgPeriodo::dlgPeriodo(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Periodos")
{
    BuildPlaceholderWindow(this);
}
