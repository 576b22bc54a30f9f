// dlgRCarteraComite on rcarteracomite, composed on the shared report frame.
#include "reports/regulatory/dlgRCarteraComite.h"
#include "reports/regulatory/AnaliticoFederacion.h"
#include "reports/regulatory/ReporteComite.h"
#include <tuple>

namespace {

// Grid caption and the name in the file's header, column by column.
const std::vector<std::pair<const char *, const char *>> kColumns = {
    {"Nombre", "NOMBRE DEL ACREDITADO"},
    {"Clave", "NUMERO DE SOCIO"},
    {"Contrato", "NO. DE CONTRATO"},
    {"Sucursal", "SUCURSAL"},
    {"Clasificación", "CLASIFICACION DEL CREDITO"},
    {"Producto", "PRODUCTO DE CREDITO"},
    {"Modalidad", "MODALIDAD DE PAGO"},
    {"Otorgamiento", "FECHA DE OTORGAMIENTO"},
    {"Monto", "MONTO ORIGINAL"},
    {"Vencimiento", "FECHA DE VENCIMIENTO"},
    {"Tasa ordinario", "TASA ORDINARIA NOMINAL ANUAL %"},
    {"Tasa moratorio", "TASA MORATORIA NOMINAL ANUAL %"},
    {"Plazo", "PLAZO DEL CREDITO (MESES)"},
    {"Frecuencia de pago", "FRECUENCIA DE PAGO CAPITAL"},
    {"Frecuencia de pago interes", "FRECUENCIA DE PAGO INTERESES"},
    {"Dias de mora", "DIAS DE MORA"},
    {"Capital vigente", "CAPIAL VIGENTE"},
    {"Capital vencido", "CAPITAL VENCIDO"},
    {"Int. devengados no cobrados vigentes", "INTERESES DEVENGADOS NO COBRADOS VIGENTE"},
    {"Int. devengados no cobrados vencidos", "INTERESES DEVENGADOS NO COBRADOS VENCIDO"},
    {"Int. cuentas de orden", "INTERESES DEVENGADOS NO COBRADOS CUENTAS DE ORDEN"},
    {"Ultimo pago capital", "FECHA ULTIMO PAGO CAPITAL"},
    {"Monto ultimo pago capital", "MONTO ULTIMO PAGO CAPITAL"},
    {"Ultimo pago interes", "FECHA ULTIMO PAGO INTERES"},
    {"Monto ultimo pago interes", "MONTO ULTIMO PAGO INTERES"},
    {"Renovado, restructurado o normal", "RENOVADO, REESTRUCTURADO O NORMAL"},
    {"Emproblemado", "EMPROBLEMADO"},
    {"Vigente o vencido", "VIGENTE O VENCIDO"},
    {"Cargo parte relacionada", "CARGO EN PARTE RELACIONADA"},
    {"Monto garantia", "MONTO GARANTIA LIQUIDA"},
    {"Ctas garantia liquida", "CTAS GARANTIA LIQUIDA"},
    {"Monto garantia prendaria", "MONTO GARANTIA PRENDARIA"},
    {"Monto garantia hipotecaria", "MONTO GARANTIA HIPOTECARIA"},
    {"EPRC para parte cubierta", "EPRC CUBIERTA"},
    {"EPRC para parte expuesta", "EPRC EXPUESTA"},
    {"EPRC Interes cartera vencida", "EPRC INT. CARTERA VENCIDA"},
};

} // namespace

// The initializers run in the order of the base classes: the window, then the month parts placed
// on it with the committee layout. The body can use m_report only because both are complete by
// then. The size is 1130 wide, against 930 for the committee's deposits, for a row of 36 columns.
dlgRCarteraComite::dlgRCarteraComite(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reporte de cartera para comite de supervision"), wxDefaultPosition,
               wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, ComiteLayout(wxSize(1130, 400)))
{
    // Here the name comes first and the member number second, while the second portfolio layout
    // starts with the number. The amount is ninth in this list and eleventh in the other. Since
    // the pairs are matched by position, reordering kColumns without the result would put values
    // under the wrong caption and the wrong header name. Keep the tie in the order ejercicio,
    // periodo, which is the order BuildAnalitico hands them back.
    std::tie(m_ejercicio, m_periodo) = BuildAnalitico(m_report, kColumns, "rcarteracomite", "carteracomite.csv");
}
