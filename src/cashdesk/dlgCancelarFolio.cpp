// dlgCancelarFolio: stand-in window; its own window replaces it.
#include "cashdesk/dlgCancelarFolio.h"
#include "common/Placeholder.h"

dlgCancelarFolio::dlgCancelarFolio(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Cancelar Folio"))
{
    BuildPlaceholderWindow(this);
}
