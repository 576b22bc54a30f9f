// dlgR20A2011: stand-in window; its subsystem replaces it.
#include "reports/regulatory/dlgR20A2011.h"
#include "common/Placeholder.h"

dlgR20A2011::dlgR20A2011(wxWindow* parent) : wxDialog(parent, wxID_ANY, "R20 A-2011 Coeficiente de liquidez")
{
    BuildPlaceholderWindow(this);
}
