// dlgReporteAuxiliarMovAudi on rauxiliarmovaudi, composed on the shared report frame.
#include "reports/financial/dlgReporteAuxiliarMovAudi.h"

// Lists journal lines through the shared account and date range dialog: the constructor describes
// the columns, the query and the CSV and then finishes the frame, which gets its command through
// the callback to Query.
dlgReporteAuxiliarMovAudi::dlgReporteAuxiliarMovAudi(wxWindow* parent)
    : AuxiliarMovDialog(parent, "Auxiliar de Movimientos para Auditoria", false)
{
    m_report.SetColumns({{"Cuenta", 100},
                         {"Fecha", 100, ReportCell::Date},
                         {"Serie", 100},
                         {"Tipo", 100},
                         {"Numero", 100},
                         {"Referencia", 150},
                         {"Concepto", 150},
                         {"Sucursal", 100},
                         {"Debe", 100, ReportCell::Amount},
                         {"Haber", 100, ReportCell::Amount}});
    m_report.SetQuery([this] { return Query(); });
    // The header is plain text, not built from the columns, so its ten names must be kept in their
    // order by hand.
    m_report.SetCsv("auxiliarmovimientos.csv", "CUENTA|FECHA|SERIE|TIPO|NUMERO|REFERENCIA|CONCEPTO|SUCURSAL|DEBE|HABER");
    m_report.Finish();
}

std::string dlgReporteAuxiliarMovAudi::Query() const
{
    return RangeCommand("select * from rauxiliarmovaudi(%i,'%s','%s','%s','%s');");
}
