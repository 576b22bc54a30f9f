// dlgRSaldosInversiones on rsaldosinversiones, composed on the shared report frame.
#include "savings/dlgRSaldosInversiones.h"
#include <tuple>
#include "common/Command.h"
#include "common/Text.h"

// The filters are added first, then the columns, the query and title functions, and the two
// outputs, with Finish() closing the set-up. The frame comes from DateReportParts, which is built
// after wxDialog and can therefore take this window as its parent.
dlgRSaldosInversiones::dlgRSaldosInversiones(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Saldos de Inversiones", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      DateReportParts(this, HelpReportLayout(10014, 263, wxSize(880, 400)))
{
    m_fecha = m_report.AddBranchDate(10011, "     Fecha:");
    m_report.AddBlank();
    m_report.AddBlank();
    std::tie(m_claveDesde, m_claveHasta) = m_report.AddClientKeyRange(10012, 10013, &m_clienteId);
    m_report.AddLabel("Promotor:");
    m_promotor = m_report.AddChoice(10010, 350, UserChoiceEntries(true), "Promotor");
    m_report.AddLabel("     Producto:");
    m_producto = m_report.AddChoice(10009, 300, ReportSavingsProductEntries(2), "Saldos Prestamos");

    // The last number is the column of the rsaldosinversiones result. The promoter is the first
    // column shown but the last of the fifteen returned, column 14, so every other column is read
    // from one less than its place on screen: "Tasa" is ninth but, counting from 0, column 7.
    m_report.SetColumns({{"Promotor", 100, ReportCell::Text, 14},
                         {"Clave", 100, ReportCell::Text, 0},
                         {"Nombre", 100, ReportCell::Text, 1},
                         {"Contrato", 100, ReportCell::Text, 2},
                         {"TP", 50, ReportCell::Text, 3},
                         {"Inicio", 100, ReportCell::Date, 4},
                         {"Vencimiento", 100, ReportCell::Date, 5},
                         {"Ult. Pago Int.", 100, ReportCell::Date, 6},
                         {"Tasa", 50, ReportCell::Amount, 7},
                         {"Monto", 100, ReportCell::Amount, 8},
                         {"Dias T", 50, ReportCell::Text, 9},
                         {"Dias P", 50, ReportCell::Text, 10},
                         {"Int. Bruto", 100, ReportCell::Amount, 11},
                         {"Isr", 100, ReportCell::Amount, 12},
                         {"Int. Neto", 100, ReportCell::Amount, 13}});
    // Both functions capture this window and read its filters at the time of the call, so a later
    // refresh uses the values then chosen.
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // The fifteen headings, widths and alignments match SetColumns() by position, as does the CSV
    // header. The widths add up to 266, which is why the page is landscape.
    m_report.SetPdf({"saldosinversiones.pdf",
                     ReportPage::Landscape,
                     ReportWriter::TableL,
                     {"PROMOTOR", "CLAVE", "NOMBRE", "CONTRATO", "TP", "INICIO", "VENCIMIENTO", "ULT. PAGO INT.",
                      "TASA", "MONTO", "DIAS T", "DIAS P", "INT. BRUTO", "ISR", "INT. NETO"},
                     {20, 20, 38, 15, 8, 20, 20, 20, 10, 20, 10, 10, 20, 15, 20},
                     {0, 0, 0, 1, 0, 0, 1, 0, 0, 2, 2, 1, 2, 2, 2}});
    m_report.SetCsv("saldosinversiones.csv", "PROMOTOR|CLAVE|NOMBRE|CONTRATO|TP|INICIO|VENCIMIENTO|ULT. PAGO INT.|"
                                             "TASA|MONTO|DIAS T|DIAS P|INT. BRUTO|ISR|INT. NETO");
    m_report.Finish();
}

// The product goes before the promoter; each list sends the text before its first blank, '' while nothing is
// chosen, and the keys go as typed.
std::string dlgRSaldosInversiones::Query() const
{
    // Six placeholders take six arguments in this order. The two lists give only their code: "P3
    // Inversion" sends P3.
    return FormatCommand("select * from rsaldosinversiones(%i, '%s', '%s', '%s','%s', '%s');", m_report.BranchId(),
                         ReportDate(m_fecha).TextoSQL, m_claveDesde->GetValue(), m_claveHasta->GetValue(),
                         m_producto->GetValue().BeforeFirst(' '), m_promotor->GetValue().BeforeFirst(' '));
}

wxString dlgRSaldosInversiones::Title() const
{
    return DateTitle("SALDOS DE INVERSIONES");
}
