// The cash tabulation window: its filters as it opens, the call it sends, the fixture day's count lines as
// rtabulacion returns them, "tabulacion.csv" byte for byte, the PDF's title from the refresh and its
// "CUENTE" column, and a report the database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "common/report/ReportFilters.h"
#include "reports/cash/CajaReportesTestSupport.h"
#include "reports/cash/dlgTabulacionGrid.h"

namespace {

const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
const char* const kCabecera = "TRANSACCI\xD3N|CANTIDAD|VALOR|TOTAL|INSTRUMENTO|CHEQUE|CUENTA|BANCO|FOLIO\r\n";

using TabulacionTest = CajaReportTest;

} // namespace

TEST_F(TabulacionTest, OpensWithItsFiltersAndQueriesNothing)
{
    SetTestClock(2026, 6, 15);
    EchoCapture echo;
    dlgTabulacionGrid d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), u8"Reporte de tabulación");
    EXPECT_EQ(d.Sucursal()->GetValue(), gNombreSucursal);
    EXPECT_EQ(Text(d.Serie()), "ADM");
    EXPECT_EQ(d.Fecha()->GetId(), 10009);
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 9);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(0)) + "|" + Utf8(grid->GetColLabelValue(6)), "Trans.|Cuenta");
    EXPECT_EQ(grid->GetNumberRows(), 0);
    PickEntry(d.Sucursal(), 0);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Sucursal"}) << "a branch choice refreshes nothing";
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("tabulacion.csv"), kCabecera) << "the header alone before any refresh";
}

// The day's count lines as the function returns them (amounts as money, the quantity too); the CSV byte for
// byte; the PDF's title names the refresh's date and branch after both changed.
TEST_F(TabulacionTest, TheFixtureDaysCountAndItsFiles)
{
    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    dlgTabulacionGrid d(nullptr);
    ChooseDate(d.Fecha(), 2026, 6, 15);
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from rtabulacion(1,'2026-06-15','ADM');",
                                                          "Actualizando datos"}));
    }
    wxGrid* grid = d.Report().Grid();
    const auto rows = Rows("select * from rtabulacion(1,'2026-06-15','ADM');");
    ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(rows.size()));
    ASSERT_EQ(rows.size(), 7u);
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        const Strings shown = GridRow(grid, r);
        EXPECT_EQ(shown[0], rows[r][0]);
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(shown[c], Utf8(AmountToText(ParseAmount(rows[r][c].c_str())))) << c;
        for (int c = 4; c <= 8; ++c) EXPECT_EQ(shown[c], Utf8(FromLatin1(rows[r][c]))) << c;
    }
    // The change of a twenty-peso note, negative and red.
    bool cambio = false;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (grid->GetCellValue(r, 1) == "-1.00") {
            cambio = true;
            EXPECT_EQ(grid->GetCellTextColour(r, 3), *wxRED);
        }
    EXPECT_TRUE(cambio);

    NO_DIALOG(SendCommand(&d, kCsv));
    ExpectReportGolden(FileBytes("tabulacion.csv"), "tabulacion.csv");

    ChooseDate(d.Fecha(), 2026, 7, 1);
    PickEntry(d.Sucursal(), 0);
    NO_DIALOG(SendCommand(&d, kPdf));
    const std::string text = PdfText("tabulacion.pdf");
    EXPECT_NE(text.find(u8"TABULACIÓN AL 15/06/2026 - " + Utf8(gNombreSucursal)), std::string::npos) << text;
    for (const char* part : {u8"TRANSACCIÓN", "CUENTE", "1,234,000.00", "0004711", "BANCO O'HIGGINS", "-20.00"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

// "<CONSOLIDADO>" sends 0 and an empty serie ''; a refused report shows the server's message and leaves the
// grid and the files empty.
TEST_F(TabulacionTest, ConsolidatedEmptySerieAndARefusedReport)
{
    dlgTabulacionGrid d(nullptr);
    ChooseDate(d.Fecha(), 2026, 6, 15);
    PickEntry(d.Sucursal(), 0);
    d.Serie()->ChangeValue("");
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines().at(1), "select * from rtabulacion(0,'2026-06-15','');");
    }
    d.Serie()->ChangeValue("O'B");
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines().at(1), "select * from rtabulacion(0,'2026-06-15','O''B');") << "the serie escaped";
    }

    ASSERT_NO_FATAL_FAILURE(PostFixtureDay());
    d.Serie()->ChangeValue("ADM");
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_GT(d.Report().Grid()->GetNumberRows(), 0);
    Stub("rtabulacion(integer, text, text) RETURNS TABLE (transaccion integer) LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION 'Tabulación no disponible'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", u8"Tabulación no disponible"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(d.Report().Rows().empty());
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("tabulacion.csv"), kCabecera);
}
