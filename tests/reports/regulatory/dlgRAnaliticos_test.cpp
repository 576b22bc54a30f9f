// The federation's analytic windows of loans and deposits as they open, the call each sends, their files byte
// for byte (the loans' on the fixed history of November 2026), a function returning fewer columns, and the
// year and period the database refuses.
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/regulatory/AnaliticoTestSupport.h"
#include "reports/regulatory/dlgRAnaliticoCaptacion.h"
#include "reports/regulatory/dlgRAnaliticoCreditos.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using AnaliticoWindowTest = AnaliticoFederacionTest;

// The id of the branch choice in both windows. The tool ids appear below as plain numbers: 10007
// refreshes and 10006 writes the CSV file.
const int kSucursal = 10008;

// What sets the two windows apart.
struct Window
{
    const char *title;
    const char *csv;
    const char *function;
    // Columns of the grid and fields of each CSV line, so a line has one separator fewer: 66
    // columns give 65 and 18 give 17.
    int columns;
    int width;
    // Length of the CSV header line without its line end, so a file with no rows is this plus 2
    // bytes: 1695 for the loans and 348 for the deposits.
    size_t headerBytes;
};
const Window kCreditos{
    "Reporte de analitico de creditos", "analiticocreditos.csv", "ranaliticocreditos", 66, 1130, 1693};
const Window kCaptacion{
    "Reporte de analitico de captacion", "analiticocaptacion.csv", "ranaliticocaptacion", 18, 930, 346};

// Checks a window nobody has refreshed yet, then has it write its file. That file stays behind
// with the header alone, and the tests that call this read it afterwards with FileBytes.
template <class D> void ExpectOpensEmpty(const Window &w)
{
    // Set before the window is built, because the year and period are expected to open on the
    // clock's date, 2016/3.
    SetTestClock(2016, 3, 15);
    // Capturing starts ahead of the constructor, so a query echoed while the window is being built
    // would show up here.
    EchoCapture echo;
    D d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), w.title);
    EXPECT_EQ(Text(d.Sucursal()) + " " + Text(d.Ejercicio()) + "/" + Text(d.Periodo()), "MATRIZ 2016/3");
    EXPECT_EQ(d.Sucursal()->GetId(), kSucursal);
    wxGrid *grid = d.Report().Grid();
    // Fatal, because the loop over the column widths must not ask for columns the grid lacks. It
    // leaves this function only; the calling test carries on.
    ASSERT_EQ(grid->GetNumberCols(), w.columns);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetSize().GetWidth(), w.width);
    for (int c = 0; c < w.columns; ++c)
        EXPECT_EQ(grid->GetColSize(c), 100) << c;
    wxToolBar *tools = d.Report().ToolBar();
    EXPECT_EQ(tools->GetToolsCount(), 3u) << "refresh, a separator, CSV";
    EXPECT_EQ(tools->FindById(10005), nullptr) << "no PDF";
    EXPECT_EQ(Utf8(tools->GetToolShortHelp(10007)) + "|" + Utf8(tools->GetToolShortHelp(10006)), "Actualizar|CSV");
    NO_DIALOG(SendCommand(&d, 10006));
    EXPECT_TRUE(echo.Lines().empty()) << "the file is written without a line";
    const std::string bytes = FileBytes(w.csv);
    EXPECT_EQ(bytes.size(), w.headerBytes + 2) << "the header alone";
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // Together with the size check, this shows that no line break falls inside the header.
    EXPECT_EQ(bytes.find('\r'), w.headerBytes);
}

// A stand-in of the report returning three columns whatever it is asked: the window sends the branch, the year
// and the period as their numbers, and every line of the file still carries all its fields.
template <class D> void ExpectCallsAndFieldCount(const Window &w)
{
    SetTestClock(2016, 3, 15);
    D d(nullptr);
    PickEntry(d.Sucursal(), 0);
    struct Case
    {
        // Typed text is read as a number from its leading digits: " 2016" and "2016x" give 2016,
        // "20a16" gives 20 and an empty field gives 0. A period of 13 is sent as it stands, since
        // the window leaves refusing it to the database.
        const char *ejercicio;
        const char *periodo;
        // Position in the branch list, not the number sent: entry 2 sends 2, but entry 3 sends 1.
        int sucursal;
        const char *args;
    } cases[] = {
        {"2016", "3", 0, "(0, 2016, 3);"}, {" 2016", "03", 2, "(2, 2016, 3);"}, {"2016x", "3", 3, "(1, 2016, 3);"},
        {"2016", "", 1, "(1, 2016, 0);"},  {"20a16", "13", 0, "(0, 20, 13);"},
    };
    for (const Case &c : cases) {
        PickEntry(d.Sucursal(), c.sucursal);
        d.Ejercicio()->ChangeValue(c.ejercicio);
        d.Periodo()->ChangeValue(c.periodo);
        // Starts after the pick, which echoes a line of its own, so that only the refresh is
        // compared.
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, 10007));
        EXPECT_EQ(echo.Lines(),
                  (std::vector<std::string>{"Llena Grid", std::string("select * from ") + w.function + c.args,
                                            "Actualizando datos"}));
    }
    NO_DIALOG(SendCommand(&d, 10006));
    const std::vector<std::string> lines =
        AnaliticoFederacionTest::DataLines(FileBytes(w.csv), static_cast<size_t>(w.columns - 1));
    // The header is not among the data lines. Five refreshes have run by now and just the two rows
    // of the last one remain, so a refresh replaces the rows instead of adding to them.
    ASSERT_EQ(lines.size(), 2u);
    // The empty text keeps its place between two separators, and the columns the function did not
    // return become empty fields. With 18 columns, 2 separators inside the text and 15 after it
    // make the 17 of a full line.
    EXPECT_EQ(lines[1], "CUATRO||SEIS" + std::string(static_cast<size_t>(w.columns - 3), '|'));
}

