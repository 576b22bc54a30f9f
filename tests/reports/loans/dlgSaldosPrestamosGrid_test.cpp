// The loan balances window: its filters and the call each choice sends, the fixture's portfolio on 30/06/2026
// and "saldosprestamos.csv" byte for byte, the PDF's columns on every page, the client-key fields and a
// report the database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "reports/loans/SaldosPrestamosTestSupport.h"
#include "reports/loans/dlgSaldosPrestamosGrid.h"

namespace {

const int kActualizar = 10007, kPdf = 10005, kCsv = 10006, kBuscarDesde = 10014, kBuscarHasta = 10015;

const char* const kCabecera =
    "PROMOTOR|GRUPO|CLAVE|NOMBRE|PRESTAMO|ENTREGA|VENCIMIENTO|MONTO|ULT. AMORT. PAGADA|CICLO|TASA|PLAZO|INTEGRANTES|"
    "CAPITAL X AMORT.|INTERES X AMORT.|IVA X AMORT.|OTROS X AMORT.|TOTAL X AMOR.|SALDO|CAPITAL VENC.|INTERES VENC.|"
    "IVA VENC.|MORATORIO VENC.|OTROS VENC.|TOTAL VENC.|RECIPROCIDAD|DIAS VENC.|TOTAL PAGADO|"
    "INTERES DEVENGADO NO PAGADO\r\n";

const char* const kFirma = "rsaldoprestamos(integer, text, text, text, integer, text, text, integer, integer)";

// n rows of a stand-in: the first with a negative amount and balance, every date left empty after the first.
std::string StubRows(int n)
{
    return std::string(kFirma) +
           " RETURNS TABLE (clave text, nombre text, grupo text, promotor text, noprestamo text, entrega date, "
           "vence date, monto numeric, ultima integer, ciclo integer, tasa numeric, plazo integer, integrantes integer, "
           "c13 numeric, c14 numeric, c15 numeric, c16 numeric, c17 numeric, saldo numeric, c19 numeric, c20 numeric, "
           "c21 numeric, c22 numeric, c23 numeric, c24 numeric, c25 numeric, dias integer, c27 numeric, c28 numeric) "
           "LANGUAGE sql AS $$ SELECT 'K' || lpad(i::text, 5, '0'), 'NOMBRE ' || i, '', 'ADM', 'PI' || i, "
           "CASE WHEN i = 1 THEN date '2026-02-14' END, NULL::date, CASE WHEN i = 1 THEN -1500 ELSE 1234.5 END, 0, 1, "
           "36, 6, 1, 1, 2, 3, 4, 10, CASE WHEN i = 1 THEN -20 ELSE 1000 END, 0, 0, 0, 0, 0, 0, 0, i, 0, 0 "
           "FROM generate_series(1, " + std::to_string(n) + ") i $$;";
}

std::string Call(const char* filters) { return std::string("select * from rsaldoprestamos(") + filters + ");"; }

} // namespace

