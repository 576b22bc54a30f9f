// The social share window: its lists as it opens, the call each choice sends, the demo's August,
// "partesocial.csv" byte for byte (its "SALDO INCIIAL" kept), the PDF's title from the refresh, and a report
// the database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/cash/SaldosTestSupport.h"
#include "reports/cash/dlgParteSocialGrid.h"
#include "support/Golden.h"

namespace {

// The tests send the social share window's refresh, CSV and PDF commands and compare the echoed
// call, the grid rows and the files. Branch, year, period and the two lists become the five
// arguments of rpartesocial; the rows it returns fill the grid and are what the exports write. One
// test reads the demo's data, another swaps in stubs for crafted rows and for a refusal. Each test
// keeps a single window throughout, so choices and typed values carry over from step to step.
const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
const char* const kCabecera = "CLAVE|NOMBRE|SALDO INCIIAL|DEPOSITOS|RETIROS|SALDO FINAL\r\n";
// The stubs and the DROP share this text because PostgreSQL identifies a function by its name and
// argument types; a differing list would name another overload.
const char* const kFirma = "rpartesocial(integer, integer, integer, integer, integer)";

using ParteSocialTest = SaldosTest;

} // namespace

TEST_F(ParteSocialTest, OpensWithItsListsAndQueriesNothing)
{
    SetTestClock(2026, 6, 15);
    EchoCapture echo;
    dlgParteSocialGrid d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte de parte social");
    EXPECT_EQ(Text(d.Sucursal()) + " " + Text(d.Ejercicio()) + "/" + Text(d.Periodo()), "MATRIZ 2026/6");
    // The order matters because the position is what gets sent: INCOMPLETA goes out as 2, and in
    // the next list DEPOSITOS as 1.
    EXPECT_EQ(Items(d.Estatus()), (std::vector<std::string>{"<TODOS>", "COMPLETA", "INCOMPLETA"}));
    EXPECT_EQ(Items(d.Movimiento()), (std::vector<std::string>{"<TODOS>", "DEPOSITOS", "RETIROS"}));
    EXPECT_EQ(Text(d.Estatus()) + Text(d.Movimiento()), "");
    EXPECT_EQ(d.Estatus()->GetId(), 10009);
    EXPECT_EQ(d.Movimiento()->GetId(), 10010);
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 6);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(2)), "Saldo Inicial");
    Choose(d.Estatus(), 1);
    Choose(d.Movimiento(), 2);
    // The status list echoes "ParteSocial", not its own name, and no call follows either choice.
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"ParteSocial", "Movimiento"}));
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("partesocial.csv"), kCabecera) << "the header alone before any refresh";
}

// -1 for a list not chosen, its position once chosen; the demo's August: Alejandro Cuapio's incomplete share,
// which alone took a payment that month, and Miguel Ángel Torres's complete one.
TEST_F(ParteSocialTest, TheCallsAndTheDemosAugust)
{
    // Set before the window is built, since the year and period fields take their opening values
    // from the clock; every call below relies on 2026 and 8.
    SetTestClock(2026, 8, 15);
    dlgParteSocialGrid d(nullptr);
    struct Case
    {
        // -2 means leave the list as it is. -1 is not used for this, as it is the value sent for a
        // list never chosen.
        int sucursal, estatus, movimiento;
        const char* call;
    } cases[] = {
        {-2, -2, -2, "select * from rpartesocial(1,2026, 8,-1,-1);"},
        {0, 0, 0, "select * from rpartesocial(0,2026, 8,0,0);"},
        {1, 2, 1, "select * from rpartesocial(1,2026, 8,2,1);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        if (c.sucursal > -2) Choose(d.Sucursal(), c.sucursal);
        if (c.estatus > -2) Choose(d.Estatus(), c.estatus);
        if (c.movimiento > -2) Choose(d.Movimiento(), c.movimiento);
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", c.call, "Actualizando datos"}));
    }
    // The last call: incomplete shares with deposits in August.
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 1);
    // The final balance is the initial one plus deposits less withdrawals: 200 + 100 - 0 = 300.
    EXPECT_EQ(GridRow(grid, 0), (Strings{"MTZ000015", "CUAPIO MENESES ALEJANDRO", "200.00", "100.00", "0.00", "300.00"}));
    for (int col : {2, 3, 4, 5}) EXPECT_EQ(HorizontalAlignment(grid, 0, col), wxALIGN_RIGHT) << col;
    Choose(d.Estatus(), 1);
    // Entry 0 lifts the deposits filter, as Torres has neither deposits nor withdrawals in August.
    Choose(d.Movimiento(), 0);
    NO_DIALOG(SendCommand(&d, kActualizar));
    bool torres = false;
    // Other complete shares may be listed too, so the row is found by its key; the flag makes the
    // test fail if it is absent.
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (GridRow(grid, r)[0] == "MTZ000005") {
            torres = true;
            EXPECT_EQ(GridRow(grid, r), (Strings{"MTZ000005", u8"TORRES VÁZQUEZ MIGUEL ÁNGEL", "500.00", "0.00", "0.00",
                                                 "500.00"}));
        }
    EXPECT_TRUE(torres);
}

