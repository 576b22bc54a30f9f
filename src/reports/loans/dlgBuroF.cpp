// dlgBuroF: the natural-person credit-bureau report, on the shared report frame. The refresh fills the row
// store with rburof's 60 columns (50 shown, the trailer's 10 kept for the tape) and builds the tape from it.
#include "reports/loans/dlgBuroF.h"
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Text.h"
#include "common/report/ReportFiles.h"
#include "reports/loans/BuroFTape.h"
#include "reports/loans/LoanReportLayout.h"

namespace {

// Fills the row store from one query and turns it into a tape and two CSV files. Each refresh
// clears the old tape state, stores the rows and then builds the tape; the Cinta tool later writes
// what that build left, without querying again. m_tape and m_tapeRefused carry the outcome between
// the two: a refused build leaves a message and no entry.
ReportFrameLayout BuroFLayout()
{
    ReportFrameLayout layout = BureauLayout(dlgBuroF::kAyuda);
    layout.toolOrder = {dlgBuroF::kActualizar, dlgBuroF::kCsvExcel, dlgBuroF::kCinta, dlgBuroF::kCsv};
    return layout;
}

// The Excel file opens with kBuroFExcelHeader and keeps the default separator; the plain one has
// no header line and uses commas.
CsvLayout CsvFile(bool excel)
{
    CsvLayout csv;
    csv.columns = 50; // the trailer's columns serve the tape alone
    csv.echoText = "Generando archivo CSV";
    if (excel) {
        csv.header = kBuroFExcelHeader;
    } else {
        csv.headerLine = false;
        csv.separator = ",";
    }
    return csv;
}

} // namespace

dlgBuroF::dlgBuroF(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte para buro de credito PF", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      DateReportParts(this, BuroFLayout())
{
    m_fecha = m_report.AddBranchDate(10009);

    std::vector<ReportColumn> columns;
    for (const char* caption : kBuroFCaptions) columns.push_back({caption, 100});
    // Added after the captioned columns, so their indexes stay 50 to 59 as in rburof's row; inGrid
    // = false keeps them off the grid.
    for (int c = 50; c < 60; ++c) {
        ReportColumn trailer;
        trailer.inGrid = false;
        columns.push_back(trailer);
    }
    m_report.SetColumns(std::move(columns));
    m_report.SetQuery([this] {
        return FormatCommand("select * from rburof(%i, '%s');", m_report.BranchId(), ReportDate(m_fecha).TextoSQL);
    });
    m_report.SetCsv("rburof.csv", CsvFile(false));
    m_report.AddTool(kCsvExcel, " CSV Excel", "CSV Excel", "csv", [this] { WriteCsvExcel(); });
    m_report.AddTool(kCinta, " Cinta", "Cinta", "layout", [this] { WriteTape(); });
    // A refresh that fails leaves no tape of the one before.
    m_report.SetBeforeFill([this] {
        m_tape.clear();
        m_tapeRefused.clear();
    });
    m_report.SetAfterFill([this] { BuildTape(); });
    m_report.Finish();
}

void dlgBuroF::BuildTape()
{
    const ReportRowStore& rows = m_report.Rows();
    BuroFTape tape = BuildBuroFTape(static_cast<int>(rows.size()), [&rows](int r, int c) {
        const ReportRow& row = rows[static_cast<size_t>(r)];
        // A short row gives empty text: asked for column 55 of a 50-value row, it returns ""
        // instead of reading past the end.
        return c < static_cast<int>(row.size()) ? ToLatin1CString(row[static_cast<size_t>(c)]) : std::string();
    });
    if (!tape.Built()) {
        // Kept as well as shown, so WriteTape can repeat the reason until the next refresh clears
        // it.
        m_tapeRefused = tape.error;
        ShowErrorBox(tape.error);
        return;
    }
    m_tape.push_back(std::move(tape.text));
}

bool dlgBuroF::WriteTape()
{
    if (!m_tapeRefused.empty()) {
        ShowErrorBox(m_tapeRefused);
        return false;
    }
    std::string bytes;
    // Entries are stored without a line end, so CR LF is added only here.
    for (const std::string& line : m_tape) bytes += line + "\r\n";
    return ReportBytesFile("rburof_cinta.txt", bytes);
}

bool dlgBuroF::WriteCsvExcel() { return ReportCsvFile("rburof_excel.csv", CsvFile(true), m_report.Rows()); }