TEST_F(SaldosPrestamosTest, OpensEmptyWithItsListsAndSendsEachChoice)
{
    EchoCapture echo;
    dlgSaldosPrestamosGrid d(nullptr);
    EXPECT_TRUE(echo.Lines().empty()) << "nothing is read until a refresh";
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte de saldos de préstamos");
    EXPECT_EQ(Utf8(d.Sucursal()->GetValue()), "MATRIZ");
    for (wxOwnerDrawnComboBox* list : {d.Promotor(), d.Clasificacion(), d.Producto(), d.Empresa()}) {
        EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(Entries(list).at(0), "<TODOS>");
    }
    EXPECT_EQ(Entries(d.Clasificacion()), (Strings{"<TODOS>", "CONSUMO", "COMERCIAL", "VIVIENDA"}));
    EXPECT_EQ(Entries(d.Producto()).at(1), "PG CREDITO GRUPAL SOLIDARIO");
    EXPECT_EQ(d.Report().Grid()->GetNumberCols(), 29);
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);

    ChooseDate(d.FechaFinal(), 2026, 6, 30);
    NO_DIALOG(SendCommand(&d, kActualizar));
    EXPECT_EQ(echo.Lines(), (Strings{"Llena Grid", "select * from rsaldoprestamos(1, '', '', '2026-06-30', -1,  '', '',0, 0);",
                                     "Actualizando datos"}));

    // "<TODOS>" everywhere: 0, '<TODOS>', '<TODOS>' and company 0.
    echo.Clear();
    for (wxOwnerDrawnComboBox* list : {d.Promotor(), d.Clasificacion(), d.Producto(), d.Empresa()}) PickEntry(list, 0);
    EXPECT_EQ(echo.Lines(), (Strings{"Promotor", "Clasificacion", "Saldos Prestamos", "0"}));
    echo.Clear();
    NO_DIALOG(d.FillSaldos());
    EXPECT_EQ(echo.Lines().at(1), Call("1, '', '', '2026-06-30', 0,  '<TODOS>', '<TODOS>',0, 0"));

    // Keys as typed (quotes doubled), the classification's position, key and serie alone, grouping, the
    // company's id by its name.
    PickEntry(d.Sucursal(), 0);
    d.ClaveDesde()->ChangeValue("mtz'1");
    d.ClaveHasta()->ChangeValue("O'BRIEN");
    PickEntry(d.Clasificacion(), 2);
    PickEntry(d.Producto(), EntryStartingWith(d.Producto(), "PI "));
    PickEntry(d.Promotor(), EntryStartingWith(d.Promotor(), "GES "));
    d.Agrupar()->SetValue(true);
    const int empresa = EntryStartingWith(d.Empresa(), Utf8(FromLatin1(CatalogoEmpresas.at(5).Nombre)).c_str());
    ASSERT_GT(empresa, 0);
    echo.Clear();
    PickEntry(d.Empresa(), empresa);
    EXPECT_EQ(echo.Lines(), (Strings{std::to_string(empresa), "Empresa 5"}));
    EXPECT_EQ(d.EmpresaID(), 5);
    NO_DIALOG(d.FillSaldos());
    EXPECT_EQ(echo.Lines().back(), Call("0, 'mtz''1', 'O''BRIEN', '2026-06-30', 2,  'PI', 'GES',1, 5"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0) << "no key lies between mtz'1 and O'BRIEN";
}

// The loans in force on 30/06/2026 (the fixture's and the demo's loan to Rosa Elena Muñoz, an applicant
// without a key) grouped: promoter, group and member first, dates day first, amounts
// with thousands; the file is golden.
TEST_F(SaldosPrestamosTest, TheDemosPortfolioAndItsFile)
{
    dlgSaldosPrestamosGrid d(nullptr);
    ChooseDate(d.FechaFinal(), 2026, 6, 30);
    d.Agrupar()->SetValue(true);
    NO_DIALOG(SendCommand(&d, kActualizar));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 6);
    const Strings leticia = GridRow(grid, 3);
    EXPECT_EQ(leticia[0] + "|" + leticia[1] + "|" + leticia[2] + "|" + leticia[3], "ADM|COMERCIANTES DEL PORTAL|MTZ000016|VEGA SOLANO LETICIA");
    EXPECT_EQ(leticia[5] + " " + leticia[6] + " " + leticia[7], "02/02/2026 25/05/2026 4,000.00");
    EXPECT_EQ(leticia[18] + " " + leticia[26], "3,500.00 120");
    EXPECT_EQ(GridRow(grid, 4)[0], "GES");
    NO_DIALOG(SendCommand(&d, kCsv));
    const std::string csv = FileBytes("saldosprestamos.csv");
    EXPECT_EQ(csv.substr(0, std::string(kCabecera).size()), kCabecera);
    ExpectGoldenFile(csv, "reports/loans", "saldosprestamos.csv");
    // The company of Alejandro Cuapio (4) keeps his two loans.
    const int empresa = EntryStartingWith(d.Empresa(), Utf8(FromLatin1(CatalogoEmpresas.at(4).Nombre)).c_str());
    PickEntry(d.Empresa(), empresa);
    NO_DIALOG(d.FillSaldos());
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(GridRow(grid, 0)[2] + GridRow(grid, 1)[2], "MTZ000015MTZ000015");
}

