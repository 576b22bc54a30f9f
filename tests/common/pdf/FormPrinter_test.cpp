// The printed-form routes end to end against the database and the real pdftk: route choice, single forms,
// member forms joined in order, the photo overlay, the markup documents and every failure.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include "common/Seams.h"
#include "common/Text.h"
#include "common/pdf/FormPrinter.h"
#include "common/pdf/pdfxml.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/Golden.h"
#include "PdfTestTools.h"

namespace {

// Matches a whole echoed line, so an expected command has to be given complete. A line with one
// more argument, or with a prefix such as "query ", does not count.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each test starts with an empty list of opened documents, which is what lets the tests count
// openings exactly. Hooks are per process rather than per fixture, so TearDown takes back whatever
// a test left installed.
class FormPrinterTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Without this, documents opened by an earlier test in the same process would be counted
        // in this one's Opened().
        ClearOpenedDocuments();
    }
    void TearDown() override
    {
        // Several hooks capture counters of the test body by reference. Those locals are gone once
        // the body ends, so the hook has to be removed before anything else runs a program.
        SetRunExternalProgramHook(nullptr);
        DbTest::TearDown();
    }
    // Builds the command with its closing semicolon, the form in which it is echoed. An empty name
    // makes fprueba return no row, which is how the tests below ask for a form without data.
    static std::string Fill(const char* name, double amount, int member)
    {
        return FormatCommand("SELECT * FROM fprueba('%s', %f, %i);", wxString::FromUTF8(name), amount, member);
    }
    std::vector<wxString> Opened() const { return OpenedDocuments(); }
    // As a fixture member it is built before SetUp and destroyed after TearDown, so it covers the
    // whole test, the base class's part included.
    TestDirectory m_directory;
};

// The steps build on each other: first the row as the demo data has it, then the same row with fdf
// set to 0, then no row. The UPDATE has to come before the DELETE, or it would find nothing to
// change.
TEST_F(FormPrinterTest, TheDatabaseChoosesTheRoute)
{
    FormPrinter form("prueba");
    EXPECT_EQ(form.ChooseRoute("SELECT * FROM fpruebatipoformato();"), FormRoute::Fdf);
    AdminExec("UPDATE formatoimpreso SET fdf = 0 WHERE formato = 'prueba'");
    EXPECT_EQ(form.ChooseRoute("SELECT * FROM fpruebatipoformato();"), FormRoute::Markup);
    AdminExec("DELETE FROM formatoimpreso WHERE formato = 'prueba'");
    EXPECT_EQ(form.ChooseRoute("SELECT * FROM fpruebatipoformato();"), FormRoute::Fdf); // no row: the blank form
    // A chooser the server rejects gives the server's own message, whereas one that runs but
    // returns no row gives the general kFormError. Both end in Failed, so the caller can tell them
    // from the Fdf fallback of a missing formatoimpreso row.
    wxTEST_DIALOG(EXPECT_EQ(form.ChooseRoute("SELECT * FROM fnoexistetipoformato();"), FormRoute::Failed),
                  ExpectMessage("Error", "function fnoexistetipoformato() does not exist"));
    // A chooser that answers no row names no route.
    wxTEST_DIALOG(EXPECT_EQ(form.ChooseRoute("SELECT 1 WHERE false;"), FormRoute::Failed),
                  ExpectMessage("Error", kFormError));
}

