// The account statistics window: its filters as it opens, the call it sends, the demo's rows against the
// balances at the date, "estadistico.csv" byte for byte, the PDF's title from the refresh, and a report the
// database refuses.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "clients/ClienteFileSupport.h"
#include "common/cImporte.h"
#include "common/pdf/PdfTestTools.h"
#include "reports/cash/SaldosTestSupport.h"
#include "reports/cash/dlgEstadisticoGrid.h"
#include "support/Golden.h"

namespace {

const int kActualizar = 10007, kPdf = 10005, kCsv = 10006;
const char* const kCabecera = "PRODUCTO|DESCRIPCI\xD3N|NO. REGISTROS|SALDO\r\n";
const char* const kFirma = "restadistico_ctas(integer, text)";

using EstadisticoTest = SaldosTest;

} // namespace

TEST_F(EstadisticoTest, OpensWithItsFiltersAndQueriesNothing)
{
    SetTestClock(2026, 6, 15);
    EchoCapture echo;
    dlgEstadisticoGrid d(nullptr);
    EXPECT_TRUE(echo.Lines().empty());
    EXPECT_EQ(Utf8(d.GetTitle()), u8"Reporte de estadístico de cuentas");
    EXPECT_EQ(Text(d.Sucursal()), "MATRIZ");
    EXPECT_EQ(Day(d.Fecha()), "2026-06-15");
    EXPECT_EQ(d.Fecha()->GetId(), 10009);
    wxGrid* grid = d.Report().Grid();
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(1)) + "|" + Utf8(grid->GetColLabelValue(2)), u8"Descripción|No. Registros");
    Choose(d.Sucursal(), 0);
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Sucursal"});
    EXPECT_EQ(grid->GetNumberRows(), 0);
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("estadistico.csv"), kCabecera) << "the header alone before any refresh";
    EXPECT_EQ(echo.Lines(), std::vector<std::string>{"Sucursal"}) << "the CSV writes no log line";
}

// The call of the branch and date; the rows of the demo's 31 August: the products' balances add up to the
// balances then, the counts as the database returns them.
TEST_F(EstadisticoTest, TheCallAndTheDemosRows)
{
    dlgEstadisticoGrid d(nullptr);
    ChooseDate(d.Fecha(), 2026, 8, 31);
    {
        EchoCapture echo;
        NO_DIALOG(SendCommand(&d, kActualizar));
        EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Llena Grid", "select * from restadistico_ctas(1,'2026-08-31');",
                                                          "Actualizando datos"}));
    }
    Choose(d.Sucursal(), 0);
    EchoCapture echo;
    NO_DIALOG(SendCommand(&d, kActualizar));
    EXPECT_EQ(echo.Lines().at(1), "select * from restadistico_ctas(0,'2026-08-31');");
    wxGrid* grid = d.Report().Grid();
    const std::vector<Strings> rows = Rows("select * from restadistico_ctas(0,'2026-08-31');");
    ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(rows.size()));
    long long total = 0;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        const Strings row = GridRow(grid, r);
        EXPECT_EQ(row[0], rows[r][0]);
        EXPECT_EQ(row[2], rows[r][2]) << "the count as returned";
        EXPECT_EQ(row[3], Utf8(AmountToText(ParseAmount(rows[r][3].c_str()))));
        total += Cents(rows[r][3]);
        EXPECT_EQ(HorizontalAlignment(grid, r, 2), wxALIGN_RIGHT);
        EXPECT_EQ(HorizontalAlignment(grid, r, 3), wxALIGN_RIGHT);
    }
    EXPECT_EQ(total, Cents(AdminScalar("SELECT sum(importe) FROM movimientocontrato WHERE fecha <= '2026-08-31'")));
}

// "estadistico.csv" byte for byte from crafted rows (thousands with ','); the PDF's title is the refresh's; a
// refused report shows its message and leaves nothing to export.
TEST_F(EstadisticoTest, TheFilesAndARefusedReport)
{
    Stub(std::string(kFirma) + u8R"SQL(
        RETURNS TABLE (producto text, descripcion text, registros bigint, saldo numeric)
        LANGUAGE sql AS $$
          VALUES ('AA', 'AHORRO ORDINARIO', 1523::bigint, 12345678.9), ('PS', 'PARTE SOCIAL Ñ', 2::bigint, 0),
                 ('SM', 'AHORRO DE MENORES', 1::bigint, -10.5)
        $$;)SQL");
    dlgEstadisticoGrid d(nullptr);
    ChooseDate(d.Fecha(), 2026, 3, 16);
    NO_DIALOG(SendCommand(&d, kActualizar));
    ASSERT_EQ(d.Report().Grid()->GetNumberRows(), 3);
    NO_DIALOG(SendCommand(&d, kCsv));
    ExpectGoldenFile(FileBytes("estadistico.csv"), "reports/cash", "estadistico.csv");
    ChooseDate(d.Fecha(), 2026, 4, 1);
    Choose(d.Sucursal(), 0);
    NO_DIALOG(SendCommand(&d, kPdf));
    const std::string text = PdfText("estadistico.pdf");
    EXPECT_NE(text.find("ESTADISTICO DE CUENTAS AL 16/03/2026 - MATRIZ"), std::string::npos) << text;
    for (const char* part : {u8"DESCRIPCIÓN", "NO. DE REGISTROS", "12,345,678.90", "1523", u8"PARTE SOCIAL Ñ"})
        EXPECT_NE(text.find(part), std::string::npos) << part;

    AdminExec(std::string("DROP FUNCTION zt_stub.") + kFirma);
    Stub(std::string(kFirma) + " RETURNS TABLE (producto text) LANGUAGE plpgsql AS $$ BEGIN "
                               "RAISE EXCEPTION 'Estadistico no disponible'; END $$;");
    wxTEST_DIALOG(SendCommand(&d, kActualizar), ExpectMessage("Error", "Estadistico no disponible"));
    EXPECT_EQ(d.Report().Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(d.Report().Rows().empty());
    NO_DIALOG(SendCommand(&d, kCsv));
    EXPECT_EQ(FileBytes("estadistico.csv"), kCabecera);
}
