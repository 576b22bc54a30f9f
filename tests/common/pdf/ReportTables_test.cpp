// The table writers on the recording: page breaks, title rows, the totals rule, sub-totals, the landscape and
// statement tables and the signature blocks.
#include <gtest/gtest.h>
#include "common/Globals.h"
#include "common/Text.h"
#include "common/pdf/ReportTables.h"
#include "PdfTestTools.h"

namespace {

// Runs each table writer on a document that records its drawing, then checks where the cells fell,
// in what font and on which page. The portrait and statement writers count rows in the document's
// Renglon, so a heading and the table after it share one limit of 80 rows a page. The landscape
// writers keep their own count of 60 and leave Renglon alone. Most checks sort the cells of a page
// by height and border into titles, data and rules; the statement pages start higher up and are
// searched by text and position instead.
const std::vector<wxString> kTitles = {"CLAVE", "NOMBRE", "SALDO"};
// One width in millimetres per column; titles, rows and aligns must have the same number of
// columns.
const ColumnWidths kWidths = {20, 60, 25};
// Alignment codes per column: the tests below see 2 come out as right and 1 as centred.
const ColumnAligns kAligns = {0, 0, 2};

// Rows are numbered from 0, so the last of n rows is n-1; the tests find a row again by the text
// in its first column.
ReportRows MakeRows(int n, const char* prefix = "r")
{
    ReportRows rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({wxString::Format("%s%d", prefix, i), wxString::Format("nombre %d", i), "1,000.00"});
    return rows;
}

// What one page holds, by the shape of its cells (the header's cells are all higher than 3 mm or above y 22).
struct PageShape
{
    // These hold single cells in drawing order, so with three columns row r starts at index 3 * r.
    std::vector<PdfRecordedOp> titles, data, rules;
};

PageShape ShapeOf(const PdfDocument& doc, int page)
{
    PageShape shape;
    for (const PdfRecordedOp& c : CellsOf(doc, page)) {
        if (c.y < 22) continue; // header
        // Height is what tells the kinds apart: a sub-total row also has a top border, but at 3 mm
        // it still counts as data, and a rule is an empty cell of 2 mm. Cells of another shape are
        // left out.
        if (c.h == 5 && c.border == (PDF_BORDER_TOP | PDF_BORDER_BOTTOM))
            shape.titles.push_back(c);
        else if (c.h == 3)
            shape.data.push_back(c);
        else if (c.h == 2 && c.border == PDF_BORDER_TOP && c.text.empty())
            shape.rules.push_back(c);
    }
    return shape;
}

// What one table length should give: the pages, the rows on each of them, and whether a rule is
// drawn anywhere.
struct TableCase
{
    int rows;
    int pages;
    std::vector<int> rowsPerPage;
    bool rule;
};

TEST(ReportTables, PrintReportTableBreaksEvery80RowsAndRulesOffTheLastRow)
{
    // The lengths sit on the edges: no rows start no page, a single row has no row before it to
    // rule off, 80 rows just fill a page and 81 spill one row onto the next.
    const TableCase cases[] = {
        {0, 0, {}, false}, {1, 1, {1}, false}, {2, 1, {2}, true}, {80, 1, {80}, true}, {81, 2, {80, 1}, true},
    };
    for (const TableCase& tc : cases) {
        SCOPED_TRACE(tc.rows);
        pdfReporte report("T");
        // The table goes on counting from Renglon, so a new report starts it at 0.
        report.Renglon = 0;
        PrintReportTable(kTitles, MakeRows(tc.rows), kWidths, kAligns, 3, report);
        EXPECT_EQ(report.PageNo(), tc.pages);
        EXPECT_EQ(report.Renglon, tc.rows);
        bool ruled = false;
        for (int page = 1; page <= tc.pages; ++page) {
            PageShape shape = ShapeOf(report, page);
            ASSERT_EQ(shape.titles.size(), 3u);
            EXPECT_DOUBLE_EQ(shape.titles[0].y, 22);
            EXPECT_EQ(shape.titles[1].text, "NOMBRE");
            EXPECT_EQ(shape.titles[1].align, PDF_ALIGN_CENTER);
            EXPECT_DOUBLE_EQ(shape.titles[0].size, 5);
            // Three cells a row: with 81 rows, 240 cells on page 1 and 3 on page 2.
            EXPECT_EQ(shape.data.size(), 3u * tc.rowsPerPage[page - 1]);
            // The title row takes 5 mm from 22, so the first data row is at 27 on each page.
            EXPECT_DOUBLE_EQ(shape.data.front().y, 27);
            EXPECT_DOUBLE_EQ(shape.data.front().size, 5);
            EXPECT_EQ(shape.data[2].align, PDF_ALIGN_RIGHT);
            EXPECT_EQ(shape.data.front().border, PDF_BORDER_NONE);
            if (!shape.rules.empty()) {
                ruled = true;
                ASSERT_EQ(shape.rules.size(), 3u);
                // Right under the next-to-last row; the last row, when on the same page, 2 mm below the rule.
                size_t before = 0;
                while (before + 3 < shape.data.size() && shape.data[before + 3].y < shape.rules[0].y) before += 3;
                // The loop above stops at the last row that lies over the rule. With 80 rows that
                // is r78 at 27 + 78 * 3 = 261, with the rule at 264 and r79 at 266.
                EXPECT_EQ(shape.data[before].text, "r" + std::to_string(tc.rows - 2));
                EXPECT_DOUBLE_EQ(shape.rules[0].y, shape.data[before].y + 3);
                // With 81 rows the rule closes page 1 under r79, and the last row stands on page 2
                // without a rule above it, so there is nothing to compare here.
                if (before + 3 < shape.data.size()) {
                    EXPECT_DOUBLE_EQ(shape.data[before + 3].y, shape.rules[0].y + 2);
                    EXPECT_EQ(shape.data[before + 3].text, "r" + std::to_string(tc.rows - 1));
                }
            }
        }
        EXPECT_EQ(ruled, tc.rule);
        if (tc.rows == 81) {
            EXPECT_EQ(ShapeOf(report, 2).data[0].text, "r80");
        }
    }
}

TEST(ReportTables, HeadingRowsShareThePageLimitWithTheTableAfterThem)
{
    pdfReporte report("TABLA DE AMORTIZACION INDIVIDUAL");
    ReportRows headings = {{"CLAVE:", "0001"}, {"PRESTAMO:", "P-01"}, {"NOMBRE:", "ANA"}};
    // The heading rows are written in whatever font the document has, unlike the table, which sets
    // its own size 5.
    report.SetFont("Arial", "", 7);
    PrintReportRows(report, headings, {30, 50}, {0, 0}, 2);
    EXPECT_EQ(report.Renglon, 3);
    EXPECT_EQ(report.PageNo(), 1);
    // Three headings and 80 rows make 83 counted lines, so page 1 takes 77 of the rows and page 2
    // the last three, from r77 on.
    PrintReportTable(kTitles, MakeRows(80), kWidths, kAligns, 3, report);
    EXPECT_EQ(report.PageNo(), 2);
    EXPECT_EQ(report.Renglon, 83);

    PageShape first = ShapeOf(report, 1);
    // Headings at 22, 25 and 28 in the document's font, the title row right under them.
    ASSERT_GE(first.data.size(), 6u);
    EXPECT_EQ(first.data[0].text, "CLAVE:");
    EXPECT_DOUBLE_EQ(first.data[0].y, 22);
    EXPECT_DOUBLE_EQ(first.data[0].size, 7);
    // With two columns, index 4 is the first cell of the third heading, at 22 + 2 * 3 = 28.
    EXPECT_DOUBLE_EQ(first.data[4].y, 28);
    ASSERT_EQ(first.titles.size(), 3u);
    // The headings end at 31, and the title row follows on the same page without a gap.
    EXPECT_DOUBLE_EQ(first.titles[0].y, 31);
    EXPECT_EQ(first.data.size(), 6u + 3u * 77);
    PageShape second = ShapeOf(report, 2);
    EXPECT_EQ(second.titles.size(), 3u);
    EXPECT_EQ(second.data.size(), 3u * 3);
    EXPECT_EQ(second.data[0].text, "r77");
}

TEST(ReportTables, PrintReportRowsWithoutRowsAddsNothing)
{
    pdfReporte report("T");
    // A count left over from earlier work: the writer sets it back to 0 even when it has no rows
    // to print.
    report.Renglon = 12;
    PrintReportRows(report, {}, {30}, {0}, 1);
    EXPECT_EQ(report.Renglon, 0);
    EXPECT_EQ(report.PageNo(), 0);
}

TEST(ReportTables, SubtotalRowsAndTheLastRowPrintBold)
{
    pdfReporte report("T");
    report.Renglon = 0;
    // Just row B counts as a sub-total: the text must be in the second column, in capitals and
    // without a trailing blank. C, the fourth row and D each miss one of these.
    ReportRows rows = {{"A", "x", "1"},         {"B", "SUB-TOTAL", "2"}, {"C", "sub-total", "3"},
                       {"SUB-TOTAL", "y", "4"}, {"D", "SUB-TOTAL ", "5"}, {"SUMAS", "-", "15"}};
    // The last argument is the regular font size, 7; bold rows print one size larger.
    PrintReportTableSubtotals(report, kTitles, rows, kWidths, kAligns, 3, 7);
    PageShape shape = ShapeOf(report, 1);
    ASSERT_EQ(shape.titles.size(), 3u);
    EXPECT_DOUBLE_EQ(shape.titles[0].size, 7);
    EXPECT_FALSE(shape.titles[0].bold);
    ASSERT_EQ(shape.data.size(), 18u);
    for (size_t r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const PdfRecordedOp& cell = shape.data[r * 3 + 2];
        bool subtotal = r == 1;
        // The last row is bold because of its place, not its text, and it gets no top border of
        // its own.
        bool bold = subtotal || r == 5;
        EXPECT_EQ(cell.bold, bold);
        EXPECT_DOUBLE_EQ(cell.size, bold ? 8 : 7);
        EXPECT_EQ(cell.border, subtotal ? PDF_BORDER_TOP : PDF_BORDER_NONE);
    }
    EXPECT_EQ(shape.rules.size(), 3u);
    // Index 15 is the first cell of the sixth row, and the rule fills the 2 mm above it.
    EXPECT_DOUBLE_EQ(shape.rules[0].y, shape.data[15].y - 2);
    EXPECT_FALSE(report.IsBold()); // left as its last step set it: regular after the last row
}

TEST(ReportTables, ATitleRowRepeatedJustBeforeTheLastRowTakesItsBoldFont)
{
    pdfReporte report("T");
    report.Renglon = 0;
    // 81 rows leave the last one alone on page 2. Its bold font, size 6 + 1, is already set when
    // the page breaks, so the titles repeated there are drawn with it.
    PrintReportTableSubtotals(report, kTitles, MakeRows(81), kWidths, kAligns, 3, 6);
    ASSERT_EQ(report.PageNo(), 2);
    PageShape second = ShapeOf(report, 2);
    ASSERT_EQ(second.titles.size(), 3u);
    EXPECT_TRUE(second.titles[0].bold);
    EXPECT_DOUBLE_EQ(second.titles[0].size, 7);
    EXPECT_FALSE(ShapeOf(report, 1).titles[0].bold);
}

TEST(ReportTables, TrialBalanceRulesOffTheLastSevenRows)
{
    // Six rows are one too few for a rule, seven put it right under the first row, and ten put it
    // under the fourth.
    for (int n : {6, 7, 10}) {
        SCOPED_TRACE(n);
        pdfReporte report("BALANZA");
        report.Renglon = 0;
        ReportRows rows;
        for (int i = 0; i < n; ++i)
            rows.push_back({wxString::Format("%d", i), i == n - 2 ? "SUB-TOTAL" : "cuenta", "1", "2", "3", "4"});
        PrintTrialBalanceTable(report, {"CUENTA", "NOMBRE", "INICIAL", "CARGOS", "ABONOS", "FINAL"},
                               rows, {25, 60, 25, 25, 25, 25}, {0, 0, 2, 2, 2, 2});
        PageShape shape = ShapeOf(report, 1);
        ASSERT_EQ(shape.data.size(), 6u * n);
        if (n < 7) {
            EXPECT_TRUE(shape.rules.empty());
            EXPECT_FALSE(shape.data[0].bold);
            continue;
        }
        ASSERT_EQ(shape.rules.size(), 6u);
        // Six rows remain below the rule: for ten rows it follows row 3, and rows 4 to 9 come
        // after it.
        int after = n - 7; // the rule follows this row
        EXPECT_DOUBLE_EQ(shape.rules[0].y, shape.data[after * 6].y + 3);
        for (int r = 0; r < n; ++r) {
            SCOPED_TRACE(r);
            // Bold falls on the row just under the rule and on the sub-total: rows 1 and 5 of
            // seven, rows 4 and 8 of ten. The last row stays regular here.
            bool bold = r == after + 1 || r == n - 2;
            EXPECT_EQ(shape.data[r * 6].bold, bold);
            EXPECT_DOUBLE_EQ(shape.data[r * 6].size, bold ? 7 : 6);
            EXPECT_EQ(shape.data[r * 6].border, r == n - 2 ? PDF_BORDER_TOP : PDF_BORDER_NONE);
        }
    }
}

TEST(ReportTables, LandscapeTablesBreakEvery60RowsOnANewPageWhateverRenglonSays)
{
    // Variant 0 is the regular landscape table at size 6, variant 1 the smaller one at size 4.5 in
    // bold.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        pdfReporteL wide("L");
        pdfReporteL2 small("L2");
        ReportDocument& report = variant ? static_cast<ReportDocument&>(small) : wide;
        report.AddPage(); // a page begun before: the table still starts on a new one
        // A value that no page limit would give, so it shows that the table neither uses the
        // counter nor changes it.
        report.Renglon = 7;
        if (variant)
            PrintReportTableL2(kTitles, MakeRows(61), kWidths, kAligns, 3, report);
        else
            PrintReportTableL(kTitles, MakeRows(61), kWidths, kAligns, 3, report);
        EXPECT_EQ(report.Renglon, 7);
        // The page begun before, one with 60 rows and one with the last row.
        ASSERT_EQ(report.PageNo(), 3);
        EXPECT_TRUE(ShapeOf(report, 1).data.empty());
        PageShape second = ShapeOf(report, 2), third = ShapeOf(report, 3);
        EXPECT_EQ(second.data.size(), 180u);
        EXPECT_EQ(third.data.size(), 3u);
        EXPECT_EQ(third.titles.size(), 3u);
        EXPECT_DOUBLE_EQ(second.titles[0].size, variant ? 4.5 : 6);
        EXPECT_EQ(second.titles[0].bold, variant == 1);
        EXPECT_DOUBLE_EQ(second.data[0].size, variant ? 4.5 : 6);
        EXPECT_EQ(second.data[0].bold, variant == 1);
        EXPECT_EQ(second.rules.size(), 3u); // the rule before the last row, which is on the next page
        EXPECT_TRUE(third.rules.empty());

        pdfReporteL empty("L");
        PrintReportTableL(kTitles, {}, kWidths, kAligns, 3, empty);
        EXPECT_EQ(empty.PageNo(), 0);
    }
}

