// dlgRProductosColocacion on rproductoscolocacion, composed on the shared report frame.
#include "reports/regulatory/dlgRProductosColocacion.h"
#include "reports/regulatory/AnaliticoFederacion.h"
#include "reports/regulatory/ReporteComite.h"
namespace {

// Grid caption and the name in the file's header, column by column.
const std::vector<std::pair<const char *, const char *>> kColumns = {
    {"Nombre", "NOMBRE DEL PRODUCTO"},
    {"Plazo maximo", "PLAZO MAXIMO"},
    {"Monto minimo", "MONTO MINIMO"},
    {"Monto maximo", "MONTO MAXIMO"},
    {"Disposicion (unica o multiple)", "DISPOSICION (UNICA O MULTIPLE)"},
    {"Tipo de amortizacion(1)", "TIPO DE AMORTIZACION (1)"},
    {"Tipo de pago (2)", "TIPO DE PAGO (2)"},
    {"Frecuencia de pago en dias", "FRECUENCIA DE PAGO (EN DIAS)"},
    {"Tipo de tasa", "TIPO DE TASA (3)"},
    {"Capital", "CAPITAL"},
    {"Formula", "FORMULA"},
    {"Interes", "INTERES"},
    {"Formula", "FORMULA"},
};

} // namespace

// Takes the plain report parts, as the list of products is not tied to a month. At 1200 it is the
// widest layout of these report windows, for 13 columns.
dlgRProductosColocacion::dlgRProductosColocacion(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reporte de productos de colocación"), wxDefaultPosition,
               wxDefaultSize, kReportDialogStyle),
      ReportWindowParts(this, AnaliticoLayout(wxSize(1200, 400)))
{
    // "Formula" appears twice with the same caption and the same header name. Only the place tells
    // them apart: the eleventh column belongs to "Capital" before it, the thirteenth to "Interes",
    // so each must stay right behind its partner.
    BuildCedula(m_report, kColumns, "rproductoscolocacion", "productoscolocacion.csv",
                "CEDULA DE PRODUCTOS DE COLOCACION");
}
