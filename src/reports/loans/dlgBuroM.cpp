// dlgBuroM: the company credit-bureau report, on the shared report frame. The refresh fills the row store
// with rburom's 102 columns, the header row first, and builds the tape from the same rows.
#include "reports/loans/dlgBuroM.h"
#include "common/Command.h"
#include "common/Text.h"
#include "common/report/ReportFiles.h"
#include "reports/loans/BuroMTape.h"
#include "reports/loans/LoanReportLayout.h"

namespace {

ReportFrameLayout BuroMLayout()
{
    ReportFrameLayout layout = BureauLayout(dlgBuroM::kAyuda);
    layout.editableGrid = true;
    layout.toolOrder = {dlgBuroM::kActualizar, dlgBuroM::kCsv, dlgBuroM::kCinta};
    return layout;
}

// "rmorales.csv": an empty first line, then every row of the store, the header row included.
CsvLayout CsvFile()
{
    CsvLayout csv;
    csv.echoText = "Generando archivo CSV";
    return csv;
}

} // namespace

dlgBuroM::dlgBuroM(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte para buro de credito PM", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      DateReportParts(this, BuroMLayout())
{
    m_fecha = m_report.AddBranchDate(10009);

    std::vector<ReportColumn> columns;
    for (const char* caption : kBuroMCaptions) columns.push_back({wxString::FromUTF8(caption), 100});
    m_report.SetColumns(std::move(columns));
    m_report.SetQuery([this] {
        return FormatCommand("select * from rburom(%i, '%s');", m_report.BranchId(), ReportDate(m_fecha).TextoSQL);
    });
    m_report.SetCsv("rmorales.csv", CsvFile());
    m_report.AddTool(kCinta, " Cinta", "Cinta", "layout", [this] { WriteTape(); });
    // A refresh that fails leaves no tape of the one before.
    m_report.SetBeforeFill([this] { m_tape.clear(); });
    m_report.SetAfterFill([this] {
        const ReportRowStore& rows = m_report.Rows();
        m_tape.push_back(BuildBuroMTape(static_cast<int>(rows.size()), [&rows](int r, int c) {
            const ReportRow& row = rows[static_cast<size_t>(r)];
            return c < static_cast<int>(row.size()) ? ToLatin1CString(row[static_cast<size_t>(c)]) : std::string();
        }));
    });
    m_report.Finish();
}

bool dlgBuroM::WriteTape()
{
    std::string bytes;
    for (const std::string& line : m_tape) bytes += line + "\r\n";
    return ReportBytesFile("cintaPM.txt", bytes);
}
