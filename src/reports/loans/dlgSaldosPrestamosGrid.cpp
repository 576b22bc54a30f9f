// dlgSaldosPrestamosGrid on rsaldoprestamos, composed on the shared report frame.
#include "reports/loans/dlgSaldosPrestamosGrid.h"
#include <tuple>
#include "common/Command.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "reports/loans/LoanReportLayout.h"

namespace {

// Builds the loan portfolio report on the shared frame m_report, from a wide set of filters to a
// grid of 29 columns with its PDF and CSV. The constructor creates the filters and keeps the
// controls it needs later; Query turns their current state into the call of the stored function,
// and Title gives the heading. Two filters work through addresses instead: the frame receives
// &m_clienteId and &m_empresaId, so both variables must live as long as the window's controls.
const int kClasificacionId = 10009, kProductoId = 10010, kPromotorId = 10011, kEmpresaId = 10012,
          kAgruparId = 10013, kDesdeToolId = 10014, kHastaToolId = 10015, kFechaId = 10016, kHelpId = 10017;

} // namespace

// The base classes are built before this body runs, so m_report is ready for the first call. The
// column list below reads result columns 0 to 28, each once, so the stored function has to return
// at least 29 columns in that order. A column inserted in its result shifts the source numbers
// after it.
dlgSaldosPrestamosGrid::dlgSaldosPrestamosGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de saldos de préstamos", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      DateReportParts(this, LoanListingLayout(kHelpId))
{
    m_fecha = m_report.AddBranchDate(kFechaId, "Fecha Final:");
    m_report.AddBlank();
    m_report.AddBlank();
    // The first control returned is the lower key and the second the upper one; swapping the names
    // in the tie would send the range reversed.
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(kDesdeToolId, kHastaToolId, &m_clienteId);
    m_report.AddLabel("Promotor:");
    m_promotor = m_report.AddChoice(kPromotorId, 300, UserChoiceEntries(true), "Promotor");
    m_report.AddLabel("Clasificación:");
    // Query sends the position in this list, not the text, so the order of the catalogue's entries
    // must agree with what the stored function expects.
    m_clasificacion =
        m_report.AddChoice(kClasificacionId, 200, ReportCatalogEntries(CatalogoClasificacionCredito), "Clasificacion");
    m_report.AddLabel("     Producto:");
    m_producto = m_report.AddChoice(kProductoId, 300, ReportLoanProductEntries(), "Saldos Prestamos");
    m_report.AddLabel("Agrupar:");
    m_agrupar = m_report.AddCheckBox(kAgruparId);
    m_report.AddLabel("Empresa:");
    // m_empresaId is already 0 here through its member initializer, and Query sends that 0 while
    // no company has been chosen.
    m_empresa = m_report.AddCompanyChoice(kEmpresaId, &m_empresaId, 300);
    m_report.AddBlank();
    m_report.AddBlank();

    // The grid's positions take the result's columns 3, 2, 0 and 1 first; only "Monto" turns red.
    m_report.SetColumns({{"Promotor", 80, ReportCell::Text, 3},
                         {"Grupo", 150, ReportCell::Text, 2},
                         {"Clave", 100, ReportCell::Text, 0},
                         {"Nombre", 250, ReportCell::Text, 1},
                         {"Prestamo", 100, ReportCell::Text, 4},
                         {"Entrega", 80, ReportCell::Date, 5},
                         {"Vencimiento", 80, ReportCell::Date, 6},
                         {"Monto", 100, ReportCell::Amount, 7},
                         RightTextColumn("Ult. Amort. Pagada", 8),
                         RightTextColumn("Ciclo", 9),
                         PlainAmountColumn("Tasa", 10),
                         {"Plazo", 60, ReportCell::Text, 11},
                         {"Integrantes", 80, ReportCell::Text, 12},
                         PlainAmountColumn("Capital x Amort.", 13),
                         PlainAmountColumn("Interes x Amort.", 14),
                         PlainAmountColumn("Iva x Amort.", 15),
                         PlainAmountColumn("Otros x Amort.", 16),
                         PlainAmountColumn("Total x Amort.", 17),
                         PlainAmountColumn("Saldo", 18),
                         PlainAmountColumn("Capital Venc.", 19),
                         PlainAmountColumn("Interes Venc.", 20),
                         PlainAmountColumn("Iva Venc.", 21),
                         PlainAmountColumn("Moratorio", 22),
                         PlainAmountColumn("Otros Venc.", 23),
                         PlainAmountColumn("Total Venc.", 24),
                         PlainAmountColumn("Garantia", 25),
                         {"Dias Venc.", 80, ReportCell::Text, 26},
                         PlainAmountColumn("Pagado", 27),
                         PlainAmountColumn("Int. Dev. No Pagado", 28)});
    // The lambda captures the window and reads the controls when it is called, so a changed filter
    // takes effect at the next fill without registering anything again.
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // The 27 printed columns fill the landscape page's printable width in the proportions of their widths.
    m_report.SetPdf({"saldosprestamos.pdf",
                     ReportPage::Landscape2,
                     ReportWriter::TableL2,
                     {"PROMOTOR", "GRUPO", "CLAVE", "NOMBRE", "PRESTAMO", "ENTREGA", "VENCIMIENTO", "MONTO",
                      "ULT.AMORT.", "CICLO", "TASA", "PLAZO", "INTEG.", "CAP.XAMORT.", "INT.XAMORT.", "IVAXAMORT.",
                      "OTROSXAMORT.", "TOT.XAMORT.", "SALDO", "CAP.VEC.", "INT.VENC", "IVAVENC.", "MOR.VENC.",
                      "OTROSVENC.", "TOT.VENC.", "RECIP.", "DIASVENC."},
                     ScaleColumnWidths({13, 18, 10, 28, 10, 10, 10, 10, 10, 5, 5, 5, 5, 11, 11, 11, 11, 10, 10, 10, 10,
                                        10, 10, 10, 10, 10, 10},
                                       kLandscapeTextWidth),
                     {0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}});
    // All 29 grid columns have a heading here, while the PDF lists stop at 27: "Pagado" and "Int.
    // Dev. No Pagado" have no title there. The PDF's proportions add up to 283, so "NOMBRE" with
    // 28 gets about a tenth of the page's text width.
    m_report.SetCsv("saldosprestamos.csv",
                    "PROMOTOR|GRUPO|CLAVE|NOMBRE|PRESTAMO|ENTREGA|VENCIMIENTO|MONTO|ULT. AMORT. PAGADA|CICLO|TASA|"
                    "PLAZO|INTEGRANTES|CAPITAL X AMORT.|INTERES X AMORT.|IVA X AMORT.|OTROS X AMORT.|TOTAL X AMOR.|"
                    "SALDO|CAPITAL VENC.|INTERES VENC.|IVA VENC.|MORATORIO VENC.|OTROS VENC.|TOTAL VENC.|"
                    "RECIPROCIDAD|DIAS VENC.|TOTAL PAGADO|INTERES DEVENGADO NO PAGADO");
    m_report.Finish();
}

// The keys as typed; the classification by its position (-1 while none is chosen); product and promoter
// before their first blank; the grouping flag and the company chosen.
std::string dlgSaldosPrestamosGrid::Query() const
{
    // The arguments follow the stored function, not the screen: the date comes after both keys,
    // and the product before the promoter. With the third classification, product "05 Nomina",
    // grouping ticked and no company, the tail of the call carries 2, '05', the promoter's text, 1
    // and 0. The classification and the grouping flag are numbers, so they stand without quotes.
    return FormatCommand("select * from rsaldoprestamos(%i, '%s', '%s', '%s', %i,  '%s', '%s',%i, %i);",
                         m_report.BranchId(), m_claveDesde->GetValue(), m_claveHasta->GetValue(),
                         ReportDate(m_fecha).TextoSQL, m_clasificacion->GetSelection(),
                         m_producto->GetValue().BeforeFirst(' '), UserChoiceSerie(m_promotor),
                         m_agrupar->GetValue() ? 1 : 0, m_empresaId);
}

wxString dlgSaldosPrestamosGrid::Title() const
{
    return DateTitle("SALDOS DE PRESTAMOS");
}