// A year or period the ledger has not: the server's message, and the file holds the header alone even after
// a refresh that listed rows.
template <class D> void ExpectRefusals(const Window &w, int periodoConFilas)
{
    SetTestClock(2026, 11, 20);
    D d(nullptr);
    PickEntry(d.Sucursal(), 1);
    d.Periodo()->ChangeValue(std::to_string(periodoConFilas));
    NO_DIALOG(SendCommand(&d, 10007));
    EXPECT_GT(d.Report().Grid()->GetNumberRows(), 0);
    struct Case
    {
        // Each case breaks one value and keeps the other valid, so the message can only concern
        // the broken one. "abc" has no leading digits and reaches the server as year 0.
        const char *ejercicio;
        const char *periodo;
        const char *message;
    } cases[] = {
        {"2026", "14", u8"Periodo inválido: 14"},
        {"abc", "11", u8"Ejercicio inválido: 0"},
    };
    for (const Case &c : cases) {
        d.Ejercicio()->ChangeValue(c.ejercicio);
        d.Periodo()->ChangeValue(c.periodo);
        wxTEST_DIALOG(SendCommand(&d, 10007), ExpectMessage("Error", c.message));
        EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
        NO_DIALOG(SendCommand(&d, 10006));
        // The file is written after every refusal, to show that the rows of the earlier refresh
        // have left the export as well as the grid.
        EXPECT_EQ(FileBytes(w.csv).size(), w.headerBytes + 2) << c.ejercicio << "/" << c.periodo;
    }
}

} // namespace

TEST_F(AnaliticoWindowTest, LoansWindowOpensEmpty)
{
    ExpectOpensEmpty<dlgRAnaliticoCreditos>(kCreditos);
    // A second window, used only for its captions; the file read below is the one ExpectOpensEmpty
    // wrote.
    dlgRAnaliticoCreditos d(nullptr);
    wxGrid *grid = d.Report().Grid();
    EXPECT_EQ(Utf8(grid->GetColLabelValue(4)), "Tipo de acreditado (2) ");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(19)), "Num.  de pagos programados");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(28)), u8"Saldo total al cierre de mes (16 + 18) ó (17+18)");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(44)) + Utf8(grid->GetColLabelValue(45)), "FechaMonto");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(55)), "EPRC  parte expuesta ");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(65)), "Empresa");
    const std::string header = FileBytes(kCreditos.csv);
    EXPECT_EQ(header.substr(0, 49), "NUM. SOCIO / CLIENTE (1)|NOMBRE DEL SOCIO/CLIENTE");
    EXPECT_NE(header.find("|ULT. PAGO CAPITAL|MONTO ULT. PAGO CAPITAL|ULT. PAGO INTERES|"), std::string::npos);
    EXPECT_NE(header.find("|EPRC  PARTE CUBIERTA|EPRC  PARTE EXPUESTA|"), std::string::npos);
    // The last 28 bytes are 26 of text and the two of the line end.
    EXPECT_EQ(header.substr(header.size() - 28), "|COLONIA|LOCALIDAD|EMPRESA\r\n");
}

