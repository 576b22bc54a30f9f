// dlgR09C0922 on r09c0922, composed on the shared report frame.
#include "reports/regulatory/dlgR09C0922.h"
#include <tuple>
#include "reports/regulatory/ReporteDesagregado.h"

// Supplies six columns of its own to BuildDesagregado, which adds the shared ones, the query and
// the file to the base's frame.
dlgR09C0922::dlgR09C0922(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "R09C0922 Desagregado de gastos y promoción por localidad",
               wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, AnaliticoLayout(wxSize(1030, 400)))
{
    // Twelve columns result, matched by position: "Clasificacion contable" is index 6 and "Dato"
    // index 11, so the order must stay that of r09c0922.
    std::tie(m_ejercicio, m_periodo) =
        BuildDesagregado(m_report,
                         {{"Clasificacion contable", "CLASIFICACION CONTABLE"},
                          {"Nombre", "NOMBRE"},
                          {"Puesto", "PUESTO"},
                          {u8"Tipo de percepción", "TIPO DE PERCEPCION"},
                          {u8"Descripción", "DESCRIPCION"},
                          {"Dato", "DATO "}},
                         "r09c0922", "r09c0922.csv");
}
