// The markup renderer: every construct of the documented subset on the recording, page breaks that repeat a
// table's head, escaping, refusals, and real files read back.
#include <gtest/gtest.h>
#include <algorithm>
#include "common/Text.h"
#include "common/pdf/PdfDocument.h"
#include "common/pdf/pdfxml.h"
#include "PdfTestTools.h"

namespace {

// A plain A4 page as the form routes start it.
struct Page
{
    // Drawing operations are recorded by the document, so most tests here check positions and
    // colours without writing a file.
    PdfDocument doc;
    Page()
    {
        doc.AddPage();
        // The 8 point size sets the line height the tests compute with: 1.25 * 8 = 10 points,
        // about 3.53 mm.
        doc.SetFont("Arial", "", 8);
        // Makes the text area run from 10 to 200 on the 210 mm page, 190 wide; the expected
        // positions below rest on these numbers.
        doc.SetRightMargin(10);
    }
    bool Write(const char* utf8) { return doc.WriteXml(wxString::FromUTF8(utf8)); }
    // Returns a fresh copy on each call. FindText gives back a pointer into it, so the result has
    // to be kept in a variable for as long as the found operation is used.
    std::vector<PdfRecordedOp> Texts(int page = 1) const { return OpsOf(doc, page, PdfOpKind::Text); }
};

// Compares the whole text of an operation, in Latin-1 bytes, and returns the first match or null.
// Each test asserts its pointers before reading through them, since a word drawn together with its
// neighbours is not found.
const PdfRecordedOp* FindText(const std::vector<PdfRecordedOp>& ops, const std::string& latin1)
{
    for (const PdfRecordedOp& op : ops)
        if (op.text == latin1) return &op;
    return nullptr;
}

// Recorded texts have only their left edge, so centre and right alignment are checked by adding
// the measured width: the centre must fall on 105 and the right edge on 200.
TEST(Markup, ParagraphsAlignAndBreakLines)
{
    Page p;
    ASSERT_TRUE(p.Write("<p>izquierda</p><p align=\"center\">centro</p><p align=\"right\">derecha</p>"
                        "uno<br/>dos<br/><br/>tres"));
    auto texts = p.Texts();
    const PdfRecordedOp* left = FindText(texts, "izquierda");
    const PdfRecordedOp* centre = FindText(texts, "centro");
    const PdfRecordedOp* right = FindText(texts, "derecha");
    ASSERT_TRUE(left && centre && right);
    const double width = 210 - 20;
    EXPECT_DOUBLE_EQ(left->x, 10);
    EXPECT_NEAR(centre->x + p.doc.StringWidthBytes("centro") / 2, 10 + width / 2, 1e-4);
    EXPECT_NEAR(right->x + p.doc.StringWidthBytes("derecha"), 10 + width, 1e-4);
    const double line = 1.25 * 8 / PdfDocument::kPointsPerMm;
    EXPECT_NEAR(centre->y - left->y, line, 1e-4);
    const PdfRecordedOp* one = FindText(texts, "uno");
    const PdfRecordedOp* two = FindText(texts, "dos");
    const PdfRecordedOp* three = FindText(texts, "tres");
    ASSERT_TRUE(one && two && three);
    EXPECT_NEAR(two->y - one->y, line, 1e-4);
    EXPECT_NEAR(three->y - two->y, 2 * line, 1e-4); // the second <br/> leaves a blank line
    // Seven lines in all: three paragraphs, "uno", "dos", the blank line and "tres". That is 10 +
    // 7 * 3.53, about 34.69, and the cursor is below the last line, ready for what follows.
    EXPECT_NEAR(p.doc.GetY(), 10 + 7 * line, 1e-4);
    EXPECT_DOUBLE_EQ(p.doc.GetX(), 10);
}

TEST(Markup, LongParagraphsWrapAndJustify)
{
    Page p;
    std::string words;
    for (int i = 0; i < 80; ++i) words += "palabra" + std::to_string(i) + " ";
    ASSERT_TRUE(p.Write(("<p align=\"justify\">" + words + "</p>").c_str()));
    auto texts = p.Texts();
    ASSERT_GT(texts.size(), 40u); // justified lines place each word by itself
    double right = 0;
    // A justified line ends exactly at the margin, so the furthest right edge of any word must be
    // 200: less means lines were not spread, more means a word ran over.
    for (const PdfRecordedOp& t : texts) right = std::max(right, t.x + p.doc.StringWidthBytes(t.text));
    EXPECT_NEAR(right, 200, 1e-4); // full lines reach the right margin
    const std::string& last = texts.back().text; // the last line is not spread: its words run together
    // The markup ends with a blank after palabra79; the nine last characters being the word itself
    // shows that the trailing blank was dropped.
    EXPECT_EQ(last.substr(last.size() - 9), "palabra79");
    EXPECT_NE(last.find(' '), std::string::npos);
    std::vector<double> lines;
    // Collects the different heights to count the lines. Exact comparison works because the words
    // of one line are drawn at the same y.
    for (const PdfRecordedOp& t : texts)
        if (std::find(lines.begin(), lines.end(), t.y) == lines.end()) lines.push_back(t.y);
    EXPECT_GT(lines.size(), 3u);
}

// Covers both directions of nesting: an inner style adds to the outer one, so "ambas" is bold and
// italic, and a face given without a size keeps the current 8 points.
TEST(Markup, InlineStylesNestAndComeBackAfterwards)
{
    Page p;
    // A colour other than black, so that text which inherits it, and the document getting it back
    // after the red word, can be told from a reset to the default.
    p.doc.SetTextColour(10, 20, 30);
    ASSERT_TRUE(p.Write("normal <b>negrita <i>ambas</i></b> <u>subrayado</u> "
                        "<font face=\"Times\" size=\"12\" color=\"#FF0000\">roja</font> <font face=\"Courier\">fija</font>"));
    auto texts = p.Texts();
    const PdfRecordedOp* normal = FindText(texts, "normal");
    const PdfRecordedOp* bold = FindText(texts, "negrita");
    const PdfRecordedOp* both = FindText(texts, "ambas");
    const PdfRecordedOp* under = FindText(texts, "subrayado");
    const PdfRecordedOp* red = FindText(texts, "roja");
    const PdfRecordedOp* fixed = FindText(texts, "fija");
    ASSERT_TRUE(normal && bold && both && under && red && fixed);
    EXPECT_FALSE(normal->bold);
    EXPECT_EQ(normal->textColour, (PdfColour{10, 20, 30}));
    EXPECT_TRUE(bold->bold);
    EXPECT_FALSE(bold->italic);
    EXPECT_TRUE(both->bold && both->italic);
    EXPECT_EQ(red->family, PdfFamily::Times);
    EXPECT_DOUBLE_EQ(red->size, 12);
    EXPECT_EQ(red->textColour, (PdfColour{255, 0, 0}));
    EXPECT_EQ(fixed->family, PdfFamily::Courier);
    EXPECT_DOUBLE_EQ(fixed->size, 8);
    // The underline is a thin filled bar under the word; the line is as high as its largest font.
    auto rects = OpsOf(p.doc, 1, PdfOpKind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_DOUBLE_EQ(rects[0].x, under->x);
    EXPECT_GT(rects[0].y, under->y);
    EXPECT_NEAR(p.doc.GetY(), 10 + 1.25 * 12 / PdfDocument::kPointsPerMm, 1e-4);
    // The document's own state is as before.
    EXPECT_EQ(p.doc.GetTextColour(), (PdfColour{10, 20, 30}));
    EXPECT_DOUBLE_EQ(p.doc.GetFontSize(), 8);
    EXPECT_FALSE(p.doc.IsBold());
}

TEST(Markup, WordsGluedByAStyleChangeStayTogether)
{
    Page p;
    ASSERT_TRUE(p.Write("<b>Total</b>: 5 y <i>otro</i>"));
    auto texts = p.Texts();
    const PdfRecordedOp* total = FindText(texts, "Total");
    // The blanks inside ": 5 y" are kept, and the run is one operation because its style does not
    // change.
    const PdfRecordedOp* colon = FindText(texts, ": 5 y");
    ASSERT_TRUE(total && colon);
    // Widths are measured in the document's current font. "Total" was drawn in bold, so bold has
    // to be set before measuring it; the page is already written, so this changes nothing drawn.
    p.doc.SetFont("Arial", "B", 8);
    EXPECT_NEAR(colon->x, total->x + p.doc.StringWidthBytes("Total"), 1e-4); // no blank between
}

// Named, decimal and hexadecimal references and CDATA all end up in one run of text. &#209; and
// &#xF1; are Ñ and ñ; &#8364; is the euro sign, which Latin-1 lacks, so it prints as a question
// mark.
TEST(Markup, EscapedCharactersPrintAsThemselves)
{
    Page p;
    ASSERT_TRUE(p.Write("A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos; &#209;&#xF1; &#8364; <![CDATA[<x & y>]]>"));
    auto texts = p.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, Latin1("A & B <c> \"d\" 'e' Ññ ? <x & y>"));
}

TEST(Markup, RulesAndPictures)
{
    Page p;
    ASSERT_TRUE(p.Write("<hr/><hr width=\"50\" align=\"center\"/><img src=\"zelvo.png\" width=\"30\" align=\"right\"/>"
                        "<img src=\"zelvo.png\" height=\"9\"/>despues"));
    auto lines = OpsOf(p.doc, 1, PdfOpKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].x, 10);
    // For a line, w holds the x where it ends, not its length: the full rule goes from 10 to 200.
    // The one 50 wide starts at 10 + (190 - 50) / 2 = 80 and ends at 130.
    EXPECT_DOUBLE_EQ(lines[0].w, 200);
    EXPECT_DOUBLE_EQ(lines[1].x, 80);
    EXPECT_DOUBLE_EQ(lines[1].w, 130);
    auto images = OpsOf(p.doc, 1, PdfOpKind::Image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_DOUBLE_EQ(images[0].x, 170);
    // Given one measure, the other follows from the picture's proportions, here 4 to 3: width 30
    // gives height 22.5, and height 9 gives width 12.
    EXPECT_DOUBLE_EQ(images[0].h, 22.5);
    EXPECT_DOUBLE_EQ(images[1].w, 12);
    // The pictures stack even though the first is at the right and the second at the left: each
    // takes its own height from the flow.
    EXPECT_NEAR(images[1].y, images[0].y + 22.5, 1e-4);
    auto texts = p.Texts(); // the found op points into it
    const PdfRecordedOp* after = FindText(texts, "despues");
    ASSERT_TRUE(after);
    EXPECT_GT(after->y, images[1].y + 9);
}

TEST(Markup, TablesHaveWidthsBordersBackgroundsPaddingAndSpans)
{
    Page p;
    ASSERT_TRUE(p.Write("<table border=\"1\" cellpadding=\"2\" align=\"center\">"
                        "<colgroup><col width=\"30\"/><col width=\"50\" span=\"2\"/></colgroup>"
                        "<tr bgcolor=\"#CCCCCC\"><td>a</td><td align=\"right\">b</td><td border=\"B\">c</td></tr>"
                        "<tr><td colspan=\"2\" bgcolor=\"#00FF00\">junta</td><td>linea uno<br/>linea dos</td></tr>"
                        "</table>"));
    // The columns add up to 30 + 2 * 50 = 130, as span applies the width to two columns. Centred
    // in 190, the table starts at 10 + 30 = 40.
    const double left = 10 + (190 - 130) / 2.0;
    auto texts = p.Texts();
    const PdfRecordedOp* a = FindText(texts, "a");
    const PdfRecordedOp* b = FindText(texts, "b");
    const PdfRecordedOp* joined = FindText(texts, "junta");
    const PdfRecordedOp* second = FindText(texts, "linea dos");
    ASSERT_TRUE(a && b && joined && second);
    EXPECT_DOUBLE_EQ(a->x, left + 2);
    // Right alignment counts from the inner edge of the cell: the second column ends at 40 + 80 =
    // 120, less 2 of padding is 118.
    EXPECT_NEAR(b->x + p.doc.StringWidthBytes("b"), left + 30 + 50 - 2, 1e-4);
    EXPECT_DOUBLE_EQ(joined->x, left + 2);
    EXPECT_NEAR(second->x, left + 80 + 2, 1e-4);
    auto rects = OpsOf(p.doc, 1, PdfOpKind::Rect);
    // A row's colour is painted cell by cell, not as one bar; the cell with two lines has no
    // colour and so no rectangle.
    ASSERT_EQ(rects.size(), 4u); // three cells of the first row, the joined cell
    EXPECT_EQ(rects[0].fillColour, (PdfColour{204, 204, 204}));
    // The joined cell covers the first two columns, 30 + 50.
    EXPECT_DOUBLE_EQ(rects[3].w, 80);
    EXPECT_EQ(rects[3].fillColour, (PdfColour{0, 255, 0}));
    const double line = 1.25 * 8 / PdfDocument::kPointsPerMm;
    EXPECT_NEAR(rects[0].h, line + 4, 1e-4);     // one line plus the padding
    EXPECT_NEAR(rects[3].h, 2 * line + 4, 1e-4); // as high as its highest cell
    // Four sides for the framed cells, the bottom only for the cell that says so.
    EXPECT_EQ(OpsOf(p.doc, 1, PdfOpKind::Line).size(), 4u + 4u + 1u + 4u + 4u);
    // Two rows: 3.53 + 4 for the first and 2 * 3.53 + 4 for the second, so the table ends near
    // 28.58.
    EXPECT_NEAR(p.doc.GetY(), 10 + 3 * line + 8, 1e-4);
}

// Enough rows for three pages, so there is a middle page that both begins and ends inside the
// table. Each page must have the head, and the row count must still come to 120.
TEST(Markup, ATableAcrossAPageBreakRepeatsItsHead)
{
    pdfxml doc; // header and footer of their own
    doc.SetHeaderTitle("DOCUMENTO");
    doc.AddPage();
    doc.SetFont("Arial", "", 8);
    std::string markup = "<p>antes</p><table border=\"1\"><thead><tr><th>No.</th><th>Concepto</th></tr></thead><tbody>";
    for (int i = 1; i <= 120; ++i) markup += "<tr><td>" + std::to_string(i) + "</td><td>renglon " + std::to_string(i) + "</td></tr>";
    markup += "</tbody></table><p>despues</p>";
    ASSERT_TRUE(doc.WriteXml(wxString::FromUTF8(markup.c_str())));
    ASSERT_GE(doc.PageNo(), 3);
    for (int page = 1; page <= doc.PageNo(); ++page) {
        SCOPED_TRACE(page);
        auto texts = OpsOf(doc, page, PdfOpKind::Text);
        const PdfRecordedOp* head = FindText(texts, "Concepto");
        ASSERT_TRUE(head);
        // The markup has no bold tag: th cells are bold by themselves, on the repeated heads too.
        EXPECT_TRUE(head->bold);
        double lowest = 0;
        for (const PdfRecordedOp& t : texts) lowest = std::max(lowest, t.y);
        EXPECT_LT(lowest, 297 - 20); // nothing below the break line
        // Page 1 is left out because the paragraph "antes" stands above the table there and pushes
        // the head down.
        if (page > 1) {
            EXPECT_NEAR(head->y, 21 + 1 + 0.5 * (1.25 * 8 / PdfDocument::kPointsPerMm) + 0.3 * 8 / PdfDocument::kPointsPerMm, 1e-4);
        }
        // The page header is drawn with cells, so it is looked up among those and not in the text
        // operations searched above.
        EXPECT_TRUE(FindCell(CellsOf(doc, page), "DOCUMENTO")); // the page's own header
    }
    auto last = OpsOf(doc, doc.PageNo(), PdfOpKind::Text);
    EXPECT_TRUE(FindText(last, "renglon 120"));
    EXPECT_TRUE(FindText(last, "despues"));
    // Every row once.
    int rows = 0;
    // Counts by the prefix "renglon ", which the repeated head does not have, so only the data
    // rows are added up over the pages.
    for (int page = 1; page <= doc.PageNo(); ++page)
        for (const PdfRecordedOp& t : OpsOf(doc, page, PdfOpKind::Text))
            if (t.text.rfind("renglon ", 0) == 0) ++rows;
    EXPECT_EQ(rows, 120);
}

TEST(Markup, AnEmptyDocumentDrawsNothing)
{
    Page p;
    // Taken after the page was started, so a later difference could come only from the markup.
    double y = p.doc.GetY();
    // Empty markup, blanks and comments are valid input: the result is true, yet not even an empty
    // line is added.
    EXPECT_TRUE(p.Write(""));
    EXPECT_TRUE(p.Write("   \n  <!-- nada -->  "));
    EXPECT_TRUE(p.doc.PageOps(1).empty());
    EXPECT_DOUBLE_EQ(p.doc.GetY(), y);
}

// The reason is a fragment looked for inside the error, not the whole message. It is written in
// UTF-8 here and turned into Latin-1 before the search.
struct BadMarkup
{
    const char* markup;
    const char* reason;
};

TEST(Markup, MarkupThatDoesNotParseDrawsNothingAndSaysWhy)
{
    const BadMarkup cases[] = {
        {"<p>texto\n<b>sin cerrar</p>", "línea 2: se esperaba </b>"},
        {"A & B", "'&' sin escapar"},
        {"1 < 2", "'<' sin escapar"},
        {"<p>abierto", "falta </p>"},
        {"</p>", "</p> sin apertura"},
        {"&copy;", "entidad desconocida &copy;"},
        {"<td>suelto</td>", "<td> fuera de una tabla"},
        {"<table><tr><td><table></table></td></tr></table>", "<table> no se admite dentro de una celda"},
        {"<img src=\"no-existe.png\"/>", "no se puede leer la imagen no-existe.png"},
        {"<p a=b>x</p>", "falta comilla en a"},
    };
    // A new page for each case, so an error or a drawing from the previous one cannot hide or
    // cause a result.
    for (const BadMarkup& c : cases) {
        SCOPED_TRACE(c.markup);
        Page p;
        // The good paragraph in front must not appear either: the whole markup, pictures included,
        // is checked before anything is drawn. It has no line break, so the line numbers in the
        // reasons stay those of the case.
        EXPECT_FALSE(p.Write(("<p>antes</p>" + std::string(c.markup)).c_str()));
        EXPECT_NE(p.doc.MarkupError().find(Latin1(c.reason)), std::string::npos) << p.doc.MarkupError();
        EXPECT_TRUE(p.doc.PageOps(1).empty());
    }
}

// An unknown element is skipped and its content kept, unlike a known one in the wrong place, such
// as a td outside a table, which is refused.
TEST(Markup, UnknownElementsKeepTheirText)
{
    Page p;
    ASSERT_TRUE(p.Write("<span>dentro</span>"));
    EXPECT_TRUE(FindText(p.Texts(), "dentro"));
}

TEST(Markup, RealFileKeepsAccentsEscapesAndPageNumbers)
{
    TestDirectory directory;
    pdfxml doc;
    doc.SetHeaderTitle(wxString::FromUTF8("ESTADO DE ADEUDO"));
    doc.SetFooterText(wxString::FromUTF8("Caja Popular San José"));
    doc.NumeraPaginas = true;
    // The footer is drawn before the number of pages is known; this mark stands for the total
    // until the document is finished.
    doc.AliasNbPages("{nb}");
    std::string markup = "<p align=\"center\"><b>Señor(a) Núñez</b></p><p>Intereses &amp; comisiones &lt;IVA&gt; ¿¡ÁÉÍÓÚ!?</p>"
                         "<table border=\"1\"><thead><tr><th>Fecha</th><th>Importe</th></tr></thead>";
    for (int i = 0; i < 80; ++i) markup += "<tr><td>15/03/2024</td><td align=\"right\">1,000.00</td></tr>";
    markup += "</table>";
    // Starts the page by itself, so there is no AddPage before it here.
    ASSERT_TRUE(DrawMarkupPage(doc, wxString::FromUTF8(markup.c_str())));
    std::string file = OutputFile("marcado.pdf");
    ASSERT_TRUE(doc.SaveAsFile(file));
    int pages = PdfPages(file);
    // Has to be exact, since the loop below looks for "/2" in the footer of each page.
    ASSERT_EQ(pages, 2);
    EXPECT_NE(PdfInfo(file).find("595.276 x 841.89 pts (A4)"), std::string::npos);
    std::string first = PdfText(file, 1);
    EXPECT_NE(first.find("Señor(a) Núñez"), std::string::npos) << first;
    EXPECT_NE(first.find("Intereses & comisiones <IVA> ¿¡ÁÉÍÓÚ!?"), std::string::npos) << first;
    for (int page = 1; page <= pages; ++page) {
        std::string text = PdfText(file, page);
        EXPECT_NE(text.find("Página " + std::to_string(page) + "/2"), std::string::npos) << text;
        EXPECT_NE(text.find("ESTADO DE ADEUDO"), std::string::npos);
        EXPECT_NE(text.find("Caja Popular San José"), std::string::npos);
        // "Importe" occurs only in the table's head, so finding it on page 2 shows that the head
        // was repeated in the saved file too.
        EXPECT_NE(text.find("Importe"), std::string::npos);
    }
}

} // namespace
