// dlgPrestamosGrid on rprestamos, composed on the shared report frame.
#include "reports/loans/dlgPrestamosGrid.h"
#include <tuple>
#include "common/Command.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "reports/loans/LoanReportLayout.h"

// Lists the loans that match a branch and seven filters, in a grid, a PDF and a CSV file that
// share one column order. The rows stay in the query's result, and a cell's text is made from it
// when drawn or exported. Query and Title are registered as callbacks, so they read the controls
// when called, not at construction. A status travels as its list position, which makes the order
// of EstatusEntries part of the server call.
const char* const kVigentesYPagados = "<VIGENTES Y PAGADOS>";

namespace {

// The ids must be distinct within the window: kHelpId goes to the frame layout, the others to the
// filter controls and the two client-key tools.
const int kInicialId = 10009, kFinalId = 10010, kPromotorId = 10011, kProductoId = 10012, kEstatusId = 10013,
          kDesdeToolId = 10014, kHastaToolId = 10015, kHelpId = 10016;

// "<TODOS>", every loan status in ascending id, then "<VIGENTES Y PAGADOS>": position n + 1.
wxArrayString EstatusEntries()
{
    wxArrayString entries = ReportCatalogEntries(CatalogoEstatusPrestamo);
    // Must stay last: with four statuses the catalog fills positions 0 to 4 and this entry is 5,
    // the number Query sends for it.
    entries.Add(kVigentesYPagados);
    return entries;
}

} // namespace

dlgPrestamosGrid::dlgPrestamosGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de préstamos", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      ContractReportParts(this, LoanListingLayout(kHelpId))
{
    std::tie(m_inicial, m_final) = m_report.AddBranchDateRange(kInicialId, kFinalId, "    Fecha Final:");
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(kDesdeToolId, kHastaToolId, &m_clienteId);
    m_report.AddLabel("Promotor:");
    m_promotor = m_report.AddChoice(kPromotorId, 300, UserChoiceEntries(true), "Promotores");
    m_report.AddLabel("    Producto:");
    m_producto = m_report.AddChoice(kProductoId, 300, ReportLoanProductEntries(), "Prestamos");
    m_report.AddLabel("    Estatus:");
    m_estatus = m_report.AddChoice(kEstatusId, 200, EstatusEntries(), "Prestamos");

    // The last number is the value's position in rprestamos' row. The server gives the promoter at
    // 6 but it is shown first, so Clave to Monto read 0 to 5; from Estatus (7) on, the two orders
    // agree.
    m_report.SetColumns({{"Promotor", 130, ReportCell::Text, 6},
                         {"Clave", 100, ReportCell::Text, 0},
                         {"Nombre", 250, ReportCell::Text, 1},
                         {"Préstamo", 100, ReportCell::Text, 2},
                         {"Entrega", 80, ReportCell::Date, 3},
                         {"Vencimiento", 80, ReportCell::Date, 4},
                         {"Monto", 100, ReportCell::Amount, 5},
                         {"Estatus", 100, ReportCell::Text, 7},
                         {"Producto", 200, ReportCell::Text, 8}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // The headings, the widths and the last list hold nine entries each, in the displayed order
    // and not the server's; the widths add up to 205.
    m_report.SetPdf({"prestamos.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"PROMOTOR", "CLAVE", "NOMBRE", "PRESTAMO", "ENTREGA", "VENCIMIENTO", "MONTO", "ESTATUS",
                      "PRODUCTO"},
                     {25, 20, 40, 20, 15, 15, 15, 20, 35},
                     {0, 1, 0, 0, 0, 0, 2, 0, 0}});
    m_report.SetCsv("prestamos.csv",
                    SilentCsv("PROMOTOR|CLAVE|NOMBRE|PRESTAMO|ENTEGRA|VENCIMIENTO|MONTO|ESTATUS|PRODUCTO"));
    m_report.Finish();
}

// The status goes as its position in its list (-1 while nothing is chosen), the promoter last.
std::string dlgPrestamosGrid::Query() const
{
    return FormatCommand("select * from rprestamos(%i, '%s', '%s', '%s', '%s', '%s', %i, '%s' );", m_report.BranchId(),
                         ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL, m_claveDesde->GetValue(),
                         m_claveHasta->GetValue(), m_producto->GetValue().BeforeFirst(' '), m_estatus->GetSelection(),
                         UserChoiceSerie(m_promotor));
}

wxString dlgPrestamosGrid::Title() const
{
    return DateRangeTitle("PRESTAMOS DEL  ");
}
