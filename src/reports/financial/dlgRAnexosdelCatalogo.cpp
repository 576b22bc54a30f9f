// dlgRAnexosdelCatalogo: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgRAnexosdelCatalogo.h"
#include "common/Placeholder.h"

dlgRAnexosdelCatalogo::dlgRAnexosdelCatalogo(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Anexos del catálogo")
{
    BuildPlaceholderWindow(this);
}