TEST(ReportTables, StatementRowsAreMarkedByTheirFirstCharacter)
{
    pdfReporteEdocta statement("");
    const ColumnWidths widths = {20, 20, 20, 20, 20, 20, 20, 20};
    const ColumnAligns aligns = {0, 1, 2, 2, 2, 2, 2, 2};
    // Heading rows may have fewer cells than there are widths: these have one text each against
    // eight columns.
    PrintStatementHeading({{"CLIENTE: 0001 ANA"}, {"PERIODO: 2024/03"}}, statement, widths, aligns);
    EXPECT_EQ(statement.Renglon, 2);
    // One mark and 150 letters; the mark is taken off first, and then the text is cut to 100
    // characters.
    wxString longText(',', 1);
    longText += wxString('x', 150);
    // The first character of the first cell decides for the whole row: a comma, a full stop or a
    // hyphen marks it, and each cell then loses its own first character. A row with an empty first
    // cell is unmarked, so its ",no" keeps the comma.
    ReportRows rows = {
        {",AHORRO", ",a", ",b", ",c", ",d", ",e", ",f", ",g"},
        {".SALDO", ".a", ".b", ".c", ".d", ".e", ".f", ".g"},
        {"-TOTAL", "-a", "-b", "-c", "-d", "-e", "-f", "-g"},
        {"01/03/2024", "DEP", "1", "2", "3", "4", "5", "6"},
        {"", ",no", "1", "2", "3", "4", "5", "6"},
        {longText, "", "", "", "", "", "", ""},
    };
    PrintStatementTable(statement, {"FECHA", "CONCEPTO", "A", "B", "C", "D", "E", "F"}, rows, widths, aligns);
    // Two headings and six rows, the marked ones counted like the plain ones.
    EXPECT_EQ(statement.Renglon, 8);
    auto cells = CellsOf(statement, 1);
    // Headings: bold 8, first column only, from y 10.
    const PdfRecordedOp* heading = FindCell(cells, "CLIENTE: 0001 ANA");
    ASSERT_TRUE(heading);
    EXPECT_DOUBLE_EQ(heading->y, 10);
    EXPECT_TRUE(heading->bold);
    // The title row at once, 5 mm high, centred, no borders.
    const PdfRecordedOp* title = FindCell(cells, "CONCEPTO");
    ASSERT_TRUE(title);
    // Two headings of 3 mm from y 10 end at 16; the titles take 5 mm more, so the first row is at
    // 21.
    EXPECT_DOUBLE_EQ(title->y, 16);
    EXPECT_DOUBLE_EQ(title->h, 5);
    EXPECT_EQ(title->border, PDF_BORDER_NONE);
    EXPECT_EQ(title->align, PDF_ALIGN_CENTER);
    EXPECT_FALSE(title->bold);

    // Cells are picked by height on the page, 3 mm a row from 21, because the number of cells in a
    // row varies: an empty text in an unmarked row draws nothing. The small tolerance absorbs
    // rounding in the sums.
    auto rowCells = [&](size_t row) {
        std::vector<PdfRecordedOp> out;
        for (const PdfRecordedOp& c : cells)
            if (std::abs(c.y - (21 + 3.0 * row)) < 1e-6) out.push_back(c);
        return out;
    };
    auto first = rowCells(0);
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0].text, "AHORRO");
    EXPECT_EQ(first[1].text, "a");
    // A comma row keeps the column alignments, while the full stop row below is set to the left in
    // all eight columns, whatever they ask for.
    EXPECT_EQ(first[1].align, PDF_ALIGN_CENTER);
    for (const PdfRecordedOp& c : first) {
        EXPECT_TRUE(c.fill);
        EXPECT_TRUE(c.bold);
        EXPECT_EQ(c.fillColour, (PdfColour{100, 100, 100}));
        EXPECT_EQ(c.textColour, (PdfColour{255, 255, 255}));
    }
    auto second = rowCells(1);
    ASSERT_EQ(second.size(), 8u);
    EXPECT_EQ(second[0].text, "SALDO");
    for (const PdfRecordedOp& c : second) EXPECT_EQ(c.align, PDF_ALIGN_LEFT);
    auto third = rowCells(2);
    ASSERT_EQ(third.size(), 8u);
    EXPECT_EQ(third[7].text, "g");
    // The hyphen gives a lighter grey than the 100 of a comma row.
    EXPECT_EQ(third[7].fillColour, (PdfColour{150, 150, 150}));
    auto plain = rowCells(3);
    ASSERT_EQ(plain.size(), 8u);
    EXPECT_EQ(plain[0].text, "01/03/2024");
    for (const PdfRecordedOp& c : plain) {
        EXPECT_FALSE(c.fill);
        EXPECT_FALSE(c.bold);
        EXPECT_DOUBLE_EQ(c.size, 8);
        // The white text of the marked rows above must not carry over into a plain row.
        EXPECT_EQ(c.textColour, PdfColour{});
    }
    auto emptyFirst = rowCells(4);
    ASSERT_EQ(emptyFirst.size(), 7u); // the empty first text draws nothing
    EXPECT_EQ(emptyFirst[0].text, ",no");
    EXPECT_FALSE(emptyFirst[0].fill);
    auto cut = rowCells(5);
    ASSERT_EQ(cut.size(), 8u); // marked: the empty cells are still filled
    EXPECT_EQ(cut[0].text, std::string(100, 'x'));
    EXPECT_TRUE(cut[7].fill);
    // The last row was a marked one, so these colours show that the table puts white fill and the
    // default text back when it ends.
    EXPECT_EQ(statement.GetFillColour(), (PdfColour{255, 255, 255}));
    EXPECT_EQ(statement.GetTextColour(), PdfColour{});
}

