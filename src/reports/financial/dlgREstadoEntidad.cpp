// dlgREstadoEntidad on restadoentidad, composed on the shared report frame. The branch follows the picks in
// its choice, starting on the login branch.
#include "reports/financial/dlgREstadoEntidad.h"
#include "common/Command.h"
#include "common/report/ReportFilters.h"

namespace {

// Describes a report by branch, year and period to the shared frame, which is given its tool ids,
// columns, files and callbacks. The layout is complete before the frame is constructed; the
// constructor then adds the filters and the outputs and ends with Finish. Query and Title read the
// controls when called, so they follow the filter as it stands then.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.branchId = 10005;
    // These three ids come from the class's public constants, so code that addresses a tool by
    // constant keeps working if a number changes.
    layout.refreshId = dlgREstadoEntidad::kActualizar;
    layout.pdfId = dlgREstadoEntidad::kPdf;
    layout.csvId = dlgREstadoEntidad::kCsv;
    layout.accelerators = false; // neither F1 nor F2 here
    layout.focusGrid = false;
    layout.branchFromPick = true;
    layout.fillLogText = "Llena Grid ";
    // The six columns take 200 + 300 + 150 + 150 + 200 + 200 = 1200 of this 1230.
    layout.gridSize = wxSize(1230, 500);
    layout.UnspacedToolLabels();
    // Set after UnspacedToolLabels, so this text stands whatever that call put there.
    layout.refreshLabel = layout.refreshHelp = "Actualizar";
    return layout;
}

} // namespace

dlgREstadoEntidad::dlgREstadoEntidad(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Estado de la Entidad", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      MonthReportParts(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice(-1);
    m_report.AddLabel("Ejercicio:", false);
    m_ejercicio = m_report.AddYearField();
    m_report.AddLabel("     Periodo:", false);
    m_periodo = m_report.AddPeriodField();

    // Negative figures keep their '-' and take no colour here.
    m_report.SetColumns({{"Cuenta", 200},
                         {"Nombre", 300},
                         PlainAmountColumn("Cargos", 2, 150),
                         PlainAmountColumn("Abonos", 3, 150),
                         PlainAmountColumn("Cargos Acumulados", 4, 200),
                         PlainAmountColumn("Abonos Acumulados", 5, 200)});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // Titles, widths and the last list need one entry for each of the six columns, in grid order.
    // The widths add up to 30 + 70 + 4 × 25 = 200.
    m_report.SetPdf({"estadoentidad.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"Cuenta", "Nombre", "Cargos", "Abonos", "Cargos Acumulados", "Abonos Acumulados"},
                     {30, 70, 25, 25, 25, 25},
                     {0, 0, 2, 2, 2, 2}});
    // A CsvLayout instead of a bare header string, because echo has to be turned off as well.
    CsvLayout csv;
    csv.header = "Cuenta|Nombre|Cargos|Abonos|Cargos Acumulados|Abonos Acumulados";
    csv.echo = false;
    m_report.SetCsv("estadoentidad.csv", csv);
    m_report.Finish();
}

std::string dlgREstadoEntidad::Query() const
{
    return FormatCommand("select * from restadoentidad(%i,%i,%i);", m_report.BranchId(),
                         ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodo->GetValue()));
}

wxString dlgREstadoEntidad::Title() const
{
    return wxString::Format("ESTADO DE LA ENTIDAD DEL EJERCICIO %i PERIODO %i - ", ReportNumber(m_ejercicio->GetValue()),
                            ReportNumber(m_periodo->GetValue())) +
           m_report.BranchChoice()->GetValue() + " ";
}
