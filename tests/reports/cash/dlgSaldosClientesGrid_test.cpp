// The movement balances window: its filters as it opens, the call each choice sends (under a comma-decimal
// locale too), the demo's rows, "saldosmovimientos.csv" byte for byte, the PDF (its title from the refresh,
// the last row bold, a single row plain) and a report the database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/cash/SaldosTestSupport.h"
#include "reports/cash/dlgSaldosClientesGrid.h"
#include "support/CommaLocale.h"
#include "support/Golden.h"

namespace {

const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;

const char* const kCabecera = "CLAVE|NOMBRE|PRODUCTO|SALDO INICIAL|DEPOSITOS|RETIROS|SALDO FINAL\r\n";

// Three crafted rows: a name with accents and a quote, a negative balance, and the last row.
const char* const kStub = u8R"SQL(rsaldomovimientos(integer, text, text, integer, integer, integer, numeric,
                                                   numeric, text)
    RETURNS TABLE (clave text, nombre text, producto text, saldoinicial numeric, cargos numeric, abonos numeric,
                   saldofinal numeric)
    LANGUAGE sql AS $$
      VALUES ('MTZ000004', 'O''BRIEN GARCÍA PATRICK', 'AA', 1234567.8, 0.5, 0, 1234568.3),
             ('MTZ000010', 'D''ANGELO RUIZ FRANCESCA', 'PS', 0, 500, 750.25, -250.25),
             ('MTZ000015', 'CUAPIO MENESES ALEJANDRO', 'AA', 1000, 0, 350, 650)
    $$;)SQL";

class SaldosClientesTest : public SaldosTest
{
protected:
    void SetUp() override
    {
        SaldosTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogTipoCliente();
        LoadCatalogProductosP();
    }
    static std::string Call(const char* filters)
    {
        return std::string("select * from rsaldomovimientos(") + filters +
               ") where saldoinicial<>0 or cargos<>0 or abonos<>0 or saldofinal<>0;";
    }
};

} // namespace

TEST_F(SaldosClientesTest, OpensWithItsFiltersAndQueriesNothing)
{
    SetTestClock(2026, 6, 15);
    EchoCapture echo;
    dlgSaldosClientesGrid d(nullptr);
    EXPECT_TRUE(echo.Lines().empty()) << "nothing is read until a refresh";
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte de saldos de movimientos");
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ");
    EXPECT_EQ(Text(d.Ejercicio()) + "/" + Text(d.Periodo()), "2026/6");
    EXPECT_EQ(Text(d.SaldoDesde()) + " " + Text(d.SaldoHasta()), "0.00 999,999,999.99");
    EXPECT_EQ(Text(d.ClaveDesde()) + Text(d.ClaveHasta()) + Text(d.TipoCliente()) + Text(d.Producto()), "");
    EXPECT_EQ(Items(d.TipoCliente()), (std::vector<std::string>{"<TODOS>", "SOCIO", "MENOR AHORRADOR", "USUARIO"}));
    EXPECT_EQ(Items(d.Producto()),
              (std::vector<std::string>{"<TODOS>", "AA AHORRO ORDINARIO", "PF INVERSION A PLAZO FIJO", "PS PARTE SOCIAL",
                                        "RE CUENTA PUENTE DE TRANSFERENCIAS", "SM AHORRO DE MENORES"}));
    EXPECT_EQ(d.Sucursal()->GetId(), 10008);
    EXPECT_EQ(d.Producto()->GetId(), 10009);
    EXPECT_EQ(d.TipoCliente()->GetId(), 10010);
    EXPECT_TRUE(d.SaldoDesde()->HasFlag(wxTE_RIGHT));
    wxToolBar* tools = d.Report().ToolBar();
    EXPECT_EQ(Utf8(tools->FindById(10007)->GetLabel()), " F2-Actualizar");
    EXPECT_NE(tools->FindById(10005), nullptr);
    EXPECT_NE(tools->FindById(10006), nullptr);
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 7);
    std::string captions;
    for (int c = 0; c < 7; ++c) captions += (c ? "|" : "") + Utf8(grid->GetColLabelValue(c));
    EXPECT_EQ(captions, "Clave|Nombre|Producto|Saldo Inicial|Depositos|Retiros|Saldo Final");
    // A choice echoes its word and refreshes nothing.
    Choose(d.Sucursal(), 0);
    Choose(d.Producto(), 1);
    Choose(d.TipoCliente(), 1);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Sucursal", "SaldosClientes", "TipoCliente"}));
    EXPECT_EQ(grid->GetNumberRows(), 0);
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("saldosmovimientos.csv"), kCabecera) << "the header alone before any refresh";
}

