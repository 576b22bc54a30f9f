// The report page classes: page set-up and the header of every page, on the recording and in real files.
#include <gtest/gtest.h>
#include "common/Globals.h"
#include "common/Text.h"
#include "common/pdf/ReportPages.h"
#include "common/pdf/ReportTables.h"
#include "support/Capture.h"
#include "PdfTestTools.h"

namespace {

// Checks what a report page carries before any body is written: size, logo, page number, date,
// company name and title. Positions and fonts are read from the operations a document records,
// while the page total, paper size and final text are read from saved PDF files. The header takes
// the name from a global and the date from the clock, so both are fixed before each test and put
// back afterwards. AddPage draws the header and leaves the cursor where the body starts, which
// depends on the page class.
class ReportPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gRazonSocial = wxString::FromUTF8("CAJA POPULAR SAN JOSÉ");
        SetTestClock(2024, 3, 15);
    }
    void TearDown() override
    {
        ResetTestClock();
        gRazonSocial.clear();
    }
};

// Recorded text is in Latin-1, so expected texts with accents are converted before they are
// compared; text read back from a saved file is compared as UTF-8 instead.
std::string L1(const char* utf8) { return Latin1(utf8); }

TEST_F(ReportPagesTest, PortraitHeaderPlacesLogoPageDateNameAndTitle)
{
    pdfReporte report(wxString::FromUTF8("SALDOS DE INVERSIÓN"));
    EXPECT_EQ(report.Renglon, 0);
    EXPECT_DOUBLE_EQ(report.GetPageWidth(), 215.9);
    EXPECT_DOUBLE_EQ(report.GetPageHeight(), 279.4);
    // With automatic breaks off, a new page comes from AddPage, and whoever writes rows has to
    // count them.
    EXPECT_FALSE(report.GetAutoPageBreak());
    report.AliasNbPages("{nb}");
    report.AddPage();
    // The body starts at y 22 in the constructor's font.
    EXPECT_DOUBLE_EQ(report.GetX(), 8);
    EXPECT_DOUBLE_EQ(report.GetY(), 22);
    EXPECT_DOUBLE_EQ(report.GetFontSize(), 7);
    EXPECT_FALSE(report.IsBold());

    auto images = OpsOf(report, 1, PdfOpKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_DOUBLE_EQ(images[0].x, 10);
    EXPECT_DOUBLE_EQ(images[0].y, 6);
    EXPECT_DOUBLE_EQ(images[0].w, 14);
    EXPECT_NE(images[0].text.find("zelvo.png"), std::string::npos);

    auto cells = CellsOf(report, 1);
    // Page number, date, name and title; the logo is recorded as an image and not as a cell.
    ASSERT_EQ(cells.size(), 4u);
    // The recording still holds the {nb} mark, which is replaced by the number of pages when the
    // file is saved.
    const PdfRecordedOp* page = FindCell(cells, L1("PÁGINA: 1/{nb}"));
    ASSERT_TRUE(page);
    EXPECT_DOUBLE_EQ(page->x, 8);
    EXPECT_DOUBLE_EQ(page->y, 5);
    // The cell spans the page between margins of 8 mm, 199.9 mm in all, so aligning right puts the
    // text at the right margin.
    EXPECT_NEAR(page->w, 215.9 - 16, 1e-4);
    EXPECT_EQ(page->align, PDF_ALIGN_RIGHT);
    EXPECT_DOUBLE_EQ(page->size, 7);
    EXPECT_FALSE(page->bold);
    const PdfRecordedOp* date = FindCell(cells, "FECHA: 15/03/2024");
    ASSERT_TRUE(date);
    EXPECT_DOUBLE_EQ(date->y, 10);
    EXPECT_EQ(date->align, PDF_ALIGN_RIGHT);
    const PdfRecordedOp* name = FindCell(cells, L1("CAJA POPULAR SAN JOSÉ"));
    ASSERT_TRUE(name);
    // 88 plus half of 30 puts the centre at 103 mm, a little left of the paper's own middle at
    // 107.95.
    EXPECT_DOUBLE_EQ(name->x, 88);
    EXPECT_DOUBLE_EQ(name->y, 5);
    EXPECT_DOUBLE_EQ(name->w, 30);
    EXPECT_EQ(name->align, PDF_ALIGN_CENTER);
    EXPECT_TRUE(name->bold);
    EXPECT_DOUBLE_EQ(name->size, 8);
    const PdfRecordedOp* title = FindCell(cells, L1("SALDOS DE INVERSIÓN"));
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->x, 88);
    EXPECT_DOUBLE_EQ(title->y, 10);
    EXPECT_TRUE(title->bold);
    EXPECT_DOUBLE_EQ(title->size, 8);
}

TEST_F(ReportPagesTest, LandscapeHeadersCentreOnTheSamePlaceAsPortrait)
{
    pdfReporteL wide("ANCHO");
    pdfReporteL2 small("CHICO");
    // The casts give both pointers one type, without which the list could not be formed from two
    // different classes.
    for (ReportDocument* doc : {static_cast<ReportDocument*>(&wide), static_cast<ReportDocument*>(&small)}) {
        EXPECT_DOUBLE_EQ(doc->GetPageWidth(), 279.4);
        EXPECT_DOUBLE_EQ(doc->GetPageHeight(), 215.9);
        doc->AddPage();
        auto cells = CellsOf(*doc, 1);
        const PdfRecordedOp* name = FindCell(cells, L1("CAJA POPULAR SAN JOSÉ"));
        const PdfRecordedOp* title = FindCell(cells, doc == &wide ? "ANCHO" : "CHICO");
        ASSERT_TRUE(name && title);
        // The centre stays at 103 although the middle of a landscape page is at 139.7, so a header
        // keeps its place when the paper is turned.
        EXPECT_DOUBLE_EQ(name->x + name->w / 2, 103);
        EXPECT_DOUBLE_EQ(title->x + title->w / 2, 103);
        EXPECT_DOUBLE_EQ(name->size, doc == &wide ? 8 : 9);
        EXPECT_DOUBLE_EQ(title->size, 8);
        // The width follows the paper, 263.4 mm here, so the page number does move out to the
        // landscape margin. The {nb} mark is written even though AliasNbPages was not called.
        EXPECT_NEAR(FindCell(cells, L1("PÁGINA: 1/{nb}"))->w, 279.4 - 16, 1e-4);
        EXPECT_DOUBLE_EQ(doc->GetY(), 22);
    }
}

