// The notice board report window against the database: the filters as the command sends them, the grid,
// the CSV file byte for byte, the PDF whose text column wraps inside the page, the title of the fill that
// produced the rows, and a report function that fails.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "collections/TablonTestSupport.h"
#include "collections/dlgRTablonAvisos.h"
#include "common/pdf/PdfTestTools.h"

namespace {

// Drives the report window without a user: a test sets the controls, sends a command by its id,
// then reads back what the window echoed, listed or wrote to disk. The fixture first stores four
// notices dated 2031, three in branch 1 and one in branch 2, and the row counts expected below
// follow from them. Order matters, since the CSV and PDF commands export what the last
// "Actualizar" left in the window.
const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;

using Window = WindowPtr<dlgRTablonAvisos>;

// Months are given as 1 to 12, while wxDateTime counts them from 0, so 3 becomes 2, March.
void SetPeriod(dlgRTablonAvisos* d, int y1, int m1, int d1, int y2, int m2, int d2)
{
    d->FechaInicial()->SetValue(wxDateTime(d1, static_cast<wxDateTime::Month>(m1 - 1), y1));
    d->FechaFinal()->SetValue(wxDateTime(d2, static_cast<wxDateTime::Month>(m2 - 1), y2));
}

class TablonReportTest : public TablonWindowTest
{
protected:
    void SetUp() override
    {
        TablonWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        AddClientsOf2031();
        // Notices of 2031 only; one text holds the file's separator and a line break.
        AdminExec(Latin1(u8R"SQL(
            INSERT INTO tablon (sucursalid, serie, clienteid, fecha, texto, vigencia, fechavigencia) VALUES
              (1, 'GES', 902, '2031-03-15', E'Llamar | antes\r\ndel pago', 1, NULL),
              (1, 'ADM', 901, '2031-03-01', 'Promesa: "pagará" el 20', 1, '2099-12-31'),
              (1, 'ADM', 903, '2031-04-02', 'Vencido', 1, '2020-01-01'),
              (2, 'ADM', 904, '2031-04-30', 'De otra sucursal', 0, '2099-12-31');
        )SQL"));
    }
    // The last command the window sent.
    static std::string LastCommand(const EchoCapture& echo)
    {
        // Searched from the end because other lines, such as "Actualizando datos", follow the
        // command, and one capture may span several fills. The rfind at position 0 is a prefix
        // test; with no such command the result is empty.
        const std::vector<std::string> lines = echo.Lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("select * from rtablonavisos", 0) == 0) return *it;
        return std::string();
    }
};

} // namespace

TEST_F(TablonReportTest, TheFiltersGoToTheDatabaseAsChosen)
{
    Window d(new dlgRTablonAvisos(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), "Reporte de tablon de avisos");
    EXPECT_EQ(Utf8(d->Report().BranchChoice()->GetValue()), "MATRIZ");
    ASSERT_EQ(d->Promotores()->GetCount(), 5u) << "<TODOS> and the users of the login branch";
    EXPECT_EQ(Utf8(d->Promotores()->GetString(0)), "<TODOS>");
    EXPECT_EQ(Utf8(d->Promotores()->GetString(4)), "GES MARTHA LUCÍA REYES CAMPOS");
    EXPECT_EQ(Utf8(d->Promotores()->GetValue()), "") << "nothing shown when the window opens";
    SetPeriod(d.get(), 2031, 1, 1, 2031, 12, 31);

    EchoCapture echo;
    SendCommand(d.get(), kActualizar);
    EXPECT_EQ(LastCommand(echo), "select * from rtablonavisos(1, '2031-01-01', '2031-12-31', '', '', '' );");
    EXPECT_EQ(echo.Lines().back(), "Actualizando datos");
    // Branch 1 holds three of the four notices; the one for client 904 is in branch 2.
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 3);

    d->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    PickEntry(d->Promotores(), 0);
    SendCommand(d.get(), kActualizar);
    EXPECT_EQ(LastCommand(echo), "select * from rtablonavisos(0, '2031-01-01', '2031-12-31', '', '', '<TODOS>' );");
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 4);

    PickEntry(d->Promotores(), 4);
    d->ClaveDesde()->ChangeValue("t31-000001");
    d->ClaveHasta()->ChangeValue("T31-000002");
    SendCommand(d.get(), kActualizar);
    // Keys go out as typed, lower case included, and of the chosen entry only the serie "GES" is
    // sent.
    EXPECT_EQ(LastCommand(echo),
              "select * from rtablonavisos(0, '2031-01-01', '2031-12-31', 't31-000001', 'T31-000002', 'GES' );");
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 1);
    std::vector<std::string> row;
    for (int c = 0; c < 7; ++c) row.push_back(Utf8(d->Report().Grid()->GetCellValue(0, c)));
    // The separator and the line break each turn into blanks: " | " becomes three spaces and
    // "\r\n" two. The NULL expiry shows as a single space.
    EXPECT_EQ(row, (std::vector<std::string>{"MARTHA LUCÍA REYES CAMPOS", "T31-000002", "O'BRIEN MÜLLER SEÁN",
                                             "15/03/2031", " ", "VIGENTE", "Llamar   antes  del pago"}));
}

