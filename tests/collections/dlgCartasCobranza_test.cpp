// The collection letters window against the database and the real pdftk: the filters as the command sends
// them, the table and its ticks, "cartascobranza.csv" byte for byte, and the four letter commands: the ranges
// with their bounds, guarantors, overlapping and missing ranges, a run over two branches, a long run in
// production order, leftovers of earlier runs, and the errors.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/testing.h>
#include "collections/AlertaFixture.h"
#include "collections/dlgCartasCobranza.h"
#include "common/Globals.h"
#include "common/Resources.h"
#include "common/Seams.h"
#include "common/Text.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportTestSupport.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"
#include "support/SecondBranch.h"

namespace {

using Window = WindowPtr<dlgCartasCobranza>;

// The whole message shown when a run yields no letter at all. When only some letters fail, the
// window appends the loan numbers on a second line, which the blank form test spells out in full.
const char* const kFormError = "Error al generar formato, Verifique !!!";
// Twenty-two names, one for each column of the table, the hidden loan id and the tick included.
// The file is compared byte for byte, so the spelling here has to match what the window writes,
// "ENTEGRA" too.
const char* const kHeader = "PRESTAMOID|GENERAR|DIAS|PROMOTOR|CLAVE|NOMBRE|DIRECCION|CIUDAD|TELEFONO|PRESTAMO|ENTEGRA|"
                            "PLAZO|VENCIMIENTO|MONTO|PAGADO|SALDO|ULT.PAGO|CAPITAL VENC.|INT. NORMAL|MORATORIO|IVA|TOTAL";

// Matches a whole echoed line, not a part of one, so one differing space or quote in an expected
// command makes the test fail.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The pages of a PDF's text, split at its form feeds.
std::vector<std::string> Pages(const std::string& pdf)
{
    // A page counts only once its form feed is found; text after the last one is dropped. "A\fB\f"
    // gives two pages, "A\fB" just one.
    std::vector<std::string> pages;
    const std::string text = PdfText(pdf);
    size_t at = 0;
    for (size_t ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', at)) {
        pages.push_back(text.substr(at, ff - at));
        at = ff + 1;
    }
    return pages;
}

// Thursday 18 June 2026. Four loans of 4,000.00 in eight weekly instalments, none paid, whose oldest
// instalment is 91, 61, 16 and 15 days overdue: a company's, PATRICK O'BRIEN GARCÍA's, ANA ISABEL MARTÍNEZ
// SÁNCHEZ's and JOSÉ LUIS PEÑA RAMÍREZ's. Their ids are 901 to 904 and their numbers CC-91 to CC-15.
class CartasWindowTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A skip or fatal failure inside the base set-up only returns from that call, so it has to
        // be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // Set before any window is built, because the window takes its date, and with it the days
        // overdue, from this clock.
        SetTestClock(2026, 6, 18);
        AdminExec(AlertaFixtureFunctions());
        // With the sequence at 900 the next loans get 901, 902, 903 and 904 in the order of these
        // statements, and the tests use those ids as literals. The second date is the first
        // instalment's: from 19 March to 18 June is 12 + 30 + 31 + 18 = 91 days, and from 2 June
        // it is 16. A loan added in between would shift the ids after it.
        AdminExec("SELECT setval(pg_get_serial_sequence('prestamo', 'prestamoid'), 900);"
                  "SELECT zt_prestamofechas(1, 11, 'GES', '2026-03-12', '2026-03-19', 'CC-91');"
                  "SELECT zt_prestamofechas(1, 5, 'GES', '2026-04-11', '2026-04-18', 'CC-61');"
                  "SELECT zt_prestamofechas(1, 4, 'ADM', '2026-05-26', '2026-06-02', 'CC-16');"
                  "SELECT zt_prestamofechas(1, 3, 'ADM', '2026-05-27', '2026-06-03', 'CC-15');");
        LoadCatalogSucursales();
        LoadCatalogRangosCartasCobranza();
        // The user's branch and series. The window opens on this branch and sends its id, 1, as
        // the first argument of the listing until another one is chosen.
        gSucursalID = 1;
        gSerie = "ADM";
        gNombreSucursal = "MATRIZ";
    }
    void TearDown() override
    {
        // Done before the check on the database, so the clock is also put back after a skipped
        // set-up.
        ResetTestClock();
        if (!m_dbName.empty()) {
            // Printing letters must leave the books as they were, so each test ends by checking
            // the ledger and the loans' payments. This comes before the base tear-down, while the
            // fixture still has its database.
            ExpectLedgerConsistent(m_dbName);
            ExpectLoanPaymentsConsistent(m_dbName);
        }
        ReportTest::TearDown();
    }

    // The window, filled as it opens with the default filters.
    Window Filled()
    {
        // A new window lists nothing; the refresh command fills it. With these loans all four rows
        // come back ticked, so a test that wants fewer calls TickOnly afterwards.
        Window w(new dlgCartasCobranza(nullptr));
        SendCommand(w.get(), dlgCartasCobranza::IdActualizar);
        return w;
    }
    static wxAdvTable* Table(const Window& w) { return w->Report().Table(); }
    static std::string Cell(const Window& w, int row, int col) { return Utf8(Table(w)->GetCellValue(row, col)); }
    // Ticks exactly the rows of these loans.
    static void TickOnly(const Window& w, const std::vector<int>& loans)
    {
        // Writes the mark into the model for each row, ticking or unticking, so the result does
        // not depend on the earlier state. A click through the cell editor would toggle the mark
        // instead.
        wxAdvTable* table = Table(w);
        for (int r = 0; r < table->GetRowCount(); ++r) {
            const int id = std::atoi(Cell(w, r, 0).c_str());
            table->m_model->SetValue(r, 1, std::count(loans.begin(), loans.end(), id) ? "1" : "0");
        }
    }
    // Guarantors of a loan, from full names (UTF-8) of three words.
    void AddAvales(int loan, const std::vector<std::string>& names)
    {
        std::string sql;
        for (const std::string& n : names) {
            // Splits at the first and last space, in bytes. In "JOSÉ NÚÑEZ PEÑA" they are at 5 and
            // 13, because É takes two bytes, which leaves 13 - 5 - 1 = 7 bytes for "NÚÑEZ". A
            // space is never part of a longer UTF-8 character, so no letter is cut.
            const size_t a = n.find(' '), b = n.rfind(' ');
            sql += "INSERT INTO aval (empresaid, prestamoid, tipoviviendaid, nombre, paterno, materno, calle, coloniaid, "
                   "municipioid, estadoid) VALUES (1, " + std::to_string(loan) + ", 1, '" + n.substr(0, a) + "', '" +
                   n.substr(a + 1, b - a - 1) + "', '" + n.substr(b + 1) + "', 'CALLE 3 SUR 201', 1, 1, 21);";
        }
        // All rows go in one call in the order of the names, and the letters are expected in that
        // same order. The text is converted from UTF-8 to Latin-1 only after the split.
        AdminExec(Latin1(sql.c_str()));
    }
    // The per-letter files left in the working directory.
    static std::vector<std::string> LetterFiles()
    {
        wxArrayString files;
        // The pattern takes in the prefixes cc, cca and ccex together, but not the joined files,
        // whose names begin with "carta". Subdirectories are not searched, since wxDIR_DIRS is not
        // given.
        wxDir::GetAllFiles(".", &files, "cc*.pdf", wxDIR_FILES);
        std::vector<std::string> names;
        for (const wxString& f : files) names.push_back(Utf8(f.AfterLast('/')));
        return names;
    }
};

} // namespace

