// The table writers.
#include "common/pdf/ReportTables.h"
#include "common/Text.h"

namespace {

// Draws rows of ready-made texts as table cells on a report document. Renglon, kept on the
// document, ties the calls together: the heading writers set it to the number of rows they drew,
// and a counted table that finds it above zero prints its titles at the current height and goes on
// down the same page. Most page breaks come from row counts; the wrapped table measures height
// instead, and the landscape pair count for themselves and leave Renglon alone.
const int kRowsPerPage = 80;
const int kRowsPerLandscapePage = 60;
const double kWrappedBottomMargin = 10; // millimetres below the last row of a wrapped table

// Missing widths, alignments or texts read as 0, left and empty rather than past the end.
inline double Width(const ColumnWidths& widths, size_t c) { return c < widths.size() ? widths[c] : 0; }
inline int Align(const ColumnAligns& aligns, size_t c) { return c < aligns.size() ? aligns[c] : PDF_ALIGN_LEFT; }
inline const wxString& TextAt(const ReportRow& row, size_t c)
{
    // Static because a reference is returned: a local string would be gone before the caller read
    // it.
    static const wxString empty;
    return c < row.size() ? row[c] : empty;
}

// One cell per title, whatever column count the data rows use, and centred whatever the columns'
// own alignment.
void TitleRow(PdfDocument& doc, const std::vector<wxString>& titles, const ColumnWidths& widths,
              int border = PDF_BORDER_TOP | PDF_BORDER_BOTTOM)
{
    for (size_t t = 0; t < titles.size(); ++t)
        doc.Cell(Width(widths, t), 5, titles[t], border, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
    doc.Ln();
}

// Counts the row about to be written; the first of each page of kRowsPerPage starts the page and its titles.
void NextCountedRow(ReportDocument& report, const std::vector<wxString>& titles, const ColumnWidths& widths,
                    int titleBorder = PDF_BORDER_TOP | PDF_BORDER_BOTTOM)
{
    // Tested before counting, so 0, 80 and 160 open a page. After 10 heading rows the table's
    // first 70 rows share their page and the 71st, finding 80, starts the next. Title and rule
    // rows are not counted.
    if (report.Renglon % kRowsPerPage == 0) {
        report.AddPage();
        TitleRow(report, titles, widths, titleBorder);
    }
    ++report.Renglon;
}

// A thin line right under the row before, and 2 mm of space: the last (totals) row stands apart.
void RuleRow(PdfDocument& doc, const ColumnWidths& widths, int columns)
{
    for (int c = 0; c < columns; ++c) doc.Cell(Width(widths, c), 2, wxString(), PDF_BORDER_TOP, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
    doc.Ln();
}

// The columns argument decides how many cells are drawn: texts beyond it are dropped, and a short
// row is filled up with blanks.
void DataRow(PdfDocument& doc, const ReportRow& row, const ColumnWidths& widths, const ColumnAligns& aligns,
             int columns, int border = PDF_BORDER_NONE)
{
    for (int c = 0; c < columns; ++c)
        doc.Cell(Width(widths, c), 3, TextAt(row, c), border, PDF_LN_RIGHT, Align(aligns, c));
    doc.Ln();
}

// The match is exact, so other capitals or a trailing blank make it an ordinary row.
bool IsSubtotal(const ReportRow& row) { return row.size() > 1 && row[1] == "SUB-TOTAL"; }

// Sub-total rows in bold over a rule; the last totalRows rows stand apart under a rule, in bold.
void SubtotalTable(ReportDocument& report, const std::vector<wxString>& titles, const ReportRows& rows,
                   const ColumnWidths& widths, const ColumnAligns& aligns, int columns, double fontSize,
                   size_t totalRows)
{
    report.SetFont("Arial", "N", fontSize);
    // Titles for a table that continues a page; at zero the first counted row draws them with its
    // new page.
    if (report.Renglon != 0) TitleRow(report, titles, widths);
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        NextCountedRow(report, titles, widths);
        int border = PDF_BORDER_NONE;
        if (IsSubtotal(rows[i])) {
            report.SetFont("Arial", "B", fontSize + 1);
            border = PDF_BORDER_TOP;
        }
        DataRow(report, rows[i], widths, aligns, columns, border);
        report.SetFont("Arial", "N", fontSize);
        // Must follow the return to normal type above, or the bold set here would be lost before
        // the next row. With 10 rows and totalRows 1, the rule comes after i = 8 and row 9 prints
        // bold. Adding on the left avoids unsigned underflow when there are too few rows, which
        // then get no rule.
        if (i + totalRows + 1 == n) {
            RuleRow(report, widths, columns);
            report.SetFont("Arial", "B", fontSize + 1);
        }
    }
}

void EnsurePage(PdfDocument& doc)
{
    if (doc.PageNo() == 0) doc.AddPage();
}

void SignatureBlock(ReportDocument& report, const char* caption, int align, const std::vector<wxString>& texts)
{
    EnsurePage(report);
    // Measured from the bottom edge: the four cells take 10 + 5 + 5 + 5 = 25 mm and end 10 mm
    // above it.
    report.SetY(-35);
    report.SetFont("Arial", "I", 7);
    report.Cell(0, 10, caption, PDF_BORDER_NONE, PDF_LN_NEXT, align);
    report.Cell(0, 5, " ", PDF_BORDER_NONE, PDF_LN_NEXT, align);
    report.Cell(0, 5, "_____________________________", PDF_BORDER_NONE, PDF_LN_NEXT, align);
    report.Cell(0, 5, texts.empty() ? wxString() : texts[0], PDF_BORDER_NONE, PDF_LN_NEXT, align);
}

void LandscapeTable(const std::vector<wxString>& titles, const ReportRows& rows, const ColumnWidths& widths,
                    const ColumnAligns& aligns, int columns, ReportDocument& report)
{
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        // The local index makes the table open its own page even when the document already has
        // one; with no rows, no page is added.
        if (i % kRowsPerLandscapePage == 0) {
            report.AddPage();
            TitleRow(report, titles, widths);
        }
        DataRow(report, rows[i], widths, aligns, columns);
        if (i + 2 == n) RuleRow(report, widths, columns);
    }
}

} // namespace

