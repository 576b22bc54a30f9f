// The federation's product schedules and the supervision committee's windows as they open, the call each
// sends, their files byte for byte (the fixed history's November in the head office), a function returning
// fewer columns, and the year and period the database refuses.
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/regulatory/AnaliticoTestSupport.h"
#include "reports/regulatory/dlgRCaptacionComite.h"
#include "reports/regulatory/dlgRCaptacionComite2.h"
#include "reports/regulatory/dlgRCaptacionSocial.h"
#include "reports/regulatory/dlgRCarteraComite.h"
#include "reports/regulatory/dlgRCarteraComite2.h"
#include "reports/regulatory/dlgRProductosCaptacion.h"
#include "reports/regulatory/dlgRProductosColocacion.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The templates below are not members of the fixture, so these two static helpers of ExchangeTest
// are made public here to be called as ComiteWindowTest::Lines and ComiteWindowTest::Count.
class ComiteWindowTest : public AnaliticoFederacionTest
{
public:
    using ExchangeTest::Count;
    using ExchangeTest::Lines;
};

// What sets the windows apart.
struct Window
{
    const char *title;
    const char *csv;
    // The name exactly as the window sends it. The stubs are created under the same name, and the
    // traces use it to tell which window failed.
    const char *function;
    int columns;
    int width;
    // Ids differ between the two families, so each window carries its own: 10006 is the CSV tool
    // of the schedules but the refresh of the committee's windows.
    int refresh, csvTool, branch;
    size_t headerBytes; // the header line's, its line end left out
    bool titled;        // two title lines before the header
};
// A title followed by ten blank fields. These lines keep eleven fields whatever the table has, 9
// columns for deposits and 13 for loans, so the separator checks must not be applied to them.
const std::string kTituloCaptacion = "CEDULA DE PRODUCTOS DE CAPTACION| | | | | | | | | | ";
const std::string kTituloColocacion = "CEDULA DE PRODUCTOS DE COLOCACION| | | | | | | | | | ";
const std::string kTituloBlanco = " | | | | | | | | | | ";
// The values follow the order of the members. The 162 bytes belong to the column header alone, not
// to the two title lines above it.
const Window kProductosCaptacion{u8"Reporte de productos de captación",
                                 "productoscaptacion.csv",
                                 "rproductoscaptacion",
                                 9,
                                 930,
                                 10007,
                                 10006,
                                 10008,
                                 162,
                                 true};
const Window kProductosColocacion{u8"Reporte de productos de colocación",
                                  "productoscolocacion.csv",
                                  "rproductoscolocacion",
                                  13,
                                  1200,
                                  10007,
                                  10006,
                                  10008,
                                  209,
                                  true};
const Window kCaptacionComite{"Reporte de captacion para comite de supervision",
                              "captacioncomite.csv",
                              "rcaptacioncomite",
                              16,
                              930,
                              10006,
                              10005,
                              10007,
                              576,
                              false};
const Window kCaptacionComite2{"Reporte de captacion para comite de supervision 2",
                               "captacioncomite2.csv",
                               "rcaptacioncomite2",
                               14,
                               930,
                               10006,
                               10005,
                               10007,
                               271,
                               false};
// Five headings of 15, 16, 18, 16 and 14 bytes with four separators between them make the 83.
const Window kCaptacionSocial{"Reporte de captacion social para comite de supervision",
                              "captacionsocial.csv",
                              "rcaptacionsocial",
                              5,
                              830,
                              10006,
                              10005,
                              10007,
                              83,
                              false};
const Window kCarteraComite{"Reporte de cartera para comite de supervision",
                            "carteracomite.csv",
                            "rcarteracomite",
                            36,
                            1130,
                            10006,
                            10005,
                            10007,
                            851,
                            false};
const Window kCarteraComite2{"Reporte de cartera para comite de supervision 2",
                             "carteracomite2.csv",
                             "rcarteracomite2",
                             35,
                             1130,
                             10006,
                             10005,
                             10007,
                             1078,
                             false};

// Everything before the data lines of a file: the header, after the schedules' two title lines.
size_t HeadingLines(const Window &w)
{
    return w.titled ? 3 : 1;
}

