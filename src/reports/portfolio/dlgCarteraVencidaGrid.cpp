// dlgCarteraVencidaGrid on rcarteravencida, composed on the shared report frame.
#include "reports/portfolio/dlgCarteraVencidaGrid.h"
#include <tuple>
#include "common/Command.h"
#include "model/Catalogs.h"

namespace {

// Assembles the overdue portfolio report on the shared frame: FrameLayout fixes the window's
// shape, the constructor adds filters, columns and exports, and Query and Title answer the frame's
// callbacks. The grid reorders the stored function's result through a source number on each
// column, so the key and the name stand before the loan. Those numbers run from 2 to 20, which
// means the function must return at least 21 columns, and a change in their order has to be
// followed here.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.helpId = dlgCarteraVencidaGrid::IdAyuda;
    layout.helpTopic = 263;
    layout.gridSize = wxSize(1190, 400);
    // A branch's whole portfolio can run to thousands of loans: the texts are made as they are drawn.
    layout.rowsFromResult = true;
    return layout;
}

// Makes a right-aligned column for values that are not amounts. The source comes before the kind
// in the parameters but after it in ReportColumn, so the initializer swaps them.
ReportColumn RightColumn(const wxString& caption, int width, int source, ReportCell kind = ReportCell::Text)
{
    ReportColumn column{caption, width, kind, source};
    column.right = true;
    return column;
}

} // namespace

dlgCarteraVencidaGrid::dlgCarteraVencidaGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Cartera Vencida", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      DateReportParts(this, FrameLayout())
{
    m_fecha = m_report.AddBranchDate(IdFecha, "     Fecha:");
    m_report.AddBlank();
    m_report.AddBlank();
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(IdBuscarDesde, IdBuscarHasta, &m_clienteId);
    // One call creates the three loan filters and returns them together; the members keep them
    // because Query reads each one at every run.
    const ReportDialogFrame::LoanChoices loan = m_report.AddLoanChoices(IdGestor, IdClasificacion, IdProducto);
    m_gestor = loan.gestor;
    m_clasificacion = loan.clasificacion;
    m_producto = loan.producto;

    // Result columns 0 and 1 (the loan and its branch) are not shown.
    m_report.SetColumns({{"Gestor", 150, ReportCell::Text, 2},
                         {"Grupo", 150, ReportCell::Text, 3},
                         {"Clave", 100, ReportCell::Text, 5},
                         {"Nombre", 150, ReportCell::Text, 6},
                         {"Prestamo", 100, ReportCell::Text, 4},
                         {"Entrega", 100, ReportCell::Date, 7},
                         {"Vencimiento", 100, ReportCell::Date, 8},
                         {"Monto", 110, ReportCell::Amount, 9},
                         {"Saldo", 110, ReportCell::Amount, 10},
                         {"Imp.Amort.", 100, ReportCell::Amount, 11},
                         RightColumn("Atraso", 100, 12),
                         RightColumn("Amort.Venc.", 100, 13),
                         {"Cap.Venc.", 100, ReportCell::Amount, 14},
                         {"Interes", 100, ReportCell::Amount, 15},
                         {"Moratorio", 100, ReportCell::Amount, 16},
                         {"IVA", 100, ReportCell::Amount, 17},
                         {"Total Pago", 100, ReportCell::Amount, 18},
                         {"Garantia", 100, ReportCell::Amount, 19},
                         RightColumn("Ultimo Pago", 100, 20, ReportCell::Date)});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // The three lists hold 19 entries each, in the grid's order, and the widths add up to 262.
    // Alignment is stated apart from the grid's: "Ultimo Pago" is right-aligned on screen but has
    // 0 here, so changing RightColumn does not change the PDF.
    m_report.SetPdf({"carteravencida.pdf",
                     ReportPage::Landscape2,
                     ReportWriter::TableL2,
                     {"GESTOR", "GRUPO", "CLAVE", "NOMBRE", "PRESTAMO", "ENTREGA", "VENCIMIENTO", "MONTO", "SALDO",
                      "IMP.AMORT.", "ATRASO", "AMORT.VENC.", "CAP.VENC.", "INTERES", "MORATORIO", "IVA", "TOTAL PAGO",
                      "GARANTIA", "ULTIMO PAGO"},
                     {20, 15, 12, 35, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12},
                     {0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 0}});
    // The headings repeat the grid's order and must be moved together with its columns.
    m_report.SetCsv("carteravencida.csv", "GESTOR|GRUPO|CLAVE|NOMBRE|PRESTAMO|ENTREGA|VENCIMIENTO|MONTO|SALDO|"
                                          "IMP.AMORT.|ATRASO|AMORT.VENC.|CAP.VENC.|INTERES|MORATORIO|IVA|TOTAL PAGO|"
                                          "GARANTIA|ULTIMO PAGO");
    m_report.Finish();
}

// The date of the picker; the keys as typed; the classification by its position in the list (-1 while none
// is chosen); the product and the collector by the text before their first blank.
std::string dlgCarteraVencidaGrid::Query() const
{
    // Here the date comes before the two keys, and the collector goes last although its filter is
    // created first. With the second classification and product "07 Auto", the call carries 1 and
    // '07'; the position is a number and has no quotes.
    return FormatCommand("select * from rcarteravencida(%i, '%s', '%s', '%s', %i, '%s', '%s');", m_report.BranchId(),
                         ReportDate(m_fecha).TextoSQL, m_claveDesde->GetValue(), m_claveHasta->GetValue(),
                         m_clasificacion->GetSelection(), m_producto->GetValue().BeforeFirst(' '),
                         UserChoiceSerie(m_gestor));
}

wxString dlgCarteraVencidaGrid::Title() const
{
    return DateTitle("CARTERA VENCIDA DE PRESTAMOS");
}