TEST_F(CartasWindowTest, TheFiltersGoToTheDatabaseAsChosen)
{
    Window w(new dlgCartasCobranza(nullptr));
    EXPECT_EQ(Utf8(w->GetTitle()), "Cartas de cobranza");
    EXPECT_EQ(Utf8(w->Report().BranchChoice()->GetValue()), "MATRIZ");
    EXPECT_EQ(w->Report().BranchChoice()->GetId(), 10011);
    EXPECT_FALSE(w->Fecha()->IsEnabled());
    EXPECT_EQ(w->Fecha()->GetValue().FormatISODate(), "2026-06-18");
    ASSERT_EQ(w->Rangos()->GetCount(), 6u);
    EXPECT_EQ(Utf8(w->Rangos()->GetString(0)), "<TODOS>");
    EXPECT_EQ(Utf8(w->Rangos()->GetString(2)), "SEGUNDO AVISO");
    EXPECT_EQ(Utf8(w->Rangos()->GetValue()), "") << "no range chosen when the window opens";
    EXPECT_EQ(Table(w)->GetRowCount(), 0) << "nothing listed before the first refresh";
    wxToolBar* tools = w->Report().ToolBar();
    const struct { int id; const char* label; const char* help; } expected[] = {
        {10010, " F2-Actualizar", "Actualizar"}, {10005, " Deudor", " Deudor"}, {10006, " Aval", " Aval"},
        {10007, " Extrajudicial Deudor", "Extrajudicial Deudor"}, {10008, " Extrajudicial Aval", "Extrajudicial Aval"},
        {10009, " CSV", "CSV"}};
    // Positions count the separators too, so the six tools are expected at 0, 2, 4, 6, 8 and 10.
    // This fixes their order as well as their presence.
    int position = 0;
    for (const auto& t : expected) {
        ASSERT_NE(tools->FindById(t.id), nullptr) << t.label;
        EXPECT_EQ(Utf8(tools->FindById(t.id)->GetLabel()), t.label);
        EXPECT_EQ(Utf8(tools->FindById(t.id)->GetShortHelp()), t.help);
        EXPECT_EQ(tools->GetToolPos(t.id), position) << t.label;
        position += 2; // a separator between neighbours
    }

    EchoCapture echo;
    const std::string sent = "select * from scartascobranza(1, '2026-06-18', -1, '', '' );";
    SendCommand(w.get(), dlgCartasCobranza::IdActualizar);
    EXPECT_TRUE(Contains(echo.Lines(), sent)) << echo.Text();
    EXPECT_EQ(echo.Lines().back(), "Actualizando datos");
    EXPECT_EQ(Table(w)->GetRowCount(), 4);

    PickEntry(w->Rangos(), 0);
    EXPECT_EQ(echo.Lines().back(), "Rangos");
    // The consolidated entry stands for branch 0, both in the command and in BranchId(). The row
    // count stays at 4 because the loans of this fixture all belong to branch 1.
    w->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    SendCommand(w.get(), dlgCartasCobranza::IdActualizar);
    EXPECT_TRUE(Contains(echo.Lines(), "select * from scartascobranza(0, '2026-06-18', 0, '', '' );"));
    EXPECT_EQ(w->Report().BranchId(), 0);
    EXPECT_EQ(Table(w)->GetRowCount(), 4);

    PickEntry(w->Rangos(), 2);
    // The key is sent in lower case just as typed, and the database still finds MTZ000003 between
    // the two bounds. Folding the case is therefore the function's work, not the window's.
    w->ClaveDesde()->ChangeValue("mtz000002");
    w->ClaveHasta()->ChangeValue("MTZ000004");
    SendCommand(w.get(), dlgCartasCobranza::IdActualizar);
    EXPECT_TRUE(Contains(echo.Lines(), "select * from scartascobranza(0, '2026-06-18', 2, 'mtz000002', 'MTZ000004' );"));
    ASSERT_EQ(Table(w)->GetRowCount(), 1) << "16 days, the only loan of range 2 among those keys";
    EXPECT_EQ(Cell(w, 0, 0), "903");
}

