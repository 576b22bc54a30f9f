// dlgReporteAuxiliarMovAudi: stand-in window; its subsystem replaces it.
#include "reports/financial/dlgReporteAuxiliarMovAudi.h"
#include "common/Placeholder.h"

dlgReporteAuxiliarMovAudi::dlgReporteAuxiliarMovAudi(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Auxiliar de movimientos Auditoria")
{
    BuildPlaceholderWindow(this);
}
