// dlgREstadoEntidad: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgREstadoEntidad.h"
#include "common/Placeholder.h"

dlgREstadoEntidad::dlgREstadoEntidad(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Estado de la entidad")
{
    BuildPlaceholderWindow(this);
}
