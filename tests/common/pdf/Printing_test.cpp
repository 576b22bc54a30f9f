// Printing helpers: the raw receipt job through the printing seam, the cheque printout on a memory DC, and
// the trimmed copy of a C string.
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <wx/dcmemory.h>
#include "common/Printing.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"
#include "PdfTestTools.h"

namespace {

// Exercises the printing helpers without a printer or a user: a hook stands in for the print queue
// and records each raw job, the dialogs are answered by code, and the cheque page is drawn on a
// memory DC. Text written to the console is captured and compared line by line, because its order
// shows how far a call got before it stopped. A cheque needs its DC and page sizes first, then
// OnBeginPrinting to work out the logical page, then OnPrintPage. The tests that run a command
// against the database use a fixture of their own.
struct TrimCase
{
    const char* in;
    const char* out;
};

TEST(Printing, DupTrimRightDropsTrailingWhiteSpaceButNeverTheFirstCharacter)
{
    // "a\t\r\n\v\f " loses six trailing characters and leaves "a", whereas "   " and "\n" keep
    // their first character although it is white space.
    const TrimCase cases[] = {
        {"abc  ", "abc"}, {"   ", " "}, {"", ""}, {"a\t\r\n\v\f ", "a"}, {" x y ", " x y"}, {"\n", "\n"},
        {"Peña\xA0", "Peña\xA0"}, // a Latin-1 no-break space is not white space here
    };
    for (const TrimCase& c : cases) {
        char* copy = DupTrimRight(c.in);
        ASSERT_TRUE(copy);
        EXPECT_STREQ(copy, c.out) << '"' << c.in << '"';
        // The result must be a new block even when nothing was trimmed, because the caller
        // releases it with free and the input may be a literal.
        EXPECT_NE(copy, c.in);
        std::free(copy);
    }
    // A null input gives an empty string that the caller owns and frees like the others.
    char* none = DupTrimRight(nullptr);
    EXPECT_STREQ(none, "");
    std::free(none);
}

// The strings hold the latest job and are overwritten by the next one, while count adds up over
// the whole test.
struct Job
{
    std::string queue, name, bytes;
    int count = 0;
};

class RawPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed; a later print would otherwise write into a dead object.
        SetRawPrintHook([this](const std::string& queue, const std::string& name, const std::string& bytes) {
            job.queue = queue;
            job.name = name;
            job.bytes = bytes;
            ++job.count;
            return accept;
        });
    }
    void TearDown() override { SetRawPrintHook(nullptr); }
    Job job;
    // Read at the moment of each job, so a test can turn the printer into a refusing one halfway
    // through.
    bool accept = true;
};

TEST_F(RawPrintTest, TheTextGoesOutInLatin1WithItsClosingNul)
{
    EchoCapture echo;
    PrintRawText("ABC", "CAJA1");
    EXPECT_EQ(job.count, 1);
    EXPECT_EQ(job.queue, "CAJA1");
    EXPECT_EQ(job.name, "Recibo");
    // The length 4 is given because a string built from the literal alone would stop at the NUL
    // and compare only three bytes.
    EXPECT_EQ(job.bytes, std::string("ABC\0", 4));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"ok", "StartDocPrinter  OK", "ok StartPagePrinter ",
                                                      "se mando a la impresora correctamente"}));

    PrintRawText(wxString::FromUTF8("Señor Núñez\r\nTotal: $1,000.00\r\n"), "CAJA1");
    // Accented letters travel as one Latin-1 byte each, the line ends pass unchanged, and one NUL
    // follows; an empty text is therefore still a job of one byte.
    EXPECT_EQ(job.bytes, Latin1("Señor Núñez\r\nTotal: $1,000.00\r\n") + std::string(1, '\0'));
    PrintRawText(wxString(), "CAJA1");
    EXPECT_EQ(job.bytes, std::string(1, '\0'));
}

TEST_F(RawPrintTest, APrinterThatCannotBeOpenedStopsThere)
{
    EchoCapture echo;
    PrintRawText("ABC", wxString());
    // With no printer name the hook is not reached at all, whereas the refusal below is counted
    // once and echoes "ok" before "error ".
    EXPECT_EQ(job.count, 0);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"no se pudo abrir impresora"});

    echo.Clear();
    accept = false;
    PrintRawText("ABC", "CAJA1");
    EXPECT_EQ(job.count, 1);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"ok", "error "}));
}