// "partesocial.csv" byte for byte from crafted rows; the PDF's title is the refresh's; a refused report shows
// its message and leaves nothing to export.
TEST_F(ParteSocialTest, TheFilesAndARefusedReport)
{
    // The stub ignores its arguments, so the same two rows come back for any filter. The second
    // ends below zero, 1500 + 0 - 1750.5 = -250.5, to test the red text and the sign in the files.
    Stub(std::string(kFirma) + u8R"SQL(
        RETURNS TABLE (clave text, nombre text, saldoinicial numeric, cargos numeric, abonos numeric,
                       saldofinal numeric)
        LANGUAGE sql AS $$
          VALUES ('MTZ000005', 'TORRES VÁZQUEZ MIGUEL ÁNGEL', 0, 500, 0, 500),
                 ('MTZ000010', 'D''ANGELO RUIZ FRANCESCA', 1500, 0, 1750.5, -250.5)
        $$;)SQL");
    dlgParteSocialGrid d(nullptr);
    // No clock is set in this test, so the year and period are typed in to give the title known
    // values.
    d.Ejercicio()->ChangeValue("2026");
    d.Periodo()->ChangeValue("5");
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 2);
    EXPECT_EQ(d.Report().Grid()->GetCellTextColour(1, 5), wxColour(255, 0, 0));
    NO_DIALOG(SendCommand(&d, kCsv));
    ExpectGoldenFile(FileBytes("partesocial.csv"), "reports/cash", "partesocial.csv");
    // Period 6 is typed but not refreshed, so the PDF must still say PERIODO 5.
    d.Periodo()->ChangeValue("6");
    NO_DIALOG(SendCommand(&d, kPdf));
    const std::string text = PdfText("partesocial.pdf");
    EXPECT_NE(text.find("PARTE SOCIAL EJERCICIO 2026 PERIODO 5 - MATRIZ"), std::string::npos) << text;
    for (const char* part : {"SALDO INICIAL", "SALDO FINAL", u8"TORRES VÁZQUEZ MIGUEL ÁNGEL", "1,750.50", "-250.50"})
        EXPECT_NE(text.find(part), std::string::npos) << part;

    // The drop has to come first, because PostgreSQL will not replace a function with one whose
    // result columns differ, here six against one.
    AdminExec(std::string("DROP FUNCTION zt_stub.") + kFirma);
    Stub(std::string(kFirma) + " RETURNS TABLE (clave text) LANGUAGE plpgsql AS $$ BEGIN "
                               "RAISE EXCEPTION 'Parte social no disponible'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", "Parte social no disponible"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    // The stored rows must be emptied along with the grid, or the two from the earlier refresh
    // could still be exported.
    EXPECT_TRUE(d.Report().Rows().empty());
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("partesocial.csv"), kCabecera);
}
