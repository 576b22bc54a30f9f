// dlgDevengamientoPrestamo: stand-in window; its subsystem replaces it.
#include "accounting/dlgDevengamientoPrestamo.h"
#include "common/Placeholder.h"

dlgDevengamientoPrestamo::dlgDevengamientoPrestamo(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Prestamos")
{
    BuildPlaceholderWindow(this);
}
