// dlgRCarteraComite2 on rcarteracomite2, composed on the shared report frame.
#include "reports/regulatory/dlgRCarteraComite2.h"
#include "reports/regulatory/AnaliticoFederacion.h"
#include "reports/regulatory/ReporteComite.h"
#include <tuple>

namespace {

// Grid caption and the name in the file's header, column by column.
const std::vector<std::pair<const char *, const char *>> kColumns = {
    {"Clave", "NUMERO DE SOCIO"},
    {"Nombre", "NOMBRE DE SOCIO"},
    {"RFC", "RFC DEL SOCIO"},
    {"Prestamo", "NUMERO DE PRESTAMO"},
    {"Sucursal", "NOMBRE DE SUCURSAL"},
    {"Clasificacion", "CLASIFICACION DEL CREDITO POR DESTINO"},
    {"Producto", "PRODUCTO DE CREDITO"},
    {"Otorgamiento", "FECHA DE OTORGAMIENTO"},
    {"Vencimiento", "FECHA DE VENCIMIENTO"},
    {"Modalidad", "MODALIDAD DE PAGO"},
    {"Monto", "MONTO ORIGINAL"},
    {"Frecuencia de pago capital", "FRECUENCIA DE PAGO DEL CAPITAL"},
    {"Frecuencia de pago interes", "FRECUENCIA DE PAGO DE INTERES"},
    {"Tasa ordinaria", "TASA DE INTERES ORDINARIA PACTADA, EXPRESADA EN TERMINOS ANUALES"},
    {"Capital vigente", "CAPITAL VIGENTE"},
    {"Capital vencido", "CAPITAL VENCIDO"},
    {"Intereses vigentes", "INTERESES VIGENTES"},
    {"Intereses vencidos", "INTERESES VENCIDOS"},
    {"Ultimo pago capital", "FECHA ULTIMO PAGO CAPITAL"},
    {"Monto ultimo pago capital", "MONTO ULTIMO PAGO CAPITAL"},
    {"Ultimo pago interes", "FECHA ULTIMO PAGO INTERES"},
    {"Monto ultimo pago interes", "MONTO ULTIMO PAGO INTERES"},
    {"Tipo de credito", "TIPO DE CREDITO"},
    {"Fecha que se reestructuro la ultima vez", "FECHA EN QUE SE REESTRUCTURO POR ULTIMA VEZ"},
    {"Fecha que se renovo la ultima vez", "FECHA EN QUE SE RENOVO POR ULTIMA VEZ"},
    {"Numero reestructuras", "INDICAR EL NUMERO DE REESTRUCTURAS QUE HA TENIDO"},
    {"Numero renovaciones", "INDICAR EL NUMERO DE RENOVACIONES QUE HA TENIDO"},
    {"Clasificacion contable", "CLASIFICIACION CONTABLE"},
    {"Dias mora", "DIAS MORA"},
    {"Creditos otorgados en partes relacionadas",
     "ESPECIFICAR CREDITOS OTORGADOS EN PARTES RELACIONADAS INDICANDO EL TIPO DE OPERACION"},
    {"Estimacion preventiva", "MONTO DE LA ESTIMACION PREVENTIVA EFECTIVAMENTE CREADA POR LA SOCIEDAD"},
    {"Garantia liquida", "MONTO DE LA GARANTIA LIQUIDA EXISTENTE A FAVOR DE LA ENTIDAD"},
    {"Cuenta de garantia", "CUENTAS SOBRE LAS QUE SE CONSTITUYE LA GARANTIA LIQUIDA"},
    {"Garantia prendaria", "MONTO DE GARANTIA PRENDARIA"},
    {"Garantia hipotecaria", "MONTO DE GARANTIA HIPOTECARIA "},
};

} // namespace

// Shares ComiteLayout and its 1130 by 400 size with the first portfolio window, so a change to
// that layout shows in both. The title is plain ASCII, so FromUTF8 gives the same text as a direct
// conversion would; it starts to matter once an accent is added. The parts follow wxDialog because
// they take this window as their parent.
dlgRCarteraComite2::dlgRCarteraComite2(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reporte de cartera para comite de supervision 2"),
               wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, ComiteLayout(wxSize(1130, 400)))
{
    // The 35 pairs are a layout of their own, not the first one extended: they add the RFC, the
    // dates and counts of restructurings and renewals, and the accounting class, but carry no
    // penalty rate and no term in months. The capital pair is fifteenth and sixteenth here,
    // seventeenth and eighteenth there. The query name, the list and the file name belong
    // together, so a new committee layout needs all three changed at once.
    std::tie(m_ejercicio, m_periodo) = BuildAnalitico(m_report, kColumns, "rcarteracomite2", "carteracomite2.csv");
}