TEST_F(CartasWindowTest, TheTableShowsTheRowsAsSpecifiedAndTheCsvIsByteExact)
{
    Window w(new dlgCartasCobranza(nullptr));
    // Writing the file before a refresh is no error. It also opens the file, which is why two
    // opened documents are counted further down.
    SendCommand(w.get(), dlgCartasCobranza::IdCsv);
    EXPECT_EQ(FileBytes("cartascobranza.csv"), kHeader + std::string("\r\n")) << "the header alone before any refresh";

    SendCommand(w.get(), dlgCartasCobranza::IdActualizar);
    wxAdvTable* table = Table(w);
    ASSERT_EQ(table->GetRowCount(), 4);
    ASSERT_EQ(table->GetColCount(), 22);
    EXPECT_EQ(table->m_colLeaves[0]->m_sizeHint, -1) << "the loan id is hidden";
    EXPECT_EQ(Utf8(table->m_colLeaves[1]->m_label), "*");
    EXPECT_EQ(table->m_colLeaves[1]->m_horizontalAlign, wxALIGN_CENTRE_HORIZONTAL);
    EXPECT_EQ(Utf8(table->m_colLeaves[16]->m_label), "Ult. Pago");
    // Most overdue first; the check column the only editable one.
    const char* ids[] = {"901", "902", "903", "904"};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Cell(w, r, 0), ids[r]);
    EXPECT_EQ(Cell(w, 1, 2), "61");
    EXPECT_EQ(Cell(w, 1, 5), "O'BRIEN GARCÍA PATRICK");
    EXPECT_EQ(Cell(w, 0, 5), "PANIFICADORA LA ESPIGA, S.A. DE C.V.");
    // This is the day the loan was paid out, not the first instalment's date, 18 April, from which
    // the 61 days are counted.
    EXPECT_EQ(Cell(w, 1, 10), "11/04/2026");
    EXPECT_EQ(Cell(w, 1, 13), "4,000.00");
    EXPECT_EQ(Cell(w, 1, 14), "0.00");
    // A missing date is shown as one space, not as an empty cell.
    EXPECT_EQ(Cell(w, 1, 16), " ") << "no payment yet";
    for (int c = 0; c < 22; ++c) {
        SCOPED_TRACE(c);
        // Columns 13 to 21 are right-aligned amounts, except 16, which holds the date of the last
        // payment.
        EXPECT_EQ(table->m_model->GetCellType(1, c),
                  c == 1 ? wxADV_TYPE_BOOL : (c >= 13 && c != 16 ? wxADV_TYPE_RIGHT : wxADV_TYPE_LEFT));
        EXPECT_EQ(table->GetCellEditor(1, c) != nullptr, c == 1);
    }
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Cell(w, r, 1), "1") << "every loan's days fall in a range";

    // A click on the box unticks and ticks; the file keeps what the database said.
    table->StartEditing(table->GetCellEditor(2, 1), 2, 1);
    // One click on row 2 leaves it unticked; row 3 is clicked twice and so ends ticked again. The
    // file compared below must not reflect the missing tick of row 2.
    EXPECT_EQ(Cell(w, 2, 1), "0");
    table->StartEditing(table->GetCellEditor(3, 1), 3, 1);
    table->StartEditing(table->GetCellEditor(3, 1), 3, 1);
    EXPECT_EQ(Cell(w, 3, 1), "1");
    SendCommand(w.get(), dlgCartasCobranza::IdCsv);
    ASSERT_EQ(OpenedDocuments().size(), 2u);
    EXPECT_EQ(OpenedDocuments()[1], "cartascobranza.csv");
    EXPECT_EQ(FileBytes("cartascobranza.csv"), Golden("cartascobranza.csv", "collections"));
    // A refresh puts the database's marks back.
    SendCommand(w.get(), dlgCartasCobranza::IdActualizar);
    EXPECT_EQ(Cell(w, 2, 1), "1");
}

