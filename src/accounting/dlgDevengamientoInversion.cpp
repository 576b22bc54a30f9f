// dlgDevengamientoInversion on sdevengamientoinversion, composed on the shared report frame.
#include "accounting/dlgDevengamientoInversion.h"

using namespace devengamiento;

dlgDevengamientoInversion::dlgDevengamientoInversion(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Devengamiento de inversiones", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      m_report(this, FrameLayout(kAyudaMes, false))
{
    // Every column 150 pixels wide but the name's.
    std::vector<ReportColumn> columns;
    for (const char* caption : {"Sucursal", "Clave", "Nombre", "Producto", "Tasa", "Clasificacion", "Inicio",
                                "Vencimiento", "Dias", "Capital", "Int. Devengado"})
        columns.push_back({caption, std::string(caption) == "Nombre" ? 250 : 150});
    m_mes = BuildMonthWindow(
        m_report, {columns, "select * from sdevengamientoinversion(%i, %i, %i);", "devengamientoinversion.csv",
                   "SUCURSAL|CLAVE|NOMBRE|PRODUCTO|TASA|CLASIFICACION|INICIO|VENCIMIENTO|DIAS|CAPITAL|INT. DEVENGADO"});
}
