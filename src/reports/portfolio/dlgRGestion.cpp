// dlgRGestion on rgestion, composed on the shared report frame with its toolbar first.
#include "reports/portfolio/dlgRGestion.h"
#include <tuple>
#include "common/Command.h"
#include "common/Globals.h"
#include "common/Text.h"

namespace {

// Returns the layout by value from a free function because the constructor passes it to the
// PeriodReportParts base in the initialiser list, before its own body can set anything up.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.helpId = dlgRGestion::IdAyuda;
    layout.helpTopic = 263;
    layout.gridSize = wxSize(1230, 400);
    layout.toolbarFirst = true;
    layout.rowsFromResult = true;
    return layout;
}

} // namespace

dlgRGestion::dlgRGestion(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de gestion de cobranza", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      PeriodReportParts(this, FrameLayout())
{
    // Both pickers are kept as members because Query and Title read them again later.
    std::tie(m_inicial, m_final) = m_report.AddBranchDateRange(IdFechaInicial, IdFechaFinal, "    Fecha Final:");
    // Query sends the text of these two key fields, not m_clienteId.
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(IdBuscarDesde, IdBuscarHasta, &m_clienteId);
    m_report.AddLabel("Promotor:");
    // The promoters are the users of the login branch, whatever branch the report is asked for.
    m_promotor = m_report.AddChoice(IdPromotor, 300, UserChoiceEntries(true, gSucursalID), "Promotores");

    // Nine columns, in the same order as the PDF titles, widths and aligns and the CSV header
    // below; adding or moving one means changing all five lists together.
    m_report.SetColumns({{"Promotor", 100},
                         {"Clave", 100},
                         {"Nombre", 100},
                         {"Prestamo", 100},
                         {"Fecha Gestion", 100, ReportCell::Date},
                         {"Evento", 100},
                         {"Fecha Vigencia", 100, ReportCell::Date},
                         {"Texto", 250},
                         {"Resultado", 250}});
    // The lambdas capture this and read the controls when they are called, so a run uses the
    // values chosen by then, not those at construction; they must not be called once the dialog is
    // gone.
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    ReportPdfLayout pdf;
    pdf.fileName = "gestion.pdf";
    pdf.page = ReportPage::Landscape;
    pdf.writer = ReportWriter::TableL;
    pdf.titles = {"PROMOTOR", "CLAVE", "NOMBRE", "PRESTAMO", "FECHA TABLON", "EVENTO", "FECHA VIGENCIA", "TEXTO",
                  "RESULTADO"};
    // One width per column, 270 in total, of which Texto and Resultado take 50 each.
    pdf.widths = {20, 20, 40, 20, 20, 30, 20, 50, 50};
    pdf.aligns = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    m_report.SetPdf(pdf);
    CsvLayout csv;
    csv.header = "PROMOTOR|CLAVE|NOMBRE|PRESTAMO|FECHA GESTION|EVENTO|FECHA VIGENCIA|TEXTO|RESULTADO";
    csv.echo = false;
    m_report.SetCsv("gestion.csv", csv);
    m_report.Finish();
}

// The keys as typed; the promoter's serie ("<TODOS>", or '' while none is chosen).
std::string dlgRGestion::Query() const
{
    // Arguments are positional: the branch goes as a bare integer, then the two dates, the two
    // keys and the promoter as quoted text.
    return FormatCommand("select * from rgestion(%i, '%s', '%s', '%s', '%s', '%s' );", m_report.BranchId(),
                         ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL, m_claveDesde->GetValue(),
                         m_claveHasta->GetValue(), UserChoiceSerie(m_promotor));
}

wxString dlgRGestion::Title() const
{
    // Reads the pickers afresh, so it names the period of the rows only while the dates stay as
    // they were when Query ran.
    return "GESTION DE COBRANZA DEL  " + FromLatin1(DisplayDate(ReportDate(m_inicial))) + " AL " +
           FromLatin1(DisplayDate(ReportDate(m_final)));
}
