// dlgParametrosPrevencion: stand-in window; its subsystem replaces it.
#include "prevention/dlgParametrosPrevencion.h"
#include "common/Placeholder.h"

dlgParametrosPrevencion::dlgParametrosPrevencion(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Parametros de prevención")
{
    BuildPlaceholderWindow(this);
}