// Runs for all seven windows, taking the ids from w. Only the branch is compared, not the year or
// period, because the two schedules pass through here too and their call carries a branch alone.
template <class D> void ExpectOpensEmpty(const Window &w)
{
    // One test runs this for several windows in turn, and the trace names the one that failed.
    SCOPED_TRACE(w.function);
    SetTestClock(2016, 3, 15);
    // In place before the constructor, so that anything echoed while the window is being built is
    // caught.
    EchoCapture echo;
    D d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), w.title);
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ");
    EXPECT_EQ(d.Sucursal()->GetId(), w.branch);
    wxGrid *grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), w.columns);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetSize().GetWidth(), w.width);
    EXPECT_EQ(grid->GetSize().GetHeight(), 400);
    wxToolBar *tools = d.Report().ToolBar();
    EXPECT_EQ(tools->GetToolsCount(), 3u) << "refresh, a separator, CSV";
    EXPECT_EQ(Utf8(tools->GetToolShortHelp(w.refresh)) + "|" + Utf8(tools->GetToolShortHelp(w.csvTool)),
              "Actualizar|CSV");
    // The label names the F2 key and starts with a blank; the tooltip has neither.
    EXPECT_EQ(Utf8(tools->FindById(w.refresh)->GetLabel()) + "|" + Utf8(tools->FindById(w.csvTool)->GetLabel()),
              " F2-Actualizar| CSV");
    NO_DIALOG(SendCommand(&d, w.csvTool));
    EXPECT_TRUE(echo.Lines().empty()) << "the file is written without a line";
    const std::vector<std::string> lines = ComiteWindowTest::Lines(FileBytes(w.csv));
    // Fatal, because back() below needs at least one line. The line end that closes the file does
    // not count as a further, empty line.
    ASSERT_EQ(lines.size(), HeadingLines(w)) << "the heading lines alone";
    // With no rows listed the last line is the column header, whether or not title lines come
    // before it.
    EXPECT_EQ(lines.back().size(), w.headerBytes);
    EXPECT_EQ(ComiteWindowTest::Count(lines.back(), '|'), static_cast<size_t>(w.columns - 1));
}

// A stand-in of the report returning three columns whatever it is asked: the window sends its arguments as
// numbers, and every line of the file still carries all its fields.
template <class D> void ExpectPeriodCalls(const Window &w)
{
    SCOPED_TRACE(w.function);
    SetTestClock(2016, 3, 15);
    D d(nullptr);
    struct Case
    {
        // Text is read up to its first non-digit: " 2015" and "2015a" both give 2015, and an empty
        // period gives 0. The year 2015 differs from the clock's 2016, which shows that the typed
        // value is the one sent.
        const char *ejercicio;
        const char *periodo;
        int sucursal;
        const char *args;
    } cases[] = {
        {"2016", "3", 0, "(0, 2016, 3);"},
        {" 2015", "03", 1, "(1, 2015, 3);"},
        {"2015a", "", 1, "(1, 2015, 0);"},
        {"2016", "13", 0, "(0, 2016, 13);"},
    };
    for (const Case &c : cases) {
        PickEntry(d.Sucursal(), c.sucursal);
        d.Ejercicio()->ChangeValue(c.ejercicio);
        d.Periodo()->ChangeValue(c.periodo);
        // Created once the branch is picked, since the pick writes a line too.
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, w.refresh));
        EXPECT_EQ(echo.Lines(),
                  (std::vector<std::string>{"Llena Grid", std::string("select * from ") + w.function + c.args,
                                            "Actualizando datos"}));
    }
    NO_DIALOG(SendCommand(&d, w.csvTool));
    const std::vector<std::string> lines = ComiteWindowTest::Lines(FileBytes(w.csv));
    // The header and the stub's two rows. Four refreshes have run, so this also shows that each
    // one replaced the rows before it.
    ASSERT_EQ(lines.size(), 3u);
    // Missing columns become empty fields at the end: with 5 columns two separators are added and
    // the line is "UNO|DOS|TRES||".
    EXPECT_EQ(lines[1], "UNO|DOS|TRES" + std::string(static_cast<size_t>(w.columns - 3), '|'));
    EXPECT_EQ(lines[2], "CUATRO||SEIS" + std::string(static_cast<size_t>(w.columns - 3), '|'));
}