// The call: the login branch, '' keys, client type -1 and '' product while nothing is chosen, the current
// year and month, the balances as amounts with six decimals, whatever the process's numeric locale.
TEST_F(SaldosClientesTest, TheCallSentForEachChoice)
{
    SetTestClock(2026, 6, 15);
    {
        CommaDecimalLocale comma;
        ASSERT_TRUE(comma.Active()) << "no comma-decimal locale to test under";
        dlgSaldosClientesGrid d(nullptr);
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", Call("1, '', '', -1, 2026, 6, 0.000000, "
                                                                             "999999999.990000, ''"),
                                                          "Actualizando datos"}));
    }
    dlgSaldosClientesGrid d(nullptr);
    struct Case
    {
        int sucursal, tipo, producto; // -2: as it is
        const char *desde, *hasta, *minimo, *ejercicio, *periodo;
        std::string call;
    } cases[] = {
        {-2, -2, -2, "", "", "0.00", "2026", "6", Call("1, '', '', -1, 2026, 6, 0.000000, 999999999.990000, ''")},
        {-2, -2, -2, "", "", "1,500.5", "2026", "6", Call("1, '', '', -1, 2026, 6, 1500.500000, 999999999.990000, ''")},
        {0, 0, 0, "", "", "0", "2025", "12", Call("0, '', '', 0, 2025, 12, 0.000000, 999999999.990000, '<TODOS>'")},
        {1, 2, 4, "mtz'1", "O'BRIEN", "-3", "x", "7a",
         Call("1, 'mtz''1', 'O''BRIEN', 2, 0, 7, -3.000000, 999999999.990000, 'RE'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        if (c.sucursal > -2) Choose(d.Sucursal(), c.sucursal);
        if (c.tipo > -2) Choose(d.TipoCliente(), c.tipo);
        if (c.producto > -2) Choose(d.Producto(), c.producto);
        d.ClaveDesde()->ChangeValue(c.desde);
        d.ClaveHasta()->ChangeValue(c.hasta);
        d.SaldoDesde()->ChangeValue(c.minimo);
        d.Ejercicio()->ChangeValue(c.ejercicio);
        d.Periodo()->ChangeValue(c.periodo);
        EchoCapture echo;
        if (std::string(c.ejercicio) == "x") {
            wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", u8"El ejercicio 0 no es válido"));
        } else {
            NO_DIALOG(SendCommand(&d, kActualizar));
        }
        ASSERT_GE(echo.Lines().size(), 2u);
        EXPECT_EQ(echo.Lines()[1], c.call);
    }
}

// The demo's August for Miguel Ángel Torres: his savings moved both ways, his social share paid in July.
TEST_F(SaldosClientesTest, TheRowsOfTheDemosAugust)
{
    dlgSaldosClientesGrid d(nullptr);
    d.Ejercicio()->ChangeValue("2026");
    d.Periodo()->ChangeValue("8");
    d.ClaveDesde()->ChangeValue("MTZ000005");
    d.ClaveHasta()->ChangeValue("MTZ000005");
    NO_DIALOG(d.FillSaldos());
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    const std::string nombre = u8"TORRES VÁZQUEZ MIGUEL ÁNGEL";
    EXPECT_EQ(GridRow(grid, 0), (Strings{"MTZ000005", nombre, "AA", "2,200.00", "1,250.50", "400.00", "3,050.50"}));
    EXPECT_EQ(GridRow(grid, 1), (Strings{"MTZ000005", nombre, "PS", "500.00", "0.00", "0.00", "500.00"}));
    EXPECT_EQ(d.Report().Rows().size(), 2u);
    for (int col : {3, 4, 5, 6}) EXPECT_EQ(HorizontalAlignment(grid, 0, col), wxALIGN_RIGHT) << col;
    EXPECT_NE(HorizontalAlignment(grid, 0, 1), wxALIGN_RIGHT);
    // The balance range narrows on the final balance.
    d.SaldoDesde()->ChangeValue("1,000");
    NO_DIALOG(d.FillSaldos());
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 2)), "AA");
}