// Follows one value through the whole chain: the command, the data file, the filled PDF read back
// as text, and the echoed lines. A fault in the encoding therefore shows at the step where it
// enters.
TEST_F(FormPrinterTest, ASingleFormIsFilledWithItsAccentsAndOpened)
{
    EchoCapture echo;
    FormPrinter form("prueba");
    std::string command = Fill("José Peña Ibáñez", 1234.5, 7);
    NO_DIALOG(ASSERT_TRUE(form.PrintForm(command, "pruebaf.pdf")));
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], "pruebaf.pdf");
    // The data file is the function's text, unchanged, with one CR LF: ASCII only, accents escaped.
    std::string fdf = FileBytes("prueba.fdf");
    // Fill ends the command with a semicolon; the last character is cut off before the same query
    // goes through AdminScalar.
    std::string expected = AdminScalar(command.substr(0, command.size() - 1));
    EXPECT_EQ(fdf, expected + "\r\n");
    // The first CR LF stands at the very end, so the one added after the function's text is the
    // only one in the file.
    EXPECT_EQ(fdf.find("\r\n"), fdf.size() - 2);
    // The cast matters where char is signed: an accented byte would be negative there and would
    // pass the comparison with 128.
    EXPECT_TRUE(std::all_of(fdf.begin(), fdf.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
    // Accented letters travel as octal escapes of their Latin-1 codes: \311 is 201, or É; \321 is
    // 209, or Ñ; \301 is 193, or Á. The capitals come from the database function, as the file
    // equals its text.
    EXPECT_NE(fdf.find("JOS\\311 PE\\321A IB\\301\\321EZ"), std::string::npos);
    std::string text = PdfText("pruebaf.pdf");
    EXPECT_NE(text.find("JOSÉ PEÑA IBÁÑEZ"), std::string::npos) << text;
    EXPECT_NE(text.find("1,234.50"), std::string::npos);
    EXPECT_NE(text.find("FORMATO DE PRUEBA"), std::string::npos);
    auto lines = echo.Lines();
    EXPECT_TRUE(Contains(lines, "query " + command));
    // The echo shortens the blank form to its file name; the program itself receives the path
    // ending in /forms/prueba.pdf, as the hook in the next but one test checks.
    EXPECT_TRUE(Contains(lines, "pdftk prueba.pdf fill_form prueba.fdf output pruebaf.pdf dont_ask"));
}

// Three ways of not being ready, all refused before pdftk starts. The data file is written in each
// case, so its content tells how far the print got: nothing, a bare CR LF, or the full text.
TEST_F(FormPrinterTest, AFormThatIsNotReadyShowsTheErrorAndRunsNothing)
{
    struct Case
    {
        const char* form;
        std::string command;
        std::string fdf; // what the data file holds afterwards
    };
    // Same arguments as Fill("ANA", 1, 1), so the text the third case leaves in its data file can
    // be compared byte for byte.
    const std::string fdfText = AdminScalar("SELECT * FROM fprueba('ANA', 1, 1)");
    const Case cases[] = {
        {"prueba", Fill("", 1, 1), ""},                                  // no row: an empty data file
        {"prueba", "SELECT ''::text;", "\r\n"},                         // an empty text: CR LF only
        {"noexiste", Fill("ANA", 1, 1), fdfText + "\r\n"},              // no blank form: the text stays
    };
    int runs = 0;
    // The hook answers 0, which means success, so a print that wrongly went ahead would not fail
    // by itself; the counter is what reveals it.
    SetRunExternalProgramHook([&](const std::vector<wxString>&) { ++runs; return 0; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        FormPrinter form(c.form);
        wxTEST_DIALOG(EXPECT_FALSE(form.PrintForm(c.command, "pruebaf.pdf")), ExpectMessage("Error", kFormError));
        // The data file takes its name from the form, so the third case leaves noexiste.fdf even
        // though there is no blank form of that name.
        EXPECT_EQ(FileBytes(std::string(c.form) + ".fdf"), c.fdf);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Opened().empty());
}

// The data is good in the first half, so the exit code alone decides: any opening would mean that
// the result of the run was ignored.
TEST_F(FormPrinterTest, AFailingPdftkRunOpensNothing)
{
    SetRunExternalProgramHook([](const std::vector<wxString>& argv) {
        // Seven arguments: pdftk, the blank form, fill_form, the data file, output, the target and
        // dont_ask. They are passed as a list, not as one command line.
        EXPECT_EQ(argv.size(), 7u);
        EXPECT_EQ(argv[0], "pdftk");
        EXPECT_TRUE(argv[1].EndsWith("/forms/prueba.pdf"));
        EXPECT_EQ(argv[2], "fill_form");
        return 1;
    });
    FormPrinter form("prueba");
    wxTEST_DIALOG(EXPECT_FALSE(form.PrintForm(Fill("ANA", 1, 1), "pruebaf.pdf")), ExpectMessage("Error", kFormError));
    EXPECT_TRUE(Opened().empty());
    // A form filled without checks still needs pdftk to succeed.
    SetRunExternalProgramHook(nullptr);
    FormPrinter unchecked("prueba");
    // With the check off, the empty data file of a missing row reaches the real pdftk instead of
    // being stopped earlier. The error then comes from the run itself, and no output file is left.
    unchecked.SetCheckReady(false);
    wxTEST_DIALOG(EXPECT_FALSE(unchecked.PrintForm(Fill("", 1, 1), "pruebaf.pdf")), ExpectMessage("Error", kFormError));
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(wxFileExists("pruebaf.pdf"));
}

// The call has one argument where fprueba takes three. PostgreSQL reports the untyped literal as
// "unknown", and the user sees that message rather than the general one.
TEST_F(FormPrinterTest, AFailedCommandShowsTheServersMessage)
{
    FormPrinter form("prueba");
    wxTEST_DIALOG(EXPECT_FALSE(form.PrintForm("SELECT * FROM fprueba('ANA');", "pruebaf.pdf")),
                  ExpectMessage("Error", "function fprueba(unknown) does not exist"));
    EXPECT_TRUE(Opened().empty());
}

// SetDataFile changes the data file alone: the blank form is still prueba.pdf and the output keeps
// the name given to PrintForm.
TEST_F(FormPrinterTest, AnotherDataFileName)
{
    FormPrinter form("prueba");
    form.SetDataFile("pruebaf.fdf");
    EchoCapture echo;
    NO_DIALOG(ASSERT_TRUE(form.PrintForm(Fill("ANA", 1, 1), "pruebaf.pdf")));
    EXPECT_TRUE(wxFileExists("pruebaf.fdf"));
    EXPECT_TRUE(Contains(echo.Lines(), "pdftk prueba.pdf fill_form pruebaf.fdf output pruebaf.pdf dont_ask"));
}

// A data file that cannot be replaced (a folder holds its name) or created (its folder is missing) stops the
// run with an error that names it, before the fill command; so does a member's.
TEST_F(FormPrinterTest, ADataFileThatCannotBeWrittenIsNamed)
{
    // The test needs a folder under the data file's name, since that makes the deletion fail. A
    // folder already there serves as well, so wxMkdir is tried only when it is missing.
    ASSERT_TRUE(wxDirExists("carpeta.fdf") || wxMkdir("carpeta.fdf")); // the folder stays from an earlier run
    const struct
    {
        const char* dataFile;
        const char* message;
    } cases[] = {{"carpeta.fdf", "No se pudo borrar el archivo carpeta.fdf"},
                 {"no-existe/prueba.fdf", "No se pudo crear el archivo no-existe/prueba.fdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataFile);
        FormPrinter form("prueba");
        form.SetDataFile(c.dataFile);
        EchoCapture echo;
        wxTEST_DIALOG(EXPECT_FALSE(form.PrintForm(Fill("ANA", 1, 1), "pruebaf.pdf")), ExpectMessage("Error", c.message));
        // The query's text must not have been echoed: the data file is prepared first, and when
        // that fails the database is not asked.
        EXPECT_EQ(echo.Text().find("fprueba"), std::string::npos);
        EXPECT_TRUE(Opened().empty());
        EXPECT_FALSE(wxFileExists("pruebaf.pdf"));

        FormPrinter members("prueba");
        members.SetDataFile(c.dataFile);
        members.BeginMembers("pr00012-");
        // FillMember reports the failure only by its result. The message is kept and shown by
        // FinishMembers, still naming the file, so a run over many members does not stop at a
        // dialog for each.
        EXPECT_FALSE(members.FillMember(Fill("Ana", 1, 0), 0));
        wxTEST_DIALOG(EXPECT_FALSE(members.FinishMembers("pruebasf.pdf")), ExpectMessage("Error", c.message));
        EXPECT_TRUE(Opened().empty());
    }
}

TEST_F(FormPrinterTest, MemberFormsAreJoinedInMemberOrderFromThisRunOnly)
{
    // Left over from an earlier print of the same record, and of another record.
    for (const char* stale : {"pr00012-05.pdf", "pr00013-00.pdf"}) {
        // The content is not a PDF, so a leftover that slipped into the join would spoil it. The
        // file is closed when f goes out of scope, before BeginMembers has to delete it.
        wxFFile f(stale, "wb");
        f.Write(std::string("viejo"));
    }
    EchoCapture echo;
    FormPrinter form("prueba");
    // Deletes the files that start with this prefix, so a longer earlier print of the same record
    // cannot add its extra members. pr00013-00.pdf has another prefix and stays.
    form.BeginMembers("pr00012-");
    EXPECT_FALSE(wxFileExists("pr00012-05.pdf"));
    const char* names[] = {"Ana Núñez", "Beto Ordóñez", "Carla Muñoz"};
    // The member's index makes the file name, padded to two digits: index 2 gives pr00012-02.pdf.
    // All members go through the same prueba.fdf, so each must be filled before the next one's
    // data is written.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(form.FillMember(Fill(names[i], 100 * (i + 1), i), i));
    NO_DIALOG(ASSERT_TRUE(form.FinishMembers("pruebasf.pdf")));
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], "pruebasf.pdf");
    ASSERT_EQ(PdfPages("pruebasf.pdf"), 3);
    EXPECT_NE(PdfText("pruebasf.pdf", 1).find("ANA NÚÑEZ"), std::string::npos);
    EXPECT_NE(PdfText("pruebasf.pdf", 2).find("BETO ORDÓÑEZ"), std::string::npos);
    EXPECT_NE(PdfText("pruebasf.pdf", 3).find("CARLA MUÑOZ"), std::string::npos);
    EXPECT_TRUE(wxFileExists("pr00013-00.pdf")); // another record's copies stay
    auto lines = echo.Lines();
    EXPECT_TRUE(Contains(lines, "pdftk prueba.pdf fill_form prueba.fdf output pr00012-02.pdf dont_ask"));
    EXPECT_TRUE(Contains(lines, "pdftk pr00012-*.pdf cat output pruebasf.pdf dont_ask"));
}

// With rows 11 and 100 the files are rp-11.pdf and rp-100.pdf. Sorted by name, rp-100.pdf comes
// first because 0 is below 1 in the second digit, and the pages would be swapped; the index order
// keeps 11 ahead.
TEST_F(FormPrinterTest, MembersJoinByIndexNotByNameOrder)
{
    // The receipts number their files by movement row: gaps, and more than 99 rows.
    FormPrinter receipts("prueba");
    receipts.BeginMembers("rp-");
    ASSERT_TRUE(receipts.FillMember(Fill("primero", 1, 11), 11));
    ASSERT_TRUE(receipts.FillMember(Fill("segundo", 2, 100), 100));
    NO_DIALOG(ASSERT_TRUE(receipts.FinishMembers("pruebasf.pdf")));
    EXPECT_NE(PdfText("pruebasf.pdf", 1).find("PRIMERO"), std::string::npos);
    EXPECT_NE(PdfText("pruebasf.pdf", 2).find("SEGUNDO"), std::string::npos);
}

// A failed member does not stop the later ones from being filled, but by default it makes
// FinishMembers refuse the whole document. A run with no members at all is refused in the same
// way.
TEST_F(FormPrinterTest, AMemberWhoseFormFailsOrNoMemberShowsTheErrorAndOpensNothing)
{
    {
        FormPrinter form("prueba");
        form.BeginMembers("pr00020-");
        EXPECT_TRUE(form.FillMember(Fill("Ana", 1, 0), 0));
        EXPECT_FALSE(form.FillMember(Fill("", 1, 1), 1)); // no row for this member
        EXPECT_TRUE(form.FillMember(Fill("Carla", 1, 2), 2));
        wxTEST_DIALOG(EXPECT_FALSE(form.FinishMembers("pruebasf.pdf")), ExpectMessage("Error", kFormError));
        EXPECT_FALSE(wxFileExists("pruebasf.pdf")) << "the members that were filled are not kept joined";
    }
    {
        FormPrinter form("prueba");
        form.BeginMembers("pr00021-");
        wxTEST_DIALOG(EXPECT_FALSE(form.FinishMembers("pruebasf.pdf")), ExpectMessage("Error", kFormError));
    }
    {
        // A member's pdftk run that fails.
        int calls = 0;
        // Only the first run fails; later ones would succeed. FinishMembers can therefore fail
        // only because the member's failure was remembered.
        SetRunExternalProgramHook([&](const std::vector<wxString>&) { return ++calls == 1 ? 3 : 0; });
        FormPrinter form("prueba");
        form.BeginMembers("pr00022-");
        EXPECT_FALSE(form.FillMember(Fill("Ana", 1, 0), 0));
        wxTEST_DIALOG(EXPECT_FALSE(form.FinishMembers("pruebasf.pdf")), ExpectMessage("Error", kFormError));
    }
    // The list is not cleared between the three blocks, so this one check covers them all.
    EXPECT_TRUE(Opened().empty());
}

TEST_F(FormPrinterTest, NamedMembersJoinInTheOrderTheyWereFilledAcrossForms)
{
    // Left over from an earlier run under a name of this one: never joined.
    {
        wxFFile f("pr-b-07.pdf", "wb");
        f.Write(std::string("viejo"));
    }
    EchoCapture echo;
    // Echo::Bare leaves out the "query " put before the command in the other tests; the last check
    // here looks for the command alone.
    FormPrinter form("prueba", Echo::Bare);
    // Without a prefix there is nothing to delete by, so pr-b-07.pdf stays on disk. What keeps it
    // out of the document is that the join takes the files FillMember recorded, not those that
    // match a pattern.
    form.BeginMembers();
    // Names that sort otherwise than they were filled, and more than 99 of a kind.
    const struct { const char* file; const char* name; } members[] = {
        {"pr-b-100.pdf", "Ana Núñez"}, {"pr-a-11.pdf", "Beto Ordóñez"}, {"pr-c-02.pdf", "Carla Muñoz"}};
    // The file names are pr-b-100, pr-a-11, pr-c-02 in filling order, and sorting them would put
    // Beto first. The third argument is the label by which a failure would be named.
    for (const auto& m : members) ASSERT_TRUE(form.FillMember(Fill(m.name, 1, 1), m.file, m.name));
    form.SetDataFile("otro.fdf"); // SetForm below takes the form's own data file again
    form.SetForm("prueba");
    ASSERT_TRUE(form.FillMember(Fill("Dora Peña", 1, 1), "pr-a-01.pdf", "Dora"));
    // The pattern appears in the echoed line in place of the list of files. Used as a real
    // wildcard it would also take in pr-b-07.pdf, and the page count below would not be 4.
    NO_DIALOG(ASSERT_TRUE(form.FinishMembers("pruebasf.pdf", "pr-*.pdf")));
    ASSERT_EQ(PdfPages("pruebasf.pdf"), 4);
    const char* expected[] = {"ANA NÚÑEZ", "BETO ORDÓÑEZ", "CARLA MUÑOZ", "DORA PEÑA"};
    for (int page = 1; page <= 4; ++page)
        EXPECT_NE(PdfText("pruebasf.pdf", page).find(expected[page - 1]), std::string::npos) << page;
    auto lines = echo.Lines();
    EXPECT_TRUE(Contains(lines, "pdftk prueba.pdf fill_form prueba.fdf output pr-a-01.pdf dont_ask"));
    EXPECT_TRUE(Contains(lines, "pdftk pr-*.pdf cat output pruebasf.pdf dont_ask"));
    EXPECT_TRUE(Contains(lines, Fill("Ana Núñez", 1, 1))) << "the data's command, bare";
}

// With SetJoinWhatWorked a failed member no longer blocks the document: the good ones are joined
// and opened, while the result is still false and the message lists the labels that failed.
TEST_F(FormPrinterTest, AFinishCanJoinWhatWorkedAndNameWhatFailed)
{
    FormPrinter form("prueba", Echo::Bare);
    form.SetJoinWhatWorked(wxString::FromUTF8("Préstamos: "));
    // Both flags start at the opposite of what is expected, so a hook that never ran fails the
    // test as well.
    bool openedBeforeHook = true, joinedBeforeHook = false;
    // Runs between the join and the opening. That is the moment when the members' files are no
    // longer needed; the pattern pr-*.pdf does not match pruebasf.pdf, so the joined document
    // survives the sweep.
    form.SetAfterJoin([&] {
        openedBeforeHook = !Opened().empty();
        joinedBeforeHook = wxFileExists("pruebasf.pdf");
        RemoveMatchingFiles({"pr-*.pdf"});
    });
    form.BeginMembers();
    EXPECT_TRUE(form.FillMember(Fill("Ana", 1, 1), "pr-1.pdf", "A-1"));
    EXPECT_FALSE(form.FillMember(Fill("", 1, 2), "pr-2.pdf", "B-2"));      // no row
    form.SetForm("noexiste");                                              // no blank form
    EXPECT_FALSE(form.FillMember(Fill("Carla", 1, 3), "pr-3.pdf", "C-3"));
    // Fails under a label that has failed already; the message below has B-2 once, in the place of
    // its first failure.
    EXPECT_FALSE(form.FillMember(Fill("Carla", 1, 4), "pr-4.pdf", "B-2")); // named once
    form.SetForm("prueba");
    EXPECT_TRUE(form.FillMember(Fill("Eva", 1, 5), "pr-5.pdf", "E-5"));
    wxTEST_DIALOG(EXPECT_FALSE(form.FinishMembers("pruebasf.pdf")),
                  ExpectMessage("Error", "Error al generar formato, Verifique !!!\nPréstamos: B-2, C-3"));
    EXPECT_TRUE(joinedBeforeHook);
    EXPECT_FALSE(openedBeforeHook);
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], "pruebasf.pdf");
    ASSERT_EQ(PdfPages("pruebasf.pdf"), 2);
    EXPECT_NE(PdfText("pruebasf.pdf", 2).find("EVA"), std::string::npos);
    EXPECT_FALSE(wxFileExists("pr-1.pdf")) << "the hook swept the members";

    // Nothing filled: nothing joined, nothing opened, the plain error.
    ClearOpenedDocuments();
    // Starting again forgets the failures of the previous run: the message is the plain error,
    // without B-2 and C-3.
    form.BeginMembers();
    wxTEST_DIALOG(EXPECT_FALSE(form.FinishMembers("pruebasf.pdf")), ExpectMessage("Error", kFormError));
    EXPECT_TRUE(Opened().empty());
    // A join that fails opens nothing.
    form.BeginMembers();
    EXPECT_TRUE(form.FillMember(Fill("Ana", 1, 1), "pr-1.pdf", "A-1"));
    // The member is good, but the target's folder does not exist, so it is the join itself that
    // fails.
    wxTEST_DIALOG(EXPECT_FALSE(form.FinishMembers("no-existe/pruebasf.pdf")), ExpectMessage("Error", kFormError));
    EXPECT_TRUE(Opened().empty());
}

