// The folios window: its filters as it opens, the status and serie it sends, the result's columns in the
// grid's order, "folios.csv" byte for byte on the fixture day, the PDF's title from the refresh, and a report
// the database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportFilters.h"
#include "reports/cash/CajaReportesTestSupport.h"
#include "reports/cash/dlgFoliosGrid.h"

namespace {

// Each test drives a folios window through its command ids and checks the outcome in the echoed
// SQL, the grid cells and the exported files. A refresh sends the filters to rfolios and fills the
// grid; the CSV and PDF commands then export what that refresh left, so filters changed later must
// not reach them. Two tests replace rfolios with a stub to fix its rows or make it fail, while the
// fixture-day test posts folios and reads them back.
const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
const char* const kCabecera = "FOLIO|SERIE|POLIZA|FECHA|CLAVE|MONTO|CONCEPTO\r\n";

using FoliosTest = CajaReportTest;

} // namespace

TEST_F(FoliosTest, OpensWithItsFiltersAndQueriesNothing)
{
    SetTestClock(2026, 6, 15);
    // The capture starts before the window is built, so a query sent by the constructor would show
    // up in Lines().
    EchoCapture echo;
    dlgFoliosGrid d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte de folios");
    EXPECT_EQ(d.Sucursal()->GetValue(), gNombreSucursal);
    EXPECT_EQ(Text(d.Serie()), "ADM");
    // No status is selected at first, which is a different state from choosing entry 0: the former
    // sends -1, the latter 0.
    EXPECT_EQ(Text(d.Estatus()), "");
    EXPECT_EQ(d.FechaInicial()->GetId(), 10010);
    EXPECT_EQ(d.FechaFinal()->GetId(), 10011);
    EXPECT_EQ(d.Estatus()->GetId(), 10009);
    ASSERT_EQ(d.Report().Grid()->GetNumberCols(), 7);
    PickEntry(d.Estatus(), 1);
    PickEntry(d.Sucursal(), 0);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Estatus", "Sucursal"})) << "a choice refreshes nothing";
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("folios.csv"), kCabecera) << "the header alone before any refresh";
}

// The untouched status sends -1, then each entry its position; an empty serie ''; the grid shows result
// column 3 under "Poliza", 2 under "Fecha", 6 under "Monto" and 5 under "Concepto".
TEST_F(FoliosTest, TheStatusSerieAndColumnsItSendsAndShows)
{
    // The stub returns fecha before poliza and concepto before monto, the reverse of the grid's
    // order, so columns copied straight across would fail. The second row adds a NULL date and a
    // negative amount.
    Stub(u8R"SQL(rfolios(integer, text, text, text, integer)
        RETURNS TABLE (folio integer, serie text, fecha date, poliza text, clave text, concepto text, monto numeric)
        LANGUAGE sql AS $$
          VALUES (17, 'ADM', date '2026-06-15', '345', 'MTZ-000001', 'DEPÓSITO', 1234.5),
                 (18, 'ADM', NULL, '346', 'MTZ-000002', 'RETIRO', -250)
        $$;)SQL");
    dlgFoliosGrid d(nullptr);
    ChooseDate(d.FechaInicial(), 2026, 6, 1);
    ChooseDate(d.FechaFinal(), 2026, 6, 30);
    std::vector<std::string> sent;
    // Entry -1 leaves the list untouched and has to come first, because the window is shared by
    // all four passes and a choice stays made.
    for (int entry = -1; entry <= 2; ++entry) {
        if (entry >= 0) PickEntry(d.Estatus(), entry);
        // Opened after PickEntry, so the word a choice echoes is not captured and the call stays
        // at index 1.
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        sent.push_back(echo.Lines().at(1));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"select * from rfolios(1,'2026-06-01', '2026-06-30','ADM', -1);",
                                              "select * from rfolios(1,'2026-06-01', '2026-06-30','ADM', 0);",
                                              "select * from rfolios(1,'2026-06-01', '2026-06-30','ADM', 1);",
                                              "select * from rfolios(1,'2026-06-01', '2026-06-30','ADM', 2);"}));
    d.Serie()->ChangeValue("");
    PickEntry(d.Sucursal(), 0);
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        // Branch entry 0 sends 0, and the final 2 is the status left by the loop's last pass.
        EXPECT_EQ(echo.Lines().at(1), "select * from rfolios(0,'2026-06-01', '2026-06-30','', 2);");
    }
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(2)) + "|" + Utf8(grid->GetColLabelValue(5)), "Poliza|Monto");
    EXPECT_EQ(GridRow(grid, 0), (Strings{"17", "ADM", "345", "15/06/2026", "MTZ-000001", "1,234.50", u8"DEPÓSITO"}));
    // The NULL date shows as one blank, and -250 gains its two decimals.
    EXPECT_EQ(GridRow(grid, 1), (Strings{"18", "ADM", "346", " ", "MTZ-000002", "-250.00", "RETIRO"}));
    EXPECT_EQ(grid->GetCellTextColour(1, 5), *wxRED);
    EXPECT_EQ(HorizontalAlignment(grid, 0, 5), wxALIGN_RIGHT);
}

// The fixture day's folios byte for byte, the cancelled one among them; only it under "CANCELADO"; the PDF's
// title names the refresh's dates and branch.
TEST_F(FoliosTest, TheFixtureDaysFoliosAndTheirFiles)
{
    // A fatal failure inside the helper would only leave the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    dlgFoliosGrid d(nullptr);
    ChooseDate(d.FechaInicial(), 2026, 6, 15);
    ChooseDate(d.FechaFinal(), 2026, 6, 15);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 5);
    NO_DIALOG(SendCommand(&d, kCsv));
    ExpectReportGolden(FileBytes("folios.csv"), "folios.csv");

    PickEntry(d.Estatus(), 2);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 1);
    EXPECT_EQ(Utf8(d.Report().Grid()->GetCellValue(0, 0)), "4204");

    // The start date and branch change with no refresh after them, so the title must still give
    // 15/06/2026 and the login branch.
    ChooseDate(d.FechaInicial(), 2026, 1, 1);
    PickEntry(d.Sucursal(), 0);
    NO_DIALOG(SendCommand(&d, kPdf));
    EXPECT_EQ(Utf8(d.Report().Title()), "FOLIOS DEL  15/06/2026 AL 15/06/2026 - " + Utf8(gNombreSucursal));
    const std::string text = PdfText("folios.pdf");
    EXPECT_NE(text.find("15/06/2026 AL 15/06/2026 - " + Utf8(gNombreSucursal)), std::string::npos) << text;
    EXPECT_NE(text.find("CONCEPTO"), std::string::npos);
    // 4204 was the only row of the last refresh, so finding it shows that the PDF carries those
    // rows.
    EXPECT_NE(text.find("4204"), std::string::npos);
}

TEST_F(FoliosTest, ARefusedReportShowsTheServersMessage)
{
    // One result column is enough, since the function raises before it returns a row.
    Stub("rfolios(integer, text, text, text, integer) RETURNS TABLE (folio integer) LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION 'Folios no disponibles'; END $$;");
    dlgFoliosGrid d(nullptr);
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", "Folios no disponibles"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    NO_DIALOG(SendCommand(&d, kCsv));
    // After a refusal the export equals the one made before any refresh: the header and no rows.
    EXPECT_EQ(FileBytes("folios.csv"), kCabecera);
}
