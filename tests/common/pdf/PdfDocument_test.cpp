// The PDF document: the cursor and cell model on the recording, and real files read back.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/image.h>
#include "common/Resources.h"
#include "common/Text.h"
#include "common/pdf/PdfDocument.h"
#include "PdfTestTools.h"

namespace {

// The sheet is 210 by 297 mm, so every expected position below can be worked out from that and the
// 10 mm margins. The cursor assertions come first; the recorded cells are read back at the end.
TEST(PdfDocument, CellsMoveTheCursorAsTheirLineFeedSays)
{
    PdfDocument doc; // A4 portrait, margins 10 mm
    doc.AddPage();
    doc.SetFont("Arial", "", 10);
    doc.Cell(30, 5, "a");
    EXPECT_DOUBLE_EQ(doc.GetX(), 40);
    EXPECT_DOUBLE_EQ(doc.GetY(), 10);
    // Width 0 takes what is left of the line, 210 - 10 - 40 = 160 mm. PDF_LN_NEXT then returns x
    // to the left margin and adds the height to y, 10 + 7 = 17.
    doc.Cell(0, 7, "b", PDF_BORDER_NONE, PDF_LN_NEXT);
    EXPECT_DOUBLE_EQ(doc.GetX(), 10);
    EXPECT_DOUBLE_EQ(doc.GetY(), 17);
    doc.SetX(100);
    // PDF_LN_BELOW goes down by the height, 17 + 4 = 21, but keeps x at the cell's own left edge.
    doc.Cell(20, 4, "c", PDF_BORDER_NONE, PDF_LN_BELOW);
    EXPECT_DOUBLE_EQ(doc.GetX(), 100);
    EXPECT_DOUBLE_EQ(doc.GetY(), 21);
    // Without an argument the line feed repeats the height of the last cell, 21 + 4 = 25, and
    // returns to the left margin.
    doc.Ln();
    EXPECT_DOUBLE_EQ(doc.GetX(), 10);
    EXPECT_DOUBLE_EQ(doc.GetY(), 25);
    // Negative coordinates count from the far edge of the sheet, not from the margin: 210 - 30 =
    // 180, and below 297 - 15 = 282.
    doc.SetX(-30);
    EXPECT_DOUBLE_EQ(doc.GetX(), 180);
    // SetY also puts x back at the left margin, so code that wants both must call SetX after it.
    doc.SetY(-15);
    EXPECT_DOUBLE_EQ(doc.GetX(), 10);
    EXPECT_DOUBLE_EQ(doc.GetY(), 282);

    auto cells = CellsOf(doc, 1);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_DOUBLE_EQ(cells[1].x, 40);
    EXPECT_NEAR(cells[1].w, 160, 1e-4); // width 0 reaches the right margin
    EXPECT_EQ(cells[2].text, "c");
}

TEST(PdfDocument, EmptyCellsOnlyMoveTheCursor)
{
    PdfDocument doc;
    doc.AddPage();
    // With no text, border or height nothing is recorded, yet x goes from 10 to 90. The bordered
    // cell after it takes x to 120 and is the single recorded one.
    doc.Cell(80, 0);
    doc.Cell(30, 10, "", PDF_BORDER_TOP);
    EXPECT_DOUBLE_EQ(doc.GetX(), 120);
    auto cells = CellsOf(doc, 1);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].border, PDF_BORDER_TOP);
}

TEST(PdfDocument, AutomaticPageBreakKeepsTheColumn)
{
    PdfDocument doc;
    doc.AddPage();
    doc.SetY(274);
    // This must follow SetY, which would otherwise reset the column to 10.
    doc.SetX(50);
    // The break comes before the cell is drawn, so the whole cell lands on page 2 at the top
    // margin, still at x = 50.
    doc.Cell(20, 5, "abajo"); // 274 + 5 > 297 - 20
    EXPECT_EQ(doc.PageNo(), 2);
    auto cells = CellsOf(doc, 2);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_DOUBLE_EQ(cells[0].x, 50);
    EXPECT_DOUBLE_EQ(cells[0].y, 10);

    PdfDocument fixed;
    fixed.SetAutoPageBreak(false);
    fixed.AddPage();
    fixed.SetY(290);
    // This cell ends at 295 mm, past the 277 mm where an automatic break would come, and stays on
    // page 1 because breaking is off.
    fixed.Cell(20, 5, "abajo");
    EXPECT_EQ(fixed.PageNo(), 1);
}

