// dlgR04C0451 on r04c0451, composed on the shared report frame.
#include "reports/regulatory/dlgR04C0451.h"
#include <tuple>
#include "reports/regulatory/ReporteDesagregado.h"

// Describes the report as a list of pairs, each a grid caption and its field in the file, and
// leaves the window's construction to BuildDesagregado. The frame is created first by the
// MonthReportParts base, so it is ready when the body uses it. The thirty pairs here follow the
// six shared leading columns, 36 in all, and are read by position from r04c0451: "Nombre/Razon
// social" is index 6 and "Reciprocidad" index 35. Moving a pair would put a caption over another
// field's values. The returned year and period fields are stored in the members that
// MonthReportParts supplies.
dlgR04C0451::dlgR04C0451(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "R04C0451 Desagregado de creditos para el consumo, la vivienda y comerciales",
               wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, AnaliticoLayout(wxSize(1130, 400)))
{
    // The file's field names differ from the grid's captions, its typos and trailing blank included.
    std::tie(m_ejercicio, m_periodo) = BuildDesagregado(
        m_report,
        {{"Nombre/Razon social", "NOMBRE/RAZON SOCIAL"},
         {"Numero de deudor", "NUMERO DE DEUDOR"},
         {"Numero de credito", "NUMERO DEL CREDITO"},
         {"Persona", "PERSONA"},
         {"RFC", "RFC"},
         {"Clasificacion contable", "CLASIFICACION CONTABLE"},
         {"Monto del credito otorgado", "MONTO DEL CREDITO OTORGADO"},
         {"Responsabilidad total a la fecha", "RESPONSABILIDAD TOTAL A LA FECHA"},
         {"Fecha de disposicion", "FECHA DE DISPOSICION"},
         {"Fecha de vencimiento", "FECHA DE VENCIMIENTO"},
         {"Forma de amortizacion", "FORMA DE AMORTIZACION"},
         {"Tasa ordinaria nominal anual", "TASA ORDINARIA ANUAL"},
         {"Intereses devengados no cobrados", "INTERESES DEVENGADOS NO COBRADOS"},
         {"Intereses devengados no cobrados cuentas de orden", "INTERESES DEVENGADOS NO COBRADOS EN CUENTAS DE ORDEN"},
         {"Intereses refinanciados o capitalizados", "INTERESES REFINANCIADOS O CAPITALIZADOS"},
         {"Situacion del credito", "SITUACION DEL CREDITO"},
         {"Numero de reestructuras o renovaciones", "NUMERO DE REESTRUCTURAS O RENOVACIONES"},
         {"Calificacion por operacion metodologia CMNBV (Parte cubierta)",
          "CALIFICACION POR OPERACION METODOLOGIA CNBV (PARTE CUBIERTA)"},
         {"Calificacion por operacion metodologia CMNBV (Parte expuesta",
          "CALIFICAICION POR OPERACION METODOLOGIA CNBV (PARTE EXPUESTA)"},
         {"Estimaciones preventivas (Parte cubierta)", "ESTIMACIONES PREVENTIVAS (PARTE CUBIERTA)"},
         {"Estimaciones preventivas (Parte expuesta)", "ESTIMACIONES PREVENTIVAS (PARTE EXPUESTA)"},
         {"Estimaciones preventivas totales", "ESTIMACIONES PREVENTIVAS TOTALES"},
         {"Porcentaje que garantia el aval", "PORCENTAJE QUE GARANTIZA EL AVAL"},
         {"Valor garantias", "VALOR GARANTIAS"},
         {"Fecha de valuacion de la garantia", "FECHA DE VALUACION DE LA GARANTIA"},
         {"Grado de prelacion de la garantia", "GRADO DE PRELACION DE LA GARANTIA"},
         {"Acreditado relacionado", "ACREDITADO RELACIONADO"},
         {"Tipo de acreditato relacionado", "TIPO DE ACREDITADO RELACIONADO"},
         {"Numero de dias de mora", "NUMERO DE DIAS DE MORA"},
         {"Reciprocidad", "RECIPROCIDAD "}},
        "r04c0451", "r04c0451.csv");
}
