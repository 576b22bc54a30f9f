// The cash cut on a fixture day posted through the registration: two deposits and a withdrawal, a loan
// payment, a disbursement and a cancelled folio, with a known count. The summary, count and detail agree with
// what was posted; the CSV (Latin-1, summary before the header) byte for byte; the PDF's title and rows; the
// consolidated cut of two branches; an empty day; and a report call that fails.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include "cashdesk/dlgCancelarFolio.h"
#include "cashdesk/dlgCorteCaja.h"
#include "common/cImporte.h"
#include "common/report/ReportFilters.h"
#include "model/Catalogs.h"
#include "support/DialogInput.h"
#include "support/SecondBranch.h"
#include "FolioTestSupport.h"

namespace {

// Posts a known day into a test database, drives the cash cut window over it, and checks the grids
// and exported files against figures queried from that database or fixed in the test. SetUp takes
// the head office's name from the database, then loads the branch catalog. Each test sets gSerie
// before it builds the window, which queries at once for today. It then changes date, branch or
// serie, calls Refresh, and reads the grids or DetailRows, or exports through Csv and Pdf.
class CashCutTest : public FolioTest
{
protected:
    void SetUp() override
    {
        FolioTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // tested here before the queries below run.
        if (IsSkipped() || HasFatalFailure()) return;
        gNombreSucursal = FromLatin1(AdminScalar("SELECT nombre FROM sucursal WHERE sucursalid = 1"));
        LoadCatalogSucursales();
    }
    void Refresh(dlgCorteCaja& dlg) { Tool(dlg, &dlgCorteCaja::OnActualizar, dlgCorteCaja::kActualizar); }
    void Pdf(dlgCorteCaja& dlg) { Tool(dlg, &dlgCorteCaja::OnPdf, dlgCorteCaja::kPdf); }
    void Csv(dlgCorteCaja& dlg) { Tool(dlg, &dlgCorteCaja::OnCsv, dlgCorteCaja::kCsv); }
    static double Amount(const wxString& text) { return ParseAmount(text).Valor; }
};

TEST_F(CashCutTest, ItOpensOnTodaysCutOfTheLoginBranchAndSerie)
{
    gSerie = "ADM";
    // Must exist before the window does, because the three report calls checked below are sent
    // while it is being built.
    EchoCapture echo;
    dlgCorteCaja dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Corte de caja");
    EXPECT_EQ(dlg.Sucursal()->GetValue(), gNombreSucursal);
    EXPECT_EQ(dlg.Serie()->GetValue(), "ADM");
    const std::string hoy = AdminScalar("SELECT to_char(current_date, 'YYYY-MM-DD')");
    EXPECT_TRUE(Contains(echo.Lines(), "select * from rcortecajaresumen(1, '" + hoy + "', 'ADM' );")) << echo.Text();
    EXPECT_TRUE(Contains(echo.Lines(), "select * from rcortecajatabulacion(1, '" + hoy + "', 'ADM' );"));
    EXPECT_TRUE(Contains(echo.Lines(), "select * from rcortecajadetalle(1, '" + hoy + "', 'ADM' );"));
    EXPECT_EQ(dlg.Detalle()->GetNumberCols(), 14);
}

TEST_F(CashCutTest, TheFixtureDayAddsUpAndExports)
{
    NumberFixtureMonthEntriesFrom1001();
    // An ASSERT inside a helper leaves only the helper; this wrapper ends the test too, so nothing
    // is compared against a half-posted day.
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(PostTheDay());
    gSerie = "ADM";
    dlgCorteCaja dlg(nullptr);
    ChooseDate(dlg.Fecha(), 2026, 6, 15);
    NO_DIALOG(Refresh(dlg));

    // Summary: every balance is its deposits less its withdrawals; the cancellation is a row of its own.
    ASSERT_GT(dlg.Resumen()->GetNumberRows(), 0);
    // The loop would also pass with no CDE row at all; the flag proves there was one.
    bool cancelacion = false;
    for (int r = 0; r < dlg.Resumen()->GetNumberRows(); ++r) {
        const wxGrid* g = dlg.Resumen();
        // Columns 2, 3 and 4 are deposits, withdrawals and balance. The tolerance is below one
        // cent, so it absorbs only binary rounding.
        EXPECT_NEAR(Amount(g->GetCellValue(r, 4)), Amount(g->GetCellValue(r, 2)) - Amount(g->GetCellValue(r, 3)),
                    0.001)
            << Utf8(g->GetCellValue(r, 1));
        if (g->GetCellValue(r, 0) == "CDE") {
            cancelacion = true;
            EXPECT_EQ(Utf8(g->GetCellValue(r, 3)), "100.00");
        }
    }
    EXPECT_TRUE(cancelacion);
    // Count: the totals are the count lines'.
    double conteo = 0;
    for (int r = 0; r < dlg.Tabulacion()->GetNumberRows(); ++r) conteo += Amount(dlg.Tabulacion()->GetCellValue(r, 2));
    // The query filters by date alone, so it agrees with the grid as long as the day's whole count
    // belongs to the branch and serie shown.
    EXPECT_NEAR(conteo,
                Number("SELECT sum(k.importe) FROM tabulacion k JOIN transaccion t USING (sucursalid, transaccionid) "
                       "WHERE t.fecha = '2026-06-15'"),
                0.001);
    // Detail: the totals row is the sum of the folio rows; the cancelled folio shows as a cancellation.
    const ReportRowStore& detail = dlg.DetailRows();
    // One row besides the totals row is the least that makes sense; back() on an empty store would
    // be undefined.
    ASSERT_GE(detail.size(), 2u);
    EXPECT_EQ(Utf8(detail.back()[1]), "TOTAL");
    for (int col = 6; col <= 13; ++col) {
        double sum = 0;
        // The bound leaves out the last row, the total itself, and the SUB-TOTAL rows are skipped
        // because they would count their folios a second time.
        for (size_t r = 0; r + 1 < detail.size(); ++r)
            if (detail[r][1] != "SUB-TOTAL") sum += Amount(detail[r][col]);
        EXPECT_NEAR(Amount(detail.back()[col]), sum, 0.001) << col;
    }
    // A counter rather than a flag, so a cancellation listed twice fails as well.
    int cancelled = 0;
    for (const ReportRow& row : detail)
        if (row[0] == "CAN") {
            ++cancelled;
            EXPECT_EQ(Utf8(row[3]), "4204");
            // Negative here, while the summary shows the same cancellation as a positive 100.00
            // among the withdrawals.
            EXPECT_EQ(Utf8(row[13]), "-100.00");
        }
    EXPECT_EQ(cancelled, 1);

    NO_DIALOG(Csv(dlg));
    ExpectGolden(FileBytes("cortecaja.csv"), "cortecaja.csv");
    NO_DIALOG(Pdf(dlg));
    const std::string text = PdfText("cortecaja.pdf");
    const std::string title = "CORTE DE CAJA AL 15/06/2026 - " + Utf8(gNombreSucursal);
    EXPECT_NE(text.find(title), std::string::npos) << text;
    EXPECT_NE(text.find("SUB-TOTAL"), std::string::npos) << text;
    EXPECT_NE(text.find("1,235,167.50"), std::string::npos) << text;
    EXPECT_NE(text.rfind("TOTAL"), std::string::npos);
    EXPECT_GT(text.rfind("TOTAL"), text.rfind("SUB-TOTAL") + 1) << "the totals row last";
}

TEST_F(CashCutTest, TheConsolidatedCutAddsTheSecondBranchAndAnEmptySerieSendsAllSeries)
{
    NumberFixtureMonthEntriesFrom1001();
    ASSERT_NO_FATAL_FAILURE(Prepare());
    ASSERT_NO_FATAL_FAILURE(PostTheDay());
    AddSecondBranch(m_dbName);
    // Serie TH1 is what marks this deposit: the checks below look for it in column 2 of the
    // detail.
    AdminExec("SELECT fdeposito(500, " + Str(cliente) + ", 0, " + Str(cuenta.contratoID) +
              ", 'TH1', '2026-06-15', 'AA', 300, 0, 'DEPOSITO', 0)");
    gSerie = "ADM";
    dlgCorteCaja dlg(nullptr);
    ChooseDate(dlg.Fecha(), 2026, 6, 15);
    // The consolidated choice is sent as branch 0, and the empty serie as an empty string, as the
    // expected call below shows.
    ShowChoiceText(dlg.Sucursal(), kConsolidado);
    dlg.Serie()->ChangeValue("");
    EchoCapture echo;
    NO_DIALOG(Refresh(dlg));
    EXPECT_TRUE(Contains(echo.Lines(), "select * from rcortecajadetalle(0, '2026-06-15', '' );")) << echo.Text();
    bool segunda = false;
    for (const ReportRow& row : dlg.DetailRows()) segunda = segunda || row[2] == "TH1";
    EXPECT_TRUE(segunda);

    // The head office alone, every serie: not the second branch's folio.
    ShowChoiceText(dlg.Sucursal(), gNombreSucursal);
    // The serie is still empty, so only the branch can keep TH1 out.
    NO_DIALOG(Refresh(dlg));
    for (const ReportRow& row : dlg.DetailRows()) EXPECT_NE(row[2], "TH1");
}

TEST_F(CashCutTest, AnEmptyDayWritesTheFiveLinesAndAFailedCallExportsNothing)
{
    gSerie = "ADM";
    dlgCorteCaja dlg(nullptr);
    ChooseDate(dlg.Fecha(), 2026, 6, 14);
    dlg.Serie()->ChangeValue("XYZ");
    NO_DIALOG(Refresh(dlg));
    NO_DIALOG(Csv(dlg));
    // Each line has 14 fields, hence 13 separators, even the blank ones. The padding puts the
    // summary's DEPOSITO and RETIRO in the same columns, 6 and 7, as in the detail header.
    EXPECT_EQ(FileBytes("cortecaja.csv"),
              Latin1("TP|DESCRIPCIÓN|||||DEPOSITO|RETIRO|SALDO|||||\r\n|||||||||||||\r\n"
                     "INSTRUMENTO||||||CANTIDAD|TOTAL||||||\r\n|||||||||||||\r\n"
                     "TP|CLAVE|SERIE|FOLIO|FACTURA|POLIZA|DEPOSITO|RETIRO|INTERES|MORATORIO|IVA|ISR|IDE|TOTAL\r\n"));

    // Dropped first because PostgreSQL cannot replace a function with one of another return type.
    // The argument types stay the same, so the window's call still resolves and receives the
    // raised error.
    AdminExec("DROP FUNCTION rcortecajadetalle(integer, text, text); CREATE FUNCTION rcortecajadetalle(psucursalid "
              "integer, pfecha text, pserie text) RETURNS "
              "TABLE (tp text) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'El corte no se puede consultar'; END $$");
    // The export above wrote this file; left in place, it would look like output of the failed
    // cut.
    wxRemoveFile("cortecaja.csv");
    wxTEST_DIALOG(Refresh(dlg), ExpectMessage("Error", "El corte no se puede consultar"));
    EXPECT_EQ(dlg.Resumen()->GetNumberRows(), 0);
    EXPECT_EQ(dlg.Detalle()->GetNumberRows(), 0);
    EXPECT_TRUE(dlg.SummaryRows().empty());
    // Forgets documents opened so far, so the last check sees only the two exports that follow.
    ClearOpenedDocuments();
    NO_DIALOG(Csv(dlg));
    NO_DIALOG(Pdf(dlg));
    EXPECT_FALSE(wxFileExists("cortecaja.csv"));
    EXPECT_FALSE(wxFileExists("cortecaja.pdf"));
    EXPECT_TRUE(OpenedDocuments().empty());
}

} // namespace
