// The federation analytic reports' shared window.
#include "reports/regulatory/AnaliticoFederacion.h"
#include "common/Command.h"
#include "common/report/ReportFilters.h"
#include <string>

ReportFrameLayout AnaliticoLayout(const wxSize &gridSize)
{
    ReportFrameLayout layout;
    layout.pdfId = -1;
    layout.helpId = 10009;
    layout.helpTopic = 263;
    layout.gridSize = gridSize;
    // Tens of thousands of loans refresh in about the time of their query.
    layout.rowsFromResult = true;
    return layout;
}

std::pair<wxTextCtrl *, wxTextCtrl *> BuildAnalitico(ReportDialogFrame &report,
                                                     const std::vector<std::pair<const char *, const char *>> &columns,
                                                     const char *function, const wxString &csvFile,
                                                     const std::vector<int> &widths)
{
    const std::pair<wxTextCtrl *, wxTextCtrl *> fields = report.AddBranchYearPeriod();
    CsvLayout csv;
    std::vector<ReportColumn> shown = CaptionedColumns(columns, csv);
    for (size_t c = 0; c < widths.size() && c < shown.size(); ++c) shown[c].width = widths[c];
    report.SetColumns(shown);
    // Every line carries every field, whatever the function returns; the file is written without a line.
    csv.columns = static_cast<int>(columns.size());
    csv.echo = false;
    const std::string format = std::string("select * from ") + function + "(%i, %i, %i);";
    wxTextCtrl *year = fields.first;
    wxTextCtrl *period = fields.second;
    ReportDialogFrame *frame = &report;
    report.SetQuery([frame, format, year, period] {
        return FormatCommand(format.c_str(), frame->BranchId(), ReportNumber(year->GetValue()),
                             ReportNumber(period->GetValue()));
    });
    report.SetCsv(csvFile, csv);
    report.Finish();
    return fields;
}