// Heading lines and statement lines count together, 80 a page; the blank title band (5 mm) follows the
// headings and opens every page the lines start; no lines at all add no page.
TEST(ReportTables, StatementHeadingsAndLinesShareEightyLinesAPage)
{
    // The length of headingsPerPage is also the number of pages expected, so both page lists need
    // one entry for each page.
    struct Case
    {
        int headings, lines;
        std::vector<int> headingsPerPage, linesPerPage;
        std::vector<double> firstLineY; // of each page that holds lines
    };
    // With 30 headings and 100 lines, page 1 has room for 50 lines, the first at 10 + 90 + 5 =
    // 105, and page 2 starts its lines at 15. With 80 headings, page 1 is full and holds no line,
    // so there is a single first position, that of page 2.
    const Case cases[] = {
        {30, 100, {30, 0}, {50, 50}, {10 + 30 * 3 + 5, 10 + 5}},
        {0, 3, {0}, {3}, {10 + 5}},
        {80, 1, {80, 0}, {0, 1}, {10 + 5}},
        {0, 0, {}, {}, {}},
    };
    const ColumnWidths widths(8, 25);
    const ColumnAligns aligns = {0, 0, 2, 2, 2, 2, 2, 2};
    for (const Case& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.headings) + " headings, " + std::to_string(tc.lines) + " lines");
        ReportRows headings, lines;
        for (int i = 0; i < tc.headings; ++i) headings.push_back({wxString::Format("ENCABEZADO %d", i)});
        for (int i = 0; i < tc.lines; ++i)
            lines.push_back({"01/03/2026", wxString::Format("MOVIMIENTO %d", i), "1", "2", "3", "4", "5", "6"});
        pdfReporteEdocta statement("");
        // The headings have a column layout of their own, one centred cell of 200 mm, apart from
        // the eight columns of the lines.
        PrintStatementHeading(headings, statement, {200}, {1});
        // Eight empty titles: the band keeps its height of 5 mm without showing any text.
        PrintStatementTable(statement, std::vector<wxString>(8), lines, widths, aligns);
        ASSERT_EQ(statement.PageNo(), static_cast<int>(tc.headingsPerPage.size()));
        size_t withLines = 0;
        for (int page = 1; page <= statement.PageNo(); ++page) {
            int headingCells = 0, lineCells = 0;
            double firstY = -1;
            for (const PdfRecordedOp& c : CellsOf(statement, page)) {
                if (c.text.rfind("ENCABEZADO", 0) == 0) {
                    ++headingCells;
                    EXPECT_TRUE(c.bold);
                    EXPECT_DOUBLE_EQ(c.w, 200);
                } else if (c.text.rfind("MOVIMIENTO", 0) == 0) {
                    ++lineCells;
                    // Keeps the position of the first line on the page; -1 means none has been
                    // seen yet.
                    if (firstY < 0) firstY = c.y;
                }
            }
            EXPECT_EQ(headingCells, tc.headingsPerPage[page - 1]) << "page " << page;
            EXPECT_EQ(lineCells, tc.linesPerPage[page - 1]) << "page " << page;
            if (lineCells > 0) {
                ASSERT_LT(withLines, tc.firstLineY.size());
                // The index moves on just for pages that hold lines, which is why a page full of
                // headings has no entry in the list.
                EXPECT_DOUBLE_EQ(firstY, tc.firstLineY[withLines++]) << "page " << page;
            }
        }
        EXPECT_EQ(statement.Renglon, tc.headings + tc.lines);
    }
}