TEST_F(CartasWindowTest, DebtorLettersGoByRangeWithTheBoundsIncluded)
{
    // Left over from an earlier run: removed, and never joined.
    for (const char* stale : {"cc00001-02.pdf", "cca00001-01.pdf", "ccex00001-01.pdf"}) {
        // The file object is closed at the end of each turn of the loop, so the leftovers are
        // complete on disk before the command runs. They cover the three prefixes, though this
        // command writes only the first.
        wxFFile f(stale, "wb");
        f.Write(std::string("viejo"));
    }
    Window w = Filled();
    EchoCapture echo;
    NO_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdDeudor));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(OpenedDocuments()[0], "cartacobranzai.pdf");
    // 91 days have no regular letter; 61, 16 and 15 the fourth, second and first, in table order.
    const std::vector<std::string> pages = Pages("cartacobranzai.pdf");
    // The fatal form is needed because the loop below indexes the pages; the same guard stands
    // before the other page loops.
    ASSERT_EQ(pages.size(), 3u);
    const struct { const char* title; const char* name; } letters[] = {
        {"CARTA DE COBRANZA - ÚLTIMO AVISO", "O'BRIEN GARCÍA PATRICK"},
        {"CARTA DE COBRANZA - SEGUNDO AVISO", "MARTÍNEZ SÁNCHEZ ANA ISABEL"},
        {"CARTA DE COBRANZA - PRIMER AVISO", "PEÑA RAMÍREZ JOSÉ LUIS"}};
    for (int p = 0; p < 3; ++p) {
        EXPECT_NE(pages[p].find(letters[p].title), std::string::npos) << pages[p];
        EXPECT_NE(pages[p].find(letters[p].name), std::string::npos) << pages[p];
    }
    // The pattern of LetterFiles covers the three leftovers too, so an empty list means they are
    // gone along with this run's own letters.
    EXPECT_TRUE(LetterFiles().empty()) << "the letters are removed once joined";
    const std::vector<std::string> lines = echo.Lines();
    const std::string cwd = Utf8(wxGetCwd());
    for (const char* stale : {"/cc00001-02.pdf", "/cca00001-01.pdf", "/ccex00001-01.pdf"})
        EXPECT_TRUE(Contains(lines, cwd + stale)) << stale;
    // In cc00001-02.pdf the first number is the loan's branch and the second counts letters over
    // the run: 902 takes 01, 903 takes 02 and 904 takes 03. The second argument of
    // fcartacobranza4(902,1) is the branch chosen in the window; a consolidated run sends 0 there.
    for (const char* line : {"CARTA 46190", "SELECT * FROM fcartacobranza4(902,1);",
                             "pdftk cartacobranza4.pdf fill_form cartacobranza4.fdf output cc00001-01.pdf dont_ask",
                             "CARTA 2", "pdftk cartacobranza2.pdf fill_form cartacobranza2.fdf output cc00001-02.pdf dont_ask",
                             "CARTA 1", "pdftk cartacobranza1.pdf fill_form cartacobranza1.fdf output cc00001-03.pdf dont_ask",
                             "pdftk cc00001-*.pdf cat output cartacobranzai.pdf dont_ask", "SELECT * FROM sprestamo(904);",
                             "query SELECT * FROM srangoscartascobranza(4);"})
        EXPECT_TRUE(Contains(lines, line)) << line;
    // One such line per letter written: loan 901 gets no regular letter and must leave no line
    // either.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("CARTA ", 0) == 0; }), 3);
    // The data file of the last letter of each form stays, as UTF-8 text with one CR LF.
    const std::string fdf = FileBytes("cartacobranza1.fdf");
    // The first CR LF found is also the last two bytes, so there is exactly one and it ends the
    // file.
    EXPECT_EQ(fdf.find("\r\n"), fdf.size() - 2);
    // Accented letters are written as octal escapes of their Latin-1 codes: \321 is Ñ, \315 is Í
    // and \311 is É. The doubled backslash in this source stands for a single one in the file.
    EXPECT_NE(fdf.find("(PE\\321A RAM\\315REZ JOS\\311 LUIS)"), std::string::npos) << fdf;

    // The extrajudicial letters reach the fifth range: 91 days and more.
    ClearOpenedDocuments();
    echo.Clear();
    NO_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdExDeudor));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    const std::vector<std::string> ex = Pages("cartacobranzaexi.pdf");
    // One page more than the regular run, since loan 901 now takes part and comes first in table
    // order.
    ASSERT_EQ(ex.size(), 4u);
    EXPECT_NE(ex[0].find("COBRANZA EXTRAJUDICIAL - REQUERIMIENTO FINAL"), std::string::npos);
    EXPECT_NE(ex[0].find("PANIFICADORA LA ESPIGA, S.A. DE C.V."), std::string::npos);
    EXPECT_NE(ex[3].find("COBRANZA EXTRAJUDICIAL - PRIMER REQUERIMIENTO"), std::string::npos);
    EXPECT_TRUE(Contains(echo.Lines(), "CARTA 59136500"));
    EXPECT_TRUE(Contains(echo.Lines(), "pdftk ccex00001-*.pdf cat output cartacobranzaexi.pdf dont_ask"));
}