// Counts its hook calls. The header leaves a font and a colour behind on purpose, so the test can
// see that the document puts the body's style back.
class HookedDocument : public PdfDocument
{
public:
    int headers = 0, footers = 0;
    void Header() override
    {
        ++headers;
        SetFont("Courier", "B", 20);
        SetTextColour(200, 0, 0);
        Cell(0, 10, wxString::Format("cabeza %d", PageNo()), PDF_BORDER_NONE, PDF_LN_NEXT);
    }
    void Footer() override
    {
        ++footers;
        // The footer cell runs from 282 to 292 mm, below the automatic break limit of 277. It must
        // not start a page of its own; the counts of two headers and two footers would show it.
        SetY(-15);
        Cell(0, 10, wxString::Format("pie %d", PageNo()));
    }
};

TEST(PdfDocument, HeaderAndFooterFrameEveryPageWithoutChangingTheBodyStyle)
{
    HookedDocument doc;
    // Set before the first page exists, so this style has to outlive the Courier bold 20 chosen in
    // Header.
    doc.SetFont("Times", "I", 9);
    doc.AddPage();
    EXPECT_EQ(doc.GetFontFamily(), PdfFamily::Times);
    EXPECT_TRUE(doc.IsItalic());
    EXPECT_FALSE(doc.IsBold());
    EXPECT_DOUBLE_EQ(doc.GetFontSize(), 9);
    EXPECT_EQ(doc.GetTextColour(), PdfColour{});
    EXPECT_DOUBLE_EQ(doc.GetY(), 20); // the body starts where the header left the cursor
    doc.Cell(10, 5, "cuerpo");
    // Starting page 2 draws the footer of page 1; the footer of the last page waits for Close.
    doc.AddPage();
    doc.Close();
    EXPECT_EQ(doc.headers, 2);
    EXPECT_EQ(doc.footers, 2);
    auto first = CellsOf(doc, 1);
    // The order is that of drawing: header, body, footer.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].text, "cabeza 1");
    EXPECT_EQ(first[0].family, PdfFamily::Courier);
    EXPECT_EQ(first[1].text, "cuerpo");
    EXPECT_EQ(first[1].family, PdfFamily::Times);
    EXPECT_EQ(first[2].text, "pie 1");
    EXPECT_EQ(CellsOf(doc, 2).back().text, "pie 2");
}

// Cell texts are recorded as Latin-1 bytes at any length; what Latin-1 lacks, and NUL, read '?'. A page holding
// more text than the page before keeps each text whole, beside texts written otherwise.
TEST(PdfDocument, CellTextsAreRecordedAsLatin1AtAnyLength)
{
    struct Case
    {
        wxString text;
        std::string bytes;
    };
    // The text with a NUL needs its explicit length of 3, or it would end at "x". The long one
    // comes to 301 bytes: 300 of one letter and a final '?'.
    const std::vector<Case> cases = {
        {"a", "a"},
        {wxString::FromUTF8("ÁÑü"), "\xC1\xD1\xFC"},
        {wxString::FromUTF8("€ 5"), "? 5"},
        {wxString(L"x\0y", 3), "x?y"},
        {wxString(300, wxUniChar(0xF1)) + wxString::FromUTF8("€"), std::string(300, '\xF1') + "?"},
        {wxString(), ""},
    };
    PdfDocument doc;
    doc.AddPage();
    doc.Cell(10, 5, "uno");
    doc.AddPage();
    for (const Case& c : cases) {
        // The border is what gets the empty text recorded; a bare empty cell would leave no
        // operation and shift every index checked below.
        doc.Cell(10, 5, c.text, PDF_BORDER_TOP, PDF_LN_NEXT);
        // A text written by the other route after each cell makes the operations alternate: case i
        // is at 2i and its "t" at 2i + 1, twelve in all for six cases.
        doc.TextBytes(20, 20, "t");
    }
    // Page 1 is read only after the longer page 2 was recorded, to show that its text was not
    // disturbed.
    EXPECT_EQ(CellsOf(doc, 1).at(0).text, "uno");
    const std::vector<PdfRecordedOp> ops = doc.PageOps(2);
    ASSERT_EQ(ops.size(), 2 * cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(ops[2 * i].text, cases[i].bytes) << i;
        EXPECT_EQ(ops[2 * i + 1].text, "t") << i;
    }
}