// "saldosmovimientos.csv": the header, then each row's seven texts as shown, Latin-1, CR LF; a negative
// amount red in the grid and with its sign in the files. The PDF carries the title of the refresh that
// produced the rows and prints the last row bold; a single row prints in the ordinary font.
TEST_F(SaldosClientesTest, TheFilesOfARefresh)
{
    Stub(kStub);
    dlgSaldosClientesGrid d(nullptr);
    d.Ejercicio()->ChangeValue("2026");
    d.Periodo()->ChangeValue("6");
    NO_DIALOG(SendCommand(&d, kActualizar));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(Utf8(grid->GetCellValue(1, 6)), "-250.25");
    EXPECT_EQ(grid->GetCellTextColour(1, 6), wxColour(255, 0, 0)) << "below zero in red";
    EXPECT_NE(grid->GetCellTextColour(1, 5), wxColour(255, 0, 0));
    NO_DIALOG(SendCommand(&d, kCsv));
    ExpectGoldenFile(FileBytes("saldosmovimientos.csv"), "reports/cash", "saldosmovimientos.csv");

    // A period and a branch chosen after the refresh do not change the title of its rows.
    d.Periodo()->ChangeValue("7");
    Choose(d.Sucursal(), 0);
    NO_DIALOG(SendCommand(&d, kPdf));
    EXPECT_TRUE(OpenedDocuments().back().EndsWith("saldosmovimientos.pdf"));
    const std::string text = PdfText("saldosmovimientos.pdf");
    EXPECT_NE(text.find("SALDOS DE MOVIMIENTOS EJERCICIO 2026 PERIODO 6 - MATRIZ"), std::string::npos) << text;
    for (const char* part : {"SALDO INICIAL", "DEPOSITOS", "O'BRIEN GARCÍA PATRICK", "1,234,567.80", "-250.25"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // "bold", "plain" or "missing" for the first text of the file that is the cell.
    auto weightOf = [](const std::string& file, const std::string& cell) {
        const std::vector<PdfFontText> texts = PdfFontTexts(file);
        for (const PdfFontText& t : texts)
            if (t.text == cell) return std::string(t.bold ? "bold" : "plain");
        std::string all;
        for (const PdfFontText& t : texts) all += t.text + "/" + t.font + (t.bold ? "/b" : "") + "\n";
        return "missing in\n" + all;
    };
    EXPECT_EQ(weightOf("saldosmovimientos.pdf", "CUAPIO MENESES ALEJANDRO"), "bold");
    EXPECT_EQ(weightOf("saldosmovimientos.pdf", "-250.25"), "plain");

    // One row: printed plain.
    AdminExec("DROP FUNCTION zt_stub.rsaldomovimientos(integer, text, text, integer, integer, integer, numeric, "
              "numeric, text)");
    Stub(u8R"SQL(rsaldomovimientos(integer, text, text, integer, integer, integer, numeric, numeric, text)
        RETURNS TABLE (clave text, nombre text, producto text, saldoinicial numeric, cargos numeric,
                       abonos numeric, saldofinal numeric)
        LANGUAGE sql AS $$ VALUES ('MTZ000015', 'CUAPIO MENESES ALEJANDRO', 'AA', 1000, 0, 350, 650) $$;)SQL");
    NO_DIALOG(SendCommand(&d, kActualizar));
    NO_DIALOG(SendCommand(&d, kPdf));
    EXPECT_NE(PdfText("saldosmovimientos.pdf").find("PERIODO 7 - <CONSOLIDADO>"), std::string::npos);
    EXPECT_EQ(weightOf("saldosmovimientos.pdf", "CUAPIO MENESES ALEJANDRO"), "plain");
}

// A report the database refuses shows its message and leaves nothing to export.
TEST_F(SaldosClientesTest, AFailedReportShowsTheServersMessageAndExportsNoRow)
{
    Stub(kStub);
    dlgSaldosClientesGrid d(nullptr);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 3);
    AdminExec("DROP FUNCTION zt_stub.rsaldomovimientos(integer, text, text, integer, integer, integer, numeric, "
              "numeric, text)");
    Stub("rsaldomovimientos(integer, text, text, integer, integer, integer, numeric, numeric, text) "
         "RETURNS TABLE (clave text, saldoinicial numeric, cargos numeric, abonos numeric, saldofinal numeric) "
         "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Saldos no disponibles'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", "Saldos no disponibles"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(d.Report().Rows().empty());
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("saldosmovimientos.csv"), kCabecera);
    EXPECT_EQ(TransactionDepth, 0);
}
