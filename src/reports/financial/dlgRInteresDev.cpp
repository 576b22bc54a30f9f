// dlgRInteresDev on rinteresdev, composed on the shared report frame: the dates go day first, as the function
// reads them.
#include "reports/financial/dlgRInteresDev.h"
#include "common/Command.h"
#include "common/report/ReportFilters.h"

namespace {

// Lists the rows between two dates, with CSV as its file output and no branch in the filter. The
// constructor adds the pickers, columns, query and CSV layout, finishes the frame and then fills
// it, so the window opens with rows.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.refreshId = dlgRInteresDev::kActualizar;
    // The constructor sets no PDF layout to go with this tool.
    layout.pdfId = -1;
    layout.csvId = dlgRInteresDev::kCsv;
    layout.helpId = dlgRInteresDev::kAyuda;
    layout.helpTopic = 263;
    layout.gridSize = wxSize(880, 400);
    return layout;
}

} // namespace

dlgRInteresDev::dlgRInteresDev(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de interes devengado de prestamos", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      m_report(this, FrameLayout())
{
    m_report.AddLabel("     Fecha:");
    m_fecha = m_report.AddDatePicker(10007);
    m_report.AddLabel("     A:");
    m_a = m_report.AddDatePicker(10008);

    // The grid says "Devenagado" where the file says "DEVENGADO".
    m_report.SetColumns({{"Clave", 100},
                         {"Nombre", 250},
                         {"Prestamo", 100},
                         {"Fecha", 100},
                         {"Dias Atraso", 100},
                         {"Devenagado", 100},
                         {"Devengado Orden", 100}});
    m_report.SetQuery([this] { return Query(); });
    CsvLayout csv;
    csv.header = "CLAVE|NOMBRE|PRESTAMO|FECHA|DIAS ATRASO|DEVENGADO|DEVENGADO ORDEN";
    csv.echo = false;
    m_report.SetCsv("interesdev.csv", csv);
    m_report.Finish();
    // Fill comes last: its query reads both pickers, and the columns must already be set.
    m_report.Fill();
}

std::string dlgRInteresDev::Query() const
{
    // The ReportDate temporaries live until the whole expression ends, so their texts are still
    // there while FormatCommand reads them.
    return FormatCommand("select * from rinteresdev('%s','%s');", ReportDate(m_fecha).Texto, ReportDate(m_a).Texto);
}
