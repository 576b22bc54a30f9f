// The loan report windows' shared frame and CSV layouts.
#include "reports/loans/LoanReportLayout.h"
#include "common/report/ReportWindowParts.h"

ReportFrameLayout LoanListingLayout(int helpId)
{
    ReportFrameLayout layout = HelpReportLayout(helpId, 263, wxSize(1000, 400));
    // Tens of thousands of loans: each text is made when the grid draws it or an export writes it.
    layout.rowsFromResult = true;
    return layout;
}

ReportFrameLayout NoPdfLayout(int helpId, int helpTopic, const wxSize& gridSize)
{
    ReportFrameLayout layout = HelpReportLayout(helpId, helpTopic, gridSize);
    layout.pdfId = -1;
    return layout;
}

ReportFrameLayout BureauLayout(int helpId)
{
    ReportFrameLayout layout = NoPdfLayout(helpId, 533);
    layout.refreshLog = RefreshLog::Before;
    return layout;
}

CsvLayout SilentCsv(const wxString& header)
{
    CsvLayout csv;
    csv.header = header;
    csv.echo = false;
    return csv;
}
