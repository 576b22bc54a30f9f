// dlgRAnaliticoCreditos on ranaliticocreditos, composed on the shared report frame.
#include "reports/regulatory/dlgRAnaliticoCreditos.h"
#include "reports/regulatory/AnaliticoFederacion.h"
#include <tuple>

namespace {

// Grid caption and the name in the file's header, column by column (the blanks and misspellings are the
// federation's format).
const std::vector<std::pair<const char *, const char *>> kColumns = {
    {"Num. socio / cliente (1)", "NUM. SOCIO / CLIENTE (1)"},
    {"Nombre del socio/cliente", "NOMBRE DEL SOCIO/CLIENTE"},
    {"RFC", "RFC"},
    {"Sucursal", "SUCURSAL"},
    {"Tipo de acreditado (2) ", "TIPO DE ACREDITADO (2)"},
    {"Tipo de zona (3)", "TIPO DE ZONA (3)"},
    {"Num. de credito (4)", "NUM. DE CREDITO (4)"},
    {"Nombre comercial del producto (5)", "NOMBRE COMERCIAL DEL PRODUCTO (5)"},
    {"Tipo de credito (6)", "TIPO DE CREDITO (6)"},
    {"Clasif. Contable (7)", "CLASIF. CONTABLE (7)"},
    {"Tipo de cartera 8)", "TIPO DE CARTERA 8)"},
    {"Monto otrogado", "MONTO OTORGADO"},
    {"Fecha de otrogamiento", "FECHA DE OTORGAMIENTO"},
    {"Plazo (9)", "PLAZO (9)"},
    {"Fecha de vencimiento", "FECHA DE VENCIMIENTO"},
    {"Dias por vencer (10)", "DIAS POR VENCER (10)"},
    {"Forma de amortizacion o modalidad de pago (11)", "FORMA DE AMORTIZACION O MODALIDAD DE PAGO (11)"},
    {"Situacion del credito (12)", "SITUACION DEL CREDITO (12)"},
    {"Numero de reestructuras o renovaciones", "NUMERO DE REESTRUCTURAS O RENOVACIONES"},
    {"Num.  de pagos programados", "NUM.  DE PAGOS PROGRAMADOS"},
    {"Frecuencia de pago (en días)", "FRECUENCIA DE PAGO (en dias)"},
    {"Tipo de pago (fijo o variable)", "TIPO DE PAGO (fijo o variable)"},
    {"Pago minimo (13)", "PAGO MINIMO (13)"},
    {"Saldo exigible (14)", "SALDO EXIGIBLE (14)"},
    {"Fecha exigible (15)", "FECHA EXIGIBLE (15)"},
    {"Capital vigente (16)", "CAPITAL VIGENTE (16)"},
    {"Capital vencido (17)", "CAPITAL VENCIDO (17)"},
    {"Intereses devengados no cob. al cierre de mes (18)", "INTERESES DEVENGADOS NO COB. AL CIERRE DE MES (18)"},
    {"Saldo total al cierre de mes (16 + 18) ó (17+18)", "SALDO TOTAL AL CIERRE DE MES (16 + 18) o (17+18)"},
    {"Intereses en cuentas de ornde (19)", "INTERESES EN CUENTAS DE ORDEN (19)"},
    {"Intereses devengados no cobrados de cartera vigente (20)",
     "INTERESES DEVENGADOS NO COBRADOS DE CARTERA VIGENTE (20)"},
    {"Intereses vencidos (21)", "INTERESES VENCIDOS (21)"},
    {"Intereses del mes (22)", "INTERESES DEL MES (22)"},
    {"Intereses refinanciados o capitalizados (23)", "INTERESES REFINANCIADOS O CAPITALIZADOS (23)"},
    {"Comisiones del mes (24)", "COMISIONES DEL MES (24)"},
    {"Depositod de dinero en la entidad (reciprocidad)", "DEPOSITOS DE DINERO EN LA ENTIDAD (reciprocidad)"},
    {"Medios de pago c/liq. inmediata ", "MEDIOS DE PAGO C/LIQ. INMEDIATA"},
    {"Hipotecarias (valor de la garantia)", "HIPOTECARIAS (VALOR DE LA GARANTIA)"},
    {"Fecha de valuacion de la garantia", "FECHA DE VALUACION DE LA GARANTIA"},
    {"Grado de prelacion de la garantia (25)", "GRADO DE PRELACION DE LA GARANTIA (25)"},
    {"Otras garantias (muebles, derechos, etc.) (Valor de la Garantía)",
     "OTRAS GARANTIAS (muebles, derechos, etc.) (Valor de la Garantia)"},
    {"Porcentaje que garantiza el aval", "PORCENTAJE QUE GARANTIZA EL AVAL"},
    {"Ordinario/Normal (26)", "ORDINARIA/NORMAL (26)"},
    {"Moratoria", "MORATORIA"},
    {"Fecha", "ULT. PAGO CAPITAL"},
    {"Monto", "MONTO ULT. PAGO CAPITAL"},
    {"Fecha", "ULT. PAGO INTERES"},
    {"Monto", "MONTO ULT. PAGO INT."},
    {"Fecha", "ULT. AMORTIZACION"},
    {"Importe", "IMPORTE ULT. AMORTIZACION"},
    {"Vencimiento de la primera amortiz. no cubierta", "VENCIMIENTO DE LA PRIMERA AMORTIZ. NO CUBIERTA"},
    {"Acreditado en concurso mercantil (29)", "ACREDITADO EN CONCURSO MERCANTIL (29)"},
    {"Dias de mora", "DIAS DE MORA"},
    {"% de EPRC requerida", "% DE EPRC REQUERIDA"},
    {"EPRC  parte cubierta ", "EPRC  PARTE CUBIERTA"},
    {"EPRC  parte expuesta ", "EPRC  PARTE EXPUESTA"},
    {"EPRC req. total", "EPRC REQ. TOTAL"},
    {"EPRC Constituida", "EPRC CONSTITUIDA"},
    {"Acreditado relacionado (30)", "ACREDITADO RELACIONADO (30)"},
    {"Tipo de acreditado relacionado (31)", "TIPO DE ACREDITADO RELACIONADO (31)"},
    {"No. Amort. Vencidas", "NO. AMORT. VENCIDAS"},
    {"Monto Amort. Vencidas", "MONTO AMORT. VENCIDAS"},
    {"EPRC con %", "EPRC CON %"},
    {"Colonia", "COLONIA"},
    {"Localidad", "LOCALIDAD"},
    {"Empresa", "EMPRESA"},
};

} // namespace