TEST_F(CartasWindowTest, EveryGuarantorGetsALetterNumberedAcrossTheRun)
{
    AddAvales(903, {"JOSÉ NÚÑEZ PEÑA", "ANA LÓPEZ RUIZ", "LUIS ORTEGA MENA"});
    AddAvales(904, {"MARTA SOLÍS VEGA"});
    Window w = Filled();
    // Loan 902 adds no page and raises no message as long as another ticked loan has guarantors: 0
    // + 3 + 1 gives the four pages. On its own it brings the error checked at the end.
    TickOnly(w, {902, 903, 904}); // 902 has no guarantor
    EchoCapture echo;
    NO_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdAval));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    const std::vector<std::string> pages = Pages("cartacobranzaavali.pdf");
    ASSERT_EQ(pages.size(), 4u);
    const char* expected[] = {"JOSÉ NÚÑEZ PEÑA", "ANA LÓPEZ RUIZ", "LUIS ORTEGA MENA", "MARTA SOLÍS VEGA"};
    for (int p = 0; p < 4; ++p) {
        EXPECT_NE(pages[p].find(expected[p]), std::string::npos) << pages[p];
        EXPECT_NE(pages[p].find(p < 3 ? "CARTA AL AVAL - SEGUNDO AVISO" : "CARTA AL AVAL - PRIMER AVISO"),
                  std::string::npos);
    }
    EXPECT_NE(pages[0].find("MARTÍNEZ SÁNCHEZ ANA ISABEL"), std::string::npos) << "the debtor named to the guarantor";
    const std::vector<std::string> lines = echo.Lines();
    // The sequence assigns the ids, so the first guarantor's is read back instead of assumed. It
    // is the lowest one, as JOSÉ was inserted first.
    const std::string aval = AdminScalar("SELECT min(avalid) FROM aval WHERE prestamoid = 903");
    // The count does not start again with each loan: the third guarantor of 903 takes 03 and the
    // only one of 904 takes 04. Restarting it would overwrite letters of the same branch.
    for (const std::string& line :
         {std::string("select * from savalescartascobranza(903);"),
          "SELECT * FROM fcartacobranzaaval2(903, 1, " + aval + ");",
          std::string("pdftk cartacobranzaaval2.pdf fill_form cartacobranzaaval2.fdf output cca00001-03.pdf dont_ask"),
          std::string("pdftk cartacobranzaaval1.pdf fill_form cartacobranzaaval1.fdf output cca00001-04.pdf dont_ask"),
          std::string("pdftk cca00001-*.pdf cat output cartacobranzaavali.pdf dont_ask")})
        EXPECT_TRUE(Contains(lines, line)) << line;

    // The extrajudicial guarantor letters take the extrajudicial debtors' prefix.
    ClearOpenedDocuments();
    echo.Clear();
    TickOnly(w, {904});
    NO_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdExAval));
    EXPECT_TRUE(Contains(echo.Lines(),
                         "pdftk cartacobranzaexaval1.pdf fill_form cartacobranzaexaval1.fdf output ccex00001-01.pdf dont_ask"));
    // Only the letter files share the debtors' prefix; the joined file has a name of its own, so
    // the two kinds of run do not replace each other's result.
    EXPECT_TRUE(Contains(echo.Lines(), "pdftk ccex00001-*.pdf cat output cartacobranzaexavali.pdf dont_ask"));
    ASSERT_EQ(Pages("cartacobranzaexavali.pdf").size(), 1u);
    EXPECT_NE(Pages("cartacobranzaexavali.pdf")[0].find("MARTA SOLÍS VEGA"), std::string::npos);

    // A loan without guarantors.
    ClearOpenedDocuments();
    TickOnly(w, {902});
    wxTEST_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdAval),
                  ExpectMessage("Error", "No existe ningun aval para el prestamo seleccionado"));
    EXPECT_TRUE(OpenedDocuments().empty());
}

