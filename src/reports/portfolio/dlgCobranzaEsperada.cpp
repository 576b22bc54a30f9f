// dlgCobranzaEsperada on rcobranzaesperada, composed on the shared report frame.
#include "reports/portfolio/dlgCobranzaEsperada.h"
#include <tuple>
#include "common/Command.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"

namespace {

// Sets up a window that asks the server for the instalments due between two days and leaves
// display and export to a shared report frame. The constructor adds the filter controls to the
// frame, registers the columns, the query and title callbacks and the two file formats, and then
// calls Finish. Query reads the controls when the frame calls it, so it uses the filters as they
// stand then. The grid columns, the PDF titles, widths and alignments, and the CSV heading are
// parallel lists of fifteen entries and have to change together.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.helpId = dlgCobranzaEsperada::IdAyuda;
    layout.helpTopic = 263;
    layout.gridSize = wxSize(1230, 400);
    // A month of a whole branch runs to thousands of instalments: the texts are made as they are drawn.
    layout.rowsFromResult = true;
    return layout;
}

// Gives each column a width of 100. Settings other than caption, kind and right are changed on the
// returned copy, as the constructor does for Empresa, Otros and Pago Total.
ReportColumn Column(const wxString& caption, ReportCell kind = ReportCell::Text, bool right = false)
{
    ReportColumn column{caption, 100, kind};
    column.right = right;
    return column;
}

} // namespace

dlgCobranzaEsperada::dlgCobranzaEsperada(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Cobranza Esperada", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      PeriodReportParts(this, FrameLayout())
{
    std::tie(m_inicial, m_final) = m_report.AddBranchDateRange(IdFechaInicial, IdFechaFinal);
    // The frame also receives the address of m_clienteId, but Query sends the text of the two key
    // boxes, not that id.
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(IdBuscarDesde, IdBuscarHasta, &m_clienteId);
    const ReportDialogFrame::LoanChoices loan = m_report.AddLoanChoices(IdGestor, IdClasificacion, IdProducto);
    m_gestor = loan.gestor;
    m_clasificacion = loan.clasificacion;
    m_producto = loan.producto;
    m_report.AddLabel("Agrupar:", false);
    m_agrupar = m_report.AddCheckBox(IdAgrupar);
    m_report.AddLabel("Empresa:", false);
    // Query sends m_empresaId, not the text of the list, so the number behind this pointer is the
    // filter that counts.
    m_empresa = m_report.AddCompanyChoice(IdEmpresa, &m_empresaId);

    ReportColumn empresa = Column("Empresa");
    empresa.storeLength = kEmpresaEnArchivos;
    ReportColumn otros = Column("Otros", ReportCell::Amount), total = Column("Pago Total", ReportCell::Amount);
    otros.left = total.left = true;
    m_report.SetColumns({Column("Gestor", ReportCell::Text, true), empresa, Column("Clave"), Column("Nombre"),
                         Column("Fecha Amort.", ReportCell::Date), Column("Monto", ReportCell::Amount),
                         Column("Plazo", ReportCell::Text, true), Column("No. Amortizaciones", ReportCell::Text, true),
                         Column("Saldo", ReportCell::Amount), Column("Capital", ReportCell::Amount),
                         Column("Saldo al dia", ReportCell::Amount), Column("Interes", ReportCell::Amount),
                         Column("Iva", ReportCell::Amount), otros, total});
    // Both callbacks capture this and Query dereferences the filter controls, so the controls have
    // to exist before the first fill.
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    m_report.SetPdf({"cobranzaesperada.pdf",
                     ReportPage::Landscape,
                     ReportWriter::TableL,
                     {"GESTOR", "EMPRESA", "CLAVE", "NOMBRE", "FECHA AMORT.", "MONTO", "PLAZO", "NO.AM.", "SALDO",
                      "CAPITAL", "SALDO AL DIA", "INTERES", "IVA", "OTROS", "PAGO TOTAL"},
                     {20, 40, 13, 48, 15, 15, 8, 8, 15, 13, 15, 13, 13, 13, 13},
                     {1, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}});
    m_report.SetCsv("cobranzaesperada.csv", "GESTOR|EMPRESA|CLAVE|NOMBRE|FECHA AMORT.|MONTO|PLAZO|NO. AMORTIZACIONES|"
                                            "SALDO|CAPITAL|SALDO AL DIA|INTERES|IVA|OTROS|PAGO TOTAL");
    m_report.Finish();
}

// The keys as typed; the two days of the pickers; the classification by its position in the list (-1 while
// none is chosen); the product and the collector by the text before their first blank; Agrupar 0 or 1; the
// company chosen.
std::string dlgCobranzaEsperada::Query() const
{
    // The ten arguments follow the order of the placeholders, so a new filter goes in at the same
    // place in both. BeforeFirst gives back the whole text when it holds no blank: "A1 Consumo" is
    // sent as "A1", and "A1" stays "A1".
    return FormatCommand("select * from rcobranzaesperada(%i, '%s', '%s', '%s', '%s', %i,  '%s', '%s',%i, %i);",
                         m_report.BranchId(), m_claveDesde->GetValue(), m_claveHasta->GetValue(),
                         ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL,
                         m_clasificacion->GetSelection(), m_producto->GetValue().BeforeFirst(' '),
                         UserChoiceSerie(m_gestor), m_agrupar->GetValue() ? 1 : 0, m_empresaId);
}

wxString dlgCobranzaEsperada::Title() const
{
    return DateRangeTitle("COBRANZA ESPERADA DEL ");
}
