// dlgRAnaliticoMovs on ranaliticomovsresumen, ranaliticomovstabulacion and ranaliticomovsdetalle: the shared
// report frame holds the filters, the toolbar and the detail; the summary and count grids sit above it and
// fill in the same refresh.
#include "reports/cash/dlgRAnaliticoMovs.h"
#include <tuple>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/pdf/ReportTables.h"

namespace {

const int kPdfId = 10005;
const int kCsvId = 10006;

const std::vector<ReportColumn> kResumen = {{"TP", 40},
                                            {wxString::FromUTF8("Descripción"), 295},
                                            {wxString::FromUTF8("Depósito"), 110, ReportCell::Amount},
                                            {"Retiro", 110, ReportCell::Amount},
                                            {"Saldo", 110, ReportCell::Amount}};

std::vector<ReportColumn> TabulacionColumns()
{
    // The quantity as the database returns it, not as money.
    ReportColumn cantidad{"Cantidad", 150};
    cantidad.centred = true;
    return {{"Instrumento", 180}, cantidad, {"Total", 150, ReportCell::Amount}};
}
const std::vector<ReportColumn> kTabulacion = TabulacionColumns();

const std::vector<wxString> kTitles = {"TP",      "CLAVE",   "SERIE",     "FOLIO", "FACTURA", "POLIZA",
                                       "DEPOSITO", "RETIRO", "INTERES",   "MORATORIO", "IVA", "ISR",
                                       "IDE",     "TOTAL",   "FECHA"};
const ColumnWidths kWidths = {10, 18, 10, 10, 10, 10, 15, 15, 15, 15, 15, 15, 12, 20, 15};
const ColumnAligns kAligns = {0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 1};

ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.rowsFromResult = true; // a month's rows refresh in about the time of their query
    layout.filterColumns = 8;
    // The PDF and CSV tools print the sections ahead of the detail: the window binds them itself.
    layout.pdfId = -1;
    layout.csvId = -1;
    layout.focusGrid = false;
    layout.gridInBox = true;
    layout.gridSize = wxSize(1295, 300);
    return layout;
}

} // namespace

dlgRAnaliticoMovs::dlgRAnaliticoMovs(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de analitico de movimientos", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      PeriodReportParts(this, FrameLayout())
{
    std::tie(m_inicial, m_final) = m_report.AddBranchDateRange(10009, 10010);
    m_report.AddLabel("     Serie:", false);
    m_serie = m_report.AddTextField(3, 4, gSerie);

    auto* cuadros = new wxBoxSizer(wxHORIZONTAL);
    m_resumen = MakeReportStoreGrid(this, wxSize(795, 200), m_resumenRows, kResumen);
    m_tabulacion = MakeReportStoreGrid(this, wxSize(500, 200), m_tabulacionRows, kTabulacion);
    cuadros->Add(m_resumen, wxSizerFlags(1));
    cuadros->Add(m_tabulacion, wxSizerFlags().Expand());
    m_report.SetListsAbove(cuadros);
    m_report.SetOtherLists([this] { FillOthers(); }, [this] { ClearOthers(); });

    m_report.SetColumns({{"TP", 50},
                         {"Clave", 100},
                         {"Serie", 70},
                         {"Folio", 75},
                         {"Factura", 75},
                         {wxString::FromUTF8("Póliza"), 70},
                         {wxString::FromUTF8("Depósito"), 100, ReportCell::Amount},
                         {"Retiro", 100, ReportCell::Amount},
                         {"Interes", 85, ReportCell::Amount},
                         {"Moratorio", 85, ReportCell::Amount},
                         {"IVA", 85, ReportCell::Amount},
                         {"ISR", 85, ReportCell::Amount},
                         {"IDE", 85, ReportCell::Amount},
                         {"Total", 100, ReportCell::Amount},
                         {"Fecha", 100, ReportCell::Date}});
    m_report.SetQuery([this] { return Query("ranaliticomovsdetalle"); });
    m_report.SetTitle([this] { return Title(); });
    // The sections exist once the whole refresh has succeeded.
    m_report.SetAfterFill([this] { m_sections = ReportSectionRows(m_resumenRows, m_tabulacionRows, 15); });
    m_report.AddTool(kPdfId, " PDF", "PDF", "pdf", [this] { ExportPdf(); });
    m_report.AddTool(kCsvId, " CSV", "CSV", "csv", [this] { ExportCsv(); });
    m_report.Finish();
}

// The three calls take the same arguments; the dates are sent as chosen, even the first after the second.
std::string dlgRAnaliticoMovs::Query(const char* function) const
{
    const std::string format = std::string("select * from ") + function + "(%i, '%s', '%s', '%s' );";
    return FormatCommand(format.c_str(), m_report.BranchId(), ReportDate(m_inicial).TextoSQL,
                         ReportDate(m_final).TextoSQL, m_serie->GetValue());
}

// Two blanks after "DEL" and one at the end, as the printed report always had.
wxString dlgRAnaliticoMovs::Title() const
{
    return DateRangeTitle("ANALITICO DE MOVIMIENTOS DEL  ") + " ";
}

void dlgRAnaliticoMovs::FillOthers()
{
    RunCommand(Query("ranaliticomovsresumen"), Echo::Bare);
    FillReportRows(m_resumen, m_resumenRows, kResumen, SessionResult);
    RunCommand(Query("ranaliticomovstabulacion"), Echo::Bare);
    FillReportRows(m_tabulacion, m_tabulacionRows, kTabulacion, SessionResult);
    SetSessionResult(nullptr);
}

void dlgRAnaliticoMovs::ClearOthers()
{
    m_sections.clear();
    ClearReportRows(m_resumen, m_resumenRows);
    ClearReportRows(m_tabulacion, m_tabulacionRows);
}

// The sections without a title row, then the detail under its titles on the same page.
bool dlgRAnaliticoMovs::ExportPdf()
{
    const ReportRowStore& detail = m_report.Rows();
    return ReportPdfFile("analiticomovs.pdf", ReportPage::Portrait, m_report.Title(), [&](ReportDocument& doc) {
        PrintReportRows(doc, m_sections, kWidths, kAligns, 15);
        PrintReportTable(kTitles, detail, kWidths, kAligns, 15, doc);
    });
}

// The sections' first 14 texts before the header line, the detail's 15 after it.
bool dlgRAnaliticoMovs::ExportCsv()
{
    CsvLayout sections;
    sections.headerLine = false;
    sections.columns = 14;
    CsvLayout detail;
    detail.header = "TP|CLAVE|SERIE|FOLIO|FACTURA|POLIZA|DEPOSITO|RETIRO|INTERES|MORATORIO|IVA|ISR|IDE|TOTAL|FECHA";
    return ReportBytesFile("analiticomovs.csv", CsvBytes(sections, m_sections, false) +
                                                    CsvBytes(detail, m_report.Rows(), false));
}