// cca00002-03.pdf and ccex00001-02.pdf match cc*.pdf too, so the first pattern already takes all
// three files. The second then finds nothing, which is not an error, and no file is echoed twice.
TEST_F(FormPrinterTest, RemovingMatchingFilesEchoesEachAndLeavesTheRest)
{
    for (const char* name : {"cc00001-01.pdf", "cca00002-03.pdf", "ccex00001-02.pdf", "cartacobranzai.pdf",
                             "xcc1.pdf", "cc1.fdf"}) {
        wxFFile f(name, "wb");
        f.Write(std::string("x"));
    }
    // A folder whose name matches the pattern: only files may be removed, so it has to be there
    // afterwards.
    wxMkdir("cc-carpeta.pdf");
    EchoCapture echo;
    EXPECT_TRUE(RemoveMatchingFiles({"cc*.pdf", "cca*.pdf"}));
    for (const char* gone : {"cc00001-01.pdf", "cca00002-03.pdf", "ccex00001-02.pdf"}) EXPECT_FALSE(wxFileExists(gone));
    for (const char* kept : {"cartacobranzai.pdf", "xcc1.pdf", "cc1.fdf"}) EXPECT_TRUE(wxFileExists(kept)) << kept;
    EXPECT_TRUE(wxDirExists("cc-carpeta.pdf"));
    const std::string cwd = std::string(wxGetCwd().utf8_str());
    // Files are echoed with their full path, in this exact order, so the comparison also fails if
    // anything else is echoed.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{cwd + "/cc00001-01.pdf", cwd + "/cca00002-03.pdf",
                                                      cwd + "/ccex00001-02.pdf"}));
    wxRmdir("cc-carpeta.pdf");
}

