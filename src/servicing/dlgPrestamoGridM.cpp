// dlgPrestamoGridM: stand-in window; its subsystem replaces it.
#include "servicing/dlgPrestamoGridM.h"
#include "common/Placeholder.h"

dlgPrestamoGridM::dlgPrestamoGridM(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Ministrados")
{
    BuildPlaceholderWindow(this);
}
