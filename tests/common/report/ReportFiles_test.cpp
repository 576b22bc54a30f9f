// The report files on their own: the CSV format and its variants, the UTF-8 file list, and each failing
// step of writing a file (removal, creation, writing) named in a message with nothing opened.
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <wx/testing.h>
#include "common/Text.h"
#include "common/report/ReportFiles.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"

namespace {

// Cells are decoded explicitly as UTF-8, so literals such as PEÑA and € arrive as the same
// characters whatever the locale.
ReportRowStore Rows(std::initializer_list<std::initializer_list<const char*>> rows)
{
    ReportRowStore out;
    for (const auto& r : rows) {
        ReportRow row;
        for (const char* t : r) row.push_back(wxString::FromUTF8(t));
        out.push_back(row);
    }
    return out;
}

// While it lives, no file of the process may grow past a few bytes (writes fail instead of the process
// being signalled).
class FileSizeLimit
{
public:
    // The signal is ignored before the limit is lowered, because the default action of SIGXFSZ
    // ends the process; once ignored, a write past the limit just returns an error. The limit
    // covers every regular file the process writes, so keep the object's scope narrow.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lower = m_old;
        // Only the soft limit goes down. The hard limit stays as it was, which lets the destructor
        // raise the soft one again without privileges.
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the old limit comes back while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }

private:
    rlimit m_old;
    void (*m_oldSignal)(int);
};

// The list of opened documents outlives a single test, so it is emptied on both sides of each one.
// The directory is a member, so it exists before SetUp runs and goes only after TearDown.
class ReportFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearOpenedDocuments(); }
    void TearDown() override { ClearOpenedDocuments(); }
    PrivateDirectory dir{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

} // namespace

