// dlgRValorDolar on rvalordolar, composed on the report frame.
#include "prevention/dlgRValorDolar.h"

namespace {
// Widens the filter area to four columns, so that two pairs of label and control fit side by side.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout = HelpReportLayout(10011, 261, wxSize(530, 400));
    layout.filterColumns = 4;
    return layout;
}
} // namespace

dlgRValorDolar::dlgRValorDolar(wxWindow* parent)
    : PreventionReportDialog(parent, "Reporte de valor de dolar por fecha", FrameLayout())
{
    m_report.AddLabel("Sucursal:");
    m_filtros.sucursal = m_report.AddBranchChoice();
    // The two blanks complete the first row of four cells; without them the start date would land
    // beside the branch.
    m_report.AddBlank();
    m_report.AddBlank();
    m_report.AddLabel("Fecha Inicial:");
    m_filtros.desde = m_report.AddDatePicker(10009);
    m_report.AddLabel("Fecha Final:");
    m_filtros.hasta = m_report.AddDatePicker(10010);
    // The rate as the database stores it: no parsing, no rounding, no separators.
    m_report.SetColumns({{"Fecha", 250, ReportCell::Date}, {"Tipo de cambio", 250}});
    // Query and title are functions, not texts, so each run reads the branch and dates chosen at
    // that moment.
    m_report.SetQuery([this] { return PeriodCall("rvalordolar", m_report, m_filtros); });
    m_report.SetTitle([this] { return PeriodTitle("REPORTE DE TIPO DE CAMBIO DE DOLAR", m_filtros); });
    m_report.SetPdf({"rvalordolar.pdf", ReportPage::Portrait, ReportWriter::Table, {"FECHA", "TIPO DE CAMBIO"},
                     {60, 60}, {1, 1}});
    m_report.SetCsv("rvalordolar.csv", "FECHA|TIPO DE CAMBIO");
    m_report.Finish();
    // The grid takes over the attribute, so it must not be released here. Column 1 is the rate;
    // the date keeps its own alignment.
    auto* right = new wxGridCellAttr;
    right->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_report.Grid()->SetColAttr(1, right);
}
