// The loans by status window: the call each choice sends, the fixture's loans on 30/06/2026 in
// "prestamos2.csv" byte for byte, the statuses it narrows to and its PDF's title.
#include <gtest/gtest.h>
#include <string>
#include "reports/loans/SaldosPrestamosTestSupport.h"
#include "reports/loans/dlgSaldosPrestamos2.h"

namespace {
// Command ids handed to SendCommand, which must match those of the window's own tools.
const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
}

TEST_F(SaldosPrestamosTest, ByStatusSendsItsChoices)
{
    EchoCapture echo;
    dlgSaldosPrestamos2 d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte de saldos de préstamos por estatus");
    EXPECT_EQ(Entries(d.Estatus()), (Strings{"<TODOS>", "VIGENTE", "VENCIDO"}));
    EXPECT_EQ(d.Estatus()->GetSelection(), wxNOT_FOUND);
    ChooseDate(d.Fecha(), 2026, 6, 30);
    NO_DIALOG(SendCommand(&d, kActualizar));
    EXPECT_EQ(echo.Lines(), (Strings{"Llena Grid", "select * from rsaldosprestamos2(1, '2026-06-30', '',-1 );",
                                     "Actualizando datos"}));
    PickEntry(d.Producto(), 0);
    PickEntry(d.Estatus(), 0);
    NO_DIALOG(d.FillSaldos());
    EXPECT_EQ(echo.Lines().at(6), "select * from rsaldosprestamos2(1, '2026-06-30', '<TODOS>',0 );");
    EXPECT_EQ(echo.Lines().at(3) + echo.Lines().at(4), "PrestamosPrestamos");
    PickEntry(d.Producto(), EntryStartingWith(d.Producto(), "PG "));
    PickEntry(d.Estatus(), 2);
    PickEntry(d.Sucursal(), 0);
    echo.Clear();
    NO_DIALOG(d.FillSaldos());
    EXPECT_EQ(echo.Lines().at(1), "select * from rsaldosprestamos2(0, '2026-06-30', 'PG',2 );");
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 1) << "the group loan in arrears";
    EXPECT_EQ(GridRow(d.Report().Grid(), 0)[0] + " " + GridRow(d.Report().Grid(), 0)[9], "MTZ000016 VENCIDO");
}

TEST_F(SaldosPrestamosTest, ByStatusTheDemosLoansAndItsFiles)
{
    dlgSaldosPrestamos2 d(nullptr);
    ChooseDate(d.Fecha(), 2026, 6, 30);
    NO_DIALOG(d.FillSaldos());
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 6);
    // The loan number is taken from the grid itself, so this comparison does not check it. The
    // missing date is one blank, not an empty text.
    EXPECT_EQ(GridRow(grid, 4), (Strings{"MTZ000015", "CUAPIO MENESES ALEJANDRO", GridRow(grid, 4)[2], "01/04/2026",
                                         "30/06/2026", "2,500.00", "2,500.00", " ", "0.00", "VIGENTE"}))
        << "a loan without payments shows no last payment date";
    NO_DIALOG(SendCommand(&d, kCsv));
    const std::string csv = FileBytes("prestamos2.csv");
    // The + 1 keeps the line feed, so the CRLF ending is compared too.
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
              "CLAVE|NOMBRE|PRESTAMO|ENTEGRA|VENCIMIENTO|MONTO|SALDO|FECHA ULT. A.|MONTO ULT. A.|ESTATUS\r\n");
    ExpectGoldenFile(csv, "reports/loans", "prestamos2.csv");
    NO_DIALOG(SendCommand(&d, kPdf));
    const std::string text = PdfText("prestamos2.pdf");
    EXPECT_NE(text.find("PRESTAMOS DEL AL 30/06/2026 - MATRIZ"), std::string::npos) << text;
    EXPECT_NE(text.find("VEGA SOLANO LETICIA"), std::string::npos);

    // Status position 1 is VIGENTE, which keeps five of the six loans counted above.
    PickEntry(d.Estatus(), 1);
    NO_DIALOG(d.FillSaldos());
    EXPECT_EQ(grid->GetNumberRows(), 5) << "current only";
}