TEST_F(CartasWindowTest, OverlappingRangesGiveBothLettersAndAMissingRangeNone)
{
    // Range 1 now reaches 20 days, so the 16 days of loan 903 fall in both range 1 and range 2.
    // The catalogue was loaded in SetUp, before this change, so the bounds have to be read from
    // the database when the command runs.
    AdminExec("UPDATE rangocartacobranza SET diashasta = 20 WHERE rangoid = 1");
    Window w = Filled();
    TickOnly(w, {903});
    NO_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdDeudor));
    std::vector<std::string> pages = Pages("cartacobranzai.pdf");
    ASSERT_EQ(pages.size(), 2u) << "16 days: the first and the second letter";
    EXPECT_NE(pages[0].find("PRIMER AVISO"), std::string::npos);
    EXPECT_NE(pages[1].find("SEGUNDO AVISO"), std::string::npos);

    // Without a second range the second letter goes nowhere, and no bounds of another range stand in.
    AdminExec("DELETE FROM rangocartacobranza WHERE rangoid = 2; UPDATE rangocartacobranza SET diashasta = 15 "
              "WHERE rangoid = 1");
    ClearOpenedDocuments();
    wxTEST_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdDeudor), ExpectMessage("Error", kFormError));
    EXPECT_TRUE(OpenedDocuments().empty());
    // The first run of this test left a joined file of that name. It has to be gone even though
    // nothing replaces it, or the old letters could pass for the result of this run.
    EXPECT_FALSE(wxFileExists("cartacobranzai.pdf"));
}