// The dialog base has to come before MonthReportParts, because the parts are built on this window,
// and the body runs last, when m_report exists. The 1130 wide layout gives more room than the 930
// of the deposit report, since a loan row has 66 columns against 18 there. Both use
// AnaliticoLayout, so a change to that layout reaches both windows. The captions hold a few
// accented letters, as in "días", while the names for the file's header are written without
// accents; keep the two halves of a pair apart when editing one of them.
dlgRAnaliticoCreditos::dlgRAnaliticoCreditos(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, "Reporte de analitico de creditos", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      MonthReportParts(this, AnaliticoLayout(wxSize(1130, 400)))
{
    // Position, not caption, tells the columns apart. Counting from zero, columns 44, 46 and 48
    // are all captioned "Fecha" and stand for the last capital payment, the last interest payment
    // and the last amortization; 45 and 47 are both "Monto", and 49 is "Importe". The header names
    // differ, so 44 is written as "ULT. PAGO CAPITAL" and 46 as "ULT. PAGO INTERES". A pair added,
    // dropped or moved in kColumns therefore needs the same change in what ranaliticocreditos
    // returns. The two results go into ejercicio and periodo in that order.
    std::tie(m_ejercicio, m_periodo) =
        BuildAnalitico(m_report, kColumns, "ranaliticocreditos", "analiticocreditos.csv");
}
