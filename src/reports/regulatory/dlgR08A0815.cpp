// dlgR08A0815: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR08A0815.h"
#include "common/Placeholder.h"

dlgR08A0815::dlgR08A0815(wxWindow* parent) : wxDialog(parent, wxID_ANY, "R08 A-0815 Captación tradicional y préstamos bancarios y de otros organismos estratificada por plazos al vencimiento")
{
    BuildPlaceholderWindow(this);
}
