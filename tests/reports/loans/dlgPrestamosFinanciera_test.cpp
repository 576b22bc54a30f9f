// The financier's window and rprestamosfinanciera: the call as each filter is chosen (keys and texts
// escaped, the status by its position, the promoter last), "prestamosfinanciera.csv" byte for byte with dates
// day first and amounts with thousands separators, the balances against the portfolio at the date, and the
// loans it lists: those with the financier's references, each interest counted once.
#include <gtest/gtest.h>
#include <algorithm>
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

// What the loan window records of a financier's funding is its references (the fondeo flag is set by no
// window): Ana Isabel Martínez's loan of 2 March 2026 with the four of them typed, and the first tranche loan,
// paid out on 9 March, of a loan whose references were typed after its tranche loans were made (the save
// changes the loan's row alone). On 6 April the first is five days late on its instalment of 1 April: that
// interest is overdue, the current interest only what accrued since, and the two columns hold each loan's
// accrued interest and late interest once.
TEST_F(FinancieraTest, TheLoansWithTheFinanciersReferences)
{
    const std::string individual = AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 4, 2, 1, 4, 1, '', 6, 36, 72, '2026-03-02', '2026-08-29', "
        "'2026-04-01', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 1, 0, 'ADM', 6000, '2026-02-20', 0, 4, 'FND-7', "
        "'LC-9', 'D-3', 'CT-5', 'MAQUINA DE COSER', '', 1)");
    AdminExec("SELECT fdispersacredito(0, 4, 0, 0, 'ADM', '2026-03-02', 'AA', 0, 0, " + individual + ", 6000)");
    const std::string padre = AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 4, 2, 1, 4, 1, '', 6, 36, 72, '2026-03-09', '2026-09-05', "
        "'2026-04-08', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', 8000, '2026-02-25', 0, 4, '', '', "
        "'', '', 'LOCAL', '', 2)");
    const std::string tramo = AdminScalar(
        "SELECT iprestamo('PI', 'ADM', 'ADM', 1, 0, 4, 2, 1, 4, 1, p.noprestamo || '-M01', 6, 36, 72, '2026-03-09', "
        "'2026-09-05', '2026-04-08', 1, 30, 6, 0, 0, 0, 0, 0, 0, '', 0, 0, '', 0, 2, 0, 'ADM', 4000, '2026-02-25', "
        "p.nosolicitud, 4, '', '', '', '', 'LOCAL', '', 1) FROM prestamo p WHERE p.prestamoid = " + padre);
    AdminExec("SELECT iministracion(" + tramo + ", 1, '2026-03-09', 4000, 2, " + padre + ")");
    AdminExec("SELECT fdispersacredito(0, 4, 0, 0, 'ADM', '2026-03-09', 'AA', 0, 0, " + tramo + ", 4000)");
    AdminExec("UPDATE prestamo SET clientefinanciera = 'FND-8', contratofinanciera = 'CT-6' WHERE prestamoid = " + padre);

    const struct
    {
        std::string prestamo;
        const char* destino;
        const char* referencias;
        bool atrasado;
    } casos[] = {{individual, "MAQUINA DE COSER", "FND-7|LC-9|D-3|CT-5", true}, {tramo, "LOCAL", "FND-8|||CT-6", false}};
    const std::vector<Strings> rows =
        Rows("select * from rprestamosfinanciera(0, '2026-03-01', '2026-04-06', '', '', '', -1, '');");
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.destino);
        const auto r = std::find_if(rows.begin(), rows.end(), [&](const Strings& x) { return x[16] == c.destino; });
        ASSERT_NE(r, rows.end());
        EXPECT_EQ((*r)[1] + "|" + (*r)[2] + "|" + (*r)[3] + "|" + (*r)[5], c.referencias);
        const std::vector<Strings> k = AdminRows(
            "SELECT interesdevengado, moratorio, diasatraso FROM cartera_al('2026-04-06', 0) WHERE prestamoid = " +
            c.prestamo);
        ASSERT_EQ(k.size(), 1u);
        EXPECT_EQ((*r)[27], k[0][2]);
        EXPECT_EQ((*r)[27] != "0", c.atrasado);
        EXPECT_EQ(std::stod((*r)[31]) > 0, c.atrasado);
        EXPECT_NEAR(std::stod((*r)[29]) + std::stod((*r)[31]), std::stod(k[0][0]) + std::stod(k[0][1]), 0.001);
    }
}
