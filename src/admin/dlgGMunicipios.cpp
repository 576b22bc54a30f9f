// dlgGMunicipios: stand-in window; its subsystem replaces it.
#include "admin/dlgGMunicipios.h"
#include "common/Placeholder.h"

dlgGMunicipios::dlgGMunicipios(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Municipios")
{
    BuildPlaceholderWindow(this);
}
