// dlgRAnaliticoCaptacion on ranaliticocaptacion, composed on the shared report frame.
#include "reports/regulatory/dlgRAnaliticoCaptacion.h"
#include "reports/regulatory/AnaliticoFederacion.h"
#include <tuple>

namespace {

// Grid caption and the name in the file's header, column by column.
const std::vector<std::pair<const char *, const char *>> kColumns = {
    {"Num. socio/cliente", "NUM. SOCIO / CLIENTE"},
    {"Nombre del socio/cliente", "NOMBRE DEL SOCIO/CLIENTE"},
    {"Sucursal que opera la cuenta", "SUCURSAL QUE OPERA LA CUENTA"},
    {"Producto (1)", "PRODUCTO (1)"},
    {"Tipo de deposito (2)", "TIPO DE DEPOSITO (2)"},
    {"Capital (3)", "CAPITAL (3)"},
    {"Int. devengados (4)", "INT. DEVENGADOS (4)"},
    {"Saldo total al cierre (5)", "SALDO TOTAL AL CIERRE (5)"},
    {"Iintereses del mes(6)", "INTERESES DEL MES (6)"},
    {"Saldo promedio", "SALDO PROMEDIO"},
    {"Num. de dias", "NUM. DE DIAS"},
    {"Tasa de interes anual (bruta)", "TASA DE INTERES ANUAL (BRUTA)"},
    {"Plazo (9)", "PLAZO (9)"},
    {"Fecha de apertura o cont.", "FECHA DE APERTURA O CONT."},
    {"Fecha de vencimiento (10)", "FECHA DE VENCIMIENTO (10)"},
    {"Dias por vencer", "DIAS POR VENCER"},
    {"Ult.Dep.", "ULT.DEP."},
    {"Contrato", "NO. CONTRATO"},
};

} // namespace

// The bases are built in order: wxDialog first, so MonthReportParts receives a dialog that already
// exists, then the parts whose m_report the body fills. The list below them is constant data with
// static storage, so its text outlives any window that uses it.
dlgRAnaliticoCaptacion::dlgRAnaliticoCaptacion(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Reporte de analitico de captacion", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      MonthReportParts(this, AnaliticoLayout(wxSize(930, 400)))
{
    // The tie stores the returned pair in the month members, ejercicio first, so its order must
    // follow BuildAnalitico. Columns go by position: the eighteenth shows "Contrato" on the grid
    // and writes "NO. CONTRATO" to the file.
    std::tie(m_ejercicio, m_periodo) =
        BuildAnalitico(m_report, kColumns, "ranaliticocaptacion", "analiticocaptacion.csv");
}
