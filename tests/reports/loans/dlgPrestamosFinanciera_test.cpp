// The financier's window and rprestamosfinanciera: the call as each filter is chosen (keys and texts
// escaped, the status by its position, the promoter last), "prestamosfinanciera.csv" byte for byte with dates
// day first and amounts with thousands separators, and the balances against the portfolio at the date.
#include <gtest/gtest.h>
#include "reports/loans/ExchangeTestSupport.h"
#include "reports/loans/dlgPrestamosFinanciera.h"

namespace {

class FinancieraTest : public ExchangeTest
{
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogUsuarios();
        LoadCatalogProductosA();
        LoadCatalogEstatusPrestamo();
    }
};

std::string Call(const char* args) { return std::string("select * from rprestamosfinanciera(") + args + " );"; }

// Three crafted rows: amounts the window formats, an empty date, a negative amount.
const char* const kStub = u8R"SQL(rprestamosfinanciera(integer, text, text, text, text, text, integer, text)
    RETURNS TABLE (c0 text, c1 text, c2 text, c3 text, c4 text, c5 text, c6 text, c7 text, c8 text, c9 text,
                   c10 text, c11 text, c12 text, c13 text, c14 text, c15 text, c16 text, c17 text, c18 text,
                   c19 text, c20 text, c21 text, c22 text, c23 text, c24 text, c25 text, c26 text, c27 text,
                   c28 text, c29 text, c30 text, c31 text, c32 text, c33 text, c34 text, c35 text, c36 text,
                   c37 text)
    LANGUAGE sql AS $$
      VALUES ('ALTA', 'FND-1', 'LC-1', 'D-1', 'MTZ000020', 'CT-1', 'MUÑOZ ÁVILA MARÍA', 'FISICA', 'M', 'CURP', 'RFC',
              'PUEBLA', 'CREDITO', '', 'CONSUMO', '', 'TALLER', '', '', '', '', '2026-09-14', '', '1234567.891',
              'MXN', 'MENSUAL', 'VIGENTE', '0', '-1500', '', 'abc', '0', '1234567.89', '2026-09-30', 'FIJA', '',
              '0', '1.5')
    $$;)SQL";

} // namespace

TEST_F(FinancieraTest, TheCallOfEachChoice)
{
    dlgPrestamosFinanciera d(nullptr);
    EXPECT_EQ(Utf8(d.GetTitle()), u8"Reporte de préstamos para financiera");
    EXPECT_EQ(d.Report().Grid()->GetNumberCols(), 38);
    EXPECT_EQ(Text(d.Promotor()) + Text(d.Producto()) + Text(d.Estatus()), "");
    EXPECT_EQ(Items(d.Estatus()).front(), "<TODOS>");
    EXPECT_EQ(Items(d.Estatus())[3], "VIGENTE");
    Choose(d.Sucursal(), 0);
    ChooseDate(d.FechaInicial(), 2026, 1, 13);
    ChooseDate(d.FechaFinal(), 2026, 9, 30);
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", Call("0, '2026-01-13', '2026-09-30', '', '', '', -1, ''"),
                                                          "Actualizando datos"}));
    }
    {
        EchoCapture echo;
        Choose(d.Promotor(), 0);
        Choose(d.Producto(), 0);
        Choose(d.Estatus(), 0);
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Promotores", "Prestamos", "Prestamos", "Llena Grid",
                                                          Call("0, '2026-01-13', '2026-09-30', '', '', '<TODOS>', 0, '<TODOS>'"),
                                                          "Actualizando datos"}));
    }
    // Keys escaped as typed, the product's code, the third status by its position, the promoter's serie.
    Choose(d.Producto(), 1);
    Choose(d.Estatus(), 3);
    Choose(d.Promotor(), 1);
    d.ClaveDesde()->ChangeValue("mtz'1");
    d.ClaveHasta()->ChangeValue("O'BRIEN");
    const std::string producto = Items(d.Producto())[1].substr(0, Items(d.Producto())[1].find(' '));
    const std::string serie = Items(d.Promotor())[1].substr(0, Items(d.Promotor())[1].find(' '));
    EchoCapture echo;
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_GE(echo.Lines().size(), 2u);
    EXPECT_EQ(echo.Lines()[1], Call(("0, '2026-01-13', '2026-09-30', 'mtz''1', 'O''BRIEN', '" + producto + "', 3, '" +
                                     serie + "'").c_str()));
}

