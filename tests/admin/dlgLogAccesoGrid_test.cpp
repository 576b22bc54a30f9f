// The access log window: the checks the menu road leaves, a month of a user's log in the grid, the CSV file
// byte for byte, the PDF with the title of the refresh, and a log function that fails.
#include "admin/dlgLogAccesoGrid.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"
#include "shell/FrameFixture.h"
#include "support/DialogInput.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives the window by its command ids and its two date pickers, then judges it by the echoed
// commands, the grid cells, the export rows and the files that the CSV and PDF commands write.
// LogAccesoTest seeds fixed rows in 2031, so its tests set the period first, refresh with
// kActualizar next, and read or export last, because the exports go by the last refresh and not by
// the pickers. LogAccesoMenuTest makes its rows by opening commands from the main frame instead,
// and reads them with the dates the window opens with.
const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;

using Window = WindowPtr<dlgLogAccesoGrid>;

// Takes in the hidden column 0, so the user is at index 1, the time at 2, the module at 3 and the
// access at 4.
std::vector<std::string> GridRow(dlgLogAccesoGrid *d, int row)
{
    std::vector<std::string> out;
    for (int c = 0; c < d->Report().Grid()->GetNumberCols(); ++c)
        out.push_back(Utf8(d->Report().Grid()->GetCellValue(row, c)));
    return out;
}

int CountIn(const std::vector<std::string> &lines, const std::string &line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Months are given as 1 to 12, while wxDateTime::Month counts January as 0; March is passed as 3
// and becomes 2.
void SetPeriod(dlgLogAccesoGrid *d, int y1, int m1, int d1, int y2, int m2, int d2)
{
    d->FechaInicial()->SetValue(wxDateTime(d1, static_cast<wxDateTime::Month>(m1 - 1), y1));
    d->FechaFinal()->SetValue(wxDateTime(d2, static_cast<wxDateTime::Month>(m2 - 1), y2));
}

} // namespace

class LogAccesoTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so without this
        // check the insert would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // March 2031 of ADM (the first and last instants of the month, one login name holding the file's
        // separator, a module the catalogue lacks), and checks around it that the month leaves out.
        AdminExec(R"SQL(
            INSERT INTO logacceso (serie, usuarioid, fechahora, moduloid, acceso) VALUES
              ('ADM', 'administrador', '2031-03-31 23:59:59', 1104, 0),
              ('ADM', 'administrador', '2031-03-02 08:15:42', 102, 1),
              ('ADM', 'raro|nombre', '2031-03-15 17:05:09', 9999, 0),
              ('GES', 'gestor', '2031-03-10 10:00:00', 801, 1),
              ('ADM', 'administrador', '2031-02-28 23:59:59', 102, 1),
              ('ADM', 'administrador', '2031-04-01 00:00:00', 102, 1);
        )SQL");
    }
};

TEST_F(LogAccesoTest, AMonthOfTheUsersChecksWithTheTimeCutAndSiOrNoOnEveryRow)
{
    Window d(new dlgLogAccesoGrid(nullptr, "ADM"));
    wxGrid *grid = d->Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 5);
    EXPECT_EQ(grid->GetColSize(0), 0) << "the first column is out of sight";
    EXPECT_EQ(Utf8(grid->GetColLabelValue(4)), "Acceso");
    // Opening the window lists nothing; rows come only with the refresh.
    EXPECT_EQ(grid->GetNumberRows(), 0);

    SetPeriod(d.get(), 2031, 3, 1, 2031, 3, 31);
    EchoCapture echo;
    SendCommand(d.get(), kActualizar);
    EXPECT_EQ(CountIn(echo.Lines(), "select * from rlogacceso('ADM', '2031-03-01', '2031-03-31' );"), 1);
    EXPECT_EQ(echo.Lines().back(), "Actualizando datos");
    // Three of the six seeded rows remain: the GES row fails on the series, 28 February and 1
    // April on the dates. The final date counts as a whole day, so 23:59:59 on the 31st is in and
    // midnight of 1 April is out. They are listed by time, although the row of the 31st was
    // inserted first.
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(GridRow(d.get(), 0),
              (std::vector<std::string>{"", "administrador", "2031-03-02 08:15", "102 Catálogo de usuarios", "Si"}));
    // The bar in the login name is shown as a space, since the CSV file separates its fields with
    // bars. Module 9999 has no catalogue entry, so its number stands alone.
    EXPECT_EQ(GridRow(d.get(), 1), (std::vector<std::string>{"", "raro nombre", "2031-03-15 17:05", "9999", "No"}));
    // The stored access here is 0; a conversion that stopped one row short would leave that 0 in
    // the last row.
    EXPECT_EQ(GridRow(d.get(), 2)[4], "No");
    const ReportRowStore &rows = d->Report().Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Export rows lack the hidden column, which puts the access at index 3 here and at 4 in the
    // grid.
    EXPECT_EQ(rows.back().size(), 4u);
    EXPECT_EQ(Utf8(rows.back()[3]), "No") << "the last export row as well";

    // A span that ends before it starts has no rows; Enter only echoes.
    SetPeriod(d.get(), 2031, 3, 31, 2031, 3, 1);
    SendCommand(d.get(), kActualizar);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    // Drops the echo of the refreshes, so that the exact comparison below sees what Enter adds and
    // nothing else.
    echo.Clear();
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    d->ProcessWindowEvent(enter);
    EXPECT_EQ(echo.Text(), "return presionado\n");
}