// For the two schedules, whose call takes the branch and nothing else; that is why no clock is set
// here.
template <class D> void ExpectBranchCalls(const Window &w)
{
    SCOPED_TRACE(w.function);
    D d(nullptr);
    // One number serves both as the position in the list and as the value expected in the call.
    // That holds for these two entries and need not for later ones.
    for (int sucursal : {0, 1}) {
        PickEntry(d.Sucursal(), sucursal);
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, w.refresh));
        EXPECT_EQ(echo.Lines(),
                  (std::vector<std::string>{
                      "Llena Grid", std::string("select * from ") + w.function + "(" + std::to_string(sucursal) + ");",
                      "Actualizando datos"}));
    }
    NO_DIALOG(SendCommand(&d, w.csvTool));
    const std::vector<std::string> lines = ComiteWindowTest::Lines(FileBytes(w.csv));
    // Two title lines, the header and the stub's two rows, which puts the last row at index 4.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "CUATRO||SEIS" + std::string(static_cast<size_t>(w.columns - 3), '|'));
}

// The rows of one refresh byte for byte, each line with its fields.
template <class D> void ExpectGoldenOf(D &d, const Window &w, int rows)
{
    SCOPED_TRACE(w.function);
    NO_DIALOG(SendCommand(&d, w.refresh));
    // Checked before the file is written: with a wrong row count the comparison that follows would
    // only repeat the failure at length.
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), rows);
    NO_DIALOG(SendCommand(&d, w.csvTool));
    const std::string bytes = FileBytes(w.csv);
    ExpectGoldenFile(bytes, "reports/regulatory", w.csv);
    const std::vector<std::string> lines = ComiteWindowTest::Lines(bytes);
    ASSERT_EQ(lines.size(), HeadingLines(w) + static_cast<size_t>(rows));
    // Starts after the heading lines, since title lines always hold ten separators whatever
    // w.columns says.
    for (size_t i = HeadingLines(w); i < lines.size(); ++i)
        EXPECT_EQ(ComiteWindowTest::Count(lines[i], '|'), static_cast<size_t>(w.columns - 1)) << lines[i];
}

// The fixed history's November in the head office.
template <class D> void ExpectGolden(const Window &w, int rows)
{
    // Set before the window is built: it then opens on December 2026, and only the period has to
    // be changed to reach November.
    SetTestClock(2026, 12, 2);
    D d(nullptr);
    PickEntry(d.Sucursal(), 1);
    d.Periodo()->ChangeValue("11");
    ExpectGoldenOf(d, w, rows);
}