// The window's treatment of the columns: dates day first (a blank for none), amounts with separators and two
// decimals (0.00 for what is no number), right-aligned; the file as the grid shows it.
TEST_F(FinancieraTest, DatesAndAmountsAsTheFileWantsThem)
{
    Stub(kStub);
    dlgPrestamosFinanciera d(nullptr);
    NO_DIALOG(SendCommand(&d, kActualizar));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 21)), "14/09/2026");
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 22)), " ");
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 23)), "1,234,567.89");
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 28)), "-1,500.00");
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 29)), "0.00");
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 30)), "0.00");
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 37)), "1.50");
    for (int col : {23, 28, 29, 30, 31, 32, 36, 37}) EXPECT_EQ(HorizontalAlignment(grid, 0, col), wxALIGN_RIGHT) << col;
    EXPECT_NE(HorizontalAlignment(grid, 0, 27), wxALIGN_RIGHT);
    NO_DIALOG(SendCommand(&d, kCsv));
    ExpectGoldenFile(FileBytes("prestamosfinanciera.csv"), "reports/loans", "prestamosfinanciera.csv");
}

// The demo's funded loan at 30 September and 30 November 2026: its references and the portfolio's balances
// for it; the filters narrow it away.
TEST_F(FinancieraTest, TheFundedLoanAgainstThePortfolio)
{
    for (const char* hasta : {"2026-09-30", "2026-11-30"}) {
        SCOPED_TRACE(hasta);
        const std::vector<Strings> rows = Rows(FormatCommand(
            "select * from rprestamosfinanciera(0, '2026-01-01', '%s', '', '', '', -1, '');", hasta));
        ASSERT_EQ(rows.size(), 1u);
        const Strings& r = rows[0];
        ASSERT_EQ(r.size(), 38u);
        EXPECT_EQ(r[1] + " " + r[2] + " " + r[3] + " " + r[5], "FND-0042871 LC-2026-07 DISP-0113 CT-2026-0356");
        EXPECT_EQ(r[21], "2026-09-14");
        EXPECT_EQ(r[33], hasta);
        const std::vector<Strings> k = AdminRows(FormatCommand(
            "select k.capitalvigente, k.capitalvencido, k.saldoinsoluto, k.diasatraso, k.monto from cartera_al('%s', 0) k "
            "join prestamo p using (prestamoid) where p.fondeo;", hasta));
        ASSERT_EQ(k.size(), 1u);
        EXPECT_EQ((Strings{r[28], r[30], r[32], r[27], r[23]}), k[0]);
    }
    const char* const vacios[] = {
        "select * from rprestamosfinanciera(0, '2026-09-15', '2026-11-30', '', '', '', -1, '');",
        "select * from rprestamosfinanciera(0, '2026-01-01', '2026-11-30', 'MTZ000021', '', '', -1, '');",
        "select * from rprestamosfinanciera(0, '2026-01-01', '2026-11-30', '', '', 'PG', -1, '');",
        "select * from rprestamosfinanciera(0, '2026-01-01', '2026-11-30', '', '', '', 4, '');",
        "select * from rprestamosfinanciera(0, '2026-01-01', '2026-11-30', '', '', '', -1, 'CJA');",
        "select * from rprestamosfinanciera(2, '2026-01-01', '2026-11-30', '', '', '', -1, '');"};
    for (const char* sql : vacios) EXPECT_TRUE(Rows(sql).empty()) << sql;
    EXPECT_EQ(Rows("select * from rprestamosfinanciera(0, '2026-01-01', '2026-11-30', 'mtz000020', 'MTZ000020', "
                   "'<TODOS>', 3, 'adm');").size(), 1u);
}
