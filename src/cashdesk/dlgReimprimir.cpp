// dlgReimprimir: stand-in window; its own window replaces it.
#include "cashdesk/dlgReimprimir.h"
#include "common/Placeholder.h"

dlgReimprimir::dlgReimprimir(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reimpresión de folios"))
{
    BuildPlaceholderWindow(this);
}
