// dlgDevengamientoAhorro: stand-in window; its subsystem replaces it.
#include "accounting/dlgDevengamientoAhorro.h"
#include "common/Placeholder.h"

dlgDevengamientoAhorro::dlgDevengamientoAhorro(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Ahorros")
{
    BuildPlaceholderWindow(this);
}