TEST_F(AnaliticoWindowTest, DepositsWindowOpensEmpty)
{
    ExpectOpensEmpty<dlgRAnaliticoCaptacion>(kCaptacion);
    EXPECT_EQ(
        FileBytes(kCaptacion.csv),
        "NUM. SOCIO / CLIENTE|NOMBRE DEL SOCIO/CLIENTE|SUCURSAL QUE OPERA LA CUENTA|PRODUCTO (1)|TIPO DE DEPOSITO "
        "(2)|CAPITAL (3)|INT. DEVENGADOS (4)|SALDO TOTAL AL CIERRE (5)|INTERESES DEL MES (6)|SALDO PROMEDIO|NUM. "
        "DE DIAS|TASA DE INTERES ANUAL (BRUTA)|PLAZO (9)|FECHA DE APERTURA O CONT.|FECHA DE VENCIMIENTO (10)|DIAS "
        "POR VENCER|ULT.DEP.|NO. CONTRATO\r\n");
    dlgRAnaliticoCaptacion d(nullptr);
    // Grid captions and file headings are separate texts: column 17 is "Contrato" on screen and
    // "NO. CONTRATO" in the file. Changing one leaves the other as it was.
    EXPECT_EQ(Utf8(d.Report().Grid()->GetColLabelValue(8)), "Iintereses del mes(6)");
    EXPECT_EQ(Utf8(d.Report().Grid()->GetColLabelValue(17)), "Contrato");
}

TEST_F(AnaliticoWindowTest, CallsAndFieldCounts)
{
    for (const Window *w : {&kCreditos, &kCaptacion}) {
        SCOPED_TRACE(w->function);
        // The windows call the function without naming a schema, so the test depends on zt_stub
        // being searched ahead of the schema with the real report. The stub needs the same name
        // and three integer parameters to be the one found.
        AdminExec(std::string("CREATE FUNCTION zt_stub.") + w->function +
                  "(integer, integer, integer) RETURNS TABLE (a text, b text, c text) LANGUAGE sql AS $$ "
                  "SELECT 'UNO', 'DOS', 'TRES' UNION ALL SELECT 'CUATRO', '', 'SEIS' $$;");
    }
    ExpectCallsAndFieldCount<dlgRAnaliticoCreditos>(kCreditos);
    ExpectCallsAndFieldCount<dlgRAnaliticoCaptacion>(kCaptacion);
}

// Enter only writes its line; picking a branch fetches nothing.
TEST_F(AnaliticoWindowTest, KeysAndBranchPick)
{
    dlgRAnaliticoCreditos d(nullptr);
    EchoCapture echo;
    PickEntry(d.Sucursal(), 2);
    // The event carries no key until its code is set by hand. ProcessWindowEvent then runs the
    // handlers at once, so the echo can be compared right after it.
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    d.ProcessWindowEvent(enter);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "return presionado"}));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
}

// The fixed history's November in the head office: Muñoz's three loans in force, 65 separators a line.
TEST_F(AnaliticoWindowTest, TheLoansFileOfTheFixedHistory)
{
    KeepFixedHistory();
    // In December the window opens on period 12, so November has to be typed; the year is already
    // right.
    SetTestClock(2026, 12, 2);
    dlgRAnaliticoCreditos d(nullptr);
    PickEntry(d.Sucursal(), 1);
    d.Periodo()->ChangeValue("11");
    NO_DIALOG(SendCommand(&d, 10007));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 3);
    NO_DIALOG(SendCommand(&d, 10006));
    const std::string bytes = FileBytes(kCreditos.csv);
    ExpectGoldenFile(bytes, "reports/regulatory", "analiticocreditos.csv");
    EXPECT_EQ(DataLines(bytes, 65).size(), 3u);
}

TEST_F(AnaliticoWindowTest, LoansRefusals)
{
    // No fixed history is loaded here: the rows of period 11 come from the fixture's own data.
    ExpectRefusals<dlgRAnaliticoCreditos>(kCreditos, 11);
}

// The fixed history's November in the head office: Muñoz's and Ortega's demand accounts, social shares and
// term deposits (Ortega's matured on 6 November), 17 separators a line; the clearing contract is no deposit.
TEST_F(AnaliticoWindowTest, TheDepositsFileOfTheFixedHistory)
{
    KeepFixedDeposits();
    SetTestClock(2026, 12, 2);
    dlgRAnaliticoCaptacion d(nullptr);
    PickEntry(d.Sucursal(), 1);
    d.Periodo()->ChangeValue("11");
    // Created after the branch is picked, which would otherwise put its own line ahead of the
    // refresh's three.
    EchoCapture echo;
    NO_DIALOG(SendCommand(&d, 10007));
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from ranaliticocaptacion(1, 2026, 11);",
                                                      "Actualizando datos"}));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 6);
    NO_DIALOG(SendCommand(&d, 10006));
    const std::string bytes = FileBytes(kCaptacion.csv);
    ExpectGoldenFile(bytes, "reports/regulatory", "analiticocaptacion.csv");
    // 18 columns make 17 separators, counted apart from the golden comparison so that a line short
    // of fields is reported as such.
    EXPECT_EQ(DataLines(bytes, 17).size(), 6u);
}

TEST_F(AnaliticoWindowTest, DepositsRefusals)
{
    ExpectRefusals<dlgRAnaliticoCaptacion>(kCaptacion, 11);
}