TEST_F(LogAccesoTest, TheCsvFileIsByteExactAndThePdfCarriesTheDatesOfTheRefresh)
{
    Window d(new dlgLogAccesoGrid(nullptr, "ADM"));
    SetPeriod(d.get(), 2031, 3, 1, 2031, 3, 31);
    SendCommand(d.get(), kActualizar);
    // The pickers move to January 2032 with no refresh after it, so both exports must still give
    // the rows and the title of March 2031.
    SetPeriod(d.get(), 2032, 1, 1, 2032, 1, 31);
    SendCommand(d.get(), kCsv);
    EXPECT_EQ(FileBytes("logacceso.csv"),
              Golden("logacceso.csv", "admin"));
    SendCommand(d.get(), kPdf);
    const std::string text = PdfText("logacceso.pdf");
    EXPECT_NE(text.find("BITACORA DE ACCESOS DEL 01/03/2031 AL 31/03/2031"), std::string::npos) << text;
    EXPECT_EQ(text.find("2032"), std::string::npos) << text;
    for (const char *s : {"USUARIO", "FECHA", "MODULO", "ACCESO", "2031-03-02 08:15", "102 Catálogo de usuarios",
                          "1104 Monitoreo de operaciones", "Si"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
    // The line breaks on both sides limit the search to a cell whose whole text is 0; zeros within
    // dates or module numbers don't match.
    EXPECT_EQ(text.find("\n0\n"), std::string::npos) << "no raw access value";
}

TEST_F(LogAccesoTest, AFailingLogShowsTheServersMessageAndExportsNoRow)
{
    Window d(new dlgLogAccesoGrid(nullptr, "ADM"));
    SetPeriod(d.get(), 2031, 3, 1, 2031, 3, 31);
    SendCommand(d.get(), kActualizar);
    // Rows must be there before the failure, or the empty grid checked after it would prove
    // nothing.
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 3);
    // The window calls rlogacceso without a schema, so this function of the same name in zt_stub
    // answers in place of the real one.
    AdminExec(Latin1("CREATE FUNCTION zt_stub.rlogacceso(text, text, text) RETURNS TABLE (usuario text, "
                     "fechahora text, modulo text, acceso integer) LANGUAGE plpgsql AS "
                     "$$ BEGIN RAISE EXCEPTION 'La bitácora no está disponible'; END $$"));
    wxTEST_DIALOG(SendCommand(d.get(), kActualizar), ExpectMessage("Error", "La bitácora no está disponible"));
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0);
    // The header line alone shows that the failed refresh emptied the export rows too, not just
    // the grid.
    SendCommand(d.get(), kCsv);
    EXPECT_EQ(FileBytes("logacceso.csv"), "USUARIO|FECHA|MODULO|ACCESO\r\n");
    SendCommand(d.get(), kPdf);
    EXPECT_EQ(PdfText("logacceso.pdf").find("administrador"), std::string::npos);
}

// The menu road leaves a row for each check, which the log lists for today.
class LogAccesoMenuTest : public FrameTest
{
};

TEST_F(LogAccesoMenuTest, OpeningAMenuCommandLeavesARowThatTheLogListsForToday)
{
    AdminExec("DROP FUNCTION zt_stub.fpermisomodulo(text, integer)"); // the real check, which logs
    // Module 104 loses its permission while 102 keeps it, so the two choices below leave one "Si"
    // row and one "No" row.
    AdminExec("UPDATE permisomodulo SET permiso = 0 WHERE serie = 'ADM' AND moduloid = 104");
    MakeFrame();
    wxTEST_DIALOG(Choose(3), ExpectDialogClass("dlgUsuarioGrid"));
    wxTEST_DIALOG(Choose(6), ExpectMessage("Error", "No tiene acceso a la opción !!!"));

    Window d(new dlgLogAccesoGrid(nullptr, "ADM"));
    // No period is set here: the dates the window starts with have to take in today.
    SendCommand(d.get(), kActualizar);
    const std::string today = AdminScalar("SELECT to_char(localtimestamp, 'YYYY-MM-DD')");
    std::vector<std::string> seen;
    for (int r = 0; r < d->Report().Grid()->GetNumberRows(); ++r) {
        const std::vector<std::string> row = GridRow(d.get(), r);
        // A date of 10 characters, a space and hh:mm make 16; seconds would make it 19.
        EXPECT_EQ(row[2].size(), 16u) << row[2];
        EXPECT_EQ(row[2].substr(0, 10), today);
        seen.push_back(row[3] + "|" + row[4]);
    }
    // Searched for anywhere in the list, because the order and the number of the rows are not what
    // this test is about.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "102 Catálogo de usuarios|Si"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "104 Catálogo de días inhábiles|No"), seen.end());
}
