// dlgEdoResultadosEj: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgEdoResultadosEj.h"
#include "common/Placeholder.h"

dlgEdoResultadosEj::dlgEdoResultadosEj(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Edo. resultados x ejercicio")
{
    BuildPlaceholderWindow(this);
}
