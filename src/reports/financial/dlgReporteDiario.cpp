// dlgReporteDiario on rdiario, composed on the shared report frame. The rows stay in the refresh's result,
// so a busy year lists in about the time of its query.
#include "reports/financial/dlgReporteDiario.h"
#include <wx/dateevt.h>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"

namespace {

// Lists journal lines from rdiario for a branch, two dates, an entry type and a serie. The
// constructor lays out the filters, describes the columns, the PDF and the CSV, and then finishes
// the frame. Query and Title are handed over as callbacks that read the controls when they are
// called, so both follow the filters as they stand at that moment and need the controls to exist
// by then.
const int kTipo = 10006;
const int kFechaInicial = 10010;
const int kFechaFinal = 10011;

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.filterColumns = 8;
    layout.branchId = 10005;
    layout.refreshId = dlgReporteDiario::kActualizar;
    layout.pdfId = dlgReporteDiario::kPdf;
    layout.csvId = dlgReporteDiario::kCsv;
    layout.helpId = dlgReporteDiario::kAyuda;
    layout.helpTopic = 61003;
    layout.fillLogText = "Llena Grid ";
    layout.gridSize = wxSize(1140, 500);
    layout.rowsFromResult = true;
    layout.UnspacedToolLabels();
    return layout;
}

} // namespace

dlgReporteDiario::dlgReporteDiario(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de Diario", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      PeriodReportParts(this, FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_report.AddBranchChoice(-1);
    // The label, the branch choice and these six blanks fill the eight filter columns, so the
    // dates, type and serie start on a second row, which their four label and control pairs fill
    // exactly.
    for (int i = 0; i < 6; ++i) m_report.AddBlank();
    m_report.AddLabel("     Fecha Inicial:");
    m_inicial = m_report.AddDatePicker(kFechaInicial);
    m_report.AddLabel("     Fecha Final:");
    m_final = m_report.AddDatePicker(kFechaFinal);
    m_report.AddLabel("  Tipo:", false);
    // The type sends its initial; "<TODAS>" sends "<", every type.
    wxArrayString tipos;
    for (const char* tipo : {"Diario", "Ingreso", "Egreso", "Orden", "<TODAS>"}) tipos.push_back(tipo);
    m_tipo = m_report.AddChoice(kTipo, -1, tipos, "");
    // Starts on "Diario", so Query sends 'D' until another type is picked.
    m_tipo->SetSelection(0);
    m_report.AddLabel("  Serie:", false);
    // The field opens with gSerie, but Query sends whatever text it holds when called.
    m_serie = m_report.AddTextField(3, 4, gSerie);
    // These two handlers only write a log line; they do not run the query.
    Bind(wxEVT_DATE_CHANGED, [](wxDateEvent&) { LogLine("Fecha Inicial"); }, kFechaInicial);
    Bind(wxEVT_DATE_CHANGED, [](wxDateEvent&) { LogLine("Fecha Final"); }, kFechaFinal);

    m_report.SetColumns({{"NoPoliza", 100},
                         {"Serie", 50},
                         {"Tipo", 50},
                         {"Fecha", 100, ReportCell::Date},
                         {"Cuenta", 200},
                         {"Nombre", 250},
                         {"Debe", 100, ReportCell::Amount},
                         {"Haber", 100, ReportCell::Amount},
                         {"Concepto", 200}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // The captions, widths and alignments pair by position with the nine columns above, so a new
    // column needs an entry in each list. The 2s fall on Debe and Haber.
    m_report.SetPdf({"reportediario.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"NoPoliza", "Serie", "Tipo", "Fecha", "Cuenta", "NombreCuenta", "Debe", "Haber", "Concepto"},
                     {10, 10, 10, 15, 40, 40, 20, 20, 40},
                     {0, 0, 0, 0, 0, 0, 2, 2, 0}});
    CsvLayout csv;
    csv.header = "NoPoliza|Serie|Tipo|Fecha|Cuenta|NombreCuenta|Debe|Haber|Concepto";
    csv.echo = false;
    m_report.SetCsv("reportediario.csv", csv);
    m_report.Finish();
    // The journal keeps the grid's cell selection.
    m_report.Grid()->SetSelectionMode(wxGrid::wxGridSelectCells);
}

std::string dlgReporteDiario::Query() const
{
    // An empty text stays empty here, since substr(0, 1) accepts a string of length 0.
    const std::string tipo = ToLatin1CString(m_tipo->GetValue()).substr(0, 1);
    // The arguments must keep this order: branch, first date, last date, type, serie. The dates go
    // in their TextoSQL form, while the title uses Texto.
    return FormatCommand("select * from rdiario(%i,'%s','%s','%s','%s');", m_report.BranchId(),
                         ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL, tipo,
                         ToLatin1CString(m_serie->GetValue()));
}

wxString dlgReporteDiario::Title() const
{
    return wxString::Format("REPORTE DE DIARIO DEL %s AL %s - ", ReportDate(m_inicial).Texto,
                            ReportDate(m_final).Texto) +
           Sucursal()->GetValue();
}
