// dlgR08B0821 on r08b0821, composed on the shared report frame.
#include "reports/regulatory/dlgR08B0821.h"
#include <tuple>
#include "reports/regulatory/ReporteDesagregado.h"

// Lists this report's own four columns and lets BuildDesagregado build the window on the frame
// made by the base.
dlgR08B0821::dlgR08B0821(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "R08B0821 Captación tradicional por localidad",
               wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, AnaliticoLayout(wxSize(1030, 400)))
{
    // The pairs follow the six shared columns, ten in all, in the order r08b0821 returns them.
    // Both returned fields go to the members of MonthReportParts.
    std::tie(m_ejercicio, m_periodo) =
        BuildDesagregado(m_report,
                         {{"Clasificacion contable", "CLASIFICACION CONTABLE"},
                          {"Localidad", "LOCALIDAD"},
                          {"Numero de cuentas o contratos", "NUMERO DE CUENTAS O CONTRATOS"},
                          {"Monto de los depositos", "MONTO DE LOS DEPOSITOS "}},
                         "r08b0821", "r08b0821.csv");
}
