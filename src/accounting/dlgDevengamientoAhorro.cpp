// dlgDevengamientoAhorro on sdevengamientoahorro, composed on the shared report frame.
#include "accounting/dlgDevengamientoAhorro.h"
#include "common/Session.h"

using namespace devengamiento;

dlgDevengamientoAhorro::dlgDevengamientoAhorro(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Devengamiento de ahorros", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_report(this, FrameLayout(kAyudaMes, false))
{
    m_mes = AddMonthFilters(m_report);
    m_report.SetColumns({{"Sucursal", 150},
                         {"Clave", 150},
                         {"Nombre", 250},
                         {"Producto", 150},
                         {"Tasa", 100},
                         {"Saldo Promedio", 150},
                         {"Int. Devengado", 150}});
    m_report.SetQuery([this] { return MonthQuery("select * from sdevengamientoahorro(%i, %i, %i);", m_report, m_mes); });
    m_report.SetCsv("devengamientoahorro.csv", "SUCURSAL|CLAVE|NOMBRE|PRODUCTO|TASA|SALDO PROMEDIO|INT. DEVENGADO");
    AddGuardarTool(m_report, [] { LogLine("Guardando devengamiento"); });
    m_report.Finish();
}
