// The loan listing window: its status list with "<VIGENTES Y PAGADOS>" last, the call each choice sends, the
// fixture's loans of the first half of 2026 in "prestamos.csv" byte for byte and the PDF's title.
#include <gtest/gtest.h>
#include <string>
#include "reports/loans/SaldosPrestamosTestSupport.h"
#include "reports/loans/dlgPrestamosGrid.h"

namespace {
// Command ids that SendCommand delivers to the window: the first refills the grid, the other two
// write "prestamos.pdf" and "prestamos.csv".
const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
}

TEST_F(SaldosPrestamosTest, ListingSendsItsChoices)
{
    // The capture starts before the window is built, so the empty check below proves that building
    // it echoes no query.
    EchoCapture echo;
    dlgPrestamosGrid d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte de préstamos");
    EXPECT_EQ(Entries(d.Estatus()), (Strings{"<TODOS>", "SOLICITUD", "AUTORIZADO", "VIGENTE", "VENCIDO", "CANCELADO",
                                             "LIQUIDADO", "RECHAZADO", "<VIGENTES Y PAGADOS>"}));
    ChooseDate(d.FechaInicial(), 2026, 1, 1);
    ChooseDate(d.FechaFinal(), 2026, 6, 30);
    // With nothing picked, the status goes as -1 and the product and promoter as empty texts.
    NO_DIALOG(SendCommand(&d, kActualizar));
    EXPECT_EQ(echo.Lines(),
              (Strings{"Llena Grid", "select * from rprestamos(1, '2026-01-01', '2026-06-30', '', '', '', -1, '' );",
                       "Actualizando datos"}));
    PickEntry(d.Promotor(), 0);
    PickEntry(d.Producto(), 0);
    PickEntry(d.Estatus(), 0);
    // Drops the lines echoed so far, so that index 1 is the query of the next fill, after "Llena
    // Grid".
    echo.Clear();
    NO_DIALOG(d.FillPrestamos());
    EXPECT_EQ(echo.Lines().at(1),
              "select * from rprestamos(1, '2026-01-01', '2026-06-30', '', '', '<TODOS>', 0, '<TODOS>' );");
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 7);

    // "<VIGENTES Y PAGADOS>" is position n + 1: the current and the settled loans.
    d.ClaveDesde()->ChangeValue("O'BRIEN");
    PickEntry(d.Estatus(), 8);
    PickEntry(d.Promotor(), EntryStartingWith(d.Promotor(), "ADM "));
    echo.Clear();
    NO_DIALOG(d.FillPrestamos());
    EXPECT_EQ(echo.Lines().at(1),
              "select * from rprestamos(1, '2026-01-01', '2026-06-30', 'O''BRIEN', '', '<TODOS>', 8, 'ADM' );");
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0) << "no key after O'BRIEN";
    // Only the lower key is lifted; status 8 and promoter ADM still apply, which cuts the seven
    // loans to four.
    d.ClaveDesde()->ChangeValue("");
    NO_DIALOG(d.FillPrestamos());
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 4) << "the loan in arrears and GES's loans are left out";
    for (int r = 0; r < 4; ++r) EXPECT_NE(GridRow(grid, r)[7], "VENCIDO");
}

TEST_F(SaldosPrestamosTest, ListingTheDemosLoansAndItsFiles)
{
    dlgPrestamosGrid d(nullptr);
    ChooseDate(d.FechaInicial(), 2026, 1, 1);
    ChooseDate(d.FechaFinal(), 2026, 6, 30);
    NO_DIALOG(d.FillPrestamos());
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 7);
    // The third row is taken by position, so this also depends on the order of the listing.
    const Strings settled = GridRow(grid, 2);
    EXPECT_EQ(settled[0] + " " + settled[1] + " " + settled[4] + " " + settled[6] + " " + settled[7],
              "ADM MTZ000006 02/03/2026 20,000.00 LIQUIDADO");
    NO_DIALOG(SendCommand(&d, kCsv));
    const std::string csv = FileBytes("prestamos.csv");
    // The cut includes the newline, so the CRLF is compared too; with no newline, npos + 1 wraps
    // to 0 and the empty text fails.
    EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
              "PROMOTOR|CLAVE|NOMBRE|PRESTAMO|ENTEGRA|VENCIMIENTO|MONTO|ESTATUS|PRODUCTO\r\n");
    ExpectGoldenFile(csv, "reports/loans", "prestamos.csv");
    NO_DIALOG(SendCommand(&d, kPdf));
    EXPECT_EQ(Utf8(d.Report().Title()), "PRESTAMOS DEL  01/01/2026 AL 30/06/2026 - MATRIZ");
    // The text searched for starts after "DEL", so the title's double space need not survive
    // extraction from the PDF.
    const std::string text = PdfText("prestamos.pdf");
    EXPECT_NE(text.find("01/01/2026 AL 30/06/2026 - MATRIZ"), std::string::npos) << text;
}
