// dlgRValidacionCifras on rvalidacioncifras, composed on the shared report frame.
#include "reports/financial/dlgRValidacionCifras.h"
#include "common/Command.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"
#include <string>
#include <tuple>

namespace {

// Describes a report of one text column and eight figures to the shared frame. The constructor
// builds the column list once and uses it twice, for the grid and for the PDF headings, while the
// CSV header is written out apart and must be changed with it.
ReportFrameLayout FrameLayout()
{
    ReportFrameLayout layout;
    layout.accelerators = false;
    layout.branchFromPick = true;
    layout.refreshLabel = " Actualizar";
    layout.gridSize = wxSize(900, 400);
    return layout;
}

} // namespace

dlgRValidacionCifras::dlgRValidacionCifras(wxWindow *parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Validación de Cifras"), wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      MonthReportParts(this, FrameLayout())
{
    std::tie(m_ejercicio, m_periodo) = m_report.AddBranchYearPeriod();

    std::vector<ReportColumn> columns{{"Concepto", 250}};
    // k is both the number in the caption and the result column: "Periodo 1" reads column 1, since
    // "Concepto" holds column 0. The six periods end at 6, so the two columns after them read 7
    // and 8.
    for (int k = 1; k <= 6; ++k)
        columns.push_back(RightTextColumn(wxString::Format("Periodo %d", k), k, 90));
    columns.push_back(RightTextColumn("Presupuesto", 7, 90));
    columns.push_back(RightTextColumn(wxString::FromUTF8("Variación"), 8, 90));
    m_report.SetColumns(columns);
    m_report.SetQuery([this] {
        return FormatCommand("select * from rvalidacioncifras(%i,%i,%i);", m_report.BranchId(),
                             ReportNumber(m_ejercicio->GetValue()), ReportNumber(m_periodo->GetValue()));
    });
    m_report.SetTitle([this] {
        return YearPeriodTitle("VALIDACION DE CIFRAS DEL", m_ejercicio, m_periodo, Sucursal());
    });
    std::vector<wxString> titles;
    for (const ReportColumn &c : columns)
        titles.push_back(c.caption);
    // Nine entries in each list, to match the captions gathered above; the widths add up to 40 + 8
    // × 20 = 200.
    m_report.SetPdf({"validacioncifras.pdf",
                     ReportPage::Portrait,
                     ReportWriter::Table,
                     titles,
                     {40, 20, 20, 20, 20, 20, 20, 20, 20},
                     {0, 2, 2, 2, 2, 2, 2, 2, 2}});
    m_report.SetCsv("validacioncifras.csv",
                    wxString::FromUTF8("Concepto|Periodo 1|Periodo 2|Periodo 3|Periodo 4|Periodo 5|Periodo 6|"
                                       "Presupuesto|Variación"));
    m_report.Finish();
}