// A period the ledger has not: the server's message, and the file holds its header alone even after a refresh
// that listed rows.
template <class D> void ExpectRefusal(const Window &w)
{
    SCOPED_TRACE(w.function);
    SetTestClock(2026, 11, 20);
    D d(nullptr);
    PickEntry(d.Sucursal(), 1);
    // Uses the period the window opened with, November 2026 from the clock. It must list rows, or
    // the empty grid after the refusal would prove nothing.
    NO_DIALOG(SendCommand(&d, w.refresh));
    EXPECT_GT(d.Report().Grid()->GetNumberRows(), 0);
    d.Periodo()->ChangeValue("14");
    wxTEST_DIALOG(SendCommand(&d, w.refresh), ExpectMessage("Error", u8"Periodo inválido: 14"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    // The export is asked for after the refusal, to show that the earlier rows are gone from the
    // file as well as from the grid.
    NO_DIALOG(SendCommand(&d, w.csvTool));
    EXPECT_EQ(ComiteWindowTest::Lines(FileBytes(w.csv)).size(), 1u);
}

} // namespace

// Each call builds its window, checks it and destroys it on return, so no two are open together.
TEST_F(ComiteWindowTest, OpenEmpty)
{
    ExpectOpensEmpty<dlgRProductosCaptacion>(kProductosCaptacion);
    ExpectOpensEmpty<dlgRProductosColocacion>(kProductosColocacion);
    ExpectOpensEmpty<dlgRCaptacionComite>(kCaptacionComite);
    ExpectOpensEmpty<dlgRCaptacionComite2>(kCaptacionComite2);
    ExpectOpensEmpty<dlgRCaptacionSocial>(kCaptacionSocial);
    ExpectOpensEmpty<dlgRCarteraComite>(kCarteraComite);
    ExpectOpensEmpty<dlgRCarteraComite2>(kCarteraComite2);
}

// The heading lines byte for byte: the schedules' two title lines of eleven fields, "MINIAMO" as it is written,
// and the portfolio headers' lengths (the second one ending with a blank).
TEST_F(ComiteWindowTest, HeadingLines)
{
    {
        // Every block closes its window before the next opens. The CSV tool is pressed without a
        // refresh, so the file holds its heading lines and nothing more.
        dlgRProductosCaptacion d(nullptr);
        NO_DIALOG(SendCommand(&d, 10006));
        EXPECT_EQ(FileBytes(kProductosCaptacion.csv),
                  kTituloCaptacion + "\r\n" + kTituloBlanco + "\r\n" +
                      "PRODUCTO|TIPO DE DEPOSITO (1)|MONTO MINIAMO (2)|MONTO MAXIMO (3)|TASA (4)|REVISION DE TASA "
                      "(5)|APLICACION (6)|DIAS BASE DE APLICACION (7)|PERIODICIDAD DE PAGO (8)\r\n");
        // The caption on screen is a separate text from the file's heading, so each has to be
        // checked and changed by itself.
        EXPECT_EQ(Utf8(d.Report().Grid()->GetColLabelValue(2)), "Monto minimo (2)");
    }
    {
        dlgRProductosColocacion d(nullptr);
        NO_DIALOG(SendCommand(&d, 10006));
        EXPECT_EQ(FileBytes(kProductosColocacion.csv),
                  kTituloColocacion + "\r\n" + kTituloBlanco + "\r\n" +
                      "NOMBRE DEL PRODUCTO|PLAZO MAXIMO|MONTO MINIMO|MONTO MAXIMO|DISPOSICION (UNICA O "
                      "MULTIPLE)|TIPO DE AMORTIZACION (1)|TIPO DE PAGO (2)|FRECUENCIA DE PAGO (EN DIAS)|TIPO DE "
                      "TASA (3)|CAPITAL|FORMULA|INTERES|FORMULA\r\n");
        // Here the file's heading carries a note number, "TIPO DE TASA (3)", and the caption does
        // not.
        EXPECT_EQ(Utf8(d.Report().Grid()->GetColLabelValue(8)), "Tipo de tasa");
    }
    {
        dlgRCaptacionSocial d(nullptr);
        const int widths[] = {100, 250, 150, 150, 150};
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(d.Report().Grid()->GetColSize(c), widths[c]) << c;
        // 10005 is the CSV tool in the committee's windows; 10006, used for the schedules above,
        // would refresh this one.
        NO_DIALOG(SendCommand(&d, 10005));
        EXPECT_EQ(FileBytes(kCaptacionSocial.csv),
                  "NUMERO DE SOCIO|NOMBRE DEL SOCIO|TIPO DE APORTACION|FECHA DE INGRESO|MONTO APORTADO\r\n");
    }
    {
        dlgRCarteraComite d(nullptr);
        EXPECT_EQ(Utf8(d.Report().Grid()->GetColLabelValue(4)), u8"Clasificación");
        NO_DIALOG(SendCommand(&d, 10005));
        const std::string header = FileBytes(kCarteraComite.csv);
        EXPECT_EQ(header.size(), 851u + 2);
        EXPECT_EQ(header.substr(header.size() - 28), "|EPRC INT. CARTERA VENCIDA\r\n");
    }
    {
        dlgRCarteraComite2 d(nullptr);
        NO_DIALOG(SendCommand(&d, 10005));
        const std::string header = FileBytes(kCarteraComite2.csv);
        // The 1078 bytes include the blank that ends the last heading, so trimming it would change
        // the length too.
        EXPECT_EQ(header.size(), 1078u + 2);
        EXPECT_EQ(header.substr(header.size() - 33), "|MONTO DE GARANTIA HIPOTECARIA \r\n");
    }
}

TEST_F(ComiteWindowTest, CallsAndFieldCounts)
{
    // PostgreSQL finds a function by its name and argument types, so a stub answers only a call
    // with as many arguments as it declares: three integers here, one for the schedules below. The
    // calls name no schema, so zt_stub has to be searched ahead of the real reports.
    for (const char *f :
         {"rcaptacioncomite", "rcaptacioncomite2", "rcaptacionsocial", "rcarteracomite", "rcarteracomite2"})
        AdminExec(std::string("CREATE FUNCTION zt_stub.") + f +
                  "(integer, integer, integer) RETURNS TABLE (a text, b text, c text) LANGUAGE sql AS $$ "
                  "SELECT 'UNO', 'DOS', 'TRES' UNION ALL SELECT 'CUATRO', '', 'SEIS' $$;");
    for (const char *f : {"rproductoscaptacion", "rproductoscolocacion"})
        AdminExec(std::string("CREATE FUNCTION zt_stub.") + f +
                  "(integer) RETURNS TABLE (a text, b text, c text) LANGUAGE sql AS $$ "
                  "SELECT 'UNO', 'DOS', 'TRES' UNION ALL SELECT 'CUATRO', '', 'SEIS' $$;");
    ExpectPeriodCalls<dlgRCaptacionComite>(kCaptacionComite);
    ExpectPeriodCalls<dlgRCaptacionComite2>(kCaptacionComite2);
    ExpectPeriodCalls<dlgRCaptacionSocial>(kCaptacionSocial);
    ExpectPeriodCalls<dlgRCarteraComite>(kCarteraComite);
    ExpectPeriodCalls<dlgRCarteraComite2>(kCarteraComite2);
    // The schedules need their own check: their call has one argument and their file two more
    // lines.
    ExpectBranchCalls<dlgRProductosCaptacion>(kProductosCaptacion);
    ExpectBranchCalls<dlgRProductosColocacion>(kProductosColocacion);
}

// Enter only writes its line; picking a branch fetches nothing.
TEST_F(ComiteWindowTest, KeysAndBranchPick)
{
    dlgRCarteraComite d(nullptr);
    EchoCapture echo;
    PickEntry(d.Sucursal(), 0);
    // The key code is set by hand because the event is built without one; the handlers have run by
    // the time ProcessWindowEvent returns.
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    d.ProcessWindowEvent(enter);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "return presionado"}));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
}