TEST(ReportTables, SignatureBlocksStand35mmAboveTheBottom)
{
    for (int firma = 0; firma < 2; ++firma) {
        SCOPED_TRACE(firma);
        pdfReporte report("POLIZA");
        report.Renglon = 0;
        // Three rows end near the top of the page, so the positions checked below must be measured
        // from the bottom edge and not from the end of the table.
        PrintReportTable(kTitles, MakeRows(3), kWidths, kAligns, 3, report);
        if (firma)
            PrintFirmaBlock(report, {""});
        else
            PrintElaboroBlock(report, {wxString::FromUTF8("JOSÉ PÉREZ"), "otro"});
        auto cells = CellsOf(report, 1);
        const PdfRecordedOp* caption = FindCell(cells, firma ? "FIRMA:" : "ELABORO:");
        ASSERT_TRUE(caption);
        // Going down from 244.4, the caption takes 10 mm, the blank cell at 254.4 takes 5, the
        // line stands at 259.4 and the name at 264.4.
        EXPECT_NEAR(caption->y, 279.4 - 35, 1e-4);
        EXPECT_DOUBLE_EQ(caption->h, 10);
        EXPECT_TRUE(caption->italic);
        EXPECT_DOUBLE_EQ(caption->size, 7);
        EXPECT_EQ(caption->align, firma ? PDF_ALIGN_CENTER : PDF_ALIGN_LEFT);
        EXPECT_NEAR(caption->w, 215.9 - 16, 1e-4);
        const PdfRecordedOp* line = FindCell(cells, "_____________________________");
        ASSERT_TRUE(line);
        EXPECT_NEAR(line->y, 279.4 - 20, 1e-4);
        const PdfRecordedOp* blank = FindCell(cells, " ");
        ASSERT_TRUE(blank);
        EXPECT_NEAR(blank->y, 279.4 - 25, 1e-4);
        if (!firma) {
            const PdfRecordedOp* name = FindCell(cells, Latin1("JOSÉ PÉREZ"));
            ASSERT_TRUE(name);
            EXPECT_NEAR(name->y, 279.4 - 15, 1e-4);
            // Two names were passed, and the block prints the first and ignores the rest.
            EXPECT_FALSE(FindCell(cells, "otro"));
        }
    }
}

} // namespace
