// The common-risk window: its call, the fixture's tied borrowers of the first half of 2026 in
// "rriesgocomun.csv" byte for byte, and a PDF whose names keep clear of their amounts.
#include <gtest/gtest.h>
#include <string>
#include "reports/loans/SaldosPrestamosTestSupport.h"
#include "reports/loans/dlgRRiesgoComun.h"

namespace {
const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
}

TEST_F(SaldosPrestamosTest, CommonRiskOfTheDemosFirstHalf)
{
    EchoCapture echo;
    dlgRRiesgoComun d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), "Reporte de riesgo comun");
    ChooseDate(d.FechaInicial(), 2026, 1, 1);
    ChooseDate(d.FechaFinal(), 2026, 6, 30);
    PickEntry(d.Sucursal(), 0);
    NO_DIALOG(SendCommand(&d, kActualizar));
    EXPECT_EQ(echo.Lines(), (Strings{"Sucursal", "Llena Grid", "select * from rriesgocomun(0,'2026-01-01', '2026-06-30');",
                                     "Actualizando datos"}));
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 4);
    // The crosswise guarantors owe 5,221.53 + 3,804.86 together; the group's members 750.00 + 3,500.00 and
    // Alejandro's other loan 2,500.00.
    EXPECT_EQ(GridRow(grid, 0), (Strings{"MTZ000003", "MARTÍNEZ SÁNCHEZ ANA ISABEL", "9,026.39"}));
    EXPECT_EQ(GridRow(grid, 3), (Strings{"MTZ000016", "VEGA SOLANO LETICIA", "6,750.00"}));
    NO_DIALOG(SendCommand(&d, kCsv));
    ExpectGoldenFile(FileBytes("rriesgocomun.csv"), "reports/loans", "rriesgocomun.csv");
    NO_DIALOG(SendCommand(&d, kPdf));
    const std::string layout = PdfText("rriesgocomun.pdf", 1, true);
    EXPECT_NE(layout.find("REPORTE DE RIESGO COMUN DEL 01/01/2026 AL 30/06/2026 - <CONSOLIDADO>"), std::string::npos);
    const size_t name = layout.find("PANIFICADORA LA ESPIGA, S.A. DE C.V.");
    ASSERT_NE(name, std::string::npos) << layout;
    const std::string line = layout.substr(name, layout.find('\n', name) - name);
    EXPECT_NE(line.find("   9,026.39"), std::string::npos) << "the name stands apart from its amount: " << line;

    // Only the period's borrowers: none before 2026.
    ChooseDate(d.FechaInicial(), 2025, 1, 1);
    ChooseDate(d.FechaFinal(), 2025, 12, 31);
    NO_DIALOG(d.FillRiesgo());
    EXPECT_EQ(grid->GetNumberRows(), 0);
}