TEST_F(CartasWindowTest, AConsolidatedRunJoinsTheLettersOfEveryBranch)
{
    // MIGUEL ÁNGEL TORRES VÁZQUEZ, a client of the second branch, paid out there, 15 days overdue.
    AddSecondBranch(m_dbName);
    // The client is moved to branch 2 first and then gets a loan in that branch's series, TH1.
    // Being the next in the sequence, the loan is 905, the id ticked below.
    AdminExec("UPDATE cliente SET sucursalid = 2 WHERE clienteid = 7;"
              "SELECT zt_prestamofechas(1, 7, 'ADM', '2026-05-27', '2026-06-03', 'CC-TH', 'TH1');");
    // Filled() would refresh with the opening branch, MATRIZ, and leave loan 905 out, so the
    // branch is changed before the first refresh.
    Window w(new dlgCartasCobranza(nullptr));
    w->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    SendCommand(w.get(), dlgCartasCobranza::IdActualizar);
    ASSERT_EQ(Table(w)->GetRowCount(), 5);
    TickOnly(w, {903, 905});
    EchoCapture echo;
    NO_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdDeudor));
    const std::vector<std::string> pages = Pages("cartacobranzai.pdf");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("MATRIZ"), std::string::npos) << "each letter from its loan's own branch";
    EXPECT_NE(pages[1].find("TEHUACÁN"), std::string::npos) << pages[1];
    EXPECT_NE(pages[1].find("TORRES VÁZQUEZ MIGUEL ÁNGEL"), std::string::npos) << pages[1];
    // The letter count runs on across branches, 00001-01 and then 00002-02. The echoed join line
    // names only the last letter's branch, so the page checks above, not this line, show that both
    // letters were joined.
    for (const char* line : {"SELECT * FROM fcartacobranza2(903,0);", "SELECT * FROM fcartacobranza1(905,0);",
                             "pdftk cartacobranza2.pdf fill_form cartacobranza2.fdf output cc00001-01.pdf dont_ask",
                             "pdftk cartacobranza1.pdf fill_form cartacobranza1.fdf output cc00002-02.pdf dont_ask",
                             "pdftk cc00002-*.pdf cat output cartacobranzai.pdf dont_ask"})
        EXPECT_TRUE(Contains(echo.Lines(), line)) << line;
}