TEST(PdfDocument, MultiCellWrapsAtBlanksAndLineBreaks)
{
    PdfDocument doc;
    doc.AddPage();
    doc.SetFont("Arial", "", 10);
    doc.MultiCell(40, 5, "uno dos tres cuatro cinco seis siete ocho nueve diez\nonce", PDF_BORDER_NONE, PDF_ALIGN_LEFT);
    auto cells = CellsOf(doc, 1);
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(cells.back().text, "once");
    std::string joined;
    for (const auto& c : cells) {
        // A line may use 38 of the cell's 40 mm; the tiny allowance is for rounding.
        EXPECT_LE(doc.StringWidthBytes(c.text), 38.0 + 1e-9) << c.text;
        joined += (joined.empty() ? "" : " ") + c.text;
    }
    // Joining the lines with single blanks must give back the source text, which shows that no
    // word was lost, repeated or split.
    EXPECT_EQ(joined, "uno dos tres cuatro cinco seis siete ocho nueve diez once");
    EXPECT_DOUBLE_EQ(doc.GetY(), 10 + 5.0 * cells.size());
}

TEST(PdfDocument, WidthsFollowTheCoreFontMetrics)
{
    PdfDocument doc;
    doc.SetFont("Arial", "", 10);
    // Metrics are thousandths of the font size: 833 at 10 points is 8.33 points, then converted to
    // millimetres.
    EXPECT_NEAR(doc.GetStringWidth("M"), 8.33 / PdfDocument::kPointsPerMm, 1e-9); // Helvetica M = 833
    doc.SetFont("Arial", "B", 10);
    EXPECT_NEAR(doc.GetStringWidth("i"), 2.78 / PdfDocument::kPointsPerMm, 1e-9);
    doc.SetFont("Courier", "", 10);
    // Each Courier character is 600 wide, so two give 12 points. The text takes four bytes in
    // UTF-8, and counting those would give 24.
    EXPECT_NEAR(doc.GetStringWidth(wxString::FromUTF8("ÑÁ")), 12.0 / PdfDocument::kPointsPerMm, 1e-9);
    // An unknown family returns false and switches to Helvetica instead of keeping the Courier set
    // before.
    EXPECT_FALSE(doc.SetFont("Wingdings", "", 10));
    EXPECT_EQ(doc.GetFontFamily(), PdfFamily::Helvetica);
}