TEST_F(TablonReportTest, TheCsvFileIsByteExactAndThePdfTitleIsTheFillsOwn)
{
    Window d(new dlgRTablonAvisos(nullptr));
    SetPeriod(d.get(), 2031, 1, 1, 2031, 12, 31);
    SendCommand(d.get(), kActualizar);
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 3);
    // The dates changed after the fill: the files keep to the rows and the title of the fill.
    SetPeriod(d.get(), 2032, 2, 1, 2032, 2, 29);
    SendCommand(d.get(), kCsv);
    EXPECT_EQ(FileBytes("tablonavisos.csv"), Golden("tablonavisos.csv", "collections"));
    SendCommand(d.get(), kPdf);
    const std::string text = PdfText("tablonavisos.pdf");
    EXPECT_NE(text.find("TABLON DE AVISOS DEL"), std::string::npos) << text;
    EXPECT_NE(text.find("01/01/2031 AL 31/12/2031"), std::string::npos) << text;
    // No stored notice mentions 2032, so finding it would mean the title was taken from the
    // changed pickers.
    EXPECT_EQ(text.find("2032"), std::string::npos) << text;
    for (const char* title : {"PROMOTOR", "FECHA VIGENCIA", "TEXTO", "O'BRIEN MÜLLER SEÁN", "Promesa: \"pagará\" el 20"})
        EXPECT_NE(text.find(title), std::string::npos) << title;
}

TEST_F(TablonReportTest, ALongTextWrapsWholeInsideThePage)
{
    std::string texto;
    // Ten words of 9 characters and 51 of 10, blanks included, give exactly 600: "palabra0" to
    // "palabra60".
    for (int i = 0; texto.size() < 600; ++i) texto += "palabra" + std::to_string(i) + " ";
    texto.resize(600);
    AdminExec("UPDATE tablon SET texto = '" + texto + "' WHERE clienteid = 901;");
    Window d(new dlgRTablonAvisos(nullptr));
    // A period of one day still finds the notice of that day, so both ends are inclusive.
    SetPeriod(d.get(), 2031, 3, 1, 2031, 3, 1);
    SendCommand(d.get(), kActualizar);
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 1);
    SendCommand(d.get(), kPdf);
    ASSERT_EQ(PdfPages("tablonavisos.pdf"), 1);

    // Every word of the text, in order, and none beyond the page's right margin.
    std::vector<std::string> expected;
    for (size_t at = 0; at < texto.size();) {
        size_t blank = texto.find(' ', at);
        if (blank == std::string::npos) blank = texto.size();
        // The test on length drops empty pieces, and the blank ending the text adds no word.
        if (blank > at) expected.push_back(texto.substr(at, blank - at));
        at = blank + 1;
    }
    const std::string boxes = CommandOutput("pdftotext -bbox tablonavisos.pdf - 2>/dev/null");
    const size_t page = boxes.find("<page width=\"");
    ASSERT_NE(page, std::string::npos) << boxes;
    // 13 is the length of the searched tag up to its opening quote; atof stops at the closing one.
    const double pageWidth = std::atof(boxes.c_str() + page + 13);
    std::vector<std::string> drawn;
    double right = 0;
    for (size_t at = boxes.find("<word "); at != std::string::npos; at = boxes.find("<word ", at + 1)) {
        const size_t open = boxes.find('>', at), close = boxes.find("</word>", at);
        const std::string word = boxes.substr(open + 1, close - open - 1);
        // Skips headings and other columns. A word split between lines would come out as a
        // fragment and break the comparison with the expected list.
        if (word.rfind("palab", 0) != 0) continue;
        drawn.push_back(word);
        right = std::max(right, std::atof(boxes.c_str() + boxes.find("xMax=\"", at) + 6));
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_GT(pageWidth, 600);
    // Converts 8 mm to about 22.7 points and allows 1 point of tolerance: a page 792 points wide
    // gives a limit near 770.3.
    EXPECT_LT(right, pageWidth - 8 * 72 / 25.4 + 1) << "inside the right margin";
}

TEST_F(TablonReportTest, AFailingReportShowsTheServersMessageAndExportsNoRow)
{
    Window d(new dlgRTablonAvisos(nullptr));
    SetPeriod(d.get(), 2031, 1, 1, 2031, 12, 31);
    SendCommand(d.get(), kActualizar);
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 3);
    // Takes the same six arguments as the window's call and raises before returning a row.
    AdminExec(Latin1(u8"CREATE FUNCTION zt_stub.rtablonavisos(integer, text, text, text, text, text) "
                     u8"RETURNS TABLE (a text, b text, c text, d date, e date, f text, g text) LANGUAGE plpgsql AS "
                     u8"$$ BEGIN RAISE EXCEPTION 'El tablón no se puede leer'; END $$;"));
    wxTEST_DIALOG(SendCommand(d.get(), kActualizar), ExpectMessage("Error", "El tablón no se puede leer"));
    // The three rows of the earlier fill must go, or the exports below would pass them off as
    // current.
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(d->Report().FillFailed());
    SendCommand(d.get(), kCsv);
    // After a failed fill the file is still written, with the heading line alone.
    EXPECT_EQ(FileBytes("tablonavisos.csv"), "PROMOTOR|CLAVE|NOMBRE|FECHA TABLON|FECHA VIGENCIA|ESTATUS|TEXTO\r\n");
    SendCommand(d.get(), kPdf);
    EXPECT_EQ(PdfText("tablonavisos.pdf").find("Promesa"), std::string::npos);
    // The error path must leave no transaction open behind it.
    EXPECT_EQ(TransactionDepth, 0);
}