TEST_F(FormPrinterTest, ThePhotoPageIsStampedOnTheFilledForm)
{
    // wxWidgets can save a JPEG only after its image handlers are registered.
    wxInitAllImageHandlers();
    wxImage photo(120, 160);
    photo.SetRGB(wxRect(0, 0, 120, 160), 200, 60, 40);
    ASSERT_TRUE(photo.SaveFile("foto.jpg", wxBITMAP_TYPE_JPEG));
    // The box is 90 x 90 and the photo 120 x 160, so the height is the limit: 90 / 160 = 0.5625,
    // and 120 * 0.5625 = 67.5 for the width.
    ASSERT_TRUE(DrawPhotoPage("foto.jpg", "foto.pdf", PhotoPlacement{90, 90, 612, 792, 480, 60}));
    EXPECT_NE(PdfInfo("foto.pdf").find("612 x 792 pts (letter)"), std::string::npos);
    // The photo fits in 90 x 90 keeping its proportions: 67.5 x 90 points.
    std::string list = CommandOutput("pdfimages -list foto.pdf | tail -n +3");
    // pdfimages lists sizes in pixels, so 120 and 160 show that the photo was embedded at its own
    // resolution, not resampled to the size it is drawn at. The tail command drops the two heading
    // lines.
    EXPECT_NE(list.find(" 120   160 "), std::string::npos) << list;
    EXPECT_FALSE(DrawPhotoPage("no-existe.jpg", "foto2.pdf", PhotoPlacement{90, 90, 612, 792, 480, 60}));

    EchoCapture echo;
    FormPrinter form("prueba");
    // Works in two runs: the form is filled into pruebat.pdf, then foto.pdf is stamped on it to
    // give pruebaf.pdf. Only the final file is opened.
    NO_DIALOG(ASSERT_TRUE(form.PrintFormWithOverlay(Fill("Ana Núñez", 1, 1), "pruebat.pdf", "foto.pdf", "pruebaf.pdf")));
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], "pruebaf.pdf");
    EXPECT_EQ(PdfPages("pruebaf.pdf"), 1);
    EXPECT_NE(PdfText("pruebaf.pdf").find("ANA NÚÑEZ"), std::string::npos);
    EXPECT_NE(CommandOutput("pdfimages -list pruebaf.pdf | tail -n +3").find(" 120   160 "), std::string::npos);
    EXPECT_TRUE(Contains(echo.Lines(), "pdftk pruebat.pdf stamp foto.pdf output pruebaf.pdf"));

    ClearOpenedDocuments();
    wxTEST_DIALOG(EXPECT_FALSE(form.PrintFormWithOverlay(Fill("Ana", 1, 1), "pruebat.pdf", "sin-foto.pdf", "pruebaf.pdf")),
                  ExpectMessage("Error", kFormError));
    EXPECT_TRUE(Opened().empty());
}

