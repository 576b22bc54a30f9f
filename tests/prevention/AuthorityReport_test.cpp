// The three authority report windows against the database: one design, the refresh's call and its 36
// columns, the CSV files and the authority's layout files byte for byte, and the layout's refusals.
#include <gtest/gtest.h>
#include <functional>
#include <wx/dir.h>
#include <wx/testing.h>
#include "prevention/PldTestSupport.h"
#include "prevention/dlgROPI.h"
#include "prevention/dlgROPP.h"
#include "prevention/dlgROPR.h"

namespace {

// The expected texts in these tests are UTF-8 literals, so every label, cell and file name is
// converted the same way before comparing. The std::string copies the bytes out of the temporary
// buffer utf8_str returns, so the result outlives it.
std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// The parts of a window the tests drive, whichever of the three it is.
struct Window
{
    // The one object to destroy. report and filters point at parts of this dialog and must not be
    // used after it is gone.
    wxDialog* dialog;
    ReportDialogFrame* report;
    AuthorityFilters* filters;
    const char* function;
    const char* csv;
    const char* title;
    const char* layout; // the layout file of K7, SP001 and 31/03/2016
};

// D is one of the three dialog classes; it needs a constructor taking a parent and the accessors
// Report() and Filters(). The dialog is created without a parent and never shown here, so nothing
// but the fixture's TearDown destroys it.
template <class D> Window Make(const char* function, const char* csv, const char* title, const char* layout)
{
    auto* d = new D(nullptr);
    return {d, &d->Report(), &d->Filters(), function, csv, title, layout};
}

// The order matters: tests pick windows[0] for the relevant report and windows[1] for the unusual
// one. The layout names differ in more than their first digit: the relevant report carries year
// and month (1603), the other two also the day (160331).
std::vector<Window> AllWindows()
{
    return {Make<dlgROPR>("ropr", "ropr.csv", "Reporte de operaciones relevantes", "1K71603.001"),
            Make<dlgROPI>("ropi", "ropi.csv", "Reporte de operaciones inusuales", "2K7160331.001"),
            Make<dlgROPP>("ropp", "ropp.csv", "Reporte de operaciones preocupantes", "3K7160331.001")};
}

// Stands in for a click on a toolbar button, since wxWidgets tools send the menu event with their
// id. ProcessWindowEvent runs the handler before it returns, so the result can be checked on the
// next line.
void Command(wxDialog* dialog, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(dialog);
    dialog->ProcessWindowEvent(event);
}

void SetDate(wxDatePickerCtrl* picker, int y, int m, int d)
{
    // wxDateTime counts months from 0, so March, given here as 3, becomes 2.
    picker->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d), static_cast<wxDateTime::Month>(m - 1), y));
}

// Replaces the preset branch MATRIZ with the consolidated choice, which the refresh sends as
// branch 0. Each window has filters of its own, so this is needed once per window.
void SetMarch2016(const Window& w)
{
    SetDate(w.filters->desde, 2016, 3, 1);
    SetDate(w.filters->hasta, 2016, 3, 31);
    w.filters->sucursal->SetValue("<CONSOLIDADO>");
}

// Owns the windows a test opens. Tests call March2016 first when they need rows, then fill the
// vector with AllWindows.
class AuthorityReportTest : public PldTest
{
protected:
    void TearDown() override
    {
        // The dialogs go before the base fixture takes down what they work on. This also runs
        // after a failed ASSERT, and does nothing when no window was opened.
        for (Window& w : windows) w.dialog->Destroy();
        PldTest::TearDown();
    }

    // March 2016 as the golden files show it: relevant cash deposits of a natural person (PEÑA) and of a
    // company, two deposits marked as alerts, and the deposits of a client who is a teller of the
    // institution, one of them registered by himself.
    void March2016()
    {
        Parameters("montousd = 7500, abonosperiodo = 10, liquidacionperiodoentrega = 1, considerarnivelriesgo = 1, "
                   "validarusuarios = 1");
        // At 20 per dollar the limit of 7500 dollars is 150000: the deposit of the 14th meets it
        // exactly and the one of the 15th passes it by 10000.50, while those of 1000 and 500 stay
        // far below.
        MarchRates("20.0000");
        // Comes before the deposits because the last one is posted under the serie CJP.
        AddTeller("CJP", 3, "JOSE LUIS PENA RAMIREZ");
        // Numbers of their own, whatever the demo's history has drawn.
        AdminExec("UPDATE sucursal SET transaccionid = 7000 WHERE sucursalid = 1;"
                  "UPDATE usuario SET folio = 7000 WHERE serie = 'ADM'");
        Post(2016, 3, 14, {{'D', 3, 150000}}, 150000);
        Post(2016, 3, 15, {{'D', 8, 160000.5}}, 160000.5);
        Post(2016, 3, 16, {{'D', 2, 1000}}, 1000);
        // Each alert is inserted right after the deposit it marks. Client 3 has two deposits, so
        // marking before the one of the 17th would pick the one of the 14th.
        AdminExec("INSERT INTO alertapld (operacionid, alerta, serie, fecha) VALUES (" + LastOperation(2) +
                  ", 1, 'ADM', '2016-03-17 09:30')");
        Post(2016, 3, 17, {{'D', 3, 500}}, 0, 500, 0, "CJP");
        AdminExec("INSERT INTO alertapld (operacionid, alerta, serie, fecha) VALUES (" + LastOperation(3) +
                  ", 1, 'ADM', '2016-03-18 12:00')");
    }

