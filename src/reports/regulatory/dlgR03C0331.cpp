// dlgR03C0331: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR03C0331.h"
#include "common/Placeholder.h"

dlgR03C0331::dlgR03C0331(wxWindow* parent) : wxDialog(parent, wxID_ANY, "R03 C-0331 Resultados de titulos valuados a valor razonable y conservados al vencimiento")
{
    BuildPlaceholderWindow(this);
}
