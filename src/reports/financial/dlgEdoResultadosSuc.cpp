// dlgEdoResultadosSuc: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgEdoResultadosSuc.h"
#include "common/Placeholder.h"

dlgEdoResultadosSuc::dlgEdoResultadosSuc(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Edo. resultados sucursales")
{
    BuildPlaceholderWindow(this);
}