// The name carries characters that are special in markup. They come back from the PDF as typed, so
// they were escaped on the way into the markup and unescaped once when drawn.
TEST_F(FormPrinterTest, PlainMarkupDocuments)
{
    EchoCapture echo;
    NO_DIALOG(ASSERT_TRUE(PrintPlainMarkup(
        FormatCommand("SELECT * FROM fpruebaxml('%s', %i);", wxString::FromUTF8("Año & <Niño>"), 3), "pruebaxml.pdf")));
    ASSERT_EQ(Opened().size(), 1u);
    std::string text = PdfText("pruebaxml.pdf");
    EXPECT_NE(text.find("Año & <Niño>"), std::string::npos) << text;
    EXPECT_NE(text.find("Renglón 3 de Año & <Niño>"), std::string::npos);
    EXPECT_EQ(text.find("Página"), std::string::npos); // no header, no footer
    EXPECT_NE(PdfInfo("pruebaxml.pdf").find("(A4)"), std::string::npos);
    EXPECT_TRUE(Contains(echo.Lines(), Latin1("query SELECT * FROM fpruebaxml('Año & <Niño>', 3);")));

    // No row: a document with one empty page, no message.
    ClearOpenedDocuments();
    // A missing row is a success on this route, unlike the FDF route, where it is the error
    // kFormError.
    NO_DIALOG(ASSERT_TRUE(PrintPlainMarkup("SELECT * FROM fpruebaxml('', 3);", "pruebaxml.pdf")));
    EXPECT_EQ(PdfPages("pruebaxml.pdf"), 1);
    EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(FormPrinterTest, TitledMarkupDocumentsNumberTheirPages)
{
    NO_DIALOG(ASSERT_TRUE(
        PrintTitledMarkup(Latin1("SELECT * FROM fpruebatituladaxml('PAGARÉ ÚNICO', 120);"), "pruebatitulada.pdf")));
    int pages = PdfPages("pruebatitulada.pdf");
    // With a single page the loop could not show that title, footer and table head are repeated.
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        std::string text = PdfText("pruebatitulada.pdf", page);
        EXPECT_NE(text.find("PAGARÉ ÚNICO"), std::string::npos);
        EXPECT_NE(text.find("Formato de prueba - 120 renglones"), std::string::npos);
        // The total is known only when the last page has been made, yet page 1 must already carry
        // it: with three pages the first reads 1/3.
        EXPECT_NE(text.find("Página " + std::to_string(page) + "/" + std::to_string(pages)), std::string::npos) << text;
        EXPECT_NE(text.find("Acumulado"), std::string::npos); // the table's head on every page
    }
    EXPECT_NE(PdfText("pruebatitulada.pdf", pages).find("7,260"), std::string::npos); // 120 * 121 / 2

    // No row: one page without title, footer line or page number.
    pdfxml doc;
    // The result is the error text, so an empty string means success. A missing row counts as
    // success but leaves page numbering off.
    EXPECT_EQ(LoadTitledMarkup(doc, "SELECT * FROM fpruebatituladaxml('', 1);"), wxString());
    EXPECT_FALSE(doc.NumeraPaginas);
    ASSERT_TRUE(DrawMarkupPage(doc, wxString()));
    NO_DIALOG(ASSERT_TRUE(SaveAndOpenDocument(doc, "pruebatitulada.pdf")));
    EXPECT_EQ(PdfPages("pruebatitulada.pdf"), 1);
    EXPECT_EQ(PdfText("pruebatitulada.pdf").find("Página"), std::string::npos);
}

// The wrong closing tag stops the document before it is saved. The user gets the general message,
// and the parser's reason, with its line, goes to the echo in Latin-1.
TEST_F(FormPrinterTest, MarkupThatDoesNotParseIsNeitherSavedNorOpened)
{
    EchoCapture echo;
    wxTEST_DIALOG(EXPECT_FALSE(PrintPlainMarkup("SELECT '<p>sin <b>cerrar</p>'::text;", "malo.pdf")),
                  ExpectMessage("Error", kFormError));
    EXPECT_FALSE(wxFileExists("malo.pdf"));
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(Contains(echo.Lines(), Latin1("Error en el marcado, línea 1: se esperaba </b> y hay </p>")));
}

} // namespace
