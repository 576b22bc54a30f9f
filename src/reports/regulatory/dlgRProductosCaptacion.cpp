// dlgRProductosCaptacion: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgRProductosCaptacion.h"
#include "common/Placeholder.h"

dlgRProductosCaptacion::dlgRProductosCaptacion(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Productos captación")
{
    BuildPlaceholderWindow(this);
}
