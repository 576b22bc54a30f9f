// dlgRTablonAvisos: stand-in window; its subsystem replaces it.
#include "collections/dlgRTablonAvisos.h"
#include "common/Placeholder.h"

dlgRTablonAvisos::dlgRTablonAvisos(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Tablon Avisos")
{
    BuildPlaceholderWindow(this);
}
