// The month and branch columns of the statements in columns.
#include "reports/financial/StatementReports.h"
#include "common/Command.h"
#include "common/Result.h"
#include "common/report/ReportFilters.h"
#include "common/Session.h"
#include "common/Text.h"

namespace {

// Supplies the column sets, PDF layouts and CSV headers of the statements in columns, and the
// refresh of those by branch. The month half keeps no state: the grid columns, PDF titles and CSV
// header are built from the same thirteen captions, so they agree. The branch half reads the
// active branches once, in SetStatement, which fixes both the columns and the list of ids in the
// window. Its refresh callback later sends the statement with the filters as they stand and uses
// that list to place the blocks, so ids and columns must keep the same order.
const char *const kMonths[] = {"ENERO",  "FEBRERO",    "MARZO",   "ABRIL",     "MAYO",      "JUNIO", "JULIO",
                               "AGOSTO", "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE", "CIERRE"};

// The PDF of a statement in columns: the captions 40 mm on the left, 12 mm a value column on the right.
ReportPdfLayout StatementPdf(const wxString &file, const std::vector<wxString> &titles)
{
    ReportPdfLayout pdf;
    pdf.fileName = file;
    pdf.page = ReportPage::Landscape2;
    pdf.writer = ReportWriter::TableL2;
    pdf.titles = titles;
    // The first column is overwritten after both lists are filled, so titles must hold at least
    // the caption entry; the callers here start it with " ".
    pdf.widths.assign(titles.size(), 12);
    pdf.aligns.assign(titles.size(), 2);
    pdf.widths[0] = 40;
    pdf.aligns[0] = 0;
    return pdf;
}

} // namespace

ReportFrameLayout StatementLayout(bool smallIds, int helpId, int helpTopic, const wxSize &gridSize)
{
    ReportFrameLayout layout = smallIds ? SmallIdReportLayout() : ReportFrameLayout();
    layout.helpId = helpId;
    layout.helpTopic = helpTopic;
    layout.refreshLog = RefreshLog::Before;
    layout.gridSize = gridSize;
    return layout;
}

std::vector<ReportColumn> MonthStatementColumns(int captionWidth, int width, int lastWidth)
{
    std::vector<ReportColumn> columns{{" ", captionWidth}};
    // The test for the last caption compares pointers, which works because the loop copies them
    // out of kMonths itself. With the caption column the result has 1 + 13 = 14 entries.
    for (const char *month : kMonths)
        columns.push_back({month, month == kMonths[12] ? lastWidth : width, ReportCell::Amount});
    return columns;
}

wxString YearStatementParts::YearTitle(const wxString &what) const
{
    return what + wxString::Format(" x EJERCICIO %i - ", ReportNumber(m_ejercicio->GetValue())) +
           Sucursal()->GetValue();
}

void SetMonthStatementFiles(ReportDialogFrame &report, const wxString &pdfFile, const wxString &csvFile)
{
    std::vector<wxString> titles{" "};
    wxString header = " ";
    for (const char *month : kMonths) {
        titles.push_back(month);
        // The bar goes before each caption, so the header ends without one, unlike the branch
        // header.
        header += wxString("|") + month;
    }
    report.SetPdf(StatementPdf(pdfFile, titles));
    report.SetCsv(csvFile, header);
}

namespace {

void SetBranchStatementColumns(ReportDialogFrame &report, const std::vector<ReportBranch> &branches,
                               const wxString &pdfFile, const wxString &csvFile, const wxString &csvEcho,
                               std::vector<int32_t> &ids)
{
    std::vector<ReportColumn> columns{{" ", 300}};
    std::vector<wxString> titles{" "};
    CsvLayout csv;
    // The leading bar leaves the caption cell empty. Two branches A and B give "|A|B|".
    csv.header = "|";
    csv.echoText = csvEcho;
    // Cleared and refilled in the same pass as the columns, so ids[i] belongs to column i + 1.
    ids.clear();
    for (const ReportBranch &b : branches) {
        const wxString name = FromLatin1(b.Nombre);
        columns.push_back({name, 100, ReportCell::Amount});
        titles.push_back(name);
        csv.header += name + "|";
        ids.push_back(b.SucursalID);
    }
    report.SetColumns(columns);
    report.SetPdf(StatementPdf(pdfFile, titles));
    report.SetCsv(csvFile, csv);
}

ReportRows BranchStatementRows(const std::string &call, const std::vector<int32_t> &ids)
{
    RunCommand(call, Echo::Bare);
    // The rows must be built before the session result is set to null, since they are read from
    // it.
    ReportRows rows = ReportBlockRows(SessionResult, ids.size(), &ids);
    SetSessionResult(nullptr);
    return rows;
}

} // namespace

void BranchStatementParts::SetStatement(const wxString &pdfFile, const wxString &csvFile, const char *call,
                                        const wxString &titleHead)
{
    const std::vector<ReportBranch> branches = ActiveReportBranches();
    // The extra one is the caption column: three branches log 4.
    LogLine(std::to_string(branches.size() + 1));
    SetBranchStatementColumns(m_report, branches, pdfFile, csvFile, "Generando archivo CSV", m_sucursales);
    // Only the pointer in call is captured, so the text must live as long as the window; a string
    // literal does. The fields are read at each refresh.
    m_report.SetOwnFill([this, call] {
        return BranchStatementRows(FormatCommand(call, ReportNumber(m_ejercicio->GetValue()),
                                                 ReportNumber(m_periodo->GetValue()), m_miles->GetValue() ? 1 : 0),
                                   m_sucursales);
    });
    m_report.SetTitle([this, titleHead] {
        return titleHead + wxString::Format(" EJERCICIO %i PERIODO %i", ReportNumber(m_ejercicio->GetValue()),
                                            ReportNumber(m_periodo->GetValue()));
    });
}
