// dlgCobranzaEsperada: stand-in window; its subsystem replaces it.
#include "reports/portfolio/dlgCobranzaEsperada.h"
#include "common/Placeholder.h"

dlgCobranzaEsperada::dlgCobranzaEsperada(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Cobranza esperada")
{
    BuildPlaceholderWindow(this);
}
