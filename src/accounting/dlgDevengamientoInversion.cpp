// dlgDevengamientoInversion: stand-in window; its subsystem replaces it.
#include "accounting/dlgDevengamientoInversion.h"
#include "common/Placeholder.h"

dlgDevengamientoInversion::dlgDevengamientoInversion(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Inversiones")
{
    BuildPlaceholderWindow(this);
}
