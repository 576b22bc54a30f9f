// dlgSaldosPrestamos2 on rsaldosprestamos2, composed on the shared report frame.
#include "reports/loans/dlgSaldosPrestamos2.h"
#include "common/Command.h"
#include "common/Text.h"
#include "reports/loans/LoanReportLayout.h"

namespace {

// Puts together a report of loan balances on one date and hands it to the shared frame m_report:
// first the filters, then the grid's columns, the callbacks and the two exports, with Finish last.
// Query and Title run later through those callbacks and read the filter controls as they then
// stand, so m_fecha, m_producto and m_estatus must be assigned before the frame calls them.
const int kFechaId = 10009, kProductoId = 10010, kEstatusId = 10011, kHelpId = 10012;

} // namespace

dlgSaldosPrestamos2::dlgSaldosPrestamos2(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de saldos de préstamos por estatus", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      DateReportParts(this, LoanListingLayout(kHelpId))
{
    m_fecha = m_report.AddBranchDate(kFechaId, "  Fecha:");
    m_report.AddBlank();
    m_report.AddBlank();
    m_report.AddLabel("Producto:");
    m_producto = m_report.AddChoice(kProductoId, 300, ReportLoanProductEntries(), "Prestamos");
    m_report.AddLabel("  Estatus:");
    wxArrayString estatus;
    // The order is part of the query, because the database gets the position: with kTodos at 0,
    // "VIGENTE" goes out as 1 and "VENCIDO" as 2. Inserting or sorting entries would change what
    // the filter means.
    for (const char* entry : {kTodos, "VIGENTE", "VENCIDO"}) estatus.Add(entry);
    m_estatus = m_report.AddChoice(kEstatusId, 200, estatus, "Prestamos");

    m_report.SetColumns({{"Clave", 100, ReportCell::Text},
                         {"Nombre", 250, ReportCell::Text},
                         {"Préstamo", 100, ReportCell::Text},
                         {"Entrega", 80, ReportCell::Date},
                         {"Vencimiento", 80, ReportCell::Date},
                         {"Monto", 100, ReportCell::Amount},
                         {"Saldo", 100, ReportCell::Amount},
                         {"Fecha Ult. Ab.", 90, ReportCell::Date},
                         {"Monto Ult. Ab.", 100, ReportCell::Amount},
                         {"Estatus", 90, ReportCell::Text}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // Titles, widths and alignments pair up by position with the ten grid columns; the 2s fall on
    // the three amounts. A column added above needs an entry in each list and in the CSV header.
    m_report.SetPdf({"prestamos2.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     {"CLAVE", "NOMBRE", "PRESTAMO", "ENTREGA", "VENCIMIENTO", "MONTO", "SALDO", "FECHA ULT. A.",
                      "MONTO ULT. A.", "ESTATUS"},
                     {15, 51, 15, 15, 15, 18, 18, 15, 18, 20},
                     {0, 0, 0, 0, 0, 2, 2, 0, 2, 0}});
    m_report.SetCsv(
        "prestamos2.csv",
        SilentCsv("CLAVE|NOMBRE|PRESTAMO|ENTEGRA|VENCIMIENTO|MONTO|SALDO|FECHA ULT. A.|MONTO ULT. A.|ESTATUS"));
    m_report.Finish();
}

// The product before its first blank; the status by its position (-1 while none is chosen).
std::string dlgSaldosPrestamos2::Query() const
{
    // A product entry such as "12 Personal" goes out as '12'; a text without a blank goes whole.
    return FormatCommand("select * from rsaldosprestamos2(%i, '%s', '%s',%i );", m_report.BranchId(),
                         ReportDate(m_fecha).TextoSQL, m_producto->GetValue().BeforeFirst(' '),
                         m_estatus->GetSelection());
}

wxString dlgSaldosPrestamos2::Title() const
{
    return DateTitle("PRESTAMOS DEL");
}
