// dlgAnalisisAlertas on sanalisisalertas, composed on the report frame.
#include "prevention/dlgAnalisisAlertas.h"

// Sets the whole report up in the constructor: the filters go in first, then the columns, and the
// query and the title are lambdas, so they take the branch and period showing when they run, not
// those at opening. Finish comes last, once every part is registered.
dlgAnalisisAlertas::dlgAnalisisAlertas(wxWindow* parent)
    : PreventionReportDialog(parent, "Analisis de alertas", HelpReportLayout(10011, 261, wxSize(980, 400)))
{
    AddBranchAndPeriod(m_report, m_filtros, 10009);
    m_report.SetColumns({{"Fecha", 100, ReportCell::Date},
                         {"Clave", 100},
                         {"Nombre", 250},
                         {"Movimiento", 150},
                         {"Folio", 100},
                         {"Serie", 100},
                         {"Monto", 150, ReportCell::Amount}});
    m_report.SetQuery([this] { return PeriodCall("sanalisisalertas", m_report, m_filtros); });
    m_report.SetTitle([this] { return PeriodTitle("ANALISIS DE ALERTAS", m_filtros); });
    // Headings, widths and the last list hold seven entries each, matched by position to the grid
    // columns. A new column needs an entry in all three and in the CSV header.
    m_report.SetPdf({"analisisalertas.pdf", ReportPage::Portrait, ReportWriter::Table,
                     {"FECHA", "CLAVE", "NOMBRE", "MOVIMIENTO", "FOLIO", "SERIE", "MONTO"},
                     {20, 20, 60, 40, 20, 20, 20},
                     {0, 0, 0, 0, 1, 1, 2}});
    m_report.SetCsv("analisisalertas.csv", "FECHA|CLAVE|NOMBRE|MOVIMIENTO|FOLIO|SERIE|MONTO");
    m_report.Finish();
}
