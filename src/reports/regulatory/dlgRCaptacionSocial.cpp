// dlgRCaptacionSocial on rcaptacionsocial, composed on the shared report frame.
#include "reports/regulatory/dlgRCaptacionSocial.h"
#include "reports/regulatory/AnaliticoFederacion.h"
#include "reports/regulatory/ReporteComite.h"
#include <tuple>

namespace {

// Grid caption and the name in the file's header, column by column.
const std::vector<std::pair<const char *, const char *>> kColumns = {
    {"Clave", "NUMERO DE SOCIO"},
    {"Nombre", "NOMBRE DEL SOCIO"},
    {"Tipo de aportacion", "TIPO DE APORTACION"},
    {"Fecha de ingreso", "FECHA DE INGRESO"},
    {"Monto aportado", "MONTO APORTADO"},
};

} // namespace

dlgRCaptacionSocial::dlgRCaptacionSocial(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reporte de captacion social para comite de supervision"),
               wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, ComiteLayout(wxSize(830, 400)))
{
    std::tie(m_ejercicio, m_periodo) =
        BuildAnalitico(m_report, kColumns, "rcaptacionsocial", "captacionsocial.csv", {100, 250, 150, 150, 150});
}