ColumnWidths ScaleColumnWidths(const ColumnWidths& widths, double total)
{
    double sum = 0;
    for (double w : widths) sum += w;
    ColumnWidths scaled(widths);
    // Avoids dividing by zero; such widths come back unchanged. Otherwise 100, 200, 100 with a
    // total of 263 gives 65.75, 131.5, 65.75. Narrow tables are widened in the same way.
    if (sum <= 0) return scaled;
    for (double& w : scaled) w = w * total / sum;
    return scaled;
}

void PrintReportTable(const std::vector<wxString>& titles, const ReportRows& rows, const ColumnWidths& widths,
                      const ColumnAligns& aligns, int columns, ReportDocument& report)
{
    report.SetFont("Arial", "N", 5);
    if (report.Renglon != 0) TitleRow(report, titles, widths);
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        NextCountedRow(report, titles, widths);
        DataRow(report, rows[i], widths, aligns, columns);
        // True after the last row but one, so a table of a single row has no rule.
        if (i + 2 == n) RuleRow(report, widths, columns);
    }
}

void PrintReportTableWrapped(const std::vector<wxString>& titles, const ReportRows& rows, const ColumnWidths& widths,
                             const ColumnAligns& aligns, int columns, int wrapColumn, ReportDocument& report)
{
    const double lineHeight = 3;
    const double bottom = report.GetPageHeight() - kWrappedBottomMargin;
    report.SetFont("Arial", "N", 5);
    auto newPage = [&] {
        report.AddPage();
        TitleRow(report, titles, widths);
    };
    // Pages here do not follow the row count, so the document is also asked whether it has a page
    // to continue.
    if (report.Renglon != 0 && report.PageNo() > 0) TitleRow(report, titles, widths);
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        const ReportRow& row = rows[i];
        // The font has to be set before this, as the wrapping depends on the width of the letters.
        const std::vector<std::string> lines = report.WrapLines(Width(widths, wrapColumn), TextAt(row, wrapColumn));
        const double height = lineHeight * static_cast<double>(lines.size());
        // The whole row is moved if it does not fit: four lines need 12 mm, so with the bottom at
        // 269.4 a row at 260 would reach 272 and goes to a new page.
        if (report.PageNo() == 0 || report.GetY() + height > bottom) newPage();
        ++report.Renglon;
        for (size_t k = 0; k < lines.size(); ++k) {
            // Only for rows taller than a page. The first line was placed by the test above, and
            // is drawn even if the rest cannot fit.
            if (k > 0 && report.GetY() + lineHeight > bottom) newPage();
            for (int c = 0; c < columns; ++c) {
                // Wrapped lines are already byte strings, hence CellBytes. The other columns print
                // their text beside the first line and blanks after it, which keeps the wrapped
                // column in its place.
                if (c == wrapColumn)
                    report.CellBytes(Width(widths, c), lineHeight, lines[k], PDF_BORDER_NONE, PDF_LN_RIGHT, Align(aligns, c));
                else
                    report.Cell(Width(widths, c), lineHeight, k == 0 ? TextAt(row, c) : wxString(), PDF_BORDER_NONE,
                                PDF_LN_RIGHT, Align(aligns, c));
            }
            report.Ln(lineHeight);
        }
        if (i + 2 == n) RuleRow(report, widths, columns);
    }
}