TEST_F(CartasWindowTest, NothingTickedOrABlankFormMissing)
{
    Window w = Filled();
    TickOnly(w, {});
    wxTEST_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdDeudor), ExpectMessage("Error", "Seleccione el registro"));
    EXPECT_TRUE(OpenedDocuments().empty());

    // The second letter's blank form is missing: its loan is named, the other letters are joined and opened.
    const wxString resources = wxGetCwd() + "/recursos";
    // A private copy of the forms, so the installed ones are not touched. Every form except
    // cartacobranza2.pdf is copied, which leaves loan 903, 16 days overdue, as the only one that
    // can fail.
    wxMkdir(resources);
    wxMkdir(resources + "/forms");
    wxArrayString forms;
    wxDir::GetAllFiles(ResourceDir() + "/forms", &forms, "*.pdf", wxDIR_FILES);
    for (const wxString& f : forms)
        if (!f.EndsWith("/cartacobranza2.pdf")) wxCopyFile(f, resources + "/forms/" + f.AfterLast('/'));
    // Kept as a string of its own, because the pointer from getenv may no longer be valid once
    // setenv has changed the variable.
    const std::string before = std::getenv("ZELVO_RESOURCES") ? std::getenv("ZELVO_RESOURCES") : "";
    setenv("ZELVO_RESOURCES", resources.utf8_str(), 1);
    TickOnly(w, {902, 903, 904});
    wxTEST_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdDeudor),
                  ExpectMessage("Error", "Error al generar formato, Verifique !!!\nPréstamos: CC-16"));
    // Put back before the checks, since a failing fatal one would leave the test at once and later
    // tests would look for their forms in this directory.
    setenv("ZELVO_RESOURCES", before.c_str(), 1);
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    const std::vector<std::string> pages = Pages("cartacobranzai.pdf");
    // The fourth letter for 902 and the first for 904 remain, in table order, without a gap for
    // the failed one.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("ÚLTIMO AVISO"), std::string::npos);
    EXPECT_NE(pages[1].find("PRIMER AVISO"), std::string::npos);
    EXPECT_TRUE(LetterFiles().empty());
}

TEST_F(CartasWindowTest, AHundredAndTwentyLettersJoinInTheOrderTheyWereWritten)
{
    // Guarantors AVAL 001 to AVAL 120, inserted in that order so that their ids rise with the
    // number in the name. More than 99 are needed: in plain name order a file ending in -100 comes
    // before one ending in -11, and a join by sorted names would shuffle the pages.
    std::string sql = "INSERT INTO aval (empresaid, prestamoid, tipoviviendaid, nombre, paterno, materno, calle, "
                      "coloniaid, municipioid, estadoid) SELECT 1, 903, 1, 'AVAL', lpad(n::text, 3, '0'), 'PRUEBA', "
                      "'CALLE 1', 1, 1, 21 FROM generate_series(1, 120) AS n ORDER BY n;";
    AdminExec(sql);
    Window w = Filled();
    TickOnly(w, {903});
    NO_DIALOG(SendCommand(w.get(), dlgCartasCobranza::IdAval));
    ASSERT_EQ(OpenedDocuments().size(), 1u);
    EXPECT_EQ(PdfPages("cartacobranzaavali.pdf"), 120);
    const std::vector<std::string> pages = Pages("cartacobranzaavali.pdf");
    ASSERT_EQ(pages.size(), 120u);
    for (int p = 0; p < 120; ++p) {
        char name[32];
        // Page 1 must name AVAL 001 and page 120 AVAL 120. Because the number is padded to three
        // digits, "AVAL 012" cannot be found by a search for "AVAL 001" or "AVAL 120".
        std::snprintf(name, sizeof name, "AVAL %03d PRUEBA", p + 1);
        EXPECT_NE(pages[p].find(name), std::string::npos) << "page " << p + 1;
    }
    EXPECT_TRUE(LetterFiles().empty());
}
