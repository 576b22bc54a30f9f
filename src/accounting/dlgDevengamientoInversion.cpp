// dlgDevengamientoInversion on sdevengamientoinversion, composed on the shared report frame.
#include "accounting/dlgDevengamientoInversion.h"
#include "common/Session.h"

using namespace devengamiento;

dlgDevengamientoInversion::dlgDevengamientoInversion(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Devengamiento de inversiones", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      m_report(this, FrameLayout(kAyudaMes, false))
{
    m_mes = AddMonthFilters(m_report);
    m_report.SetColumns({{"Sucursal", 150},
                         {"Clave", 150},
                         {"Nombre", 250},
                         {"Producto", 150},
                         {"Tasa", 150},
                         {"Clasificacion", 150},
                         {"Inicio", 150},
                         {"Vencimiento", 150},
                         {"Dias", 150},
                         {"Capital", 150},
                         {"Int. Devengado", 150}});
    m_report.SetQuery(
        [this] { return MonthQuery("select * from sdevengamientoinversion(%i, %i, %i);", m_report, m_mes); });
    m_report.SetCsv("devengamientoinversion.csv",
                    "SUCURSAL|CLAVE|NOMBRE|PRODUCTO|TASA|CLASIFICACION|INICIO|VENCIMIENTO|DIAS|CAPITAL|INT. DEVENGADO");
    AddGuardarTool(m_report, [] { LogLine("Guardando devengamiento"); });
    m_report.Finish();
}