TEST_F(ComiteWindowTest, ProductFiles)
{
    // Stays on MATRIZ, the branch it opens with, while the other schedule is moved to entry 0. No
    // history is loaded and no clock set: the three rows of each come from the fixture's own data,
    // and the call has no date in it.
    dlgRProductosCaptacion captacion(nullptr);
    ExpectGoldenOf(captacion, kProductosCaptacion, 3);
    dlgRProductosColocacion colocacion(nullptr);
    PickEntry(colocacion.Sucursal(), 0);
    ExpectGoldenOf(colocacion, kProductosColocacion, 3);
}

TEST_F(ComiteWindowTest, DepositFilesOfTheFixedHistory)
{
    // Loaded once for the three windows, before any of them refreshes; each then opens by itself
    // in ExpectGolden.
    KeepFixedDeposits();
    ExpectGolden<dlgRCaptacionComite>(kCaptacionComite, 4);
    ExpectGolden<dlgRCaptacionComite2>(kCaptacionComite2, 4);
    // The same deposits give two rows here against four in the windows above, so the row count
    // belongs to the report and not to the history.
    ExpectGolden<dlgRCaptacionSocial>(kCaptacionSocial, 2);
}

TEST_F(ComiteWindowTest, PortfolioFilesOfTheFixedHistory)
{
    // The loans have their own history, loaded by a different call from that of the deposits.
    KeepFixedHistory();
    ExpectGolden<dlgRCarteraComite>(kCarteraComite, 3);
    ExpectGolden<dlgRCarteraComite2>(kCarteraComite2, 3);
}

TEST_F(ComiteWindowTest, Refusals)
{
    // The two schedules are left out because they send no period that could be refused. No fixed
    // history is loaded, so the rows of the first refresh come from the fixture's own data.
    ExpectRefusal<dlgRCaptacionComite>(kCaptacionComite);
    ExpectRefusal<dlgRCaptacionComite2>(kCaptacionComite2);
    ExpectRefusal<dlgRCaptacionSocial>(kCaptacionSocial);
    ExpectRefusal<dlgRCarteraComite>(kCarteraComite);
    ExpectRefusal<dlgRCarteraComite2>(kCarteraComite2);
}