    std::vector<Window> windows;
};

} // namespace

TEST_F(AuthorityReportTest, ThreeWindowsOfOneDesign)
{
    EchoCapture echo;
    windows = AllWindows();
    EXPECT_EQ(echo.Text(), "") << "nothing is fetched before the first refresh";
    for (const Window& w : windows) {
        SCOPED_TRACE(w.function);
        EXPECT_EQ(Utf8(w.dialog->GetTitle()), w.title);
        EXPECT_TRUE(w.dialog->HasFlag(wxRESIZE_BORDER));
        wxToolBar* tools = w.report->ToolBar();
        // GetToolsCount includes the separators, which is why the three buttons sit at positions
        // 0, 2 and 4.
        EXPECT_EQ(tools->GetToolsCount(), 5u) << "refresh, CSV and LAYOUT with separators between; no PDF";
        EXPECT_EQ(tools->GetToolPos(10007), 0);
        EXPECT_EQ(tools->GetToolPos(10005), 2);
        EXPECT_EQ(tools->GetToolPos(10006), 4);
        EXPECT_EQ(Utf8(tools->FindById(10007)->GetLabel()), " F2-Actualizar");
        EXPECT_EQ(Utf8(tools->FindById(10005)->GetLabel()), " CSV");
        EXPECT_EQ(Utf8(tools->FindById(10006)->GetLabel()), " LAYOUT");
        EXPECT_EQ(Utf8(tools->FindById(10006)->GetShortHelp()), "LAYOUT");
        EXPECT_TRUE(tools->FindById(10006)->GetNormalBitmap().IsOk());

        EXPECT_EQ(w.filters->sucursal->GetId(), 10008);
        EXPECT_EQ(Utf8(w.filters->sucursal->GetValue()), "MATRIZ");
        EXPECT_EQ(w.filters->desde->GetId(), 10009);
        EXPECT_EQ(w.filters->hasta->GetId(), 10010);

        wxGrid* grid = w.report->Grid();
        EXPECT_EQ(grid->GetNumberRows(), 0);
        ASSERT_EQ(grid->GetNumberCols(), 36);
        for (int c = 0; c < 36; ++c) EXPECT_EQ(grid->GetColSize(c), 100) << c;
        EXPECT_EQ(Utf8(grid->GetColLabelValue(0)), "Tipo de reporte");
        EXPECT_EQ(Utf8(grid->GetColLabelValue(28)), "Consecutivo de cuentas y/o personas relacionadas");
        EXPECT_EQ(Utf8(grid->GetColLabelValue(35)),
                  "Razones por las que el acto u operacion se considera inusual o interna precoupante");
        EXPECT_EQ(grid->GetRowLabelSize(), 0);
    }
}

TEST_F(AuthorityReportTest, RefreshSendsTheReportsCallAndFillsItsColumns)
{
    March2016();
    windows = AllWindows();
    // The unusual operations report: March2016 marks two deposits as alerts, and two rows are
    // expected below.
    const Window& w = windows[1];
    SetMarch2016(w);
    EchoCapture echo;
    Command(w.dialog, 10007);
    const std::vector<std::string> lines = echo.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Llena Grid");
    EXPECT_EQ(lines[1], "select * from ropi(0,'2016-03-01', '2016-03-31');");
    EXPECT_EQ(lines[2], "Actualizando datos");
    wxGrid* grid = w.report->Grid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetNumberCols(), 36);
    ASSERT_EQ(w.report->Rows().size(), 2u);
    for (int r = 0; r < 2; ++r) {
        // Fatal on purpose: the loop below indexes 36 values of this row.
        ASSERT_EQ(w.report->Rows()[r].size(), 36u);
        for (int c = 0; c < 36; ++c) EXPECT_EQ(grid->GetCellValue(r, c), w.report->Rows()[r][c]);
    }
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 18)), "PEÑA");
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 13)), "20160317");
    EXPECT_FALSE(grid->IsEditable());

    // The login branch as preset sends its id; a branch of the list too.
    w.filters->sucursal->SetValue("MATRIZ");
    echo.Clear();
    Command(w.dialog, 10007);
    EXPECT_EQ(echo.Lines().at(1), "select * from ropi(1,'2016-03-01', '2016-03-31');");
    EXPECT_EQ(grid->GetNumberRows(), 2);
    w.filters->sucursal->SetSelection(2);
    echo.Clear();
    Command(w.dialog, 10007);
    EXPECT_EQ(echo.Lines().at(1), "select * from ropi(2,'2016-03-01', '2016-03-31');");
    // The two rows of the previous refresh must be gone, not left under the new branch.
    EXPECT_EQ(grid->GetNumberRows(), 0);
}

