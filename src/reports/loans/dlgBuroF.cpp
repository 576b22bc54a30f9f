// dlgBuroF: stand-in window; its subsystem replaces it.
#include "reports/loans/dlgBuroF.h"
#include "common/Placeholder.h"

dlgBuroF::dlgBuroF(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Buro de crédito fiscas")
{
    BuildPlaceholderWindow(this);
}
