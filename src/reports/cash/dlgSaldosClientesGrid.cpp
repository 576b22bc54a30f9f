// dlgSaldosClientesGrid on rsaldomovimientos, composed on the shared report frame.
#include "reports/cash/dlgSaldosClientesGrid.h"
#include <tuple>
#include "common/Command.h"
#include "common/cImporte.h"
#include "model/Catalogs.h"

// Sets up the month report of balances on the shared frame m_report, which gets its filters,
// columns, files and two callbacks from the constructor. Query reads the filter controls at the
// moment it is called and builds one select on rsaldomovimientos; Title builds the heading from
// the same year, period and branch. The controls are therefore the only state between the two, and
// nothing is cached here.
dlgSaldosClientesGrid::dlgSaldosClientesGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de saldos de movimientos", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      MonthReportParts(this, HelpReportLayout(10013, 263, wxSize(950, 400)))
{
    std::tie(m_ejercicio, m_periodo) = m_report.AddBranchYearPeriod();
    // The frame is given the address of m_clienteId, a member, so it stays valid as long as the
    // window does.
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(10011, 10012, &m_clienteId);
    m_report.AddLabel("Tipo:");
    m_tipo = m_report.AddChoice(10010, 300, ReportCatalogEntries(CatalogoTipoCliente), "TipoCliente");
    m_report.AddLabel("     Producto:");
    // Query cuts the chosen text at its first blank, so an entry has to begin with its product
    // code and the code can't contain a blank: "A1 Ahorro" would be sent as 'A1'.
    m_producto = m_report.AddChoice(10009, 300, ReportSavingsProductEntries(0), "SaldosClientes");
    m_report.AddBlank();
    m_report.AddBlank();
    m_report.AddLabel("Saldo Entre:", false);
    // Both limits start as formatted amounts, 0 and 999999999.99, and Query parses the text back.
    // A negative lower limit has to be typed.
    m_saldoDesde = m_report.AddTextField(15, 16, AmountToText(RoundAmount(0)), wxTE_RIGHT);
    m_report.AddLabel(" y ", false);
    m_saldoHasta = m_report.AddTextField(15, 16, AmountToText(RoundAmount(999999999.99)), wxTE_RIGHT);
    m_report.AddBlank();
    m_report.AddBlank();

    m_report.SetColumns({{"Clave", 100},
                         {"Nombre", 250},
                         {"Producto", 100},
                         {"Saldo Inicial", 120, ReportCell::Amount},
                         {"Depositos", 120, ReportCell::Amount},
                         {"Retiros", 120, ReportCell::Amount},
                         {"Saldo Final", 120, ReportCell::Amount}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    ReportPdfLayout pdf{"saldosmovimientos.pdf",
                        ReportPage::Portrait,
                        ReportWriter::TableSubtotals,
                        {"CLAVE", "NOMBRE", "PRODUCTO", "SALDO INICIAL", "DEPOSITOS", "RETIROS", "SALDO FINAL"},
                        {20, 65, 35, 20, 20, 20, 20},
                        {1, 0, 0, 2, 2, 2, 2}};
    // Set apart because the braces above stop at the alignments; it has to come before SetPdf
    // receives the layout.
    pdf.fontSize = 7;
    m_report.SetPdf(pdf);
    m_report.SetCsv("saldosmovimientos.csv", "CLAVE|NOMBRE|PRODUCTO|SALDO INICIAL|DEPOSITOS|RETIROS|SALDO FINAL");
    m_report.Finish();
}

// The keys as typed; the client type by its position (-1 while none is chosen); the product code before the
// first blank; the balances read as amounts and sent with six decimals.
std::string dlgSaldosClientesGrid::Query() const
{
    // The where clause drops the rows whose four amounts are all zero. A client who starts at 0,
    // deposits 500 and withdraws 500 ends at 0 but is still listed. The arguments follow the
    // function's order, not the window's: the product goes last, after both balances.
    return FormatCommand("select * from rsaldomovimientos(%i, '%s', '%s', %i, %i, %i, %f, %f, '%s') where "
                         "saldoinicial<>0 or cargos<>0 or abonos<>0 or saldofinal<>0;",
                         m_report.BranchId(), m_claveDesde->GetValue(), m_claveHasta->GetValue(),
                         m_tipo->GetSelection(), ReportNumber(m_ejercicio->GetValue()),
                         ReportNumber(m_periodo->GetValue()), ParseAmount(m_saldoDesde->GetValue()).Valor,
                         ParseAmount(m_saldoHasta->GetValue()).Valor, m_producto->GetValue().BeforeFirst(' '));
}

wxString dlgSaldosClientesGrid::Title() const
{
    return YearPeriodTitle("SALDOS DE MOVIMIENTOS", m_ejercicio, m_periodo, Sucursal());
}