TEST(QuickPrint, StartsOnLetterPortraitAndComputesTheLogicalPage)
{
    QuickPrint cheque(wxString::FromUTF8("Impresión de Movimiento"), "select * from rformatocheque(1);", 30);
    EXPECT_EQ(cheque.GetTitle(), wxString::FromUTF8("Impresión de Movimiento"));
    EXPECT_EQ(cheque.Paper, 1);
    EXPECT_EQ(cheque.Orientation, 1);
    EXPECT_EQ(cheque.Pages, 1);
    EXPECT_EQ(cheque.MarginLeft, 10);
    EXPECT_EQ(cheque.MarginRight, 10);
    EXPECT_EQ(cheque.MarginTop, 10);
    EXPECT_EQ(cheque.MarginBottom, 5);
    int minPage, maxPage, from, to;
    cheque.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 1);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);
    EXPECT_FALSE(cheque.HasPage(0));
    EXPECT_TRUE(cheque.HasPage(1));
    EXPECT_FALSE(cheque.HasPage(2));

    cheque.OnBeginPrinting();
    // The side margins leave 195.9 mm, so 30 * 195.9 / 10 = 587.7, which is cut, not rounded, to
    // 587.
    float width = 30.0f * (215.9f - 20.0f) / 10.0f;
    EXPECT_EQ(cheque.LogicalWidth, static_cast<int>(width));
    EXPECT_EQ(cheque.LogicalWidth, 587);
    // The height keeps the proportions of the printable area and starts from the width already
    // cut: 264.4 / 195.9 * 587 = 792.3, so 792.
    EXPECT_EQ(cheque.LogicalHeight, static_cast<int>((279.4f - 15.0f) / (215.9f - 20.0f) * 587));
    cheque.Orientation = 2;
    cheque.OnBeginPrinting();
    // In landscape the height is worked out first, 30 * 200.9 / 10 = 602, and the width follows
    // from it: 259.4 / 200.9 * 602 = 777.
    EXPECT_EQ(cheque.LogicalHeight, static_cast<int>(30.0f * (215.9f - 15.0f) / 10.0f));
    EXPECT_EQ(cheque.LogicalWidth, static_cast<int>((279.4f - 20.0f) / (215.9f - 15.0f) * cheque.LogicalHeight));
}

TEST(ChoosePrinter, CancelledGivesNoNameAndWritesNothing)
{
    EchoCapture echo;
    // Starts non-empty so that an empty name afterwards must come from the cancelled dialog.
    wxString name = "x";
    wxTEST_DIALOG(name = ChoosePrinter(nullptr), AnswerPrintDialog(wxID_CANCEL));
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(echo.Text(), "");
}

TEST(ChoosePrinter, AcceptedWritesTheChoice)
{
    EchoCapture echo;
    wxTEST_DIALOG(ChoosePrinter(nullptr), AnswerPrintDialog(wxID_OK));
    auto lines = echo.Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Impresora Seleccionada");
}

TEST(QuickPrint, PageSetupCancelledPrintsNothing)
{
    EchoCapture echo;
    QuickPrint cheque("Cheque", "select 1;", 30);
    bool accepted = true;
    wxTEST_DIALOG(accepted = cheque.PageSetup(), AnswerPrintDialog(wxID_CANCEL));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"user canceled at first dialog"});

    echo.Clear();
    wxTEST_DIALOG(accepted = cheque.PageSetup(), AnswerPrintDialog(wxID_OK));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(echo.Text(), "");
    EXPECT_EQ(cheque.GetPrintData().GetNoCopies(), 1);
}

// A separate suite name is needed because googletest does not let TEST and TEST_F share one.
class QuickPrintTest : public DbTest
{
};

TEST_F(QuickPrintTest, ThePagePrintsEveryRowOfTheCommandOnAMemoryDC)
{
    EchoCapture echo;
    std::string command = "select 'LINEA ' || n from generate_series(1, 6) as n;";
    QuickPrint cheque("Cheque", command, 30);
    // Six rows come back from the command, and each is drawn as one band of text.
    EXPECT_EQ(TextBands(DrawQuickPrintPage(cheque)), 6);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"printing page 1", "printable area : (0, 0) to (587, 792)",
                                                      command}));

    QuickPrint noDc("Cheque", command, 30);
    echo.Clear();
    // Without a DC the page stops before the command runs, so the command is missing from the
    // echoed lines.
    EXPECT_FALSE(noDc.OnPrintPage(1));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"printing page 1", "DC is not Ok, interrupting printing"}));
}

// A refusal met while the page is drawn (the movement cancelled after the dialogs opened) never leaves the page
// through the toolkit's print callback: the page cancels the job, and the message is shown once the printout is
// done with, after the print call.
TEST_F(QuickPrintTest, ARefusalWhileThePageIsDrawnCancelsTheJobAndIsShownAfterIt)
{
    const char* refusal = "El movimiento 7 está cancelado: no se imprime su cheque";
    FailFunction("rformatocheque", "integer", "TABLE (linea text)", Latin1(refusal));
    // Held by pointer so that the test chooses when the printout is destroyed, since that is when
    // the message appears.
    auto cheque = std::make_unique<QuickPrint>("Cheque", "select * from rformatocheque(7);", 30);
    // Five pixels per millimetre, which agrees with the 127 pixels per inch set below (5 * 25.4).
    wxBitmap bitmap(216 * 5, 279 * 5, 24);
    wxMemoryDC dc(bitmap);
    cheque->SetDC(&dc);
    cheque->SetPageSizeMM(216, 279);
    cheque->SetPageSizePixels(216 * 5, 279 * 5);
    cheque->SetPaperRectPixels(wxRect(0, 0, 216 * 5, 279 * 5));
    cheque->SetPPIPrinter(127, 127);
    cheque->SetPPIScreen(127, 127);
    cheque->OnBeginPrinting();
    bool printed = true;
    NO_DIALOG(EXPECT_NO_THROW(printed = cheque->OnPrintPage(1)));
    EXPECT_FALSE(printed);
    EXPECT_EQ(cheque->Failure, Latin1(refusal));
    // The failed command must not leave a transaction open behind it.
    EXPECT_EQ(TransactionDepth, 0);
    // The printout outlives its drawing here, so it gives up the pointer to the DC before it is
    // destroyed.
    cheque->SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
    wxTEST_DIALOG(cheque.reset(), ExpectMessage("Error", refusal));
}

} // namespace