TEST_F(ReportPagesTest, StatementHeaderHasNoTitleAndItsBodyStartsAt10)
{
    pdfReporteEdocta statement("NO SE IMPRIME");
    statement.AddPage();
    EXPECT_DOUBLE_EQ(statement.GetY(), 10);
    auto cells = CellsOf(statement, 1);
    // One cell fewer than on the other pages, because the title given to the constructor is not
    // drawn.
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_FALSE(FindCell(cells, "NO SE IMPRIME"));
    const PdfRecordedOp* name = FindCell(cells, L1("CAJA POPULAR SAN JOSÉ"));
    ASSERT_TRUE(name);
    EXPECT_DOUBLE_EQ(name->h, 5);
    EXPECT_TRUE(name->bold);
}

TEST_F(ReportPagesTest, PagesDoNotBreakByThemselvesAndTakeTheDateOfTheirStart)
{
    pdfReporte report("T");
    report.AddPage();
    report.SetY(270);
    // The cell would end at 290 mm on a page of 279.4 and still stays on page 1.
    report.Cell(50, 20, "pasa del borde", PDF_BORDER_NONE, PDF_LN_NEXT);
    EXPECT_EQ(report.PageNo(), 1);
    // The clock moves on between the two pages: page 1 keeps the 15th because its header was drawn
    // at its own AddPage, and page 2 reads the new date.
    SetTestClock(2024, 3, 16);
    report.AddPage();
    EXPECT_TRUE(FindCell(CellsOf(report, 1), "FECHA: 15/03/2024"));
    EXPECT_TRUE(FindCell(CellsOf(report, 2), "FECHA: 16/03/2024"));
}

TEST_F(ReportPagesTest, EveryPageOfASavedReportShowsItsNumberOutOfTheTotal)
{
    TestDirectory directory;
    const char* title = "ESTADÍSTICO DE CUENTAS AL 15/03/2024 - ÑUÑOA ¿¡";
    pdfReporte report(wxString::FromUTF8(title));
    report.AliasNbPages("{nb}");
    report.Renglon = 0;
    ReportRows rows;
    // At 80 rows a page, 200 rows fill two pages and leave 40 on the third.
    for (int i = 0; i < 200; ++i) rows.push_back({wxString::Format("%d", i), wxString::FromUTF8("Peña Ibáñez")});
    PrintReportTable({"No.", "NOMBRE"}, rows, {20, 60}, {2, 0}, 2, report);
    std::string file = OutputFile("paginas.pdf");
    ASSERT_TRUE(report.SaveAsFile(file));
    EXPECT_EQ(PdfPages(file), 3);
    // 215.9 by 279.4 mm is 612 by 792 points; a landscape file reports the same two numbers
    // swapped.
    EXPECT_NE(PdfInfo(file).find("612 x 792 pts (letter)"), std::string::npos);
    for (int page = 1; page <= 3; ++page) {
        std::string text = PdfText(file, page);
        // In the saved file the mark has become the total, so page 2 reads 2/3.
        EXPECT_NE(text.find("PÁGINA: " + std::to_string(page) + "/3"), std::string::npos) << text;
        EXPECT_NE(text.find("FECHA: 15/03/2024"), std::string::npos);
        EXPECT_NE(text.find("CAJA POPULAR SAN JOSÉ"), std::string::npos);
        EXPECT_NE(text.find(title), std::string::npos);
        EXPECT_NE(text.find("Peña Ibáñez"), std::string::npos);
    }
}

TEST_F(ReportPagesTest, AReportWithoutRowsIsOnePageWithItsHeader)
{
    TestDirectory directory;
    for (int landscape = 0; landscape < 2; ++landscape) {
        // Held through the base class because portrait and landscape are separate classes chosen
        // inside the loop.
        std::unique_ptr<ReportDocument> report;
        if (landscape)
            report.reset(new pdfReporteL(wxString::FromUTF8("CARTERA VACÍA")));
        else
            report.reset(new pdfReporte(wxString::FromUTF8("CARTERA VACÍA")));
        report->AliasNbPages("{nb}");
        if (landscape)
            PrintReportTableL({"A"}, {}, {10}, {0}, 1, *report);
        else
            PrintReportTable({"A"}, {}, {10}, {0}, 1, *report);
        // An empty table starts no page, so the single page found in the file, header included, is
        // added by saving.
        EXPECT_EQ(report->PageNo(), 0);
        std::string file = OutputFile("vacia.pdf");
        ASSERT_TRUE(report->SaveAsFile(file));
        EXPECT_EQ(PdfPages(file), 1);
        EXPECT_NE(PdfInfo(file).find(landscape ? "792 x 612 pts (letter)" : "612 x 792 pts (letter)"), std::string::npos);
        std::string text = PdfText(file);
        EXPECT_NE(text.find("PÁGINA: 1/1"), std::string::npos) << text;
        EXPECT_NE(text.find("CARTERA VACÍA"), std::string::npos);
    }
}

} // namespace