void PrintReportTableSubtotals(ReportDocument& report, const std::vector<wxString>& titles, const ReportRows& rows,
                               const ColumnWidths& widths, const ColumnAligns& aligns, int columns, double fontSize)
{
    SubtotalTable(report, titles, rows, widths, aligns, columns, fontSize, 1);
}

void PrintTrialBalanceTable(ReportDocument& report, const std::vector<wxString>& titles, const ReportRows& rows,
                            const ColumnWidths& widths, const ColumnAligns& aligns)
{
    // Six columns, 6 pt type and six rows below the rule, in that order.
    SubtotalTable(report, titles, rows, widths, aligns, 6, 6, 6);
}

void PrintReportRows(ReportDocument& report, const ReportRows& rows, const ColumnWidths& widths,
                     const ColumnAligns& aligns, int columns)
{
    report.Renglon = 0;
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        if (i % kRowsPerPage == 0) report.AddPage();
        DataRow(report, rows[i], widths, aligns, columns);
    }
    // Lets the next table carry on below: after 5 rows it has room for 75 more on this page. With
    // no rows it stays 0 and the table opens its own page.
    report.Renglon = static_cast<int32_t>(n);
}

void PrintStatementHeading(const ReportRows& rows, ReportDocument& report, const ColumnWidths& widths,
                           const ColumnAligns& aligns)
{
    report.Renglon = 0;
    report.SetFont("Arial", "B", 8);
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        if (i % kRowsPerPage == 0) report.AddPage();
        report.Cell(Width(widths, 0), 3, TextAt(rows[i], 0), PDF_BORDER_NONE, PDF_LN_RIGHT, Align(aligns, 0));
        report.Ln();
    }
    report.Renglon = static_cast<int32_t>(n);
}

void PrintStatementTable(ReportDocument& report, const std::vector<wxString>& titles, const ReportRows& rows,
                         const ColumnWidths& widths, const ColumnAligns& aligns)
{
    const int columns = 8;
    report.SetFont("Arial", "N", 8);
    if (report.Renglon != 0) TitleRow(report, titles, widths, PDF_BORDER_NONE);
    for (const ReportRow& row : rows) {
        NextCountedRow(report, titles, widths, PDF_BORDER_NONE);
        const wxString& first = TextAt(row, 0);
        wxUniChar mark = first.empty() ? wxUniChar(' ') : first[0];
        bool marked = mark == ',' || mark == '.' || mark == '-';
        // Set only after the row is counted, since that call may draw the titles of a new page,
        // which must not take these colours.
        if (marked) {
            report.SetFont("Arial", "B", 8);
            report.SetFillColour(mark == '-' ? 150 : 100);
            report.SetTextColour(255);
        }
        for (int c = 0; c < columns; ++c) {
            wxString text = TextAt(row, c);
            int align = Align(aligns, c);
            if (marked) {
                // Every column loses its first character, not just the one holding the mark:
                // ",ABC" prints as "ABC". A marked row therefore needs a leading character in each
                // text. At most 100 characters are kept.
                text = text.Mid(1, 100);
                if (mark == '.') align = PDF_ALIGN_LEFT;
            }
            report.Cell(Width(widths, c), 3, text, PDF_BORDER_NONE, PDF_LN_RIGHT, align, marked);
        }
        if (marked) {
            // Back to black on white before the next row, or later titles and plain rows would
            // print in white.
            report.SetFillColour(255);
            report.SetTextColour(0);
        }
        report.Ln();
        report.SetFont("Arial", "N", 8);
    }
}

void PrintReportTableL(const std::vector<wxString>& titles, const ReportRows& rows, const ColumnWidths& widths,
                       const ColumnAligns& aligns, int columns, ReportDocument& report)
{
    // LandscapeTable sets no font, so this one serves both titles and rows.
    report.SetFont("Arial", "N", 6);
    LandscapeTable(titles, rows, widths, aligns, columns, report);
}

void PrintReportTableL2(const std::vector<wxString>& titles, const ReportRows& rows, const ColumnWidths& widths,
                        const ColumnAligns& aligns, int columns, ReportDocument& report)
{
    report.SetFont("Arial", "B", 4.5);
    LandscapeTable(titles, rows, widths, aligns, columns, report);
}

void PrintElaboroBlock(ReportDocument& report, const std::vector<wxString>& texts)
{
    SignatureBlock(report, "ELABORO:", PDF_ALIGN_LEFT, texts);
}

void PrintFirmaBlock(ReportDocument& report, const std::vector<wxString>& texts)
{
    SignatureBlock(report, "FIRMA:", PDF_ALIGN_CENTER, texts);
}