TEST(PdfDocument, ImagesKeepTheirProportions)
{
    // Declared before any file is written, because its constructor changes the working directory
    // that the relative names below depend on.
    TestDirectory directory;
    wxInitAllImageHandlers();
    wxImage picture(40, 20);
    picture.SetRGB(wxRect(0, 0, 40, 20), 10, 120, 200);
    ASSERT_TRUE(picture.SaveFile("imagen.jpg", wxBITMAP_TYPE_JPEG));

    PdfDocument doc;
    doc.AddPage();
    EXPECT_TRUE(doc.Image(ResourcePath("zelvo.png"), 10, 6, 14));
    // Width 0 is derived from the height: 10 * 40 / 20 = 20 mm. The image before it omits the
    // height instead, giving 14 * 180 / 240 = 10.5 mm.
    EXPECT_TRUE(doc.Image("imagen.jpg", 50, 50, 0, 10));
    // A missing file returns false and records nothing, so two images remain.
    EXPECT_FALSE(doc.Image("no-existe.png", 10, 10, 10));
    auto images = OpsOf(doc, 1, PdfOpKind::Image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_DOUBLE_EQ(images[0].h, 14.0 * 180 / 240);
    EXPECT_DOUBLE_EQ(images[1].w, 20);
    std::string file = OutputFile("imagenes.pdf");
    ASSERT_TRUE(doc.SaveAsFile(file));
    EXPECT_EQ(PdfPages(file), 1);
    EXPECT_EQ(CommandOutput("pdfimages -list '" + file + "' | tail -n +3 | wc -l"), "2\n");
}

TEST(PdfDocument, AnEmptyDocumentSavesOnePage)
{
    TestDirectory directory;
    // No page is added here; saving has to supply the one page itself.
    PdfDocument doc;
    std::string file = OutputFile("vacio.pdf");
    ASSERT_TRUE(doc.SaveAsFile(file));
    EXPECT_EQ(PdfPages(file), 1);
}

TEST(PdfDocument, SaveReportsAFileThatCannotBeWritten)
{
    TestDirectory directory;
    PdfDocument doc;
    EXPECT_FALSE(doc.SaveAsFile("carpeta-que-no-existe/x.pdf"));
}

// A small document is written out only when the file is closed: on a full disk that is where it fails, and the
// save says so instead of leaving an empty file reported as saved. The full disk is /dev/full behind a link.
TEST(PdfDocument, SaveReportsADiskThatFillsUpAsTheFileCloses)
{
    TestDirectory directory;
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    // symlink fails when the name already exists, so this relies on TestDirectory having emptied
    // the folder.
    ASSERT_EQ(symlink("/dev/full", "lleno.pdf"), 0);
    PdfDocument doc;
    doc.AddPage();
    doc.SetFont("Helvetica", "", 10);
    doc.Cell(40, 5, "RECIBO");
    EXPECT_FALSE(doc.SaveAsFile("lleno.pdf"));
    EXPECT_EQ(access("/dev/full", F_OK), 0) << "the save removes the link, not the device";
}

struct PaperCase
{
    PdfOrientation orientation;
    PdfPaper paper;
    // Text expected within pdfinfo's output, in points: A4 is 210 / 25.4 * 72 = 595.276 wide.
    const char* size;
};

TEST(PdfDocument, PaperSizesAreThoseAsked)
{
    TestDirectory directory;
    const PaperCase cases[] = {
        {PdfOrientation::Portrait, PdfPaper::Letter, "612 x 792 pts (letter)"},
        {PdfOrientation::Landscape, PdfPaper::Letter, "792 x 612 pts (letter)"},
        {PdfOrientation::Portrait, PdfPaper::A4, "595.276 x 841.89 pts (A4)"},
    };
    for (const PaperCase& c : cases) {
        PdfDocument doc(c.orientation, c.paper);
        // The name is reused for each case; OutputFile removes the previous file, so an old result
        // cannot satisfy the check.
        std::string file = OutputFile("papel.pdf");
        ASSERT_TRUE(doc.SaveAsFile(file));
        EXPECT_NE(PdfInfo(file).find(c.size), std::string::npos) << PdfInfo(file);
    }
}

class NumberedDocument : public PdfDocument
{
public:
    void Footer() override
    {
        SetY(-15);
        SetFont("Arial", "", 8);
        // The page number is known when the footer is drawn but the total is not, so the alias is
        // written here and replaced later.
        Cell(0, 10, wxString::Format(wxString::FromUTF8("Página %d/{nb}"), PageNo()), PDF_BORDER_NONE, PDF_LN_RIGHT,
             PDF_ALIGN_RIGHT);
    }
};

TEST(PdfDocument, TotalPagesAliasAndLatin1TextComeOutInTheFile)
{
    TestDirectory directory;
    NumberedDocument doc;
    doc.AliasNbPages("{nb}");
    doc.SetAuthor("ZELVO");
    doc.SetTitle(wxString::FromUTF8("Año"));
    doc.SetFont("Arial", "U", 12);
    doc.SetFillColour(220);
    const char* accented = "ÁÉÍÓÚ Ññ ¿¡ ü";
    for (int i = 0; i < 3; ++i) {
        doc.AddPage();
        doc.Cell(0, 10, wxString::FromUTF8(accented), PDF_BORDER_FRAME, PDF_LN_NEXT, PDF_ALIGN_CENTER, true);
        doc.Cell(0, 10, wxString::FromUTF8("Línea subrayada"), PDF_BORDER_NONE, PDF_LN_NEXT, PDF_ALIGN_JUSTIFY);
    }
    std::string file = OutputFile("alias.pdf");
    ASSERT_TRUE(doc.SaveAsFile(file));
    EXPECT_EQ(PdfPages(file), 3);
    for (int page = 1; page <= 3; ++page) {
        std::string text = PdfText(file, page);
        EXPECT_NE(text.find("Página " + std::to_string(page) + "/3"), std::string::npos) << text;
        EXPECT_NE(text.find(accented), std::string::npos) << text;
        EXPECT_EQ(text.find("{nb}"), std::string::npos);
    }
    // The blanks are pdfinfo's column padding and must match exactly.
    EXPECT_NE(PdfInfo(file).find("Author:          ZELVO"), std::string::npos);
}


// Darkness (0 white, 255 black) of the first page of a PDF at a point in millimetres, rendered at 5 dots a mm.
int DarknessAt(const std::string& file, double xMm, double yMm)
{
    // The rendered page is kept between calls and looked up by file name alone, so one file is
    // rendered once for all its probes. Files with different content need different names within a
    // run.
    static std::string rendered;
    static wxImage image;
    if (rendered != file) {
        CommandOutput("pdftoppm -r 127 -gray -png -singlefile '" + file + "' pagina 2>/dev/null");
        image.LoadFile("pagina.png", wxBITMAP_TYPE_PNG);
        rendered = file;
    }
    if (!image.IsOk()) return -1;
    // The resolution of 127 dpi is 5 dots a millimetre, so (25, 20) mm reads pixel (125, 100). The
    // image is grey, so one channel is enough.
    return 255 - image.GetRed(static_cast<int>(xMm * 5), static_cast<int>(yMm * 5));
}

TEST(PdfDocument, BordersKeepTheirExtentAndStayUnderWhatIsFilledLater)
{
    TestDirectory directory;
    wxInitAllImageHandlers();
    PdfDocument doc;
    doc.AddPage();
    doc.SetLineWidth(1);
    doc.SetXY(10, 20);
    for (int c = 0; c < 3; ++c) doc.Cell(30, 10, "x", PDF_BORDER_TOP | PDF_BORDER_BOTTOM); // rules from 10 to 100 mm
    doc.SetXY(10, 50);
    doc.Cell(20, 10, "", PDF_BORDER_LEFT, PDF_LN_BELOW);
    doc.Cell(20, 10, "", PDF_BORDER_LEFT, PDF_LN_BELOW); // a left rule from 50 to 70 mm
    doc.SetFillColour(255);
    // The box spans y from 15 to 25 mm, so it hides the top rule at 20 and leaves the bottom one
    // at 30. Borders held back until the end of the page would show through at (55, 20).
    doc.Rect(40, 15, 30, 10, "F"); // covers the middle cell's top rule
    std::string file = OutputFile("bordes.pdf");
    ASSERT_TRUE(doc.SaveAsFile(file));
    struct Probe
    {
        double x, y;
        bool dark;
    };
    // The light points lie 2 mm beyond the ends of the rules, clear of the half millimetre that a
    // 1 mm line can spread.
    const Probe probes[] = {
        {25, 20, true},  {55, 20, false}, {85, 20, true}, {55, 30, true}, // the top rule is under the white box
        {8, 20, false},  {102, 20, false}, {8, 30, false}, {102, 30, false}, // rules end at the cells' edges
        {10, 52, true},  {10, 60, true},  {10, 68, true}, {10, 72, false}, {10, 48, false},
    };
    for (const Probe& p : probes) {
        int darkness = DarknessAt(file, p.x, p.y);
        // DarknessAt gives -1 when the page could not be rendered; without this check the probes
        // expected light would pass.
        ASSERT_GE(darkness, 0);
        EXPECT_EQ(darkness > 128, p.dark) << p.x << " mm, " << p.y << " mm: " << darkness;
    }
}

} // namespace