// The PDF prints 27 columns scaled to the page's width, so the last title stands on every page; only the
// amount of the loan turns red in the grid, and empty dates are one blank.
TEST_F(SaldosPrestamosTest, ThePdfKeepsEveryColumnOnEveryPage)
{
    Stub(StubRows(130));
    dlgSaldosPrestamosGrid d(nullptr);
    ChooseDate(d.FechaFinal(), 2026, 6, 30);
    NO_DIALOG(d.FillSaldos());
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 130);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 7)), "-1,500.00");
    EXPECT_EQ(grid->GetCellTextColour(0, 7), wxColour(255, 0, 0));
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 18)), "-20.00");
    EXPECT_NE(grid->GetCellTextColour(0, 18), wxColour(255, 0, 0)) << "only the amount of the loan is red";
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 5)) + "|" + Utf8(grid->GetCellValue(0, 6)), "14/02/2026| ");
    NO_DIALOG(SendCommand(&d, kPdf));
    EXPECT_TRUE(OpenedDocuments().back().EndsWith("saldosprestamos.pdf"));
    for (int page = 1; page <= 3; ++page) {
        const std::string text = PdfText("saldosprestamos.pdf", page);
        EXPECT_NE(text.find("SALDOS DE PRESTAMOS AL 30/06/2026 - MATRIZ"), std::string::npos) << page;
        EXPECT_NE(text.find("DIASVENC."), std::string::npos) << "page " << page << ":\n" << text;
    }
    EXPECT_EQ(PdfText("saldosprestamos.pdf", 4), "") << "130 rows fill three pages";
}

// Key fields: a key typed in lower case is looked up in capitals and bounds the report; a search closed
// without a choice leaves the field empty, a choice writes its key.
TEST_F(SaldosPrestamosTest, ClientKeyFields)
{
    dlgSaldosPrestamosGrid d(nullptr);
    ChooseDate(d.FechaFinal(), 2026, 6, 30);
    d.ClaveDesde()->ChangeValue("mtz000015");
    d.ClaveHasta()->ChangeValue("mtz000015");
    EchoCapture echo;
    NO_DIALOG(SendCommand(&d, kBuscarDesde));
    EXPECT_EQ(echo.Lines(), (Strings{"Busca cliente", "MTZ000015", "Buscar cliente en base a la captura ",
                                     "SELECT * from fclientexclave('MTZ000015');"}));
    NO_DIALOG(d.FillSaldos());
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 2);
    EXPECT_EQ(FieldText(d.ClaveDesde()), "mtz000015") << "the typed key stays as typed";

    d.ClaveHasta()->ChangeValue("");
    wxTEST_DIALOG(SendCommand(&d, kBuscarHasta), AnswerSearch());
    EXPECT_EQ(FieldText(d.ClaveHasta()), "");
    wxTEST_DIALOG(SendCommand(&d, kBuscarHasta), AnswerSearch("MTZ000016"));
    EXPECT_EQ(FieldText(d.ClaveHasta()), "MTZ000016");
    NO_DIALOG(d.FillSaldos());
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 3);
}

// A report the database refuses shows its message and leaves nothing to export.
TEST_F(SaldosPrestamosTest, AFailedReportShowsItsMessageAndExportsNoRow)
{
    dlgSaldosPrestamosGrid d(nullptr);
    ChooseDate(d.FechaFinal(), 2026, 6, 30);
    NO_DIALOG(d.FillSaldos());
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 6);
    Stub(std::string(kFirma) + " RETURNS TABLE (clave text) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                               "'Cartera no disponible'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", "Cartera no disponible"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(d.Report().Rows().empty());
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("saldosprestamos.csv"), kCabecera);
}
