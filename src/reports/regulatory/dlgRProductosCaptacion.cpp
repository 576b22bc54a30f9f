// dlgRProductosCaptacion on rproductoscaptacion, composed on the shared report frame.
#include "reports/regulatory/dlgRProductosCaptacion.h"
#include "reports/regulatory/AnaliticoFederacion.h"
#include "reports/regulatory/ReporteComite.h"
namespace {

// Grid caption and the name in the file's header, column by column.
const std::vector<std::pair<const char *, const char *>> kColumns = {
    {"Producto", "PRODUCTO"},
    {"Tipo de deposito (1)", "TIPO DE DEPOSITO (1)"},
    {"Monto minimo (2)", "MONTO MINIAMO (2)"},
    {"Monto maximo (3)", "MONTO MAXIMO (3)"},
    {"Tasa (4)", "TASA (4)"},
    {"Revision de tasa (5)", "REVISION DE TASA (5)"},
    {"Aplicacion (6)", "APLICACION (6)"},
    {"Dias base de aplicacion (7)", "DIAS BASE DE APLICACION (7)"},
    {"Periodicidad de pago (8)", "PERIODICIDAD DE PAGO (8)"},
};

} // namespace

// The window rests on ReportWindowParts instead of MonthReportParts, so it has no ejercicio or
// periodo to keep. FromUTF8 is needed for the accent in "captación", which a plain conversion
// would read in the current locale.
dlgRProductosCaptacion::dlgRProductosCaptacion(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reporte de productos de captación"), wxDefaultPosition,
               wxDefaultSize, kReportDialogStyle),
      ReportWindowParts(this, AnaliticoLayout(wxSize(930, 400)))
{
    // BuildCedula takes one argument more than the monthly reports pass, the title text, and
    // returns nothing that is kept here. The nine pairs follow the result's column order.
    BuildCedula(m_report, kColumns, "rproductoscaptacion", "productoscaptacion.csv",
                "CEDULA DE PRODUCTOS DE CAPTACION");
}
