// dlgRCaptacionComite on rcaptacioncomite, composed on the shared report frame.
#include "reports/regulatory/dlgRCaptacionComite.h"
#include "reports/regulatory/AnaliticoFederacion.h"
#include "reports/regulatory/ReporteComite.h"
#include <tuple>

namespace {

// Grid caption and the name in the file's header, column by column.
const std::vector<std::pair<const char *, const char *>> kColumns = {
    {"Clave", "NUMERO DE SOCIO"},
    {"Nombre", "NOMBRE DEL SOCIO"},
    {"Contrato", "NUM. CONTRATO O CUENTA"},
    {"Sucursal", "SUCURSAL"},
    {"Fecha contrato", "FECHA DE APERTURA O CONTRATACION"},
    {"Tipo contrato", "TIPO DE DEPOSITO (CUENTA O PRODUCTO)"},
    {"Fecha ult. deposito", "FECHA DEL DEPOSITO (ULTIMO)"},
    {"Fecha vencimiento", "FECHA DE VENCIMIENTO"},
    {"Plazo", "PLAZO DEL DEPOSITO (DIAS)"},
    {"Forma de pago", "FORMA DE PAGO DE RENDIMIENTO (DIAS)"},
    {"Tasa", "TASA DE INTERES NOMINAL PACTA (ANUAL)"},
    {"Saldo Promedio", "SALDO PROMEDIO"},
    {"Monto", "MONTO DEL AHORRO O DEPOSITO PLAZO (CAPITAL)"},
    {"Int. devengados", "INTERESES DEVENGADOS NO PAGADOS AL CIERRE DE MES DEP. A PLAZO (ACUMULADOS)"},
    {"Saldo", "SALDO TOTAL AL CIERRE DEL MES (CAPITAL + INT. DEV. NO PAGADO EN LOS DEP. A PLAZO)"},
    {"Intereses generados", "INTERESES GENERADOS EN EL MES (DEVENGADOS NO PAGADOS Y NO PAGADOS EN EL MES)"},
};

} // namespace

// Uses ComiteLayout where the federation's analytic windows use AnaliticoLayout, while the grid
// and the file are still filled through the same BuildAnalitico. The parts come after wxDialog in
// the list because they need the finished window as their parent.
dlgRCaptacionComite::dlgRCaptacionComite(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reporte de captacion para comite de supervision"),
               wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, ComiteLayout(wxSize(930, 400)))
{
    // No widths are passed, unlike in dlgRCaptacionSocial, so BuildAnalitico falls back on its
    // default for them. The 16 pairs follow the result's order: "Fecha vencimiento" is the eighth
    // and "Plazo" the ninth, the reverse of the second committee layout, so the lists cannot be
    // swapped.
    std::tie(m_ejercicio, m_periodo) = BuildAnalitico(m_report, kColumns, "rcaptacioncomite", "captacioncomite.csv");
}
