// The pieces the accrual windows share.
#include "accounting/Devengamiento.h"
#include "common/Command.h"
#include "common/Session.h"

namespace devengamiento {

// The two accrual layouts differ only in the filter column count, the PDF id and the F1 id;
// without a PDF its id is -1.
ReportFrameLayout FrameLayout(int helpId, bool pdf)
{
    ReportFrameLayout layout;
    // Seven is what AddMonthFilters puts in the row: three labels, the branch choice, the year,
    // the period and the blank. A control added there needs this count raised with it, or the row
    // no longer fits.
    layout.filterColumns = pdf ? 5 : 7; // one row of filters
    layout.refreshId = kActualizar;
    layout.branchId = kSucursal;
    layout.pdfId = pdf ? kPdf : -1;
    layout.csvId = kCsv;
    layout.helpId = helpId;
    layout.helpTopic = 263;
    layout.gridSize = wxSize(1130, 400);
    layout.gridGrows = true;
    return layout;
}

void AddGuardarTool(ReportDialogFrame& report, std::function<void()> handler)
{
    report.AddTool(kGuardar, " F10-Guardar", "Guardar", "guardar", std::move(handler));
}

namespace {

MonthFilters AddMonthFilters(ReportDialogFrame& report)
{
    MonthFilters filters;
    report.AddLabel("Sucursal:");
    report.AddBranchChoice();
    report.AddLabel("     Ejercicio:");
    filters.ejercicio = report.AddYearField();
    report.AddLabel("     Periodo:");
    filters.periodo = report.AddPeriodField();
    report.AddBlank();
    return filters;
}

} // namespace

MonthFilters BuildMonthWindow(ReportDialogFrame& report, const MonthWindow& window)
{
    const MonthFilters filters = AddMonthFilters(report);
    report.SetColumns(window.columns);
    // The query outlives this call, so it keeps the format pointer and a copy of the two field
    // pointers, not the window reference. The text behind the pointer must last as long as the
    // report.
    const char* format = window.query;
    report.SetQuery([&report, filters, format] {
        // Filters are read each time the query is built, so it takes what the fields hold then.
        return FormatCommand(format, report.BranchId(), ReportNumber(filters.ejercicio->GetValue()),
                             ReportNumber(filters.periodo->GetValue()));
    });
    report.SetCsv(window.csvFile, window.csvHeader);
    AddGuardarTool(report, [] { LogLine("Guardando devengamiento"); });
    report.Finish();
    return filters;
}

MonthDialog::MonthDialog(wxWindow* parent, const wxString& title, const MonthWindow& window)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_report(this, FrameLayout(kAyudaMes, false))
{
    m_mes = BuildMonthWindow(m_report, window);
}

} // namespace devengamiento