TEST_F(AuthorityReportTest, CsvFilesByteForByte)
{
    March2016();
    windows = AllWindows();
    for (const Window& w : windows) {
        SCOPED_TRACE(w.function);
        const std::string golden = Golden(w.csv, "prevention");
        // Guards the header check below: in an empty text find answers npos, npos + 2 wraps to 1,
        // and the expected header would silently become an empty text.
        ASSERT_FALSE(golden.empty());
        // Before any refresh: the header alone.
        Command(w.dialog, 10005);
        EXPECT_EQ(FileBytes(w.csv), golden.substr(0, golden.find("\r\n") + 2));
        SetMarch2016(w);
        Command(w.dialog, 10007);
        Command(w.dialog, 10005);
        EXPECT_EQ(FileBytes(w.csv), golden);
        // The literal is split because A is a hexadecimal digit and would otherwise be read as
        // part of the escape \xD1.
        EXPECT_NE(golden.find("PE\xD1" "A"), std::string::npos) << "Ñ is one Latin-1 byte";
    }
    // Two CSV commands in each of three windows, and the list is not cleared in between.
    EXPECT_EQ(OpenedDocuments().size(), 6u);
}

TEST_F(AuthorityReportTest, LayoutFilesByteForByteUnderTheNameOfTheRefresh)
{
    March2016();
    windows = AllWindows();
    for (const Window& w : windows) {
        SCOPED_TRACE(w.function);
        SetMarch2016(w);
        Command(w.dialog, 10007);
        // The picker changed after the refresh does not rename the file of its rows.
        SetDate(w.filters->hasta, 2017, 12, 25);
        // Leaves only the document of the next command in the list, so the count of 1 holds for
        // every window.
        ClearOpenedDocuments();
        Command(w.dialog, 10006);
        ASSERT_EQ(OpenedDocuments().size(), 1u);
        // Still the name for 31/03/2016, although the picker now shows 25/12/2017.
        EXPECT_EQ(Utf8(OpenedDocuments()[0]), w.layout);
        const std::string bytes = FileBytes(w.layout);
        EXPECT_EQ(bytes, Golden(w.layout, "prevention"));
        EXPECT_NE(bytes.find("PE\xC3\x91" "A"), std::string::npos) << "Ñ is two UTF-8 bytes";
        // The file starts without a byte order mark.
        EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
        size_t start = 0, lines = 0;
        // Walks the file line by line. The ASSERT stops at a last line without its line end, where
        // end + 2 would wrap to a small number and send the walk back to the start. Every column
        // is closed by ';', the last one too, so 36 columns give 36 of them and a separator inside
        // a value would break the count.
        while (start < bytes.size()) {
            const size_t end = bytes.find("\r\n", start);
            ASSERT_NE(end, std::string::npos);
            const std::string line = bytes.substr(start, end - start);
            EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 36);
            EXPECT_EQ(line.back(), ';');
            start = end + 2;
            ++lines;
        }
        EXPECT_EQ(lines, w.report->Rows().size());
    }
}

