// dlgBuroM: stand-in window; its subsystem replaces it.
#include "reports/loans/dlgBuroM.h"
#include "common/Placeholder.h"

dlgBuroM::dlgBuroM(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Buro de crédito morales")
{
    BuildPlaceholderWindow(this);
}
