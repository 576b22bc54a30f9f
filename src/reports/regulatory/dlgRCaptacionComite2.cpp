// dlgRCaptacionComite2 on rcaptacioncomite2, composed on the shared report frame.
#include "reports/regulatory/dlgRCaptacionComite2.h"
#include "reports/regulatory/AnaliticoFederacion.h"
#include "reports/regulatory/ReporteComite.h"
#include <tuple>

namespace {

// Grid caption and the name in the file's header, column by column.
const std::vector<std::pair<const char *, const char *>> kColumns = {
    {"Clave", "NUMERO DE SOCIO"},
    {"Nombre", "NOMBRE DEL SOCIO"},
    {"Contrato", "NUMERO DE CONTRATO O CUENTA"},
    {"Sucursal", "SUCURSAL"},
    {"Fecha apertura", "FECHA DE APERTURA O CONTRATACION"},
    {"Tipo cuenta", "TIPO DE CUENTA"},
    {"Plazo", "PLAZO"},
    {"Fecha vencimiento", "FECHA DE VENCIMIENTO"},
    {"Tasa rendimiento", "TASA DE RENDIMIENTO"},
    {"Saldo promedio", "SALDO PROMEDIO"},
    {"Dias para calculo de intereses", "DIAS PARA CALCULO DE INTERESES"},
    {"Monto del ahorro o el deposito", "MONTO DEL AHORRO O DEPOSITO"},
    {"Intereses. devengados", "INTERESES DEVENGADOS"},
    {"Saldo total", "SALDO TOTAL"},
};

} // namespace

// Same frame and size as the first committee deposit window; what sets this one apart is its
// column list, its query name and its file name. wxDialog must precede the parts built on it.
dlgRCaptacionComite2::dlgRCaptacionComite2(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reporte de captacion para comite de supervision 2"),
               wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, ComiteLayout(wxSize(930, 400)))
{
    // The list has 14 pairs, with "Plazo" seventh and "Fecha vencimiento" eighth. It adds the days
    // used for the interest and has no column for the last deposit or the payment form, so it fits
    // rcaptacioncomite2 alone.
    std::tie(m_ejercicio, m_periodo) = BuildAnalitico(m_report, kColumns, "rcaptacioncomite2", "captacioncomite2.csv");
}