TEST_F(AuthorityReportTest, LayoutNameFromTheKeysAsStored)
{
    struct Case
    {
        const char* organo;
        const char* entidad;
        int y, m, d;
        const char* relevantes;
        const char* inusuales;
    };
    // The name is the report digit, the entity key, the year less 2000, the month, the day except
    // in the relevant report, a dot, and the authority key from its third character. So SP001
    // gives 001, XYZ gives Z and AB gives nothing after the dot. Keys keep their case and blanks,
    // as "k 7" shows. The year has at least two places: 2005 gives 05, 2100 gives 100 and 1999
    // gives -1.
    const Case cases[] = {
        {"SP001", "K7", 2016, 3, 31, "1K71603.001", "2K7160331.001"},
        {"AB", "K7", 2016, 3, 31, "1K71603.", "2K7160331."},
        {"ABCD", "k 7", 2005, 1, 2, "1k 70501.CD", "2k 7050102.CD"},
        {"XYZ", "E1", 2100, 12, 9, "1E110012.Z", "2E11001209.Z"},
        {"SP001", "K7", 1999, 6, 30, "1K7-106.001", "2K7-10630.001"},
    };
    for (const Case& c : cases) {
        const cFecha fecha = cFecha().Set(c.y, c.m, c.d);
        // The entity key is passed before the authority key, the reverse of the order in the
        // table.
        EXPECT_EQ(Utf8(AuthorityLayoutName(kReporteRelevantes, c.entidad, c.organo, fecha)), c.relevantes);
        EXPECT_EQ(Utf8(AuthorityLayoutName(kReporteInusuales, c.entidad, c.organo, fecha)), c.inusuales);
        // The third report differs from the second in its digit alone; c.inusuales + 1 skips that
        // first character.
        EXPECT_EQ(Utf8(AuthorityLayoutName(kReportePreocupantes, c.entidad, c.organo, fecha)),
                  std::string("3") + (c.inusuales + 1));
    }
    // A row of empty values is 36 ';'.
    ReportRowStore rows = {ReportRow(36, wxString())};
    EXPECT_EQ(AuthorityLayoutBytes(rows), std::string(36, ';') + "\r\n");
    // No rows give no bytes at all, not even a line end or a header.
    EXPECT_EQ(AuthorityLayoutBytes(ReportRowStore()), "");
}

TEST_F(AuthorityReportTest, LayoutRefusesWithoutKeysOrAfterAFailedRefreshAndWritesAnEmptyRefresh)
{
    March2016();
    windows = AllWindows();
    const Window& w = windows[0];
    SetMarch2016(w);

    // Never refreshed: an empty file under the final date shown.
    SetDate(w.filters->hasta, 2016, 2, 29);
    // The name comes from the picker here because no refresh has fixed a date yet. February keeps
    // this file apart from 1K71603.001, whose absence is checked later.
    Command(w.dialog, 10006);
    EXPECT_TRUE(wxFileExists("1K71602.001"));
    EXPECT_EQ(FileBytes("1K71602.001"), "");

    // A refresh that failed: its message, then the layout refuses and writes nothing.
    SetDate(w.filters->hasta, 2016, 3, 31);
    // Takes away the rate for the day of the first relevant deposit, the day the error message
    // names.
    AdminExec("DELETE FROM tipocambio WHERE fecha <= '2016-03-14'");
    // wxTEST_DIALOG answers the modal message in place of a user and fails the test if the
    // expected one does not appear.
    wxTEST_DIALOG(Command(w.dialog, 10007),
                  ExpectMessage("Error", "No hay tipo de cambio del dólar registrado para el 14/03/2016"));
    ClearOpenedDocuments();
    wxTEST_DIALOG(Command(w.dialog, 10006),
                  ExpectMessage("Error", "La última actualización del reporte falló: no hay renglones para el layout"));
    EXPECT_FALSE(wxFileExists("1K71603.001"));
    EXPECT_TRUE(OpenedDocuments().empty());

    // A refresh that succeeded with no rows writes the empty file of its date.
    SetDate(w.filters->desde, 2016, 3, 16);
    // Starting on the 16th leaves out both relevant deposits, of the 14th and 15th, so the missing
    // rate no longer matters. This success also lifts the refusal left by the failed refresh.
    Command(w.dialog, 10007);
    EXPECT_TRUE(w.report->Rows().empty());
    Command(w.dialog, 10006);
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_TRUE(wxFileExists("1K71603.001"));
    EXPECT_EQ(FileBytes("1K71603.001"), "");

    // An empty entity key, or no parameter record at all: refused, nothing written.
    wxRemoveFile("1K71603.001");
    // Both earlier files are removed so that the directory listing at the end can only show
    // something written by the refused commands.
    wxRemoveFile("1K71602.001");
    ClearOpenedDocuments();
    // Changed after a successful refresh and with no new one, so the refusal shows that the key is
    // read when the layout is written.
    Parameters("claveentidad = ''");
    wxTEST_DIALOG(Command(w.dialog, 10006),
                  ExpectMessage("Error", "No ha especificado la clave de la entidad en los parámetros de prevención"));
    AdminExec("DELETE FROM parametropld");
    wxTEST_DIALOG(Command(w.dialog, 10006),
                  ExpectMessage("Error", "No ha especificado la clave de la entidad en los parámetros de prevención"));
    EXPECT_TRUE(OpenedDocuments().empty());
    wxArrayString files;
    wxDir::GetAllFiles(".", &files);
    // The message is built only when the expectation fails, so files[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(files.empty()) << Utf8(files[0]);
}