TEST(CsvFormat, LinesFieldsAndEncodings)
{
    // The cells are chosen for their edge cases: Ñ exists in Latin-1 but € does not and becomes
    // '?', "B|2" holds the separator itself and is written unquoted, and the last cells are a
    // blank and an empty text.
    const ReportRowStore rows = Rows({{"A-1", "PEÑA", "-1,234.50", " "}, {"B|2", "€ uno", "0.00", ""}});
    CsvLayout plain;
    plain.header = "CLAVE|NOMBRE|SALDO|FECHA";
    struct Case
    {
        const char* what;
        CsvLayout layout;
        bool utf8;
        std::string expected;
    };
    CsvLayout semicolons = plain;
    semicolons.separator = ";";
    // With a separator after each field, the empty last cell still gets its own, so the second row
    // ends in "0.00;;".
    semicolons.separatorAfterEach = true;
    semicolons.headerLine = false;
    CsvLayout titled = plain;
    titled.titleLine = "REPORTE DE PRUEBA";
    // The separator applies to the rows only; the header is written as given and keeps its '|'.
    // With two columns, "A-1" and "PEÑA" remain of the first row.
    titled.separator = ",";
    titled.columns = 2;
    CsvLayout twoTitles = plain;
    twoTitles.titleLine = "CEDULA| ";
    twoTitles.secondTitleLine = " | ";
    // Literals are split after \xD1 and \x91 because the following A is a hex digit and would be
    // read as part of the escape.
    const Case cases[] = {
        {"Latin-1, '|', CR LF, no quoting, no trailing separator", plain, false,
         "CLAVE|NOMBRE|SALDO|FECHA\r\nA-1|PE\xD1" "A|-1,234.50| \r\nB|2|? uno|0.00|\r\n"},
        {"UTF-8 without byte-order mark", plain, true,
         "CLAVE|NOMBRE|SALDO|FECHA\r\nA-1|PE\xC3\x91" "A|-1,234.50| \r\nB|2|\xE2\x82\xAC uno|0.00|\r\n"},
        {"';' after every field, no header", semicolons, false, "A-1;PE\xD1" "A;-1,234.50; ;\r\nB|2;? uno;0.00;;\r\n"},
        {"title line, ',' and the first columns only", titled, false,
         "REPORTE DE PRUEBA\r\nCLAVE|NOMBRE|SALDO|FECHA\r\nA-1,PE\xD1" "A\r\nB|2,? uno\r\n"},
        {"two title lines, in order, before the header", twoTitles, false,
         "CEDULA| \r\n | \r\nCLAVE|NOMBRE|SALDO|FECHA\r\nA-1|PE\xD1" "A|-1,234.50| \r\nB|2|? uno|0.00|\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvBytes(c.layout, rows, c.utf8), c.expected) << c.what;
    EXPECT_EQ(CsvBytes(plain, ReportRowStore(), false), "CLAVE|NOMBRE|SALDO|FECHA\r\n") << "no rows: the header alone";
}

// The match is on the exact name, letter case and extension included.
TEST(CsvFormat, TheTenUtf8FilesByName)
{
    for (const char* name : {"cartascobranza.csv", "devengadoprestamos.csv", "detallemovimientos.csv",
                             "detalleprestamos.csv", "devengamientoprestamo.csv", "historicomovimientos.csv",
                             "logacceso.csv", "logexpediente.csv", "logprestamo.csv", "interesdev.csv"})
        EXPECT_TRUE(CsvFileIsUtf8(name)) << name;
    for (const char* name : {"saldosinversiones.csv", "partesocial.csv", "LOGACCESO.CSV", "logacceso.txt"})
        EXPECT_FALSE(CsvFileIsUtf8(name)) << name;
}

TEST_F(ReportFilesTest, WritesReplacesAndOpens)
{
    { std::ofstream old("prueba.csv"); old << "contenido anterior que es mas largo\n"; }
    // The old text has 36 bytes and the new one 10, so any remainder left by overwriting in place
    // would show in the comparison.
    EXPECT_TRUE(ReportCsvFile("prueba.csv", "A|B", Rows({{"1", "2"}})));
    EXPECT_EQ(FileBytes("prueba.csv"), "A|B\r\n1|2\r\n");
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(OpenedDocuments()[0], "prueba.csv");
}

// The checked step alone: the bytes as given (Latin-1 stays one byte a character), the old file replaced,
// nothing opened; a file in the way that cannot be removed is named and left alone.
TEST_F(ReportFilesTest, WritingStepReplacesTheFileWithTheBytesAndOpensNothing)
{
    { std::ofstream old("cinta.txt"); old << "contenido anterior que es mas largo\n"; }
    const std::string bytes = "PN05MU\xD1OZ\r\n";
    EXPECT_TRUE(WriteReportFile("cinta.txt", bytes));
    EXPECT_EQ(FileBytes("cinta.txt"), bytes);
    EXPECT_TRUE(OpenedDocuments().empty());

    wxMkdir("tapada.txt");
    // The entry inside keeps the directory from being removed as an empty one.
    wxMkdir("tapada.txt/x");
    // Starts as true so that the false expected below can only come from the call.
    bool written = true;
    wxTEST_DIALOG(written = WriteReportFile("tapada.txt", bytes),
                  ExpectMessage("Error", "No se pudo borrar el archivo tapada.txt"));
    EXPECT_FALSE(written);
    EXPECT_TRUE(wxDirExists("tapada.txt/x"));
    EXPECT_TRUE(OpenedDocuments().empty());
}

TEST_F(ReportFilesTest, FileThatCannotBeCreatedIsNamed)
{
    // A working directory that no longer exists: nothing can be created in it.
    wxMkdir("borrada");
    // The directory is entered first and removed afterwards by its full path, since a relative
    // name would now be looked up inside it.
    wxSetWorkingDirectory("borrada");
    wxRmdir(dir.Path() + "/borrada");
    bool written = true;
    wxTEST_DIALOG(written = ReportCsvFile("prueba.csv", "A|B", Rows({{"1", "2"}})),
                  ExpectMessage("Error", "No se pudo crear el archivo prueba.csv"));
    EXPECT_FALSE(written);
    // The PDF route reports a failed creation with its "escribir" message, unlike the CSV one,
    // which says "crear".
    wxTEST_DIALOG(written = ReportPdfFile("prueba.pdf", ReportPage::Portrait, "PRUEBA", nullptr),
                  ExpectMessage("Error", "No se pudo escribir el archivo prueba.pdf"));
    EXPECT_FALSE(written);
    EXPECT_TRUE(OpenedDocuments().empty());
}

TEST_F(ReportFilesTest, FileThatCannotBeWrittenWholeIsNamedAndRemoved)
{
    ReportRowStore many;
    // Each row takes 48 bytes in the CSV, 19,220 with the header, far beyond the 200 allowed
    // below.
    for (int i = 0; i < 400; ++i) many.push_back({wxString::Format("%05d", i), "UN NOMBRE DE CLIENTE CUALQUIERA", "1,234.56"});
    ReportPdfLayout pdf{"grande.pdf", ReportPage::Portrait, ReportWriter::Table, {"CLAVE", "NOMBRE", "SALDO"},
                        {20, 80, 25}, {0, 0, 2}};
    bool csvWritten = true, pdfWritten = true;
    {
        // Creating an empty file is still possible under the limit, so the failure comes while
        // writing. The block ends before the checks and the second run, which need the normal
        // limit back.
        FileSizeLimit limit(200);
        wxTEST_DIALOG(csvWritten = ReportCsvFile("grande.csv", "CLAVE|NOMBRE|SALDO", many),
                      ExpectMessage("Error", "No se pudo escribir el archivo grande.csv"));
        wxTEST_DIALOG(pdfWritten = ReportPdfFile(pdf, "PRUEBA", many),
                      ExpectMessage("Error", "No se pudo escribir el archivo grande.pdf"));
    }
    EXPECT_FALSE(csvWritten);
    EXPECT_FALSE(pdfWritten);
    EXPECT_FALSE(wxFileExists("grande.csv")) << "no half-written file is left to be opened later";
    EXPECT_FALSE(wxFileExists("grande.pdf"));
    EXPECT_TRUE(OpenedDocuments().empty());

    // Without the limit the same files are written and opened.
    EXPECT_TRUE(ReportCsvFile("grande.csv", "CLAVE|NOMBRE|SALDO", many));
    EXPECT_TRUE(ReportPdfFile(pdf, "PRUEBA", many));
    // The page count depends on how many rows fit a page, so a change to the table's page layout
    // can move it.
    EXPECT_EQ(PdfPages("grande.pdf"), 5);
    // Two in total: the failed attempts above added none.
    EXPECT_EQ(OpenedDocuments().size(), 2u);
}
